// The scroll bars beside the geometry drawing, whose Y grows upwards. The
// vertical bar has its maximum (high Y) at the top; the horizontal bar its
// maximum (high X) at the right. Every way of moving a bar moves its thumb the
// way it points: on the vertical bar the lower arrow, Down, Page Down, End, a
// press below the thumb and the wheel turned towards the user lower the value;
// on the horizontal bar the right arrow, Right and a press right of the thumb
// raise it. Their counterparts go the other way.
#pragma once

#include <QScrollBar>

namespace mx {

class DrawingScrollBar : public QScrollBar {
    Q_OBJECT
public:
    DrawingScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void turnAction(int action);
};

}  // namespace mx
