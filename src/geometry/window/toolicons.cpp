/*
 * Toolbar icons drawn in code: toolIcon wraps a button key in an icon engine that, for each size
 * asked, paints the key's figure onto a transparent pixmap scaled from a 24-unit design square.
 * paint multiplies the target rectangle by the device's pixel ratio so the figure is drawn at
 * physical resolution, and the disabled and selected modes pass the drawn pixmap through the
 * application style. A key that drawFigure does not match leaves the pixmap transparent.
 */
#include "geometry/window/toolicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace mx {

namespace {

// The side of the square the figures are designed on.
constexpr qreal kDesignSide = 24;

// All coordinates are in the 24-unit square; the caller has scaled the painter, so on a 48-pixel
// icon every figure and pen width doubles.
void drawFigure(QPainter& p, const QString& key) {
    const QColor ink(0, 0, 160);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    if (key == QLatin1String("Circle")) {
        p.drawEllipse(QRectF(4, 4, 16, 16));
    } else if (key == QLatin1String("Line")) {
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
    } else if (key == QLatin1String("Point")) {
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    } else if (key == QLatin1String("Connect")) {
        p.drawEllipse(QRectF(2, 8, 8, 8));
        p.drawEllipse(QRectF(14, 8, 8, 8));
        p.drawLine(QPointF(6, 8), QPointF(18, 8));
    } else if (key == QLatin1String("CircTan")) {
        p.drawLine(QPointF(2, 22), QPointF(22, 22));
        p.drawLine(QPointF(2, 22), QPointF(20, 2));
        p.drawEllipse(QRectF(10, 12, 9, 9));
    } else if (key == QLatin1String("PotInt")) {
        p.drawLine(QPointF(2, 20), QPointF(10, 12));
        p.drawLine(QPointF(22, 20), QPointF(14, 12));
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawLine(QPointF(10, 12), QPointF(12, 4));
        p.drawLine(QPointF(14, 12), QPointF(12, 4));
    } else if (key == QLatin1String("ID")) {
        QFont f = p.font();
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(QRectF(0, 0, kDesignSide, kDesignSide), Qt::AlignCenter, QStringLiteral("ID"));
    } else if (key == QLatin1String("Zoom") || key == QLatin1String("UnZoom")) {
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        p.drawLine(QPointF(6, 9), QPointF(13, 9));
        if (key == QLatin1String("Zoom")) p.drawLine(QPointF(9, 6), QPointF(9, 13));
    } else if (key == QLatin1String("Fit")) {
        p.drawRect(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    } else if (key == QLatin1String("Delete")) {
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
    }
}

// Draws the figure anew for every size asked for; the disabled look is the
// style's own, made from the figure at that size.
class ToolIconEngine : public QIconEngine {
public:
    explicit ToolIconEngine(const QString& key) : key_(key) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Without a paint device the ratio is 1. At ratio 2 a 24×24 rect asks for a 48×48 pixmap,
        // which its ratio of 2 fits back into the 24-unit rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // expandedTo keeps the pixmap at least 1×1, so an empty size still gives something to
        // paint on.
        QPixmap pm(size.expandedTo({1, 1}));
        pm.fill(Qt::transparent);
        {
            // The painter lives in its own block so it has finished with the pixmap before the
            // pixmap is handed to the style or returned.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // Separate x and y scales stretch the design square onto a size that is not square.
            p.scale(pm.width() / kDesignSide, pm.height() / kDesignSide);
            drawFigure(p, key_);
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    // The engine draws any size it is asked for, so it reports that size unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("mx-tool-icon"); }
    // A clone draws the same key, so copies of the QIcon show the same figure.
    QIconEngine* clone() const override { return new ToolIconEngine(key_); }

private:
    QString key_;
};

}  // namespace

QIcon toolIcon(const QString& key) { return QIcon(new ToolIconEngine(key)); }

}  // namespace mx
