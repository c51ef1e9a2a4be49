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

#include "widgets/platform.h"
#include "widgets/twips.h"
#include "widgets/writtentext.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"

namespace mx {

using namespace geometry;

namespace {

// Blue, the colour of any entity that no window, hover or pick marks.
const QColor kNormalColor(0, 0, 255);
const QColor kRemoveColor(255, 0, 0);
const QColor kPickColor(0, 180, 0);
// Orange marks the hovered entity. Its green channel (115) differs from blue's (0), red's (0) and
// the pick green's (180), which is how the move handler tells whether the entity drawn last was
// the hovered one.
const QColor kHoverColor(255, 115, 0);
const QString kMessageTitle = QStringLiteral("Mensurex");

}  // namespace

GeometryWindow::~GeometryWindow() {
    // The controls go before the window's other parts: no focus news of theirs is taken.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Each canvas signal is forwarded to one handler. The picture, the buttons and the actions named
// here must already exist when this runs.
void GeometryWindow::setUpMouse() {
    connect(picture_, &GeometryCanvas::mouseDown, this,
            [this](Qt::MouseButton b, QPointF at) { pictureMouseDown(b, at); });
    connect(picture_, &GeometryCanvas::mouseMoved, this,
            [this](Qt::MouseButtons b, QPointF at, QPoint global) { pictureMouseMove(b, at, global); });
    // The release position is dropped: the window's far corner is the one set by the last move.
    connect(picture_, &GeometryCanvas::mouseUp, this,
            [this](Qt::MouseButton b, QPointF) { pictureMouseUp(b); });
    connect(picture_, &GeometryCanvas::clicked, this, [this] { pictureClick(); });
    connect(picture_, &GeometryCanvas::doubleClicked, this, [this] { pictureDoubleClick(); });

    // The button and the "RemoveIt" menu action run the same removal.
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeCaught(); });
    connect(action(QStringLiteral("RemoveIt")), &QAction::triggered, this, [this] { removeCaught(); });
    // The removal offer lapses once "&Remove" loses the focus; the menu item keeps its state.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // Only focus leaving the Remove button matters; where the focus goes is ignored.
        if (old != removeButton_) return;
        toolButton(QStringLiteral("Delete"))->setEnabled(false);
        showRemove(false);
    });

    connect(enlargeButton_, &QPushButton::clicked, this, [this] { enlargeButtonClicked(); });
    // Each lambda captures its own index, so mirror button i stands for Keep button i.
    for (int i = 0; i < 4; ++i)
        connect(mirrorKeepButtons_[i], &QPushButton::clicked, this, [this, i] { mirrorKeepClicked(i); });
    // The mirror Keep All and Cancel buttons click the main ones, so those buttons' own handlers
    // do all the work.
    connect(mirrorKeepAllButton_, &QPushButton::clicked, this, [this] { keepAllButton_->click(); });
    connect(mirrorCancelButton_, &QPushButton::clicked, this, [this] { cancelButton_->click(); });

    // Moves over the window's own background and the read-out's labels reach
    // the client area, which empties the read-out.
    client()->setMouseTracking(true);
    for (QLabel* l : readOutLabels()) l->setMouseTracking(true);
}

// --- Picking inside the drawing pass ---

LengthUnit GeometryWindow::drawingUnit() const {
    // The unit the drawing is in, used for the pointer tests of circles and points.
    return state_.unit();
}

// True when any Connect entry box holds this number, compared as doubles after numericValue reads
// the box.
bool GeometryWindow::namedInConnectEntry(double number) const {
    for (QLineEdit* b : connectEntryBoxes())
        if (numericValue(b->text()) == number) return true;
    return false;
}

void GeometryWindow::pickForConnect(EntityKind kind, double number) {
    // A number that is not whole becomes 0, the value that means nothing is picked yet.
    state_.pick.number = wholeNumber(number).value_or(0);
    state_.pick.kind = static_cast<int>(kind);
    advancePick();
}

