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

#include <cmath>

#include "common/appearance.h"
#include "common/windownames.h"
#include "common/globals.h"
#include "common/minutessecondsdialog.h"
#include "common/picturebox.h"
#include "common/platform.h"
#include "common/qnumbertext.h"
#include "common/roundnumbersdialog.h"
#include "common/twips.h"
#include "triangles/oblique/obliquedisplay.h"
#include "triangles/oblique/obliquefigure.h"
#include "triangles/oblique/obliqueresults.h"
#include "common/trianglesettings.h"
#include "triangles/oblique/wrappingcheckbox.h"

namespace mx {

namespace {

const QString kTitle = QStringLiteral("Solutions To Oblique Triangles");

FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::ObliqueTriangle);
    spec.title = kTitle;
    spec.clientWidthTwips = 7392;
    spec.clientHeightTwips = 5352;
    spec.fileMenuName = QStringLiteral("TriO");
    spec.printMenuName = QStringLiteral("PRNTO");
    spec.exitItemName = QStringLiteral("Ext2");
    spec.settingsFile = QStringLiteral("trigo.ini");
    spec.inputsFilter = QStringLiteral("Oblique Triangle Files (*.obl)");
    spec.inputsFileLines = 4;
    spec.incompleteMessageStyle = StylePlain;
    return spec;
}

// The default font of the controls, marked as set in every property so the
// bold caption font of the frame around them does not reach them.
QFont plainFont() {
    QFont f = QApplication::font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

bool isAngleName(const QString& caption) {
    return caption == QLatin1String("Angle A") || caption == QLatin1String("Angle B") ||
           caption == QLatin1String("Angle C");
}

}  // namespace

ObliqueTriangleWindow::ObliqueTriangleWindow(QWidget* parent)
    : TriangleWindow(frameSpec(), {QStringLiteral("DIDMSO"), QStringLiteral("ShapeO"), QStringLiteral("TextOn")},
                     globals().RoundingO, parent) {
    QAction* didmso = addEditItem(QStringLiteral("DIDMSO"), QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                                  QKeySequence(Qt::CTRL | Qt::Key_M), true);
    QAction* shape = addEditItem(QStringLiteral("ShapeO"), QStringLiteral("Show Shape"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), true);
    QAction* textOn = addEditItem(QStringLiteral("TextOn"), QStringLiteral("Text On"),
                                  QKeySequence(Qt::CTRL | Qt::Key_T), true);
    QAction* rno = addEditItem(QStringLiteral("RNO"), QStringLiteral("Round &Numbers"),
                               QKeySequence(Qt::CTRL | Qt::Key_N), false);
    // "Show Shape" is never offered: its check mark only travels through the settings file.
    shape->setVisible(false);
    connect(didmso, &QAction::triggered, this, [this] { DIDMSO_Click(); });
    connect(textOn, &QAction::triggered, this, [this] { TextOn_Click(); });
    connect(rno, &QAction::triggered, this, [this] { RNO_Click(); });

    buildControls();

    // 1. Placement and caption.
    PlaceWindow(kTitle);
    // 2.-5. The settings file; "Show Shape" only carries its check mark through it.
    loadSettings();
    action(QStringLiteral("ShapeO"))->setEnabled(false);
    // 6. Both minutes-and-seconds boxes offered for the first combination's angles.
    Check1->setVisible(true);
    Check2->setVisible(true);
    // 7.-8. The first combination and the list.
    Label1->setText(QStringLiteral("Angle A"));
    Label2->setText(QStringLiteral("Angle B"));
    Label3->setText(QStringLiteral("Side a"));
    for (const auto& c : oblique::combinations()) Combo1->addItem(QString::fromUtf8(c.name.data(), int(c.name.size())));
    Combo1->setCurrentIndex(0);
    // 9. The first figure, with the result boxes on it while "Text On" is checked.
    for (QLineEdit* box : resultBoxes()) box->setVisible(isChecked(QStringLiteral("TextOn")));
    drawReferenceFigure();
    // 10. Enter anywhere presses Calculate.
    setCalculateButton(Command1);
    // 11. The second solution is offered only for the ambiguous combinations.
    Check3->setVisible(false);
    Combo1->setFocus();
}

