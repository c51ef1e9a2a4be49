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
#include <cmath>

#include "common/appearance.h"
#include "common/globals.h"
#include "common/picturebox.h"
#include "common/qnumbertext.h"
#include "common/twips.h"
#include "common/windownames.h"
#include "shop/polygon.h"
#include "shop/shopfiles.h"
#include "shop/truthvalue.h"

namespace mx {

namespace {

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

FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::Polygon);
    spec.title = kTitle;
    // Room for the calculator's controls, which reach 8052 x 4092 twips.
    spec.clientWidthTwips = 8292;
    spec.clientHeightTwips = 4332;
    spec.fileMenuName = QStringLiteral("File");
    spec.exitItemName = QStringLiteral("ExitPgm");
    spec.printItems = FrameSpec::PrintItems::WindowOnly;
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("RIght")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("Oblique")},
                              {QString(WindowName::BoltCircle), QStringLiteral("Bolt")},
                              {QString(WindowName::SinePlate), QStringLiteral("Sine")}};
    spec.itemNames = {{QStringLiteral("PrntWin"), QStringLiteral("Print")},
                      {QStringLiteral("Inches"), QStringLiteral("Inch2")},
                      {QStringLiteral("Inches2Millimeters"), QStringLiteral("Inch2MM")},
                      {QStringLiteral("Millimeters"), QStringLiteral("Mill2")},
                      {QStringLiteral("Millimeters2Inches"), QStringLiteral("MM2Inch")},
                      {QStringLiteral("Hlp"), QStringLiteral("Help")}};
    // This window returns to the menu with Ctrl+M.
    spec.itemShortcuts = {{QStringLiteral("Menu"), QKeySequence(Qt::CTRL | Qt::Key_M)}};
    spec.inputsFilter = QStringLiteral("Polygon Files (*.pgf)");
    spec.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::Polygon);
    spec.incompleteMessageStyle = StylePlain;
    return spec;
}

// A label on the white figure that sizes itself to its text.
QLabel* figureLabel(QWidget* parent, const char* name, double l, double t, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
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

void setFigureLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

}  // namespace

PolygonWindow::PolygonWindow(QWidget* parent) : CalculatorFrame(frameSpec(), parent) {
    buildControls();
    // 1. Placement and caption.
    PlaceWindow(kTitle);
    // 3. The list of sides; the box keeps its "6".
    {
        const QSignalBlocker quiet(Combo1);
        for (int sides = polygon::kMinSides; sides <= polygon::kMaxSides; ++sides)
            Combo1->addItem(QString::number(sides));
        // The item of the box's "6", so that leaving the box picks nothing.
        Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("6")));
    }
    // 4. Across Flats for the even 6, Inscribed; their handlers run.
    Option1->setChecked(true);
    Option2->setEnabled(false);
    Option4->setChecked(true);
    // 5. The hexagon.
    DrawPolygon();
    // 6. Enter anywhere presses Calculate.
    setCalculateButton(Command1);
    Combo1->setFocus();
}

PolygonWindow::~PolygonWindow() {
    // The list's focus leaves it while the window goes: no handler runs then.
    Combo1->disconnect(this);
}

