// Place It: the circle, line and point panels' entries checked and placed,
// the refusals, and what the other panels' Place It branches share.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "widgets/platform.h"
#include "widgets/writtentext.h"
#include "geometry/view/entrychecks.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/window/geometrywindowparts.h"

namespace mx {

using namespace geometry;
using namespace geometrywindowparts;

// --- Place It ---

void GeometryWindow::refuse(const QString& text, int style, QLineEdit* focus, bool empty) {
    // Every refusal beeps, shows the message under the shared title, and returns focus to the box
    // that caused it, so the user can retype there at once.
    mx::beep();
    showMessage(text, style, kMessageTitle, this);
    // Only callers that pass empty get the box wiped; placeCircle does this for the size box,
    // while coordinate refusals keep the typed text for editing.
    if (empty) focus->clear();
    focus->setFocus();
}

// The message names the work file and says whether it could not be read or written, followed by
// the store's own error text.
void GeometryWindow::reportWorkFile(const QString& error, WorkFileStep step) {
    mx::beep();
    showMessage(QStringLiteral("The work file \"%1\" could not be %2:\r\n%3")
                    .arg(kWorkFileName, step == WorkFileStep::Read ? QStringLiteral("read") : QStringLiteral("written"),
                         error),
                StyleWarning, kMessageTitle, this);
}

// Only WorkFileUnread is reported as a read; every other cause, None included, is reported as a
// write.
void GeometryWindow::reportWorkFile(const StoreResult& failed) {
    reportWorkFile(failed.error,
                   failed.cause == StoreFailure::WorkFileUnread ? WorkFileStep::Read : WorkFileStep::Write);
}

void GeometryWindow::reportStoreFailure(const StoreResult& result) {
    // Out of range and used-up numbers each get their own message and return; the remaining causes
    // fall through to the work-file report below.
    switch (result.cause) {
    case StoreFailure::OutOfRange:
        mx::beep();
        showMessage(QStringLiteral("The result is out of range."), StyleWarning, kMessageTitle, this);
        return;
    case StoreFailure::NumbersUsedUp:
        mx::beep();
        showMessage(QStringLiteral("No more entity numbers: start a new drawing."), StyleWarning, kMessageTitle,
                    this);
        return;
    case StoreFailure::None:
    case StoreFailure::WorkFile:
    case StoreFailure::WorkFileUnread:
        break;
    }
    reportWorkFile(result);
}

void GeometryWindow::warnNotTangentCandidates() {
    // The warning fires once per pending flag: the flag is cleared before the message, so later
    // calls stay silent until something sets it again.
    if (!notTangentPending_) return;
    notTangentPending_ = false;
    mx::beep();
    showMessage(QStringLiteral("Some candidates are not tangent: the circles overlap, or the point lies inside "
                               "the circle."),
                StyleWarning, kMessageTitle, this);
}

bool GeometryWindow::completeSize(const QString& text) { return completeUnsigned(text); }

bool GeometryWindow::storeEntity(const NewEntity& entity) {
    // One entity is appended at a time; on failure the cause is reported here, so callers only
    // need the returned flag to stop.
    const StoreResult stored = store_.append({entity});
    if (!stored) reportStoreFailure(stored);
    return stored.ok;
}

bool GeometryWindow::placeCircle(PictureOffset off) {
    QLineEdit* xBox = circleXBox_;
    QLineEdit* yBox = circleYBox_;
    QLineEdit* sizeBox = circleSizeBox_;
    // The checks run in a fixed order and stop at the first refusal: a zero size, then an
    // incomplete size, then X, then Y, and only then the lower limit.
    const double size = numericValue(sizeBox->text());
    if (size == 0) {
        refuse(QStringLiteral("What is the Diameter?"), StyleQuestion, sizeBox, true);
        return false;
    }
    if (!completeUnsigned(sizeBox->text())) {
        refuse(QStringLiteral("The Form Has Not Been Completed#"), StyleCritical, sizeBox, true);
        return false;
    }
    if (!completeSigned(xBox->text())) {
        refuse(QStringLiteral("Where is X located?"), StyleQuestion, xBox);
        return false;
    }
    if (!completeSigned(yBox->text())) {
        refuse(QStringLiteral("Where is Y located?"), StyleQuestion, yBox);
        return false;
    }
    // Reached only after all three boxes are complete; for example 0.001 passes the zero and
    // completeness checks, is refused here, and the size box is cleared.
    if (size < 0.002) {
        refuse(QStringLiteral("No Diameter less than .002 Allowed!"), StyleWarning, sizeBox, true);
        return false;
    }
    // When the radius box is ticked the entry is already the radius; otherwise it is a diameter,
    // so an entry of 3 gives r = 1.5.
    const double r = radiusCheck_->isChecked() ? size : size / 2;
    // Each new entity takes the number one past the store's last, here and in the line and point
    // branches.
    const NewEntity circle =
        placedCircle(store_.lastNumber() + 1, r, xBox->text(), yBox->text(), off);
    if (!storeEntity(circle)) return false;
    // The stored slot holds the centre after the picture offset, so drawing uses these values
    // rather than the typed text; the number is printed from the leftmost side, x - r.
    const double x = circle.slot[0], y = circle.slot[1];
    picture_->drawCircle(x, y, r, drawColor_);
    picture_->print(x - r, y, numberText(circle.number) + QLatin1Char(' '));
    sizeBox->setFocus();
    return true;
}

bool GeometryWindow::placeLine(PictureOffset off) {
    // The messages are indexed in the same order as the boxes array below, start X, start Y, end
    // X, end Y.
    static const char* const messages[] = {"Where does X start?", "Where does Y start?",
                                           "Where does X end?", "Where does Y end?"};
    std::array<QString, 4> texts;
    QLineEdit* const boxes[] = {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_};
    // The first incomplete box is refused and focused; texts are collected only while every
    // earlier box has passed.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* b = boxes[i];
        if (!completeSigned(b->text())) {
            refuse(QString::fromLatin1(messages[i]), StyleQuestion, b);
            return false;
        }
        texts[i] = b->text();
    }
    const NewEntity line = placedLine(store_.lastNumber() + 1, texts, off);
    if (!storeEntity(line)) return false;
    const auto& s = line.slot;
    // The line's four rests go to the drawing as two pairs, the first two with the start and the
    // last two with the end.
    picture_->drawLine(s[0], s[1], s[2], s[3], drawColor_, false, {line.rests[0], line.rests[1]},
                       {line.rests[2], line.rests[3]});
    // The label sits at the midpoint of the typed ends moved by the half-scale offset; start 0,0
    // and end 4,2 give 2,1 plus the offset.
    picture_->print((numericValue(texts[0]) + numericValue(texts[2])) / 2 + off.halfWidth,
                    (numericValue(texts[1]) + numericValue(texts[3])) / 2 + off.halfHeight,
                    numberText(line.number) + QLatin1Char(' '));
    // With Continue ticked the end becomes the next start and the end boxes are emptied, so the
    // next segment chains from this one.
    if (continueLineCheck_->isChecked()) {
        writeBoxText(lineStartXBox_, lineEndXBox_->text());
        writeBoxText(lineStartYBox_, lineEndYBox_->text());
        lineEndXBox_->clear();
        lineEndYBox_->clear();
        lineEndXBox_->setFocus();
    } else {
        lineStartXBox_->setFocus();
    }
    // The intersection lists are refreshed only after a line has been stored and drawn.
    refreshIntersections();
    return true;
}

