// The polygon window: its controls, what a change of the sides, an option or
// the dimension empties and redraws, the calculation's checks and results, the
// figure, the conversion of the dimension and the .pgf files.
#include "shop/polygonwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/appearance.h"
#include "widgets/listopening.h"
#include "base/globals.h"
#include "widgets/picturebox.h"
#include "base/qnumbertext.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"
#include "shop/polygon.h"
#include "shop/shopfiles.h"
#include "shop/truthvalue.h"

namespace mx {

namespace {

// The given names of the window's controls and menu items: each carries its
// given name as its objectName, by which tests and users' scripts find it.
namespace given {
constexpr QLatin1String sidesFrame{"Frame1"};
constexpr QLatin1String sidesList{"Combo1"};
constexpr QLatin1String wantedFrame{"Frame4"};
constexpr QLatin1String inscribedOption{"Option4"};
constexpr QLatin1String circumscribedOption{"Option5"};
constexpr QLatin1String dimensionFrame{"Frame3"};
constexpr QLatin1String acrossFlatsOption{"Option1"};
constexpr QLatin1String flatCornerOption{"Option2"};
constexpr QLatin1String oneFlatOption{"Option3"};
constexpr QLatin1String dimensionLabel{"Label2"};
constexpr QLatin1String dimensionBox{"Text1"};
constexpr QLatin1String calculateButton{"Command1"};
constexpr QLatin1String sketch{"Picture1"};
constexpr QLatin1String diameterBox{"Text2"};
constexpr QLatin1String figureUnitLabel{"Label3"};
constexpr QLatin1String areaLabel{"Label1"};
constexpr QLatin1String printPicture{"Picture2"};
}  // namespace given

const QString kTitle = QStringLiteral("Solutions To Polygons");
const QString kMensurex = QStringLiteral("Mensurex");
const QString kIncomplete = QStringLiteral("The Form Has Not Been Completed!");
const QString kTooMany = QStringLiteral("Can Not Exceed 36 Sides!");
const QString kTooFew = QStringLiteral("The Number of Sides Must Be Greater Than 2!");
const QString kTooLarge = QStringLiteral("The value is too large to calculate.");

// The figure's fixed sketch: every polygon has the same circumradius on screen.
constexpr double kCentre = 1842;
constexpr double kOutline = polygon::kOutlineRadius;
constexpr double kArrowLength = 150;
constexpr double kArrowHalfWidth = 60;
const QColor kOutlineColor(0, 0, 255);
const QColor kCircleColor(0, 0, 0);
const QColor kDimensionColor(255, 0, 0);

FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::Polygon);
    setup.title = kTitle;
    // Room for the calculator's controls, which reach 8052 x 4092 twips.
    setup.clientWidthTwips = 8292;
    setup.clientHeightTwips = 4332;
    setup.fileMenuName = QStringLiteral("File");
    setup.exitItemName = QStringLiteral("ExitPgm");
    setup.printItems = FrameSetup::PrintItems::WindowOnly;
    setup.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RIght")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("Bolt")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sine")}};
    setup.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("Print")},
                      {QStringLiteral("Inches"), QStringLiteral("Inch2")},
                      {QStringLiteral("Inches2Millimeters"), QStringLiteral("Inch2MM")},
                      {QStringLiteral("Millimeters"), QStringLiteral("Mill2")},
                      {QStringLiteral("Millimeters2Inches"), QStringLiteral("MM2Inch")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    // This window returns to the menu with Ctrl+M.
    setup.itemShortcuts = {{QStringLiteral("Menu"), QKeySequence(Qt::CTRL | Qt::Key_M)}};
    setup.inputsFilter = QStringLiteral("Polygon Files (*.pgf)");
    setup.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::Polygon);
    setup.incompleteMessageStyle = StylePlain;
    return setup;
}

// A label on the white figure that sizes itself to its text.
QLabel* figureLabel(QWidget* parent, QLatin1String name, double l, double t, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    moveTwips(label, l, t);
    label->adjustSize();
    return label;
}

// An option button whose given width cuts its caption short at the font
// the system gives it ("Circumscribed" lost its "d") is widened to show the
// caption whole, as far as the frame that holds it has room to its right.
void showWholeCaption(QRadioButton* option) {
    const int wanted = option->sizeHint().width();
    if (option->width() >= wanted) return;
    const int room = option->parentWidget()->contentsRect().right() + 1 - option->x();
    option->resize(std::min(wanted, std::max(option->width(), room)), option->height());
}

void setFigureLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

}  // namespace

