// Painting of the check box with a wrapped caption.
#include "triangles/oblique/wrappingcheckbox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace mx {

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

// The indicator sits at the left edge, centred vertically with integer division: a 40-pixel-high
// box and a 13-pixel indicator give a top of 13.
QRect WrappingCheckBox::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    return QRect(0, (height() - h) / 2, w, h);
}

// The caption starts after the indicator plus the style's label spacing and takes the remaining
// width, so drawText wraps within the box.
QRect WrappingCheckBox::textRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const QRect indicator = indicatorRect();
    return QRect(indicator.right() + 1 + gap, 0, width() - indicator.width() - gap, height());
}

// The indicator and caption are drawn here rather than by the base painting, so the caption can
// wrap; a focus frame surrounds only the caption area.
void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = indicatorRect();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

// Any point inside the widget counts as a hit, so a click on any wrapped caption line toggles the
// box.
bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace mx