bool GeometryWindow::placePoint(PictureOffset off) {
    QLineEdit* xBox = pointXBox_;
    QLineEdit* yBox = pointYBox_;
    if (!completeSigned(xBox->text())) {
        refuse(QStringLiteral("Where is X at?"), StyleQuestion, xBox);
        return false;
    }
    if (!completeSigned(yBox->text())) {
        refuse(QStringLiteral("Where is Y at?"), StyleQuestion, yBox);
        return false;
    }
    const NewEntity point =
        placedPoint(store_.lastNumber() + 1, xBox->text(), yBox->text(), off);
    if (!storeEntity(point)) return false;
    // A point is drawn as the cross mark at its stored slot, and its number is printed from that
    // same spot.
    drawPointMark(point.slot[0], point.slot[1], drawColor_);
    picture_->print(point.slot[0], point.slot[1], numberText(point.number) + QLatin1Char(' '));
    xBox->setFocus();
    return true;
}

void GeometryWindow::placeIt() {
    const EntityArrays& a = store_.arrays();
    // A full kind beeps, warns and clears every box of its panel, so nothing half-typed stays
    // behind.
    auto full = [this](const QString& text, std::initializer_list<QLineEdit*> boxes) {
        mx::beep();
        showMessage(text, StyleWarning, kMessageTitle, this);
        for (QLineEdit* b : boxes) b->clear();
    };
    const Tool tool = state_.tool();
    // Each kind's capacity refusal is computed whatever the tool, but it acts only when the
    // current tool is that kind.
    if (const QString refusal = placeCapacityRefusal(EntityKind::Circle, a); tool == Tool::Circle && !refusal.isEmpty()) {
        full(refusal, {circleSizeBox_, circleXBox_, circleYBox_});
        return;
    }
    if (const QString refusal = placeCapacityRefusal(EntityKind::Line, a); tool == Tool::Line && !refusal.isEmpty()) {
        full(refusal, {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_});
        return;
    }
    if (const QString refusal = placeCapacityRefusal(EntityKind::Point, a); tool == Tool::Point && !refusal.isEmpty()) {
        full(refusal, {pointXBox_, pointYBox_});
        return;
    }
    // The offset is read from the current scale once, before any branch places anything.
    const PictureOffset off = offset();

    // These resets run before the branch is tried, so a refused entry still leaves the Connect
    // keep set withdrawn and the mirror row hidden.
    drawColor_ = kNormalColor;
    state_.withdrawAll(KeepSet::Connect);
    renderKeepCaptions(KeepSet::Connect);
    for (QPushButton* mirror : mirrorKeepButtons_) {
        mirror->setText(QString());
        mirror->hide();
    }
    showMirrorLabel(false);

    // At most one branch matches the tool; a false result means it was refused or not stored, and
    // the steps after the dispatch are skipped.
    if (tool == Tool::Circle && !placeCircle(off)) return;
    if (tool == Tool::Line && !placeLine(off)) return;
    if (tool == Tool::Point && !placePoint(off)) return;
    if (tool == Tool::Connect && !placeConnect()) return;
    if (tool == Tool::AngleCircles && !placeCirclesInAngle()) return;
    if (tool == Tool::Extend && !placeExtend()) return;
    if (tool == Tool::ShowHide && !placeShowHide()) return;

    updateConnectTool();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    toolButtons_.value(QStringLiteral("Zoom"))->setEnabled(true);
    toolButtons_.value(QStringLiteral("UnZoom"))->setEnabled(true);
    action(QStringLiteral("SaveAs"))->setEnabled(true);
    // With auto fit on, the zoom is reset and the view refitted to the whole drawing; otherwise
    // only the scroll ranges are widened to take in the new entity.
    if (state_.autoFit) {
        state_.resetZoom();
        fitToExtents();
    } else {
        widenScroll();
    }
}

void GeometryWindow::continueLineClicked(bool checked) {
    if (checked) {
        // Ticking moves nothing until all four boxes are complete; the first incomplete box is
        // focused and the box stays ticked.
        for (QLineEdit* b : {lineStartXBox_, lineStartYBox_, lineEndXBox_, lineEndYBox_}) {
            if (!completeSigned(b->text())) {
                b->setFocus();
                return;
            }
        }
        writeBoxText(lineStartXBox_, lineEndXBox_->text());
        writeBoxText(lineStartYBox_, lineEndYBox_->text());
        lineEndXBox_->clear();
        lineEndYBox_->clear();
        lineEndXBox_->setFocus();
    } else if (!lineStartXBox_->text().isEmpty() && !lineStartYBox_->text().isEmpty()) {
        lineEndXBox_->setFocus();
    }
}

}  // namespace mx