PolygonWindow::PolygonWindow(QWidget* parent) : CalculatorFrame(frameSetup(), parent) {
    buildControls();
    // Placement and caption.
    placeWindow(kTitle);
    // The list of sides; the box keeps its "6".
    {
        const QSignalBlocker quiet(sidesList_);
        for (int sides = polygon::kMinSides; sides <= polygon::kMaxSides; ++sides)
            sidesList_->addItem(QString::number(sides));
        // The item of the box's "6", so that leaving the box picks nothing.
        sidesList_->setCurrentIndex(sidesList_->findText(QStringLiteral("6")));
    }
    // Across Flats for the even 6, Inscribed; their handlers run.
    acrossFlatsOption_->setChecked(true);
    offerOddSidesOptions(false);
    inscribedOption_->setChecked(true);
    // The hexagon.
    drawPolygon();
    // Enter anywhere presses Calculate.
    setCalculateButton(calculateButton_);
    sidesList_->setFocus();
}

PolygonWindow::~PolygonWindow() {
    // The list's focus leaves it while the window goes: no handler runs then.
    sidesList_->disconnect(this);
}

void PolygonWindow::buildControls() {
    QWidget* area = client();

    sidesFrame_ = placeNamed(new QGroupBox(QStringLiteral("Sides In Polygon"), area), given::sidesFrame, 240, 240, 1452, 1212);
    sidesList_ = placeNamed(new QComboBox(sidesFrame_), given::sidesList, 240, 600, 972, 288);
    makeTypedList(sidesList_);
    setListValues(sidesList_, ListValues::Numbers);
    sidesList_->setMaxVisibleItems(12);

    wantedFrame_ = placeNamed(new QGroupBox(QStringLiteral("Polygon"), area), given::wantedFrame, 1920, 240, 2052, 1212);
    inscribedOption_ = placeNamed(new QRadioButton(QStringLiteral("Inscribed"), wantedFrame_), given::inscribedOption, 360, 480, 1332, 252);
    circumscribedOption_ = placeNamed(new QRadioButton(QStringLiteral("Circumscribed"), wantedFrame_), given::circumscribedOption, 360, 840, 1332, 252);
    for (QRadioButton* option : {inscribedOption_, circumscribedOption_}) showWholeCaption(option);

    dimensionFrame_ = placeNamed(new QGroupBox(QStringLiteral("Polygon Dimension"), area), given::dimensionFrame, 240, 1800, 3732, 2292);
    acrossFlatsOption_ = placeNamed(new QRadioButton(QStringLiteral("Across Flats"), dimensionFrame_), given::acrossFlatsOption, 240, 480, 1332, 252);
    flatCornerOption_ = placeNamed(new QRadioButton(QStringLiteral("Across 1 Flat and 1 Sharp Corner"), dimensionFrame_), given::flatCornerOption,
                         240, 960, 3012, 252);
    oneFlatOption_ = placeNamed(new QRadioButton(QStringLiteral("Across 1 Flat"), dimensionFrame_), given::oneFlatOption, 1680, 480, 1452, 252);
    dimensionLabel_ = placeNamed(new QLabel(QStringLiteral("Print Dimension:"), dimensionFrame_), given::dimensionLabel, 240, 1560, 1212, 252);
    dimensionBox_ = placeNamed(new QLineEdit(dimensionFrame_), given::dimensionBox, 1680, 1560, 612, 288);
    calculateButton_ = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), dimensionFrame_), given::calculateButton, 2520, 1560, 1092, 372);

    sketch_ = placeNamed(new PictureBox(area), given::sketch, 4320, 360, 3732, 3732);
    sketch_->setBackColor(Qt::white);
    diameterBox_ = placeNamed(new QLineEdit(sketch_), given::diameterBox, 1500, 1740, 732, 288);
    diameterBox_->setReadOnly(true);
    QPalette white = diameterBox_->palette();
    white.setColor(QPalette::Base, Qt::white);
    diameterBox_->setPalette(white);
    figureUnitLabel_ = figureLabel(sketch_, given::figureUnitLabel, 120, 60,
                         namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    areaLabel_ = figureLabel(sketch_, given::areaLabel, 120, 380, namedFont(QStringLiteral("Times New Roman"), 9.6, true));
    // Receives the window's picture for printing; never shown.
    printPicture_ = placeNamed(new PictureBox(area), given::printPicture, 4320, 360, 3732, 3732);
    printPicture_->hide();

    QWidget::setTabOrder(sidesList_, inscribedOption_);
    QWidget::setTabOrder(inscribedOption_, circumscribedOption_);
    QWidget::setTabOrder(circumscribedOption_, acrossFlatsOption_);
    QWidget::setTabOrder(acrossFlatsOption_, flatCornerOption_);
    QWidget::setTabOrder(flatCornerOption_, oneFlatOption_);
    QWidget::setTabOrder(oneFlatOption_, dimensionBox_);
    QWidget::setTabOrder(dimensionBox_, diameterBox_);
    QWidget::setTabOrder(diameterBox_, calculateButton_);

    KeyFilterOptions inputOptions;
    inputOptions.messageStyle = StylePlain;
    setupInputBox(dimensionBox_, KeyFilterKind::Decimal, inputOptions);
    setupResultBox(diameterBox_);
    setupList(sidesList_, KeyFilterKind::Digit);
    setCopyBoxes({given::dimensionBox, given::diameterBox});
    setPasteBoxes({given::dimensionBox, given::diameterBox});
    setUnitLabel(figureUnitLabel_);

    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(sidesList_, &QComboBox::editTextChanged, this, [this] { sidesEdited(); });
    connect(sidesList_, &QComboBox::activated, this, [this] { sidesPicked(); });
    for (QRadioButton* option : {acrossFlatsOption_, flatCornerOption_, oneFlatOption_, inscribedOption_, circumscribedOption_})
        connect(option, &QRadioButton::toggled, this, [this](bool on) { if (on) optionChanged(); });
    connect(dimensionBox_, &QLineEdit::textChanged, this, [this] { dimensionChanged(); });
    connect(sketch_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& at) { popUpUnitsMenu(button, at); });
}

