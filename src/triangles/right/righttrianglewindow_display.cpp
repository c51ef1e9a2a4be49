// The right-triangle window's results display: the last solve's full-precision
// values rounded to the window's places, in the result boxes or printed on the
// figure, given values bold red and computed ones black.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "common/valuemarking.h"
#include "common/globals.h"
#include "common/picturebox.h"
#include "common/qnumbertext.h"
#include "triangles/right/rightdisplay.h"
#include "triangles/right/righttrianglewindow.h"
#include "triangles/right/rightresults.h"

namespace mx {

namespace {


// One of the six values: where it is printed on the figure, its figure text
// and the text of its result box.
struct ShownValue {
    double x, y;
    QString figureText;
    QLineEdit* box;
    QString boxText;
    bool given;
};

}  // namespace

void RightTriangleWindow::Degrees() {
    if (!showStoredResults(true)) rejectedValuesStop();
}

void RightTriangleWindow::NotDegrees() {
    if (!showStoredResults(false)) rejectedValuesStop();
}

bool RightTriangleWindow::showStoredResults(bool dms) {
    const auto s = right::shown(right::results().full, places(), dms);
    if (!s) return false;
    Picture1->Cls();
    DrawTriangle();
    SideA = s->sideA;
    SideB = s->sideB;
    SideC = s->sideC;
    if (dms) {
        DmsTextB = QString::fromStdString(s->dmsB);
        DmsTextC = QString::fromStdString(s->dmsC);
    } else {
        AngleB = s->angleB;
        AngleC = s->angleC;
    }
    showValues(dms);
    return true;
}

void RightTriangleWindow::showValues(bool dms) {
    const QString deg = qt::degreeSign();
    const QString a = qt::SignedNumberText(SideA);
    const QString b = qt::SignedNumberText(SideB);
    const QString c = qt::SignedNumberText(SideC);
    const QList<ShownValue> values = {
        {1500, 2750, QStringLiteral("A= 90") + deg, Text3,
         dms ? QStringLiteral("90") : QStringLiteral("90") + deg, true},
        {1500, 400,
         QStringLiteral("B=") + (dms ? DmsTextB : qt::PlainNumberText(AngleB) + deg), Text4,
         dms ? DmsTextB : qt::SignedNumberText(AngleB) + deg, givenB()},
        {3750, 2750,
         QStringLiteral("C=") + (dms ? DmsTextC : qt::PlainNumberText(AngleC) + deg), Text5,
         dms ? DmsTextC : qt::SignedNumberText(AngleC) + deg, givenC()},
        {2850, 1475, QStringLiteral("a=") + a, Text6, a, givenSideA()},
        {2675, 2950, QStringLiteral("b=") + b, Text7, b, givenSideB()},
        {500, 1575, QStringLiteral("c=") + c, Text8, c, givenSideC()},
    };

    if (isChecked(QStringLiteral("TextOn"))) {
        for (const ShownValue& v : values) {
            markResultBox(v.box, v.given);
            v.box->setText(v.boxText);
            v.box->setCursorPosition(0);  // a value longer than its box shows its start
        }
        PlaceLetters2();
    } else {
        for (const ShownValue& v : values) printLetter(v.x, v.y, v.figureText, v.given);
    }
    markFigureText(Picture1, false);

    if (isChecked(QStringLiteral("ShapeR")))
        SmallTriangle();
    else
        DrawTriangle();
}

}  // namespace mx
