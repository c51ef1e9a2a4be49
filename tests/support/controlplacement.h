// Checks of where a window's controls lie that hold whatever the twip tables
// say: every shown control lies inside the area that holds it, and no two
// shown controls overlap. A control inside a frame, group box or picture is a
// child of it, so only siblings are compared; overlaps a window means are
// listed by name. A titled frame inside another frame keeps its caption
// clear of the outer frame's caption and border lines, as the style draws them.
// Where a button draws its caption, for the checks that captions are whole.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace mx::test {

// The caption as drawn: an "&" marks the next letter and takes no room.
inline QString shownCaption(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return shown.replace(QChar(1), QLatin1Char('&'));
}

// Where a push button, an option button or a check box draws its caption, in
// its own coordinates: the style's room inside the frame or beside the mark.
inline QRect captionRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    return button->style()->subElementRect(contents, &option, button);
}

// A pair of sibling controls (by objectName, in either order) meant to overlap.
using MeantOverlap = QPair<QString, QString>;

namespace placement {

// A control is a named widget of the window's own (not one a Qt widget builds
// inside itself, such as a list's line edit), shown, and not a window.
inline bool isShownControl(const QWidget* w) {
    return w && !w->isWindow() && w->isVisible() && !w->objectName().isEmpty() &&
           !w->objectName().startsWith(QLatin1String("qt_"));
}

inline QString rectText(const QRect& g) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

inline QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QStringLiteral("the client area") : w->objectName();
}

// The style's option for a frame, as the frame itself paints with it.
struct GroupBoxOption : QGroupBox {
    using QGroupBox::initStyleOption;
};
inline QStyleOptionGroupBox groupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    void (QGroupBox::*init)(QStyleOptionGroupBox*) const = &GroupBoxOption::initStyleOption;
    (box->*init)(&option);
    return option;
}

// Where a frame's caption is, in the frame's own coordinates.
inline QRect captionRect(const QGroupBox* box) {
    if (box->title().isEmpty()) return {};
    const QStyleOptionGroupBox option = groupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The rectangle a frame's lines are drawn on, found from the pixels the style
// paints for the lines alone (without the caption, which still moves them),
// at the screen's scale: styles do not all report it.
inline QRect borderRect(const QGroupBox* box) {
    QStyleOptionGroupBox option = groupBoxOption(box);
    option.subControls = QStyle::SC_GroupBoxFrame;
    const qreal scale = box->devicePixelRatioF();
    QImage image((QSizeF(box->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        box->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, box);
    }
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) inked |= QRect(int(x / scale), int(y / scale), 1, 1);
    return inked;
}

// A titled frame inside a frame: its caption lies within the outer frame's
// lines (clear of the pixels they take), where the outer frame draws any,
// and clear of the outer frame's caption.
inline void checkCaption(const QWidget* parent, const QWidget* w, QStringList& faults) {
    const auto* outer = qobject_cast<const QGroupBox*>(parent);
    const auto* inner = qobject_cast<const QGroupBox*>(w);
    if (!outer || !inner || inner->title().isEmpty()) return;
    const QRect caption = captionRect(inner).translated(inner->pos());
    const QRect border = borderRect(outer);
    const QRect inside = border.adjusted(1, 1, -1, -1);
    if ((!border.isEmpty() && !inside.contains(caption)) || caption.intersects(captionRect(outer)))
        faults << QStringLiteral("%1 caption on %2 border: %3 inside %4")
                      .arg(w->objectName(), nameOf(parent), rectText(caption), rectText(inside));
}

inline void collect(const QWidget* parent, const QList<MeantOverlap>& meant, QStringList& faults) {
    QList<const QWidget*> controls;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!isShownControl(w)) continue;
        controls << w;
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 outside %2: %3 in %4")
                          .arg(w->objectName(), nameOf(parent), rectText(w->geometry()), rectText(parent->rect()));
        checkCaption(parent, w, faults);
        collect(w, meant, faults);
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QString a = controls[i]->objectName(), b = controls[j]->objectName();
            if (meant.contains({a, b}) || meant.contains({b, a})) continue;
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2: %3 %4")
                              .arg(a, b, rectText(controls[i]->geometry()), rectText(controls[j]->geometry()));
        }
}

}  // namespace placement

// What is wrong with the places of the controls shown in this area (a
// calculator window's client area, or a window without a menu bar): one line
// per control outside the control holding it ("Label15 outside the client
// area: ..."), per overlapping pair ("Text3 overlaps Text7: ...") and per
// inner frame whose caption sits on its outer frame's lines ("Frame5 caption
// on Frame4 border: ..."), the places in pixels after the colon.
inline QStringList placementFaults(const QWidget* area, const QList<MeantOverlap>& meant = {}) {
    QStringList faults;
    placement::collect(area, meant, faults);
    return faults;
}

// The faults without their places, for comparing with a list of known ones.
inline QStringList faultNames(const QStringList& faults) {
    QStringList names;
    for (const QString& fault : faults) names << fault.section(QLatin1Char(':'), 0, 0);
    names.sort();
    return names;
}

}  // namespace mx::test
