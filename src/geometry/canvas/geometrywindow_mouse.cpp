// The geometry window's answers to the mouse on its drawing: the position
// read-out, hovering, the red removal window and the removal itself, picking
// entities for Connect with the right button, click and double click, and the
// enlarged drawing area with its row of mirror Keep buttons.
#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <functional>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include "common/platform.h"
#include "common/twips.h"
#include "geometry/canvas/geometrycanvas.h"
#include "geometry/canvas/geometrywindow.h"

namespace mx {

using namespace geometry;

namespace {

// The colour pickEntity leaves in the shared drawColor_ for the entity being drawn. Each call
// overwrites it, so a colour left by the previous entity lasts only until the next test that sets
// one.
const QColor kNormalColor(0, 0, 255);
const QColor kRemoveColor(255, 0, 0);
const QColor kPickColor(0, 180, 0);
// The green channel alone tells hover apart: it is 115 here and 0, 0 and 180 in the other three.
// pictureMouseMove relies on that when it compares only green.
const QColor kHoverColor(255, 115, 0);
// Title of every warning box raised by the Connect and pick checks below.
const QString kMessageTitle = QStringLiteral("Mensurex");

// Tests only the widget's own hidden state. A control not hidden itself counts as shown even while
// a parent frame is hidden.
bool shown(const QWidget* w) { return !w->isHidden(); }

}  // namespace

// With a nullptr slot, disconnect drops every connection from focusChanged to this window, the
// focus lambda made in setUpMouse included.
GeometryWindow::~GeometryWindow() {
    // The controls go before the window's other parts: no focus news of theirs is taken.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Forwards each canvas signal to its picture handler and ties the removal, Keep and mirror buttons
// to their handlers.
void GeometryWindow::setUpMouse() {
    connect(picture_, &GeometryCanvas::mouseDown, this,
            [this](Qt::MouseButton b, QPointF at) { pictureMouseDown(b, at); });
    connect(picture_, &GeometryCanvas::mouseMoved, this,
            [this](Qt::MouseButtons b, QPointF at, QPoint global) { pictureMouseMove(b, at, global); });
    connect(picture_, &GeometryCanvas::mouseUp, this,
            [this](Qt::MouseButton b, QPointF) { pictureMouseUp(b); });
    connect(picture_, &GeometryCanvas::clicked, this, [this] { pictureClick(); });
    connect(picture_, &GeometryCanvas::doubleClicked, this, [this] { pictureDblClick(); });

    // The &Remove button and the RemoveIt menu item run the same removal.
    connect(command(2), &QPushButton::clicked, this, [this] { RemoveStuff(); });
    connect(action(QStringLiteral("RemoveIt")), &QAction::triggered, this, [this] { RemoveStuff(); });
    // The removal offer lapses once "&Remove" loses the focus; the menu item keeps its state.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // Only focus leaving command(2) matters; focus arriving anywhere is ignored.
        if (old != command(2)) return;
        toolButton(QStringLiteral("Delete"))->setEnabled(false);
        command(2)->hide();
    });

    connect(command(9), &QPushButton::clicked, this, [this] { command9Click(); });
    // Each mirror button passes its own number, which mirrorClick maps to a Keep index.
    for (int mirror : {8, 10, 11, 12})
        connect(command(mirror), &QPushButton::clicked, this, [this, mirror] { mirrorClick(mirror); });
    // Buttons 14 and 15 stand in for 13 and 3, so clicking them acts exactly as clicking those.
    connect(command(14), &QPushButton::clicked, this, [this] { command(13)->click(); });
    connect(command(15), &QPushButton::clicked, this, [this] { command(3)->click(); });

    // Moves over the window's own background and the read-out's labels reach
    // the client area, which empties the read-out.
    client()->setMouseTracking(true);
    // Label 24 is left out, so moves over it are not tracked.
    for (int n : {20, 21, 22, 23, 25, 26}) label(n)->setMouseTracking(true);
}

// --- Picking inside the drawing pass ---

