// The sine-plate window: its controls, the Regular and Compound layouts, the
// calculation's checks and results, the unit items, Round Numbers, the .sin
// files and the mouse's Units pop-up.
#include "shop/sineplatewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/appearance.h"
#include "widgets/listopening.h"
#include "base/globals.h"
#include "widgets/windownames.h"
#include "widgets/minutessecondsdialog.h"
#include "base/qnumbertext.h"
#include "widgets/roundnumbersdialog.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "widgets/writtentext.h"
#include "shop/shopfiles.h"
#include "shop/sineplate.h"
#include "shop/truthvalue.h"

namespace mx {

namespace {

// The given names of the window's controls and menu items: each carries its
// given name as its objectName, by which tests and users' scripts find it.
namespace given {
constexpr QLatin1String spacingFrame{"Frame1"};
constexpr QLatin1String spacingList{"Combo1"};
constexpr QLatin1String angleTypeFrame{"Frame2"};
constexpr QLatin1String regularOption{"Option1"};
constexpr QLatin1String compoundOption{"Option2"};
constexpr QLatin1String firstAngleLabel{"Label1"};
constexpr QLatin1String firstAngleBox{"Text1"};
constexpr QLatin1String firstAngleDmsCheck{"Check1"};
constexpr QLatin1String topAngleLabel{"Label2"};
constexpr QLatin1String topAngleBox{"Text2"};
constexpr QLatin1String topAngleDmsCheck{"Check2"};
constexpr QLatin1String resultUnitLabel{"Label7"};
constexpr QLatin1String calculateButton{"Command1"};
constexpr QLatin1String buildupLabel{"Label3"};
constexpr QLatin1String buildupBox{"Text3"};
constexpr QLatin1String topBuildupLabel{"Label5"};
constexpr QLatin1String topBuildupBox{"Text4"};
constexpr QLatin1String roundNumbersItem{"RoundNumbers"};
}  // namespace given

const QString kLoadTitle = QStringLiteral("Solutions To Sine Plates");
const QString kTitle = QStringLiteral("Solutions To Sines");
const QString kIncomplete = QStringLiteral("You Haven't Completed The Form");
const QString kOver90 = QStringLiteral("Angle Must Be 90 Degrees Or Less");
const QString kTooLarge = QStringLiteral("The value is too large to calculate.");
const QString kRegularBuildup = QStringLiteral("            Buildup=");
const QString kTopAngleCaption = QStringLiteral("Top Angle:");

FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::SinePlate);
    setup.title = kLoadTitle;
    setup.clientWidthTwips = 7008;
    setup.clientHeightTwips = 3672;
    setup.fileMenuName = QStringLiteral("File");
    setup.exitItemName = QStringLiteral("Exit");
    setup.printItems = FrameSetup::PrintItems::WindowOnly;
    setup.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltCirc")}};
    setup.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("PrintSine")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    setup.inputsFilter = QStringLiteral("Sine Files (*.sin)");
    setup.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::SinePlate);
    setup.incompleteMessageStyle = StylePlain;
    return setup;
}

}  // namespace

SinePlateWindow::SinePlateWindow(QWidget* parent) : CalculatorFrame(frameSetup(), parent) {
    buildControls();
    connect(addEditItem(given::roundNumbersItem, QStringLiteral("Round &Numbers"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), false),
            &QAction::triggered, this, [this] { roundNumbersPicked(); });

    // Placement.
    placeWindow(kLoadTitle);
    // The start spacing, then the list of one to twenty inches.
    for (int inches = 1; inches <= 20; ++inches)
        spacingList_->addItem(qt::signedNumberText(inches) + QStringLiteral("\" "));
    // With no item selected, the list's text is only what writeBoxText puts there, so the start
    // spacing 5" stands without picking any of the twenty items.
    spacingList_->setCurrentIndex(-1);
    writeBoxText(spacingList_, QStringLiteral("5\""));
    // Round Numbers waits for the angles.
    action(given::roundNumbersItem)->setEnabled(false);
    // Regular mode, whose layout runs now.
    regularOption_->setChecked(true);
    // The second angle and the results wait.
    compoundShown_ = false;
    showRows(Results::None);
    // The places start at 4 at every load.
    globals().sinePlateRounding = 4;
    // Enter anywhere presses Calculate.
    setCalculateButton(calculateButton_);
    // The spacing list gets the first focus, matching the head of the tab order set in
    // buildControls.
    spacingList_->setFocus();
}

