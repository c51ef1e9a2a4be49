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

#include "common/appearance.h"
#include "common/globals.h"
#include "common/windownames.h"
#include "common/minutessecondsdialog.h"
#include "common/qnumbertext.h"
#include "common/roundnumbersdialog.h"
#include "common/twips.h"
#include "common/windows.h"
#include "shop/shopfiles.h"
#include "shop/sineplate.h"
#include "shop/truthvalue.h"

namespace mx {

namespace {

const QString kLoadTitle = QStringLiteral("Solutions To Sine Plates");
const QString kTitle = QStringLiteral("Solutions To Sines");
const QString kIncomplete = QStringLiteral("You Haven't Completed The Form");
const QString kOver90 = QStringLiteral("Angle Must Be 90 Degrees Or Less");
const QString kTooLarge = QStringLiteral("The value is too large to calculate.");
const QString kRegularBuildup = QStringLiteral("            Buildup=");
constexpr double kMillimetersPerInch = 25.4;

FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::SinePlate);
    spec.title = kLoadTitle;
    spec.clientWidthTwips = 7008;
    spec.clientHeightTwips = 3672;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("Exit");
    spec.printItems = FrameSpec::PrintItems::WindowOnly;
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RightTri")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("BoltCirc")}};
    spec.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("PrintSine")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    spec.inputsFilter = QStringLiteral("Sine Files (*.sin)");
    spec.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::SinePlate);
    spec.incompleteMessageStyle = StylePlain;
    return spec;
}

}  // namespace

SinePlateWindow::SinePlateWindow(QWidget* parent) : CalculatorFrame(frameSpec(), parent) {
    buildControls();
    addEditItem(QStringLiteral("RoundNumbers"), QStringLiteral("Round &Numbers"),
                QKeySequence(Qt::CTRL | Qt::Key_N), false);
    connect(action(QStringLiteral("RoundNumbers")), &QAction::triggered, this,
            [this] { RoundNumbers_Click(); });

    // 1. Placement.
    PlaceWindow(kLoadTitle);
    // 2. The start spacing, then the list of one to twenty inches.
    for (int inches = 1; inches <= 20; ++inches)
        Combo1->addItem(qt::SignedNumberText(inches) + QStringLiteral("\" "));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("5\""));
    // 3. Round Numbers waits for the angles.
    action(QStringLiteral("RoundNumbers"))->setEnabled(false);
    // 6. Regular mode, whose layout runs now.
    Option1->setChecked(true);
    // 7. The second angle and the results wait.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Text3), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Check2)})
        w->hide();
    updateClipboardBoxes();
    // 8. The places start at 4 at every load.
    globals().RoundingS = 4;
    // 9. Enter anywhere presses Calculate.
    setCalculateButton(Command1);
    Combo1->setFocus();
}

void SinePlateWindow::buildControls() {
    QWidget* area = client();
    area->installEventFilter(this);

    Frame1 = placeNamed(new QGroupBox(QStringLiteral("Center Spacing"), area), QLatin1String("Frame1"), 480, 360, 2052, 1212);
    Combo1 = placeNamed(new QComboBox(Frame1), QLatin1String("Combo1"), 600, 480, 972, 288);
    makeTypedList(Combo1);
    Combo1->setMaxVisibleItems(20);

    Frame2 = placeNamed(new QGroupBox(QStringLiteral("Angle Type"), area), QLatin1String("Frame2"), 480, 1920, 2052, 1332);
    Option1 = placeNamed(new QRadioButton(QStringLiteral("Regular"), Frame2), QLatin1String("Option1"), 240, 480, 1332, 252);
    Option2 = placeNamed(new QRadioButton(QStringLiteral("Compound"), Frame2), QLatin1String("Option2"), 240, 840, 1332, 252);

    Label1 = placeNamed(new QLabel(QStringLiteral("Required Angle:"), area), QLatin1String("Label1"), 3120, 600, 1332, 252);
    Text1 = placeNamed(new QLineEdit(area), QLatin1String("Text1"), 4680, 600, 732, 288);
    Check1 = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), QLatin1String("Check1"), 5640, 600, 1212, 252);
    Label2 = placeNamed(new QLabel(QStringLiteral("Top Angle:"), area), QLatin1String("Label2"), 3120, 1200, 972, 252);
    Text2 = placeNamed(new QLineEdit(area), QLatin1String("Text2"), 4680, 1200, 732, 288);
    Check2 = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), QLatin1String("Check2"), 5640, 1200, 1212, 252);

    Label7 = placeNamed(new QLabel(area), QLatin1String("Label7"), 2760, 1800, 1572, 252);
    Label7->setFont(namedFont(QStringLiteral("Times New Roman"), QApplication::font().pointSizeF()));
    Command1 = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), area), QLatin1String("Command1"), 4320, 1800, 1212, 372);

    Label3 = placeNamed(new QLabel(kRegularBuildup, area), QLatin1String("Label3"), 3120, 2400, 1212, 252);
    Text3 = placeNamed(new QLineEdit(area), QLatin1String("Text3"), 4560, 2400, 1092, 288);
    Label5 = placeNamed(new QLabel(QStringLiteral("Top Buildup="), area), QLatin1String("Label5"), 3120, 3000, 1092, 252);
    Text4 = placeNamed(new QLineEdit(area), QLatin1String("Text4"), 4560, 3000, 1092, 288);
    for (QLineEdit* box : {Text3, Text4}) {
        box->setReadOnly(true);
        setupResultBox(box);
    }

    QWidget::setTabOrder(Combo1, Option1);
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Text1);
    QWidget::setTabOrder(Text1, Check1);
    QWidget::setTabOrder(Check1, Text2);
    QWidget::setTabOrder(Text2, Check2);
    QWidget::setTabOrder(Check2, Command1);
    QWidget::setTabOrder(Command1, Text3);
    QWidget::setTabOrder(Text3, Text4);

    KeyFilterOptions inputOptions;
    inputOptions.messageStyle = StylePlain;
    setupInputBox(Text1, KeyFilterKind::Decimal, inputOptions);
    setupInputBox(Text2, KeyFilterKind::Decimal, inputOptions);
    setupList(Combo1, KeyFilterKind::DigitOrPoint);
    setUnitLabel(Label7);

    connect(Command1, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) RegularLayout(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) CompoundLayout(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { AddMinutesAndSeconds(on); });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { AddMinutesAndSeconds(on); });
}

