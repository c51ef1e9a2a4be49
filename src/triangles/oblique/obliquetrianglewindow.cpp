// The oblique-triangle window: its controls and menus, its load, the choice of
// known values, the calculation and its messages, the settings and inputs files.
#include "triangles/oblique/obliquetrianglewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "widgets/appearance.h"
#include "widgets/windownames.h"
#include "base/globals.h"
#include "widgets/minutessecondsdialog.h"
#include "widgets/picturebox.h"
#include "widgets/platform.h"
#include "base/qnumbertext.h"
#include "widgets/roundnumbersdialog.h"
#include "widgets/twips.h"
#include "widgets/writtentext.h"
#include "triangles/oblique/obliquedisplay.h"
#include "triangles/oblique/obliquefigure.h"
#include "triangles/oblique/obliqueinputsfile.h"
#include "triangles/oblique/obliqueresults.h"
#include "triangles/common/trianglesettings.h"
#include "triangles/oblique/wrappingcheckbox.h"

namespace mx {

namespace {

const QString kTitle = QStringLiteral("Solutions To Oblique Triangles");

FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::ObliqueTriangle);
    setup.title = kTitle;
    setup.clientWidthTwips = 7392;
    setup.clientHeightTwips = 5352;
    setup.fileMenuName = QStringLiteral("TriO");
    setup.printMenuName = QStringLiteral("PRNTO");
    setup.exitItemName = QStringLiteral("Ext2");
    setup.settingsFile = QStringLiteral("trigo.ini");
    setup.inputsFilter = QStringLiteral("Oblique Triangle Files (*.obl)");
    setup.inputsFileLines = 4;
    setup.incompleteMessageStyle = StylePlain;
    return setup;
}

// The default font of the controls, marked as set in every property so the
// bold caption font of the frame around them does not reach them.
QFont plainFont() {
    QFont f = QApplication::font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

bool isAngleName(std::string_view caption) {
    return caption == "Angle A" || caption == "Angle B" || caption == "Angle C";
}

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), int(text.size())); }

// The given names of the window's controls and Edit items: each is its
// control's objectName, by which tests and users' scripts find it.
namespace name {
constexpr QLatin1String knownValuesFrame{"Frame1"};
constexpr QLatin1String inputCaptions[3] = {QLatin1String("Label1"), QLatin1String("Label2"),
                                            QLatin1String("Label3")};
constexpr QLatin1String inputBoxes[3] = {QLatin1String("Text1"), QLatin1String("Text2"), QLatin1String("Text3")};
constexpr QLatin1String minutesSecondsChecks[2] = {QLatin1String("Check1"), QLatin1String("Check2")};
constexpr QLatin1String combinationList{"Combo1"};
constexpr QLatin1String calculateButton{"Command1"};
constexpr QLatin1String secondSolutionCheck{"Check3"};
constexpr QLatin1String figureBox{"Picture1"};
// In the figure's order of values: angles A, B, C, sides a, b, c.
constexpr QLatin1String valueBoxes[6] = {QLatin1String("Text8"), QLatin1String("Text4"), QLatin1String("Text6"),
                                         QLatin1String("Text5"), QLatin1String("Text7"), QLatin1String("Text9")};
constexpr QLatin1String unitLabel{"Label4"};
constexpr QLatin1String areaLabel{"Label5"};
constexpr QLatin1String dmsItem{"DIDMSO"};
constexpr QLatin1String shapeItem{"ShapeO"};
constexpr QLatin1String textOnItem{"TextOn"};
constexpr QLatin1String roundNumbersItem{"RNO"};
}  // namespace name

}  // namespace

