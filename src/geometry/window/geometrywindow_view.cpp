// The geometry window's drawing and its view: the drawing passes, extents,
// fit, scroll and zoom, and the layout that follows a resize.
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

#include "widgets/platform.h"
#include "widgets/twips.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/window/geometrywindowparts.h"

namespace mx {

using namespace geometry;
using namespace geometrywindowparts;

// --- Drawing ---

double GeometryWindow::pointMargin() const {
    // The half-size of the point cross follows the drawing's unit, inches or millimetres.
    return state_.unit() == LengthUnit::Inches ? kPointMarkInches : kPointMarkMillimeters;
}

void GeometryWindow::drawCrossHairs() {
    const float l = picture_->scaleLeft(), t = picture_->scaleTop();
    const float w = picture_->scaleWidth(), h = picture_->scaleHeight();
    // The cross-hairs are drawn at half the scale width and half the scale height, each spanning
    // the full visible scale along its own axis.
    picture_->drawLine(w / 2, t, w / 2, t + h, kCrossHairColor, true);
    picture_->drawLine(l, h / 2, l + w, h / 2, kCrossHairColor, true);
}

void GeometryWindow::drawCircles() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !state_.noNumbers;
    // Counts are array lengths, not entity counts: each circle takes kCircleSlot values, x, y,
    // radius, then its number at +3.
    for (int i = 0; i < a.circleCount; i += kCircleSlot) {
        const double x = a.circleData[i], y = a.circleData[i + 1], r = a.circleData[i + 2];
        pickEntity(EntityKind::Circle, i);
        bool labelled = true;
        // Drawing and labelling are decided apart: labelled starts true and may be changed by the
        // filter call, so the number depends on that flag and on the no-numbers setting, not on
        // whether the circle was drawn.
        if (shownByFilter(a.circleData[i + 3], &labelled)) picture_->drawCircle(x, y, r, drawColor_);
        if (numbers && labelled) picture_->print(x - r, y, numberText(a.circleData[i + 3]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawLines() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !state_.noNumbers;
    // A line slot is x1, y1, x2, y2, then its number at +4; its rests sit at the same index in
    // lineRests.
    for (int i = 0; i < a.lineCount; i += kLineSlot) {
        const double x1 = a.lineData[i], y1 = a.lineData[i + 1];
        const double x2 = a.lineData[i + 2], y2 = a.lineData[i + 3];
        pickEntity(EntityKind::Line, i);
        bool labelled = true;
        if (shownByFilter(a.lineData[i + 4], &labelled))
            picture_->drawLine(x1, y1, x2, y2, drawColor_, false, {a.lineRests[i], a.lineRests[i + 1]},
                               {a.lineRests[i + 2], a.lineRests[i + 3]});
        if (numbers && labelled)
            picture_->print(x1 - (x1 - x2) / 2, y1 - (y1 - y2) / 2,
                            numberText(a.lineData[i + 4]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawPointMark(double x, double y, const QColor& color) {
    const double s = pointMargin();
    // The mark is an X of two diagonals, each reaching s from the point along both axes.
    picture_->drawLine(x - s, y + s, x + s, y - s, color);
    picture_->drawLine(x + s, y + s, x - s, y - s, color);
}

void GeometryWindow::drawPoints() {
    const EntityArrays& a = store_.arrays();
    const bool numbers = !state_.noNumbers;
    // A point slot is x, y, then its number at +2.
    for (int i = 0; i < a.pointCount; i += kPointSlot) {
        const double x = a.pointData[i], y = a.pointData[i + 1];
        pickEntity(EntityKind::Point, i);
        bool labelled = true;
        if (shownByFilter(a.pointData[i + 2], &labelled)) drawPointMark(x, y, drawColor_);
        if (numbers && labelled) picture_->print(x, y, numberText(a.pointData[i + 2]) + QLatin1Char(' '));
    }
}

void GeometryWindow::drawEntities() {
    // The cross-hairs go first so that every entity is drawn over them.
    drawCrossHairs();
    drawCircles();
    drawLines();
    drawPoints();
}

void GeometryWindow::paintAll() {
    // The picture is cleared first; clearShowHide below redraws without clearing.
    picture_->clear();
    drawEntities();
}

void GeometryWindow::clearShowHide() {
    showHideActive_ = false;
    state_.clearEntityLists();
    for (QComboBox* list : entityLists_) list->clear();
    drawEntities();
}

// --- View ---

PictureOffset GeometryWindow::offset() const {
    return PictureOffset::fromScale(picture_->scaleWidth(), picture_->scaleHeight());
}

void GeometryWindow::reloadArrays() {
    const StoreResult loaded = store_.reload(offset());
    // A failed reload is reported only when the work file exists, so a drawing with no work file
    // loads silently.
    if (!loaded && QFile::exists(store_.workFilePath())) reportWorkFile(loaded);
}

void GeometryWindow::redraw() {
    reloadArrays();
    paintAll();
}

void GeometryWindow::updateExtents() {
    // The previous extents are passed in along with the arrays and the point margin.
    extents_ = measureExtents(store_.arrays(), pointMargin(), extents_);
}

void GeometryWindow::setScrollRanges(const ScrollRanges& r) {
    hScroll_->setRange(r.hMin, r.hMax);
    // The vertical bar's Min is its high end, shown at the top.
    vScroll_->setRange(r.vMax, r.vMin);
}

bool GeometryWindow::updateScrollRanges() {
    // The halves are kept for fitView and for later range updates.
    halfScaleHeight_ = picture_->scaleHeight() / 2;
    halfScaleWidth_ = picture_->scaleWidth() / 2;
    const auto ranges = scrollRanges(extents_, halfScaleWidth_, halfScaleHeight_);
    // When no ranges can be worked out, both bars keep their old ranges and the caller is told.
    if (!ranges) return false;
    setScrollRanges(*ranges);
    return true;
}

Fit::Outcome GeometryWindow::fitToMeasured() {
    const auto cannotFit = [this] {
        mx::beep();
        showMessage(QStringLiteral("Cannot fit the view to the drawing."), StyleWarning,
                    kMessageTitle, this);
        return Fit::Outcome::Failed;
    };
    if (!updateScrollRanges()) return cannotFit();
    // The zoom read-out shows 0 as soon as ranges are set, before the fit is known to succeed.
    zoomLabel_->setText(QStringLiteral("0"));
    const Fit fit = fitView(extents_, halfScaleWidth_, halfScaleHeight_, fitMargins());
    if (fit.outcome == Fit::Outcome::Failed) return cannotFit();
    // Outcomes other than Failed and Fitted return without touching the scale, the bars or the
    // drawing.
    if (fit.outcome != Fit::Outcome::Fitted) return fit.outcome;
    picture_->setScaleSize(fit.scaleWidth, fit.scaleHeight);
    vScroll_->setValue(fit.centreY);
    hScroll_->setValue(fit.centreX);
    // The arrays are reloaded with the offset of the new scale and then repainted.
    redraw();
    return fit.outcome;
}

FitMargins GeometryWindow::fitMargins() const {
    FitMargins m{double(picture_->width()), double(picture_->height()),
                 kFitEdgePixels, kFitEdgePixels, kFitEdgePixels, kFitEdgePixels};
    if (state_.noNumbers) return m;
    // A number is printed from its entity's leftmost side (a circle), middle
    // (a line) or centre (a point) to the right and down, so room for the
    // widest number the drawing holds, written in its widest digit, is kept
    // on the right, and room for a line of text below.
    const QFontMetricsF fm(picture_->font());
    // The widest of the ten digits is used, so any number fits whatever digits it has.
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    // The count is taken from the last number, at least 1: last number 123 reserves three digits,
    // and an empty drawing still reserves one.
    const qsizetype digits = QString::number(std::max(store_.lastNumber(), 1)).size();
    m.right += fm.horizontalAdvance(QLatin1Char(' ')) + digits * digit;
    m.bottom += fm.height();
    return m;
}

Fit::Outcome GeometryWindow::fitToExtents() {
    // The extents are measured for this fit alone and reset afterwards, as widenScroll does.
    updateExtents();
    const Fit::Outcome outcome = fitToMeasured();
    resetExtents();
    return outcome;
}

void GeometryWindow::widenScroll() {
    updateExtents();
    updateScrollRanges();
    resetExtents();
}

void GeometryWindow::hScrollChanged(int value) {
    // Scrolling turns off Delete and Remove and turns Place It back on, then moves the scale's
    // left edge to the bar's value and repaints.
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    placeItButton_->setEnabled(true);
    picture_->setScaleLeft(static_cast<float>(value));
    paintAll();
    scrollXLabel_->setText(QString::number(value));
}

void GeometryWindow::vScrollChanged(int value) {
    toolButtons_.value(QStringLiteral("Delete"))->setEnabled(false);
    showRemove(false);
    placeItButton_->setEnabled(true);
    picture_->setScaleTop(static_cast<float>(value));
    paintAll();
    scrollYLabel_->setText(QString::number(value));
}

void GeometryWindow::showZoom() {
    zoomLabel_->setText(numberText(state_.zoomFactor()) + QLatin1Char('x'));
}

// --- Layout ---

bool GeometryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Resizes of the client while loading are ignored; otherwise the toolbar is stretched to the
    // new width, and any enlarged layout is left before the drawing area is laid out again.
    if (watched == client() && event->type() == QEvent::Resize && !loading_) {
        toolbar_->setGeometry(0, 0, client()->width(), toolbar_->height());
        if (enlarged_) leaveEnlargedLayout();
        layOutDrawingArea();
    }
    // The read-out check runs for every watched event, not only resizes.
    clearReadOutOver(watched, event);
    return CalculatorFrame::eventFilter(watched, event);
}

void GeometryWindow::layOutDrawingArea() {
    enlarged_ = false;
    enlargeButton_->setText(QStringLiteral("+"));
    for (const char* key : {"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID"})
        toolButtons_.value(QString::fromLatin1(key))->setEnabled(true);
    // Connect needs two entities to join.
    connectToolFromFile();
    // On screens 7200 twips tall or less (5 inches) the tool buttons are re-enabled but the
    // drawing area keeps its size and position.
    if (pxToTwips(Platform::get().screenHeightPx()) <= 7200) return;

    // The height left below the 1.75-inch top and above the bottom gap becomes the drawing's
    // height.
    const double scaleHeight = pxToInches(client()->height());
    double h = scaleHeight - drawingBottomGap_ - 1.75;
    // The drawing keeps its shape. Sized from the height alone it may reach
    // past the right edge, the vertical bar beside it out of sight: then
    // the width the window leaves it decides, and the height follows.
    const int room = client()->width() - inchesToPx(0.278) - vScroll_->width();
    // For example h = 6 with aspect 1.5 gives a width of 4 in; if 0.278 in plus 4 in plus the bar
    // passes the client's right edge, h becomes the room in inches times 1.5, and no room at all
    // gives 0.
    if (h > 0 && inchesToPx(0.278) + inchesToPx(h / drawingAspect_) + vScroll_->width() > client()->width())
        h = room > 0 ? pxToInches(room) * drawingAspect_ : 0;
    // When h is 0 or less the picture is not moved, and the bars below follow its current
    // geometry.
    if (h > 0) placeInches(picture_, 0.278, 1.75, h / drawingAspect_, h);
    const QRect p = picture_->geometry();
    // The bars hug the picture's right and bottom edges, and the enlarge button sits at the corner
    // where they meet.
    vScroll_->setGeometry(p.right() + 1, p.top(), vScroll_->width(), p.height());
    hScroll_->setGeometry(p.left(), p.bottom() + 1, p.width(), hScroll_->height());
    for (QLabel* l : readOutLabels()) l->move(l->x(), twipsToPx(1.583 * kTwipsPerInch));
    // The lower read-outs sit 0.275 in below the horizontal bar's top edge.
    const int lowerTop = p.bottom() + 1 + twipsToPx(0.275 * kTwipsPerInch);
    for (QLabel* l : lowerReadOutLabels()) l->move(l->x(), lowerTop);
    enlargeButton_->move(hScroll_->geometry().right() + 1, vScroll_->geometry().bottom() + 1);
    drawingBackdrop_->setGeometry(p);

    reloadArrays();
    paintAll();
    placeItButton_->setEnabled(true);
    enlarged_ = false;
    enlargeButton_->setText(QStringLiteral("+"));
    for (QGroupBox* panel : toolPanels()) panel->move(panel->x(), twipsToPx(0.5 * kTwipsPerInch));
    placeItButton_->show();
    // The enlarge button is shown only when the window's share of the screen height is at least
    // 0.9.
    enlargeButton_->setVisible(screenHeightShare() >= 0.9f);
}

}  // namespace mx
