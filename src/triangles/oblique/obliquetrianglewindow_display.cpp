// The oblique-triangle window's results display and figure: the six values in
// their boxes or printed on the figure, given ones bold red, the reference
// triangle with its letters, and the solved triangle to scale.
#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "widgets/valuemarking.h"
#include "base/globals.h"
#include "widgets/picturebox.h"
#include "widgets/writtentext.h"
#include "base/qnumbertext.h"
#include "triangles/oblique/obliquetrianglewindow.h"
#include "triangles/oblique/obliquedisplay.h"
#include "triangles/oblique/obliquefigure.h"
#include "triangles/oblique/obliqueresults.h"

namespace mx {

namespace {
const QColor kLineColor(0, 0, 255);

// The figure's font as it is drawn: sized in twips (a point is 20 twips).
QFont twipsFont(QFont f, bool bold) {
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    f.setPixelSize(std::max(1, int(std::lround(points * 20))));
    f.setBold(bold);
    return f;
}
}  // namespace


QString ObliqueTriangleWindow::rounded(double x) const { return qt::displayRound(x, places()); }

// Which values are given follows from the combination picked, whatever the captions show.
bool ObliqueTriangleWindow::isGiven(const QString& name) const {
    const auto& c = oblique::combinations()[combination_ - 1];
    const std::string n = name.toStdString();
    return c.firstCaption == n || c.secondCaption == n || c.thirdCaption == n;
}

// --- Display ---

void ObliqueTriangleWindow::showResults() {
    if (switches().dms)
        showInDegreesMinutesSeconds();
    else
        showInDecimalDegrees();
    drawScaledTriangle();
}

void ObliqueTriangleWindow::showInDecimalDegrees() {
    if (!presentStored(false)) runTimeErrorStop(oblique::Outcome::Overflow);
}

// Only the sides are replaced by their shown values; the angles stay as solved.
void ObliqueTriangleWindow::showInDegreesMinutesSeconds() {
    if (!presentStored(true)) runTimeErrorStop(oblique::Outcome::Overflow);
}

bool ObliqueTriangleWindow::presentStored(bool dms) {
    oblique::Results& r = oblique::results();
    const auto s = oblique::shown(r.full, r.working, places(), dms);
    if (!s) return false;
    figureBox_->clear();
    drawTriangle();
    r.working = s->working;
    for (int i = 0; i < 6; ++i) presentValue(i, QString::fromStdString(s->texts[i]));
    if (switches().textOn) placeInsideLetters();
    return true;
}

// A value in its result box: bold red when given, regular black when computed,
// shown from its beginning (as the frame shows every value it writes).
void ObliqueTriangleWindow::showInBox(QLineEdit* box, const QString& text, bool given) {
    markResultBox(box, given);
    writeBoxText(box, text);
}

void ObliqueTriangleWindow::presentValue(int index, const QString& text) {
    const oblique::FigureValue& v = oblique::kFigureValues[index];
    const bool given = isGiven(QLatin1String(v.name));
    if (switches().textOn) {
        showInBox(valueBoxes_[std::size_t(index)], text, given);
    } else {
        const QString line = QLatin1String(v.letter) + QLatin1Char('=') + text;
        QPointF at = v.outside;
        // Side c's value stands left of the triangle's left side: a long one is
        // moved left so that the side does not run through it.
        if (index == 5) {
            const QFontMetricsF fm(twipsFont(figureBox_->drawFont(), given));
            const double bottom = at.y() + fm.height();
            const double sideX = oblique::kRefA.x() + (oblique::kRefA.y() - bottom) *
                                                          (oblique::kRefB.x() - oblique::kRefA.x()) /
                                                          (oblique::kRefA.y() - oblique::kRefB.y());
            at.setX(std::max(0.0, std::min(at.x(), sideX - 45 - fm.horizontalAdvance(line))));
        }
        figureBox_->setCurrentXY(at.x(), at.y());
        markFigureText(figureBox_, given);
        figureBox_->print(line);
    }
}

// --- Figure ---

void ObliqueTriangleWindow::drawReferenceFigure() {
    figureBox_->clear();
    drawTriangle();
    if (switches().textOn)
        placeInsideLetters();
    else
        placeOutsideLetters();
}

void ObliqueTriangleWindow::drawTriangle() {
    figureBox_->setCurrentXY(oblique::kRefA.x(), oblique::kRefA.y());
    figureBox_->lineTo(oblique::kRefB.x(), oblique::kRefB.y(), kLineColor);
    figureBox_->lineTo(oblique::kRefC.x(), oblique::kRefC.y(), kLineColor);
    figureBox_->lineTo(oblique::kRefA.x(), oblique::kRefA.y(), kLineColor);
}

void ObliqueTriangleWindow::printLetters(bool inside) {
    for (const oblique::FigureValue& v : oblique::kFigureValues) {
        const bool given = isGiven(QLatin1String(v.name));
        const QPointF at = inside ? v.inside : v.outside;
        markFigureText(figureBox_, given);
        figureBox_->setCurrentXY(at.x(), at.y());
        figureBox_->print(QLatin1String(v.letter));
    }
}

void ObliqueTriangleWindow::placeOutsideLetters() {
    printLetters(false);
    markFigureText(figureBox_, false);
}

void ObliqueTriangleWindow::placeInsideLetters() {
    if (switches().textOn) printLetters(true);
}

void ObliqueTriangleWindow::drawScaledTriangle() {
    // A triangle whose scaled coordinates would not be finite is not drawn.
    const auto s = oblique::scaleTriangle(oblique::results().full);
    if (!s) return;
    figureBox_->setCurrentXY(s->a.x(), s->a.y());
    figureBox_->lineTo(s->c.x(), s->c.y(), kLineColor);
    figureBox_->lineTo(s->b.x(), s->b.y(), kLineColor);
    figureBox_->lineTo(s->a.x(), s->a.y(), kLineColor);
}

void ObliqueTriangleWindow::echoInputs() {
    if (!switches().textOn) return;
    for (int input = 0; input < 3; ++input) {
        const QString caption = inputCaption(input);
        for (std::size_t i = 0; i < std::size(oblique::kFigureValues); ++i) {
            if (caption != QLatin1String(oblique::kFigureValues[i].name)) continue;
            showInBox(valueBoxes_[i], inputBoxes_[std::size_t(input)]->text(), true);
        }
    }
}

}  // namespace mx