// Each control is a child of the client area or of one of its frames, placed in twips and tagged
// with its given name. The handlers are connected only at the end, so building the controls runs
// none of them.
void SinePlateWindow::buildControls() {
    QWidget* area = client();
    // The filter lets eventFilter see mouse releases on the bare client surface for the Units
    // pop-up.
    area->installEventFilter(this);

    spacingFrame_ = placeNamed(new QGroupBox(QStringLiteral("Center Spacing"), area), given::spacingFrame, 480, 360, 2052, 1212);
    spacingList_ = placeNamed(new QComboBox(spacingFrame_), given::spacingList, 600, 480, 972, 288);
    makeTypedList(spacingList_);
    setListValues(spacingList_, ListValues::Numbers);
    // Twenty visible rows match the twenty inch items, so the drop-down shows them all without
    // scrolling.
    spacingList_->setMaxVisibleItems(20);

    angleTypeFrame_ = placeNamed(new QGroupBox(QStringLiteral("Angle Type"), area), given::angleTypeFrame, 480, 1920, 2052, 1332);
    regularOption_ = placeNamed(new QRadioButton(QStringLiteral("Regular"), angleTypeFrame_), given::regularOption, 240, 480, 1332, 252);
    compoundOption_ = placeNamed(new QRadioButton(QStringLiteral("Compound"), angleTypeFrame_), given::compoundOption, 240, 840, 1332, 252);

    // The caption comes from firstAngleCaption; compoundShown_ starts false, so this is the
    // regular caption.
    firstAngleLabel_ = placeNamed(new QLabel(firstAngleCaption(), area), given::firstAngleLabel, 3120, 600, 1332, 252);
    firstAngleBox_ = placeNamed(new QLineEdit(area), given::firstAngleBox, 4680, 600, 732, 288);
    firstAngleDmsCheck_ = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), given::firstAngleDmsCheck, 5640, 600, 1212, 252);
    topAngleLabel_ = placeNamed(new QLabel(kTopAngleCaption, area), given::topAngleLabel, 3120, 1200, 972, 252);
    topAngleBox_ = placeNamed(new QLineEdit(area), given::topAngleBox, 4680, 1200, 732, 288);
    topAngleDmsCheck_ = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), given::topAngleDmsCheck, 5640, 1200, 1212, 252);

    // Empty until a calculation writes the unit name into it; angleChanged empties it again.
    resultUnitLabel_ = placeNamed(new QLabel(area), given::resultUnitLabel, 2760, 1800, 1572, 252);
    resultUnitLabel_->setFont(namedFont(QStringLiteral("Times New Roman"), QApplication::font().pointSizeF()));
    calculateButton_ = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), area), given::calculateButton, 4320, 1800, 1212, 372);

    buildupLabel_ = placeNamed(new QLabel(kRegularBuildup, area), given::buildupLabel, 3120, 2400, 1212, 252);
    buildupBox_ = placeNamed(new QLineEdit(area), given::buildupBox, 4560, 2400, 1092, 288);
    topBuildupLabel_ = placeNamed(new QLabel(QStringLiteral("Top Buildup="), area), given::topBuildupLabel, 3120, 3000, 1092, 252);
    topBuildupBox_ = placeNamed(new QLineEdit(area), given::topBuildupBox, 4560, 3000, 1092, 288);
    // Both result boxes are read-only, so only calculate writes them.
    for (QLineEdit* box : {buildupBox_, topBuildupBox_}) {
        box->setReadOnly(true);
        setupResultBox(box);
    }

    // Tab runs through the spacing, the two options, each angle box with its D/M/S check, then
    // Calculate, and last the two result boxes.
    QWidget::setTabOrder(spacingList_, regularOption_);
    QWidget::setTabOrder(regularOption_, compoundOption_);
    QWidget::setTabOrder(compoundOption_, firstAngleBox_);
    QWidget::setTabOrder(firstAngleBox_, firstAngleDmsCheck_);
    QWidget::setTabOrder(firstAngleDmsCheck_, topAngleBox_);
    QWidget::setTabOrder(topAngleBox_, topAngleDmsCheck_);
    QWidget::setTabOrder(topAngleDmsCheck_, calculateButton_);
    QWidget::setTabOrder(calculateButton_, buildupBox_);
    QWidget::setTabOrder(buildupBox_, topBuildupBox_);

    KeyFilterOptions inputOptions;
    inputOptions.messageStyle = StylePlain;
    // Both angle boxes take decimal keys and report refused keys in the same plain style as the
    // calculation's messages.
    setupInputBox(firstAngleBox_, KeyFilterKind::Decimal, inputOptions);
    setupInputBox(topAngleBox_, KeyFilterKind::Decimal, inputOptions);
    setupList(spacingList_, KeyFilterKind::DigitOrPoint);
    setUnitLabel(resultUnitLabel_);

    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    // toggled also fires for the option being switched off, so the on test runs only the chosen
    // option's layout, once per switch.
    connect(regularOption_, &QRadioButton::toggled, this, [this](bool on) { if (on) showRegularLayout(); });
    connect(compoundOption_, &QRadioButton::toggled, this, [this](bool on) { if (on) showCompoundLayout(); });
    // textChanged also fires when the program writes or clears a box. So the D/M/S rewrite in
    // calculate, values read from a file and the layouts' clearing all pass through angleChanged.
    connect(firstAngleBox_, &QLineEdit::textChanged, this, [this] { angleChanged(); });
    connect(topAngleBox_, &QLineEdit::textChanged, this, [this] { angleChanged(); });
    // Unticking a check runs nothing; addMinutesAndSeconds opens its dialog only on a tick.
    connect(firstAngleDmsCheck_, &QCheckBox::toggled, this, [this](bool on) { addMinutesAndSeconds(on); });
    connect(topAngleDmsCheck_, &QCheckBox::toggled, this, [this](bool on) { addMinutesAndSeconds(on); });
}

