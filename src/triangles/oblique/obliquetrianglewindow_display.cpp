// The oblique-triangle window's results display and figure: the six values in
// their boxes or printed on the figure, given ones bold red, the reference
// triangle with its letters, and the solved triangle to scale.
#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "common/valuemarking.h"
#include "common/globals.h"
#include "common/picturebox.h"
#include "common/qnumbertext.h"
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


QString ObliqueTriangleWindow::Round(double x) const { return qt::DisplayRound(x, places()); }

// Which values are given follows from the combination picked, whatever the captions show.
bool ObliqueTriangleWindow::isGiven(const QString& name) const {
    const auto& c = oblique::combinations()[combination_ - 1];
    const std::string n = name.toStdString();
    return c.label1 == n || c.label2 == n || c.label3 == n;
}

// --- Display ---

void ObliqueTriangleWindow::showResults() {
    if (isChecked(QStringLiteral("DIDMSO")))
        DegreesO();
    else
        NotDegreesO();
    SmallObl();
}

void ObliqueTriangleWindow::NotDegreesO() {
    if (!presentStored(false)) runTimeErrorStop(oblique::Outcome::Overflow);
}

// Only the sides are replaced by their shown values; the angles stay as solved.
void ObliqueTriangleWindow::DegreesO() {
    if (!presentStored(true)) runTimeErrorStop(oblique::Outcome::Overflow);
}

bool ObliqueTriangleWindow::presentStored(bool dms) {
    oblique::Results& r = oblique::results();
    const auto s = oblique::shown(r.full, r.working, places(), dms);
    if (!s) return false;
    Picture1->Cls();
    DrawOblique();
    r.working = s->working;
    for (int i = 0; i < 6; ++i) presentValue(i, QString::fromStdString(s->texts[i]));
    if (isChecked(QStringLiteral("TextOn"))) DoLetters2();
    return true;
}

// A value in its result box: bold red when given, regular black when computed,
// its beginning in view.
void ObliqueTriangleWindow::showInBox(QLineEdit* box, const QString& text, bool given) {
    markResultBox(box, given);
    box->setText(text);
    box->setCursorPosition(0);
}

void ObliqueTriangleWindow::presentValue(int index, const QString& text) {
    const oblique::FigureValue& v = oblique::kFigureValues[index];
    const bool given = isGiven(QLatin1String(v.name));
    if (isChecked(QStringLiteral("TextOn"))) {
        showInBox(resultBox(QLatin1String(v.box)), text, given);
    } else {
        const QString line = QLatin1String(v.letter) + QLatin1Char('=') + text;
        QPointF at = v.outside;
        // Side c's value stands left of the triangle's left side: a long one is
        // moved left so that the side does not run through it.
        if (index == 5) {
            const QFontMetricsF fm(twipsFont(Picture1->drawFont(), given));
            const double bottom = at.y() + fm.height();
            const double sideX = oblique::kRefA.x() + (oblique::kRefA.y() - bottom) *
                                                          (oblique::kRefB.x() - oblique::kRefA.x()) /
                                                          (oblique::kRefA.y() - oblique::kRefB.y());
            at.setX(std::max(0.0, std::min(at.x(), sideX - 45 - fm.horizontalAdvance(line))));
        }
        Picture1->setCurrentXY(at.x(), at.y());
        markFigureText(Picture1, given);
        Picture1->print(line);
    }
}

// --- Figure ---

void ObliqueTriangleWindow::drawReferenceFigure() {
    Picture1->Cls();
    DrawOblique();
    if (isChecked(QStringLiteral("TextOn")))
        DoLetters2();
    else
        DoLetters();
}

void ObliqueTriangleWindow::DrawOblique() {
    Picture1->setCurrentXY(oblique::kRefA.x(), oblique::kRefA.y());
    Picture1->lineTo(oblique::kRefB.x(), oblique::kRefB.y(), kLineColor);
    Picture1->lineTo(oblique::kRefC.x(), oblique::kRefC.y(), kLineColor);
    Picture1->lineTo(oblique::kRefA.x(), oblique::kRefA.y(), kLineColor);
}

void ObliqueTriangleWindow::printLetters(bool inside) {
    for (const oblique::FigureValue& v : oblique::kFigureValues) {
        const bool given = isGiven(QLatin1String(v.name));
        const QPointF at = inside ? v.inside : v.outside;
        markFigureText(Picture1, given);
        Picture1->setCurrentXY(at.x(), at.y());
        Picture1->print(QLatin1String(v.letter));
    }
}

void ObliqueTriangleWindow::DoLetters() {
    printLetters(false);
    markFigureText(Picture1, false);
}

void ObliqueTriangleWindow::DoLetters2() {
    if (isChecked(QStringLiteral("TextOn"))) printLetters(true);
}

void ObliqueTriangleWindow::SmallObl() {
    // A triangle whose scaled coordinates would not be finite is not drawn.
    const auto s = oblique::scaleTriangle(oblique::results().full);
    if (!s) return;
    Picture1->setCurrentXY(s->a.x(), s->a.y());
    Picture1->lineTo(s->c.x(), s->c.y(), kLineColor);
    Picture1->lineTo(s->b.x(), s->b.y(), kLineColor);
    Picture1->lineTo(s->a.x(), s->a.y(), kLineColor);
}

void ObliqueTriangleWindow::TransferText() {
    if (!isChecked(QStringLiteral("TextOn"))) return;
    const QList<QPair<QLabel*, QLineEdit*>> inputs = {{Label1, Text1}, {Label2, Text2}, {Label3, Text3}};
    for (const auto& [caption, input] : inputs) {
        for (const oblique::FigureValue& v : oblique::kFigureValues) {
            if (caption->text() != QLatin1String(v.name)) continue;
            showInBox(resultBox(QLatin1String(v.box)), input->text(), true);
        }
    }
}

}  // namespace mx
