// The right-triangle window's figure: the reference triangle, its letters in
// the two layouts, the solved triangle to scale, and the echo of the inputs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "widgets/valuemarking.h"
#include "widgets/picturebox.h"
#include "widgets/writtentext.h"
#include "base/qnumbertext.h"
#include "triangles/right/rightdisplay.h"
#include "triangles/right/righttrianglewindow.h"

namespace mx {

namespace {

// Draws the right-triangle figure: the reference triangle in blue from fixed vertex places, the
// six letters in one of two layouts chosen by the textOn switch, and the solved triangle scaled
// over it when the shape switch is on. Each letter is marked given or computed by comparing a
// caption of the chosen pair with the value's caption. inputChanged resets the figure, result
// boxes, unit menus and caption, then echoEnters the typed inputs. shapeToggled redraws only once
// a triangle has been solved.
constexpr double kAx = right::kFigureAx, kAy = right::kFigureAy;
constexpr double kBx = right::kFigureBx, kBy = right::kFigureBy;
constexpr double kCx = right::kFigureCx, kCy = right::kFigureCy;

const QColor kTriangleBlue(0, 0, 255);
const QColor kUncoveredGrey(172, 172, 200);
// Drawing a line again in this white removes it; drawScaledTriangle and shapeToggled rely on this.
const QColor kErase(255, 255, 255);

}  // namespace

// Which values are given follows from the pair picked, whatever the captions show.
bool RightTriangleWindow::givenFirst(std::string_view label) const {
    // An exact string match: a caption that differs by any character counts as not given.
    return right::pairInfo(pair_).firstCaption == label;
}

bool RightTriangleWindow::givenSecond(std::string_view label) const {
    return right::pairInfo(pair_).secondCaption == label;
}

// The angles are looked for only among second captions and side a only among first captions; sides
// b and c may be either.
bool RightTriangleWindow::givenB() const { return givenSecond("Angle B"); }

bool RightTriangleWindow::givenC() const { return givenSecond("Angle C"); }

bool RightTriangleWindow::givenSideA() const { return givenFirst("Length of side a"); }

bool RightTriangleWindow::givenSideB() const {
    return givenFirst("Length of side b") || givenSecond("Length of side b");
}

bool RightTriangleWindow::givenSideC() const {
    return givenFirst("Length of side c") || givenSecond("Length of side c");
}

// Position and marking are set first because print uses the current point and the current marking.
void RightTriangleWindow::printLetter(double x, double y, const QString& text, bool given) {
    figureBox_->setCurrentXY(x, y);
    markFigureText(figureBox_, given);
    figureBox_->print(text);
}

// Each lineTo starts at the current point, so the three calls close the path A, B, C, A.
void RightTriangleWindow::drawTriangle() {
    figureBox_->setCurrentXY(kAx, kAy);
    figureBox_->lineTo(kBx, kBy, kTriangleBlue);
    figureBox_->lineTo(kCx, kCy, kTriangleBlue);
    figureBox_->lineTo(kAx, kAy, kTriangleBlue);
}

void RightTriangleWindow::placeOutsideLetters() {
    // A is the right angle and is always marked given.
    printLetter(1500, 2750, QStringLiteral("A"), true);
    printLetter(1500, 400, QStringLiteral("B"), givenB());
    printLetter(3750, 2750, QStringLiteral("C"), givenC());
    printLetter(1450, 1575, QStringLiteral("c"), givenSideC());
    printLetter(2575, 2750, QStringLiteral("b"), givenSideB());
    printLetter(2675, 1475, QStringLiteral("a"), givenSideA());
    // Puts the marking back to computed so that later text is drawn black.
    markFigureText(figureBox_, false);
}

void RightTriangleWindow::placeInsideLetters() {
    printLetter(1625, 2575, QStringLiteral("A"), true);
    // With textOn off, only A is printed in the inside layout.
    if (!switches().textOn) return;
    printLetter(1610, 700, QStringLiteral("B"), givenB());
    printLetter(3500, 2575, QStringLiteral("C"), givenC());
    printLetter(2650, 1475, QStringLiteral("a"), givenSideA());
    printLetter(2600, 2575, QStringLiteral("b"), givenSideB());
    printLetter(1625, 1575, QStringLiteral("c"), givenSideC());
}

void RightTriangleWindow::drawReferenceFigure() {
    figureBox_->clear();
    drawTriangle();
    if (switches().textOn)
        placeInsideLetters();
    else
        placeOutsideLetters();
}

void RightTriangleWindow::drawScaledTriangle() {
    const bool shapeOn = switches().shape;
    // An empty result from scaledVertices means the legs are too short to scale.
    const auto scaled = right::scaledVertices(sideB_, sideC_);
    if (!scaled) {
        // Legs too short to scale at three decimals: the reference triangle
        // stands in for the shape (there is nothing drawn to wipe).
        if (shapeOn) drawTriangle();
        return;
    }
    const double bx = scaled->bx, by = scaled->by, cx = scaled->cx, cy = scaled->cy;

    // The parts of the reference triangle the scaled one leaves uncovered.
    if (sideB_ > sideC_) {
        figureBox_->line(bx, by, kBx, kBy, kUncoveredGrey);
        figureBox_->line(kBx, kBy, kCx, kCy, kUncoveredGrey);
    } else if (sideB_ < sideC_) {
        figureBox_->line(kBx, kBy, kCx, kCy, kUncoveredGrey);
        figureBox_->line(kCx, kCy, cx, cy, kUncoveredGrey);
    }

    figureBox_->setCurrentXY(kAx, kAy);
    figureBox_->lineTo(bx, by, kTriangleBlue);
    figureBox_->lineTo(cx, cy, kTriangleBlue);
    figureBox_->lineTo(kAx, kAy, kTriangleBlue);
    // With the shape off, the scaled triangle is drawn and then traced again in white. The grey
    // uncovered lines stay.
    if (!shapeOn) {
        figureBox_->lineTo(bx, by, kErase);
        figureBox_->lineTo(cx, cy, kErase);
        figureBox_->lineTo(kAx, kAy, kErase);
    }
}

void RightTriangleWindow::echoInputs() {
    if (!switches().textOn) return;
    // Marks the box as given and copies the input's text as typed, without rounding.
    auto echo = [this](QLineEdit* box, const QLineEdit* input) {
        markResultBox(box, true);
        writeBoxText(box, input->text());
    };
    if (givenFirst("Length of side a")) echo(sideABox_, firstInputBox_);
    if (givenFirst("Length of side b")) echo(sideBBox_, firstInputBox_);
    if (givenFirst("Length of side c")) echo(sideCBox_, firstInputBox_);
    if (givenSecond("Length of side b")) echo(sideBBox_, secondInputBox_);
    if (givenSecond("Length of side c")) echo(sideCBox_, secondInputBox_);
    if (givenSecond("Angle B")) echo(angleBBox_, secondInputBox_);
    if (givenSecond("Angle C")) echo(angleCBox_, secondInputBox_);
}

void RightTriangleWindow::shapeToggled() {
    // The menu has already moved the check mark. Without a solved triangle
    // there is nothing to redraw.
    if (angleB_ == 0 || angleC_ == 0 || sideB_ == 0 || sideC_ == 0) return;
    if (switches().shape) {
        // Shape on: the reference triangle is traced in white and the scaled one is drawn in its
        // place.
        figureBox_->setCurrentXY(kAx, kAy);
        figureBox_->lineTo(kBx, kBy, kErase);
        figureBox_->lineTo(kCx, kCy, kErase);
        figureBox_->lineTo(kAx, kAy, kErase);
        drawScaledTriangle();
    } else {
        // Shape off: the scaled triangle is erased, the reference triangle is redrawn, and
        // Calculate is pressed so the results and letters are shown again.
        drawScaledTriangle();
        drawTriangle();
        pressCalculate();
    }
}

void RightTriangleWindow::inputChanged() {
    figureBox_->clear();
    drawTriangle();
    if (switches().textOn) {
        // The result boxes are emptied before echoInputs runs, so the echoed inputs are not
        // cleared.
        for (QLineEdit* box : resultBoxes()) box->clear();
        placeInsideLetters();
    } else {
        placeOutsideLetters();
    }
    resetUnitMenus();
    clearUnitCaption();
    clearAreaLine();
    echoInputs();
}

}  // namespace mx