// --- Layouts and changes ---

void SinePlateWindow::showRegularLayout() {
    // compoundShown_ is set before showRows and firstAngleCaption, because both read it.
    compoundShown_ = false;
    showRows(Results::None);
    firstAngleLabel_->setText(firstAngleCaption());
    buildupLabel_->setText(kRegularBuildup);
    // Clearing an angle box that held text emits textChanged, so angleChanged also runs and puts
    // the result unit back to inches.
    for (QLineEdit* box : {firstAngleBox_, topAngleBox_, buildupBox_, topBuildupBox_}) box->clear();
    // No buildup stands now, so hasSaveableResult reports nothing to save until the next
    // calculation.
    hasBuildup_ = false;
    enableRoundNumbersIfComplete();
    updateClipboardBoxes();
}

QString SinePlateWindow::firstAngleCaption() const {
    return compoundShown_ ? QStringLiteral("Bottom Angle:") : QStringLiteral("Required Angle:");
}

void SinePlateWindow::showCompoundLayout() {
    // Set before showRows so the top-angle row appears, and before the caption is read so it says
    // "Bottom Angle:".
    compoundShown_ = true;
    showRows(Results::None);
    for (QLineEdit* box : {buildupBox_, topBuildupBox_, firstAngleBox_, topAngleBox_}) box->clear();
    hasBuildup_ = false;
    firstAngleLabel_->setText(firstAngleCaption());
    // Regular restores its own buildup caption in showRegularLayout, so the two layouts keep
    // swapping this label.
    buildupLabel_->setText(QStringLiteral("Bottom Buildup="));
    enableRoundNumbersIfComplete();
    updateClipboardBoxes();
}

// Any edit to either angle throws away the shown results. A buildup never stands beside angles it
// was not worked out from.
void SinePlateWindow::angleChanged() {
    showRows(Results::None);
    buildupBox_->clear();
    topBuildupBox_->clear();
    hasBuildup_ = false;
    enableRoundNumbersIfComplete();
    // The results that come next are in inches.
    setResultUnit(LengthUnit::Inches);
    // The unit label stays empty until the next calculation writes the unit name.
    resultUnitLabel_->clear();
    updateClipboardBoxes();
}

// The item is on only when the first angle has text and, in the compound layout, the top angle
// too. For example, Compound with "30" and an empty top box keeps it off, while Regular with "30"
// turns it on.
void SinePlateWindow::enableRoundNumbersIfComplete() {
    action(given::roundNumbersItem)
        ->setEnabled(!firstAngleBox_->text().isEmpty() && (!compoundShown_ || !topAngleBox_->text().isEmpty()));
}

// Copy may read all four boxes, but Paste goes only to the shown ones. In the regular layout after
// a calculation, for example, the list is the first-angle box and the buildup box.
void SinePlateWindow::updateClipboardBoxes() {
    QStringList shown = {given::firstAngleBox};
    if (compoundShown_) shown << given::topAngleBox;
    if (resultsShown_ != Results::None) shown << given::buildupBox;
    if (resultsShown_ == Results::BothBuildups) shown << given::topBuildupBox;
    setCopyBoxes({given::firstAngleBox, given::topAngleBox, given::buildupBox, given::topBuildupBox});
    setPasteBoxes(shown);
}

