// The bolt-circle window: its controls and load, the calculation bound to the
// solver, the drawn pattern, the two check boxes, the decimal places, the
// frame hooks (settings, units, ".bcf" files) and the three print commands.
#include "shop/boltcirclewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <numbers>

#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/minutessecondsdialog.h"
#include "widgets/picturebox.h"
#include "widgets/printing.h"
#include "base/qnumbertext.h"
#include "widgets/roundnumbersdialog.h"
#include "base/windowfiles.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "widgets/writtentext.h"
#include "shop/boltcircle.h"
#include "shop/shopfiles.h"

namespace mx {

namespace {

// The given names of the window's controls and menu items: each carries its
// given name as its objectName, by which tests and users' scripts find it.
namespace given {
constexpr QLatin1String centreXLabel{"Label1"};
constexpr QLatin1String centreYLabel{"Label2"};
constexpr QLatin1String diameterLabel{"Label3"};
constexpr QLatin1String holesLabel{"Label4"};
constexpr QLatin1String startAngleLabel{"Label5"};
constexpr QLatin1String centreXBox{"Text1"};
constexpr QLatin1String centreYBox{"Text2"};
constexpr QLatin1String diameterBox{"Text3"};
constexpr QLatin1String holesBox{"Text4"};
constexpr QLatin1String startAngleBox{"Text5"};
constexpr QLatin1String addDmsCheck{"Check2"};
constexpr QLatin1String calculateButton{"Command1"};
constexpr QLatin1String pattern{"Picture1"};
constexpr QLatin1String figureUnitLabel{"Label6"};
constexpr QLatin1String printPicture{"Picture2"};
constexpr QLatin1String anglesOnlyCheck{"Check1"};
constexpr QLatin1String reportBox{"Text6"};
constexpr QLatin1String printReportItem{"TextOnly"};
constexpr QLatin1String printBothItem{"Both"};
constexpr QLatin1String roundNumbersItem{"RoundNumbers"};
}  // namespace given

const QString kTitle = QStringLiteral("Solutions To Bolt Circles");
// The settings line is this key followed by the places, e.g. "Rounding=4"; the constructor loads
// it by this key and settingsLines writes it back the same way.
const QString kRoundingKey = QStringLiteral("Rounding=");
const QString kMessageTitle = QStringLiteral("Mensurex");

// The figure: a circle of fixed size about the box's centre, whatever the
// diameter; only the angles are true.
constexpr double kCentre = 1806;
// With the centre at 1806 and radius 1400 the circle spans 406 to 3206 twips in the 3612-twip
// figure box, leaving 406 on each side.
constexpr double kRadius = 1400;
constexpr double kMarkerRadius = 100;
// Hole numbers stand inside the circle, 100 twips up and left of the point
// at this radius about the centre.
constexpr double kNumberRadius = 1175;
// kNumberOrigin is kCentre less 100, so at angle 0 the label point is (1706 + 1175, 1706) = (2881,
// 1706), 100 twips up and left of (2981, 1806).
constexpr double kNumberOrigin = 1706;
const QColor kCircleColor(0, 0, 255);
const QColor kStartLineColor(255, 150, 150);

FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::BoltCircle);
    setup.title = kTitle;
    // Room for the calculator's controls, which reach 7452 x 5772 twips.
    setup.clientWidthTwips = 7692;
    setup.clientHeightTwips = 6012;
    setup.fileMenuName = QStringLiteral("Files");
    setup.printMenuName = QStringLiteral("PrintIt");
    setup.exitItemName = QStringLiteral("ExitPgm");
    // Each navigation item pairs the target window's name with the given name of its menu item.
    setup.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("GoToRight")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("GoToOblique")}};
    setup.itemNames = {{QStringLiteral("PrntPic"), QStringLiteral("EntFrm")},
                      {QStringLiteral("Hlp"), QStringLiteral("HelpMe")},
                      {QStringLiteral("About"), QStringLiteral("AboutIt")}};
    setup.itemCaptions = {{QStringLiteral("PrintIt"), QStringLiteral("&Print")}};
    setup.settingsFile = QStringLiteral("boltcirc.ini");
    setup.inputsFilter = QStringLiteral("Bolt Circle Files (*.bcf)");
    setup.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::BoltCircle);
    setup.incompleteMessageStyle = StylePlain;
    // The print submenu holds the picture, the report and both.
    setup.printItems = FrameSetup::PrintItems::PictureOnly;
    return setup;
}

