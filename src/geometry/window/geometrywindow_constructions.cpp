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
#include <algorithm>

#include "widgets/platform.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/model/anglecircles.h"
#include "geometry/model/intersections.h"

namespace mx {

using namespace geometry;

namespace {

const QString kMessageTitle = QStringLiteral("Mensurex");
// Shown when Place It finds a filled box whose text is not a whole entry, as for a Connect box or
// the angle-circle size box.
const QString kIncomplete = QStringLiteral("The Form Has Not Been Completed#");
// The radius drawn from each angle circle's centre to its touch point on the first line takes this
// colour; the next constant is for the touch point on the second line.
const QColor kRadiusToFirst(255, 0, 0);
const QColor kRadiusToSecond(0, 0, 0);

// An entity number as a Connect box holds it: digits as typed, or the
// number text a pick writes; it must name a 16-bit number.
bool wholeEntry(const QString& text) {
    // One optional leading space, then at least one digit and nothing else: "12" and " 12" pass,
    // while "1 2", "-3" and the empty text fail.
    static const QRegularExpression re(QStringLiteral("^ ?[0-9]+$"));
    return re.match(text).hasMatch() && entryNumber(text).has_value();
}

// Every refusal in this file beeps before its message, which carries the window's title.
void warn(const QString& text, int style, QWidget* parent) {
    mx::beep();
    showMessage(text, style, kMessageTitle, parent);
}

// circleCount counts stored values, not circles, so adding four slots and dividing by the slot
// size gives the circles there would be after four more: with 10 circles stored, the text asks for
// 14.
QString circlesCapacityText(int circleCount) {
    return QStringLiteral("Sorry. Only 12 Circles Can Be Created!\r\nThis Operation Would\r\n Require ") +
           numberText((circleCount + 4 * kCircleSlot) / kCircleSlot) + QStringLiteral(" Circles.");
}

}  // namespace

// Wires the radio options, both sets of Keep buttons, Keep All, Cancel, Reset and the six entity
// lists. The options get their exclusivity by hand, through selectOption.
void GeometryWindow::connectConstructionSignals() {
    QList<QRadioButton*> grouped;
    for (const auto& group : {firstKindOptions_, secondKindOptions_,
                              std::array<QRadioButton*, 3>{showOnlyOption_, hideOnlyOption_, deleteOption_}})
        for (QRadioButton* o : group) grouped << o;
    for (QRadioButton* o : grouped) {
        // Exclusivity is the window's: a group must be able to show no choice.
        o->setAutoExclusive(false);
        // checked is the state after Qt's own toggle, so false means the click hit an option that
        // was already selected.
        connect(o, &QRadioButton::clicked, this, [this, o](bool checked) {
            if (!checked) {
                // A click on the selected option keeps it selected and runs nothing.
                o->setChecked(true);
                return;
            }
            // The click has already checked the option. It is unchecked again because selectOption
            // does nothing for an option that is already checked; selectOption then checks it
            // itself.
            o->setChecked(false);
            selectOption(o);
        });
    }
    // Each of the four buttons in each set reports its set and its index to keepClicked.
    for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles})
        for (int i = 0; i < 4; ++i)
            connect(keepButtons(set)[i], &QPushButton::clicked, this, [this, set, i] { keepClicked(set, i); });
    connect(keepAllButton_, &QPushButton::clicked, this, [this] { keepAllClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(resetButton_, &QPushButton::clicked, this, [this] { resetClicked(); });
    // activated comes only from a user's pick, so filling or trimming the lists in code never
    // reaches entityListPicked.
    for (int i = 0; i < 6; ++i)
        connect(entityLists_[i], &QComboBox::activated, this, [this, i] { entityListPicked(i); });
}

// --- Options ---

std::array<QRadioButton*, 3> GeometryWindow::optionGroupOf(QRadioButton* option) const {
    // The options that exclude each other: the first entity's kind, the
    // second entity's kind, and the Show, Hide, Delete panel's mode.
    for (const auto& side : {firstKindOptions_, secondKindOptions_})
        if (std::find(side.begin(), side.end(), option) != side.end()) return side;
    // Any option found in neither kind group is given the mode group, not only the three mode
    // options.
    return {showOnlyOption_, hideOnlyOption_, deleteOption_};
}

// This is the one way an option becomes selected. A null or already selected option does nothing.
// Otherwise the group's other options are unchecked and this one is checked; setChecked emits no
// clicked, so these changes do not loop back. Then optionChosen runs the consequence.
void GeometryWindow::selectOption(QRadioButton* option) {
    if (!option || option->isChecked()) return;
    for (QRadioButton* other : optionGroupOf(option))
        if (other != option) other->setChecked(false);
    option->setChecked(true);
    optionChosen(option);
}

// Shows only the box of the chosen kind on one side and clears the other two, so a side carries
// one entry. It also offers Cancel.
void GeometryWindow::connectKindChosen(const std::array<QLineEdit*, 3>& sideBoxes, int row) {
    QLineEdit* shown = sideBoxes[row];
    shown->show();
    for (int k = 0; k < 3; ++k)
        if (k != row) sideBoxes[k]->hide();
    // The pick kind for this row is row + 1. While a pick of this kind is in progress, the box
    // keeps its read-only state and gets no focus.
    if (state_.pick.kind != row + 1) {
        shown->setReadOnly(false);
        shown->setFocus();
    }
    for (int k = 0; k < 3; ++k)
        if (k != row) sideBoxes[k]->clear();
    showCancel(true);
}

// A kind option routes to its side's boxes. Delete relabels Place It and turns the filter off.
// Show Only and Hide Only relabel Place It and turn the filter on at once, but only if some list
// already has a choice.
void GeometryWindow::optionChosen(QRadioButton* option) {
    for (int row = 0; row < 3; ++row) {
        if (option == firstKindOptions_[row]) return connectKindChosen(firstEntityBoxes_, row);
        if (option == secondKindOptions_[row]) return connectKindChosen(secondEntityBoxes_, row);
    }
    if (option == deleteOption_) {
        placeItButton_->setText(QStringLiteral("&Delete"));
        showHideActive_ = false;
        return;
    }
    // With no choice in any list, showHideActive_ keeps whatever value it had.
    placeItButton_->setText(option == showOnlyOption_ ? QStringLiteral("&Show") : QStringLiteral("H&ide"));
    for (int n = 0; n < DrawingState::kEntityLists; ++n) {
        if (chosenEntity(n)) {
            showHideActive_ = true;
            paintAll();
            return;
        }
    }
}

// --- Keep captions ---

const std::array<QPushButton*, 4>& GeometryWindow::keepButtons(KeepSet set) const {
    return set == KeepSet::Connect ? connectKeepButtons_ : angleKeepButtons_;
}

// The flag keeps the offer apart from isVisible, which also depends on the parent widgets being
// shown.
void GeometryWindow::showKeepAll(bool offered) {
    keepAllOffered_ = offered;
    keepAllButton_->setVisible(offered);
}

void GeometryWindow::showCancel(bool offered) {
    cancelOffered_ = offered;
    cancelButton_->setVisible(offered);
}

void GeometryWindow::showRemove(bool offered) {
    removeOffered_ = offered;
    removeButton_->setVisible(offered);
}

void GeometryWindow::showMirrorLabel(bool shown) {
    mirrorRowShown_ = shown;
    mirrorKeepLabel_->setVisible(shown);
}

// Hides every control of the mirror row and clears the flag for its label.
void GeometryWindow::hideMirrorRow() {
    for (QPushButton* mirror : mirrorKeepButtons_) mirror->hide();
    mirrorKeepAllButton_->hide();
    mirrorCancelButton_->hide();
    showMirrorLabel(false);
}

void GeometryWindow::renderKeepCaptions(KeepSet set) {
    // Captions are always re-read from the state, never edited on the button itself.
    for (int i = 0; i < DrawingState::kKeepButtons; ++i) keepButtons(set)[i]->setText(state_.caption(set, i));
}

// The state records count numbers from firstNumber on: with the last number at 7 before a run of
// 4, entities 8 to 11 are offered. Buttons past count are not touched here, so they keep the
// enabled state they had.
void GeometryWindow::setKeepCaptions(KeepSet set, int firstNumber, int count) {
    state_.offer(set, firstNumber, count);
    renderKeepCaptions(set);
    const auto& keeps = keepButtons(set);
    for (int i = 0; i < DrawingState::kKeepButtons && i < count; ++i) {
        keeps[i]->setEnabled(true);
        // The mirrors take the captions; the maximised area decides what shows.
        mirrorKeepButtons_[i]->setText(state_.caption(set, i));
    }
    showKeepAll(true);
}

// Empties the set's offer in the state and on its buttons, disables all four buttons, blanks and
// hides the mirror row, and hides Keep All. Cancel is left as it is.
void GeometryWindow::withdrawOffer(KeepSet set) {
    state_.withdrawAll(set);
    renderKeepCaptions(set);
    for (QPushButton* keep : keepButtons(set)) keep->setEnabled(false);
    for (QPushButton* mirror : mirrorKeepButtons_) mirror->setText(QString());
    hideMirrorRow();
    showKeepAll(false);
}

// --- Connect ---

void GeometryWindow::connectPanelReset() {
    // Returns the Connect panel to having no pick in progress: both window modes off, pick number,
    // kind and step at zero, and every entry box empty and hidden.
    removeWindowMode_ = pickWindowMode_ = false;
    state_.pick.number = 0;
    state_.pick.kind = 0;
    state_.pick.step = 0;
    for (QLineEdit* b : connectEntryBoxes()) {
        b->clear();
        b->hide();
    }
    // These are unchecked with setChecked, not selectOption, so optionChosen does not run and no
    // box is shown again.
    for (const auto* side : {&firstKindOptions_, &secondKindOptions_})
        for (QRadioButton* o : *side) o->setChecked(false);
    showCancel(false);
}

// Each side is read from its three boxes in the row order Circle, Line, Point, and connectEntry
// makes one entry of them.
int GeometryWindow::connectTwo() {
    return connectTwo(connectEntry(firstEntityBoxes_[0]->text(), firstEntityBoxes_[1]->text(), firstEntityBoxes_[2]->text()),
                        connectEntry(secondEntityBoxes_[0]->text(), secondEntityBoxes_[1]->text(), secondEntityBoxes_[2]->text()));
}

// Formats the numbers as numberText writes them, so calls with numbers and typed entries take the
// same path.
int GeometryWindow::connectTwo(EntityKind firstKind, int firstNumber, EntityKind secondKind,
                                 int secondNumber) {
    return connectTwo(ConnectEntry{firstKind, numberText(firstNumber)},
                        ConnectEntry{secondKind, numberText(secondNumber)});
}

// Stores the connecting candidates and returns how many there are. It returns 0 when the store is
// full or storing fails; in both cases the offer is withdrawn, and a full store also resets the
// panel.
int GeometryWindow::connectTwo(const ConnectEntry& first, const ConnectEntry& second) {
    // Room for four lines is asked whether or not the panel shows, so that no
    // run writes beyond the last line slot.
    const QString full = connectCapacityMessage(store_.arrays(), true);
    if (!full.isEmpty()) {
        warn(full, StyleWarning, this);
        connectPanelReset();
        withdrawOffer(KeepSet::Connect);
        return 0;
    }
    int count = 0;
    bool allTangent = true;
    const StoreResult stored = connectEntities(store_, first, second, offset(), &count, &allTangent);
    // Set before the failure check, so a failed run also clears a pending not-tangent notice.
    notTangentPending_ = stored && !allTangent;
    if (!stored) {
        reportStoreFailure(stored);
        withdrawOffer(KeepSet::Connect);
        return 0;
    }
    // New lines change the crossing and potential pairs, and may complete an angle-circle size
    // that is waiting in its box.
    refreshIntersections();
    return count;
}

// Leaves entityFound_ true only when the second side names an entity of its kind and the first
// side either does too or has no filled box. Every early exit leaves it false.
void GeometryWindow::checkConnectEntries() {
    entityFound_ = false;
    for (int row = 0; row < 3; ++row) {
        QLineEdit* a = firstEntityBoxes_[row];
        QLineEdit* b = secondEntityBoxes_[row];
        // A row's boxes show while both sides have its kind chosen.
        const bool bothOfKind = firstKindOptions_[row]->isChecked() && secondKindOptions_[row]->isChecked();
        if (bothOfKind && numericValue(b->text()) == numericValue(a->text())) {
            warn(QStringLiteral("Can Not Connect an Entity To It's Self."), StyleWarning, this);
            a->setFocus();
            return;
        }
    }

    const EntityArrays& arrays = store_.arrays();
    // Each kind's store is a flat array of fixed-size slots whose last value is the entity number.
    // With a slot of s values, the numbers sit at indices s - 1, 2s - 1 and so on.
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
        // count is in values, not entities, so the loop steps by a whole slot.
        for (int i = 0; i < count; i += slot)
            if (data[i + slot - 1] == n) return true;
        return false;
    };
    // True when the box names an entity of its row's kind; otherwise the
    // message and the focus.
    auto search = [&](QLineEdit* entry, int row) {
        const auto n = wholeNumber(numericValue(entry->text()));
        if (!n) return false;  // beyond 16 bits: no entity, no message
        static const EntityKind kinds[] = {EntityKind::Circle, EntityKind::Line, EntityKind::Point};
        static const QString words[] = {QStringLiteral("Circle"), QStringLiteral("Line"),
                                        QStringLiteral("Point")};
        // For each row, these are the other rows, searched in this order for the "Is A" message.
        // The first match wins.
        static const int others[3][2] = {{1, 2}, {0, 2}, {1, 0}};
        if (holds(kinds[row], *n)) return true;
        // If neither of the other kinds holds the number either, the message says the entity does
        // not exist.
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
    // The row of a side's first filled box; -1 when none is.
    auto firstFilled = [](const std::array<QLineEdit*, 3>& side) {
        for (int row = 0; row < 3; ++row)
            if (!side[row]->text().isEmpty()) return row;
        return -1;
    };
    // The first side is searched only when one of its boxes is filled. A failure there stops the
    // check with that side's own message.
    if (const int one = firstFilled(firstEntityBoxes_); one >= 0 && !search(firstEntityBoxes_[one], one)) return;
    const int two = firstFilled(secondEntityBoxes_);
    if (two < 0) return;
    entityFound_ = search(secondEntityBoxes_[two], two);
}

// Returns false when Place It is refused outright, and true once the entries were read, whether or
// not anything was stored.
bool GeometryWindow::placeConnect() {
    auto side = [](const std::array<QLineEdit*, 3>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [](QLineEdit* b) { return !b->text().isEmpty(); });
    };
    // Place It has emptied the captions of an earlier offer; a refusal
    // withdraws the rest of it.
    if (!side(firstEntityBoxes_) || !side(secondEntityBoxes_)) {
        warn(QStringLiteral("Nothing to Connect."), StyleCritical, this);
        withdrawOffer(KeepSet::Connect);
        return false;
    }
    for (QLineEdit* b : connectEntryBoxes()) {
        // Empty boxes are skipped; only a filled box must hold a whole entry.
        if (!b->text().isEmpty() && !wholeEntry(b->text())) {
            refuse(kIncomplete, StyleCritical, b);
            withdrawOffer(KeepSet::Connect);
            return false;
        }
    }
    checkConnectEntries();
    if (!entityFound_) {
        withdrawOffer(KeepSet::Connect);
        // checkConnectEntries has already given its message and set the focus, so nothing more is
        // offered.
        return true;
    }
    // Candidates are stored only while no pick is in progress.
    if (state_.pick.step == 0 && state_.pick.kind == 0) {
        // Cleared so that the next Place It must pass the check again.
        entityFound_ = false;
        // The new candidates are offered as numbered from before + 1.
        const int before = store_.lastNumber();
        const int count = connectTwo();
        // Two points give one line, which is not offered here.
        if (count > 1) setKeepCaptions(KeepSet::Connect, before + 1, count);
        drawCircles();
        drawLines();
        drawPoints();
        warnNotTangentCandidates();
    }
    return true;
}

