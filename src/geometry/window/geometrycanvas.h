// The geometry window's drawing area: a retained image drawn in the area's own
// user scale (left, top, width, height as singles; the height negative, Y up).
// Drawing happens in the handlers that cause it; painting only shows the image.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "geometry/view/drawingclip.h"

namespace mx {

class GeometryCanvas : public QWidget {
    Q_OBJECT
public:
    struct Label {
        QPointF at;  // picture coordinates of the text's top left corner
        QString text;
    };

    explicit GeometryCanvas(QWidget* parent = nullptr);

    float scaleLeft() const { return left_; }
    float scaleTop() const { return top_; }
    float scaleWidth() const { return width_; }
    float scaleHeight() const { return height_; }
    // A scale call: (left, top)-(left + width, top + height).
    void setScale(float left, float top, float width, float height);
    void setScaleLeft(float left) { left_ = left; }
    void setScaleTop(float top) { top_ = top; }
    void setScaleSize(float width, float height);

    // Cls: the image white again and the printed labels forgotten.
    void clear();
    // Solid or dash-dot-dot lines, circles and printed text, in picture coordinates.
    // A line's rests, when known, are what rounding its ends to picture
    // coordinates left out (the store's lineRests).
    void drawLine(double x1, double y1, double x2, double y2, const QColor& color,
                  bool dashDotDot = false, const QPointF& rest1 = {}, const QPointF& rest2 = {});
    // The dotted outline of a dragged window from one corner to the other.
    void drawDottedRect(double x1, double y1, double x2, double y2, const QColor& color);
    void drawCircle(double x, double y, double r, const QColor& color);
    void print(double x, double y, const QString& text);

    // What was printed since the last clear, in order.
    const QList<Label>& labels() const { return labels_; }
    const QImage& image() const { return image_; }
    // The pixel position of a point of picture coordinates.
    QPointF toPixel(double x, double y) const;
    // The picture coordinates of a pixel position, through the single-precision scale.
    QPointF toPicture(const QPointF& pixel) const;

signals:
    // The mouse over the area, in picture coordinates: a button pressed, a
    // move with the buttons then held, a button released; a click after every
    // release over the area but the one that ends a double click.
    void mouseDown(Qt::MouseButton button, QPointF at);
    void mouseMoved(Qt::MouseButtons buttons, QPointF at, QPoint global);
    void mouseUp(Qt::MouseButton button, QPointF at);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool drawable(const QPointF& p) const;
    // The area widened by kClipPixels each way: figures are cut to it.
    geometry::ClipBox clipBox() const;

    float left_ = 0, top_ = 0, width_ = 1, height_ = -1;
    QImage image_;
    QList<Label> labels_;
    bool endsDoubleClick_ = false;
};

}  // namespace mx