// Degrees run counter-clockwise from the positive x axis; y is subtracted because the box's y
// grows downward, so 90 degrees at radius 1400 about 1806 gives (1806, 406), the top of the
// circle.
QPointF pointOnCircle(double radius, double degrees, double origin) {
    const double a = degrees * (std::numbers::pi / 180);
    return {origin + radius * std::cos(a), origin - radius * std::sin(a)};
}

}  // namespace

BoltCircleWindow::BoltCircleWindow(QWidget* parent) : CalculatorFrame(frameSetup(), parent) {
    buildControls();

    placeWindow(kTitle);
    // Round Numbers starts off; inputChanged turns it on once centre X, centre Y, diameter and
    // holes all hold text.
    action(given::roundNumbersItem)->setEnabled(false);

    // Decimal places: kept when a whole number from 1 to 15, else 4.
    globals().boltCircleRounding = validRounding(loadWindowSettings({kRoundingKey}).value(0));
    // The mask is built here and again after Round Numbers; calculate hands it to the solver, so a
    // setting of 4 gives ".0000" and four places in the report.
    roundingMask_ = QString::fromStdString(bolt::roundingMask(globals().boltCircleRounding.toStdString()));

    setCalculateButton(calculateButton_);
    drawEmptyCircle();
}

BoltCircleWindow::~BoltCircleWindow() = default;

