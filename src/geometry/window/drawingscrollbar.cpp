#include "geometry/window/drawingscrollbar.h"

#include <QKeyEvent>

namespace mx {

DrawingScrollBar::DrawingScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // Qt's own mapping: every control that points down or right (the lower
    // or right arrow, a press below or right of the thumb, Down, Page Down,
    // "Scroll down" of the context menu) asks to add a step.
    setInvertedControls(true);
    if (orientation == Qt::Vertical) {
        // With the maximum drawn at the top, adding would move the thumb up,
        // so each step is turned round below.
        setInvertedAppearance(true);
        connect(this, &QAbstractSlider::actionTriggered, this, &DrawingScrollBar::turnAction);
    }
}

void DrawingScrollBar::turnAction(int action) {
    // The value is still the one before the action; the position set here is
    // the one the action then takes on.
    switch (action) {
        case SliderSingleStepAdd: setSliderPosition(value() - singleStep()); break;
        case SliderSingleStepSub: setSliderPosition(value() + singleStep()); break;
        case SliderPageStepAdd: setSliderPosition(value() - pageStep()); break;
        case SliderPageStepSub: setSliderPosition(value() + pageStep()); break;
        case SliderToMinimum: setSliderPosition(maximum()); break;
        case SliderToMaximum: setSliderPosition(minimum()); break;
        default: break;
    }
}

void DrawingScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt turns Left and Right round along with the other controls; on the
    // horizontal bar they go the way they point, as its arrows do.
    const bool left = event->key() == Qt::Key_Left, right = event->key() == Qt::Key_Right;
    if (orientation() == Qt::Horizontal && (left || right) && event->modifiers() == Qt::NoModifier) {
        const bool raise = right != isRightToLeft();
        triggerAction(raise ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void DrawingScrollBar::wheelEvent(QWheelEvent* event) {
    if (orientation() == Qt::Horizontal) {
        QScrollBar::wheelEvent(event);
        return;
    }
    // The wheel moves the slider without a step action; without the inverted
    // controls, turning it towards the user lowers the value, which is down here.
    setInvertedControls(false);
    QScrollBar::wheelEvent(event);
    setInvertedControls(true);
}

}  // namespace mx