LengthUnit GeometryWindow::drawingUnit() const {
    // Only the circle and point hit tests take this unit; the line tests do not.
    return isChecked(QStringLiteral("InchTo")) ? LengthUnit::Inches : LengthUnit::Millimeters;
}

// True when any of the six Connect boxes, 12 to 17, reads as exactly this number.
bool GeometryWindow::namedInConnectEntry(double number) const {
    for (int n = 12; n <= 17; ++n)
        if (numericValue(box(n)->text()) == number) return true;
    return false;
}

void GeometryWindow::pickForConnect(EntityKind kind, double number) {
    // A number that is not whole leaves PickedNumber at 0, the value every caller takes to mean
    // that nothing is picked yet.
    PickedNumber = wholeNumber(number).value_or(0);
    PickKind = static_cast<int>(kind);
    ConnectStat();
}

// Runs once per entity while the drawing is painted. start indexes that kind's array: circles hold
// x, y, r, number; lines x1, y1, x2, y2, number; points x, y, number. The result is drawColor_
// plus marks in selection_.
void GeometryWindow::pickEntity(EntityKind kind, int start) {
    const EntityArrays& a = store_.arrays();
    const PictureOffset off = offset();
    const LengthUnit unit = drawingUnit();

    // The reference point (picture coordinates) that a window must hold, the
    // tests under the pointer in drawing coordinates, and the tooltip.
    double refX = 0, refY = 0, number = 0;
    std::function<bool(bool hovering)> underPointer;
    std::function<QString()> tip;
    if (kind == EntityKind::Circle) {
        const double x = a.circleData[start], y = a.circleData[start + 1], r = a.circleData[start + 2];
        number = a.circleData[start + 3];
        refX = x;
        refY = y;
        // Drawing coordinates are centred on the picture: with halfWidth 100, a picture X of 130
        // becomes 30, matching the read-out coordinates built in pictureMouseMove.
        const double xd = x - off.halfWidth, yd = y - off.halfHeight;
        // Circles and points ignore the hovering flag. Only lines widen their test while hovering.
        underPointer = [=, this](bool) { return circleUnderPointer(MouseX, MouseY, xd, yd, r, unit); };
        tip = [=] { return circleTip(static_cast<int>(number), r, xd, yd); };
    } else if (kind == EntityKind::Line) {
        const double x1 = a.lineData[start], y1 = a.lineData[start + 1];
        const double x2 = a.lineData[start + 2], y2 = a.lineData[start + 3];
        number = a.lineData[start + 4];
        // The midpoint: x1 = 10 and x2 = 4 give 10 - 3 = 7.
        refX = x1 - (x1 - x2) / 2;
        refY = y1 - (y1 - y2) / 2;
        const LineEnds ends{x1 - off.halfWidth, y1 - off.halfHeight, x2 - off.halfWidth,
                            y2 - off.halfHeight};
        underPointer = [=, this](bool hovering) {
            return lineUnderPointer(MouseX, MouseY, ends) ||
                   (hovering && nearHorizontalLine(MouseX, MouseY, ends));
        };
        tip = [=] { return lineTip(static_cast<int>(number), ends); };
    } else {
        const double x = a.pointData[start], y = a.pointData[start + 1];
        number = a.pointData[start + 2];
        refX = x;
        refY = y;
        const double xd = x - off.halfWidth, yd = y - off.halfHeight;
        underPointer = [=, this](bool) { return pointUnderPointer(MouseX, MouseY, xd, yd, unit); };
        tip = [=] { return pointTip(static_cast<int>(number), xd, yd); };
    }

    // Inside the dragged window.
    const SelectionWindow window{SelWinX1, SelWinY1, SelWinX2, SelWinY2};
    // A window holds an entity only by its reference point: a circle by its centre, a line by its
    // midpoint, a point by itself.
    if (window.open() && window.contains(refX, refY)) {
        if (RemoveWindowMode) {
            drawColor_ = kRemoveColor;
            selection_.caught(kind, start);
            // Read in pictureMouseMove right after the pass, to decide whether to offer removal.
            WindowCaught = 1;
        }
        if (PickWindowMode) {
            // The first entity found in the window becomes the pick. Others still pass into the
            // selection, but any whose number differs is drawn back in blue.
            if (PickedNumber == 0) pickForConnect(kind, number);
            drawColor_ = kPickColor;
            selection_.passed(kind, start);
            if (number != PickedNumber) drawColor_ = kNormalColor;
        }
    } else {
        // Resets the colour the previous entity may have left behind.
        drawColor_ = kNormalColor;
    }

    // Hovering: only the first entity under the pointer in a pass.
    if (!RemoveWindowMode && !PickWindowMode && !HoverHit && underPointer(true)) {
        drawColor_ = kHoverColor;
        HoverHit = true;
        selection_.passed(kind, start);
        if (!shown(command(3))) picture_->setToolTip(tip());
    }
    // Under the pointer during a drag.
    if (RemoveWindowMode && underPointer(false)) {
        drawColor_ = kRemoveColor;
        selection_.caught(kind, start);
        WindowCaught = 1;
        picture_->setToolTip(QString());
    }
    if (PickWindowMode && underPointer(false)) {
        if (PickedNumber == 0) pickForConnect(kind, number);
        drawColor_ = kPickColor;
        selection_.passed(kind, start);
    }
    // Named in the Connect panel.
    if (namedInConnectEntry(number)) {
        drawColor_ = kPickColor;
        HoverHit = false;
        if (PickKind != 0) CommandCaptions();
    }
}

