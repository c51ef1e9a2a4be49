// The oblique-triangle window's names on the generic calculator-window
// driver: the nineteen combinations, the three inputs and their ticks, the
// result box of each value.
#pragma once

#include <QMenu>
#include <QPushButton>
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
    using CalculatorWindowDriver::paste;
    using CalculatorWindowDriver::type;

    // The known values: the combination picked, its three inputs with their
    // captions, and a minutes-and-seconds tick beside each of the first two
    // (the only places an angle is typed).
    QComboBox* combinationList() const { return list(QStringLiteral("Combo1")); }
    QLabel* firstInputCaption() const { return label(QStringLiteral("Label1")); }
    QLabel* secondInputCaption() const { return label(QStringLiteral("Label2")); }
    QLabel* thirdInputCaption() const { return label(QStringLiteral("Label3")); }
    QLineEdit* firstInputBox() const { return box(QStringLiteral("Text1")); }
    QLineEdit* secondInputBox() const { return box(QStringLiteral("Text2")); }
    QLineEdit* thirdInputBox() const { return box(QStringLiteral("Text3")); }
    QList<QLineEdit*> inputBoxes() const { return {firstInputBox(), secondInputBox(), thirdInputBox()}; }
    QCheckBox* firstMinutesSecondsCheck() const { return checkBox(QStringLiteral("Check1")); }
    QCheckBox* secondMinutesSecondsCheck() const { return checkBox(QStringLiteral("Check2")); }
    QList<QCheckBox*> minutesSecondsChecks() const { return {firstMinutesSecondsCheck(), secondMinutesSecondsCheck()}; }
    QCheckBox* secondSolutionCheck() const { return checkBox(QStringLiteral("Check3")); }
    QPushButton* calculateButton() const { return get<QPushButton>(QStringLiteral("Command1")); }

    // The six result boxes on the figure, and its unit and area lines.
    QLineEdit* angleABox() const { return box(QStringLiteral("Text8")); }
    QLineEdit* angleBBox() const { return box(QStringLiteral("Text4")); }
    QLineEdit* angleCBox() const { return box(QStringLiteral("Text6")); }
    QLineEdit* sideABox() const { return box(QStringLiteral("Text5")); }
    QLineEdit* sideBBox() const { return box(QStringLiteral("Text7")); }
    QLineEdit* sideCBox() const { return box(QStringLiteral("Text9")); }
    // Angles A, B, C then sides a, b, c.
    QList<QLineEdit*> resultBoxes() const {
        return {angleABox(), angleBBox(), angleCBox(), sideABox(), sideBBox(), sideCBox()};
    }
    // Every box of the window: the inputs, then the results.
    QList<QLineEdit*> allBoxes() const { return inputBoxes() + resultBoxes(); }
    QLabel* unitLabel() const { return label(QStringLiteral("Label4")); }
    QLabel* areaLabel() const { return label(QStringLiteral("Label5")); }

    // The result box of a value ("Angle A" .. "Side c").
    QLineEdit* result(const QString& value) const {
        static const QHash<QString, QString> boxes = {
            {QStringLiteral("Angle A"), QStringLiteral("Text8")}, {QStringLiteral("Angle B"), QStringLiteral("Text4")},
            {QStringLiteral("Angle C"), QStringLiteral("Text6")}, {QStringLiteral("Side a"), QStringLiteral("Text5")},
            {QStringLiteral("Side b"), QStringLiteral("Text7")},  {QStringLiteral("Side c"), QStringLiteral("Text9")}};
        return box(boxes.value(value));
    }

    // Types over, or pastes into, the box, as the generic driver does by name.
    void type(QLineEdit* box, const QString& text) const { type(box->objectName(), text); }
    void paste(QLineEdit* box, const QString& text) const { paste(box->objectName(), text); }

    // Enter with the focus where the user typed last.
    void pressEnter() const { CalculatorWindowDriver::pressEnter(QStringLiteral("Text3")); }

    // The whole user action: pick, type the three values, Enter.
    void solve(const QString& name, const QString& t1, const QString& t2, const QString& t3) const {
        pick(name);
        type(firstInputBox(), t1);
        type(secondInputBox(), t2);
        type(thirdInputBox(), t3);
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