// Called for each entity as the drawing is painted, just before it is drawn. It sets drawColor_
// for that entity, and later tests in this method override earlier ones. start indexes the
// entity's record in its array: four values for a circle (x, y, radius, number), five for a line
// (two ends, number) and three for a point (x, y, number).
void GeometryWindow::pickEntity(EntityKind kind, int start) {
    const EntityArrays& a = store_.arrays();
    const PictureOffset off = offset();
    const LengthUnit unit = drawingUnit();

    // The reference point (picture coordinates) that a window must hold, the
    // tests under the pointer in drawing coordinates, and the tooltip.
    double refX = 0, refY = 0, number = 0;
    // The flag tells the test whether this is a hover and not a drag; only the line test uses it.
    std::function<bool(bool hovering)> underPointer;
    std::function<QString()> tip;
    if (kind == EntityKind::Circle) {
        const double x = a.circleData[start], y = a.circleData[start + 1], r = a.circleData[start + 2];
        number = a.circleData[start + 3];
        refX = x;
        refY = y;
        // The arrays hold picture coordinates. Taking half the scale away puts the origin at the
        // centre: with halfWidth 5, x = 7 becomes xd = 2.
        const double xd = x - off.halfWidth, yd = y - off.halfHeight;
        underPointer = [=, this](bool) { return circleUnderPointer(mouseX_, mouseY_, xd, yd, r, unit); };
        tip = [=] { return circleTip(static_cast<int>(number), r, xd, yd); };
    } else if (kind == EntityKind::Line) {
        const double x1 = a.lineData[start], y1 = a.lineData[start + 1];
        const double x2 = a.lineData[start + 2], y2 = a.lineData[start + 3];
        number = a.lineData[start + 4];
        // The window must hold the line's midpoint, since x1 - (x1 - x2) / 2 equals (x1 + x2) / 2.
        // With x1 = 2 and x2 = 6 that gives 2 - (-4) / 2 = 4.
        refX = x1 - (x1 - x2) / 2;
        refY = y1 - (y1 - y2) / 2;
        const LineEnds ends{x1 - off.halfWidth, y1 - off.halfHeight, x2 - off.halfWidth,
                            y2 - off.halfHeight};
        // While hovering, being close to a near-horizontal line also counts, which a drag does not
        // allow.
        underPointer = [=, this](bool hovering) {
            return lineUnderPointer(mouseX_, mouseY_, ends) ||
                   (hovering && nearHorizontalLine(mouseX_, mouseY_, ends));
        };
        tip = [=] { return lineTip(static_cast<int>(number), ends); };
    } else {
        const double x = a.pointData[start], y = a.pointData[start + 1];
        number = a.pointData[start + 2];
        refX = x;
        refY = y;
        const double xd = x - off.halfWidth, yd = y - off.halfHeight;
        underPointer = [=, this](bool) { return pointUnderPointer(mouseX_, mouseY_, xd, yd, unit); };
        tip = [=] { return pointTip(static_cast<int>(number), xd, yd); };
    }

    // Inside the dragged window.
    const SelectionWindow window{cornerX1_, cornerY1_, cornerX2_, cornerY2_};
    // While a removal window is dragged, each entity whose reference point lies in it is caught.
    // windowCaught_ then tells the move handler to offer removal.
    if (window.open() && window.contains(refX, refY)) {
        if (removeWindowMode_) {
            drawColor_ = kRemoveColor;
            selection_.caught(kind, start);
            windowCaught_ = 1;
        }
        if (pickWindowMode_) {
            // The first entity found while no number is picked becomes the pick. Others in the
            // window are passed but fall back to blue, so only the picked entity shows green.
            if (state_.pick.number == 0) pickForConnect(kind, number);
            drawColor_ = kPickColor;
            selection_.passed(kind, start);
            if (number != state_.pick.number) drawColor_ = kNormalColor;
        }
    } else {
        // Resetting here keeps the previous entity's colour from carrying over to this one.
        drawColor_ = kNormalColor;
    }

    // Hovering: only the first entity under the pointer in a pass.
    if (!removeWindowMode_ && !pickWindowMode_ && !hoverHit_ && underPointer(true)) {
        drawColor_ = kHoverColor;
        hoverHit_ = true;
        selection_.passed(kind, start);
        // While Cancel is offered (a pick in progress), hovering leaves the tooltip alone.
        if (!cancelOffered_) picture_->setToolTip(tip());
    }
    // Under the pointer during a drag.
    if (removeWindowMode_ && underPointer(false)) {
        drawColor_ = kRemoveColor;
        selection_.caught(kind, start);
        windowCaught_ = 1;
        picture_->setToolTip(QString());
    }
    if (pickWindowMode_ && underPointer(false)) {
        if (state_.pick.number == 0) pickForConnect(kind, number);
        drawColor_ = kPickColor;
        selection_.passed(kind, start);
    }
    // Named in the Connect panel.
    if (namedInConnectEntry(number)) {
        drawColor_ = kPickColor;
        hoverHit_ = false;
        if (state_.pick.kind != 0) offerPickedConnection();
    }
}