void SinePlateWindow::showRows(Results results) {
    // Stored before anything else, because updateClipboardBoxes at the end reads it to pick the
    // Paste targets.
    resultsShown_ = results;
    // The top-angle row follows the layout alone, not the results.
    for (QWidget* w : std::initializer_list<QWidget*>{topAngleLabel_, topAngleBox_, topAngleDmsCheck_})
        w->setVisible(compoundShown_);
    buildupLabel_->setVisible(results != Results::None);
    buildupBox_->setVisible(results != Results::None);
    // The top buildup row appears only for BothBuildups, which calculate picks for the compound
    // layout.
    topBuildupLabel_->setVisible(results == Results::BothBuildups);
    topBuildupBox_->setVisible(results == Results::BothBuildups);
    updateClipboardBoxes();
}

void SinePlateWindow::addMinutesAndSeconds(bool ticked) {
    // Both rows go to the dialog with their current captions and tick states, whichever check was
    // ticked.
    if (ticked)
        MinutesSecondsDialog::run(MinutesSecondsCopy::SinePlate,
                                  {{firstAngleDmsCheck_, firstAngleCaption(), firstAngleBox_, firstAngleDmsCheck_->isChecked()},
                                   {topAngleDmsCheck_, kTopAngleCaption, topAngleBox_, topAngleDmsCheck_->isChecked()}},
                                  this);
}

// --- The calculation ---

sine::Inputs SinePlateWindow::inputs() const {
    // The texts become std::string for the sine code. The compound flag needs Compound on and
    // Regular off.
    return {spacingList_->currentText().toStdString(), firstAngleBox_->text().toStdString(), topAngleBox_->text().toStdString(),
            compoundOption_->isChecked() && !regularOption_->isChecked()};
}

// After the plain message, focusWholeText gives the control the focus with its text selected, so
// the next typing replaces it.
void SinePlateWindow::refuse(const QString& message, QWidget* focus) {
    showMessage(message, StylePlain, QStringLiteral("Mensurex"), this);
    focusWholeText(focus);
}

// The form is checked first, then any degrees, minutes and seconds are rewritten as decimal
// degrees. Then sine::solve works out the buildups, the rows for them are shown, and Round Numbers
// is turned on.
void SinePlateWindow::calculate() {
    const bool regular = regularOption_->isChecked();
    const bool compound = compoundOption_->isChecked();
    // This check runs on the texts as typed, before any rewrite. A missing value only moves the
    // focus to its control.
    switch (sine::checkInputs(inputs())) {
    case sine::Check::Passed: break;
    case sine::Check::Angle1Missing: return refuse(kIncomplete, firstAngleBox_);
    case sine::Check::Angle2Missing: return refuse(kIncomplete, topAngleBox_);
    case sine::Check::SpacingMissing: return refuse(kIncomplete, spacingList_);
    // Unlike a missing value, an angle over 90 is emptied before it gets the focus, so the user
    // types it again.
    case sine::Check::Angle1Over90:
        showMessage(kOver90, StylePlain, QStringLiteral("Mensurex"), this);
        firstAngleBox_->clear();
        return focusWholeText(firstAngleBox_);
    case sine::Check::Angle2Over90:
        showMessage(kOver90, StylePlain, QStringLiteral("Mensurex"), this);
        topAngleBox_->clear();
        return focusWholeText(topAngleBox_);
    }

    showFileNameOnce(kTitle);
    // Degrees, minutes and seconds become decimal degrees; each rewrite is an
    // input change, which puts the window back in inches.
    for (QLineEdit* box : {firstAngleBox_, topAngleBox_}) {
        // In the regular layout the top angle is not used, so its box is left as it stands.
        if (box == topAngleBox_ && !compound) continue;
        // When dmsToDecimal gives nothing, the box keeps its text as typed.
        if (const auto decimal = dmsToDecimal(box->text().toStdString()))
            writeBoxText(box, QString::fromStdString(*decimal));
    }

    if (regular || compound) {
        // The buildups are worked out in inches and shown in the result unit.
        const double inchesToShown = resultUnit_ == LengthUnit::Millimeters ? kMillimetersPerInch : 1.0;
        // inputs() is read again here so that solve gets the decimal degrees just written into the
        // boxes.
        const sine::Result result = sine::solve(inputs(), globals().sinePlateRounding, inchesToShown);
        // A complete form whose buildup a double cannot hold: the box it came
        // from gets the focus.
        if (result.tooLarge) {
            mx::beep();
            // The box named by result.check gets the focus; any other check sends it to the
            // spacing list.
            QWidget* from = result.check == sine::Check::Angle1Missing   ? static_cast<QWidget*>(firstAngleBox_)
                            : result.check == sine::Check::Angle2Missing ? static_cast<QWidget*>(topAngleBox_)
                                                                         : static_cast<QWidget*>(spacingList_);
            return refuse(kTooLarge, from);
        }
        // solve runs its own check. Any failure, an angle over 90 included, is refused here as an
        // incomplete form.
        switch (result.check) {
        case sine::Check::Angle1Missing:
        case sine::Check::Angle1Over90: return refuse(kIncomplete, firstAngleBox_);
        case sine::Check::Angle2Missing:
        case sine::Check::Angle2Over90: return refuse(kIncomplete, topAngleBox_);
        case sine::Check::SpacingMissing: return refuse(kIncomplete, spacingList_);
        case sine::Check::Passed: break;
        }
        // The compound layout shows both buildup rows, the regular one only the first.
        showRows(compound && !regular ? Results::BothBuildups : Results::Buildup);
        writeBoxText(buildupBox_, QString::fromStdString(result.buildup));
        // hasBuildup_ follows whether solve gave any buildup text; it decides whether a save has a
        // result.
        hasBuildup_ = !result.buildup.empty();
        writeBoxText(topBuildupBox_, QString::fromStdString(result.topBuildup));
        resultUnitLabel_->setText(lengthUnitName(resultUnit_));
    }
    // Turned on after every calculation that gets this far, whatever the angle boxes held before.
    action(given::roundNumbersItem)->setEnabled(true);
    // The first angle box takes the focus with its text selected, ready for the next value.
    focusWholeText(firstAngleBox_);
}

