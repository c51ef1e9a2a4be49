// Checks of where a window's controls lie that hold whatever the twip tables
// say: every shown control lies inside the area that holds it, and no two
// shown controls overlap. A control inside a frame, group box or picture is a
// child of it, so only siblings are compared; overlaps a window means are
// listed by name.
#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace mx::test {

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

inline void collect(const QWidget* parent, const QList<MeantOverlap>& meant, QStringList& faults) {
    QList<const QWidget*> controls;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!isShownControl(w)) continue;
        controls << w;
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 outside %2: %3 in %4")
                          .arg(w->objectName(), nameOf(parent), rectText(w->geometry()), rectText(parent->rect()));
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
// area: ...") and per overlapping pair ("Text3 overlaps Text7: ..."), the
// places in pixels after the colon.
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