ObliqueTriangleWindow::ObliqueTriangleWindow(QWidget* parent)
    : TriangleWindow(frameSetup(), {name::dmsItem, name::shapeItem, name::textOnItem},
                     globals().obliqueTriangleRounding, parent) {
    QAction* dmsAction = addEditItem(name::dmsItem, QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                                  QKeySequence(Qt::CTRL | Qt::Key_M), true);
    QAction* shapeAction = addEditItem(name::shapeItem, QStringLiteral("Show Shape"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), true);
    QAction* textOnAction = addEditItem(name::textOnItem, QStringLiteral("Text On"),
                                  QKeySequence(Qt::CTRL | Qt::Key_T), true);
    QAction* roundNumbersAction = addEditItem(name::roundNumbersItem, QStringLiteral("Round &Numbers"),
                               QKeySequence(Qt::CTRL | Qt::Key_N), false);
    // "Show Shape" is never offered: its check mark only travels through the settings file.
    shapeAction->setVisible(false);
    connect(dmsAction, &QAction::triggered, this, [this] { dmsToggled(); });
    connect(textOnAction, &QAction::triggered, this, [this] { textOnToggled(); });
    connect(roundNumbersAction, &QAction::triggered, this, [this] { roundNumbersChosen(); });

    buildControls();

    // 1. Placement and caption.
    placeWindow(kTitle);
    // 2.-5. The settings file; "Show Shape" only carries its check mark through it.
    loadSettings();
    action(name::shapeItem)->setEnabled(false);
    // 6. Both minutes-and-seconds boxes offered for the first combination's angles.
    for (QCheckBox* check : minutesSecondsChecks_) check->setVisible(true);
    // 7.-8. The first combination and the list.
    showCombinationCaptions();
    for (const auto& c : oblique::combinations()) combinationList_->addItem(fromView(c.name));
    combinationList_->setCurrentIndex(0);
    // 9. The first figure, with the result boxes on it while "Text On" is checked.
    for (QLineEdit* box : resultBoxes()) box->setVisible(switches().textOn);
    drawReferenceFigure();
    // 10. Enter anywhere presses Calculate.
    setCalculateButton(calculateButton_);
    // 11. The second solution is offered only for the ambiguous combinations.
    secondSolutionCheck_->setVisible(false);
    combinationList_->setFocus();
}

ObliqueTriangleWindow::~ObliqueTriangleWindow() = default;

