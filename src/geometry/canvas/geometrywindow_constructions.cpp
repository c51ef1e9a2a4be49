// The geometry window's constructions and what settles them: Connect Two
// Entities with its entry check, the four circles in an angle at the end of
// every rebuild of the intersection lists, Extend, the Keep buttons with
// "&Keep All" and "C&ancel", and the Show, Hide and Delete panel with the
// filter it puts on every drawing pass. The model does the geometry and the
// work file; this file reads the panels, draws and offers.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "common/platform.h"
#include "geometry/canvas/geometrycanvas.h"
#include "geometry/canvas/geometrywindow.h"
#include "geometry/model/anglecircles.h"
#include "geometry/model/intersections.h"

namespace mx {

using namespace geometry;

namespace {

// The title of every message this file shows.
const QString kMessageTitle = QStringLiteral("Mensurex");
// The refusal for a box whose text cannot be read as a whole entry or a complete size.
const QString kIncomplete = QStringLiteral("The Form Has Not Been Completed#");
// The two radii drawn for each circle in an angle: this colour runs from the centre to where the
// circle touches the first line, and the next colour to where it touches the second line.
const QColor kRadiusToFirst(255, 0, 0);
const QColor kRadiusToSecond(0, 0, 0);

// The options that exclude each other: the first entity's kind, the second
// entity's kind, and the ID panel's mode.
QList<int> optionGroup(int n) {
    // Options 1..3 choose the first entity's kind and 4..6 the second's; any other number falls to
    // the ID panel's group 9..11.
    if (n >= 1 && n <= 3) return {1, 2, 3};
    if (n >= 4 && n <= 6) return {4, 5, 6};
    return {9, 10, 11};
}

// An entity number as a Connect box holds it: digits as typed, or the
// number text a pick writes; it must name a 16-bit number.
bool wholeEntry(const QString& text) {
    // Static so the pattern is compiled once; it allows one optional leading space and then digits
    // only, with no sign or decimal point, and entryNumber then decides whether the value fits the
    // entity number range.
    static const QRegularExpression re(QStringLiteral("^ ?[0-9]+$"));
    return re.match(text).hasMatch() && entryNumber(text).has_value();
}

// The entity number of an ID list's item: the text before "/" (0 for none).
double listedNumber(const QString& item) {
    const qsizetype slash = item.indexOf(QLatin1Char('/'));
    // For example, "7               /Circle" gives the text "7" and its trailing spaces, read as
    // 7; an item with no slash is read whole.
    return numericValue(QStringView(item).left(slash < 0 ? item.size() : slash));
}

// Every warning beeps first and then shows the message box under the shared title.
void warn(const QString& text, int style, QWidget* parent) {
    mx::beep();
    showMessage(text, style, kMessageTitle, parent);
}

QString circlesCapacityText(int circleCount) {
    // The count is circles, not array elements: circleCount holds kCircleSlot values per circle,
    // so ten stored circles give (10·slot + 4·slot)/slot = 14 required.
    return QStringLiteral("Sorry. Only 12 Circles Can Be Created!\r\nThis Operation Would\r\n Require ") +
           numberText((circleCount + 4 * kCircleSlot) / kCircleSlot) + QStringLiteral(" Circles.");
}

}  // namespace

void GeometryWindow::connectConstructionSignals() {
    // Only these nine options are wired here; 7 and 8 are not in either group and keep Qt's own
    // handling.
    for (int n : {1, 2, 3, 4, 5, 6, 9, 10, 11}) {
        QRadioButton* o = option(n);
        // Exclusivity is the window's: a group must be able to show no choice.
        o->setAutoExclusive(false);
        // With auto-exclusivity off, a click toggles the button, so checked arrives false when the
        // user clicks the option that was already selected.
        connect(o, &QRadioButton::clicked, this, [this, n](bool checked) {
            if (!checked) {
                // A click on the selected option keeps it selected and runs nothing.
                option(n)->setChecked(true);
                return;
            }
            // The click has already checked the button, and selectOption does nothing for a
            // checked option, so it is unchecked first to let selectOption run its group and its
            // Click.
            option(n)->setChecked(false);
            selectOption(n);
        });
    }
    // 4..7 are the Connect Keep buttons and 17..20 the Circle Tangent ones; 13 is "&Keep All", 3
    // "C&ancel" and 16 the ID panel's reset.
    for (int n : {4, 5, 6, 7, 17, 18, 19, 20})
        connect(command(n), &QPushButton::clicked, this, [this, n] { keepClicked(n); });
    connect(command(13), &QPushButton::clicked, this, [this] { keepAllClicked(); });
    connect(command(3), &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(command(16), &QPushButton::clicked, this, [this] { resetClicked(); });
    // activated fires only on the user's choice, so the program's own changes to lists 3..8 never
    // reach listClicked.
    for (int n = 3; n <= 8; ++n)
        connect(combo(n), &QComboBox::activated, this, [this, n] { listClicked(n); });
}

// --- Options ---

void GeometryWindow::selectOption(int n) {
    QRadioButton* o = option(n);
    // A missing option or one already selected returns here, so reselecting never reruns
    // optionClicked.
    if (!o || o->isChecked()) return;
    for (int m : optionGroup(n))
        if (m != n) option(m)->setChecked(false);
    o->setChecked(true);
    // The group is settled before optionClicked runs, so it sees exactly one option of the group
    // checked.
    optionClicked(n);
}

void GeometryWindow::optionClicked(int n) {
    if (n >= 1 && n <= 6) {
        // row is the kind (0 circle, 1 line, 2 point) and first the side's first box; for n = 5,
        // row 1 and first 15, so box 16 is shown and boxes 15 and 17 are hidden and emptied.
        const int row = (n - 1) % 3;
        const int first = n <= 3 ? 12 : 15;
        QLineEdit* shown = box(first + row);
        shown->show();
        for (int k = 0; k < 3; ++k)
            if (k != row) box(first + k)->hide();
        // When PickKind already names this kind the box keeps its read-only state and the focus
        // stays where it is.
        if (PickKind != row + 1) {
            shown->setReadOnly(false);
            shown->setFocus();
        }
        for (int k = 0; k < 3; ++k)
            if (k != row) box(first + k)->clear();
        // "C&ancel" becomes available as soon as a kind is chosen.
        command(3)->show();
        return;
    }
    if (n == 11) {
        // Delete mode turns the Show/Hide filter off without repainting.
        command(1)->setText(QStringLiteral("&Delete"));
        ShowHideActive = false;
        return;
    }
    command(1)->setText(n == 9 ? QStringLiteral("&Show") : QStringLiteral("H&ide"));
    // The filter turns on and the drawing repaints only when some list holds a choice; with none,
    // ShowHideActive keeps its value and nothing is drawn.
    for (int m = 3; m <= 8; ++m) {
        if (!combo(m)->currentText().isEmpty()) {
            ShowHideActive = true;
            PaintAll();
            return;
        }
    }
}

// --- Keep captions ---

void GeometryWindow::setKeepCaptions(KeepSet set, int firstNumber, int count) {
    const int base = set == KeepSet::Connect ? 4 : 17;
    // Both sets share these four mirror buttons.
    const int mirrors[] = {8, 10, 11, 12};
    // At most four captions are set; buttons beyond count keep their text and state. For example,
    // firstNumber 21 and count 2 label buttons 4 and 5 with 21 and 22.
    for (int i = 0; i < 4 && i < count; ++i) {
        const QString caption = numberText(firstNumber + i);
        command(base + i)->setText(caption);
        command(base + i)->setEnabled(true);
        // The mirrors take the captions; the maximised area decides what shows.
        command(mirrors[i])->setText(caption);
    }
    command(13)->show();
}

void GeometryWindow::withdrawOffer(KeepSet set) {
    const int base = set == KeepSet::Connect ? 4 : 17;
    // Only the given set is emptied; the other set's buttons keep their captions.
    for (int n = base; n < base + 4; ++n) {
        command(n)->setText(QString());
        command(n)->setEnabled(false);
    }
    for (int n : {8, 10, 11, 12}) {
        command(n)->setText(QString());
        command(n)->hide();
    }
    // Keep All and buttons 14 and 15 are hidden along with the mirrors, and label 34 with them.
    for (int n : {13, 14, 15}) command(n)->hide();
    label(34)->hide();
}

// --- Connect ---

void GeometryWindow::connectPanelReset() {
    // Both window modes, the pick state and both sides' boxes are reset.
    RemoveWindowMode = PickWindowMode = false;
    PickedNumber = 0;
    PickKind = 0;
    PickStep = 0;
    for (int n = 12; n <= 17; ++n) {
        box(n)->clear();
        box(n)->hide();
    }
    // setChecked directly, so no optionClicked runs for the unchecked options.
    for (int n = 1; n <= 6; ++n) option(n)->setChecked(false);
    command(3)->hide();
}

int GeometryWindow::ConnectStuff() {
    // Each side's three boxes (circle, line, point) become one entry through connectEntry.
    return ConnectStuff(connectEntry(box(12)->text(), box(13)->text(), box(14)->text()),
                        connectEntry(box(15)->text(), box(16)->text(), box(17)->text()));
}

int GeometryWindow::ConnectStuff(EntityKind firstKind, int firstNumber, EntityKind secondKind,
                                 int secondNumber) {
    // Numbers become number text so a pick's entities are read the same way as typed boxes.
    return ConnectStuff(ConnectEntry{firstKind, numberText(firstNumber)},
                        ConnectEntry{secondKind, numberText(secondNumber)});
}

int GeometryWindow::ConnectStuff(const ConnectEntry& first, const ConnectEntry& second) {
    // Room for four lines is asked whether or not the panel shows, so that no
    // run writes beyond the last line slot.
    const QString full = connectCapacityMessage(store_.arrays(), true);
    // A non-empty message means there is no room; the panel and any offer are cleared and nothing
    // is appended.
    if (!full.isEmpty()) {
        warn(full, StyleWarning, this);
        connectPanelReset();
        withdrawOffer(KeepSet::Connect);
        return 0;
    }
    int count = 0;
    bool allTangent = true;
    const StoreResult stored = connectEntities(store_, first, second, offset(), &count, &allTangent);
    // Set before the failure check, so a failed store also clears a pending not-tangent warning.
    notTangentPending_ = stored && !allTangent;
    if (!stored) {
        reportStoreFailure(stored);
        withdrawOffer(KeepSet::Connect);
        return 0;
    }
    // The intersection lists are rebuilt with the new lines; their angle-circle step may append
    // circles that count does not include.
    FindAng();
    return count;
}

void GeometryWindow::CheckForError() {
    // Cleared first, so every early return below leaves the entities not found.
    EntityFound = false;
    auto shown = [this](int n) { return !box(n)->isHidden(); };
    for (int row = 0; row < 3; ++row) {
        const int a = 12 + row, b = 15 + row;
        // Only boxes of the same kind on both sides are compared, as numbers, so " 3" and "3" for
        // two circles are caught as the same entity.
        if (shown(a) && shown(b) && numericValue(box(b)->text()) == numericValue(box(a)->text())) {
            warn(QStringLiteral("Can Not Connect an Entity To It's Self."), StyleWarning, this);
            box(a)->setFocus();
            return;
        }
    }

    const EntityArrays& arrays = store_.arrays();
    auto holds = [&arrays](EntityKind kind, int n) {
        const double* data = kind == EntityKind::Circle ? arrays.circleData.data()
                             : kind == EntityKind::Line ? arrays.lineData.data()
                                                        : arrays.pointData.data();
        const int count = kind == EntityKind::Circle ? arrays.circleCount
                          : kind == EntityKind::Line ? arrays.lineCount
                                                     : arrays.pointCount;
        const int slot = kind == EntityKind::Circle ? kCircleSlot
                         : kind == EntityKind::Line ? kLineSlot
                                                    : kPointSlot;
        // count is in array elements and each entity fills slot values whose last holds its
        // number, so the loop steps by slot and reads data[i + slot - 1].
        for (int i = 0; i < count; i += slot)
            if (data[i + slot - 1] == n) return true;
        return false;
    };
    // True when the box names an entity of its row's kind; otherwise the
    // message and the focus.
    auto search = [&](int boxNumber) {
        QLineEdit* entry = box(boxNumber);
        // Boxes 12 and 15 are circles, 13 and 16 lines, 14 and 17 points.
        const int row = (boxNumber - 12) % 3;
        const auto n = wholeNumber(numericValue(entry->text()));
        if (!n) return false;  // beyond 16 bits: no entity, no message
        static const EntityKind kinds[] = {EntityKind::Circle, EntityKind::Line, EntityKind::Point};
        static const QString words[] = {QStringLiteral("Circle"), QStringLiteral("Line"),
                                        QStringLiteral("Point")};
        // For each kind, the other two kinds are searched in this order; the message names the
        // first that holds the number, so for a point row a line wins over a circle.
        static const int others[3][2] = {{1, 2}, {0, 2}, {1, 0}};
        if (holds(kinds[row], *n)) return true;
        QString text = QStringLiteral("Entity %1 Does Not Exist.").arg(*n);
        for (int other : others[row]) {
            if (holds(kinds[other], *n)) {
                text = QStringLiteral("Entity %1 Is A %2.").arg(*n).arg(words[other]);
                break;
            }
        }
        warn(text, StyleWarning, this);
        entry->setFocus();
        return false;
    };
    auto firstFilled = [this](int from) {
        for (int n = from; n < from + 3; ++n)
            if (!box(n)->text().isEmpty()) return n;
        return 0;
    };
    // The first side is checked only when one of its boxes is filled; a failure there stops before
    // the second side.
    if (const int one = firstFilled(12); one && !search(one)) return;
    const int two = firstFilled(15);
    // With no second box filled, EntityFound stays false and no message is shown.
    if (!two) return;
    EntityFound = search(two);
}

bool GeometryWindow::placeConnect() {
    auto side = [this](int from) {
        return !box(from)->text().isEmpty() || !box(from + 1)->text().isEmpty() ||
               !box(from + 2)->text().isEmpty();
    };
    // Place It has emptied the captions of an earlier offer; a refusal
    // withdraws the rest of it.
    if (!side(12) || !side(15)) {
        warn(QStringLiteral("Nothing to Connect."), StyleCritical, this);
        withdrawOffer(KeepSet::Connect);
        return false;
    }
    for (int n = 12; n <= 17; ++n) {
        // The first box that cannot be read as a whole entry is refused and gets the focus.
        if (!box(n)->text().isEmpty() && !wholeEntry(box(n)->text())) {
            refuse(kIncomplete, StyleCritical, box(n));
            withdrawOffer(KeepSet::Connect);
            return false;
        }
    }
    CheckForError();
    if (!EntityFound) {
        withdrawOffer(KeepSet::Connect);
        // Returns true though nothing was connected; any message came from CheckForError.
        return true;
    }
    // With a pick under way nothing is connected from the boxes here.
    if (PickStep == 0 && PickKind == 0) {
        EntityFound = false;
        // Taken before the call, so the captions start at the first number ConnectStuff appended.
        const int before = store_.lastNumber();
        const int count = ConnectStuff();
        // Two points give one line, which is not offered here.
        if (count > 1) setKeepCaptions(KeepSet::Connect, before + 1, count);
        CircleStuff();
        LineStuff();
        PointStuff();
        // The not-tangent warning comes only after the three passes have drawn the candidates.
        warnNotTangentCandidates();
    }
    return true;
}

// --- Circles in an angle ---

void GeometryWindow::FindAng() {
    QStringList lineRecords;
    // The same line records feed MoreAng, so the circles are fitted against the lists just
    // rebuilt.
    rebuildIntersectionLists(&lineRecords);
    MoreAng(lineRecords);
}

void GeometryWindow::MoreAng(const QStringList& lineRecords) {
    QComboBox* pairs = combo(1);
    // An unchosen pair list with items gets its first pair; the size box takes focus only while
    // frame 8 is visible.
    if (pairs->currentText().isEmpty() && pairs->count() > 0) {
        pairs->setCurrentIndex(0);
        if (frame(8)->isVisible()) box(4)->setFocus();
    }
    QLineEdit* sizeBox = box(4);
    if (sizeBox->text().isEmpty()) return;
    // A size waits in the box until a pair of crossing lines is there.
    if (pairs->currentText().isEmpty()) return;
    // A size below kSmallestCircleSize is refused and the box emptied, so the next rebuild does
    // not try it again.
    if (numericValue(sizeBox->text()) < kSmallestCircleSize) {
        refuse(QStringLiteral("No Diameter less than .002 Allowed!"), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::CircTan);
        return;
    }
    const int circleCount = store_.arrays().circleCount;
    // Four new circles must fit: n stored circles need n + 4 ≤ kMaxCircles, compared in array
    // elements.
    if (circleCount + 4 * kCircleSlot > kMaxCircles * kCircleSlot) {
        refuse(circlesCapacityText(circleCount), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::CircTan);
        return;
    }
    const QString item = pairs->currentText();
    const auto fit = fitAngleCircles(item, lineRecords,
                                     angleCircleRadius(numericValue(sizeBox->text()), option(8)->isChecked()));
    // No fit leaves the size in the box and offers nothing.
    if (!fit) return;
    const PictureOffset off = offset();
    // Taken before placing, so the four captions run first..first+3.
    const int first = store_.lastNumber() + 1;
    const StoreResult stored = placeAngleCircles(store_, item, lineRecords, fit->radius, off);
    if (!stored) {
        reportStoreFailure(stored);
        withdrawOffer(KeepSet::CircTan);
        return;
    }
    // Model points are shifted by the picture's half width and half height into picture
    // coordinates.
    auto px = [&off](Point2 p) { return QPointF(p.x + off.halfWidth, p.y + off.halfHeight); };
    for (const AngleCircle& c : fit->circles) {
        const QPointF centre = px(c.centre), a = px(c.onFirst), b = px(c.onSecond);
        picture_->drawLine(centre.x(), centre.y(), a.x(), a.y(), kRadiusToFirst);
        picture_->drawLine(centre.x(), centre.y(), b.x(), b.y(), kRadiusToSecond);
        picture_->drawCircle(centre.x(), centre.y(), fit->radius, drawColor_);
    }
    // MoreAng runs at the end of every rebuild; emptying the box keeps the next rebuild from
    // placing another four circles.
    sizeBox->clear();
    setKeepCaptions(KeepSet::CircTan, first, 4);
    command(3)->show();
}

bool GeometryWindow::placeCircTan() {
    QLineEdit* sizeBox = box(4);
    // These checks come before FindAng so a refusal shows its message and the size box's focus;
    // MoreAng repeats the capacity check and adds the smallest-size check.
    if (combo(1)->count() == 0) {
        warn(QStringLiteral("No Angles Exist!"), StyleWarning, this);
        return false;
    }
    if (sizeBox->text().isEmpty()) {
        refuse(QStringLiteral("Enter Circle Diameter\r\nOr Radius!"), StyleWarning, sizeBox);
        return false;
    }
    if (!completeSize(sizeBox->text())) {
        refuse(kIncomplete, StyleCritical, sizeBox, true);
        return false;
    }
    const int circleCount = store_.arrays().circleCount;
    if (circleCount + 4 * kCircleSlot > kMaxCircles * kCircleSlot) {
        refuse(circlesCapacityText(circleCount), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::CircTan);
        return false;
    }
    // FindAng reaches MoreAng, which places the circles from the size box; the three passes then
    // redraw everything.
    FindAng();
    CircleStuff();
    LineStuff();
    PointStuff();
    return true;
}

// --- Extend ---

bool GeometryWindow::placeExtend() {
    const QString item = combo(2)->currentText();
    if (item.isEmpty()) {
        warn(QStringLiteral("No Potential Intersections Exist."), StyleWarning, this);
        return false;
    }
    // The lines are extended from the pair chosen in list 2.
    const StoreResult extended = extendLines(store_, item, offset());
    if (!extended) {
        reportStoreFailure(extended);
        return false;
    }
    FindAng();
    // After the rebuild, when list 2 has no pair chosen, box 5 is emptied too.
    if (combo(2)->currentText().isEmpty()) box(5)->clear();
    PaintAll();
    return true;
}

// --- Keep, Keep All, Cancel ---

bool GeometryWindow::KeepStuff() {
    // The live tool decides which set of Keep captions is settled.
    const bool connectLive = toolButton(QStringLiteral("Connect"))->isChecked();
    const bool circTanLive = toolButton(QStringLiteral("CircTan"))->isChecked();
    auto captioned = [this](int base) {
        for (int n = base; n < base + 4; ++n)
            if (!command(n)->text().isEmpty()) return true;
        return false;
    };
    // A live tool with no captions has no offer, and there is nothing to settle.
    if (connectLive && !captioned(4)) return true;
    if (circTanLive && !captioned(17)) return true;

    // Captions still standing name the discarded candidates. With 21..24 offered and 22 clicked,
    // keepClicked has emptied 22's caption, so 21, 23 and 24 are discarded; Keep All empties them
    // all first and Cancel empties none.
    QSet<int> discarded;
    if (connectLive || circTanLive) {
        const int base = connectLive ? 4 : 17;
        for (int n = base; n < base + 4; ++n)
            if (const auto number = wholeNumber(numericValue(command(n)->text())); number && *number)
                discarded.insert(*number);
    }
    const StoreResult kept = store_.keepCandidates(discarded, offset());
    if (!kept) {
        reportWorkFile(kept.error);
        return false;
    }
    // The lists must not offer pairs of discarded lines.
    rebuildIntersectionLists();
    PaintAll();
    for (int n : {4, 5, 6, 7, 17, 18, 19, 20, 8, 10, 11, 12}) command(n)->setText(QString());
    // Keep All (13) is not hidden here.
    for (int n : {8, 10, 11, 12, 14, 15}) command(n)->hide();
    label(34)->hide();
    return true;
}

void GeometryWindow::keepClicked(int n) {
    QPushButton* keep = command(n);
    const QString caption = keep->text();
    // A button without a caption offers nothing.
    if (caption.isEmpty()) return;
    keep->setText(QString());
    if (!KeepStuff()) {
        // Nothing was discarded: the offer stands as it was.
        keep->setText(caption);
        return;
    }
    KillCaptions();
}

void GeometryWindow::keepAllClicked() {
    for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) command(n)->setText(QString());
    if (KeepStuff()) KillCaptions();
}

// Cancel leaves every caption standing, so KeepStuff discards every candidate before CancelIt
// runs.
void GeometryWindow::cancelClicked() {
    if (KeepStuff()) CancelIt();
}

// --- Show, Hide, Delete ---

void GeometryWindow::FillLists() {
    const auto records = store_.readRecords();
    QStringList items;
    QString word;
    // A store that cannot be read gives empty lists.
    for (const QString& record : records.value_or(QStringList())) {
        // A later kind word wins, and a record with none keeps the last one.
        const RecordKinds kinds = recordKinds(record);
        if (kinds.circle) word = kCircleWord;
        if (kinds.line) word = kLineWord;
        if (kinds.point) word = kPointWord;
        const double number = recordNumberValue(record);
        // Records numbered 0 are skipped; each item is the number, fifteen spaces, "/" and the
        // kind word, which listedNumber reads back.
        if (number != 0)
            items << numberText(number) + QString(15, QLatin1Char(' ')) + QLatin1Char('/') + word;
    }
    for (int n = 3; n <= 8; ++n) {
        // The lists are refilled without emitting signals, and each is left with no choice shown.
        const QSignalBlocker quiet(combo(n));
        combo(n)->clear();
        combo(n)->addItems(items);
        combo(n)->setCurrentIndex(-1);
    }
}

void GeometryWindow::ManLists(int index) {
    const QString chosen = combo(index)->currentText();
    for (int n = 3; n <= 8; ++n) {
        if (n == index) continue;
        QComboBox* list = combo(n);
        const QSignalBlocker quiet(list);
        // The chosen entity leaves the other five lists, so no entity can be chosen twice.
        const int at = list->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at < 0) continue;
        const QString shown = list->currentIndex() >= 0 ? list->currentText() : QString();
        list->removeItem(at);
        // Each list's own choice is found again by text after the removal; when that choice was
        // the removed item, the list is left with none.
        list->setCurrentIndex(shown.isEmpty() ? -1 : list->findText(shown, Qt::MatchExactly));
    }
}