ObliqueTriangleWindow::~ObliqueTriangleWindow() = default;

void ObliqueTriangleWindow::buildControls() {
    QWidget* area = client();
    const QFont plain = plainFont();

    Frame1 = new QGroupBox(QStringLiteral("Known Entities"), area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(namedFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    placeTwips(Frame1, 240, 120, 5532, 1692);

    auto label = [&](const char* name, double top) {
        return placeNamed(new QLabel(Frame1), QLatin1String(name), 120, top, 1212, 252, &plain);
    };
    auto input = [&](const char* name, double top) {
        return placeNamed(new QLineEdit(Frame1), QLatin1String(name), 1560, top, 1092, 288, &plain);
    };
    auto dmsCheck = [&](const char* name, double top, double width) {
        return placeNamed(new QCheckBox(QStringLiteral("Add Minutes And Seconds"), Frame1),
                          QLatin1String(name), 2880, top, width, 252, &plain);
    };
    Label1 = label("Label1", 360);
    Text1 = input("Text1", 360);
    Check1 = dmsCheck("Check1", 360, 2412);
    Label2 = label("Label2", 840);
    Text2 = input("Text2", 840);
    Check2 = dmsCheck("Check2", 840, 2292);
    Label3 = label("Label3", 1320);
    Text3 = input("Text3", 1320);

    Combo1 = placeNamed(new QComboBox(Frame1), QLatin1String("Combo1"), 2880, 1320, 2412, 288, &plain);
    Command1 = placeNamed(new QPushButton(QStringLiteral("Calculate!"), area), QLatin1String("Command1"),
                          5880, 240, 1212, 372);

    Check3 = new WrappingCheckBox(QStringLiteral("Try Second Solution (Ambiguous)"), area);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setToolTip(QStringLiteral("For the ambiguous case"));
    placeTwips(Check3, 5880, 960, 1212, 852);

    Picture1 = new PictureBox(area);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColor(Qt::white);
    placeTwips(Picture1, 240, 1920, 6852, 3132);

    auto resultBox = [this](const char* name, double l, double t, double w, Qt::Alignment align) {
        auto* box = new QLineEdit(Picture1);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(align | Qt::AlignVCenter);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        box->setPalette(pal);
        placeTwips(box, l, t, w, 288);
        setupResultBox(box);
        return box;
    };
    Text8 = resultBox("Text8", 120, 2520, 1536, Qt::AlignHCenter);
    Text4 = resultBox("Text4", 1750, 120, 1536, Qt::AlignLeft);
    Text6 = resultBox("Text6", 3000, 2520, 1536, Qt::AlignLeft);
    Text5 = resultBox("Text5", 2520, 1200, 936, Qt::AlignLeft);
    Text7 = resultBox("Text7", 1800, 2520, 936, Qt::AlignLeft);
    Text9 = resultBox("Text9", 240, 1200, 936, Qt::AlignRight);

    auto figureLabel = [this](const char* name, double l, double t, const QFont& font) {
        auto* lab = new QLabel(Picture1);
        lab->setObjectName(QLatin1String(name));
        lab->setFont(font);
        lab->setAutoFillBackground(true);
        QPalette pal = lab->palette();
        pal.setColor(QPalette::Window, Qt::white);
        lab->setPalette(pal);
        moveTwips(lab, l, t);
        lab->adjustSize();
        return lab;
    };
    Label4 = figureLabel("Label4", 5040, 2430, namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    // The unit label's caption is set from outside the window: it is sized once
    // for the longer of its two captions.
    Label4->resize(Label4->fontMetrics().horizontalAdvance(QStringLiteral("Millimeters")) + 2,
                   Label4->fontMetrics().height());
    Label5 = figureLabel("Label5", 5160, 2760, namedFont(QStringLiteral("Times New Roman"), 10.2, true));

    QWidget::setTabOrder(Combo1, Text1);
    QWidget::setTabOrder(Text1, Check1);
    QWidget::setTabOrder(Check1, Text2);
    QWidget::setTabOrder(Text2, Check2);
    QWidget::setTabOrder(Check2, Text3);
    QWidget::setTabOrder(Text3, Command1);
    QWidget::setTabOrder(Command1, Check3);

    KeyFilterOptions inputOptions;
    inputOptions.rejectedKeyPaste = true;
    inputOptions.resetUnitMenus = [this] { ResetUnitMenus(); };
    inputOptions.messageStyle = StylePlain;
    for (QLineEdit* box : {Text1, Text2, Text3}) {
        setupInputBox(box, KeyFilterKind::Decimal, inputOptions);
        connect(box, &QLineEdit::textChanged, this, [this] { InputChanged(); });
    }
    setupPickList(Combo1);
    setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                  QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6"),
                  QStringLiteral("Text7"), QStringLiteral("Text8"), QStringLiteral("Text9")});
    setPasteBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")});
    setUnitLabel(Label4);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    for (QCheckBox* check : {Check1, Check2})
        connect(check, &QCheckBox::toggled, this, [this](bool on) { AddMinutesAndSeconds_Click(on); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(Picture1, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { UnitsPopup(button, pos); });
}


bool ObliqueTriangleWindow::allInputsFilled() const {
    return !Text1->text().isEmpty() && !Text2->text().isEmpty() && !Text3->text().isEmpty();
}

bool ObliqueTriangleWindow::inputHoldsAngle(const QLabel* caption) const { return isAngleName(caption->text()); }

// --- The choice of known values ---

void ObliqueTriangleWindow::Combo1_Click() {
    Check1->setVisible(false);
    Check2->setVisible(false);
    if (const auto number = oblique::combinationFromName(Combo1->currentText().toStdString())) {
        combination_ = *number;
        const auto& c = oblique::combinations()[*number - 1];
        Label1->setText(QString::fromUtf8(c.label1.data(), int(c.label1.size())));
        Label2->setText(QString::fromUtf8(c.label2.data(), int(c.label2.size())));
        Label3->setText(QString::fromUtf8(c.label3.data(), int(c.label3.size())));
        {
            // A new combination starts on its first solution; the old inputs are
            // not solved under the new combination on the way.
            const QSignalBlocker quiet(Check3);
            Check3->setChecked(false);
        }
        Check3->setVisible(c.ambiguous);
    }
    Check1->setVisible(inputHoldsAngle(Label1));
    Check2->setVisible(inputHoldsAngle(Label2));
    Text1->clear();
    Text2->clear();
    Text3->clear();
    for (QLineEdit* box : resultBoxes()) box->setVisible(isChecked(QStringLiteral("TextOn")));
    drawReferenceFigure();
    ResetUnitMenus();
    setUnitCaption(std::nullopt);
    clearAreaLine();
    Label5->setToolTip(QString());
}

// Check1 and Check2: a tick opens the minutes-and-seconds dialog, which serves
// input 1 or input 2 by which box is ticked and unticks both.
void ObliqueTriangleWindow::AddMinutesAndSeconds_Click(bool ticked) {
    if (ticked)
        MinutesSecondsDialog::run(MinutesSecondsCopy::ObliqueTriangle, {{Check1, Label1, Text1}, {Check2, Label2, Text2}},
                                  this);
}

void ObliqueTriangleWindow::Check3_Click() {
    if (allInputsFilled()) PressCalculate();
}

// --- The calculation ---

QString ObliqueTriangleWindow::calculationErrorMessage(oblique::Outcome outcome) {
    const std::string_view name = oblique::errorName(outcome);
    if (name.empty()) return QStringLiteral("An Unknown Error Has Ocurred");
    return QStringLiteral("These Values Are Not Valid For Calculating\rSolutions To An Oblique Triangle.\rError: ") +
           QString::fromUtf8(name.data(), int(name.size()));
}

void ObliqueTriangleWindow::Calculate() {
    // The bare reference triangle with the outside letters stands while the
    // values are checked, whichever layout is on.
    Picture1->Cls();
    DrawOblique();
    DoLetters();
    ShowFileNameOnce(kTitle);

    // An empty input is asked for by its caption.
    const QList<QPair<QLineEdit*, QLabel*>> inputs = {{Text1, Label1}, {Text2, Label2}, {Text3, Label3}};
    for (const auto& [box, caption] : inputs) {
        if (box->text().isEmpty()) {
            emptyInputStop(box, caption);
            return;
        }
    }

    // Degrees, minutes and seconds pasted into an input become decimal degrees.
    for (const auto& [box, caption] : inputs) {
        if (const auto decimal = DmsToDecimal(box->text().toStdString()))
            box->setText(QString::fromStdString(*decimal));
    }

    oblique::Results& r = oblique::results();
    const auto number = oblique::combinationFromName(Combo1->currentText().toStdString());
    oblique::Solution solution;
    if (number) {
        solution = oblique::solve(*number, qt::LeadingNumber(Text1->text()), qt::LeadingNumber(Text2->text()),
                                  qt::LeadingNumber(Text3->text()), Check3->isChecked());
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
        if (Check3->isChecked()) Check3->setChecked(false);
        return;
    default:
        runTimeErrorStop(solution.outcome);
        return;
    }

    // The rounding for display and the to-scale figure can still leave the
    // range of a double: such a triangle fails like the solve itself.
    if (!oblique::shown(solution.triangle, solution.triangle, places(), isChecked(QStringLiteral("DIDMSO"))) ||
        !oblique::scaleTriangle(solution.triangle)) {
        runTimeErrorStop(oblique::Outcome::Overflow);
        return;
    }
    r.full = r.working;
    showResults();
    // Long inputs (fifteen decimals after a conversion) show their beginning.
    for (QLineEdit* box : {Text2, Text3}) box->setCursorPosition(0);
    Text1->setFocus();
    selectWholeText(Text1);
    // An area beyond the range of a double fails like the solve itself; the
    // triangle just shown stays the stored one.
    if (!showAreaLine()) runTimeErrorStop(oblique::Outcome::Overflow);
}

void ObliqueTriangleWindow::runTimeErrorStop(oblique::Outcome outcome) {
    beep();
    showMessage(calculationErrorMessage(outcome), StyleWarning, QStringLiteral("Mensurex"), this);
    clearInputsAfterFailure();
}

void ObliqueTriangleWindow::emptyInputStop(QLineEdit* box, QLabel* caption) {
    beep();
    showMessage(QStringLiteral("What is ") + caption->text(), StyleQuestion, QStringLiteral("Mensurex"), this);
    // The triangle and the letters of the current layout, drawn again over
    // what stands (no clearing): the result boxes and area line stay as they were.
    DrawOblique();
    if (isChecked(QStringLiteral("TextOn")))
        DoLetters2();
    else
        DoLetters();
    box->setFocus();
}

void ObliqueTriangleWindow::clearInputsAfterFailure() {
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text1->setFocus();
    selectWholeText(Text1);
}

bool ObliqueTriangleWindow::showAreaLine() {
    const auto area = oblique::areaLine(oblique::results().working);
    if (!area) return false;
    placeAreaLine(Label5, {5160, 2760, 6804}, area->text, area->tip);
    hasResult_ = true;
    return true;
}

void ObliqueTriangleWindow::clearAreaLine() {
    Label5->clear();
    hasResult_ = false;
}

// --- The inputs ---

void ObliqueTriangleWindow::InputChanged() {
    drawReferenceFigure();
    if (isChecked(QStringLiteral("TextOn"))) {
        for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8, Text9}) box->clear();
    }
    ResetUnitMenus();
    setUnitCaption(std::nullopt);
    clearAreaLine();
    Label5->setToolTip(QString());
    TransferText();
}

QList<QLineEdit*> ObliqueTriangleWindow::unitInputs() const { return {Text1, Text2, Text3}; }

QList<QLineEdit*> ObliqueTriangleWindow::unitConvertedInputs() const {
    QList<QLineEdit*> boxes{Text3};
    if (!inputHoldsAngle(Label1)) boxes << Text1;
    if (!inputHoldsAngle(Label2)) boxes << Text2;
    return boxes;
}

QString ObliqueTriangleWindow::convertedText(double value, Unit target) const {
    if (target == Unit::Millimeters) return CalculatorFrame::convertedText(value, target);
    // To inches the value is rounded to the window's places, but a length that
    // is not zero keeps its fifteen decimals rather than rounding away to nothing.
    const double inches = value / 25.4;
    const QString rounded = Round(inches);
    if (inches != 0 && qt::LeadingNumber(rounded) == 0)
        return qt::PatternText(inches, QStringLiteral(".000000000000000"));
    return rounded;
}

// --- Files ---

QStringList ObliqueTriangleWindow::inputsFileValues() const {
    return {Combo1->currentText(), Text1->text(), Text2->text(), Text3->text()};
}

bool ObliqueTriangleWindow::acceptsInputsGroup(const QStringList& group) const {
    return !group.isEmpty() && oblique::combinationFromName(group.first().toStdString()).has_value();
}

void ObliqueTriangleWindow::applyInputsGroup(const QStringList& group) {
    // The combination is picked as the user would, so the captions and check
    // boxes match it, then its values are placed.
    Combo1->setCurrentIndex(Combo1->findText(group.value(0), Qt::MatchExactly | Qt::MatchCaseSensitive));
    Combo1_Click();
    // A group that an empty line cut short places only the values it holds.
    QLineEdit* boxes[] = {Text1, Text2, Text3};
    for (int i = 0; i < 3 && i + 1 < group.size(); ++i) boxes[i]->setText(group.at(i + 1));
}

bool ObliqueTriangleWindow::hasSaveableResult() const { return hasResult_; }

bool ObliqueTriangleWindow::hasPrintableResult() const { return hasResult_; }

PictureBox* ObliqueTriangleWindow::figure() const { return Picture1; }

QList<QWidget*> ObliqueTriangleWindow::figureControls() const {
    return {Text4, Text5, Text6, Text7, Text8, Text9, Label4, Label5};
}

QList<QLineEdit*> ObliqueTriangleWindow::resultBoxes() const { return {Text4, Text5, Text6, Text7, Text8, Text9}; }

QLineEdit* ObliqueTriangleWindow::resultBox(const QString& name) const {
    for (QLineEdit* box : resultBoxes())
        if (box->objectName() == name) return box;
    return nullptr;
}

// --- The Edit menu's display items ---

void ObliqueTriangleWindow::DIDMSO_Click() {
    if (allInputsFilled() && oblique::resultsExist()) showResults();
}

void ObliqueTriangleWindow::TextOn_Click() {
    const bool on = isChecked(QStringLiteral("TextOn"));
    for (QLineEdit* box : resultBoxes()) box->setVisible(on);
    drawReferenceFigure();
    if (allInputsFilled() && oblique::resultsExist()) showResults();
}

void ObliqueTriangleWindow::RNO_Click() {
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::ObliqueTriangle, this, decimalPlaces());
    if (oblique::resultsExist()) showResults();
}

}  // namespace mx