// --- The mouse handlers ---

void GeometryWindow::offerRemoval(bool offered) {
    // The removal controls switch together, and Place It takes the opposite state, so it cannot be
    // used while a removal is offered.
    showRemove(offered);
    showCancel(offered);
    action(QStringLiteral("RemoveIt"))->setEnabled(offered);
    toolButton(QStringLiteral("Delete"))->setEnabled(offered);
    placeItButton_->setEnabled(!offered);
}

// Unlike offerRemoval(false), this leaves Cancel as it is.
void GeometryWindow::withdrawRemovalOffer() {
    toolButton(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    placeItButton_->setEnabled(true);
}

// Called after every move. The tooltip follows the pointer's screen position saved at the start of
// the move, and an empty tooltip hides any tip that is showing.
void GeometryWindow::showPictureTip() {
    const QString text = picture_->toolTip();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(pointerGlobal_, text, picture_);
}

// A left press starts a removal window at the press point. A right press starts a pick window only
// under the Connect tool and with at least two records; the Connect tool is refreshed either way.
void GeometryWindow::pictureMouseDown(Qt::MouseButton button, QPointF at) {
    // A new gesture: nothing of an interrupted one is held back any more.
    releaseTaken_ = Qt::NoButton;
    clickTaken_ = false;
    dragInterrupted_ = false;
    if (button == Qt::LeftButton) {
        selection_.clear();
        removeWindowMode_ = true;
        cornerX1_ = at.x();
        cornerY1_ = at.y();
    } else if (button == Qt::RightButton && state_.tool() == Tool::Connect) {
        updateConnectTool();
        if (store_.recordCount() >= 2) {
            selection_.clear();
            pickWindowMode_ = true;
            cornerX1_ = at.x();
            cornerY1_ = at.y();
        }
    }
}

// The far corner follows every move, with or without a button, so any window drawn later spans
// from the press to here.
void GeometryWindow::pictureMouseMove(Qt::MouseButtons buttons, QPointF at, QPoint global) {
    pointerGlobal_ = global;
    cornerX2_ = at.x();
    cornerY2_ = at.y();
    // Read-out coordinates are relative to the centre. With a scale width of 10, at.x = 7 reads as
    // 2.
    const double x = at.x() - picture_->scaleWidth() / 2;
    const double y = at.y() - picture_->scaleHeight() / 2;
    mouseX_ = pointerCoordinate(x);
    mouseY_ = pointerCoordinate(y);
    pointerXLabel_->setText(readOutText(x));
    pointerYLabel_->setText(readOutText(y));

    // These are exact comparisons. With both buttons held, neither flag is set, and the move is
    // handled as if no button were down.
    const bool left = buttons == Qt::LeftButton;
    const bool right = buttons == Qt::RightButton;
    const EntityArrays& a = store_.arrays();
    // The arrays count as holding entities when the first slot of any of the three is non-zero.
    const bool anyEntity = a.circleData[0] != 0 || a.lineData[0] != 0 || a.pointData[0] != 0;

    // A removal drag ends any pick and empties the Connect entries. Redrawing the entities sets
    // windowCaught_ through pickEntity, so the offer reflects this frame's catch. The flag is then
    // reset for the next move.
    if (left && anyEntity && removeWindowMode_) {
        pickWindowMode_ = false;
        state_.pick.number = state_.pick.kind = state_.pick.step = 0;
        for (QLineEdit* b : connectEntryBoxes()) b->clear();
        selection_.clear();
        picture_->clear();
        picture_->drawDottedRect(cornerX1_, cornerY1_, at.x(), at.y(), kRemoveColor);
        drawEntities();
        offerRemoval(windowCaught_ != 0);
        windowCaught_ = 0;
    } else if (right && state_.tool() == Tool::Connect && pickWindowMode_) {
        removeWindowMode_ = false;
        windowCaught_ = 0;
        selection_.clear();
        picture_->clear();
        picture_->drawDottedRect(cornerX1_, cornerY1_, at.x(), at.y(), kPickColor);
        for (QGroupBox* panel : {circlePanel_, linePanel_, pointPanel_, angleCirclePanel_}) {
            panel->hide();
            panel->setEnabled(false);
        }
        connectPanel_->show();
        connectPanel_->setEnabled(true);
        drawEntities();
        // Step 1 means the first entity is picked. Cancel appears only once a kind is set, and
        // Place It only while none is.
        if (state_.pick.step == 1) {
            showCancel(state_.pick.kind != 0);
            placeItButton_->setEnabled(state_.pick.kind == 0);
        }
        // A refusal during this redraw set dragInterrupted_, so the drag ends now and does not
        // wait for the release.
        if (dragInterrupted_) endInterruptedDrag(Qt::RightButton);
    } else if (!left && !right && !removeOffered_ && !cancelOffered_) {
        pickWindowMode_ = removeWindowMode_ = false;
        // The tooltip stays while the entity drawn last is the hovered one.
        if (drawColor_.green() != kHoverColor.green()) picture_->setToolTip(QString());
        paintAll();
        hoverHit_ = false;
    } else if (!left && !right && cancelOffered_ && state_.pick.kind != 0) {
        picture_->setToolTip(QString());
        paintAll();
    }
    showPictureTip();
}

// Ends the drag as though the button had been released. The real release and the click after it
// are then swallowed through releaseTaken_ and clickTaken_. The modes are cleared before the
// mouse-up call, so its repaint catches and picks nothing.
void GeometryWindow::endInterruptedDrag(Qt::MouseButton button) {
    dragInterrupted_ = false;
    // The drag is over: its last repaint picks and catches nothing more, so
    // that the box that ended it does not come again.
    pickWindowMode_ = removeWindowMode_ = false;
    pictureMouseUp(button);
    releaseTaken_ = button;
    clickTaken_ = true;
}

void GeometryWindow::pictureMouseUp(Qt::MouseButton button) {
    // A release with no button is never swallowed, and only one release is taken per interruption.
    if (button != Qt::NoButton && button == releaseTaken_) {
        releaseTaken_ = Qt::NoButton;
        return;
    }
    // The repaint runs while removeWindowMode_ is still on, so the caught entities stay red. Only
    // then is the mode turned off; the reverse order would release them.
    if (button == Qt::LeftButton) {
        // The window once more, so that what it holds stays caught.
        paintAll();
        removeWindowMode_ = false;
        clearCorners();
    } else if (button == Qt::RightButton && state_.tool() == Tool::Connect) {
        paintAll();
        pickWindowMode_ = false;
        clearCorners();
        // Zeroing the picked number lets the next right drag pick afresh.
        state_.pick.number = 0;
    }
    // A box shown by this last repaint came after the drag had ended.
    dragInterrupted_ = false;
    // Candidates a pick connected are drawn by now.
    warnNotTangentCandidates();
}

// A click after a drag that caught nothing, and with no pick started, withdraws the removal offer.
void GeometryWindow::pictureClick() {
    if (clickTaken_) {
        clickTaken_ = false;
        return;
    }
    if (windowCaught_ == 0 && state_.pick.kind == 0 && state_.pick.step == 0) {
        clearCorners();
        withdrawRemovalOffer();
        pickWindowMode_ = false;
    }
    // The catch counts for one click only.
    windowCaught_ = 0;
}

// A double click drops every pending state: the corners, the pick, the removal offer, Cancel, Keep
// All and any pending candidates.
void GeometryWindow::pictureDoubleClick() {
    clearCorners();
    state_.pick.number = state_.pick.kind = state_.pick.step = 0;
    withdrawRemovalOffer();
    showCancel(false);
    showKeepAll(false);
    cancelPending();
}

// The read-out is cleared when the pointer is over the client's bare background or one of the
// read-out's own labels. Over any other child it is left alone.
void GeometryWindow::clearReadOutOver(QObject* watched, QEvent* event) {
    if (watched != client() || event->type() != QEvent::MouseMove) return;
    // Moves over other controls come here too, passed on by them.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QWidget* over = client()->childAt(at);
    const bool readOutLabel = over && (over == pointerXCaption_ || over == pointerXLabel_ || over == pointerYCaption_ ||
                                       over == pointerYLabel_ || over == scaleCaption_ || over == unitLabel_);
    if (over && !readOutLabel) return;
    pointerXLabel_->clear();
    pointerYLabel_->clear();
}

// --- Connect by picking ---

EntityKind GeometryWindow::selectedKind(const std::array<QRadioButton*, 3>& kindOptions) {
    // Radio button r stands for kind r + 1, so the three options give kinds 1 to 3. None is
    // returned when no option is checked.
    for (int r = 0; r < 3; ++r)
        if (kindOptions[r]->isChecked()) return static_cast<EntityKind>(r + 1);
    return EntityKind::None;
}

// Setting dragInterrupted_ makes the move handler end the current drag. The second box and the
// picked number are emptied, so the next entity found becomes the pick.
void GeometryWindow::refuseSelfConnection(QLineEdit* second) {
    mx::beep();
    showMessage(QStringLiteral("Can't Connect an Entity to It's Self"), StyleWarning, kMessageTitle, this);
    dragInterrupted_ = true;
    second->clear();
    state_.pick.number = 0;
}

// Kinds 1 to 3 map to rows 0 to 2 of the entry boxes. Step 0 fills the first box and step 1 the
// second.
void GeometryWindow::advancePick() {
    if (state_.pick.kind < 1 || state_.pick.kind > 3) return;
    const int row = state_.pick.kind - 1;
    QLineEdit* first = firstEntityBoxes_[row];
    QLineEdit* second = secondEntityBoxes_[row];
    const QString picked = numberText(state_.pick.number);
    if (state_.pick.step == 0) {
        selectOption(firstKindOptions_[row]);
        writeBoxText(first, picked);
        // A second entity typed before is this very one.
        if (!second->text().isEmpty() && numericValue(second->text()) == state_.pick.number)
            refuseSelfConnection(second);
    } else if (state_.pick.step == 1) {
        selectOption(secondKindOptions_[row]);
        writeBoxText(second, picked);
        // Here the boxes are compared as text, while the check at step 0 compares numbers.
        if (second->text() == first->text()) refuseSelfConnection(second);
    }

    // A non-empty refusal from pickCapacityMessage abandons the pick before any panel changes.
    const QString refusal = pickCapacityMessage(static_cast<EntityKind>(state_.pick.kind), state_.pick.step,
                                                selectedKind(firstKindOptions_), selectedKind(secondKindOptions_), store_.arrays());
    if (!refusal.isEmpty()) {
        mx::beep();
        showMessage(refusal, StyleWarning, kMessageTitle, this);
        abandonPick();
        return;
    }

    // The Connect panel comes forward unless the window is nearly as tall as the screen.
    if (screenHeightShare() <= 0.9f) {
        for (QGroupBox* panel : {circlePanel_, linePanel_, pointPanel_}) {
            panel->hide();
            panel->setEnabled(false);
        }
        connectPanel_->show();
        connectPanel_->setEnabled(true);
    }
    state_.pick.step = 1;
    placeItButton_->setEnabled(false);
    showCancel(true);

    // Any filled second box means both entities are known, whether picked now or typed earlier.
    // The pick then returns to step 0, and the two entities are connected.
    if (!secondEntityBoxes_[0]->text().isEmpty() || !secondEntityBoxes_[1]->text().isEmpty() || !secondEntityBoxes_[2]->text().isEmpty()) {
        state_.pick.step = 0;
        placeItButton_->setEnabled(true);
        toolButton(QStringLiteral("Delete"))->setEnabled(false);
        showRemove(false);
        // A connection refused (its message shown) or not written leaves no
        // pick behind whose Keep buttons would name entities already there.
        if (connectTwo() == 0) abandonPick();
    }
}

// Setting dragInterrupted_ ends the current right drag at its next move. The Connect panel,
// corners and selection are reset, and Place It comes back.
void GeometryWindow::abandonPick() {
    dragInterrupted_ = true;
    connectPanelReset();
    clearCorners();
    selection_.clear();
    placeItButton_->setEnabled(true);
}

void GeometryWindow::offerPickedConnection() {
    // Nothing is offered while the second entity is awaited or while Keep All is already offered.
    if (state_.tool() != Tool::Connect || state_.pick.step == 1) return;
    if (keepAllOffered_) return;
    // The candidates are the newest entities.
    const int count = candidateCount(selectedKind(firstKindOptions_), selectedKind(secondKindOptions_));
    // The candidates take the last numbers. With lastNumber 12 and three candidates, the captions
    // start at 10.
    if (count > 0) setKeepCaptions(KeepSet::Connect, store_.lastNumber() - count + 1, count);
    // Mirror buttons show only in the enlarged layout. Keep All and Cancel also need
    // mirrorRowShown_.
    if (enlarged_) {
        for (int i = 0; i < DrawingState::kKeepButtons; ++i) {
            const QString caption = state_.caption(KeepSet::Connect, i);
            if (caption.isEmpty()) continue;
            showMirrorLabel(true);
            mirrorKeepButtons_[i]->show();
            mirrorKeepButtons_[i]->setText(caption);
        }
        if (mirrorRowShown_) {
            mirrorKeepAllButton_->show();
            mirrorCancelButton_->show();
        }
    }
    // The entry boxes turn read-only, so the named entities cannot change while candidates are
    // offered.
    for (QLineEdit* b : connectEntryBoxes()) b->setReadOnly(true);
}

// --- Removal ---

void GeometryWindow::removeCaught() {
    // All caught slots of the three kinds are passed in a single call.
    const StoreResult removed =
        store_.removeSlots(selection_.caughtSlots(EntityKind::Circle),
                           selection_.caughtSlots(EntityKind::Line),
                           selection_.caughtSlots(EntityKind::Point));
    if (!removed) {
        // Nothing is taken out: the drawing and its file stay as they were.
        reportWorkFile(removed);
        return;
    }
    // Only after a successful removal are the removal and Keep controls withdrawn and the
    // selection dropped.
    toolButton(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    showCancel(false);
    showKeepAll(false);
    action(QStringLiteral("RemoveIt"))->setEnabled(false);
    selection_.clear();
    clearCorners();
    updateConnectTool();
    // The extents are reset before they are recomputed, so removed entities no longer widen them.
    // With autoFit on, the drawing fits to what remains; otherwise it is only repainted.
    resetExtents();
    updateExtents();
    if (state_.autoFit)
        fitToMeasured();
    else
        paintAll();
    cancelPending();
    refreshIntersections();
    fillEntityLists();
}

// --- The enlarged drawing area ---

float GeometryWindow::screenHeightShare() const {
    // The frame's height as a share of the screen height, in pixels. The division is done in
    // double before narrowing to float.
    return static_cast<float>(static_cast<double>(frameGeometry().height()) /
                              Platform::get().screenHeightPx());
}

// The button toggles the drawing area between its enlarged and normal layouts.
void GeometryWindow::enlargeButtonClicked() {
    if (!enlarged_) {
        enlargeDrawingArea();
    } else {
        leaveEnlargedLayout();
        layOutDrawingArea();
    }
}

// Only non-empty captions are copied onto the four mirror buttons. The label, Keep All and Cancel
// appear only if at least one caption is set.
void GeometryWindow::showMirrorsOf(KeepSet set) {
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const QString caption = state_.caption(set, i);
        if (caption.isEmpty()) continue;
        mirrorKeepButtons_[i]->setText(caption);
        mirrorKeepButtons_[i]->show();
        any = true;
    }
    if (any) {
        showMirrorLabel(true);
        mirrorKeepAllButton_->show();
        mirrorCancelButton_->show();
    }
}

void GeometryWindow::enlargeDrawingArea() {
    enlarged_ = true;
    enlargeButton_->setText(QStringLiteral("-"));
    enlargeButton_->setToolTip(QStringLiteral("Minumize"));
    placeItButton_->setEnabled(false);
    QAction* connectTool = toolButton(QStringLiteral("Connect"));
    // The Connect tool button stays usable only when Connect is the tool in force.
    if (state_.tool() != Tool::Connect) connectTool->setEnabled(false);
    if (state_.tool() == Tool::Connect) showMirrorsOf(KeepSet::Connect);
    if (state_.tool() == Tool::AngleCircles) showMirrorsOf(KeepSet::AngleCircles);

    // The drawing area keeps its proportion within the client area, in inches.
    const double clientWidth = pxToInches(client()->width());
    const double clientHeight = pxToInches(client()->height());
    const double barHeight = pxToInches(hScroll_->height());
    const double barWidth = pxToInches(vScroll_->width());
    // The height is what the client leaves after 0.5 inch and the scroll bar. It is cut back when
    // the matching width h / drawingAspect_ would pass the client width. With a 6-inch-wide client
    // and an aspect of 0.75, a height of 5.3 (width 7.07) becomes 6 × 0.75 = 4.5.
    double h = clientHeight - 0.5 - barHeight;
    if (h / drawingAspect_ > clientWidth) h = clientWidth * drawingAspect_;
    const double left = 0, top = 0.633, width = h / drawingAspect_ - barWidth;
    placeInches(picture_, left, top, width, h);
    for (QLabel* l : readOutLabels()) l->move(l->x(), inchesToPx(0.4335));
    placeInches(vScroll_, left + width, top, barWidth, h);
    placeInches(hScroll_, left, top + h, width, barHeight);

    // The lower read-out and the mirror row sit 0.275 inch below the horizontal scroll bar.
    const double row = top + h + 0.275;
    for (QLabel* l : lowerReadOutLabels()) l->move(l->x(), inchesToPx(row));
    mirrorKeepLabel_->move(mirrorKeepLabel_->x(), inchesToPx(row));
    // The mirror row starts 0.25 inch right of the scroll-position label.
    const double keepLeft = pxToInches(scrollYLabel_->x()) + 0.25;
    mirrorKeepLabel_->move(inchesToPx(keepLeft), inchesToPx(row));
    // Buttons are laid left to right with 0.05-inch gaps, each placed after the previous button's
    // width, whether shown or not.
    double next = keepLeft + pxToInches(mirrorKeepLabel_->width()) + 0.05;
    for (QPushButton* b : {mirrorKeepButtons_[0], mirrorKeepButtons_[1], mirrorKeepButtons_[2], mirrorKeepButtons_[3],
                           mirrorKeepAllButton_, mirrorCancelButton_}) {
        b->move(inchesToPx(next), inchesToPx(row));
        next += pxToInches(b->width()) + 0.05;
    }
    // The enlarge button sits at the corner where the two scroll bars meet.
    enlargeButton_->move(inchesToPx(left + width), inchesToPx(top + h));
    for (QGroupBox* panel : toolPanels()) panel->move(panel->x(), inchesToPx(1.583));
    placeItButton_->hide();
    // The backdrop follows the picture's new geometry.
    drawingBackdrop_->setGeometry(picture_->geometry());

    // The arrays are reloaded before the repaint. The drawing tools stay disabled while the area
    // is enlarged.
    reloadArrays();
    for (const char* key : {"Circle", "Line", "Point", "CircTan", "PotInt", "ID"})
        toolButton(QString::fromLatin1(key))->setEnabled(false);
    paintAll();
    updateScrollRanges();
}

void GeometryWindow::leaveEnlargedLayout() {
    enlargeButton_->setToolTip(QStringLiteral("Maximize"));
    // Connect is re-enabled whatever the tool, undoing the disabling done on enlarging.
    toolButton(QStringLiteral("Connect"))->setEnabled(true);
    hideMirrorRow();
}

// A mirror click presses the matching Keep button of the tool in force. The mirror's caption is
// emptied in every case, even when neither tool is in force.
void GeometryWindow::mirrorKeepClicked(int index) {
    if (state_.tool() == Tool::Connect)
        connectKeepButtons_[index]->click();
    else if (state_.tool() == Tool::AngleCircles)
        angleKeepButtons_[index]->click();
    mirrorKeepButtons_[index]->setText(QString());
}

}  // namespace mx