// --- Circles in an angle ---

void GeometryWindow::refreshIntersections() {
    // The line records from the rebuild feed the angle-circle fit.
    QStringList lineRecords;
    rebuildIntersectionLists(&lineRecords);
    offerAngleCircles(lineRecords);
}

// Places and offers the four circles tangent to the chosen pair of crossing lines once both a size
// and a pair are there. Otherwise it returns quietly or with a refusal.
void GeometryWindow::offerAngleCircles(const QStringList& lineRecords) {
    // The first crossing pair is chosen when the list shows none. The size box takes focus only
    // while the angle-circle tool is live.
    if (crossingList_->currentIndex() < 0 && !state_.crossingPairs.empty()) {
        crossingList_->setCurrentIndex(0);
        if (state_.tool() == Tool::AngleCircles) angleCircleSizeBox_->setFocus();
    }
    QLineEdit* sizeBox = angleCircleSizeBox_;
    if (sizeBox->text().isEmpty()) return;
    // A size waits in the box until a pair of crossing lines is there.
    const auto pair = DrawingState::pairAt(state_.crossingPairs, crossingList_->currentIndex());
    if (!pair) return;
    if (numericValue(sizeBox->text()) < kSmallestCircleSize) {
        refuse(QStringLiteral("No Diameter less than .002 Allowed!"), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::AngleCircles);
        return;
    }
    // circleCount is in stored values. With n circles stored, the run is refused when n + 4 would
    // exceed kMaxCircles.
    const int circleCount = store_.arrays().circleCount;
    if (circleCount + 4 * kCircleSlot > kMaxCircles * kCircleSlot) {
        refuse(circlesCapacityText(circleCount), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::AngleCircles);
        return;
    }
    const auto fit = fitAngleCircles(*pair, lineRecords,
                                     angleCircleRadius(numericValue(sizeBox->text()), radiusOption_->isChecked()));
    // With no fit, the size stays in the box and nothing is drawn.
    if (!fit) return;
    const PictureOffset off = offset();
    // Taken before storing, so the offer names first to first + 3 as the new circles.
    const int first = store_.lastNumber() + 1;
    const StoreResult stored = placeAngleCircles(store_, *pair, lineRecords, fit->radius, off);
    if (!stored) {
        reportStoreFailure(stored);
        withdrawOffer(KeepSet::AngleCircles);
        return;
    }
    // Model points are shifted by half the picture's width and height: with halfWidth 200, a
    // centre at x 15 is drawn at 215.
    auto px = [&off](Point2 p) { return QPointF(p.x + off.halfWidth, p.y + off.halfHeight); };
    for (const AngleCircle& c : fit->circles) {
        const QPointF centre = px(c.centre), a = px(c.onFirst), b = px(c.onSecond);
        picture_->drawLine(centre.x(), centre.y(), a.x(), a.y(), kRadiusToFirst);
        picture_->drawLine(centre.x(), centre.y(), b.x(), b.y(), kRadiusToSecond);
        picture_->drawCircle(centre.x(), centre.y(), fit->radius, drawColor_);
    }
    // Emptied so that a later rebuild, which always runs offerAngleCircles, does not place the
    // same circles again.
    sizeBox->clear();
    setKeepCaptions(KeepSet::AngleCircles, first, 4);
    showCancel(true);
}

