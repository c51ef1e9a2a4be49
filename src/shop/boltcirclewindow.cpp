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

#include "common/appearance.h"
#include "common/globals.h"
#include "common/minutessecondsdialog.h"
#include "common/picturebox.h"
#include "common/printing.h"
#include "common/qnumbertext.h"
#include "common/roundnumbersdialog.h"
#include "common/trianglesettings.h"
#include "common/twips.h"
#include "common/windownames.h"
#include "shop/boltcircle.h"
#include "shop/shopfiles.h"

namespace mx {

namespace {

const QString kTitle = QStringLiteral("Solutions To Bolt Circles");
const QString kRoundingKey = QStringLiteral("Rounding=");
const QString kMessageTitle = QStringLiteral("Mensurex");

// The figure: a circle of fixed size about the box's centre, whatever the
// diameter; only the angles are true.
constexpr double kCentre = 1806;
constexpr double kRadius = 1400;
constexpr double kMarkerRadius = 100;
// Hole numbers stand inside the circle, 100 twips up and left of the point
// at this radius about the centre.
constexpr double kNumberRadius = 1175;
constexpr double kNumberOrigin = 1706;
const QColor kCircleColor(0, 0, 255);
const QColor kStartLineColor(255, 150, 150);

FrameSpec frameSpec() {
    FrameSpec spec;
    spec.formName = QString(WindowName::BoltCircle);
    spec.title = kTitle;
    // Room for the calculator's controls, which reach 7452 x 5772 twips.
    spec.clientWidthTwips = 7692;
    spec.clientHeightTwips = 6012;
    spec.fileMenuName = QStringLiteral("Files");
    spec.printMenuName = QStringLiteral("PrintIt");
    spec.exitItemName = QStringLiteral("ExitPgm");
    spec.navigateItemNames = {{QString(WindowName::RightTriangle), QStringLiteral("GoToRight")},
                              {QString(WindowName::ObliqueTriangle), QStringLiteral("GoToOblique")}};
    spec.itemNames = {{QStringLiteral("PrntPic"), QStringLiteral("EntFrm")},
                      {QStringLiteral("Hlp"), QStringLiteral("HelpMe")},
                      {QStringLiteral("About"), QStringLiteral("AboutIt")}};
    spec.itemCaptions = {{QStringLiteral("PrintIt"), QStringLiteral("&Print")}};
    spec.settingsFile = QStringLiteral("boltcirc.ini");
    spec.inputsFilter = QStringLiteral("Bolt Circle Files (*.bcf)");
    spec.inputsFileLines = shop::inputsFileLines(shop::InputsFileKind::BoltCircle);
    spec.incompleteMessageStyle = StylePlain;
    // The print submenu holds the picture, the report and both.
    spec.printItems = FrameSpec::PrintItems::PictureOnly;
    return spec;
}

QPointF pointOnCircle(double radius, double degrees, double origin) {
    const double a = degrees * (4 * std::atan(1.0) / 180);
    return {origin + radius * std::cos(a), origin - radius * std::sin(a)};
}

}  // namespace

BoltCircleWindow::BoltCircleWindow(QWidget* parent) : CalculatorFrame(frameSpec(), parent) {
    buildControls();

    PlaceWindow(kTitle);
    action(QStringLiteral("RoundNumbers"))->setEnabled(false);

    // Decimal places: kept when a whole number from 1 to 15, else 4.
    globals().RoundingB = validRounding(LoadWindowSettings({kRoundingKey}).value(0));
    BoltMask = QString::fromStdString(bolt::RoundEm(globals().RoundingB.toStdString()));

    setCalculateButton(Command1);
    drawEmptyCircle();
}

BoltCircleWindow::~BoltCircleWindow() = default;

void BoltCircleWindow::buildControls() {
    QWidget* area = client();

    Label1 = placeNamed(new QLabel(QStringLiteral("Bolt Circle X Center"), area), QLatin1String("Label1"), 480, 360, 1572, 252);
    Label2 = placeNamed(new QLabel(QStringLiteral("Bolt Circle Y Center"), area), QLatin1String("Label2"), 480, 960, 1572, 252);
    Label3 = placeNamed(new QLabel(QStringLiteral("Bolt Circle Diameter"), area), QLatin1String("Label3"), 480, 1560, 1572, 372);
    Label4 = placeNamed(new QLabel(QStringLiteral("Number Of Holes"), area), QLatin1String("Label4"), 3600, 360, 1452, 252);
    Label5 = placeNamed(new QLabel(QStringLiteral("Start Angle"), area), QLatin1String("Label5"), 3600, 840, 972, 252);
    Text1 = placeNamed(new QLineEdit(area), QLatin1String("Text1"), 2280, 360, 732, 288);
    Text2 = placeNamed(new QLineEdit(area), QLatin1String("Text2"), 2280, 960, 732, 288);
    Text3 = placeNamed(new QLineEdit(area), QLatin1String("Text3"), 2280, 1560, 732, 288);
    Text4 = placeNamed(new QLineEdit(area), QLatin1String("Text4"), 5280, 360, 732, 288);
    Text5 = placeNamed(new QLineEdit(area), QLatin1String("Text5"), 5280, 840, 732, 288);
    Check2 = placeNamed(new QCheckBox(QStringLiteral("Add D/M/S"), area), QLatin1String("Check2"), 6120, 840, 1332, 252);
    Command1 = placeNamed(new QPushButton(QStringLiteral("&Calculate!"), area), QLatin1String("Command1"), 5040, 1320, 1332, 372);

    Picture1 = placeNamed(new PictureBox(area), QLatin1String("Picture1"), 240, 2160, 3612, 3612);
    Picture1->setBackColor(Qt::white);
    Label6 = placeNamed(new QLabel(Picture1), QLatin1String("Label6"), 2160, 0, 1452, 372);
    Label6->setFont(namedFont(QStringLiteral("Times New Roman"), 12, true));
    // Only for printing, in the place of the figure; printing renders the
    // figure itself, so this one stays hidden and empty.
    Picture2 = placeNamed(new PictureBox(area), QLatin1String("Picture2"), 240, 2160, 3612, 3612);
    Picture2->setBackColor(Qt::white);
    Picture2->hide();

    Check1 = placeNamed(new QCheckBox(QStringLiteral("Display Angles Only"), area), QLatin1String("Check1"), 4440, 1800, 2652, 252);
    Check1->setToolTip(QStringLiteral("Toggles between Angles and Coordinates"));
    Text6 = placeNamed(new QPlainTextEdit(area), QLatin1String("Text6"), 4320, 2160, 2772, 3612);
    Text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Text4);
    QWidget::setTabOrder(Text4, Text5);
    QWidget::setTabOrder(Text5, Check2);
    QWidget::setTabOrder(Check2, Command1);
    QWidget::setTabOrder(Command1, Check1);
    QWidget::setTabOrder(Check1, Text6);

