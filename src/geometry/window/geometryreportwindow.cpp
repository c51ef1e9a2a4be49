// The geometry report window.
#include "geometry/window/geometryreportwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <array>

#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/platform.h"
#include "widgets/printing.h"
#include "base/boundedread.h"
#include "widgets/twips.h"
#include "widgets/windownames.h"
#include "geometry/model/geometryreport.h"

namespace mx {

namespace {

// The window's inner size in the designed layout, in twips. Every Place below is measured against
// it, and the constructor first sizes the window to it.
constexpr double kInnerWidth = 5532;
constexpr double kInnerHeight = 4692;

// A control's rectangle in the designed layout, in twips of the inner area.
struct Place {
    double left, top, width, height;
};
constexpr Place kReportPlace{120, 240, 5292, 3492};
constexpr Place kOkPlace{1140, 4020, 1272, 372};
constexpr Place kPrintPlace{2940, 4020, 1272, 372};

// Each control's top, height, left and width as shares of the window's inner
// height and width, taken from the designed layout once per run.
struct Fractions {
    float top, height, left, width;
};
// The shares are worked out on the first call and then kept. For example, the OK button's left is
// 1140 / 5532, about 0.206, so in a window 600 pixels wide it starts at pixel 124.
const std::array<Fractions, 3>& reportFractions()
{
    static const std::array<Fractions, 3> fractions = [] {
        std::array<Fractions, 3> f{};
        // The order here (report box, OK, Print) must match the controls array in layOutControls,
        // which takes each control's shares by the same index.
        const std::array<Place, 3> places{kReportPlace, kOkPlace, kPrintPlace};
        for (std::size_t i = 0; i < places.size(); ++i)
            f[i] = {static_cast<float>(places[i].top / kInnerHeight),
                    static_cast<float>(places[i].height / kInnerHeight),
                    static_cast<float>(places[i].left / kInnerWidth),
                    static_cast<float>(places[i].width / kInnerWidth)};
        return f;
    }();
    return fractions;
}

}  // namespace

GeometryReportWindow::GeometryReportWindow(const GeometryReportSource& source, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QString(WindowName::GeometryReport));
    // The window lives on showFor's stack, so it must not delete itself when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    reportBox_ = new QPlainTextEdit(this);
    reportBox_->setObjectName(QStringLiteral("Text1"));
    reportBox_->setReadOnly(true);
    reportBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    reportBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportBox_->setFont(namedFont(QStringLiteral("MS Sans Serif"), 9.6, true));

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    // Neither button becomes the default when it has focus, so Enter does not press whichever
    // button holds it.
    okButton_->setAutoDefault(false);
    printButton_ = new QPushButton(QStringLiteral("Print Report"), this);
    printButton_->setObjectName(QStringLiteral("Command2"));
    printButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(printButton_, &QPushButton::clicked, this, &GeometryReportWindow::printReport);

    // The window gets its designed size before the controls are laid out, and it is centred by
    // that size.
    resize(twipsSize(kInnerWidth, kInnerHeight));
    layOutControls();
    // Centred on the screen.
    move((Platform::get().screenWidthPx() - width()) / 2, (Platform::get().screenHeightPx() - height()) / 2);

    // The report is built last because buildReport writes into the text box and enables the print
    // button, which must exist by then.
    buildReport(source);
}

void GeometryReportWindow::showFor(QWidget* owner, const GeometryReportSource& source)
{
    // The window lives only for this call: execDialog returns when it closes, and leaving the
    // scope unloads it.
    GeometryReportWindow window(source, owner);
    window.setModal(true);
    Platform::get().execDialog(window);
}

void GeometryReportWindow::buildReport(const GeometryReportSource& source)
{
    // What is pending (a repaint of the geometry window) runs first.
    QApplication::processEvents();
    setWindowTitle(globals().titlePrefix + QStringLiteral("Geometry Report."));

    geometry::GeometryReportInputs inputs;
    // A missing work file gives no records and no message. A file that exists but cannot be read
    // is reported, and the report is still built from the unit and the crossing items.
    if (QFileInfo::exists(source.workFile)) {
        QString error;
        if (auto lines = readWorkTextLines(source.workFile, &error))
            inputs.records = *lines;
        else
            showMessage(QStringLiteral("The file \"%1\" could not be opened:\r\n%2").arg(source.workFile, error),
                        StyleWarning, QStringLiteral("Mensurex"), this);
    }
    inputs.unit = source.unit;
    inputs.crossingItems = source.crossingItems;
    // The list is read item by item, each selected in turn; the first stays selected.
    if (source.selectCrossingItem && !source.crossingItems.isEmpty()) {
        // With three items the calls run 0, 1, 2 and then 0 again, so the list ends on its first
        // item whatever was selected before.
        for (int i = 0; i < source.crossingItems.size(); ++i)
            source.selectCrossingItem(i);
        source.selectCrossingItem(0);
    }

    report_ = geometry::geometryReport(inputs);
    QString shown = report_;
    // Only the shown copy has LF line ends. report_ keeps CR LF, because reportText returns it and
    // printReport splits on it.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    reportBox_->setPlainText(shown);
    // An empty report leaves nothing to print, so Print Report is disabled.
    printButton_->setEnabled(!report_.isEmpty());
}

void GeometryReportWindow::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; the controls then take their shares of the new size.
    QDialog::resizeEvent(event);
    layOutControls();
}

void GeometryReportWindow::layOutControls()
{
    const double w = width();
    const double h = height();
    const auto& f = reportFractions();
    const std::array<QWidget*, 3> controls{reportBox_, okButton_, printButton_};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A control not yet made is skipped.
        if (!controls[i])
            continue;
        // Each edge is rounded on its own. In a window of 600 by 500 pixels the report box's left
        // is qRound(600 × 120/5532) = 13 and its top is qRound(500 × 240/4692) = 26.
        controls[i]->setGeometry(qRound(w * f[i].left), qRound(h * f[i].top), qRound(w * f[i].width),
                                 qRound(h * f[i].height));
    }
}

void GeometryReportWindow::printReport()
{
    // A report ending in CR LF splits into a last empty element. Dropping it keeps a blank line
    // off the printed page.
    QStringList lines = report_.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the text's last line break ends its last line
    // The callback writes the page: a blank line, the title in 18-point bold, two blank lines at
    // 10 points, then each report line. It returns false once the document has failed.
    const bool printed = printCopies(this, [&lines](PrinterDocument& document) {
        document.setFont(namedFont(QStringLiteral("Times New Roman"), 18, true));
        document.printLine();
        document.printLine(QStringLiteral("Mensurex Geometry Report"), 25);
        document.setFontSize(10);
        document.printLine();
        document.printLine();
        for (const QString& line : lines)
            document.printLine(line);
        return !document.failed();
    });
    // When printCopies reports false, the window stays open.
    if (printed)
        accept();
}

}  // namespace mx