// Checks the pairs, the size and the room for more circles. refreshIntersections then does the
// placing through offerAngleCircles, and the kinds are redrawn in order.
bool GeometryWindow::placeCirclesInAngle() {
    QLineEdit* sizeBox = angleCircleSizeBox_;
    if (state_.crossingPairs.empty()) {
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
    // The same room check runs again in offerAngleCircles, which every rebuild through
    // refreshIntersections also reaches.
    const int circleCount = store_.arrays().circleCount;
    if (circleCount + 4 * kCircleSlot > kMaxCircles * kCircleSlot) {
        refuse(circlesCapacityText(circleCount), StyleWarning, sizeBox, true);
        withdrawOffer(KeepSet::AngleCircles);
        return false;
    }
    refreshIntersections();
    drawCircles();
    drawLines();
    drawPoints();
    return true;
}

// --- Extend ---

bool GeometryWindow::placeExtend() {
    // pairAt gives no pair when none stands at the list's current index.
    const auto pair = DrawingState::pairAt(state_.potentialPairs, potentialList_->currentIndex());
    if (!pair) {
        warn(QStringLiteral("No Potential Intersections Exist."), StyleWarning, this);
        return false;
    }
    const StoreResult extended = extendLines(store_, *pair, offset());
    if (!extended) {
        reportStoreFailure(extended);
        return false;
    }
    refreshIntersections();
    // If the rebuilt list has no current pair, the old meeting point no longer belongs to anything
    // shown.
    if (potentialList_->currentIndex() < 0) meetingPointBox_->clear();
    paintAll();
    return true;
}

// --- Keep, Keep All, Cancel ---

bool GeometryWindow::settleCandidates() {
    // Keeps the candidates, discarding those still offered in the live tool's set. Returns true
    // when there is nothing to settle or the store succeeds.
    const bool connectLive = state_.tool() == Tool::Connect;
    const bool circTanLive = state_.tool() == Tool::AngleCircles;
    // If the live tool has nothing offered, there is nothing to settle.
    if (connectLive && !state_.offersAny(KeepSet::Connect)) return true;
    if (circTanLive && !state_.offersAny(KeepSet::AngleCircles)) return true;

    // What is still offered is discarded; the rest of the candidates stay.
    QSet<int> discarded;
    // With neither tool live, the set stays empty and every candidate is kept.
    if (connectLive || circTanLive) discarded = state_.stillOffered(connectLive ? KeepSet::Connect : KeepSet::AngleCircles);
    const StoreResult kept = store_.keepCandidates(discarded, offset());
    // On failure nothing has been withdrawn, so keepClicked can put its one withdrawn slot back.
    if (!kept) {
        reportWorkFile(kept);
        return false;
    }
    // The lists must not offer pairs of discarded lines.
    rebuildIntersectionLists();
    paintAll();
    // Both sets are emptied, even though at most one was live.
    for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles}) {
        state_.withdrawAll(set);
        renderKeepCaptions(set);
    }
    for (QPushButton* mirror : mirrorKeepButtons_) mirror->setText(QString());
    hideMirrorRow();
    return true;
}