void ObliqueTriangleWindow::buildControls() {
    QWidget* area = client();
    const QFont plain = plainFont();

    knownValuesFrame_ = new QGroupBox(QStringLiteral("Known Entities"), area);
    knownValuesFrame_->setObjectName(name::knownValuesFrame);
    knownValuesFrame_->setFont(namedFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    placeTwips(knownValuesFrame_, 240, 120, 5532, 1692);

    constexpr double inputTops[3] = {360, 840, 1320};
    constexpr double checkWidths[2] = {2412, 2292};
    for (std::size_t i = 0; i < 3; ++i) {
        inputCaptions_[i] = placeNamed(new QLabel(knownValuesFrame_), name::inputCaptions[i], 120, inputTops[i], 1212,
                                       252, &plain);
        inputBoxes_[i] = placeNamed(new QLineEdit(knownValuesFrame_), name::inputBoxes[i], 1560, inputTops[i], 1092,
                                    288, &plain);
        if (i < 2)
            minutesSecondsChecks_[i] =
                placeNamed(new QCheckBox(QStringLiteral("Add Minutes And Seconds"), knownValuesFrame_),
                           name::minutesSecondsChecks[i], 2880, inputTops[i], checkWidths[i], 252, &plain);
    }

    combinationList_ =
        placeNamed(new QComboBox(knownValuesFrame_), name::combinationList, 2880, 1320, 2412, 288, &plain);
    calculateButton_ = placeNamed(new QPushButton(QStringLiteral("Calculate!"), area), name::calculateButton,
                                  5880, 240, 1212, 372);

    secondSolutionCheck_ = new WrappingCheckBox(QStringLiteral("Try Second Solution (Ambiguous)"), area);
    secondSolutionCheck_->setObjectName(name::secondSolutionCheck);
    secondSolutionCheck_->setToolTip(QStringLiteral("For the ambiguous case"));
    placeTwips(secondSolutionCheck_, 5880, 960, 1212, 852);

    figureBox_ = new PictureBox(area);
    figureBox_->setObjectName(name::figureBox);
    figureBox_->setBackColor(Qt::white);
    placeTwips(figureBox_, 240, 1920, 6852, 3132);

    auto resultBox = [this](QLatin1String name, double l, double t, double w, Qt::Alignment align) {
        auto* box = new QLineEdit(figureBox_);
        box->setObjectName(name);
        box->setAlignment(align | Qt::AlignVCenter);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        box->setPalette(pal);
        placeTwips(box, l, t, w, 288);
        setupResultBox(box);
        return box;
    };
    valueBoxes_[0] = resultBox(name::valueBoxes[0], 120, 2520, 1536, Qt::AlignHCenter);
    valueBoxes_[1] = resultBox(name::valueBoxes[1], 1750, 120, 1536, Qt::AlignLeft);
    valueBoxes_[2] = resultBox(name::valueBoxes[2], 3000, 2520, 1536, Qt::AlignLeft);
    valueBoxes_[3] = resultBox(name::valueBoxes[3], 2520, 1200, 936, Qt::AlignLeft);
    valueBoxes_[4] = resultBox(name::valueBoxes[4], 1800, 2520, 936, Qt::AlignLeft);
    valueBoxes_[5] = resultBox(name::valueBoxes[5], 240, 1200, 936, Qt::AlignRight);

    auto figureLabel = [this](QLatin1String name, double left, double top, const QFont& font) {
        auto* label = new QLabel(figureBox_);
        label->setObjectName(name);
        label->setFont(font);
        label->setAutoFillBackground(true);
        QPalette colors = label->palette();
        colors.setColor(QPalette::Window, Qt::white);
        label->setPalette(colors);
        moveTwips(label, left, top);
        label->adjustSize();
        return label;
    };
    unitLabel_ =
        figureLabel(name::unitLabel, 5040, 2430, namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    // The unit label's caption is set from outside the window: it is sized once
    // for the longer of its two captions.
    unitLabel_->resize(unitLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Millimeters")) + 2,
                       unitLabel_->fontMetrics().height());
    areaLabel_ = figureLabel(name::areaLabel, 5160, 2760, namedFont(QStringLiteral("Times New Roman"), 10.2, true));

    QWidget::setTabOrder(combinationList_, inputBoxes_[0]);
    QWidget::setTabOrder(inputBoxes_[0], minutesSecondsChecks_[0]);
    QWidget::setTabOrder(minutesSecondsChecks_[0], inputBoxes_[1]);
    QWidget::setTabOrder(inputBoxes_[1], minutesSecondsChecks_[1]);
    QWidget::setTabOrder(minutesSecondsChecks_[1], inputBoxes_[2]);
    QWidget::setTabOrder(inputBoxes_[2], calculateButton_);
    QWidget::setTabOrder(calculateButton_, secondSolutionCheck_);

    KeyFilterOptions inputOptions;
    inputOptions.rejectedKeyPaste = true;
    inputOptions.resetUnitMenus = [this] { resetUnitMenus(); };
    inputOptions.messageStyle = StylePlain;
    for (QLineEdit* box : inputBoxes_) {
        setupInputBox(box, KeyFilterKind::Decimal, inputOptions);
        connect(box, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    }
    setupPickList(combinationList_);
    // The copy order runs by given name: the inputs, then the values B, a, C, b, A, c.
    setCopyBoxes({name::inputBoxes[0], name::inputBoxes[1], name::inputBoxes[2], name::valueBoxes[1],
                  name::valueBoxes[3], name::valueBoxes[2], name::valueBoxes[4], name::valueBoxes[0],
                  name::valueBoxes[5]});
    setPasteBoxes({name::inputBoxes[0], name::inputBoxes[1], name::inputBoxes[2]});
    setUnitLabel(unitLabel_);

    connect(combinationList_, &QComboBox::activated, this, [this] { combinationPicked(); });
    for (QCheckBox* check : minutesSecondsChecks_)
        connect(check, &QCheckBox::toggled, this, [this](bool on) { minutesSecondsTicked(on); });
    connect(secondSolutionCheck_, &QCheckBox::toggled, this, [this] { secondSolutionToggled(); });
    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(figureBox_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { popUpUnitsMenu(button, pos); });
}


bool ObliqueTriangleWindow::allInputsFilled() const {
    return std::all_of(inputBoxes_.begin(), inputBoxes_.end(),
                       [](const QLineEdit* box) { return !box->text().isEmpty(); });
}

QString ObliqueTriangleWindow::inputCaption(int input) const {
    const auto& c = oblique::combinations()[std::size_t(combination_ - 1)];
    const std::string_view captions[3] = {c.firstCaption, c.secondCaption, c.thirdCaption};
    return fromView(captions[input]);
}

bool ObliqueTriangleWindow::inputHoldsAngle(int input) const { return isAngleName(inputCaption(input).toStdString()); }

// The list holds the combinations in their order, one item each.
std::optional<int> ObliqueTriangleWindow::pickedCombination() const {
    const int index = combinationList_->currentIndex();
    if (index < 0 || index >= int(oblique::combinations().size())) return std::nullopt;
    return oblique::combinations()[std::size_t(index)].number;
}

void ObliqueTriangleWindow::showCombinationCaptions() {
    for (int i = 0; i < 3; ++i) inputCaptions_[std::size_t(i)]->setText(inputCaption(i));
}

// --- The choice of known values ---

void ObliqueTriangleWindow::combinationPicked() {
    for (QCheckBox* check : minutesSecondsChecks_) check->setVisible(false);
    if (const auto number = pickedCombination()) {
        combination_ = *number;
        showCombinationCaptions();
        {
            // A new combination starts on its first solution; the old inputs are
            // not solved under the new combination on the way.
            const QSignalBlocker quiet(secondSolutionCheck_);
            secondSolutionCheck_->setChecked(false);
        }
        secondSolutionCheck_->setVisible(oblique::combinations()[std::size_t(*number - 1)].ambiguous);
    }
    for (int i = 0; i < 2; ++i) minutesSecondsChecks_[std::size_t(i)]->setVisible(inputHoldsAngle(i));
    for (QLineEdit* box : inputBoxes_) box->clear();
    for (QLineEdit* box : resultBoxes()) box->setVisible(switches().textOn);
    drawReferenceFigure();
    resetUnitMenus();
    setUnitCaption(std::nullopt);
    clearAreaLine();
    areaLabel_->setToolTip(QString());
}

// A tick beside input 1 or 2 opens the minutes-and-seconds dialog, which
// serves the input by which box is ticked and unticks both.
void ObliqueTriangleWindow::minutesSecondsTicked(bool ticked) {
    if (!ticked) return;
    QList<MinutesSecondsTarget> targets;
    for (int i = 0; i < 2; ++i) {
        QCheckBox* check = minutesSecondsChecks_[std::size_t(i)];
        targets.append({check, inputCaption(i), inputBoxes_[std::size_t(i)], check->isChecked()});
    }
    MinutesSecondsDialog::run(MinutesSecondsCopy::ObliqueTriangle, targets, this);
}

void ObliqueTriangleWindow::secondSolutionToggled() {
    if (allInputsFilled()) pressCalculate();
}

// --- The calculation ---

QString ObliqueTriangleWindow::calculationErrorMessage(oblique::Outcome outcome) {
    const std::string_view name = oblique::errorName(outcome);
    if (name.empty()) return QStringLiteral("An Unknown Error Has Ocurred");
    return QStringLiteral("These Values Are Not Valid For Calculating\rSolutions To An Oblique Triangle.\rError: ") +
           QString::fromUtf8(name.data(), int(name.size()));
}

void ObliqueTriangleWindow::calculate() {
    // The bare reference triangle with the outside letters stands while the
    // values are checked, whichever layout is on.
    figureBox_->clear();
    drawTriangle();
    placeOutsideLetters();
    showFileNameOnce(kTitle);

    // An empty input is asked for by its caption.
    for (int i = 0; i < 3; ++i) {
        if (inputBoxes_[std::size_t(i)]->text().isEmpty()) {
            emptyInputStop(i);
            return;
        }
    }

    // Degrees, minutes and seconds pasted into an input become decimal degrees.
    for (QLineEdit* box : inputBoxes_) {
        if (const auto decimal = dmsToDecimal(box->text().toStdString()))
            writeBoxText(box, QString::fromStdString(*decimal));
    }

    oblique::Results& r = oblique::results();
    const auto number = pickedCombination();
    oblique::Solution solution;
    if (number) {
        solution = oblique::solve(*number, qt::leadingNumber(inputBoxes_[0]->text()),
                                  qt::leadingNumber(inputBoxes_[1]->text()), qt::leadingNumber(inputBoxes_[2]->text()),
                                  secondSolutionCheck_->isChecked());
        r.working = solution.triangle;
    } else {
        // A name that is none of the combinations computes nothing and is refused.
        solution.outcome = oblique::Outcome::NotPositive;
    }

    switch (solution.outcome) {
    case oblique::Outcome::Solved:
        break;
    case oblique::Outcome::NotPositive:
        beep();
        showMessage(QStringLiteral("Sorry, Mensurex Does Not Calculate Negative Values."), StyleWarning,
                    QStringLiteral("Mensurex"), this);
        clearInputsAfterFailure();
        if (secondSolutionCheck_->isChecked()) secondSolutionCheck_->setChecked(false);
        return;
    default:
        runTimeErrorStop(solution.outcome);
        return;
    }

    // The rounding for display and the to-scale figure can still leave the
    // range of a double: such a triangle fails like the solve itself.
    if (!oblique::shown(solution.triangle, solution.triangle, places(), switches().dms) ||
        !oblique::scaleTriangle(solution.triangle)) {
        runTimeErrorStop(oblique::Outcome::Overflow);
        return;
    }
    r.full = r.working;
    showResults();
    // Long inputs (fifteen decimals after a conversion) show their beginning.
    for (QLineEdit* box : {inputBoxes_[1], inputBoxes_[2]}) box->setCursorPosition(0);
    inputBoxes_[0]->setFocus();
    selectWholeText(inputBoxes_[0]);
    // An area beyond the range of a double fails like the solve itself; the
    // triangle just shown stays the stored one.
    if (!showAreaLine()) runTimeErrorStop(oblique::Outcome::Overflow);
}

void ObliqueTriangleWindow::runTimeErrorStop(oblique::Outcome outcome) {
    beep();
    showMessage(calculationErrorMessage(outcome), StyleWarning, QStringLiteral("Mensurex"), this);
    clearInputsAfterFailure();
}

void ObliqueTriangleWindow::emptyInputStop(int input) {
    beep();
    showMessage(QStringLiteral("What is ") + inputCaption(input), StyleQuestion, QStringLiteral("Mensurex"), this);
    // The triangle and the letters of the current layout, drawn again over
    // what stands (no clearing): the result boxes and area line stay as they were.
    drawTriangle();
    if (switches().textOn)
        placeInsideLetters();
    else
        placeOutsideLetters();
    inputBoxes_[std::size_t(input)]->setFocus();
}

void ObliqueTriangleWindow::clearInputsAfterFailure() {
    for (QLineEdit* box : inputBoxes_) box->clear();
    inputBoxes_[0]->setFocus();
    selectWholeText(inputBoxes_[0]);
}

bool ObliqueTriangleWindow::showAreaLine() {
    const auto area = oblique::areaLine(oblique::results().working);
    if (!area) return false;
    placeAreaLine(areaLabel_, {5160, 2760, 6804}, area->text, area->tip);
    hasResult_ = true;
    return true;
}

void ObliqueTriangleWindow::clearAreaLine() {
    areaLabel_->clear();
    hasResult_ = false;
}

// --- The inputs ---

void ObliqueTriangleWindow::inputChanged() {
    drawReferenceFigure();
    if (switches().textOn) {
        for (QLineEdit* box : resultBoxes()) box->clear();
    }
    resetUnitMenus();
    setUnitCaption(std::nullopt);
    clearAreaLine();
    areaLabel_->setToolTip(QString());
    echoInputs();
}

QList<QLineEdit*> ObliqueTriangleWindow::unitInputs() const {
    return {inputBoxes_[0], inputBoxes_[1], inputBoxes_[2]};
}

QList<QLineEdit*> ObliqueTriangleWindow::unitConvertedInputs() const {
    QList<QLineEdit*> boxes{inputBoxes_[2]};
    if (!inputHoldsAngle(0)) boxes << inputBoxes_[0];
    if (!inputHoldsAngle(1)) boxes << inputBoxes_[1];
    return boxes;
}

QString ObliqueTriangleWindow::convertedText(double value, LengthUnit target) const {
    if (target == LengthUnit::Millimeters) return CalculatorFrame::convertedText(value, target);
    // To inches the value is rounded to the window's places, but a length that
    // is not zero keeps its fifteen decimals rather than rounding away to nothing.
    const double inches = convertLength(value, LengthUnit::Inches);
    const QString shown = rounded(inches);
    if (inches != 0 && qt::leadingNumber(shown) == 0)
        return qt::patternText(inches, QStringLiteral(".000000000000000"));
    return shown;
}

// --- Files ---

QStringList ObliqueTriangleWindow::inputsFileValues() const {
    const auto number = pickedCombination();
    return {number ? fromView(oblique::combinations()[std::size_t(*number - 1)].name) : QString(),
            inputBoxes_[0]->text(), inputBoxes_[1]->text(), inputBoxes_[2]->text()};
}

bool ObliqueTriangleWindow::acceptsInputsGroup(const QStringList& group) const {
    return oblique::acceptsInputsGroup(group);
}

void ObliqueTriangleWindow::applyInputsGroup(const QStringList& group) {
    // The combination is picked as the user would, so the captions and check
    // boxes match it, then its values are placed.
    const auto number = oblique::combinationFromName(group.value(0).toStdString());
    combinationList_->setCurrentIndex(number ? *number - 1 : -1);
    combinationPicked();
    // A group that an empty line cut short places only the values it holds.
    for (int i = 0; i < 3 && i + 1 < group.size(); ++i) writeBoxText(inputBoxes_[std::size_t(i)], group.at(i + 1));
}

bool ObliqueTriangleWindow::hasSaveableResult() const { return hasResult_; }

bool ObliqueTriangleWindow::hasPrintableResult() const { return hasResult_; }

PictureBox* ObliqueTriangleWindow::figure() const { return figureBox_; }

// Printed in the order of their given names: the values B, a, C, b, A, c.
QList<QWidget*> ObliqueTriangleWindow::figureControls() const {
    return {valueBoxes_[1], valueBoxes_[3], valueBoxes_[2], valueBoxes_[4], valueBoxes_[0], valueBoxes_[5],
            unitLabel_, areaLabel_};
}

QList<QLineEdit*> ObliqueTriangleWindow::resultBoxes() const {
    return {valueBoxes_[1], valueBoxes_[3], valueBoxes_[2], valueBoxes_[4], valueBoxes_[0], valueBoxes_[5]};
}

// --- The Edit menu's display items ---

void ObliqueTriangleWindow::dmsToggled() {
    if (allInputsFilled() && oblique::resultsExist()) showResults();
}

void ObliqueTriangleWindow::textOnToggled() {
    const bool on = switches().textOn;
    for (QLineEdit* box : resultBoxes()) box->setVisible(on);
    drawReferenceFigure();
    if (allInputsFilled() && oblique::resultsExist()) showResults();
}

void ObliqueTriangleWindow::roundNumbersChosen() {
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::ObliqueTriangle, this, decimalPlaces());
    if (oblique::resultsExist()) showResults();
}

}  // namespace mx