// --- The mouse handlers ---

void GeometryWindow::offerRemoval(bool offered) {
    // command(1) is enabled exactly when the offer is not shown.
    command(2)->setVisible(offered);
    command(3)->setVisible(offered);
    action(QStringLiteral("RemoveIt"))->setEnabled(offered);
    toolButton(QStringLiteral("Delete"))->setEnabled(offered);
    command(1)->setEnabled(!offered);
}

// Unlike offerRemoval(false), this leaves command(3) as it is.
void GeometryWindow::withdrawRemovalOffer() {
    toolButton(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    command(1)->setEnabled(true);
}

// Shows the canvas's tooltip at the last global pointer position kept by pictureMouseMove; an
// empty tooltip hides any tip shown.
void GeometryWindow::showPictureTip() {
    const QString text = picture_->toolTip();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(pointerGlobal_, text, picture_);
}

void GeometryWindow::pictureMouseDown(Qt::MouseButton button, QPointF at) {
    // A new gesture: nothing of an interrupted one is held back any more.
    releaseTaken_ = Qt::NoButton;
    clickTaken_ = false;
    dragInterrupted_ = false;
    // A left press starts a removal window at the press point and forgets any earlier catch.
    if (button == Qt::LeftButton) {
        selection_.clear();
        RemoveWindowMode = true;
        SelWinX1 = at.x();
        SelWinY1 = at.y();
    } else if (button == Qt::RightButton && shown(frame(4))) {
        CheckStuff();
        if (store_.recordCount() >= 2) {
            selection_.clear();
            PickWindowMode = true;
            SelWinX1 = at.x();
            SelWinY1 = at.y();
        }
    }
}

void GeometryWindow::pictureMouseMove(Qt::MouseButtons buttons, QPointF at, QPoint global) {
    // The corner and read-out follow the pointer even with no button held, so SelWinX2 and
    // SelWinY2 always hold the last position.
    pointerGlobal_ = global;
    SelWinX2 = at.x();
    SelWinY2 = at.y();
    // Relative to the picture's centre: with scaleWidth 200, a pointer at 150 gives 50.
    const double x = at.x() - picture_->scaleWidth() / 2;
    const double y = at.y() - picture_->scaleHeight() / 2;
    MouseX = pointerCoordinate(x);
    MouseY = pointerCoordinate(y);
    label(21)->setText(readOutText(x));
    label(23)->setText(readOutText(y));

    // Exact comparisons: holding both buttons counts as neither.
    const bool left = buttons == Qt::LeftButton;
    const bool right = buttons == Qt::RightButton;
    const EntityArrays& a = store_.arrays();
    // Entities count as present when the first value of any of the three arrays is nonzero.
    const bool anyEntity = a.circleData[0] != 0 || a.lineData[0] != 0 || a.pointData[0] != 0;

    // Each move of a removal drag rebuilds the catch from scratch. It clears any Connect pick and
    // its boxes, draws the dotted window, and then paints. Painting must come before offerRemoval,
    // because pickEntity sets WindowCaught during drawEntities; the flag is then reset for the
    // next move.
    if (left && anyEntity && RemoveWindowMode) {
        PickWindowMode = false;
        PickedNumber = PickKind = PickStep = 0;
        for (int n = 12; n <= 17; ++n) box(n)->clear();
        selection_.clear();
        picture_->clear();
        picture_->drawDottedRect(SelWinX1, SelWinY1, at.x(), at.y(), kRemoveColor);
        drawEntities();
        offerRemoval(WindowCaught != 0);
        WindowCaught = 0;
    } else if (right && shown(frame(4)) && PickWindowMode) {
        RemoveWindowMode = false;
        WindowCaught = 0;
        selection_.clear();
        picture_->clear();
        picture_->drawDottedRect(SelWinX1, SelWinY1, at.x(), at.y(), kPickColor);
        for (int n : {1, 2, 3, 8}) {
            frame(n)->hide();
            frame(n)->setEnabled(false);
        }
        frame(4)->show();
        frame(4)->setEnabled(true);
        drawEntities();
        // PickStep 1 means the first entity is chosen: command(3) appears once a kind is picked,
        // and command(1) stays off until then.
        if (PickStep == 1) {
            command(3)->setVisible(PickKind != 0);
            command(1)->setEnabled(PickKind == 0);
        }
        // A refusal or abandoned pick during this paint set dragInterrupted_, so the drag is ended
        // here as if the button had been released.
        if (dragInterrupted_) endInterruptedDrag(Qt::RightButton);
    } else if (!left && !right && !shown(command(2)) && !shown(command(3))) {
        PickWindowMode = RemoveWindowMode = false;
        // The tooltip stays while the entity drawn last is the hovered one.
        if (drawColor_.green() != kHoverColor.green()) picture_->setToolTip(QString());
        PaintAll();
        HoverHit = false;
    } else if (!left && !right && shown(command(3)) && PickKind != 0) {
        picture_->setToolTip(QString());
        PaintAll();
    }
    showPictureTip();
}

// Runs the release now and marks both the real release and the click that follows as already
// handled.
void GeometryWindow::endInterruptedDrag(Qt::MouseButton button) {
    dragInterrupted_ = false;
    // The drag is over: its last repaint picks and catches nothing more, so
    // that the box that ended it does not come again.
    PickWindowMode = RemoveWindowMode = false;
    pictureMouseUp(button);
    // Set only after pictureMouseUp has run; set earlier, the check at the top of pictureMouseUp
    // would swallow this very call.
    releaseTaken_ = button;
    clickTaken_ = true;
}

void GeometryWindow::pictureMouseUp(Qt::MouseButton button) {
    // A NoButton release never matches, so it is never swallowed.
    if (button != Qt::NoButton && button == releaseTaken_) {
        releaseTaken_ = Qt::NoButton;
        return;
    }
    if (button == Qt::LeftButton) {
        // The window once more, so that what it holds stays caught.
        PaintAll();
        RemoveWindowMode = false;
        clearCorners();
    } else if (button == Qt::RightButton && shown(frame(4))) {
        PaintAll();
        PickWindowMode = false;
        clearCorners();
        PickedNumber = 0;
    }
    // A box shown by this last repaint came after the drag had ended.
    dragInterrupted_ = false;
    // Candidates a pick connected are drawn by now.
    warnNotTangentCandidates();
}

void GeometryWindow::pictureClick() {
    // Skips the one click that follows a drag ended by endInterruptedDrag.
    if (clickTaken_) {
        clickTaken_ = false;
        return;
    }
    // A click with nothing caught and no pick under way withdraws the removal offer. WindowCaught
    // is cleared on every click.
    if (WindowCaught == 0 && PickKind == 0 && PickStep == 0) {
        clearCorners();
        withdrawRemovalOffer();
        PickWindowMode = false;
    }
    WindowCaught = 0;
}

// Throws away every pick step and any removal offer, and hides command(3) and command(13) before
// CancelIt.
void GeometryWindow::pictureDblClick() {
    clearCorners();
    PickedNumber = PickKind = PickStep = 0;
    withdrawRemovalOffer();
    command(3)->hide();
    command(13)->hide();
    CancelIt();
}

void GeometryWindow::clearReadOutOver(QObject* watched, QEvent* event) {
    // Only mouse moves on the client area itself are handled.
    if (watched != client() || event->type() != QEvent::MouseMove) return;
    // Moves over other controls come here too, passed on by them.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QWidget* over = client()->childAt(at);
    const bool readOutLabel = over && (over == label(20) || over == label(21) || over == label(22) ||
                                       over == label(23) || over == label(25) || over == label(26));
    // The read-out empties over bare background, where childAt gives null, or over one of its own
    // labels; over any other child it stays.
    if (over && !readOutLabel) return;
    label(21)->clear();
    label(23)->clear();
}

// --- Connect by picking ---

EntityKind GeometryWindow::selectedKind(int firstOption) const {
    // Options firstOption to firstOption+2 map in order to kinds 1 to 3. selectedKind(4), for
    // example, reads options 4, 5 and 6.
    for (int r = 0; r < 3; ++r)
        if (option(firstOption + r)->isChecked()) return static_cast<EntityKind>(r + 1);
    return EntityKind::None;
}

// dragInterrupted_ makes the next pick-drag move end the drag. Clearing PickedNumber lets the next
// pass pick again.
void GeometryWindow::refuseSelfConnection(QLineEdit* second) {
    mx::beep();
    showMessage(QStringLiteral("Can't Connect an Entity to It's Self"), StyleWarning, kMessageTitle, this);
    dragInterrupted_ = true;
    second->clear();
    PickedNumber = 0;
}

void GeometryWindow::ConnectStat() {
    // Boxes 12 to 14 hold the first entity of each kind and boxes 15 to 17 the second. PickKind 2,
    // for example, writes to boxes 13 and 16 and selects options 2 or 5.
    if (PickKind < 1 || PickKind > 3) return;
    const int row = PickKind - 1;
    QLineEdit* first = box(12 + row);
    QLineEdit* second = box(15 + row);
    const QString picked = numberText(PickedNumber);
    if (PickStep == 0) {
        selectOption(1 + row);
        first->setText(picked);
        // A second entity typed before is this very one.
        if (!second->text().isEmpty() && numericValue(second->text()) == PickedNumber)
            refuseSelfConnection(second);
    } else if (PickStep == 1) {
        selectOption(4 + row);
        second->setText(picked);
        // The texts are compared, not the numbers, since both boxes now hold text made by
        // numberText.
        if (second->text() == first->text()) refuseSelfConnection(second);
    }

    const QString refusal = pickCapacityMessage(static_cast<EntityKind>(PickKind), PickStep,
                                                selectedKind(1), selectedKind(4), store_.arrays());
    // Any refusal from pickCapacityMessage beeps, warns and drops the whole pick.
    if (!refusal.isEmpty()) {
        mx::beep();
        showMessage(refusal, StyleWarning, kMessageTitle, this);
        abandonPick();
        return;
    }

    // The Connect panel comes forward unless the window is nearly as tall as the screen.
    if (screenHeightShare() <= 0.9f) {
        for (int n : {1, 2, 3}) {
            frame(n)->hide();
            frame(n)->setEnabled(false);
        }
        frame(4)->show();
        frame(4)->setEnabled(true);
    }
    // After one pick the step is 1. If any second box is already filled, both ends are known, so
    // the step drops back to 0 and the connection is made at once.
    PickStep = 1;
    command(1)->setEnabled(false);
    command(3)->show();

    if (!box(15)->text().isEmpty() || !box(16)->text().isEmpty() || !box(17)->text().isEmpty()) {
        PickStep = 0;
        command(1)->setEnabled(true);
        toolButton(QStringLiteral("Delete"))->setEnabled(false);
        command(2)->hide();
        // A connection refused (its message shown) or not written leaves no
        // pick behind whose Keep buttons would name entities already there.
        if (ConnectStuff() == 0) abandonPick();
    }
}

void GeometryWindow::abandonPick() {
    // Like refuseSelfConnection, this ends the drag that is under way at its next move.
    dragInterrupted_ = true;
    connectPanelReset();
    clearCorners();
    selection_.clear();
    command(1)->setEnabled(true);
}

void GeometryWindow::CommandCaptions() {
    // Captions are set only with the Connect tool on, between picks, and while command(13) is
    // hidden.
    if (!toolButton(QStringLiteral("Connect"))->isChecked() || PickStep == 1) return;
    if (shown(command(13))) return;
    // The candidates are the newest entities.
    const int count = candidateCount(selectedKind(1), selectedKind(4));
    // The candidates are numbered up to the last number: lastNumber 40 and count 4 give Keep
    // captions 37 to 40.
    if (count > 0) setKeepCaptions(KeepSet::Connect, store_.lastNumber() - count + 1, count);
    // In the enlarged layout, the captions of Keep buttons 4 to 7 are copied onto mirrors 8, 10,
    // 11 and 12.
    if (command(9)->text() == QLatin1String("-")) {
        const int mirrors[] = {8, 10, 11, 12};
        for (int i = 0; i < 4; ++i) {
            const QString caption = command(4 + i)->text();
            if (caption.isEmpty()) continue;
            label(34)->show();
            command(mirrors[i])->show();
            command(mirrors[i])->setText(caption);
        }
        if (shown(label(34))) {
            command(14)->show();
            command(15)->show();
        }
    }
    // The Connect boxes are locked once captions are set.
    for (int n = 12; n <= 17; ++n) box(n)->setReadOnly(true);
}

// --- Removal ---

void GeometryWindow::RemoveStuff() {
    // Removes the caught slots of all three kinds in one store call.
    const StoreResult removed =
        store_.removeSlots(selection_.caughtSlots(EntityKind::Circle),
                           selection_.caughtSlots(EntityKind::Line),
                           selection_.caughtSlots(EntityKind::Point));
    if (!removed) {
        // Nothing is taken out: the drawing and its file stay as they were.
        reportWorkFile(removed.error);
        return;
    }
    toolButton(QStringLiteral("Delete"))->setEnabled(false);
    command(2)->hide();
    command(3)->hide();
    command(13)->hide();
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    selection_.clear();
    clearCorners();
    // The extents are zeroed and gathered again before the drawing is fitted or repainted.
    CheckStuff();
    ExtentsZero();
    GetExtents();
    if (isChecked(QStringLiteral("AutoFit")))
        FitIt();
    else
        PaintAll();
    CancelIt();
    FindAng();
    FillLists();
}

// --- The enlarged drawing area ---

float GeometryWindow::screenHeightShare() const {
    // 972 px of frame on a 1080 px screen gives 0.9, which still lets the Connect panel come
    // forward.
    return static_cast<float>(static_cast<double>(frameGeometry().height()) /
                              Platform::get().screenHeightPx());
}

// The caption of command(9) is the state: "+" enlarges and "-" restores.
void GeometryWindow::command9Click() {
    const QString caption = command(9)->text();
    if (caption == QLatin1String("+")) {
        enlargeDrawingArea();
    } else if (caption == QLatin1String("-")) {
        leaveEnlargedLayout();
        UsePBoxData();
    }
}

// firstKeep is 4 for the Connect Keep buttons and 17 for the CircTan ones. Empty captions are
// skipped, and label 34 with buttons 14 and 15 appears only if a mirror does.
void GeometryWindow::showMirrorsOf(int firstKeep) {
    const int mirrors[] = {8, 10, 11, 12};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const QString caption = command(firstKeep + i)->text();
        if (caption.isEmpty()) continue;
        command(mirrors[i])->setText(caption);
        command(mirrors[i])->show();
        any = true;
    }
    if (any) {
        label(34)->show();
        command(14)->show();
        command(15)->show();
    }
}