void BoltCircleWindow::buildControls() {
    QWidget* area = client();

    // Each placement is left, top, width and height in twips within the client area.
    centreXLabel_ = placeNamed(new QLabel(QStringLiteral("Bolt Circle X Center"), area), given::centreXLabel, 480, 360, 1572, 252);
    centreYLabel_ = placeNamed(new QLabel(QStringLiteral("Bolt Circle Y Center"), area), given::centreYLabel, 480, 960, 1572, 252);
    diameterLabel_ = placeNamed(new QLabel(QStringLiteral("Bolt Circle Diameter"), area), given::diameterLabel, 480, 1560, 1572, 372);
    holesLabel_ = placeNamed(new QLabel(QStringLiteral("Number Of Holes"), area), given::holesLabel, 3600, 360, 1452, 252);
    startAngleLabel_ = placeNamed(new QLabel(QStringLiteral("Start Angle"), area), given::startAngleLabel, 3600, 840, 972, 252);
    centreXBox_ = placeNamed(new QLineEdit(area), given::centreXBox, 2280, 360, 732, 288);
    centreYBox_ = placeNamed(new QLineEdit(area), given::centreYBox, 2280, 960, 732, 288);
    diameterBox_ = placeNamed(new QLineEdit(area), given::diameterBox, 2280, 1560, 732, 288);
    holesBox_ = placeNamed(new QLineEdit(area), given::holesBox, 5280, 360, 732, 288);
    startAngleBox_ = placeNamed(new QLineEdit(area), given::startAngleBox, 5280, 840, 732, 288);
    addDmsCheck_ = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), given::addDmsCheck, 6120, 840, 1332, 252);
    calculateButton_ = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), area), given::calculateButton, 5040, 1320, 1332, 372);

    // The figure box is 3612 twips square, the size the figure constants are laid out on: kCentre
    // is half of it.
    pattern_ = placeNamed(new PictureBox(area), given::pattern, 240, 2160, 3612, 3612);
    pattern_->setBackColor(Qt::white);
    // A child of the figure box at its top right (2160 + 1452 = 3612), so it moves with the figure
    // and is printed with it through figureControls.
    figureUnitLabel_ = placeNamed(new QLabel(pattern_), given::figureUnitLabel, 2160, 0, 1452, 372);
    figureUnitLabel_->setFont(namedFont(QStringLiteral("Times New Roman"), 12, true));
    // Only for printing, in the place of the figure; printing renders the
    // figure itself, so this one stays hidden and empty.
    printPicture_ = placeNamed(new PictureBox(area), given::printPicture, 240, 2160, 3612, 3612);
    printPicture_->setBackColor(Qt::white);
    printPicture_->hide();

    anglesOnlyCheck_ = placeNamed(new QCheckBox(QStringLiteral("Display Angles Only"), area), given::anglesOnlyCheck, 4440, 1800, 2652, 252);
    anglesOnlyCheck_->setToolTip(QStringLiteral("Toggles between Angles and Coordinates"));
    reportBox_ = placeNamed(new QPlainTextEdit(area), given::reportBox, 4320, 2160, 2772, 3612);
    reportBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Tab runs through the five inputs in reading order, then Add D/M/S, Calculate, angles-only
    // and the report.
    QWidget::setTabOrder(centreXBox_, centreYBox_);
    QWidget::setTabOrder(centreYBox_, diameterBox_);
    QWidget::setTabOrder(diameterBox_, holesBox_);
    QWidget::setTabOrder(holesBox_, startAngleBox_);
    QWidget::setTabOrder(startAngleBox_, addDmsCheck_);
    QWidget::setTabOrder(addDmsCheck_, calculateButton_);
    QWidget::setTabOrder(calculateButton_, anglesOnlyCheck_);
    QWidget::setTabOrder(anglesOnlyCheck_, reportBox_);

    KeyFilterOptions options;
    options.resetUnitMenus = [this] { resetUnitMenus(); };
    options.messageStyle = StylePlain;
    setupInputBox(centreXBox_, KeyFilterKind::SignedDecimal, options);
    setupInputBox(centreYBox_, KeyFilterKind::SignedDecimal, options);
    setupInputBox(diameterBox_, KeyFilterKind::Decimal, options);
    setupInputBox(holesBox_, KeyFilterKind::Digit, options);
    setupInputBox(startAngleBox_, KeyFilterKind::Decimal, options);
    setupReportBox(reportBox_);
    const QStringList boxes = {given::centreXBox, given::centreYBox, given::diameterBox,
                               given::holesBox,   given::startAngleBox, given::reportBox};
    setCopyBoxes(boxes);
    setPasteBoxes(boxes);
    setUnitLabel(figureUnitLabel_);

    // The frame's print menu already holds the picture item, from PrintItems::PictureOnly; the
    // report and both items are appended here.
    QMenu* print = menu(QStringLiteral("PrintIt"));
    connect(addMenuItem(print, given::printReportItem, QStringLiteral("Repor&t"),
                        QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, [this] { printReport(); });
    connect(addMenuItem(print, given::printBothItem, QStringLiteral("&Both"),
                        QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, [this] { printBoth(); });
    connect(addEditItem(given::roundNumbersItem, QStringLiteral("Round &Numbers"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), false),
            &QAction::triggered, this, [this] { roundNumbersPicked(); });

    // Every edit of an input clears the old report and figure, so a report on screen belongs to
    // the boxes' current text.
    for (QLineEdit* box : inputBoxes())
        connect(box, &QLineEdit::textChanged, this, [this, box] { inputChanged(box); });
    connect(anglesOnlyCheck_, &QCheckBox::toggled, this, [this] { anglesOnlyToggled(); });
    connect(addDmsCheck_, &QCheckBox::toggled, this, [this] { addDmsToggled(); });
    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(pattern_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { popUpUnitsMenu(button, pos); });
}

// The order matches Inputs and inputsFileValues: X, Y, diameter, holes, start angle; calculate and
// applyInputsGroup index by it.
std::array<QLineEdit*, 5> BoltCircleWindow::inputBoxes() const {
    return {centreXBox_, centreYBox_, diameterBox_, holesBox_, startAngleBox_};
}

// --- The calculation ---

void BoltCircleWindow::calculate() {
    showFileNameOnce(kTitle);
    // The solver gets the box texts as typed; angles-only changes both the checks (a diameter of
    // "0" is not refused) and the form of the report.
    const bolt::Solution s = bolt::solve(
        {centreXBox_->text().toStdString(), centreYBox_->text().toStdString(), diameterBox_->text().toStdString(),
         holesBox_->text().toStdString(), startAngleBox_->text().toStdString()},
        anglesOnlyCheck_->isChecked(), roundingMask_.toStdString());

    // These refusals are decided before any number is read, and return before the figure is
    // cleared or any box rewritten.
    switch (s.outcome) {
    case bolt::Outcome::Incomplete:
        beep();
        showMessage(QStringLiteral("The Form Has Not Been Completed!"), StyleWarning, kMessageTitle, this);
        // Leaving angles-only mode may fill the centre and calculate again.
        anglesOnlyCheck_->setChecked(false);
        return;
    case bolt::Outcome::DiameterNotPositive:
        failCheck(QStringLiteral("Diameter Must Be Greater Than Zero"), diameterBox_);
        return;
    case bolt::Outcome::HolesNotPositive:
        failCheck(QStringLiteral("Number Of Holes Must Be Greater Than Zero"), holesBox_);
        return;
    default:
        break;
    }

    if (startAngleBox_->text().isEmpty()) writeBoxText(startAngleBox_, QStringLiteral("0"));
    // clearPattern redraws the empty circle and sets the solid style that the start line and
    // markers are drawn in.
    clearPattern();
    // Boxes that held a degree sign now hold decimal degrees.
    const std::string* read[] = {&s.inputs.centreX, &s.inputs.centreY, &s.inputs.diameter,
                                 &s.inputs.holes, &s.inputs.startAngle};
    const auto boxes = inputBoxes();
    // A start angle typed with a degree sign, for one, comes back as decimal degrees and replaces
    // the box's text; a box whose text already matches is left alone.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QString text = QString::fromStdString(*read[i]);
        if (boxes[i]->text() != text) writeBoxText(boxes[i], text);
    }
    // Drawn for every outcome that reaches here; Overflow and TooLarge clear it again below, and
    // for SilentEnd startDrawn is still false, so nothing is drawn.
    drawPattern(s);

    switch (s.outcome) {
    // Refusals keep what the user typed, so that it can be mended, and draw
    // no part of a pattern.
    case bolt::Outcome::Overflow:
        clearPattern();
        beep();
        showMessage(QStringLiteral("An Unexpected Error Has Occured.\r\n"
                                   "Try Reducing the Number of Holes In The Pattern."),
                    StyleWarning, kMessageTitle, this);
        // Focus goes back to the first input box whichever value was refused.
        focusBox(centreXBox_);
        return;
    case bolt::Outcome::TooLarge:
        clearPattern();
        beep();
        showMessage(QStringLiteral("The value is too large to calculate."), StyleWarning, kMessageTitle, this);
        focusBox(centreXBox_);
        return;
    case bolt::Outcome::SilentEnd:
        return;  // the empty circle stays, no report
    default:
        break;
    }
    // report_ keeps the solver's CR LF lines, which printContent splits on; the box is given LF
    // line ends instead.
    report_ = QString::fromStdString(s.report);
    reportBox_->setPlainText(QString(report_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    focusBox(centreXBox_);
}

// When angles-only was on, unchecking it runs anglesOnlyToggled, which may refuse the same zero
// with a message of its own; when it was off, setChecked changes nothing.
void BoltCircleWindow::failCheck(const QString& message, QLineEdit* focus) {
    beep();
    showMessage(message, StyleWarning, kMessageTitle, this);
    focusBox(focus);
    anglesOnlyCheck_->setChecked(false);
}

void BoltCircleWindow::focusBox(QLineEdit* box) {
    focusWholeText(box);
    // The box is also recorded in the globals by its given name, e.g. "Text1" for centre X.
    globals().focusedBox = box->objectName();
}

// --- The figure ---

void BoltCircleWindow::drawEmptyCircle() {
    // The current point is left at the centre, where drawPattern's start line begins.
    pattern_->setCurrentXY(kCentre, kCentre);
    pattern_->setDrawStyle(PictureBox::LineStyle::DashDot);
    pattern_->circle(kCentre, kCentre, kRadius, kCircleColor);
}

void BoltCircleWindow::clearPattern() {
    pattern_->clear();
    drawEmptyCircle();
    pattern_->setDrawStyle(PictureBox::LineStyle::Solid);
}

void BoltCircleWindow::drawPattern(const bolt::Solution& s) {
    if (!s.startDrawn) return;
    // The start line from the centre to hole 1, which carries no number.
    const QPointF first = pointOnCircle(kRadius, s.startAngle, kCentre);
    // lineTo starts from the current point that drawEmptyCircle left at the centre.
    pattern_->lineTo(first.x(), first.y(), kStartLineColor);
    pattern_->circle(first.x(), first.y(), kMarkerRadius, pattern_->foreColor());
    int hole = 2;
    for (double angle : s.holeAngles) {
        // Each hole starts again from the centre; print writes at the current point, so that point
        // is moved to the label before printing.
        pattern_->setCurrentXY(kCentre, kCentre);
        const QPointF at = pointOnCircle(kRadius, angle, kCentre);
        pattern_->circle(at.x(), at.y(), kMarkerRadius, pattern_->foreColor());
        // numberHoles holds below 41 holes, so a pattern of 40 is numbered and one of 41 is not;
        // hole 1 carries no number in either case.
        if (s.numberHoles) {
            const QPointF label = pointOnCircle(kNumberRadius, angle, kNumberOrigin);
            pattern_->setCurrentXY(label.x(), label.y());
            pattern_->print(qt::signedNumberText(hole));
        }
        ++hole;
    }
}

// --- Handlers ---

void BoltCircleWindow::inputChanged(QLineEdit* box) {
    // The start angle may be empty, so editing it does not change whether Round Numbers is
    // offered.
    if (box != startAngleBox_)
        action(given::roundNumbersItem)
            ->setEnabled(!centreXBox_->text().isEmpty() && !centreYBox_->text().isEmpty() &&
                         !diameterBox_->text().isEmpty() && !holesBox_->text().isEmpty());
    // The unit label shown on the figure goes with the old result.
    figureUnitLabel_->setText(QString());
    reportBox_->clear();
    clearPattern();
}

void BoltCircleWindow::anglesOnlyToggled() {
    const bool anglesOnly = anglesOnlyCheck_->isChecked();
    // Empty centre boxes get 0 whichever way the box was toggled, before any check.
    if (centreXBox_->text().isEmpty()) writeBoxText(centreXBox_, QStringLiteral("0"));
    if (centreYBox_->text().isEmpty()) writeBoxText(centreYBox_, QStringLiteral("0"));
    const auto refuse = [this](const QString& message, QLineEdit* box) {
        beep();
        showMessage(message, StylePlain, kMessageTitle, this);
        focusBox(box);
        // Both centre boxes are set back to 0, whatever they held.
        writeBoxText(centreXBox_, QStringLiteral("0"));
        writeBoxText(centreYBox_, QStringLiteral("0"));
        // From checked this runs the handler once more, which finds the same fault.
        anglesOnlyCheck_->setChecked(false);
    };
    // A box is missing when it reads exactly "0", or when it is empty and angles-only has just
    // been checked; unchecking with an empty box is not refused.
    const auto missing = [anglesOnly](const QLineEdit* box) {
        return box->text() == QLatin1String("0") || (box->text().isEmpty() && anglesOnly);
    };
    if (missing(diameterBox_)) {
        refuse(QStringLiteral("Diameter Must Be Greater Than Zero"), diameterBox_);
        return;
    }
    if (missing(holesBox_)) {
        refuse(QStringLiteral("Number Of Holes Must Be Greater Than Zero"), holesBox_);
        return;
    }
    // Angles carry no unit: the Units menu is off in angles-only mode.
    setUnitsMenuOffered(!anglesOnly);
    const auto usable = [](const QLineEdit* box) {
        return !box->text().isEmpty() && box->text() != QLatin1String("0");
    };
    // Only when both boxes hold something other than empty or "0" is the calculation run again for
    // the new mode.
    if (usable(diameterBox_) && usable(holesBox_)) pressCalculate();
}

void BoltCircleWindow::addDmsToggled() {
    // Only checking opens the dialog; the dialog's own clearing of the box comes back here and
    // stops at this test.
    if (!addDmsCheck_->isChecked()) return;
    // The dialog clears the check box on OK and Cancel; no calculation follows.
    MinutesSecondsDialog::run(MinutesSecondsCopy::BoltCircle, {{addDmsCheck_, QString(), startAngleBox_, true}}, this);
}

void BoltCircleWindow::roundNumbersPicked() {
    // The places live in globals().boltCircleRounding, which the dialog reads and sets through the
    // two functions passed here.
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::BoltCircle, this,
                                 {[] { return globals().boltCircleRounding; },
                                  [](const QString& places) { globals().boltCircleRounding = places; }});
    // The mask is rebuilt from whatever the setting holds now, and the calculation is run again
    // with it.
    roundingMask_ = QString::fromStdString(bolt::roundingMask(globals().boltCircleRounding.toStdString()));
    pressCalculate();
}

// --- Frame hooks ---

QStringList BoltCircleWindow::settingsLines() const { return {kRoundingKey + globals().boltCircleRounding}; }

// The holes box and start angle hold a count and an angle, so only the centre and diameter take
// part in units.
QList<QLineEdit*> BoltCircleWindow::unitInputs() const { return {centreXBox_, centreYBox_, diameterBox_}; }

QList<QLineEdit*> BoltCircleWindow::unitConvertedInputs() const { return {centreXBox_, centreYBox_, diameterBox_}; }

// Six values: the five boxes in inputBoxes order, then the angles-only line, the order
// applyInputsGroup reads back.
QStringList BoltCircleWindow::inputsFileValues() const {
    return {centreXBox_->text(), centreYBox_->text(), diameterBox_->text(), holesBox_->text(), startAngleBox_->text(),
            shop::anglesOnlyLine(anglesOnlyCheck_->isChecked())};
}

bool BoltCircleWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::BoltCircle, group);
}

