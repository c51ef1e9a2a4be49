#include "geometry/window/geometrycanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "geometry/view/drawingclip.h"

namespace mx {

namespace {

// Beyond this many pixels from the area a label or a dragged outline is far
// out of sight; the rasteriser is spared coordinates it cannot take.
constexpr double kFarPixels = 1.0e7;
// Figures are cut this many pixels beyond the area, so that a cut end and
// its pen never show.
constexpr double kClipPixels = 4;
// Up to this radius in pixels a circle is drawn whole by the painter; a
// larger one is drawn as the part of it that crosses the area, a polyline
// whose chords stay within kArcPixels of the true arc (the painter's own
// curves would stray from a circle this large by more than half a pixel).
constexpr double kWholeCirclePixels = 1024;
constexpr double kArcPixels = 0.2;

// One screen pixel wide at any device pixel ratio: a cosmetic pen's width is
// in the image's own pixels.
QPen linePen(const QColor& color, qreal devicePixelRatio, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color);
    pen.setWidthF(devicePixelRatio);
    pen.setCosmetic(true);
    pen.setStyle(style);
    return pen;
}

}  // namespace

GeometryCanvas::GeometryCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Moves without a button hover; neither button opens a menu here.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void GeometryCanvas::setScale(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    setScaleSize(width, height);
}

void GeometryCanvas::setScaleSize(float width, float height) {
    width_ = width;
    height_ = height;
}

void GeometryCanvas::clear() {
    // A new size or screen takes effect with the next clear, which every pass
    // after a layout starts with. The image has the screen's pixels, so the
    // drawing is as sharp as the screen allows; it is drawn in the area's own
    // pixels all the same.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size().expandedTo({1, 1})) * ratio).toSize().expandedTo({1, 1});
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
    }
    image_.fill(Qt::white);
    labels_.clear();
    update();
}

QPointF GeometryCanvas::toPixel(double x, double y) const {
    return {(x - left_) * width() / width_, (y - top_) * height() / height_};
}

geometry::ClipBox GeometryCanvas::clipBox() const {
    return {-kClipPixels, -kClipPixels, width() + kClipPixels, height() + kClipPixels};
}

bool GeometryCanvas::drawable(const QPointF& p) const {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < kFarPixels &&
           std::abs(p.y()) < kFarPixels;
}

void GeometryCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& color,
                              bool dashDotDot, const QPointF& rest1, const QPointF& rest2) {
    // Only the part over the area is drawn, however far the ends lie: cut
    // from the line in the drawing's coordinates, since pixels of ends far
    // off are coarse (the same pixels as toPixel's while an end lies near).
    const geometry::PixelMapping map{left_, top_, double(width()), width_, double(height()), height_};
    QPointF a, b;
    if (!geometry::clipLine({x1, y1}, {x2, y2}, map, clipBox(), a, b, rest1, rest2)) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(color, image_.devicePixelRatio(), dashDotDot ? Qt::DashDotDotLine : Qt::SolidLine));
    p.drawLine(a, b);
    update();
}

void GeometryCanvas::drawDottedRect(double x1, double y1, double x2, double y2,
                                    const QColor& color) {
    const QPointF a = toPixel(x1, y1), b = toPixel(x2, y2);
    if (!drawable(a) || !drawable(b)) return;
    QPainter p(&image_);
    p.setPen(linePen(color, image_.devicePixelRatio(), Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(a, b).normalized());
    update();
}

void GeometryCanvas::drawCircle(double x, double y, double r, const QColor& color) {
    const QPointF c = toPixel(x, y);
    const double rx = std::abs(r * width() / width_);
    const double ry = std::abs(r * height() / height_);
    if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(rx) || !std::isfinite(ry)) return;
    auto painter = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(linePen(color, image_.devicePixelRatio()));
        p.setBrush(Qt::NoBrush);
    };
    if (std::max(rx, ry) <= kWholeCirclePixels) {
        if (c.x() + rx < -kClipPixels || c.x() - rx > width() + kClipPixels || c.y() + ry < -kClipPixels ||
            c.y() - ry > height() + kClipPixels)
            return;
        QPainter p(&image_);
        painter(p);
        p.drawEllipse(c, rx, ry);
        update();
        return;
    }
    // Only the part of its arc over the area, a little widened; nothing when
    // it passes wholly outside the area or wholly round it.
    const auto span = geometry::visibleArc(c, rx, ry, clipBox());
    if (!span) return;
    const QList<QPointF> arc = geometry::arcPolyline(c, rx, ry, *span, kArcPixels);
    QPainter p(&image_);
    painter(p);
    p.drawPolyline(arc.constData(), static_cast<int>(arc.size()));
    update();
}

void GeometryCanvas::print(double x, double y, const QString& text) {
    labels_.append({QPointF(x, y), text});
    const QPointF at = toPixel(x, y);
    if (!drawable(at)) return;
    QPainter p(&image_);
    p.setFont(font());
    p.setPen(Qt::black);
    const QFontMetrics fm(font());
    p.drawText(at + QPointF(0, fm.ascent()), text);
    update();
}

QPointF GeometryCanvas::toPicture(const QPointF& pixel) const {
    const float x = left_ + static_cast<float>(pixel.x()) * width_ / static_cast<float>(width());
    const float y = top_ + static_cast<float>(pixel.y()) * height_ / static_cast<float>(height());
    return {x, y};
}

void GeometryCanvas::mousePressEvent(QMouseEvent* event) {
    endsDoubleClick_ = false;
    emit mouseDown(event->button(), toPicture(event->position()));
}

void GeometryCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), toPicture(event->position()),
                    event->globalPosition().toPoint());
}

void GeometryCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), toPicture(event->position()));
    const bool click = !endsDoubleClick_ && rect().contains(event->position().toPoint());
    endsDoubleClick_ = false;
    if (click) emit clicked();
}

void GeometryCanvas::mouseDoubleClickEvent(QMouseEvent*) {
    // The double click stands for itself, not for a second press; the
    // release that follows it brings no click.
    endsDoubleClick_ = true;
    emit doubleClicked();
}

void GeometryCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (image_.deviceIndependentSize() != QSizeF(size())) p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

}  // namespace mx