void GeometryWindow::keepClicked(KeepSet set, int index) {
    // A slot holding 0 has no offer, so its button does nothing.
    const int kept = state_.offered(set)[index];
    if (kept == 0) return;
    // Withdrawn first so that this entity is no longer among those still offered, which
    // settleCandidates discards; the others still offered are discarded.
    state_.withdraw(set, index);
    renderKeepCaptions(set);
    if (!settleCandidates()) {
        // Nothing was discarded: the offer stands as it was.
        state_.offerAt(set, index, kept);
        renderKeepCaptions(set);
        return;
    }
    clearPickAndOffers();
}

// Withdrawing everything first leaves nothing still offered, so settleCandidates keeps every
// candidate.
void GeometryWindow::keepAllClicked() {
    for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles}) {
        state_.withdrawAll(set);
        renderKeepCaptions(set);
    }
    if (settleCandidates()) clearPickAndOffers();
}

void GeometryWindow::cancelClicked() {
    // Nothing is withdrawn first, so every candidate still offered in the live set is discarded
    // before cancelPending runs.
    if (settleCandidates()) cancelPending();
}

// --- Show, Hide, Delete ---

std::optional<ListedEntity> GeometryWindow::chosenEntity(int list) const {
    // An empty result means there is no choice in that list.
    return state_.entityAt(list, entityLists_[list]->currentIndex());
}

