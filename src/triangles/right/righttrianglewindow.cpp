// The right-triangle window: its controls and load, the choice of known
// values, the calculation and the frame hooks (settings, inputs file, units).
#include "triangles/right/righttrianglewindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "widgets/appearance.h"
#include "widgets/windownames.h"
#include "base/globals.h"
#include "widgets/minutessecondsdialog.h"
#include "widgets/picturebox.h"
#include "base/qnumbertext.h"
#include "widgets/roundnumbersdialog.h"
#include "triangles/common/trianglesettings.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "widgets/writtentext.h"
#include "triangles/right/rightinputsfile.h"
#include "triangles/right/rightresults.h"
#include "triangles/right/rightsolver.h"

namespace mx {

namespace {

// The same caption is the frame's title, goes to placeWindow and goes to showFileNameOnce on each
// calculation.
const QString kTitle = QStringLiteral("Solutions To Right Triangles");

FrameSetup frameSetup() {
    FrameSetup setup;
    setup.formName = QString(WindowName::RightTriangle);
    setup.title = kTitle;
    setup.clientWidthTwips = 7296;
    setup.clientHeightTwips = 5436;
    setup.fileMenuName = QStringLiteral("Tri");
    setup.printMenuName = QStringLiteral("Prnt");
    setup.exitItemName = QStringLiteral("Ext");
    setup.settingsFile = QStringLiteral("trigr.ini");
    setup.inputsFilter = QStringLiteral("Right Triangle Files (*.rgt)");
    // One group is three lines: the pair's item text and the two inputs, in the order
    // inputsFileValues writes them and right::acceptsInputsGroup checks them.
    setup.inputsFileLines = 3;
    setup.incompleteMessageStyle = StyleWarning;
    return setup;
}

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// Only an exact item text of one of the nine pairs gives a pair; any other text, the empty one
// included, gives nullopt.
std::optional<right::Pair> pairOf(const QString& name) {
    return right::pairFromName(name.toStdString());
}

// The given names of the window's controls and Edit items: each is its
// control's objectName, by which tests and users' scripts find it.
namespace name {
constexpr QLatin1String knownValuesFrame{"Frame1"};
constexpr QLatin1String pairList{"Combo1"};
constexpr QLatin1String firstInputCaption{"InputLabel1"};
constexpr QLatin1String firstInputBox{"Text1"};
constexpr QLatin1String secondInputCaption{"InputLabel2"};
constexpr QLatin1String secondInputBox{"Text2"};
constexpr QLatin1String minutesSecondsCheck{"Check1"};
constexpr QLatin1String calculateButton{"Command1"};
constexpr QLatin1String figureBox{"Picture1"};
constexpr QLatin1String angleABox{"Text3"};
constexpr QLatin1String angleBBox{"Text4"};
constexpr QLatin1String angleCBox{"Text5"};
constexpr QLatin1String sideABox{"Text6"};
constexpr QLatin1String sideBBox{"Text7"};
constexpr QLatin1String sideCBox{"Text8"};
constexpr QLatin1String unitLabel{"Label1"};
constexpr QLatin1String areaLabel{"Label2"};
constexpr QLatin1String dmsItem{"DIDMS"};
constexpr QLatin1String shapeItem{"ShapeR"};
constexpr QLatin1String textOnItem{"TextOn"};
constexpr QLatin1String roundNumbersItem{"RN"};
}  // namespace name

// Both overloads forward to placeNamed with the control's given name and its left, top, width and
// height. The font overload passes that font on, for controls that must not take their parent's
// font.
template <typename W>
W* place(W* w, QLatin1String name, double l, double t, double width, double height) {
    return placeNamed(w, name, l, t, width, height);
}
template <typename W>
W* place(W* w, QLatin1String name, double l, double t, double width, double height, const QFont& font) {
    return placeNamed(w, name, l, t, width, height, &font);
}

// The stand-in families are wider than the ones the layout was drawn for: a
// caption that would be cut off at its given width gets a slightly smaller font.
void fitCaption(QWidget* w) {
    QFont f = w->font();
    while (w->sizeHint().width() > w->width() && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        w->setFont(f);
    }
}

}  // namespace

// The three items given to the base are the display switches that switches() reports and
// loadSettings restores; Round Numbers is not among them.
RightTriangleWindow::RightTriangleWindow(QWidget* parent)
    : TriangleWindow(frameSetup(), {name::dmsItem, name::shapeItem, name::textOnItem},
                     globals().rightTriangleRounding, parent) {
    // Every later step uses the controls or Edit items, so they are built first.
    buildControls();

    // 1. Placement and caption.
    placeWindow(kTitle);
    // 2-5. Display switches and decimal places from "trigr.ini".
    loadSettings();
    // 6. The preset pair has no angle.
    minutesSecondsCheck_->setVisible(false);
    // 7. The oblique window and this window's decimal-places dialog load now,
    // hidden; the dialog reads the places just set.
    Windows::get(QString(WindowName::ObliqueTriangle));
    roundNumbersDialog_ = new RoundNumbersDialog(RoundNumbersCopy::RightTriangle, this, decimalPlaces());
    // 8-9. The list of pairs, the first one chosen.
    for (const auto& info : right::pairs()) pairList_->addItem(fromStd(std::string(info.name)));
    // Setting the index in code does not emit activated, so pairPicked does not run. The captions
    // are shown directly from pair_, whose default, SideASideB, is the first row.
    pairList_->setCurrentIndex(0);
    showPairCaptions();
    // 10. The reference figure in the layout of "Text On".
    const bool textOn = switches().textOn;
    // Result boxes show only with Text On. The letters go inside the triangle when the boxes show
    // and outside it when they do not.
    for (QLineEdit* box : resultBoxes()) box->setVisible(textOn);
    drawTriangle();
    if (textOn)
        placeInsideLetters();
    else
        placeOutsideLetters();
    // 11. Enter anywhere presses Calculate.
    setCalculateButton(calculateButton_);
    pairList_->setFocus();
}

RightTriangleWindow::~RightTriangleWindow() = default;

void RightTriangleWindow::buildControls() {
    QWidget* area = client();
    const QFont plainFont = QApplication::font();

    knownValuesFrame_ = new QGroupBox(QStringLiteral("Known Entities"), area);
    knownValuesFrame_->setFont(namedFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    place(knownValuesFrame_, name::knownValuesFrame, 360, 120, 5412, 1332);

    // The frame's bold caption font must not reach the controls inside it.
    QGroupBox* frame = knownValuesFrame_;
    firstInputCaption_ = place(new QLabel(frame), name::firstInputCaption, 120, 480, 1572, 252, plainFont);
    firstInputBox_ = place(new QLineEdit(frame), name::firstInputBox, 1800, 360, 1092, 288, plainFont);
    secondInputCaption_ = place(new QLabel(frame), name::secondInputCaption, 120, 960, 1572, 252, plainFont);
    secondInputBox_ = place(new QLineEdit(frame), name::secondInputBox, 1800, 840, 1092, 288, plainFont);
    // The list sits inside the frame too, so it also takes the plain font explicitly.
    pairList_ = place(new QComboBox(frame), name::pairList, 3120, 360, 1812, 288, plainFont);
    minutesSecondsCheck_ = place(new QCheckBox(QStringLiteral("Add Minutes and Seconds"), frame),
                                 name::minutesSecondsCheck, 3120, 960, 2172, 252, plainFont);
    fitCaption(minutesSecondsCheck_);

    // The button and the figure box sit on the client area, not in the frame, so they are placed
    // without a font.
    calculateButton_ = place(new QPushButton(QStringLiteral("&Calculate!"), area), name::calculateButton,
                     5880, 360, 1212, 372);
    figureBox_ = place(new PictureBox(area), name::figureBox, 360, 1560, 6612, 3612);
    figureBox_->setBackColor(Qt::white);

    // Result boxes are children of the figure box, so their positions are figure coordinates
    // beside the reference triangle. Side c's box spans 120 to 1572, ending just left of the
    // vertical leg at x = 1600, and is right-aligned so its text sits against the leg. Angle B's
    // box at top 300 lies above B at (1600, 600).
    auto resultBox = [this](QLatin1String name, double l, double t, double w, Qt::Alignment align) {
        auto* box = place(new QLineEdit(figureBox_), name, l, t, w, 288);
        box->setAlignment(align | Qt::AlignVCenter);
        setupResultBox(box);
        return box;
    };
    angleABox_ = resultBox(name::angleABox, 1440, 2760, 492, Qt::AlignLeft);
    angleBBox_ = resultBox(name::angleBBox, 1500, 300, 2496, Qt::AlignLeft);
    angleCBox_ = resultBox(name::angleCBox, 3840, 2760, 2496, Qt::AlignLeft);
    sideABox_ = resultBox(name::sideABox, 2880, 1475, 1776, Qt::AlignLeft);
    sideBBox_ = resultBox(name::sideBBox, 1920, 2880, 1776, Qt::AlignHCenter);
    sideCBox_ = resultBox(name::sideCBox, 120, 1560, 1452, Qt::AlignRight);

    // Both labels are sized to their text with adjustSize, so each change of text must be followed
    // by another adjustSize, as calculate and clearUnitCaption do for the unit label.
    unitLabel_ = new QLabel(figureBox_);
    unitLabel_->setObjectName(name::unitLabel);
    unitLabel_->setFont(namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    moveTwips(unitLabel_, 4800, 240);
    unitLabel_->adjustSize();

    areaLabel_ = new QLabel(figureBox_);
    areaLabel_->setObjectName(name::areaLabel);
    areaLabel_->setFont(namedFont(QStringLiteral("Times New Roman"), 10.2, true));
    moveTwips(areaLabel_, 4800, 660);
    areaLabel_->adjustSize();

    // Only the input controls are chained. Tab goes list, first input, second input, check box,
    // Calculate.
    QWidget::setTabOrder(pairList_, firstInputBox_);
    QWidget::setTabOrder(firstInputBox_, secondInputBox_);
    QWidget::setTabOrder(secondInputBox_, minutesSecondsCheck_);
    QWidget::setTabOrder(minutesSecondsCheck_, calculateButton_);

    // Both inputs share one filter setup; its callback resets the unit menus through this window.
    KeyFilterOptions inputOptions;
    inputOptions.rejectedKeyPaste = true;
    inputOptions.resetUnitMenus = [this] { resetUnitMenus(); };
    inputOptions.messageStyle = StyleWarning;
    setupInputBox(firstInputBox_, KeyFilterKind::Decimal, inputOptions);
    setupInputBox(secondInputBox_, KeyFilterKind::Decimal, inputOptions);
    setupPickList(pairList_);
    // All eight boxes can be copied from, but only the two inputs take a paste.
    setCopyBoxes({name::firstInputBox, name::secondInputBox, name::angleABox, name::angleBBox, name::angleCBox,
                  name::sideABox, name::sideBBox, name::sideCBox});
    setPasteBoxes({name::firstInputBox, name::secondInputBox});
    setUnitLabel(unitLabel_);

    addEditItem(name::dmsItem, QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                QKeySequence(Qt::CTRL | Qt::Key_M), true);
    addEditItem(name::shapeItem, QStringLiteral("Display &Shape"),
                QKeySequence(Qt::CTRL | Qt::Key_S), true);
    addEditItem(name::textOnItem, QStringLiteral("Text On"),
                QKeySequence(Qt::CTRL | Qt::Key_T), true);
    addEditItem(name::roundNumbersItem, QStringLiteral("Round &Numbers"),
                QKeySequence(Qt::CTRL | Qt::Key_N), false);

    // activated fires only on a user's choice, not on setCurrentIndex. That is why
    // applyInputsGroup calls pairPicked itself after setting the row.
    connect(pairList_, &QComboBox::activated, this, [this] { pairPicked(); });
    // toggled fires on both ticking and unticking; the handler acts only on ticking.
    connect(minutesSecondsCheck_, &QCheckBox::toggled, this, [this](bool on) { minutesSecondsTicked(on); });
    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    // textChanged also fires when code sets the text, so pairPicked clearing both boxes runs
    // inputChanged twice.
    connect(firstInputBox_, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    connect(secondInputBox_, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    connect(action(name::dmsItem), &QAction::triggered, this, [this] { dmsToggled(); });
    connect(action(name::textOnItem), &QAction::triggered, this, [this] { textOnToggled(); });
    connect(action(name::shapeItem), &QAction::triggered, this, [this] { shapeToggled(); });
    connect(action(name::roundNumbersItem), &QAction::triggered, this, [this] { roundNumbersChosen(); });
    connect(figureBox_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { popUpUnitsMenu(button, pos); });
}


QList<QLineEdit*> RightTriangleWindow::resultBoxes() const {
    return {angleABox_, angleBBox_, angleCBox_, sideABox_, sideBBox_, sideCBox_};
}

// --- Frame hooks ---

QList<QLineEdit*> RightTriangleWindow::unitInputs() const { return {firstInputBox_, secondInputBox_}; }

// For an angle pair only the first input is a length, so a unit conversion leaves the angle in the
// second box alone.
QList<QLineEdit*> RightTriangleWindow::unitConvertedInputs() const {
    if (right::pairInfo(pair_).angleInput) return {firstInputBox_};
    return {firstInputBox_, secondInputBox_};
}

// With no valid row the name line is empty. right::acceptsInputsGroup refuses such a group when
// the file is opened again.
QStringList RightTriangleWindow::inputsFileValues() const {
    return {pickedPairName(), firstInputBox_->text(), secondInputBox_->text()};
}

bool RightTriangleWindow::acceptsInputsGroup(const QStringList& group) const {
    return right::acceptsInputsGroup(group);
}

void RightTriangleWindow::applyInputsGroup(const QStringList& group) {
    // A group may be short: a name alone leaves both inputs empty, since pairPicked clears them.
    if (group.isEmpty()) return;
    const auto pair = pairOf(group.first());
    if (!pair) return;
    // The pick's captions must match the pair before the inputs arrive.
    pairList_->setCurrentIndex(listIndex(*pair));
    // pairPicked empties both inputs, so the group's values can only be written after it.
    pairPicked();
    if (group.size() > 1) writeBoxText(firstInputBox_, group.at(1));
    if (group.size() > 2) writeBoxText(secondInputBox_, group.at(2));
}

// A solve that succeeded leaves the area line; with "Text On" off the result
// boxes stay empty, so they cannot tell.
bool RightTriangleWindow::hasSaveableResult() const { return hasResult_; }

// Saving and printing both depend on the same flag, which only showAreaLine sets and only
// clearAreaLine resets.
bool RightTriangleWindow::hasPrintableResult() const { return hasResult_; }

PictureBox* RightTriangleWindow::figure() const { return figureBox_; }

QList<QWidget*> RightTriangleWindow::figureControls() const {
    return {angleBBox_, sideABox_, angleCBox_, sideBBox_, angleABox_, sideCBox_, unitLabel_, areaLabel_};
}

// --- The choice of known values ---

void RightTriangleWindow::pairPicked() {
    // With no valid row, pair_ keeps the pair picked before, and everything below still runs
    // against it.
    if (const auto pair = pickedPair()) {
        pair_ = *pair;
        showPairCaptions();
    }
    // The minutes-and-seconds check box is offered only when the second input is an angle.
    minutesSecondsCheck_->setVisible(right::pairInfo(pair_).angleInput);
    firstInputBox_->setText(QString());
    secondInputBox_->setText(QString());
    // A new pair wipes the window back to its reference figure, empty result boxes, no unit
    // caption and no area line. The solve stored in right::results() is kept, but
    // solvedInputsStand needs both inputs filled, so a display switch shows nothing until a new
    // solve.
    drawReferenceFigure();
    for (QLineEdit* box : resultBoxes()) box->clear();
    echoInputs();
    resetUnitMenus();
    clearUnitCaption();
    clearAreaLine();
}

void RightTriangleWindow::showPairCaptions() {
    const auto& info = right::pairInfo(pair_);
    firstInputCaption_->setText(fromStd(std::string(info.firstCaption)));
    secondInputCaption_->setText(fromStd(std::string(info.secondCaption)));
}

// The list holds the pairs in their order, one item each.
std::optional<right::Pair> RightTriangleWindow::pickedPair() const {
    // currentIndex is -1 when the list is empty or nothing is chosen; that and any row past the
    // table give nullopt.
    const int index = pairList_->currentIndex();
    if (index < 0 || index >= int(right::pairs().size())) return std::nullopt;
    return right::pairs()[std::size_t(index)].pair;
}

QString RightTriangleWindow::pickedPairName() const {
    const auto pair = pickedPair();
    return pair ? fromStd(std::string(right::pairInfo(*pair).name)) : QString();
}

// Static because it reads only the pair table; -1 for a pair not found.
int RightTriangleWindow::listIndex(right::Pair pair) {
    for (std::size_t i = 0; i < right::pairs().size(); ++i)
        if (right::pairs()[i].pair == pair) return int(i);
    return -1;
}

void RightTriangleWindow::minutesSecondsTicked(bool ticked) {
    if (!ticked) return;
    // The dialog works only on the second input box, which is the angle for every angle pair,
    // under that box's caption.
    const QString caption = fromStd(std::string(right::pairInfo(pair_).secondCaption));
    MinutesSecondsDialog::run(MinutesSecondsCopy::RightTriangle,
                              {{minutesSecondsCheck_, caption, secondInputBox_, true}}, this);
}

// --- The calculation ---

void RightTriangleWindow::calculate() {
    // The figure is cleared before any check. Each stop below draws the reference figure again, so
    // a stopped calculation never leaves a blank figure.
    figureBox_->clear();
    showFileNameOnce(kTitle);

    // The first box is checked first, so with both empty the question asks for the first caption.
    if (firstInputBox_->text().isEmpty()) {
        emptyInputStop(true);
        return;
    }
    if (secondInputBox_->text().isEmpty()) {
        emptyInputStop(false);
        return;
    }

    // Angles pasted as degrees, minutes and seconds become decimal degrees
    // first, so that their whole value (not only the degrees) is tested.
    for (QLineEdit* box : {firstInputBox_, secondInputBox_}) {
        // A box changes only when dmsToDecimal gives a rewrite; other text, plain decimals
        // included, stays as typed.
        if (const auto rewritten = dmsToDecimal(box->text().toStdString()))
            writeBoxText(box, fromStd(*rewritten));
    }

    const auto pair = pickedPair();
    if (!pair) {
        rejectedValuesStop();
        return;
    }
    // solve refuses non-positive inputs, a hypotenuse not longer than the given leg, and an angle
    // above 89.99999.
    const right::Solution solution =
        right::solve(*pair, qt::leadingNumber(firstInputBox_->text()), qt::leadingNumber(secondInputBox_->text()));
    if (!solution.solved()) {
        rejectedValuesStop();
        return;
    }
    const right::Triangle& t = solution.triangle;
    // A solve can still leave the range of a double once rounded for display
    // or multiplied for the area: such a triangle is refused, not shown.
    const auto shown = right::shown(t, places(), switches().dms);
    if (!shown) {
        rejectedValuesStop();
        return;
    }
    // The members and the stored results are written only after both the solve and the display
    // rounding succeed. A refused input leaves the last good results in right::results() for a
    // reopened window.
    sideA_ = t.sideA;
    sideB_ = t.sideB;
    sideC_ = t.sideC;
    angleB_ = t.angleB;
    angleC_ = t.angleC;
    right::results().full.sideA = t.sideA;
    right::results().full.sideB = t.sideB;
    right::results().full.sideC = t.sideC;
    right::results().full.angleB = t.angleB;
    right::results().full.angleC = t.angleC;

    // A conversion just before this calculation left its unit on the label.
    if (const std::optional<LengthUnit> unit = unitCaption())
        setUnitMenuState(*unit == LengthUnit::Inches ? UnitMenuState::ConvertedToInches
                                                     : UnitMenuState::ConvertedToMillimeters);
    unitLabel_->adjustSize();

    // Whole text of firstInputBox_ selected; both inputs show the start of their
    // values (a converted value is longer than its box).
    firstInputBox_->setFocus();
    selectWholeText(firstInputBox_);
    secondInputBox_->setCursorPosition(0);

    // The values and figure are shown before the area line. showAreaLine is what sets hasResult_,
    // enabling Save As and printing.
    showResults();
    showAreaLine(*shown);
}

void RightTriangleWindow::emptyInputStop(bool first) {
    beep();
    const auto& info = right::pairInfo(pair_);
    // The question names the empty box by the caption of pair_, for example "What is Length of
    // side a" for the first input of "Side a and side b".
    const std::string_view caption = first ? info.firstCaption : info.secondCaption;
    showMessage(QStringLiteral("What is ") + fromStd(std::string(caption)), StyleQuestion,
                QStringLiteral("Mensurex"), this);
    drawReferenceFigure();
    (first ? firstInputBox_ : secondInputBox_)->setFocus();
}

// A refusal empties both inputs and zeroes only sideB_ and sideC_, the legs. sideA_, the angles,
// the area line, hasResult_ and right::results() keep their values.
void RightTriangleWindow::rejectedValuesStop() {
    beep();
    showMessage(QStringLiteral("These Values Are Not Valid For Calculating\r"
                               "Solutions To A Right Triangle."),
                StyleWarning, QStringLiteral("Mensurex"), this);
    firstInputBox_->setText(QString());
    secondInputBox_->setText(QString());
    sideC_ = 0;
    sideB_ = 0;
    drawReferenceFigure();
    firstInputBox_->setFocus();
    resetUnitMenus();
    clearUnitCaption();
}

void RightTriangleWindow::showAreaLine(const right::Shown& shown) {
    // hasResult_ turns true only here, together with an area line, and false only in
    // clearAreaLine.
    placeAreaLine(areaLabel_, {4800, 660, 6564}, shown.areaText, shown.areaTip);
    hasResult_ = true;
}

void RightTriangleWindow::clearAreaLine() {
    areaLabel_->setText(QString());
    areaLabel_->setToolTip(QString());
    hasResult_ = false;
}

void RightTriangleWindow::clearUnitCaption() {
    setUnitCaption(std::nullopt);
    unitLabel_->adjustSize();
}

// --- The Edit menu's display items ---

void RightTriangleWindow::showResults() {
    // The Degrees/Minutes/Seconds switch alone picks the form; the places come from the current
    // decimal places in both forms.
    if (switches().dms)
        showInDegreesMinutesSeconds();
    else
        showInDecimalDegrees();
}

// Both inputs filled and a solved triangle stored: a display switch shows it again.
bool RightTriangleWindow::solvedInputsStand() const {
    // A stored angle of 0 means no solve yet: results start all zero, and only a solve whose
    // angles are both positive is stored.
    return !firstInputBox_->text().isEmpty() && !secondInputBox_->text().isEmpty() &&
           right::results().full.angleB != 0 && right::results().full.angleC != 0;
}

void RightTriangleWindow::dmsToggled() {
    // Without a standing solve, toggling only changes the switch; the boxes and figure stay as
    // they are.
    if (solvedInputsStand()) showResults();
}

void RightTriangleWindow::textOnToggled() {
    const bool textOn = switches().textOn;
    // Visibility is set before the figure is redrawn, so the reference figure gets the letters
    // that match the new layout.
    for (QLineEdit* box : resultBoxes()) box->setVisible(textOn);
    drawReferenceFigure();
    if (solvedInputsStand()) showResults();
}

void RightTriangleWindow::roundNumbersChosen() {
    // The dialog is held by a QPointer, which becomes null once its close box unloads it; showCopy
    // is given the pointer and the current places.
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::RightTriangle, this, decimalPlaces());
    // Unlike the display switches, this reshows whenever either stored angle is non-zero, even
    // with the inputs empty.
    if (right::results().full.angleB != 0 || right::results().full.angleC != 0) showResults();
}

}  // namespace mx
