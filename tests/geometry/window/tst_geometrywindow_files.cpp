// The geometry window's files, printing and report, driven by the controls'
// names on the offscreen platform with scripted dialogs: the bytes and
// captions of Open and Save As, every refusal leaving drawing, caption and
// work file untouched, the work files (and the program's other files)
// refused as Save As targets, a failed
// write reported, "Nothing to Print!", the window and the drawing printed to
// PDF files (copies, heading, orientation, placement), the report opened
// from both of its menu items, and a tangent circle's points in the unit in force.
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <cerrno>
#include <cstring>

#include "base/globals.h"
#include "base/atomicreplace.h"
#include "geometrywindowdriver.h"
#include "pdfinspect.h"
#include "realsavedialog.h"

using namespace mx;
using namespace mx::test::geometrywindow;
using mx::test::child;
namespace pdf = mx::test::pdf;

namespace {

const QString kPrefix = mx::kTitlePrefix + QStringLiteral("Geometry");
const QByteArray kCircle = record({{1, " 1"}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}});
const QByteArray kLine = record({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 1"}, {127, "Line"}});
const QByteArray kPoint = record({{1, " 3"}, {15, " 1"}, {43, "-1"}, {71, "Point"}});
const QByteArray kMmCircle = record({{1, " 1"}, {15, " 25.4"}, {43, " 50.8"}, {71, "-25.4"}, {99, "Circle"}});
// Two lines crossing at (1, 1).
const QByteArray kRising = record({{1, " 1"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 2"}, {127, "Line"}});
const QByteArray kFalling = record({{1, " 2"}, {15, " 0"}, {43, " 2"}, {71, " 2"}, {99, " 0"}, {127, "Line"}});

QString here(const QString& name) { return QDir::current().absoluteFilePath(name); }

QByteArray lf(QByteArray bytes) { return bytes.replace("\r\n", "\n"); }
QByteArray cr(QByteArray bytes) { return bytes.replace("\r\n", "\r"); }

QByteArray repeated(const char* kind, int count) {
    QByteArray out;
    for (int n = 1; n <= count; ++n) {
        const QByteArray number = " " + QByteArray::number(n);
        if (qstrcmp(kind, "Circle") == 0)
            out += record({{1, number.constData()}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}});
        else
            out += record({{1, number.constData()}, {15, " 1"}, {43, " 1"}, {71, "Point"}});
    }
    return out;
}

}  // namespace

class GeometryWindowFilesTest : public GeometryWindowDriver {
    Q_OBJECT

    // Open through File > "Open" with this answer in the dialog.
    void openFile(mx::test::ScriptedPlatform& platform, const QString& name) {
        platform.openFileAnswers << name;
        item("OpenIt")->trigger();
    }
    void saveAs(mx::test::ScriptedPlatform& platform, const QString& name) {
        platform.saveFileAnswers << name;
        item("SaveAs")->trigger();
    }
    // The drawing as far as the user can tell it apart.
    struct Snapshot {
        QByteArray work;
        QString caption, zoom, unit;
        QStringList labels;
        geometry::EntityArrays arrays;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {fileBytes(kWork), w->windowTitle(), zoomLabel()->text(), unitLabel()->text(), labelsShown(),
                w->store().arrays()};
    }
    // A hand-made drawing, zoomed in, with a caption naming a file.
    void someDrawing(mx::test::ScriptedPlatform& platform) {
        circle("1", "0", "0");
        tool("Zoom")->trigger();
        saveAs(platform, QStringLiteral("before.geo"));
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("before.geo"));
    }

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void openAndSaveAs() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("3", "5", "5");
        tool("Zoom")->trigger();
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 2x"));
        writeBytes("in.geo", "I\r\n" + kCircle + kLine + kPoint);
        openFile(*platform, QStringLiteral("in.geo"));
        QVERIFY(platform->messages.isEmpty());
        // The file replaces the drawing: no merging.
        QCOMPARE(fileBytes(kWork), kCircle + kLine + kPoint);
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 2 ", " 3 "}));
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("in.geo"));
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QVERIFY(item("SaveAs")->isEnabled());
        QVERIFY(tool("Connect")->isEnabled());
        QVERIFY(tool("Zoom")->isEnabled() && tool("UnZoom")->isEnabled());
        QCOMPARE(entityLists()[0]->count(), 3);  // the Show/Hide/Delete lists refilled
        // Fitted, while the zoom reads "0".
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        QCOMPARE(w->zoomFactor(), 0.0f);
        const float fittedWidth = picture()->scaleWidth();
        QVERIFY(fittedWidth != 4.475f);
        tool("Fit")->trigger();
        QCOMPARE(picture()->scaleWidth(), fittedWidth);

        saveAs(*platform, QStringLiteral("out.geo"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes("out.geo"), "I\r\n" + kCircle + kLine + kPoint);
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("out.geo"));
        QCOMPARE(fileBytes(kWork), kCircle + kLine + kPoint);  // Save As changes nothing else
        QCOMPARE(platform->fileFilters, QStringList(2, QStringLiteral("Geometry Files (*.geo)")));
        // Exit keeps the caption.
        item("Exit")->trigger();
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("out.geo"));
    }

    // A drawing too wide for the view's fit is still drawn at once, in the
    // default view, and the user hears of the fit once.
    void openedDrawingThatCannotBeFittedIsDrawn() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("wide.geo",
                   "I\r\n" + record({{1, " 1"}, {15, " 100"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}}) +
                       record({{1, " 2"}, {15, "-40000"}, {43, "-30000"}, {71, " 40000"}, {99, " 30000"}, {127, "Line"}}) +
                       record({{1, " 3"}, {15, " .5"}, {43, " .5"}, {71, "Point"}}));
        openFile(*platform, QStringLiteral("wide.geo"));
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Cannot fit the view to the drawing.")});
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 2 ", " 3 "}));
        // The line runs through the centre of the view at a slope of 3/4; the
        // point's cross stands at (.5, .5) from the centre. Both are drawn in
        // colour on the image the area shows (the crosshairs are grey).
        const QImage image = picture()->image();
        const double dpr = image.devicePixelRatio();
        const auto inkNear = [&](double x, double y) {
            const QPointF at = picture()->toPixel(x + 4.475 / 2, y - 2.391667 / 2) * dpr;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const QColor c = image.pixelColor(qRound(at.x()) + dx, qRound(at.y()) + dy);
                    if (c.hsvSaturation() > 100) return true;
                }
            return false;
        };
        QVERIFY(inkNear(0.8, 0.6));
        QVERIFY(inkNear(-1.2, -0.9));
        QVERIFY(inkNear(0.5, 0.5));
        // Away from every figure the area is white.
        QCOMPARE(image.pixelColor((picture()->toPixel(0.3, -0.2) * dpr).toPoint()), QColor(Qt::white));
    }

    void shortcutsOpenAndSave() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        writeBytes("in.geo", "M\r\n" + kMmCircle);
        platform->openFileAnswers << QStringLiteral("in.geo");
        circleXBox()->setFocus();
        QTest::keyClick(circleXBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fileBytes(kWork), kMmCircle);
        QVERIFY(item("MM")->isChecked());
        QCOMPARE(unitLabel()->text(), QStringLiteral("Millimeters"));
        platform->saveFileAnswers << QStringLiteral("copy.geo");
        QTest::keyClick(circleXBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fileBytes("copy.geo"), "M\r\n" + kMmCircle);
        QVERIFY(platform->messages.isEmpty());
    }

    void unitLinesAndLineEnds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("work");
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<bool>("connect");
        QTest::newRow("no unit line opens in inches") << kCircle << kCircle << false << false;
        QTest::newRow("LF alone") << lf("M\r\n" + kMmCircle + kLine) << kMmCircle + kLine << true << true;
        QTest::newRow("CR alone") << cr("M\r\n" + kMmCircle + kLine) << kMmCircle + kLine << true << true;
        QTest::newRow("M, records, I, records ends in inches")
            << "M\r\n" + kMmCircle + "I\r\n" + kLine << kMmCircle + kLine << false << true;
        QTest::newRow("a unit line at the end") << kCircle + "M\r\n" << kCircle << true << false;
        QTest::newRow("an empty line is copied and counted") << "I\r\n\r\n" + kCircle << "\r\n" + kCircle << false
                                                             << true;
        QTest::newRow("only a unit line") << QByteArray("M\r\n") << QByteArray() << true << false;
    }
    void unitLinesAndLineEnds() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, work);
        QFETCH(bool, millimetres);
        QFETCH(bool, connect);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("in.geo", file);
        openFile(*platform, QStringLiteral("in.geo"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork), work);
        QCOMPARE(item("MM")->isChecked(), millimetres);
        QCOMPARE(item("InchTo")->isChecked(), !millimetres);
        QCOMPARE(unitLabel()->text(), millimetres ? QStringLiteral("Millimeters") : QStringLiteral("Inches"));
        QCOMPARE(tool("Connect")->isEnabled(), connect);
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("in.geo"));
        // Saved again: the unit line, then the work file as it stands.
        saveAs(*platform, QStringLiteral("again.geo"));
        QCOMPARE(fileBytes("again.geo"), (millimetres ? "M\r\n" : "I\r\n") + work);
    }

    void anEmptyLineRefusesTheUnitSwitchAndPrinting() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("in.geo", "I\r\n\r\n" + kCircle);
        openFile(*platform, QStringLiteral("in.geo"));
        item("MM")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QCOMPARE(fileBytes(kWork), "\r\n" + kCircle);
        QVERIFY(platform->messages.isEmpty());
        platform->printerScript = pdf::printToPdf(here("never.pdf"), 1);
        item("PrntPic")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{"Nothing to Print!"});
        QCOMPARE(platform->printDialogs, 0);
    }

    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString unusable = QStringLiteral("The file \"%1\" holds values this window cannot use.\n");
        QTest::newRow("missing") << "missing.geo" << QByteArray()
                                 << "The file \"%1\" could not be opened:\nthe file does not exist";
        QTest::newRow("a folder") << "folder.geo" << QByteArray() << "The file \"%1\" could not be opened:\nit is not a file";
        QTest::newRow("13 circles") << "many.geo" << "I\r\n" + repeated("Circle", 13)
                                    << unusable + "A drawing holds at most 12 circles, 14 lines and 14 points.\n"
                                                  "Nothing was changed.";
        QTest::newRow("15 points") << "many.geo" << repeated("Point", 15)
                                   << unusable + "A drawing holds at most 12 circles, 14 lines and 14 points.\n"
                                                 "Nothing was changed.";
        QTest::newRow("a diameter that is no number")
            << "bad.geo" << "I\r\n" + kLine + record({{1, " 4"}, {15, " 1x"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})
            << unusable + "Nothing was changed.";
        QTest::newRow("a value out of range")
            << "bad.geo" << "I\r\n" + record({{1, " 4"}, {15, " 1"}, {43, " 1E999"}, {71, " 0"}, {99, "Circle"}})
            << unusable + "Nothing was changed.";
        // What Place It would refuse.
        QTest::newRow("a negative diameter")
            << "bad.geo" << "I\r\n" + kLine + record({{1, " 4"}, {15, "-3"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})
            << unusable + "Nothing was changed.";
        QTest::newRow("a diameter under .002")
            << "bad.geo" << "I\r\n" + record({{1, " 4"}, {15, " .001"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}})
            << unusable + "Nothing was changed.";
        // A line whose length is beyond the range of numbers.
        QTest::newRow("a length out of range")
            << "bad.geo"
            << "I\r\n" + record({{1, " 4"}, {15, "-1E308"}, {43, " 0"}, {71, " 1E308"}, {99, " 0"}, {127, "Line"}})
            << unusable + "Nothing was changed.";
        // Files that are no drawing, or not all of one.
        QTest::newRow("the last record cut short") << "cut.geo" << "I\r\n" + kCircle + kLine.left(40)
                                                   << unusable + "Its last record is cut short.\nNothing was changed.";
        QTest::newRow("a line of text between records")
            << "text.geo" << "I\r\n" + kCircle + "hello\r\n" + kPoint
            << unusable + "Line 3 is neither an entity record nor a unit line.\nNothing was changed.";
        QTest::newRow("bytes that are no drawing")
            << "junk.geo" << QByteArray("\x7f\x00\x01\x89\xff\xfe\x1a\x00\x00\x02", 10)
            << unusable + "Line 1 is neither an entity record nor a unit line.\nNothing was changed.";
        // Entity numbers that would leave an entity out of the lists, or
        // delete two at once; in millimetres, so that the unit would show it.
        QTest::newRow("two entities numbered 1")
            << "twice.geo" << "M\r\n" + kMmCircle + kRising
            << unusable + "Lines 2 and 3 are both numbered 1: each entity needs a number of its own.\n"
                          "Nothing was changed.";
        QTest::newRow("an entity numbered 0")
            << "zero.geo" << "M\r\n" + kMmCircle + record({{1, " 0"}, {15, " 1"}, {43, "-1"}, {71, "Point"}})
            << unusable + "Line 3 is numbered 0: an entity's number is a whole number from 1 to 32767.\n"
                          "Nothing was changed.";
        QTest::newRow("an empty file") << "empty.geo" << QByteArray()
                                       << unusable + "It holds no entity record and no unit line.\nNothing was changed.";
        // A drawing saved again as UTF-8 with its mark is named by its encoding.
        QTest::newRow("saved as UTF-8") << "utf8.geo" << "\xEF\xBB\xBFM\r\n" + kMmCircle
                                        << "The file \"%1\" could not be opened:\nIt was saved as UTF-8 (it begins "
                                           "with a byte-order mark); save it as Windows-1252 text.";
    }
    void refusedFilesChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        if (name == QLatin1String("folder.geo"))
            QVERIFY(QDir().mkdir(name));
        else if (name != QLatin1String("missing.geo"))
            writeBytes(name, bytes);
        const Snapshot before = snapshot();
        openFile(*platform, name);
        QCOMPARE(platform->messageTexts(), QStringList{message.arg(here(name))});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(platform->beeps, 1);
        QVERIFY(snapshot() == before);
        QVERIFY(item("SaveAs")->isEnabled());
    }

    void cancelledDialogsChangeNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        const Snapshot before = snapshot();
        item("OpenIt")->trigger();
        item("SaveAs")->trigger();
        QVERIFY(snapshot() == before);
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(QDir::current().entryList(QDir::Files).size(), 3);  // the work files and before.geo
    }

    void workFileThatCannotBeWrittenKeepsTheDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        writeBytes("in.geo", "I\r\n" + kLine + kPoint);
        const Snapshot before = snapshot();
        {
            mx::InjectedWriteFailure full(ENOSPC);
            openFile(*platform, QStringLiteral("in.geo"));
        }
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages.first().text.startsWith(
                     "The work file \"geometry.dat\" could not be written:\n"),
                 qPrintable(platform->messages.first().text));
        QVERIFY(snapshot() == before);
    }

    void saveAsRefusesTheWorkFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("geometry.dat") << "geometry.dat" << "geometry.dat";
        QTest::newRow("aaaa.tmp") << "aaaa.tmp" << "aaaa.tmp";
        QTest::newRow("bbbb.tmp, though missing") << "bbbb.tmp" << "bbbb.tmp";
        QTest::newRow("convert.dat, though missing") << "convert.dat" << "convert.dat";
        QTest::newRow("a link to geometry.dat") << "link.geo" << "link.geo";
        QTest::newRow("the work files' lock") << ".geometry.lock" << ".geometry.lock";
    }
    void saveAsRefusesTheWorkFiles() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        QVERIFY(QFile::link(here(kWork), here("link.geo")));
        const Snapshot before = snapshot();
        const QByteArray pairing = fileBytes("aaaa.tmp");
        const QByteArray lock = fileBytes(".geometry.lock");
        saveAs(*platform, name);
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" is a work file of Mensurex; choose another name.")
                                 .arg(here(shown))});
        QCOMPARE(platform->messages.first().style, 48);
        QVERIFY(snapshot() == before);
        QCOMPARE(fileBytes("aaaa.tmp"), pairing);
        QCOMPARE(fileBytes(".geometry.lock"), lock);
        QVERIFY(!QFile::exists("bbbb.tmp"));
        QVERIFY(!QFile::exists("convert.dat"));
    }

    // The rule the calculator windows keep too: the operations and settings
    // files of the working folder are no drawing's place either.
    void saveAsRefusesTheProgramsOtherFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::newRow("Mill.dat") << "Mill.dat" << "the operations file";
        QTest::newRow("trigr.ini") << "trigr.ini" << "a settings file";
    }
    void saveAsRefusesTheProgramsOtherFiles() {
        QFETCH(QString, name);
        QFETCH(QString, what);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        writeBytes(here(name), "kept\r\n");
        const Snapshot before = snapshot();
        saveAs(*platform, name);
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" is %2 of Mensurex; choose another name.")
                                 .arg(here(name), what)});
        QCOMPARE(platform->messages.first().style, 48);
        QVERIFY(snapshot() == before);
        QCOMPARE(fileBytes(here(name)), QByteArray("kept\r\n"));
    }

    // Save As with the real save dialog, as a user meets it: one of the
    // program's files is refused before any question of replacing it; a
    // drawing of the user's that is there is replaced only on Yes; a new
    // name is saved without a question.
    void saveAsAsksAfterRefusing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("there");       // the file is there before Save As
        QTest::addColumn<bool>("yes");         // the answer to a question
        QTest::addColumn<QString>("asked");    // the question shown; empty: none
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("refusal");  // how the program's file is named; empty: none
        const QString question =
            QStringLiteral("Save As | warning | Yes No, No the default | drawing.geo already exists.\n"
                           "Do you want to replace it?");
        const bool yes = true, no = false;
        QTest::newRow("the operations file") << "Mill.dat" << true << yes << "" << false << "the operations file";
        QTest::newRow("a settings file") << "trigr.ini" << true << yes << "" << false << "a settings file";
        QTest::newRow("a drawing that is there, Yes") << "drawing.geo" << true << yes << question << true << "";
        QTest::newRow("a drawing that is there, No") << "drawing.geo" << true << no << question << false << "";
        QTest::newRow("a new drawing") << "drawing.geo" << false << yes << "" << true << "";
    }
    void saveAsAsksAfterRefusing() {
        QFETCH(QString, name);
        QFETCH(bool, there);
        QFETCH(bool, yes);
        QFETCH(QString, asked);
        QFETCH(bool, saved);
        QFETCH(QString, refusal);
        mx::test::RealSaveDialogPlatform platform;
        mx::Platform::set(&platform);
        const auto restore = qScopeGuard([] { mx::Platform::set(nullptr); });
        QVERIFY(open());
        circle("1", "0", "0");
        const QString caption = w->windowTitle();
        const QByteArray kept = "kept\r\n";
        if (there) QVERIFY(writeBytes(here(name), kept));
        platform.boxAnswers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
        platform.saveFileAnswers << here(name);
        item("SaveAs")->trigger();
        QStringList expected;
        if (!asked.isEmpty()) expected << asked;
        if (!refusal.isEmpty())
            expected << QStringLiteral("Mensurex | warning | OK | The file \"%1\" is %2 of Mensurex; choose another name.")
                            .arg(here(name), refusal);
        QCOMPARE(platform.boxes, expected);
        // What Save As writes: the unit, then the drawing's records.
        QCOMPARE(fileBytes(here(name)), saved ? "I\r\n" + fileBytes(kWork) : (there ? kept : QByteArray()));
        QCOMPARE(w->windowTitle(), saved ? kPrefix + "- " + here(name) : caption);
    }

    void failedSaveIsReported() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        someDrawing(*platform);
        writeBytes("out.geo", "old\r\n");
        const Snapshot before = snapshot();
        platform->answers = {MessageAnswer::Yes};  // replace it
        {
            mx::InjectedWriteFailure full(ENOSPC);
            saveAs(*platform, QStringLiteral("out.geo"));
        }
        QCOMPARE(platform->messages.value(0).text, QStringLiteral("out.geo already exists.\nDo you want to replace it?"));
        platform->messages.removeFirst();
        QCOMPARE(platform->messages.size(), 1);
        const QString shown = platform->messages.first().text;
        QVERIFY2(shown.startsWith(QStringLiteral("The file \"%1\" could not be saved:\n").arg(here("out.geo"))),
                 qPrintable(shown));
        QVERIFY2(shown.contains("No space left on device"), qPrintable(shown));
        QCOMPARE(fileBytes("out.geo"), QByteArray("old\r\n"));
        QVERIFY(snapshot() == before);  // the caption still names before.geo
        QCOMPARE(QDir::current().entryList({"*.geo*"}, QDir::Files), (QStringList{"before.geo", "out.geo"}));
        // Into a folder that does not exist.
        saveAs(*platform, QStringLiteral("nowhere/x.geo"));
        QCOMPARE(platform->messages.size(), 2);
        QVERIFY(platform->messages.last().text.startsWith(
            QStringLiteral("The file \"%1\" could not be saved:").arg(here("nowhere/x.geo"))));
        QVERIFY(snapshot() == before);
        // A work file that cannot be read is not saved as an empty drawing.
        writeBytes(kWork, QByteArray(40000, 'x') + "\r\n");
        saveAs(*platform, QStringLiteral("new.geo"));
        QCOMPARE(platform->messages.size(), 3);
        QVERIFY2(platform->messages.last().text.startsWith(
                     QStringLiteral("The file \"%1\" could not be saved:\ngeometry.dat: ").arg(here("new.geo"))),
                 qPrintable(platform->messages.last().text));
        QVERIFY(!QFile::exists("new.geo"));
        QCOMPARE(w->windowTitle(), before.caption);
    }

    // A Save As whose new file took its place, though the disk did not confirm
    // the folder, says just that and names the file in the caption; the same
    // save confirmed says nothing.
    void saveAsTheDiskDidNotConfirm() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        saveAs(*platform, QStringLiteral("confirmed.geo"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("confirmed.geo"));
        {
            mx::InjectedFolderSyncFailure failing(EIO);
            saveAs(*platform, QStringLiteral("doubted.geo"));
        }
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" was saved:\nThe change was stored, but the disk did not "
                                            "confirm it (%2); it may not survive a power cut.")
                                 .arg(here("doubted.geo"), QString::fromLocal8Bit(std::strerror(EIO)))});
        QCOMPARE(fileBytes("doubted.geo"), fileBytes("confirmed.geo"));
        QCOMPARE(w->windowTitle(), kPrefix + "- " + here("doubted.geo"));
    }

    void reportFromBothItems_data() {
        QTest::addColumn<QString>("itemName");
        QTest::newRow("Geometry > Report") << "GeoRpt";
        QTest::newRow("File > Print > Report") << "Rep";
    }
    void reportFromBothItems() {
        QFETCH(QString, itemName);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("cross.geo", "M\r\n" + kRising + kFalling);
        openFile(*platform, QStringLiteral("cross.geo"));
        QCOMPARE(crossingList()->count(), 1);
        crossingList()->setCurrentIndex(-1);
        QString shown, caption;
        platform->dialogScripts << [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("Form18"));
            QVERIFY(d.isModal());
            caption = d.windowTitle();
            shown = child<QPlainTextEdit>(&d, "Text1")->toPlainText();
            child<QPushButton>(&d, "Command1")->click();
        };
        QSignalSpy selections(crossingList(), &QComboBox::activated);
        child<QAction>(w, itemName)->trigger();
        QVERIFY(platform->dialogScripts.isEmpty());
        QCOMPARE(selections.size(), 2);  // each item in turn, then the first again
        QCOMPARE(caption, mx::kTitlePrefix + QStringLiteral("Geometry Report."));
        QCOMPARE(shown,
                 QStringLiteral("Scale: Millimeters\n\n"
                                " 1 Line:\n          Start: X  0,  Y  0\n          End: X  2,  Y  2\n"
                                "          Length:  2.82842712474619\n          Angle:  45.0000000000001\n"
                                "          Intersects Line  2 at X  1,  Y  1\n\n"
                                " 2 Line:\n          Start: X  0,  Y  2\n          End: X  2,  Y  0\n"
                                "          Length:  2.82842712474619\n          Angle:  315\n"
                                "          Intersects Line  1 at X  1,  Y  1\n\n"));
        // The crossing list was read item by item; its first item stays selected.
        QCOMPARE(crossingList()->currentIndex(), 0);
        QVERIFY(!QFile::exists("bbbb.tmp"));
    }

    // A circle fitted into an angle, then Units > Scale In Millimeters and
    // back: the report and the work file give its tangent points in the unit
    // in force, as they give its centre; a drawing saved in millimetres
    // holds them in millimetres.
    void tangentPointsFollowTheUnit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        line("0", "0", "4", "0");
        line("4", "0", "4", "2.5");
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(angleCircleSizeBox(), QStringLiteral(".75"));
        placeItButton()->click();
        keepAllButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Circle 5, of diameter .75, sits in the corner at (4, 0): centre
        // (3.625, .375), touching line 1 at (3.625, 0) and line 2 at (4, .375).
        // Times 25.4: 19.05; 92.075, 9.525; 101.6.
        const QByteArray inches =
            record({{1, " 5"}, {15, " .75"}, {43, " 3.625"}, {71, " .375"}, {99, "Circle Tangent"},
                    {127, " 1  ,  2                / 4\\ 0"}, {183, "# 3.625$ 0^ 4& .375"}});
        const QByteArray millimetres =
            record({{1, " 5"}, {15, " 19.05"}, {43, " 92.075"}, {71, " 9.525"}, {99, "Circle Tangent"},
                    {127, " 1  ,  2                / 101.6\\ 0"}, {187, "# 92.075$ 0^ 101.6& 9.525"}});
        QVERIFY2(fileBytes(kWork).contains(inches), fileBytes(kWork).constData());

        auto circle5 = [&] {
            QString shown;
            platform->dialogScripts << [&](QDialog& d) {
                shown = child<QPlainTextEdit>(&d, "Text1")->toPlainText();
                child<QPushButton>(&d, "Command1")->click();
            };
            item("GeoRpt")->trigger();
            // The block's lines but the area and circumference.
            QStringList block;
            for (const QString& blockText : shown.split(QStringLiteral("\n\n")))
                if (blockText.startsWith(QStringLiteral("5 Circle:")))
                    block = blockText.split(QLatin1Char('\n'));
            block.removeIf([](const QString& l) { return l.contains("Area") || l.contains("Circumference"); });
            return QStringList{shown.section(QLatin1Char('\n'), 0, 0)} + block;
        };
        auto expected = [](const char* unit, const char* cx, const char* cy, const char* d, const char* r,
                           const char* t1x, const char* t2x, const char* t2y) {
            const QString indent(10, QLatin1Char(' ')), point(21, QLatin1Char(' '));
            return QStringList{QStringLiteral("Scale: ") + unit, "5 Circle:",
                               indent + "Center X " + cx + ",  Y" + cy, indent + "Diameter: " + d,
                               indent + "Radius: " + r, indent + "Tangent to Line  1 at:", point + "X " + t1x,
                               point + "Y  0", indent + "Tangent to Line  2 at:", point + "X " + t2x,
                               point + "Y " + t2y};
        };

        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QVERIFY2(fileBytes(kWork).contains(millimetres), fileBytes(kWork).constData());
        QCOMPARE(circle5(), expected("Millimeters", " 92.075", " 9.525", " 19.05", " 9.525", " 92.075", " 101.6",
                                     " 9.525"));
        saveAs(*platform, QStringLiteral("corner.geo"));
        QVERIFY(fileBytes("corner.geo").startsWith("M\r\n"));
        QVERIFY(fileBytes("corner.geo").contains(millimetres));

        item("InchTo")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY2(fileBytes(kWork).contains(inches), fileBytes(kWork).constData());
        QCOMPARE(circle5(), expected("Inches", " 3.625", " .375", " .75", " .375", " 3.625", " 4", " .375"));
        QVERIFY(platform->dialogScripts.isEmpty());
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    void reportScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("in.geo", "I\r\n" + kCircle +
                                 record({{1, " 2"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 2"}, {127, "Line"}}) +
                                 record({{1, " 3"}, {15, " 0"}, {43, " 2"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}) +
                                 record({{1, " 4"}, {15, " 2.6"}, {43, " .3"}, {71, "Point"}}));
        openFile(*platform, QStringLiteral("in.geo"));
        platform->dialogScripts << [&](QDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            mx::test::saveScreenshot(&d, QStringLiteral("geometry_report_from_window"));
            d.resize(d.width() + 200, d.height() + 100);
            QCoreApplication::processEvents();
            mx::test::saveScreenshot(&d, QStringLiteral("geometry_report_from_window_resized"));
            d.accept();
        };
        item("GeoRpt")->trigger();
        QVERIFY(platform->dialogScripts.isEmpty());
    }

    void nothingToPrint_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("work");  // "-" for no work file
        for (const char* c : {"PrntWin", "PrntPic"}) {
            QTest::addRow("%s, nothing placed", c) << c << QByteArray();
            QTest::addRow("%s, no work file", c) << c << QByteArray("-");
            QTest::addRow("%s, the first line empty", c) << c << "\r\n" + kCircle;
        }
    }
    void nothingToPrint() {
        QFETCH(QString, command);
        QFETCH(QByteArray, work);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        if (work == "-")
            QVERIFY(QFile::remove(kWork));
        else
            writeBytes(kWork, work);
        platform->printerScript = pdf::printToPdf(here("never.pdf"), 1);
        child<QAction>(w, command)->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().text, QStringLiteral("Nothing to Print!"));
        QCOMPARE(platform->messages.first().style, 0);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(platform->printDialogs, 0);
        QVERIFY(!QFile::exists("never.pdf"));
    }

    void printWindow() {
        if (!pdf::havePoppler()) QSKIP("poppler's tools are not installed");
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("in.geo", "I\r\n" + kCircle + kLine + kPoint);
        openFile(*platform, QStringLiteral("in.geo"));
        platform->printerScript = pdf::printToPdf(here("window.pdf"), 2);
        item("PrntWin")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(platform->printDialogs, 1);
        QCOMPARE(pdf::pdfFilesIn(QDir::currentPath()), (QStringList{"window-2.pdf", "window.pdf"}));
        for (const QString& file : {here("window.pdf"), here("window-2.pdf")}) {
            QCOMPARE(pdf::pdfPages(file), 1);
            // The window is wider than tall: the page lies on its side.
            const QSizeF page = pdf::pdfPageSize(file);
            QVERIFY2(page.width() > page.height(), qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
            // Scaled to the printable area, at its top left corner.
            const QRectF area = pdf::printableArea(QPageLayout::Landscape);
            const QRect ink = pdf::inkBox(pdf::renderPage(file));
            QVERIFY(!ink.isNull());
            QVERIFY2(qAbs(ink.left() - area.left()) <= 3 && qAbs(ink.top() - area.top()) <= 3,
                     qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));
            QVERIFY(ink.width() > area.width() * 0.95 || ink.height() > area.height() * 0.95);
        }
        mx::test::keepPrint(here("window.pdf"), QStringLiteral("geometry_print_window"));
        QFile::copy(here("window.pdf.page.png"), QFileInfo(mx::test::saveScreenshot(w, "geometry_print_window_source"))
                                                     .dir()
                                                     .filePath("geometry_print_window_page.png"));
    }

    void printPicture() {
        if (!pdf::havePoppler()) QSKIP("poppler's tools are not installed");
        mx::test::PlatformScope platform;
        QVERIFY(open());
        writeBytes("in.geo", "I\r\n" + kCircle + kLine + kPoint);
        openFile(*platform, QStringLiteral("in.geo"));
        const QString caption = w->windowTitle();
        const QSize picturePx = picture()->image().size();
        platform->printerScript = pdf::printToPdf(here("picture.pdf"), 3);
        item("PrntPic")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(platform->printDialogs, 1);
        QCOMPARE(pdf::pdfFilesIn(QDir::currentPath()),
                 (QStringList{"picture-2.pdf", "picture-3.pdf", "picture.pdf"}));
        const QRectF area = pdf::printableArea(QPageLayout::Portrait);
        for (const QString& file : {here("picture.pdf"), here("picture-2.pdf"), here("picture-3.pdf")}) {
            QCOMPARE(pdf::pdfPages(file), 1);
            const QSizeF page = pdf::pdfPageSize(file);
            QVERIFY(page.height() > page.width());
            // Each copy has its heading: the caption, in the third line.
            const auto words = pdf::pdfWords(file);
            const QRectF first = pdf::wordBox(words, QStringLiteral("Mensurex"));
            QVERIFY(!first.isNull());
            QVERIFY2(pdf::pdfText(file).simplified().contains(caption.simplified()), qPrintable(pdf::pdfText(file)));
            QVERIFY(first.top() > area.top() + 20 && first.bottom() < area.top() + 75);
            // The drawing at 1000, 1500 twips (50, 75 points), a pixel 15 twips
            // (three quarters of a point): the crosshairs run across all of it.
            const QImage rendered = pdf::renderPage(file);
            const QRect ink = pdf::inkBox(rendered, QRect(0, int(area.top() + 70), rendered.width(),
                                                          rendered.height() - int(area.top() + 70)));
            QVERIFY(!ink.isNull());
            const QRectF expected(area.left() + 50, area.top() + 75, picturePx.width() * 0.75,
                                  picturePx.height() * 0.75);
            QVERIFY2(qAbs(ink.left() - expected.left()) <= 2 && qAbs(ink.top() - expected.top()) <= 2 &&
                         qAbs(ink.right() - expected.right()) <= 2 && qAbs(ink.bottom() - expected.bottom()) <= 2,
                     qPrintable(QStringLiteral("ink %1,%2 %3x%4, expected %5,%6 %7x%8")
                                    .arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())
                                    .arg(expected.left()).arg(expected.top()).arg(expected.width())
                                    .arg(expected.height())));
        }
        mx::test::keepPrint(here("picture.pdf"), QStringLiteral("geometry_print_picture"));
        QFile::copy(here("picture.pdf.page.png"), QFileInfo(mx::test::saveScreenshot(w, "geometry_print_picture_source"))
                                                      .dir()
                                                      .filePath("geometry_print_picture_page.png"));
    }

    void cancelledPrintPrintsNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        for (const char* c : {"PrntWin", "PrntPic"}) child<QAction>(w, c)->trigger();
        QCOMPARE(platform->printDialogs, 2);
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(pdf::pdfFilesIn(QDir::currentPath()).isEmpty());
    }
};

MENSUREX_TEST_MAIN(GeometryWindowFilesTest)
#include "tst_geometrywindow_files.moc"