// Rebuilds each combo from the state with its signals blocked, and leaves it showing no choice.
void GeometryWindow::renderEntityLists() {
    for (int n = 0; n < DrawingState::kEntityLists; ++n) {
        QComboBox* list = entityLists_[n];
        const QSignalBlocker quiet(list);
        list->clear();
        for (const ListedEntity& entity : state_.entityList(n)) list->addItem(listedEntityText(entity));
        list->setCurrentIndex(-1);
    }
}

void GeometryWindow::fillEntityLists() {
    const auto records = store_.readRecords();
    // A work file that cannot be read fills the lists as empty.
    state_.offerEntities(listedEntities(records.value_or(QStringList())));
    renderEntityLists();
}

// An entity chosen in one list is taken out of the other five so it cannot be chosen twice. Each
// of those lists keeps showing the choice it had.
void GeometryWindow::dropChoiceFromOtherLists(int index) {
    const auto chosen = chosenEntity(index);
    if (!chosen) return;
    for (int n = 0; n < DrawingState::kEntityLists; ++n) {
        if (n == index) continue;
        QComboBox* list = entityLists_[n];
        const QSignalBlocker quiet(list);
        // Read before the drop, because removing an item shifts the indexes: a list showing its
        // item 3 that loses item 1 is set back to index 2.
        const auto shown = chosenEntity(n);
        const int at = state_.dropEntity(n, *chosen);
        if (at < 0) continue;
        list->removeItem(at);
        list->setCurrentIndex(shown ? state_.indexOfEntity(n, *shown) : -1);
    }
}