void PolygonWindow::buildControls() {
    QWidget* area = client();

    Frame1 = placeNamed(new QGroupBox(QStringLiteral("Sides In Polygon"), area), QLatin1String("Frame1"), 240, 240, 1452, 1212);
    Combo1 = placeNamed(new QComboBox(Frame1), QLatin1String("Combo1"), 240, 600, 972, 288);
    makeTypedList(Combo1);
    Combo1->setMaxVisibleItems(12);

    Frame4 = placeNamed(new QGroupBox(QStringLiteral("Polygon"), area), QLatin1String("Frame4"), 1920, 240, 2052, 1212);
    Option4 = placeNamed(new QRadioButton(QStringLiteral("Inscribed"), Frame4), QLatin1String("Option4"), 360, 480, 1332, 252);
    Option5 = placeNamed(new QRadioButton(QStringLiteral("Circumscribed"), Frame4), QLatin1String("Option5"), 360, 840, 1332, 252);

    Frame3 = placeNamed(new QGroupBox(QStringLiteral("Polygon Dimension"), area), QLatin1String("Frame3"), 240, 1800, 3732, 2292);
    Option1 = placeNamed(new QRadioButton(QStringLiteral("Across Flats"), Frame3), QLatin1String("Option1"), 240, 480, 1332, 252);
    Option2 = placeNamed(new QRadioButton(QStringLiteral("Across 1 Flat and 1 Sharp Corner"), Frame3), QLatin1String("Option2"),
                         240, 960, 3012, 252);
    Option3 = placeNamed(new QRadioButton(QStringLiteral("Across 1 Flat"), Frame3), QLatin1String("Option3"), 1680, 480, 1452, 252);
    Label2 = placeNamed(new QLabel(QStringLiteral("Print Dimension:"), Frame3), QLatin1String("Label2"), 240, 1560, 1212, 252);
    Text1 = placeNamed(new QLineEdit(Frame3), QLatin1String("Text1"), 1680, 1560, 612, 288);
    Command1 = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), Frame3), QLatin1String("Command1"), 2520, 1560, 1092, 372);

    Picture1 = placeNamed(new PictureBox(area), QLatin1String("Picture1"), 4320, 360, 3732, 3732);
    Picture1->setBackColor(Qt::white);
    Text2 = placeNamed(new QLineEdit(Picture1), QLatin1String("Text2"), 1500, 1740, 732, 288);
    Text2->setReadOnly(true);
    QPalette white = Text2->palette();
    white.setColor(QPalette::Base, Qt::white);
    Text2->setPalette(white);
    Label3 = figureLabel(Picture1, "Label3", 120, 60,
                         namedFont(QStringLiteral("Times New Roman"), 13.8, true, true));
    Label1 = figureLabel(Picture1, "Label1", 120, 380, namedFont(QStringLiteral("Times New Roman"), 9.6, true));
    // Receives the window's picture for printing; never shown.
    Picture2 = placeNamed(new PictureBox(area), QLatin1String("Picture2"), 4320, 360, 3732, 3732);
    Picture2->hide();

    QWidget::setTabOrder(Combo1, Option4);
    QWidget::setTabOrder(Option4, Option5);
    QWidget::setTabOrder(Option5, Option1);
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Option3);
    QWidget::setTabOrder(Option3, Text1);
    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Command1);

    KeyFilterOptions inputOptions;
    inputOptions.messageStyle = StylePlain;
    setupInputBox(Text1, KeyFilterKind::Decimal, inputOptions);
    setupResultBox(Text2);
    setupList(Combo1, KeyFilterKind::Digit);
    setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2")});
    setPasteBoxes({QStringLiteral("Text1"), QStringLiteral("Text2")});
    setUnitLabel(Label3);

    connect(Command1, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { SidesChange(); });
    connect(Combo1, &QComboBox::activated, this, [this] { SidesPick(); });
    for (QRadioButton* option : {Option1, Option2, Option3, Option4, Option5})
        connect(option, &QRadioButton::toggled, this, [this](bool on) { if (on) OptionChange(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { DimensionChange(); });
    connect(Picture1, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& at) { UnitsPopup(button, at); });
}

// --- Changes ---

void PolygonWindow::clearResults() {
    Text2->clear();
    setFigureLabel(Label3, QString());
    setFigureLabel(Label1, QString());
    ResetUnitMenus();
}

void PolygonWindow::SidesChange() {
    // The list's current item follows a text that names one, so that leaving
    // the box is not taken for a pick of that item.
    if (const int index = Combo1->findText(Combo1->currentText()); index >= 0 && index != Combo1->currentIndex()) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(index);
    }
    if (qt::LeadingNumber(Combo1->currentText()) > polygon::kMaxSides) {
        refuseSides(kTooMany);
        return;
    }
    DrawPolygon();
    Text1->clear();
    clearResults();
}

void PolygonWindow::refuseSides(const QString& message) {
    mx::beep();
    showMessage(message, StylePlain, kMensurex, this);
    if (message == kTooFew) {
        Text1->clear();
        clearResults();
    }
    // The hexagon again, drawn by the change this runs.
    Combo1->setEditText(QStringLiteral("6"));
    focusWholeText(Combo1);
    // A refusal while a key is typed: the box places its caret after the
    // key's handling, so the selection is made again once that is over.
    QTimer::singleShot(0, Combo1, [list = Combo1] {
        if (list->hasFocus()) focusWholeText(list);
    });
}

void PolygonWindow::SidesPick() {
    DrawPolygon();
    Text1->clear();
    clearResults();
    Text1->setFocus();
}

void PolygonWindow::OptionChange() {
    Text2->clear();
    DrawPolygon();
    setFigureLabel(Label1, QString());
    if (!Text1->text().isEmpty()) PressCalculate();
}

void PolygonWindow::DimensionChange() {
    DrawPolygon();
    clearResults();
}

// --- The calculation ---

void PolygonWindow::Calculate() {
    polygon::Inputs in;
    in.sides = Combo1->currentText().toStdString();
    in.dimension = Text1->text().toStdString();
    in.acrossFlats = Option1->isChecked();
    in.acrossFlatCorner = Option2->isChecked();
    in.oneFlat = Option3->isChecked();
    in.flatCornerEnabled = Option2->isEnabled();
    in.wanted = Option4->isChecked()   ? polygon::Wanted::Inscribed
                : Option5->isChecked() ? polygon::Wanted::Circumscribed
                                       : polygon::Wanted::None;

    const polygon::Check sides = polygon::CheckSides(in.sides);
    if (sides != polygon::Check::Passed) {
        refuseSides(sides == polygon::Check::TooFewSides ? kTooFew : kTooMany);
        return;
    }
    ShowFileNameOnce(kTitle);
    const polygon::Result result = polygon::Solve(in);
    if (result.check != polygon::Check::Passed) {
        mx::beep();
        showMessage(result.check == polygon::Check::OutOfRange ? kTooLarge : kIncomplete, StylePlain, kMensurex,
                    this);
        // No result of another dimension may stay beside this one.
        Text2->clear();
        setFigureLabel(Label1, QString());
        focusWholeText(Text1);
        return;
    }
    if (in.wanted != polygon::Wanted::None) {
        Text2->setText(QString::fromStdString(result.diameterText));
        Text2->setCursorPosition(0);
        DrawDimensionCircle(result.overlayRadius);
    }
    setFigureLabel(Label1, QString::fromStdString(result.areaCaption));
    Label1->setToolTip(QString::fromStdString(result.areaTooltip));
    focusWholeText(Text2);
}

