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

#include "common/appearance.h"
#include "common/windownames.h"
#include "common/globals.h"
#include "common/minutessecondsdialog.h"
#include "common/picturebox.h"
#include "common/qnumbertext.h"
#include "common/roundnumbersdialog.h"
#include "common/trianglesettings.h"
#include "common/twips.h"
#include "common/windows.h"
#include "triangles/right/rightresults.h"
#include "triangles/right/rightsolver.h"

namespace mx {

namespace {

const QString kTitle = QStringLiteral("Solutions To Right Triangles");

FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::RightTriangle);
    spec.title = kTitle;
    spec.clientWidthTwips = 7296;
    spec.clientHeightTwips = 5436;
    spec.fileMenuName = QStringLiteral("Tri");
    spec.printMenuName = QStringLiteral("Prnt");
    spec.exitItemName = QStringLiteral("Ext");
    spec.settingsFile = QStringLiteral("trigr.ini");
    spec.inputsFilter = QStringLiteral("Right Triangle Files (*.rgt)");
    spec.inputsFileLines = 3;
    spec.incompleteMessageStyle = StyleWarning;
    return spec;
}

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

std::optional<right::Pair> pairOf(const QString& name) {
    return right::pairFromName(name.toStdString());
}

template <typename W>
W* place(W* w, const char* name, double l, double t, double width, double height) {
    return placeNamed(w, QLatin1String(name), l, t, width, height);
}
template <typename W>
W* place(W* w, const char* name, double l, double t, double width, double height, const QFont& font) {
    return placeNamed(w, QLatin1String(name), l, t, width, height, &font);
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

RightTriangleWindow::RightTriangleWindow(QWidget* parent)
    : TriangleWindow(frameSpec(), {QStringLiteral("DIDMS"), QStringLiteral("ShapeR"), QStringLiteral("TextOn")},
                     globals().RoundingR, parent) {
    buildControls();

    // 1. Placement and caption.
    PlaceWindow(kTitle);
    // 2-5. Display switches and decimal places from "trigr.ini".
    loadSettings();
    // 6. The preset pair has no angle.
    Check1->setVisible(false);
    // 7. The oblique window and this window's decimal-places dialog load now,
    // hidden; the dialog reads the places just set.
    Windows::get(QString(WindowName::ObliqueTriangle));
    roundNumbersDialog_ = new RoundNumbersDialog(RoundNumbersCopy::RightTriangle, this, decimalPlaces());
    // 8-9. The list of pairs, the first one chosen.
    for (const auto& info : right::pairs()) Combo1->addItem(fromStd(std::string(info.name)));
    Combo1->setCurrentIndex(0);
    InputLabel1->setText(QStringLiteral("Length of side a"));
    InputLabel2->setText(QStringLiteral("Length of side b"));
    // 10. The reference figure in the layout of "Text On".
    const bool textOn = isChecked(QStringLiteral("TextOn"));
    for (QLineEdit* box : resultBoxes()) box->setVisible(textOn);
    DrawTriangle();
    if (textOn)
        PlaceLetters2();
    else
        PlaceLetters();
    // 11. Enter anywhere presses Calculate.
    setCalculateButton(Command1);
    Combo1->setFocus();
}

RightTriangleWindow::~RightTriangleWindow() = default;

void RightTriangleWindow::buildControls() {
    QWidget* area = client();
    const QFont plainFont = QApplication::font();

    Frame1 = new QGroupBox(QStringLiteral("Known Entities"), area);
    Frame1->setFont(namedFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    place(Frame1, "Frame1", 360, 120, 5412, 1332);

    // The frame's bold caption font must not reach the controls inside it.
    InputLabel1 = place(new QLabel(Frame1), "InputLabel1", 120, 480, 1572, 252, plainFont);
    Text1 = place(new QLineEdit(Frame1), "Text1", 1800, 360, 1092, 288, plainFont);
    InputLabel2 = place(new QLabel(Frame1), "InputLabel2", 120, 960, 1572, 252, plainFont);
    Text2 = place(new QLineEdit(Frame1), "Text2", 1800, 840, 1092, 288, plainFont);
    Combo1 = place(new QComboBox(Frame1), "Combo1", 3120, 360, 1812, 288, plainFont);
    Check1 = place(new QCheckBox(QStringLiteral("Add Minutes and Seconds"), Frame1), "Check1",
                   3120, 960, 2172, 252, plainFont);
    fitCaption(Check1);

    Command1 = place(new QPushButton(QStringLiteral("&Calculate!"), area), "Command1",
                     5880, 360, 1212, 372);
    Picture1 = place(new PictureBox(area), "Picture1", 360, 1560, 6612, 3612);
    Picture1->setBackColor(Qt::white);

    auto resultBox = [this](const char* name, double l, double t, double w, Qt::Alignment align) {
        auto* box = place(new QLineEdit(Picture1), name, l, t, w, 288);
        box->setAlignment(align | Qt::AlignVCenter);
        setupResultBox(box);
        return box;
    };
    Text3 = resultBox("Text3", 1440, 2760, 492, Qt::AlignLeft);
    Text4 = resultBox("Text4", 1500, 300, 2496, Qt::AlignLeft);
    Text5 = resultBox("Text5", 3840, 2760, 2496, Qt::AlignLeft);
    Text6 = resultBox("Text6", 2880, 1475, 1776, Qt::AlignLeft);
    Text7 = resultBox("Text7", 1920, 2880, 1776, Qt::AlignHCenter);
    Text8 = resultBox("Text8", 120, 1560, 1452, Qt::AlignRight);

    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    moveTwips(Label1, 4800, 240);
    Label1->adjustSize();

    Label2 = new QLabel(Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(namedFont(QStringLiteral("Times New Roman"), 10.2, true));
    moveTwips(Label2, 4800, 660);
    Label2->adjustSize();

    QWidget::setTabOrder(Combo1, Text1);
    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Check1);
    QWidget::setTabOrder(Check1, Command1);

    KeyFilterOptions inputOptions;
    inputOptions.rejectedKeyPaste = true;
    inputOptions.resetUnitMenus = [this] { ResetUnitMenus(); };
    inputOptions.messageStyle = StyleWarning;
    setupInputBox(Text1, KeyFilterKind::Decimal, inputOptions);
    setupInputBox(Text2, KeyFilterKind::Decimal, inputOptions);
    setupPickList(Combo1);
    setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                  QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6"),
                  QStringLiteral("Text7"), QStringLiteral("Text8")});
    setPasteBoxes({QStringLiteral("Text1"), QStringLiteral("Text2")});
    setUnitLabel(Label1);

    addEditItem(QStringLiteral("DIDMS"), QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                QKeySequence(Qt::CTRL | Qt::Key_M), true);
    addEditItem(QStringLiteral("ShapeR"), QStringLiteral("Display &Shape"),
                QKeySequence(Qt::CTRL | Qt::Key_S), true);
    addEditItem(QStringLiteral("TextOn"), QStringLiteral("Text On"),
                QKeySequence(Qt::CTRL | Qt::Key_T), true);
    addEditItem(QStringLiteral("RN"), QStringLiteral("Round &Numbers"),
                QKeySequence(Qt::CTRL | Qt::Key_N), false);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { Check1_Click(on); });
    connect(Command1, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { InputChanged(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { InputChanged(); });
    connect(action(QStringLiteral("DIDMS")), &QAction::triggered, this, [this] { DIDMS_Click(); });
    connect(action(QStringLiteral("TextOn")), &QAction::triggered, this, [this] { TextOn_Click(); });
    connect(action(QStringLiteral("ShapeR")), &QAction::triggered, this, [this] { ShapeR_Click(); });
    connect(action(QStringLiteral("RN")), &QAction::triggered, this, [this] { RN_Click(); });
    connect(Picture1, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { UnitsPopup(button, pos); });
}


QList<QLineEdit*> RightTriangleWindow::resultBoxes() const { return {Text3, Text4, Text5, Text6, Text7, Text8}; }

// --- Frame hooks ---

QList<QLineEdit*> RightTriangleWindow::unitInputs() const { return {Text1, Text2}; }

QList<QLineEdit*> RightTriangleWindow::unitConvertedInputs() const {
    if (right::pairInfo(pair_).angleInput) return {Text1};
    return {Text1, Text2};
}

QStringList RightTriangleWindow::inputsFileValues() const {
    return {Combo1->currentText(), Text1->text(), Text2->text()};
}

bool RightTriangleWindow::acceptsInputsGroup(const QStringList& group) const {
    return !group.isEmpty() && pairOf(group.first()).has_value();
}

void RightTriangleWindow::applyInputsGroup(const QStringList& group) {
    if (group.isEmpty()) return;
    const int index = Combo1->findText(group.first(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return;
    // The pick's captions must match the pair before the inputs arrive.
    Combo1->setCurrentIndex(index);
    Combo1_Click();
    if (group.size() > 1) Text1->setText(group.at(1));
    if (group.size() > 2) Text2->setText(group.at(2));
}

// A solve that succeeded leaves the area line; with "Text On" off the result
// boxes stay empty, so they cannot tell.
bool RightTriangleWindow::hasSaveableResult() const { return hasResult_; }

bool RightTriangleWindow::hasPrintableResult() const { return hasResult_; }

PictureBox* RightTriangleWindow::figure() const { return Picture1; }

QList<QWidget*> RightTriangleWindow::figureControls() const {
    return {Text4, Text6, Text5, Text7, Text3, Text8, Label1, Label2};
}

// --- The choice of known values ---

void RightTriangleWindow::Combo1_Click() {
    if (const auto pair = pairOf(Combo1->currentText())) {
        pair_ = *pair;
        const auto& info = right::pairInfo(*pair);
        InputLabel1->setText(fromStd(std::string(info.label1)));
        InputLabel2->setText(fromStd(std::string(info.label2)));
    }
    Check1->setVisible(right::pairInfo(pair_).angleInput);
    Text1->setText(QString());
    Text2->setText(QString());
    drawReferenceFigure();
    for (QLineEdit* box : resultBoxes()) box->clear();
    TransferText();
    ResetUnitMenus();
    clearUnitCaption();
    clearAreaLine();
}

void RightTriangleWindow::Check1_Click(bool ticked) {
    if (!ticked) return;
    MinutesSecondsDialog::run(MinutesSecondsCopy::RightTriangle, {{Check1, InputLabel2, Text2}}, this);
}

// --- The calculation ---

void RightTriangleWindow::Calculate() {
    Picture1->Cls();
    ShowFileNameOnce(kTitle);

    if (Text1->text().isEmpty()) {
        emptyInputStop(1);
        return;
    }
    if (Text2->text().isEmpty()) {
        emptyInputStop(2);
        return;
    }

    // Angles pasted as degrees, minutes and seconds become decimal degrees
    // first, so that their whole value (not only the degrees) is tested.
    for (QLineEdit* box : {Text1, Text2}) {
        if (const auto rewritten = DmsToDecimal(box->text().toStdString()))
            box->setText(fromStd(*rewritten));
    }

    const auto pair = pairOf(Combo1->currentText());
    if (!pair) {
        rejectedValuesStop();
        return;
    }
    const right::Solution solution =
        right::solve(*pair, qt::LeadingNumber(Text1->text()), qt::LeadingNumber(Text2->text()));
    if (!solution.solved()) {
        rejectedValuesStop();
        return;
    }
    const right::Triangle& t = solution.triangle;
    // A solve can still leave the range of a double once rounded for display
    // or multiplied for the area: such a triangle is refused, not shown.
    const auto shown = right::shown(t, places(), isChecked(QStringLiteral("DIDMS")));
    if (!shown) {
        rejectedValuesStop();
        return;
    }
    SideA = t.sideA;
    SideB = t.sideB;
    SideC = t.sideC;
    AngleB = t.angleB;
    AngleC = t.angleC;
    right::results().full.sideA = t.sideA;
    right::results().full.sideB = t.sideB;
    right::results().full.sideC = t.sideC;
    right::results().full.angleB = t.angleB;
    right::results().full.angleC = t.angleC;

    // A conversion just before this calculation left its unit on the label.
    if (const std::optional<Unit> unit = unitCaption())
        setUnitMenuState(*unit == Unit::Inches ? UnitMenuState::ConvertedToInches
                                               : UnitMenuState::ConvertedToMillimeters);
    Label1->adjustSize();

    // Whole text of Text1 selected; both inputs show the start of their
    // values (a converted value is longer than its box).
    Text1->setFocus();
    selectWholeText(Text1);
    Text2->setCursorPosition(0);

    showResults();
    showAreaLine(*shown);
}

void RightTriangleWindow::emptyInputStop(int box) {
    beep();
    const QLabel* caption = box == 1 ? InputLabel1 : InputLabel2;
    showMessage(QStringLiteral("What is ") + caption->text(), StyleQuestion,
                QStringLiteral("Mensurex"), this);
    drawReferenceFigure();
    (box == 1 ? Text1 : Text2)->setFocus();
}

void RightTriangleWindow::rejectedValuesStop() {
    beep();
    showMessage(QStringLiteral("These Values Are Not Valid For Calculating\r"
                               "Solutions To A Right Triangle."),
                StyleWarning, QStringLiteral("Mensurex"), this);
    Text1->setText(QString());
    Text2->setText(QString());
    SideC = 0;
    SideB = 0;
    drawReferenceFigure();
    Text1->setFocus();
    ResetUnitMenus();
    clearUnitCaption();
}

void RightTriangleWindow::showAreaLine(const right::Shown& shown) {
    placeAreaLine(Label2, {4800, 660, 6564}, shown.areaText, shown.areaTip);
    hasResult_ = true;
}

void RightTriangleWindow::clearAreaLine() {
    Label2->setText(QString());
    Label2->setToolTip(QString());
    hasResult_ = false;
}

void RightTriangleWindow::clearUnitCaption() {
    setUnitCaption(std::nullopt);
    Label1->adjustSize();
}

// --- The Edit menu's display items ---

void RightTriangleWindow::showResults() {
    if (isChecked(QStringLiteral("DIDMS")))
        Degrees();
    else
        NotDegrees();
}

void RightTriangleWindow::DIDMS_Click() {
    if (!Text1->text().isEmpty() && !Text2->text().isEmpty() && right::results().full.angleB != 0 && right::results().full.angleC != 0)
        showResults();
}

void RightTriangleWindow::TextOn_Click() {
    const bool textOn = isChecked(QStringLiteral("TextOn"));
    for (QLineEdit* box : resultBoxes()) box->setVisible(textOn);
    drawReferenceFigure();
    if (!Text1->text().isEmpty() && !Text2->text().isEmpty() && right::results().full.angleB != 0 && right::results().full.angleC != 0)
        showResults();
}

void RightTriangleWindow::RN_Click() {
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::RightTriangle, this, decimalPlaces());
    if (right::results().full.angleB != 0 || right::results().full.angleC != 0) showResults();
}

}  // namespace mx
