// Display-list drawing in twips for the figure boxes.
#include "widgets/picturebox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/twips.h"

namespace mx {

namespace {
// A font sized in twips (1 point = 20 twips), so text scales with the drawing.
QFont twipsFont(const QFont& f) {
    QFont t = f;
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    t.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
    t.setHintingPreference(QFont::PreferNoHinting);
    return t;
}
// The same font sized in device units for a drawing at devicePerTwip.
QFont deviceFont(const QFont& f, double devicePerTwip) {
    QFont t = f;
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    t.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0 * devicePerTwip))));
    return t;
}
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    drawFont_ = font();
}

void PictureBox::clear() {
    ops_.clear();
    current_ = {0, 0};
    update();
}

void PictureBox::lineTo(double x, double y, const QColor& color) {
    Op op;
    op.kind = Op::Line;
    op.from = current_;
    op.to = {x, y};
    op.style = drawStyle_;
    op.color = color;
    ops_.append(op);
    current_ = {x, y};
    update();
}

void PictureBox::line(double x1, double y1, double x2, double y2, const QColor& color) {
    current_ = {x1, y1};
    lineTo(x2, y2, color);
}

void PictureBox::circle(double x, double y, double radius, const QColor& color) {
    Op op;
    op.kind = Op::Circle;
    op.from = {x, y};
    op.radius = radius;
    op.style = drawStyle_;
    op.color = color;
    ops_.append(op);
    current_ = {x, y};
    update();
}

void PictureBox::print(const QString& text) {
    Op op;
    op.kind = Op::Text;
    op.from = current_;
    op.color = foreColor_;
    op.text = text;
    op.font = drawFont_;
    ops_.append(op);
    const QFontMetricsF fm(twipsFont(drawFont_));
    current_ = {0, current_.y() + fm.height()};
    update();
}

void PictureBox::setBackColor(const QColor& c) {
    backColor_ = c;
    update();
}

QStringList PictureBox::texts() const {
    QStringList out;
    for (const Op& op : ops_)
        if (op.kind == Op::Text) out << op.text;
    return out;
}

void PictureBox::renderDrawing(QPainter& painter, double devicePerTwip, bool withBackground) const {
    painter.save();
    painter.scale(devicePerTwip, devicePerTwip);
    if (withBackground)
        painter.fillRect(QRectF(0, 0, pxToTwips(width()), pxToTwips(height())), backColor_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const Op& op : ops_) {
        if (op.kind == Op::Line || op.kind == Op::Circle) {
            // One screen pixel wide in twips, so a printed line is as heavy
            // as the one on the screen rather than a device hairline.
            QPen pen(op.color, kTwipsPerPixel);
            pen.setCapStyle(Qt::SquareCap);
            if (op.style == LineStyle::DashDot) {
                // In pen widths, so the printed pattern matches the screen's.
                pen.setCapStyle(Qt::FlatCap);
                pen.setDashPattern({9, 3, 3, 3});
            }
            painter.setPen(pen);
            if (op.kind == Op::Line)
                painter.drawLine(op.from, op.to);
            else
                painter.drawEllipse(op.from, op.radius, op.radius);
        } else {
            // Text is drawn at the device's own size rather than scaled down
            // from twips: crisper, and far cheaper for large logo letters.
            painter.save();
            painter.scale(1.0 / devicePerTwip, 1.0 / devicePerTwip);
            const QFont f = deviceFont(op.font, devicePerTwip);
            painter.setFont(f);
            painter.setPen(op.color);
            const QFontMetricsF fm(f, painter.device());
            painter.drawText(QPointF(op.from.x() * devicePerTwip,
                                     op.from.y() * devicePerTwip + fm.ascent()),
                             op.text);
            painter.restore();
        }
    }
    painter.restore();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    renderDrawing(p, 1.0 / kTwipsPerPixel);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

}  // namespace mx
