// The oblique-triangle window's names on the generic calculator-window
// driver: the nineteen combinations, the three inputs and their ticks, the
// result box of each value.
#pragma once

#include <QMenu>
#include <cmath>

#include "calculatorwindowdriver.h"
#include "widgets/twips.h"
#include "triangles/oblique/obliqueresults.h"
#include "triangles/oblique/obliquetrianglewindow.h"

namespace mx::test {

// Every oblique-triangle case: an empty current folder, no window loaded,
// the program state reset and a scripted platform.
using ObliqueTriangleCase = CalculatorWindowCase;

// The nineteen combinations in list order, as the window must offer them.
inline const QStringList kCombinations = {
    QStringLiteral("Angle A, Angle B, side a"), QStringLiteral("Angle A, Angle C, side a"),
    QStringLiteral("Angle B, Angle C, side a"), QStringLiteral("Angle A, Angle B, side b"),
    QStringLiteral("Angle A, Angle C, side b"), QStringLiteral("Angle B, Angle C, side b"),
    QStringLiteral("Angle A, Angle B, side c"), QStringLiteral("Angle A, Angle C, side c"),
    QStringLiteral("Angle B, Angle C, side c"), QStringLiteral("Angle A, side a, side b"),
    QStringLiteral("Angle A, side a, side c"), QStringLiteral("Angle A, side b, side c"),
    QStringLiteral("Angle B, side a, side b"), QStringLiteral("Angle B, side a, side c"),
    QStringLiteral("Angle B, side b, side c"), QStringLiteral("Angle C, side a, side b"),
    QStringLiteral("Angle C, side a, side c"), QStringLiteral("Angle C, side b, side c"),
    QStringLiteral("Side a, side b, side c")};

// A value shown with `places` decimals: a sign blank, no "0" before the
// point, no trailing zeros, no point after a whole number.
inline QString shown(double v, int places = 4) {
    QString t = QString::number(std::fabs(v), 'f', places);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + t;
}

struct ObliqueTriangleDriver : CalculatorWindowDriver {
    mx::ObliqueTriangleWindow* window = nullptr;

    // Shows the window as "&Oblique Triangles" does, loading it when needed.
    ObliqueTriangleDriver()
        : CalculatorWindowDriver(QStringLiteral("Form2")),
          window(qobject_cast<mx::ObliqueTriangleWindow*>(widget())) {}

    using CalculatorWindowDriver::box;
    using CalculatorWindowDriver::label;
    QLabel* label(int n) const { return label(QStringLiteral("Label%1").arg(n)); }
    QCheckBox* check(int n) const { return checkBox(QStringLiteral("Check%1").arg(n)); }
    QComboBox* combo() const { return list(); }

    // The result box of a value ("Angle A" .. "Side c").
    QLineEdit* result(const QString& value) const {
        static const QHash<QString, int> boxes = {
            {QStringLiteral("Angle A"), 8}, {QStringLiteral("Angle B"), 4}, {QStringLiteral("Angle C"), 6},
            {QStringLiteral("Side a"), 5},  {QStringLiteral("Side b"), 7},  {QStringLiteral("Side c"), 9}};
        return box(boxes.value(value));
    }

    // Enter with the focus where the user typed last.
    void pressEnter() const { CalculatorWindowDriver::pressEnter(QStringLiteral("Text3")); }

    // The whole user action: pick, type the three values, Enter.
    void solve(const QString& name, const QString& t1, const QString& t2, const QString& t3) const {
        pick(name);
        type(1, t1);
        type(2, t2);
        type(3, t3);
        pressEnter();
    }

    // The printed text op with exactly this text; a default op when there is none.
    mx::PictureBox::Op textOp(const QString& text) const {
        for (const auto& op : texts())
            if (op.text == text) return op;
        return {};
    }
    QStringList textsAt(double x, double y) const {
        QStringList out;
        for (const auto& op : texts())
            if (op.from == QPointF(x, y)) out << op.text;
        return out;
    }

    bool unitsEnabled(const QString& submenu) const { return enabled(submenu); }
};

}  // namespace mx::test