// --- Menu items ---

void SinePlateWindow::convertUnits(LengthUnit target) {
    // The unit is set before Calculate is pressed, so the buildups are worked out again in it. The
    // angle and spacing texts are not touched.
    setResultUnit(target);
    pressCalculate();
}

void SinePlateWindow::setResultUnit(LengthUnit unit) {
    resultUnit_ = unit;
    setUnitMenuState(unit == LengthUnit::Millimeters ? UnitMenuState::ConvertedToMillimeters
                                                     : UnitMenuState::ConvertedToInches);
}

void SinePlateWindow::roundNumbersPicked() {
    // The dialog stays loaded for the run once shown: it offers its last pick.
    if (auto* dialog = qobject_cast<RoundNumbersDialog*>(Windows::get(WindowName::SinePlateRoundNumbers)))
        dialog->showModal();
    // Calculate is pressed after the dialog closes, so the buildups are redone with whatever
    // places are then in effect.
    pressCalculate();
}

// --- The .sin file ---

QStringList SinePlateWindow::inputsFileValues() const {
    // Five lines in order: spacing, Regular and Compound as truth lines, first angle, top angle.
    // The top angle is written empty in the regular layout.
    const bool regular = regularOption_->isChecked();
    return {spacingList_->currentText(),
            shop::truthLine(regularOption_->isChecked()),
            shop::truthLine(compoundOption_->isChecked()),
            firstAngleBox_->text(),
            regular ? QString() : topAngleBox_->text()};
}

bool SinePlateWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::SinePlate, group);
}

void SinePlateWindow::applyInputsGroup(const QStringList& group) {
    // Lines are applied by position. Index 4, and any index past it, falls to the default and
    // writes the top angle box.
    for (int i = 0; i < group.size(); ++i) {
        const QString& line = group[i];
        switch (i) {
        case 0:
            // The spacing goes first; neither layout clears the spacing list, so it survives the
            // option lines.
            writeBoxText(spacingList_, line);
            break;
        case 1:
        case 2:
            // Selecting runs the layout, which empties the boxes the next lines fill.
            if (readTruthValue(line.toStdString()).value_or(false)) (i == 1 ? regularOption_ : compoundOption_)->setChecked(true);
            break;
        case 3:
            // Writing an angle fires angleChanged, which clears any shown results and returns the
            // unit to inches.
            writeBoxText(firstAngleBox_, line);
            break;
        default:
            writeBoxText(topAngleBox_, line);
            break;
        }
    }
}

// True only after a calculation gave a non-empty buildup; layout switches and angle edits reset it
// to false.
bool SinePlateWindow::hasSaveableResult() const { return hasBuildup_; }

// --- Mouse ---

bool SinePlateWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse releases on the client area itself are looked at.
    if (watched == client() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the window's own surface, not a control on it.
        if (!client()->childAt(mouse->position().toPoint()))
            popUpUnitsMenu(mouse->button(), mouse->globalPosition().toPoint());
    }
    // The event always goes on to the base frame, so this filter never swallows it.
    return CalculatorFrame::eventFilter(watched, event);
}

}  // namespace mx