// --- Layouts and changes ---

void SinePlateWindow::RegularLayout() {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Text3), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Check2)})
        w->hide();
    Label1->setText(QStringLiteral("Required Angle:"));
    Label3->setText(kRegularBuildup);
    for (QLineEdit* box : {Text1, Text2, Text3, Text4}) box->clear();
    EnableRoundNumbersIfComplete();
    updateClipboardBoxes();
}

void SinePlateWindow::CompoundLayout() {
    Label2->show();
    Text2->show();
    Check2->show();
    hideResults();
    for (QLineEdit* box : {Text3, Text4, Text1, Text2}) box->clear();
    Label1->setText(QStringLiteral("Bottom Angle:"));
    Label3->setText(QStringLiteral("Bottom Buildup="));
    EnableRoundNumbersIfComplete();
    updateClipboardBoxes();
}

void SinePlateWindow::InputChange() {
    hideResults();
    Text3->clear();
    Text4->clear();
    EnableRoundNumbersIfComplete();
    // The results that come next are in inches.
    setUnitMenuState(UnitMenuState::ConvertedToInches);
    Label7->clear();
    updateClipboardBoxes();
}

void SinePlateWindow::EnableRoundNumbersIfComplete() {
    action(QStringLiteral("RoundNumbers"))
        ->setEnabled(!Text1->text().isEmpty() && (Text2->isHidden() || !Text2->text().isEmpty()));
}

void SinePlateWindow::updateClipboardBoxes() {
    QStringList shown;
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        if (!box->isHidden()) shown << box->objectName();
    setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                  QStringLiteral("Text4")});
    setPasteBoxes(shown);
}

void SinePlateWindow::hideResults() {
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text3),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Text4)})
        w->hide();
}

void SinePlateWindow::showResults(bool compound) {
    Label3->show();
    Text3->show();
    Label5->setVisible(compound);
    Text4->setVisible(compound);
    updateClipboardBoxes();
}

void SinePlateWindow::AddMinutesAndSeconds(bool ticked) {
    if (ticked)
        MinutesSecondsDialog::run(MinutesSecondsCopy::SinePlate, {{Check1, Label1, Text1}, {Check2, Label2, Text2}},
                                  this);
}

// --- The calculation ---

sine::Inputs SinePlateWindow::inputs() const {
    return {Combo1->currentText().toStdString(), Text1->text().toStdString(), Text2->text().toStdString(),
            Option2->isChecked() && !Option1->isChecked()};
}

void SinePlateWindow::refuse(const QString& message, QWidget* focus) {
    showMessage(message, StylePlain, QStringLiteral("Mensurex"), this);
    focusWholeText(focus);
}

