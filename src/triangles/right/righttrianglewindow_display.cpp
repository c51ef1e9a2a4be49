// The right-triangle window's results display: the last solve's full-precision
// values rounded to the window's places, in the result boxes or printed on the
// figure, given values bold red and computed ones black.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "widgets/valuemarking.h"
#include "base/globals.h"
#include "widgets/picturebox.h"
#include "widgets/writtentext.h"
#include "base/qnumbertext.h"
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

void RightTriangleWindow::showInDegreesMinutesSeconds() {
    if (!showStoredResults(true)) rejectedValuesStop();
}

void RightTriangleWindow::showInDecimalDegrees() {
    if (!showStoredResults(false)) rejectedValuesStop();
}

bool RightTriangleWindow::showStoredResults(bool dms) {
    const auto s = right::shown(right::results().full, places(), dms);
    if (!s) return false;
    figureBox_->clear();
    drawTriangle();
    sideA_ = s->sideA;
    sideB_ = s->sideB;
    sideC_ = s->sideC;
    if (dms) {
        dmsTextB_ = QString::fromStdString(s->dmsB);
        dmsTextC_ = QString::fromStdString(s->dmsC);
    } else {
        angleB_ = s->angleB;
        angleC_ = s->angleC;
    }
    showValues(dms);
    return true;
}

void RightTriangleWindow::showValues(bool dms) {
    const QString deg = qt::degreeSign();
    const QString a = qt::signedNumberText(sideA_);
    const QString b = qt::signedNumberText(sideB_);
    const QString c = qt::signedNumberText(sideC_);
    const QList<ShownValue> values = {
        {1500, 2750, QStringLiteral("A= 90") + deg, angleABox_,
         dms ? QStringLiteral("90") : QStringLiteral("90") + deg, true},
        {1500, 400,
         QStringLiteral("B=") + (dms ? dmsTextB_ : qt::plainNumberText(angleB_) + deg), angleBBox_,
         dms ? dmsTextB_ : qt::signedNumberText(angleB_) + deg, givenB()},
        {3750, 2750,
         QStringLiteral("C=") + (dms ? dmsTextC_ : qt::plainNumberText(angleC_) + deg), angleCBox_,
         dms ? dmsTextC_ : qt::signedNumberText(angleC_) + deg, givenC()},
        {2850, 1475, QStringLiteral("a=") + a, sideABox_, a, givenSideA()},
        {2675, 2950, QStringLiteral("b=") + b, sideBBox_, b, givenSideB()},
        {500, 1575, QStringLiteral("c=") + c, sideCBox_, c, givenSideC()},
    };

    if (switches().textOn) {
        for (const ShownValue& v : values) {
            markResultBox(v.box, v.given);
            writeBoxText(v.box, v.boxText);
        }
        placeInsideLetters();
    } else {
        for (const ShownValue& v : values) printLetter(v.x, v.y, v.figureText, v.given);
    }
    markFigureText(figureBox_, false);

    if (switches().shape)
        drawScaledTriangle();
    else
        drawTriangle();
}

}  // namespace mx