    KeyFilterOptions options;
    options.resetUnitMenus = [this] { ResetUnitMenus(); };
    options.messageStyle = StylePlain;
    setupInputBox(Text1, KeyFilterKind::SignedDecimal, options);
    setupInputBox(Text2, KeyFilterKind::SignedDecimal, options);
    setupInputBox(Text3, KeyFilterKind::Decimal, options);
    setupInputBox(Text4, KeyFilterKind::Digit, options);
    setupInputBox(Text5, KeyFilterKind::Decimal, options);
    setupReportBox(Text6);
    const QStringList boxes = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                               QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6")};
    setCopyBoxes(boxes);
    setPasteBoxes(boxes);
    setUnitLabel(Label6);

    QMenu* print = menu(QStringLiteral("PrintIt"));
    connect(addMenuItem(print, QStringLiteral("TextOnly"), QStringLiteral("Repor&t"),
                        QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, [this] { PrintReportCommand(); });
    connect(addMenuItem(print, QStringLiteral("Both"), QStringLiteral("&Both"),
                        QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, [this] { PrintBothCommand(); });
    connect(addEditItem(QStringLiteral("RoundNumbers"), QStringLiteral("Round &Numbers"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), false),
            &QAction::triggered, this, [this] { RoundNumbers_Click(); });

    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5})
        connect(box, &QLineEdit::textChanged, this, [this, box] { InputChanged(box); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(Picture1, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& pos) { UnitsPopup(button, pos); });
}

// --- The calculation ---

void BoltCircleWindow::Calculate() {
    ShowFileNameOnce(kTitle);
    const bolt::Solution s = bolt::Solve(
        {Text1->text().toStdString(), Text2->text().toStdString(), Text3->text().toStdString(),
         Text4->text().toStdString(), Text5->text().toStdString()},
        Check1->isChecked(), BoltMask.toStdString());

    switch (s.outcome) {
    case bolt::Outcome::Incomplete:
        beep();
        showMessage(QStringLiteral("The Form Has Not Been Completed!"), StyleWarning, kMessageTitle, this);
        // Leaving angles-only mode may fill the centre and calculate again.
        Check1->setChecked(false);
        return;
    case bolt::Outcome::DiameterNotPositive:
        failCheck(QStringLiteral("Diameter Must Be Greater Than Zero"), Text3);
        return;
    case bolt::Outcome::HolesNotPositive:
        failCheck(QStringLiteral("Number Of Holes Must Be Greater Than Zero"), Text4);
        return;
    default:
        break;
    }

    if (Text5->text().isEmpty()) Text5->setText(QStringLiteral("0"));
    DrawCircle();
    // Boxes that held a degree sign now hold decimal degrees.
    const std::string* read[] = {&s.inputs.centreX, &s.inputs.centreY, &s.inputs.diameter,
                                 &s.inputs.holes, &s.inputs.startAngle};
    QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5};
    for (int i = 0; i < 5; ++i) {
        const QString text = QString::fromStdString(*read[i]);
        if (boxes[i]->text() != text) boxes[i]->setText(text);
    }
    drawPattern(s);