void SinePlateWindow::Calculate() {
    const bool regular = Option1->isChecked();
    const bool compound = Option2->isChecked();
    switch (sine::CheckInputs(inputs())) {
    case sine::Check::Passed: break;
    case sine::Check::Angle1Missing: return refuse(kIncomplete, Text1);
    case sine::Check::Angle2Missing: return refuse(kIncomplete, Text2);
    case sine::Check::SpacingMissing: return refuse(kIncomplete, Combo1);
    case sine::Check::Angle1Over90:
        showMessage(kOver90, StylePlain, QStringLiteral("Mensurex"), this);
        Text1->clear();
        return focusWholeText(Text1);
    case sine::Check::Angle2Over90:
        showMessage(kOver90, StylePlain, QStringLiteral("Mensurex"), this);
        Text2->clear();
        return focusWholeText(Text2);
    }

    ShowFileNameOnce(kTitle);
    // Degrees, minutes and seconds become decimal degrees; each rewrite is an
    // input change, which puts the window back in inches.
    for (QLineEdit* box : {Text1, Text2}) {
        if (box == Text2 && !compound) continue;
        if (const auto decimal = DmsToDecimal(box->text().toStdString()))
            box->setText(QString::fromStdString(*decimal));
    }

    const bool millimeters = unitMenuState() == UnitMenuState::ConvertedToMillimeters;
    if (regular || compound) {
        const sine::Result result =
            sine::Solve(inputs(), globals().RoundingS, millimeters ? kMillimetersPerInch : 1.0);
        // A complete form whose buildup a double cannot hold: the box it came
        // from gets the focus.
        if (result.tooLarge) {
            mx::beep();
            QWidget* from = result.check == sine::Check::Angle1Missing   ? static_cast<QWidget*>(Text1)
                            : result.check == sine::Check::Angle2Missing ? static_cast<QWidget*>(Text2)
                                                                         : static_cast<QWidget*>(Combo1);
            return refuse(kTooLarge, from);
        }
        switch (result.check) {
        case sine::Check::Angle1Missing:
        case sine::Check::Angle1Over90: return refuse(kIncomplete, Text1);
        case sine::Check::Angle2Missing:
        case sine::Check::Angle2Over90: return refuse(kIncomplete, Text2);
        case sine::Check::SpacingMissing: return refuse(kIncomplete, Combo1);
        case sine::Check::Passed: break;
        }
        showResults(compound && !regular);
        Text3->setText(QString::fromStdString(result.buildup));
        Text4->setText(QString::fromStdString(result.topBuildup));
        Label7->setText(millimeters ? QStringLiteral("Millimeters") : QStringLiteral("Inches"));
    }
    action(QStringLiteral("RoundNumbers"))->setEnabled(true);
    focusWholeText(Text1);
}

// --- Menu items ---

void SinePlateWindow::ConvertUnits(Unit target) {
    setUnitMenuState(target == Unit::Millimeters ? UnitMenuState::ConvertedToMillimeters
                                                 : UnitMenuState::ConvertedToInches);
    PressCalculate();
}

void SinePlateWindow::RoundNumbers_Click() {
    // The dialog stays loaded for the run once shown: it offers its last pick.
    if (auto* dialog = qobject_cast<RoundNumbersDialog*>(Windows::get(WindowName::SinePlateRoundNumbers)))
        dialog->showModal();
    PressCalculate();
}

// --- The .sin file ---

QStringList SinePlateWindow::inputsFileValues() const {
    const bool regular = Option1->isChecked();
    return {Combo1->currentText(),
            shop::truthLine(Option1->isChecked()),
            shop::truthLine(Option2->isChecked()),
            Text1->text(),
            regular ? QString() : Text2->text()};
}

bool SinePlateWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::SinePlate, group);
}

void SinePlateWindow::applyInputsGroup(const QStringList& group) {
    for (int i = 0; i < group.size(); ++i) {
        const QString& line = group[i];
        switch (i) {
        case 0:
            Combo1->setEditText(line);
            break;
        case 1:
        case 2:
            // Selecting runs the layout, which empties the boxes the next lines fill.
            if (ReadTruthValue(line.toStdString()).value_or(false)) (i == 1 ? Option1 : Option2)->setChecked(true);
            break;
        case 3:
            Text1->setText(line);
            break;
        default:
            Text2->setText(line);
            break;
        }
    }
}

bool SinePlateWindow::hasSaveableResult() const { return !Text3->text().isEmpty(); }

// --- Mouse ---

bool SinePlateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the window's own surface, not a control on it.
        if (!client()->childAt(mouse->position().toPoint()))
            UnitsPopup(mouse->button(), mouse->globalPosition().toPoint());
    }
    return CalculatorFrame::eventFilter(watched, event);
}

}  // namespace mx
