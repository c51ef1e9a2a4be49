// Tests of the geometry report window driven by its controls' names: the
// report shown for the work file, the unit and the crossing list; its layout
// at any size; "&OK"; "Print Report" to PDF files, one per copy.
#include <QtTest>

#include <QPlainTextEdit>
#include <QPushButton>

#include "base/globals.h"
#include "base/atomicreplace.h"
#include "geometry/window/geometryreportwindow.h"
#include "pdfinspect.h"
#include "testsupport.h"

using namespace mx;
using mx::LengthUnit;
using mx::test::child;

namespace {

// A line with each text at its column (counted from 1).
QString placed(std::initializer_list<std::pair<int, QString>> fields)
{
    // Pads the text built so far with spaces to column - 1 characters and then appends the field,
    // so each field starts at its column as long as the earlier text is shorter. leftJustified
    // never truncates, so an overlong earlier field pushes the next one to the right. Example:
    // {{1, " 1"}, {15, " 2"}} pads " 1" to 14 characters, so " 2" starts at column 15.
    QString text;
    for (const auto& [column, field] : fields)
        text = text.leftJustified(column - 1, ' ') + field;
    return text;
}

// Four work-file records in the fixed columns 1, 15, 43, 71, 99 and 127, each with its number
// first and its kind last. As kDrawingReport reads them, the circle holds diameter, centre X and
// centre Y, each line holds start X, start Y, end X and end Y, and the point holds X and Y.
const QStringList kDrawing{
    placed({{1, " 1"}, {15, " 1"}, {43, " 0"}, {71, " .5"}, {99, "Circle"}}),
    placed({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 0"}, {99, " 1"}, {127, "Line"}}),
    placed({{1, " 3"}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 0"}, {127, "Line"}}),
    placed({{1, " 4"}, {15, " 2.6"}, {43, " .3"}, {71, "Point"}}),
};
// A crossing list of one item, whose leading numbers name entities 2 and 3.
const QStringList kCrossing{"  2 ,   3               / 0\\ 0"};

// The report of kDrawing in inches, worked out by hand.
const QString kDrawingReport = QStringLiteral(
    "Scale: Inches\n\n"
    "1 Circle:\n          Center X  0,  Y .5\n          Diameter:  1\n          Radius:  .5\n"
    "          Area:  .785398163397448\n          Circumference:  3.14159265358979\n\n"
    " 2 Line:\n          Start: X  0,  Y  0\n          End: X  0,  Y  1\n          Length:  1\n"
    "          Angle:  90\n          Intersects Line  3 at X  0,  Y  0\n\n"
    " 3 Line:\n          Start: X  0,  Y  0\n          End: X  1,  Y  0\n          Length:  1\n"
    "          Angle:  0\n          Intersects Line  2 at X  0,  Y  0\n\n"
    " 4 Point:\n          X  2.6,  Y  .3\n\n");

// Builds the report's input from a unit and a crossing list; std::nullopt means no unit.
// selectCrossingItem keeps its default, so a case that tracks selections sets it itself, as
// crossingListIsReadItemByItem does.
GeometryReportSource source(std::optional<LengthUnit> unit = LengthUnit::Inches,
                            const QStringList& crossing = kCrossing)
{
    GeometryReportSource s;
    s.unit = unit;
    s.crossingItems = crossing;
    return s;
}

// The printer dialog answers with a PDF file and a number of copies.
void printToPdf(mx::test::ScriptedPlatform& platform, const QString& file, int copies = 1)
{
    // The lambda holds copies of file and copies, so they are still valid when the window later
    // opens the printer dialog. Returning true answers the dialog as accepted;
    // cancelledPrintKeepsTheWindow returns false instead to cancel.
    platform.printerScript = [file, copies](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setCopyCount(copies);
        return true;
    };
}

// Text1 is the read-only box that holds the whole report text.
QString shownText(QDialog& dialog) { return child<QPlainTextEdit>(&dialog, "Text1")->toPlainText(); }

}  // namespace

// Qt Test runs each private slot as one case, with init before it and cleanup after it. A slot
// named with the _data suffix supplies the rows for the slot of the same name.
class GeometryReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheReport_data();
    void showsTheReport();
    void crossingListIsReadItemByItem();
    void okAndCloseUnload();
    void layoutFollowsTheSize();
    void printReport();
    void cancelledPrintKeepsTheWindow();
    void longReportRunsOntoMorePages();
};

// Each case starts in a fresh current directory, so the end of showsTheReport can require
// geometry.dat to be the only file there.
void GeometryReportWindowTest::init()
{
    mx::test::freshCurrentDir();
    mx::test::resetProgramState();
}

// The program state is reset again after each case, so the next case does not see it.
void GeometryReportWindowTest::cleanup() { mx::test::resetProgramState(); }

void GeometryReportWindowTest::showsTheReport_data()
{
    // Each row gives whether geometry.dat is written, the unit as a number, the exact text Text1
    // must hold, and whether Print Report is enabled.
    QTest::addColumn<bool>("writeWorkFile");
    QTest::addColumn<int>("unit");  // 0 none, 1 inches, 2 millimetres
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("printable");
    QTest::newRow("drawing") << true << 1 << kDrawingReport << true;
    QTest::newRow("no work file, inches") << false << 1 << QStringLiteral("Scale: Inches\n\n") << true;
    QTest::newRow("no work file, millimetres") << false << 2 << QStringLiteral("Scale: Millimeters\n\n") << true;
    // With neither a work file nor a unit, the report is the empty string and this is the only row
    // with Print Report disabled. A unit alone still gives its Scale line and a blank line.
    QTest::newRow("nothing to report") << false << 0 << QString() << false;
}

void GeometryReportWindowTest::showsTheReport()
{
    QFETCH(bool, writeWorkFile);
    QFETCH(int, unit);
    QFETCH(QString, expected);
    QFETCH(bool, printable);
    // Only the drawing row writes a work file; the other rows check the report built when none is
    // present.
    if (writeWorkFile)
        QVERIFY(writeTextLines("geometry.dat", kDrawing).complete());
    mx::test::PlatformScope platform;
    bool shown = false;
    // The queued script is given the report dialog while showFor shows it. A failing QCOMPARE or
    // QVERIFY returns only from the lambda, so shown is checked after showFor to catch a script
    // that never ran.
    platform->dialogScripts << [&](QDialog& dialog) {
        shown = true;
        QCOMPARE(dialog.objectName(), QStringLiteral("Form18"));
        QCOMPARE(dialog.windowTitle(), mx::kTitlePrefix + QStringLiteral("Geometry Report."));
        QVERIFY(dialog.isModal());
        QCOMPARE(shownText(dialog), expected);
        auto* text1 = child<QPlainTextEdit>(&dialog, "Text1");
        QVERIFY(text1->isReadOnly());
        QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(child<QPushButton>(&dialog, "Command1")->text(), QStringLiteral("&OK"));
        QCOMPARE(child<QPushButton>(&dialog, "Command2")->text(), QStringLiteral("Print Report"));
        QCOMPARE(child<QPushButton>(&dialog, "Command2")->isEnabled(), printable);
        // currentDataTag is the row name, so only the drawing row saves a screenshot.
        if (QTest::currentDataTag() == QByteArrayLiteral("drawing"))
            mx::test::saveScreenshot(&dialog, QStringLiteral("geometry_report"));
        // Clicking OK ends the dialog, so showFor returns and the checks after it run.
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    };
    // Row values 1 and 2 select the two units; 0, or any other number, gives no unit.
    const std::optional<LengthUnit> u = unit == 1   ? std::optional(LengthUnit::Inches)
                                        : unit == 2 ? std::optional(LengthUnit::Millimeters)
                                                    : std::nullopt;
    GeometryReportWindow::showFor(nullptr, source(u));
    QVERIFY(shown);
    // The work file is only read, and no copy of it is left behind.
    QCOMPARE(QDir::current().entryList(QDir::Files),
             writeWorkFile ? QStringList{"geometry.dat"} : QStringList{});
}

void GeometryReportWindowTest::crossingListIsReadItemByItem()
{
    QVERIFY(writeTextLines("geometry.dat", kDrawing).complete());
    mx::test::PlatformScope platform;
    QList<int> selected;
    // Three items, with the first and last equal. The selections expected are each index in turn
    // and then index 0 again: 0, 1, 2, 0. Equal texts are still selected by their own indexes.
    GeometryReportSource s = source(LengthUnit::Inches, {kCrossing[0], "  7 ,   8               / 1\\ 1", kCrossing[0]});
    s.selectCrossingItem = [&selected](int i) { selected << i; };
    // The dialog is closed at once; the check is on the calls made by the time showFor returns.
    platform->dialogScripts << [](QDialog& dialog) { dialog.close(); };
    GeometryReportWindow::showFor(nullptr, s);
    QCOMPARE(selected, QList<int>({0, 1, 2, 0}));

    // An empty list is not touched.
    selected.clear();
    // With no items, selectCrossingItem is never called, not even for index 0.
    s.crossingItems.clear();
    platform->dialogScripts << [](QDialog& dialog) { dialog.close(); };
    GeometryReportWindow::showFor(nullptr, s);
    QVERIFY(selected.isEmpty());
}

void GeometryReportWindowTest::okAndCloseUnload()
{
    mx::test::PlatformScope platform;
    // A QPointer becomes null when the dialog object is destroyed. seen.isNull() after showFor
    // therefore shows that OK deletes the window and does not just hide it.
    QPointer<QDialog> seen;
    platform->dialogScripts << [&seen](QDialog& dialog) {
        seen = &dialog;
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    };
    GeometryReportWindow::showFor(nullptr, source());
    QVERIFY(seen.isNull());  // unloaded

    // Each showing builds the report afresh from the current work file.
    QVERIFY(writeTextLines("geometry.dat", kDrawing).complete());
    platform->dialogScripts << [](QDialog& dialog) {
        QCOMPARE(shownText(dialog), kDrawingReport);
        dialog.close();
        QVERIFY(!dialog.isVisible());
    };
    GeometryReportWindow::showFor(nullptr, source());
}

void GeometryReportWindowTest::layoutFollowsTheSize()
{
    // The window is built directly, without showFor, so the test can show and resize it itself.
    // The designed 5532 by 4692 twips round to 369 by 313 pixels (368.8 and 312.8).
    GeometryReportWindow window(source());
    // The designed inner size and places, in twips (15 to a pixel).
    QCOMPARE(window.size(), QSize(369, 313));
    window.show();
    // Text1 is 120, 240, 5292 and 3492 twips, which give 8, 16, 352.8 and 232.8, rounded to 353
    // and 233.
    QCOMPARE(child<QPlainTextEdit>(&window, "Text1")->geometry(), QRect(8, 16, 353, 233));
    // Command1 is 1140, 4020, 1272 and 372 twips: 76, 268, and then 84.8 and 24.8 rounded to 85
    // and 25. Command2 differs only in its left edge, 2940 twips or 196 pixels.
    QCOMPARE(child<QPushButton>(&window, "Command1")->geometry(), QRect(76, 268, 85, 25));
    QCOMPARE(child<QPushButton>(&window, "Command2")->geometry(), QRect(196, 268, 85, 25));

    // Twice as wide and one and a half times as high: every control keeps its share.
    window.resize(738, 469);
    // QTRY_COMPARE polls until the new size has been applied before the geometry checks run.
    QTRY_COMPARE(window.size(), QSize(738, 469));
    // Scales a twip rectangle by the new size over the designed 5532 by 4692 twips and rounds each
    // value. For Text1: 738 * 120 / 5532 = 16.01, 469 * 240 / 4692 = 23.99, 738 * 5292 / 5532 =
    // 705.98 and 469 * 3492 / 4692 = 349.05, giving 16, 24, 706 and 349.
    const auto expected = [](double l, double t, double w, double h) {
        return QRect(qRound(738 * l / 5532), qRound(469 * t / 4692), qRound(738 * w / 5532), qRound(469 * h / 4692));
    };
    QCOMPARE(child<QPlainTextEdit>(&window, "Text1")->geometry(), expected(120, 240, 5292, 3492));
    QCOMPARE(child<QPushButton>(&window, "Command1")->geometry(), expected(1140, 4020, 1272, 372));
    QCOMPARE(child<QPushButton>(&window, "Command2")->geometry(), expected(2940, 4020, 1272, 372));
    mx::test::saveScreenshot(&window, QStringLiteral("geometry_report_resized"));
}

void GeometryReportWindowTest::printReport()
{
    // The PDF checks use poppler's command-line tools, so the case is skipped where they are not
    // installed.
    if (!mx::test::pdf::havePoppler())
        QSKIP("poppler's tools are not installed");
    QVERIFY(writeTextLines("geometry.dat", kDrawing).complete());
    const QString pdf = QDir::current().filePath("report.pdf");
    mx::test::PlatformScope platform;
    // Three copies are requested in one printer dialog. The loop below expects one PDF per copy:
    // the first under the chosen name, the others with -2 and -3 before the suffix.
    printToPdf(*platform, pdf, 3);
    platform->dialogScripts << [](QDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
        // After an accepted print the dialog is no longer visible, although OK was never clicked.
        QVERIFY(!dialog.isVisible());  // unloaded after printing
    };
    GeometryReportWindow::showFor(nullptr, source());
    // One printer dialog serves all three copies, and nothing is recorded in platform->messages
    // along the way.
    QCOMPARE(platform->printDialogs, 1);
    QVERIFY(platform->messages.isEmpty());
    for (const QString& file : {pdf, QDir::current().filePath("report-2.pdf"), QDir::current().filePath("report-3.pdf")}) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(mx::test::pdf::pdfPages(file), 1);
        const QString text = mx::test::pdf::pdfText(file);
        QVERIFY(text.contains("Mensurex Geometry Report"));
        QVERIFY(text.contains("Scale: Inches"));
        QVERIFY(text.contains("Circumference: 3.14159265358979"));
        QVERIFY(text.contains("Intersects Line 3 at X 0, Y 0"));
        // The title above the report, the report's lines in order.
        QVERIFY(text.indexOf("Mensurex Geometry Report") < text.indexOf("Scale: Inches"));
        QVERIFY(text.indexOf("1 Circle:") < text.indexOf("4 Point:"));
        // Every word at least a quarter inch (18 points) inside the paper's edges.
        const QSizeF page = mx::test::pdf::pdfPageSize(file);
        // Left and top edges allow a hundredth of a point below 18; right and bottom edges are
        // held to the exact 18.
        for (const auto& word : mx::test::pdf::pdfWords(file))
            QVERIFY2(word.box.left() >= 17.99 && word.box.top() >= 17.99 && word.box.right() <= page.width() - 18 &&
                         word.box.bottom() <= page.height() - 18,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(word.text).arg(word.box.left()).arg(word.box.top())));
    }
    // Three copies give exactly three files; no fourth file exists.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("report-4.pdf")));
    // The first page is rendered at 60 dpi into a screenshots folder beside the test binary. With
    // -singlefile, pdftoppm writes the given name plus .png with no page number, which is the file
    // checked next.
    const QString png = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/geometry_report_print");
    QDir().mkpath(QFileInfo(png).path());
    mx::test::pdf::runTool("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, png});
    QVERIFY(QFileInfo::exists(png + ".png"));
}

void GeometryReportWindowTest::cancelledPrintKeepsTheWindow()
{
    mx::test::PlatformScope platform;
    // Returning false cancels the printer dialog.
    platform->printerScript = [](QPrinter&) { return false; };
    bool stillOpen = false;
    platform->dialogScripts << [&stillOpen](QDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
        // Visibility is read before close, because the window must still be up after a cancelled
        // print; close then ends the showing.
        stillOpen = dialog.isVisible();
        dialog.close();
    };
    GeometryReportWindow::showFor(nullptr, source());
    QCOMPARE(platform->printDialogs, 1);
    QVERIFY(stillOpen);
    // A cancelled print writes no file into the fresh directory.
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void GeometryReportWindowTest::longReportRunsOntoMorePages()
{
    if (!mx::test::pdf::havePoppler())
        QSKIP("poppler's tools are not installed");
    // Forty entities make a report of some three hundred lines.
    QStringList records;
    // Builds forty circles of diameter 1 at the origin, numbered 1 to 40. Each report block has
    // seven lines (name, centre, diameter, radius, area, circumference, blank), so the report is
    // 280 lines plus the Scale lines.
    for (int n = 1; n <= 40; ++n)
        records << placed({{1, QStringLiteral(" %1").arg(n)}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}});
    QVERIFY(writeTextLines("geometry.dat", records).complete());
    const QString pdf = QDir::current().filePath("long.pdf");
    mx::test::PlatformScope platform;
    // Only one copy is printed, so long.pdf alone holds every page.
    printToPdf(*platform, pdf);
    platform->dialogScripts << [](QDialog& dialog) {
        QTest::mouseClick(child<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
    };
    // The crossing list is empty, so no item is selected.
    GeometryReportWindow::showFor(nullptr, source(LengthUnit::Inches, {}));
    // At least three pages means the report crosses at least two page breaks.
    QVERIFY(mx::test::pdf::pdfPages(pdf) >= 3);
    const QString text = mx::test::pdf::pdfText(pdf);
    // Every block is on paper, the last one included.
    QCOMPARE(text.count("Circumference:"), 40);
    QVERIFY(text.contains("40 Circle:"));
}

MENSUREX_TEST_MAIN(GeometryReportWindowTest)
#include "tst_geometryreportwindow.moc"