    switch (s.outcome) {
    // Refusals keep what the user typed, so that it can be mended, and draw
    // no part of a pattern.
    case bolt::Outcome::Overflow:
        DrawCircle();
        beep();
        showMessage(QStringLiteral("An Unexpected Error Has Occured.\r\n"
                                   "Try Reducing the Number of Holes In The Pattern."),
                    StyleWarning, kMessageTitle, this);
        focusBox(Text1);
        return;
    case bolt::Outcome::TooLarge:
        DrawCircle();
        beep();
        showMessage(QStringLiteral("The value is too large to calculate."), StyleWarning, kMessageTitle, this);
        focusBox(Text1);
        return;
    case bolt::Outcome::SilentEnd:
        return;  // the empty circle stays, no report
    default:
        break;
    }
    BoltReport = QString::fromStdString(s.report);
    Text6->setPlainText(QString(BoltReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    focusBox(Text1);
}

void BoltCircleWindow::failCheck(const QString& message, QLineEdit* focus) {
    beep();
    showMessage(message, StyleWarning, kMessageTitle, this);
    focusBox(focus);
    Check1->setChecked(false);
}

void BoltCircleWindow::focusBox(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    globals().FocusedBox = box->objectName();
}

// --- The figure ---

void BoltCircleWindow::drawEmptyCircle() {
    Picture1->setCurrentXY(kCentre, kCentre);
    Picture1->setDrawStyle(PictureBox::LineStyle::DashDot);
    Picture1->circle(kCentre, kCentre, kRadius, kCircleColor);
}

void BoltCircleWindow::DrawCircle() {
    Picture1->Cls();
    drawEmptyCircle();
    Picture1->setDrawStyle(PictureBox::LineStyle::Solid);
}

void BoltCircleWindow::drawPattern(const bolt::Solution& s) {
    if (!s.startDrawn) return;
    // The start line from the centre to hole 1, which carries no number.
    const QPointF first = pointOnCircle(kRadius, s.startAngle, kCentre);
    Picture1->lineTo(first.x(), first.y(), kStartLineColor);
    Picture1->circle(first.x(), first.y(), kMarkerRadius, Picture1->foreColor());
    int hole = 2;
    for (double angle : s.holeAngles) {
        Picture1->setCurrentXY(kCentre, kCentre);
        const QPointF at = pointOnCircle(kRadius, angle, kCentre);
        Picture1->circle(at.x(), at.y(), kMarkerRadius, Picture1->foreColor());
        if (s.numberHoles) {
            const QPointF label = pointOnCircle(kNumberRadius, angle, kNumberOrigin);
            Picture1->setCurrentXY(label.x(), label.y());
            Picture1->print(qt::SignedNumberText(hole));
        }
        ++hole;
    }
}

// --- Handlers ---

void BoltCircleWindow::InputChanged(QLineEdit* box) {
    if (box != Text5)
        action(QStringLiteral("RoundNumbers"))
            ->setEnabled(!Text1->text().isEmpty() && !Text2->text().isEmpty() &&
                         !Text3->text().isEmpty() && !Text4->text().isEmpty());
    Label6->setText(QString());
    Text6->clear();
    DrawCircle();
}

void BoltCircleWindow::Check1_Click() {
    const bool anglesOnly = Check1->isChecked();
    if (Text1->text().isEmpty()) Text1->setText(QStringLiteral("0"));
    if (Text2->text().isEmpty()) Text2->setText(QStringLiteral("0"));
    const auto refuse = [this](const QString& message, QLineEdit* box) {
        beep();
        showMessage(message, StylePlain, kMessageTitle, this);
        focusBox(box);
        Text1->setText(QStringLiteral("0"));
        Text2->setText(QStringLiteral("0"));
        // From checked this runs the handler once more, which finds the same fault.
        Check1->setChecked(false);
    };
    const auto missing = [anglesOnly](const QLineEdit* box) {
        return box->text() == QLatin1String("0") || (box->text().isEmpty() && anglesOnly);
    };
    if (missing(Text3)) {
        refuse(QStringLiteral("Diameter Must Be Greater Than Zero"), Text3);
        return;
    }
    if (missing(Text4)) {
        refuse(QStringLiteral("Number Of Holes Must Be Greater Than Zero"), Text4);
        return;
    }
    // Angles carry no unit: the Units menu is off in angles-only mode.
    menu(QStringLiteral("Units"))->menuAction()->setEnabled(!anglesOnly);
    const auto usable = [](const QLineEdit* box) {
        return !box->text().isEmpty() && box->text() != QLatin1String("0");
    };
    if (usable(Text3) && usable(Text4)) PressCalculate();
}

void BoltCircleWindow::Check2_Click() {
    if (!Check2->isChecked()) return;
    // The dialog clears Check2 on OK and Cancel; no calculation follows.
    MinutesSecondsDialog::run(MinutesSecondsCopy::BoltCircle, {{Check2, nullptr, Text5}}, this);
}

void BoltCircleWindow::RoundNumbers_Click() {
    RoundNumbersDialog::showCopy(roundNumbersDialog_, RoundNumbersCopy::BoltCircle, this,
                                 {[] { return globals().RoundingB; },
                                  [](const QString& places) { globals().RoundingB = places; }});
    BoltMask = QString::fromStdString(bolt::RoundEm(globals().RoundingB.toStdString()));
    PressCalculate();
}

// --- Frame hooks ---

QStringList BoltCircleWindow::settingsLines() const { return {kRoundingKey + globals().RoundingB}; }

QList<QLineEdit*> BoltCircleWindow::unitInputs() const { return {Text1, Text2, Text3}; }

QList<QLineEdit*> BoltCircleWindow::unitConvertedInputs() const { return {Text1, Text2, Text3}; }

QStringList BoltCircleWindow::inputsFileValues() const {
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(),
            shop::anglesOnlyLine(Check1->isChecked())};
}

bool BoltCircleWindow::acceptsInputsGroup(const QStringList& group) const {
    return shop::acceptsInputsGroup(shop::InputsFileKind::BoltCircle, group);
}

void BoltCircleWindow::applyInputsGroup(const QStringList& group) {
    QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5};
    for (int i = 0; i < group.size(); ++i) {
        if (i < 5)
            boxes[i]->setText(group[i]);
        else  // a change runs the check box's handler
            Check1->setChecked(shop::anglesOnlyFromLine(group[i]));
    }
}

