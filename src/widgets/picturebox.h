// A figure box with persistent drawing: everything drawn into it is kept as a
// display list in twips and repainted from it, on screen and on the printer.
// Drawing follows the figure conventions of the windows: a current position,
// lines from it, circles about a centre, and text printed with its top left
// corner at it. Lines and circles take the box's line style, solid or dash-dot.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

namespace mx {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class LineStyle { Solid, DashDot };

    struct Op {
        enum Kind { Line, Text, Circle };
        Kind kind = Line;
        QPointF from;  // line start, the text's top left corner, or the circle's centre (twips)
        QPointF to;    // line end
        double radius = 0;  // circle (twips)
        LineStyle style = LineStyle::Solid;  // line and circle
        QColor color;
        QString text;
        QFont font;
    };

    explicit PictureBox(QWidget* parent = nullptr);

    // Empties the drawing and puts the current position back to (0, 0).
    void clear();

    double currentX() const { return current_.x(); }
    double currentY() const { return current_.y(); }
    void setCurrentXY(double x, double y) { current_ = {x, y}; }

    // A line from the current position to (x, y), which becomes the current position.
    void lineTo(double x, double y, const QColor& color);
    // A line between two points; the end becomes the current position.
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    // A circle about (x, y) of the radius, both in twips; the centre becomes
    // the current position.
    void circle(double x, double y, double radius, const QColor& color);
    // Prints text at the current position in the drawing font and colour; the
    // current position then moves to the start of the next line.
    void print(const QString& text);

    // The style of the lines and circles drawn from now on (solid at first).
    void setDrawStyle(LineStyle style) { drawStyle_ = style; }
    LineStyle drawStyle() const { return drawStyle_; }

    void setForeColor(const QColor& c) { foreColor_ = c; }
    QColor foreColor() const { return foreColor_; }
    void setFontBold(bool bold) { drawFont_.setBold(bold); }
    bool fontBold() const { return drawFont_.bold(); }
    void setFontSize(double points) { drawFont_.setPointSizeF(points); }
    void setDrawFont(const QFont& f) { drawFont_ = f; }
    QFont drawFont() const { return drawFont_; }

    void setBackColor(const QColor& c);
    QColor backColor() const { return backColor_; }

    const QList<Op>& ops() const { return ops_; }
    // The printed texts, in drawing order (for tests and for printing checks).
    QStringList texts() const;

    // Replays the drawing onto a painter whose origin is the box's top left
    // corner, at devicePerTwip device units per twip. Paints the background
    // first when withBackground is set.
    void renderDrawing(QPainter& painter, double devicePerTwip, bool withBackground = true) const;

signals:
    void mouseReleased(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<Op> ops_;
    QPointF current_;
    LineStyle drawStyle_ = LineStyle::Solid;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    QFont drawFont_;
};

}  // namespace mx
