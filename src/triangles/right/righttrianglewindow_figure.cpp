// The right-triangle window's figure: the reference triangle, its letters in
// the two layouts, the solved triangle to scale, and the echo of the inputs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "common/valuemarking.h"
#include "common/picturebox.h"
#include "common/qnumbertext.h"
#include "triangles/right/rightdisplay.h"
#include "triangles/right/righttrianglewindow.h"

namespace mx {

namespace {

constexpr double kAx = right::kFigureAx, kAy = right::kFigureAy;
constexpr double kBx = right::kFigureBx, kBy = right::kFigureBy;
constexpr double kCx = right::kFigureCx, kCy = right::kFigureCy;

const QColor kTriangleBlue(0, 0, 255);
const QColor kUncoveredGrey(172, 172, 200);
const QColor kErase(255, 255, 255);

}  // namespace

// Which values are given follows from the pair picked, whatever the captions show.
bool RightTriangleWindow::givenFirst(std::string_view label) const {
    return right::pairInfo(pair_).label1 == label;
}

bool RightTriangleWindow::givenSecond(std::string_view label) const {
    return right::pairInfo(pair_).label2 == label;
}

bool RightTriangleWindow::givenB() const { return givenSecond("Angle B"); }

bool RightTriangleWindow::givenC() const { return givenSecond("Angle C"); }

bool RightTriangleWindow::givenSideA() const { return givenFirst("Length of side a"); }

bool RightTriangleWindow::givenSideB() const {
    return givenFirst("Length of side b") || givenSecond("Length of side b");
}

bool RightTriangleWindow::givenSideC() const {
    return givenFirst("Length of side c") || givenSecond("Length of side c");
}

void RightTriangleWindow::printLetter(double x, double y, const QString& text, bool given) {
    Picture1->setCurrentXY(x, y);
    markFigureText(Picture1, given);
    Picture1->print(text);
}

void RightTriangleWindow::DrawTriangle() {
    Picture1->setCurrentXY(kAx, kAy);
    Picture1->lineTo(kBx, kBy, kTriangleBlue);
    Picture1->lineTo(kCx, kCy, kTriangleBlue);
    Picture1->lineTo(kAx, kAy, kTriangleBlue);
}

void RightTriangleWindow::PlaceLetters() {
    printLetter(1500, 2750, QStringLiteral("A"), true);
    printLetter(1500, 400, QStringLiteral("B"), givenB());
    printLetter(3750, 2750, QStringLiteral("C"), givenC());
    printLetter(1450, 1575, QStringLiteral("c"), givenSideC());
    printLetter(2575, 2750, QStringLiteral("b"), givenSideB());
    printLetter(2675, 1475, QStringLiteral("a"), givenSideA());
    markFigureText(Picture1, false);
}

void RightTriangleWindow::PlaceLetters2() {
    printLetter(1625, 2575, QStringLiteral("A"), true);
    if (!isChecked(QStringLiteral("TextOn"))) return;
    printLetter(1610, 700, QStringLiteral("B"), givenB());
    printLetter(3500, 2575, QStringLiteral("C"), givenC());
    printLetter(2650, 1475, QStringLiteral("a"), givenSideA());
    printLetter(2600, 2575, QStringLiteral("b"), givenSideB());
    printLetter(1625, 1575, QStringLiteral("c"), givenSideC());
}

void RightTriangleWindow::drawReferenceFigure() {
    Picture1->Cls();
    DrawTriangle();
    if (isChecked(QStringLiteral("TextOn")))
        PlaceLetters2();
    else
        PlaceLetters();
}

void RightTriangleWindow::SmallTriangle() {
    const bool shapeOn = isChecked(QStringLiteral("ShapeR"));
    const auto scaled = right::scaledVertices(SideB, SideC);
    if (!scaled) {
        // Legs too short to scale at three decimals: the reference triangle
        // stands in for the shape (there is nothing drawn to wipe).
        if (shapeOn) DrawTriangle();
        return;
    }
    const double bx = scaled->bx, by = scaled->by, cx = scaled->cx, cy = scaled->cy;

    // The parts of the reference triangle the scaled one leaves uncovered.
    if (SideB > SideC) {
        Picture1->line(bx, by, kBx, kBy, kUncoveredGrey);
        Picture1->line(kBx, kBy, kCx, kCy, kUncoveredGrey);
    } else if (SideB < SideC) {
        Picture1->line(kBx, kBy, kCx, kCy, kUncoveredGrey);
        Picture1->line(kCx, kCy, cx, cy, kUncoveredGrey);
    }

    Picture1->setCurrentXY(kAx, kAy);
    Picture1->lineTo(bx, by, kTriangleBlue);
    Picture1->lineTo(cx, cy, kTriangleBlue);
    Picture1->lineTo(kAx, kAy, kTriangleBlue);
    if (!shapeOn) {
        Picture1->lineTo(bx, by, kErase);
        Picture1->lineTo(cx, cy, kErase);
        Picture1->lineTo(kAx, kAy, kErase);
    }
}

void RightTriangleWindow::TransferText() {
    if (!isChecked(QStringLiteral("TextOn"))) return;
    auto echo = [this](QLineEdit* box, const QLineEdit* input) {
        markResultBox(box, true);
        box->setText(input->text());
        box->setCursorPosition(0);
    };
    if (givenFirst("Length of side a")) echo(Text6, Text1);
    if (givenFirst("Length of side b")) echo(Text7, Text1);
    if (givenFirst("Length of side c")) echo(Text8, Text1);
    if (givenSecond("Length of side b")) echo(Text7, Text2);
    if (givenSecond("Length of side c")) echo(Text8, Text2);
    if (givenSecond("Angle B")) echo(Text4, Text2);
    if (givenSecond("Angle C")) echo(Text5, Text2);
}

void RightTriangleWindow::ShapeR_Click() {
    // The menu has already moved the check mark. Without a solved triangle
    // there is nothing to redraw.
    if (AngleB == 0 || AngleC == 0 || SideB == 0 || SideC == 0) return;
    if (isChecked(QStringLiteral("ShapeR"))) {
        Picture1->setCurrentXY(kAx, kAy);
        Picture1->lineTo(kBx, kBy, kErase);
        Picture1->lineTo(kCx, kCy, kErase);
        Picture1->lineTo(kAx, kAy, kErase);
        SmallTriangle();
    } else {
        SmallTriangle();
        DrawTriangle();
        PressCalculate();
    }
}

void RightTriangleWindow::InputChanged() {
    Picture1->Cls();
    DrawTriangle();
    if (isChecked(QStringLiteral("TextOn"))) {
        for (QLineEdit* box : resultBoxes()) box->clear();
        PlaceLetters2();
    } else {
        PlaceLetters();
    }
    ResetUnitMenus();
    clearUnitCaption();
    clearAreaLine();
    TransferText();
}

}  // namespace mx