// --- The figure ---

void PolygonWindow::DrawPolygon() {
    const double value = qt::LeadingNumber(Combo1->currentText());
    const auto sides = polygon::SidesOf(Combo1->currentText().toStdString());
    if (value <= 2 || !sides) {
        Picture1->Cls();
        return;
    }
    // Across Flats for an even polygon, flat to corner for an odd one; one
    // flat stays whatever the parity. Selecting runs that option's change,
    // which draws again, one level deep.
    const bool odd = std::fmod(value / 2, 1.0) != 0;
    if (!Option3->isChecked()) (odd ? Option2 : Option1)->setChecked(true);
    Option1->setEnabled(!odd);
    Option2->setEnabled(odd);

    Picture1->Cls();
    const int n = *sides;
    const double rad = 4 * std::atan(1.0) / 180;
    const double step = 360.0 / n;
    // An even polygon has vertical flats left and right, an odd one a corner up.
    const double start = n % 2 == 0 ? 180.0 / n : 90.0;
    auto corner = [&](double angle) {
        return QPointF(kOutline * std::cos(angle * rad) + kCentre, kCentre - kOutline * std::sin(angle * rad));
    };
    const QPointF first = corner(n * step + start);
    Picture1->setCurrentXY(first.x(), first.y());
    if (!Option1->isChecked() && !Option2->isChecked() && !Option3->isChecked()) return;
    for (int k = 1; k <= n; ++k) {
        const QPointF p = corner(start + k * step);
        Picture1->lineTo(p.x(), p.y(), kOutlineColor);
    }
}

void PolygonWindow::DrawDimensionCircle(double radius) {
    const double left = kCentre - radius, right = kCentre + radius;
    Picture1->circle(kCentre, kCentre, radius, kCircleColor);
    Picture1->line(left + kArrowLength, kCentre, right - kArrowLength, kCentre, kDimensionColor);
    // Closed arrowheads with their tips on the circle.
    for (const auto& [tip, base] : {std::pair{left, left + kArrowLength}, std::pair{right, right - kArrowLength}}) {
        Picture1->line(tip, kCentre, base, kCentre + kArrowHalfWidth, kDimensionColor);
        Picture1->lineTo(base, kCentre - kArrowHalfWidth, kDimensionColor);
        Picture1->lineTo(tip, kCentre, kDimensionColor);
    }
}

// --- Units ---

QList<QLineEdit*> PolygonWindow::unitInputs() const { return {Text1}; }
QList<QLineEdit*> PolygonWindow::unitConvertedInputs() const { return {Text1}; }

void PolygonWindow::ConvertUnits(Unit target) {
    if (Text1->text().isEmpty()) {
        mx::beep();
        showMessage(kIncomplete, StylePlain, kMensurex, this);
        return;
    }
    CalculatorFrame::ConvertUnits(target);
    // The unit label sizes itself to its new text; the long converted value
    // shows its start.
    Label3->adjustSize();
    Text1->setCursorPosition(0);
}

// --- The .pgf file ---

QStringList PolygonWindow::inputsFileValues() const {
    auto truth = [](const QRadioButton* option) { return shop::truthLine(option->isChecked()); };
    return {Combo1->currentText(), truth(Option4), truth(Option5), truth(Option1),
            truth(Option3), truth(Option2), Text1->text()};
}

bool PolygonWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::Polygon, group);
}

void PolygonWindow::applyInputsGroup(const QStringList& group) {
    QRadioButton* optionOfLine[] = {nullptr, Option4, Option5, Option1, Option3, Option2};
    for (int i = 0; i < group.size(); ++i) {
        const QString& line = group[i];
        if (i == 0)
            Combo1->setEditText(line);
        else if (i == 6)
            Text1->setText(line);
        else if (ReadTruthValue(line.toStdString()).value_or(false))
            optionOfLine[i]->setChecked(true);
    }
}

bool PolygonWindow::hasSaveableResult() const { return !Text2->text().isEmpty(); }
bool PolygonWindow::hasPrintableResult() const { return !Text2->text().isEmpty(); }
PictureBox* PolygonWindow::figure() const { return Picture1; }

}  // namespace mx
