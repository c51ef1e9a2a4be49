// The right-triangle window's names on the generic calculator-window driver:
// the list of pairs, the two inputs, the tick for minutes and seconds.
#pragma once

#include <QPushButton>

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
    using CalculatorWindowDriver::type;

    // The known values: the pair picked, its two inputs with their captions,
    // the tick for minutes and seconds (shown for an angle input only).
    QComboBox* pairList() const { return list(QStringLiteral("Combo1")); }
    QLabel* firstInputCaption() const { return label(QStringLiteral("InputLabel1")); }
    QLineEdit* firstInputBox() const { return box(QStringLiteral("Text1")); }
    QLabel* secondInputCaption() const { return label(QStringLiteral("InputLabel2")); }
    QLineEdit* secondInputBox() const { return box(QStringLiteral("Text2")); }
    QCheckBox* minutesSecondsCheck() const { return checkBox(QStringLiteral("Check1")); }
    QPushButton* calculateButton() const { return get<QPushButton>(QStringLiteral("Command1")); }

    // The six result boxes on the figure, and its unit and area lines.
    QLineEdit* angleABox() const { return box(QStringLiteral("Text3")); }
    QLineEdit* angleBBox() const { return box(QStringLiteral("Text4")); }
    QLineEdit* angleCBox() const { return box(QStringLiteral("Text5")); }
    QLineEdit* sideABox() const { return box(QStringLiteral("Text6")); }
    QLineEdit* sideBBox() const { return box(QStringLiteral("Text7")); }
    QLineEdit* sideCBox() const { return box(QStringLiteral("Text8")); }
    // Angles A, B, C then sides a, b, c.
    QList<QLineEdit*> resultBoxes() const {
        return {angleABox(), angleBBox(), angleCBox(), sideABox(), sideBBox(), sideCBox()};
    }
    QLabel* unitLabel() const { return label(QStringLiteral("Label1")); }
    QLabel* areaLabel() const { return label(QStringLiteral("Label2")); }

    // Types over the box's whole text, as the generic driver does by name.
    void type(QLineEdit* box, const QString& text) const { type(box->objectName(), text); }

    // Enter with the focus where the user typed last.
    void pressEnter() const { CalculatorWindowDriver::pressEnter(QStringLiteral("Text2")); }

    // The whole user action: pick, type both values, Enter.
    void solve(const QString& pair, const QString& input1, const QString& input2) const {
        pick(pair);
        type(firstInputBox(), input1);
        type(secondInputBox(), input2);
        pressEnter();
    }
};

}  // namespace mx::test
