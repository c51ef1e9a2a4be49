// The right-triangle window's names on the generic calculator-window driver:
// the list of pairs, the two inputs, the tick for minutes and seconds.
#pragma once

#include "calculatorwindowdriver.h"
#include "triangles/right/rightresults.h"
#include "triangles/right/righttrianglewindow.h"

namespace mx::test {

using RightTriangleCase = CalculatorWindowCase;

struct RightTriangleDriver : CalculatorWindowDriver {
    mx::RightTriangleWindow* window = nullptr;

    // Shows the window as "&Right Triangles" does, loading it when needed.
    RightTriangleDriver()
        : CalculatorWindowDriver(QStringLiteral("Form1")),
          window(qobject_cast<mx::RightTriangleWindow*>(widget())) {}

    using CalculatorWindowDriver::box;
    QComboBox* combo() const { return list(); }
    QCheckBox* check1() const { return checkBox(QStringLiteral("Check1")); }

    // Enter with the focus where the user typed last.
    void pressEnter() const { CalculatorWindowDriver::pressEnter(QStringLiteral("Text2")); }

    // The whole user action: pick, type both values, Enter.
    void solve(const QString& pair, const QString& input1, const QString& input2) const {
        pick(pair);
        type(1, input1);
        type(2, input2);
        pressEnter();
    }
};

}  // namespace mx::test