void GeometryWindow::enlargeDrawingArea() {
    command(9)->setText(QStringLiteral("-"));
    command(9)->setToolTip(QStringLiteral("Minumize"));
    command(1)->setEnabled(false);
    QAction* connectTool = toolButton(QStringLiteral("Connect"));
    // The Connect tool stays usable only when it is already on.
    if (!connectTool->isChecked()) connectTool->setEnabled(false);
    if (connectTool->isChecked()) showMirrorsOf(4);
    if (toolButton(QStringLiteral("CircTan"))->isChecked()) showMirrorsOf(17);

    // The drawing area keeps its proportion within the client area, in inches.
    const double clientWidth = pxToInches(client()->width());
    const double clientHeight = pxToInches(client()->height());
    const double barHeight = pxToInches(hScroll_->height());
    const double barWidth = pxToInches(vScroll_->width());
    // Height is the client height less 0.5 in and the scroll bar, capped so that width
    // h/PBoxAspect fits. Client 8 in high and 9 in wide, bar 0.2 in and aspect 0.75 give 7.3,
    // whose width of 9.73 is too wide, so h becomes 6.75.
    double h = clientHeight - 0.5 - barHeight;
    if (h / PBoxAspect > clientWidth) h = clientWidth * PBoxAspect;
    // The vertical bar's width is taken out of the picture, so picture plus bar keep the
    // proportion.
    const double left = 0, top = 0.633, width = h / PBoxAspect - barWidth;
    placeInches(picture_, left, top, width, h);
    for (int n : {20, 21, 22, 23, 25, 26}) label(n)->move(label(n)->x(), inchesToPx(0.4335));
    placeInches(vScroll_, left + width, top, barWidth, h);
    placeInches(hScroll_, left, top + h, width, barHeight);

    const double row = top + h + 0.275;
    for (int n : {11, 12, 13, 14, 15, 16, 34}) label(n)->move(label(n)->x(), inchesToPx(row));
    // Mirror buttons run left to right, starting 0.25 in after label 14 with 0.05 in gaps.
    const double keepLeft = pxToInches(label(14)->x()) + 0.25;
    label(34)->move(inchesToPx(keepLeft), inchesToPx(row));
    double next = keepLeft + pxToInches(label(34)->width()) + 0.05;
    for (int n : {8, 10, 11, 12, 14, 15}) {
        command(n)->move(inchesToPx(next), inchesToPx(row));
        next += pxToInches(command(n)->width()) + 0.05;
    }
    // command(9) sits at the corner where the two scroll bars meet.
    command(9)->move(inchesToPx(left + width), inchesToPx(top + h));
    for (int n : {1, 2, 3, 4, 8, 10, 12}) frame(n)->move(frame(n)->x(), inchesToPx(1.583));
    command(1)->hide();
    picture2_->setGeometry(picture_->geometry());

    reloadArrays();
    // The drawing tools are off while the area is enlarged.
    for (const char* key : {"Circle", "Line", "Point", "CircTan", "PotInt", "ID"})
        toolButton(QString::fromLatin1(key))->setEnabled(false);
    PaintAll();
    GetScrollVals();
}

void GeometryWindow::leaveEnlargedLayout() {
    command(9)->setToolTip(QStringLiteral("Maximize"));
    toolButton(QStringLiteral("Connect"))->setEnabled(true);
    for (int n : {8, 10, 11, 12, 14, 15}) command(n)->hide();
    label(34)->hide();
}

void GeometryWindow::mirrorClick(int mirror) {
    // Mirror 8 maps to index 0 and mirrors 10 to 12 to indexes 1 to 3. The click goes to Keep
    // 4+index under Connect, or 17+index under CircTan. The mirror's caption is emptied
    // afterwards, but the button stays shown.
    const int index = mirror == 8 ? 0 : mirror - 9;
    if (toolButton(QStringLiteral("Connect"))->isChecked())
        command(4 + index)->click();
    else if (toolButton(QStringLiteral("CircTan"))->isChecked())
        command(17 + index)->click();
    command(mirror)->setText(QString());
}

}  // namespace mx