// --- Changes ---

void PolygonWindow::showDiameter(const QString& text) {
    hasDiameter_ = !text.isEmpty();
    if (!hasDiameter_) {
        diameterBox_->clear();
        return;
    }
    writeBoxText(diameterBox_, text);
}

void PolygonWindow::clearResults() {
    showDiameter(QString());
    setFigureLabel(figureUnitLabel_, QString());
    setFigureLabel(areaLabel_, QString());
    resetUnitMenus();
}

void PolygonWindow::sidesEdited() {
    // The list's current item follows a text that names one, so that leaving
    // the box is not taken for a pick of that item.
    if (const int index = sidesList_->findText(sidesList_->currentText()); index >= 0 && index != sidesList_->currentIndex()) {
        const QSignalBlocker quiet(sidesList_);
        sidesList_->setCurrentIndex(index);
    }
    if (qt::leadingNumber(sidesList_->currentText()) > polygon::kMaxSides) {
        refuseSides(polygon::Check::TooManySides);
        return;
    }
    drawPolygon();
    dimensionBox_->clear();
    clearResults();
}

void PolygonWindow::refuseSides(polygon::Check refusal) {
    const bool tooFew = refusal == polygon::Check::TooFewSides;
    mx::beep();
    showMessage(tooFew ? kTooFew : kTooMany, StylePlain, kMensurex, this);
    if (tooFew) {
        dimensionBox_->clear();
        clearResults();
    }
    // The hexagon again, drawn by the change this runs.
    writeBoxText(sidesList_, QStringLiteral("6"));
    focusWholeText(sidesList_);
    // A refusal while a key is typed: the box places its caret after the
    // key's handling, so the selection is made again once that is over.
    QTimer::singleShot(0, sidesList_, [list = sidesList_] {
        if (list->hasFocus()) focusWholeText(list);
    });
}

void PolygonWindow::sidesPicked() {
    drawPolygon();
    dimensionBox_->clear();
    clearResults();
    dimensionBox_->setFocus();
}

void PolygonWindow::optionChanged() {
    showDiameter(QString());
    drawPolygon();
    setFigureLabel(areaLabel_, QString());
    if (!dimensionBox_->text().isEmpty()) pressCalculate();
}

void PolygonWindow::dimensionChanged() {
    drawPolygon();
    clearResults();
}

// --- The calculation ---

void PolygonWindow::calculate() {
    polygon::Inputs in;
    in.sides = sidesList_->currentText().toStdString();
    in.dimension = dimensionBox_->text().toStdString();
    in.acrossFlats = acrossFlatsOption_->isChecked();
    in.acrossFlatCorner = flatCornerOption_->isChecked();
    in.oneFlat = oneFlatOption_->isChecked();
    in.flatCornerEnabled = oddSidesOffered_;
    in.wanted = inscribedOption_->isChecked()   ? polygon::Wanted::Inscribed
                : circumscribedOption_->isChecked() ? polygon::Wanted::Circumscribed
                                       : polygon::Wanted::None;

    const polygon::Check sides = polygon::checkSides(in.sides);
    if (sides != polygon::Check::Passed) {
        refuseSides(sides);
        return;
    }
    showFileNameOnce(kTitle);
    const polygon::Result result = polygon::solve(in);
    if (result.check != polygon::Check::Passed) {
        mx::beep();
        showMessage(result.check == polygon::Check::OutOfRange ? kTooLarge : kIncomplete, StylePlain, kMensurex,
                    this);
        // No result of another dimension may stay beside this one.
        showDiameter(QString());
        setFigureLabel(areaLabel_, QString());
        focusWholeText(dimensionBox_);
        return;
    }
    if (in.wanted != polygon::Wanted::None) {
        showDiameter(QString::fromStdString(result.diameterText));
        drawDimensionCircle(result.overlayRadius);
    }
    setFigureLabel(areaLabel_, QString::fromStdString(result.areaCaption));
    areaLabel_->setToolTip(QString::fromStdString(result.areaTooltip));
    focusWholeText(diameterBox_);
}