void GeometryWindow::listClicked(int n) {
    // Any new choice turns the filter off until Place It applies it again.
    ShowHideActive = false;
    if (!combo(n)->currentText().isEmpty()) ManLists(n);
}

void GeometryWindow::resetClicked() {
    ShowHideActive = false;
    // Lists refilled with every entity undo earlier removals by ManLists.
    FillLists();
    PaintAll();
}

bool GeometryWindow::EasyDel(const QSet<int>& numbers) {
    const StoreResult deleted = store_.deleteEntities(numbers, offset());
    // Only a failed store reports; the result says whether anything was deleted.
    if (!deleted) reportWorkFile(deleted.error);
    return deleted.ok;
}

bool GeometryWindow::placeShowHide() {
    QSet<int> chosen;
    bool any = false;
    for (int n = 3; n <= 8; ++n) {
        const QString item = combo(n)->currentText();
        if (item.isEmpty()) continue;
        any = true;
        // An item whose number is not a 16-bit whole number still counts as a choice but adds
        // nothing to chosen.
        if (const auto number = wholeNumber(listedNumber(item))) chosen.insert(*number);
    }
    if (!any) {
        const auto records = store_.readRecords();
        // No readable records, none at all, or an empty first record counts as an empty drawing.
        const bool none = !records || records->isEmpty() || records->first().isEmpty();
        warn(none ? QStringLiteral("No Entities Exist.") : QStringLiteral("Choose Entity From A Dropdown List."),
             StyleWarning, this);
        return false;
    }
    if (option(11)->isChecked()) {
        if (!EasyDel(chosen)) return false;
        // The lists are refilled so deleted entities leave them.
        FillLists();
        // The lists must not offer pairs of deleted lines.
        rebuildIntersectionLists();
    } else {
        ShowHideActive = true;
    }
    PaintAll();
    return true;
}

bool GeometryWindow::shownByFilter(double number, bool* labelled) const {
    *labelled = true;
    if (!ShowHideActive) return true;
    // List 3 counts only while frame 12 is shown; lists 4..8 count whenever they hold a choice.
    bool applies = !frame(12)->isHidden() && !combo(3)->currentText().isEmpty();
    for (int n = 4; n <= 8 && !applies; ++n) applies = !combo(n)->currentText().isEmpty();
    // With no choice in any list there is nothing to filter by.
    if (!applies) return true;
    bool listed = false;
    for (int n = 3; n <= 8; ++n) {
        const QString item = combo(n)->currentText();
        // An entity is listed when any list's chosen item carries its number.
        if (!item.isEmpty() && listedNumber(item) == number) listed = true;
    }
    if (option(9)->isChecked()) {
        *labelled = listed;
        return listed;
    }
    if (option(10)->isChecked()) {
        *labelled = !listed;
        return !listed;
    }
    *labelled = false;
    return true;
}

}  // namespace mx