void GeometryWindow::entityListPicked(int index) {
    // A new choice suspends the filter until Place It applies it.
    showHideActive_ = false;
    dropChoiceFromOtherLists(index);
}

// Refilling clears every list's choice; the filter goes off and everything is redrawn.
void GeometryWindow::resetClicked() {
    showHideActive_ = false;
    fillEntityLists();
    paintAll();
}

bool GeometryWindow::deleteChosen(const QSet<int>& numbers) {
    const StoreResult deleted = store_.deleteEntities(numbers, offset());
    if (!deleted) reportWorkFile(deleted);
    return deleted.ok;
}

// Gathers the numbers chosen across the six lists. Delete removes them from the work file; Show
// Only and Hide Only turn the filter on for the drawing passes.
bool GeometryWindow::placeShowHide() {
    QSet<int> chosen;
    bool any = false;
    for (int n = 0; n < DrawingState::kEntityLists; ++n) {
        const auto entity = chosenEntity(n);
        if (!entity) continue;
        any = true;
        // A choice whose number is not whole still counts as a choice, but adds no number to
        // delete.
        if (const auto number = wholeNumber(entity->number)) chosen.insert(*number);
    }
    if (!any) {
        const auto records = store_.readRecords();
        // No records, an empty list or an empty first record all mean nothing exists, so the
        // message says so instead of asking for a choice.
        const bool none = !records || records->isEmpty() || records->first().isEmpty();
        warn(none ? QStringLiteral("No Entities Exist.") : QStringLiteral("Choose Entity From A Dropdown List."),
             StyleWarning, this);
        return false;
    }
    if (deleteOption_->isChecked()) {
        if (!deleteChosen(chosen)) return false;
        fillEntityLists();
        // The lists must not offer pairs of deleted lines.
        rebuildIntersectionLists();
    } else {
        showHideActive_ = true;
    }
    paintAll();
    return true;
}

// Tells a drawing pass whether the entity with this number is drawn, and through labelled whether
// its number is written.
bool GeometryWindow::shownByFilter(double number, bool* labelled) const {
    *labelled = true;
    if (!showHideActive_) return true;
    // The first list counts only while the Show, Hide, Delete tool is live; the other lists count
    // at any time.
    bool applies = state_.tool() == Tool::ShowHide && chosenEntity(0);
    for (int n = 1; n < DrawingState::kEntityLists && !applies; ++n) applies = chosenEntity(n).has_value();
    // With no choice in any list there is nothing to filter by.
    if (!applies) return true;
    bool listed = false;
    for (int n = 0; n < DrawingState::kEntityLists; ++n) {
        const auto entity = chosenEntity(n);
        if (entity && entity->number == number) listed = true;
    }
    // With Show Only, only listed entities are drawn and labelled; Hide Only does the reverse.
    if (showOnlyOption_->isChecked()) {
        *labelled = listed;
        return listed;
    }
    if (hideOnlyOption_->isChecked()) {
        *labelled = !listed;
        return !listed;
    }
    *labelled = false;
    // With Delete or no mode checked, everything is drawn but no number is written.
    return true;
}

}  // namespace mx