void BoltCircleWindow::applyInputsGroup(const QStringList& group) {
    const auto boxes = inputBoxes();
    for (int i = 0; i < group.size(); ++i) {
        if (i < int(boxes.size()))
            writeBoxText(boxes[std::size_t(i)], group[i]);
        else  // a change runs the check box's handler
            anglesOnlyCheck_->setChecked(shop::anglesOnlyFromLine(group[i]));
    }
}

// Both tests read the report box, which inputChanged empties on any edit, so they pass only after
// a solved calculation with no edit since.
bool BoltCircleWindow::hasSaveableResult() const { return !reportBox_->toPlainText().isEmpty(); }

bool BoltCircleWindow::hasPrintableResult() const { return !reportBox_->toPlainText().isEmpty(); }

PictureBox* BoltCircleWindow::figure() const { return pattern_; }

// The unit label is printed with the figure it sits on.
QList<QWidget*> BoltCircleWindow::figureControls() const { return {figureUnitLabel_}; }

// --- Printing ---

void BoltCircleWindow::printPictureCommand() { printContent(PrintedContent::Picture); }

void BoltCircleWindow::printReport() { printContent(PrintedContent::Report); }

void BoltCircleWindow::printBoth() { printContent(PrintedContent::Both); }

void BoltCircleWindow::printContent(PrintedContent content) {
    // The report box only tells whether there is anything to print; what is
    // printed is the report of the last calculation.
    if (refuseNothingToPrint(this, hasPrintableResult())) return;
    // A report of 7 lines, each ending in CR LF, splits into 8 parts with the last empty; dropping
    // it keeps a blank line off the end of the printout.
    QStringList reportLines = report_.split(QStringLiteral("\r\n"));
    if (!reportLines.isEmpty() && reportLines.last().isEmpty()) reportLines.removeLast();
    const bool picture = content != PrintedContent::Report;
    const bool report = content != PrintedContent::Picture;
    printCopies(this, [&](PrinterDocument& document) {
        document.setFont(namedFont(QStringLiteral("Times New Roman"), 18, true));
        // One blank line, and a second when the picture is printed, come before the title in size
        // 24.
        document.printLine();
        if (picture) document.printLine();
        document.printLine(QStringLiteral("Mensurex Bolt Circle Report"), 24);
        document.printLine();
        document.printLine();
        // A failure is reported there; a broken printer would only repeat it.
        if (picture && !printPictureBox(document, *pattern_, figureControls(), 1000, 1500))
            return false;
        // Ten blank lines stand between the picture and the report when both are printed.
        if (picture && report)
            for (int i = 0; i < 10; ++i) document.printLine();
        if (report)
            for (const QString& line : reportLines) document.printLine(line);
        return true;
    });
}

}  // namespace mx