bool BoltCircleWindow::hasSaveableResult() const { return !Text6->toPlainText().isEmpty(); }

bool BoltCircleWindow::hasPrintableResult() const { return !Text6->toPlainText().isEmpty(); }

PictureBox* BoltCircleWindow::figure() const { return Picture1; }

QList<QWidget*> BoltCircleWindow::figureControls() const { return {Label6}; }

// --- Printing ---

void BoltCircleWindow::PrintPictureCommand() { printParts(PrintedParts::Picture); }

void BoltCircleWindow::PrintReportCommand() { printParts(PrintedParts::Report); }

void BoltCircleWindow::PrintBothCommand() { printParts(PrintedParts::Both); }

void BoltCircleWindow::printParts(PrintedParts parts) {
    // The report box only tells whether there is anything to print; what is
    // printed is the report of the last calculation.
    if (RefuseNothingToPrint(this, hasPrintableResult())) return;
    QStringList reportLines = BoltReport.split(QStringLiteral("\r\n"));
    if (!reportLines.isEmpty() && reportLines.last().isEmpty()) reportLines.removeLast();
    const bool picture = parts != PrintedParts::Report;
    const bool report = parts != PrintedParts::Picture;
    PrintCopies(this, [&](PrinterDocument& document) {
        document.setFont(namedFont(QStringLiteral("Times New Roman"), 18, true));
        document.printLine();
        if (picture) document.printLine();
        document.printLine(QStringLiteral("Mensurex Bolt Circle Report"), 24);
        document.printLine();
        document.printLine();
        // A failure is reported there; a broken printer would only repeat it.
        if (picture && !PrintPictureBox(document, *Picture1, figureControls(), 1000, 1500))
            return false;
        if (picture && report)
            for (int i = 0; i < 10; ++i) document.printLine();
        if (report)
            for (const QString& line : reportLines) document.printLine(line);
        return true;
    });
}

}  // namespace mx