// --- The figure ---

void PolygonWindow::drawPolygon() {
    const double value = qt::leadingNumber(sidesList_->currentText());
    const auto sides = polygon::sidesOf(sidesList_->currentText().toStdString());
    if (value <= 2 || !sides) {
        sketch_->clear();
        return;
    }
    // Across Flats for an even polygon, flat to corner for an odd one; one
    // flat stays whatever the parity. Selecting runs that option's change,
    // which draws again, one level deep.
    const bool odd = std::fmod(value / 2, 1.0) != 0;
    if (!oneFlatOption_->isChecked()) (odd ? flatCornerOption_ : acrossFlatsOption_)->setChecked(true);
    offerOddSidesOptions(odd);

    sketch_->clear();
    const int n = *sides;
    const double rad = std::numbers::pi / 180;
    const double step = 360.0 / n;
    // An even polygon has vertical flats left and right, an odd one a corner up.
    const double start = n % 2 == 0 ? 180.0 / n : 90.0;
    auto corner = [&](double angle) {
        return QPointF(kOutline * std::cos(angle * rad) + kCentre, kCentre - kOutline * std::sin(angle * rad));
    };
    const QPointF first = corner(n * step + start);
    sketch_->setCurrentXY(first.x(), first.y());
    if (!acrossFlatsOption_->isChecked() && !flatCornerOption_->isChecked() && !oneFlatOption_->isChecked()) return;
    for (int k = 1; k <= n; ++k) {
        const QPointF p = corner(start + k * step);
        sketch_->lineTo(p.x(), p.y(), kOutlineColor);
    }
}

void PolygonWindow::offerOddSidesOptions(bool odd) {
    oddSidesOffered_ = odd;
    acrossFlatsOption_->setEnabled(!odd);
    flatCornerOption_->setEnabled(odd);
}

void PolygonWindow::drawDimensionCircle(double radius) {
    const double left = kCentre - radius, right = kCentre + radius;
    sketch_->circle(kCentre, kCentre, radius, kCircleColor);
    sketch_->line(left + kArrowLength, kCentre, right - kArrowLength, kCentre, kDimensionColor);
    // Closed arrowheads with their tips on the circle.
    for (const auto& [tip, base] : {std::pair{left, left + kArrowLength}, std::pair{right, right - kArrowLength}}) {
        sketch_->line(tip, kCentre, base, kCentre + kArrowHalfWidth, kDimensionColor);
        sketch_->lineTo(base, kCentre - kArrowHalfWidth, kDimensionColor);
        sketch_->lineTo(tip, kCentre, kDimensionColor);
    }
}

// --- Units ---

QList<QLineEdit*> PolygonWindow::unitInputs() const { return {dimensionBox_}; }
QList<QLineEdit*> PolygonWindow::unitConvertedInputs() const { return {dimensionBox_}; }

void PolygonWindow::convertUnits(LengthUnit target) {
    if (dimensionBox_->text().isEmpty()) {
        mx::beep();
        showMessage(kIncomplete, StylePlain, kMensurex, this);
        return;
    }
    CalculatorFrame::convertUnits(target);
    // The unit label sizes itself to its new text.
    figureUnitLabel_->adjustSize();
}

// --- The .pgf file ---

QStringList PolygonWindow::inputsFileValues() const {
    auto truth = [](const QRadioButton* option) { return shop::truthLine(option->isChecked()); };
    return {sidesList_->currentText(), truth(inscribedOption_), truth(circumscribedOption_), truth(acrossFlatsOption_),
            truth(oneFlatOption_), truth(flatCornerOption_), dimensionBox_->text()};
}

bool PolygonWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::Polygon, group);
}

void PolygonWindow::applyInputsGroup(const QStringList& group) {
    QRadioButton* optionOfLine[] = {nullptr, inscribedOption_, circumscribedOption_, acrossFlatsOption_, oneFlatOption_, flatCornerOption_};
    for (int i = 0; i < group.size(); ++i) {
        const QString& line = group[i];
        if (i == 0)
            writeBoxText(sidesList_, line);
        else if (i == 6)
            writeBoxText(dimensionBox_, line);
        else if (readTruthValue(line.toStdString()).value_or(false))
            optionOfLine[i]->setChecked(true);
    }
}

bool PolygonWindow::hasSaveableResult() const { return hasDiameter_; }
bool PolygonWindow::hasPrintableResult() const { return hasDiameter_; }
PictureBox* PolygonWindow::figure() const { return sketch_; }

}  // namespace mx
