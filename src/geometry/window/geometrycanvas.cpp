#include "geometry/window/geometrycanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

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
constexpr double kPi = 3.14159265358979323846;

// One screen pixel wide at any device pixel ratio: a cosmetic pen's width is
// in the image's own pixels.
QPen linePen(const QColor& color, qreal devicePixelRatio, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color);
    pen.setWidthF(devicePixelRatio);
    pen.setCosmetic(true);
    pen.setStyle(style);
    return pen;
}

// Cuts the segment a-b to the rectangle (x0, y0)-(x1, y1), in double
// precision: false when no part of it lies inside. An end cut on an edge
// takes that edge's coordinate exactly, and the other coordinate is worked
// from the nearer end, so a segment reaching far off still crosses the
// area where it should.
bool clipSegment(QPointF& a, QPointF& b, double x0, double y0, double x1, double y1) {
    const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const double dx = bx - ax, dy = by - ay;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    double enter = 0, leave = 1;
    int enterEdge = -1, leaveEdge = -1;  // 0, 1: x0, x1; 2, 3: y0, y1
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return false;
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0) {
            if (t > leave) return false;
            if (t > enter) enter = t, enterEdge = edge;
        } else {
            if (t < enter) return false;
            if (t < leave) leave = t, leaveEdge = edge;
        }
    }
    const double edges[4] = {x0, x1, y0, y1};
    auto at = [&](double t, int edge) {
        const bool fromA = t <= 0.5;
        QPointF point(fromA ? ax + t * dx : bx - (1 - t) * dx, fromA ? ay + t * dy : by - (1 - t) * dy);
        if (edge == 0 || edge == 1) point.setX(edges[edge]);
        if (edge == 2 || edge == 3) point.setY(edges[edge]);
        return point;
    };
    const QPointF from = enterEdge >= 0 ? at(enter, enterEdge) : a;
    const QPointF to = leaveEdge >= 0 ? at(leave, leaveEdge) : b;
    a = from;
    b = to;
    return true;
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

bool GeometryCanvas::drawable(const QPointF& p) const {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < kFarPixels &&
           std::abs(p.y()) < kFarPixels;
}

void GeometryCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& color,
                              bool dashDotDot) {
    QPointF a = toPixel(x1, y1), b = toPixel(x2, y2);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
    // Only the part over the area is drawn, however far the ends lie.
    if (!clipSegment(a, b, -kClipPixels, -kClipPixels, width() + kClipPixels, height() + kClipPixels)) return;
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
    // The area, a little widened, in units of the radius about the centre:
    // there the circle is the unit circle. Nothing is drawn when it passes
    // wholly outside the area or wholly round it.
    const double left = (-kClipPixels - c.x()) / rx, right = (width() + kClipPixels - c.x()) / rx;
    const double top = (-kClipPixels - c.y()) / ry, bottom = (height() + kClipPixels - c.y()) / ry;
    const double nearX = std::max({left, 0.0, -right}), nearY = std::max({top, 0.0, -bottom});
    const double farX = std::max(std::abs(left), std::abs(right));
    const double farY = std::max(std::abs(top), std::abs(bottom));
    if (nearX * nearX + nearY * nearY > 1 || farX * farX + farY * farY < 1) return;
    // The arc over the area: the angles from the centre to the area's
    // corners bound it. The centre lies outside the area here (a circle this
    // large round a centre inside would pass round the whole area), so the
    // area lies within half a turn seen from the centre.
    double from = 0, to = 2 * kPi;
    if (!(left < 0 && right > 0 && top < 0 && bottom > 0)) {
        const double towards = std::atan2((top + bottom) / 2, (left + right) / 2);
        double low = 0, high = 0;
        for (const double cx : {left, right}) {
            for (const double cy : {top, bottom}) {
                // The corner's angle, measured from the direction of the area's middle.
                const double turn = std::atan2(cy * std::cos(towards) - cx * std::sin(towards),
                                               cx * std::cos(towards) + cy * std::sin(towards));
                low = std::min(low, turn);
                high = std::max(high, turn);
            }
        }
        from = towards + low;
        to = towards + high;
    }
    // Chords whose middle strays at most kArcPixels from the arc.
    const double radius = std::max(rx, ry);
    const double step = 2 * std::acos(1 - kArcPixels / radius);
    const int chords = std::clamp(static_cast<int>(std::ceil((to - from) / step)), 1, 4096);
    QList<QPointF> arc;
    arc.reserve(chords + 1);
    for (int i = 0; i <= chords; ++i) {
        const double angle = from + (to - from) * i / chords;
        arc.append({c.x() + rx * std::cos(angle), c.y() + ry * std::sin(angle)});
    }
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
