// The right-triangle window's files and units: "trigr.ini" read at load and
// written on leaving, .rgt files saved and opened byte for byte, damaged
// files refused, and the conversion of the inputs to millimetres and back.
#include <QDir>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "base/globals.h"
#include "righttrianglewindowdriver.h"
#include "shop/controlsnapshot.h"
#include "triangles/right/rightresults.h"

using mx::test::controlsSnapshot;
using mx::test::fileBytes;
using mx::test::RightTriangleDriver;
using mx::test::kDegree;
using mx::test::keepPrint;
using mx::test::writeBytes;

namespace {
// Builds a printer script that sends output to the given file as an A4 PDF and returns true. The
// lambda captures the file name by value, so it stays valid after this function returns.
std::function<bool(QPrinter&)> printToPdf(const QString& file) {
    return [file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(file);
        return true;
    };
}

// The text of a PDF when pdftotext is at hand; a null string otherwise.
QString pdfText(const QString& file) {
    // A missing tool gives a null string, not an empty one, so the caller can tell "cannot check"
    // from "no text". The "-" argument makes pdftotext write to standard output, which is then
    // read once the process has finished.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return QString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The caption's text after the prefix whenever no file name is shown. Picture prints are also
// expected to contain it.
const QString kTitle = QStringLiteral("Solutions To Right Triangles");
}  // namespace

// Each test function starts from a fresh folder prepared by init() and torn down by cleanup(). The
// settings file is named without a folder throughout, while .rgt and .pdf files go through path().
class TestRightTriangleWindowFiles : public QObject {
    Q_OBJECT

private:
    // Owns the scripted platform, which answers file and print dialogs from queues and records
    // messages, styles and beeps for the checks.
    mx::test::RightTriangleCase case_;
    mx::test::ScriptedPlatform& platform() { return case_.platform(); }
    // The folder handed back by case_.begin() for the current test.
    QString dir_;
    QString path(const QString& name) const { return QDir(dir_).filePath(name); }

private slots:
    // QTest runs init before each test function and each data row, so every row sees a new case.
    void init() { dir_ = case_.begin(); }
    void cleanup() { case_.end(); }

    // Creating the window must not create the settings file; comparing with an empty QByteArray
    // covers both a missing and an empty file. The defaults are DMS off, Shape and Text on, and 4
    // places. Leaving through Menu writes them, with booleans as -1/0 and CRLF line ends.
    void firstStartInEmptyFolder() {
        QVERIFY(!QFile::exists("trigr.ini"));
        RightTriangleDriver f;
        QCOMPARE(fileBytes("trigr.ini"), QByteArray());
        QVERIFY(!f.action("DIDMS")->isChecked());
        QVERIFY(f.action("ShapeR")->isChecked());
        QVERIFY(f.action("TextOn")->isChecked());
        QCOMPARE(mx::globals().rightTriangleRounding, QStringLiteral("4"));
        f.action("Menu")->trigger();
        QCOMPARE(fileBytes("trigr.ini"), QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n"));
    }

    // Each row gives the file bytes, the expected menu checks and rounding after loading, and the
    // bytes rewritten on Exit. The rewrite always normalises to the four CRLF lines in fixed
    // order.
    void settingsRead_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("dms");
        QTest::addColumn<bool>("shape");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("all set") << QByteArray("DMS=-1\r\nShape=0\r\nText=0\r\nRounding=7\r\n")
                                 << true << false << false << "7"
                                 << QByteArray("DMS=-1\r\nShape=0\r\nText=0\r\nRounding=7\r\n");
        // Bare LF line ends are read the same as CRLF, and 15 is still accepted as a rounding.
        QTest::newRow("bare line feeds") << QByteArray("DMS=-1\nShape=-1\nText=-1\nRounding=15\n")
                                         << true << true << true << "15"
                                         << QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=15\r\n");
        // Out-of-range or non-integer roundings (16, 0, empty, letters, negative, fractional) each
        // fall back to 4 while the other three lines are kept.
        for (const char* bad : {"16", "0", "", "x", "-3", "4.5"}) {
            QTest::addRow("rounding '%s'", bad)
                << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=") + bad + "\r\n"
                << false << true << true << "4"
                << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        }
        // Only -1 counts as checked for DMS; 1 reads as unchecked and is rewritten as 0.
        QTest::newRow("DMS=1") << QByteArray("DMS=1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n")
                               << false << true << true << "4"
                               << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        // Shape and Text values other than 0 or -1 keep their default of -1.
        QTest::newRow("Shape=2 Text=yes") << QByteArray("DMS=0\r\nShape=2\r\nText=yes\r\nRounding=4\r\n")
                                          << false << true << true << "4"
                                          << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        // A file with fewer lines keeps the defaults for the lines it lacks.
        QTest::newRow("short") << QByteArray("DMS=-1\r\n") << true << true << true << "4"
                               << QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        // Unrecognised lines leave every setting at its default.
        QTest::newRow("foreign") << QByteArray("hello\r\nworld\r\n") << false << true << true << "4"
                                 << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        // Reading stops at the empty line, so Text=0 and Rounding=9 after it are ignored.
        QTest::newRow("empty line stops") << QByteArray("DMS=-1\r\n\r\nText=0\r\nRounding=9\r\n")
                                          << true << true << true << "4"
                                          << QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
        // Lines are read by position: a second group overrides the first.
        QTest::newRow("two groups")
            << QByteArray("DMS=0\r\nShape=0\r\nText=0\r\nRounding=2\r\nDMS=-1\r\nShape=-1\r\n")
            << true << true << false << "2"
            << QByteArray("DMS=-1\r\nShape=-1\r\nText=0\r\nRounding=2\r\n");
    }
    // Runs each settings row: it writes the file, opens the window, checks the menu state and the
    // figure, and then checks what Exit writes back.
    void settingsRead() {
        QFETCH(QByteArray, file);
        QFETCH(bool, dms);
        QFETCH(bool, shape);
        QFETCH(bool, text);
        QFETCH(QString, places);
        QFETCH(QByteArray, written);
        // The file must exist before the driver is built, because the window reads it during
        // construction.
        writeBytes("trigr.ini", file);
        RightTriangleDriver f;
        QCOMPARE(f.action("DIDMS")->isChecked(), dms);
        QCOMPARE(f.action("ShapeR")->isChecked(), shape);
        QCOMPARE(f.action("TextOn")->isChecked(), text);
        QCOMPARE(mx::globals().rightTriangleRounding, places);
        // The layout of the figure follows "Text On" from the first moment.
        QCOMPARE(f.angleABox()->isHidden(), !text);
        // The first text drawn for label B starts at (1610, 700) with Text On and at (1500, 400)
        // without it, in the figure's own coordinates.
        QCOMPARE(f.textOps(QStringLiteral("B")).first().from,
                 text ? QPointF(1610, 700) : QPointF(1500, 400));
        // Exit is the step that rewrites the file, so the written bytes are compared only after
        // it.
        f.action("Ext")->trigger();
        QCOMPARE(fileBytes("trigr.ini"), written);
    }

    // The settings reach the file when the window is left, whichever way.
    void leavingWritesSettings_data() {
        // "how" names the window action to leave by; an empty name means the close box. "saves"
        // says whether the file is written.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saves");
        QTest::newRow("Exit") << "Ext" << true;
        QTest::newRow("Menu") << "Menu" << true;
        QTest::newRow("Oblique") << "Obl" << true;
        QTest::newRow("Bolt circles") << "BoltHoles" << true;
        // Leaving for Geometry or Speeds and feeds does not write the settings, so the file stays
        // absent.
        QTest::newRow("Geometry") << "Geometry" << false;
        QTest::newRow("Speeds and feeds") << "SpdFd" << false;
        QTest::newRow("close box") << "" << true;
    }
    // Changes three settings, then leaves the window in one of several ways and checks whether all
    // three reached the file.
    void leavingWritesSettings() {
        QFETCH(QString, how);
        QFETCH(bool, saves);
        RightTriangleDriver f;
        // Both are toggles from the defaults: DMS becomes -1 and Text becomes 0 in the expected
        // bytes.
        f.action("DIDMS")->trigger();
        f.action("TextOn")->trigger();
        // Queued before RN is triggered, so the dialog RN opens is answered by choosing 12 in
        // Combo1 and clicking Command1.
        platform().dialogScripts << [](QDialog& dialog) {
            auto* list = mx::test::child<QComboBox>(&dialog, QStringLiteral("Combo1"));
            list->setCurrentIndex(list->findText(QStringLiteral("12")));
            mx::test::child<QPushButton>(&dialog, QStringLiteral("Command1"))->click();
        };
        f.action("RN")->trigger();
        if (how.isEmpty())
            f.window->close();
        else
            f.window->action(how)->trigger();
        QCOMPARE(fileBytes("trigr.ini"),
                 saves ? QByteArray("DMS=-1\r\nShape=-1\r\nText=0\r\nRounding=12\r\n") : QByteArray());
    }

    // A closed window's settings must be read back by the next window.
    void closedWindowReloadsSettings() {
        {
            RightTriangleDriver f;
            f.action("ShapeR")->trigger();
            f.window->close();
            // Flushes pending deferred deletions, so the first window is gone before the second
            // driver reads the file.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RightTriangleDriver f;
        // The first window turned Shape off and wrote it on closing, so the second window starts
        // with Shape unchecked.
        QVERIFY(!f.action("ShapeR")->isChecked());
    }

    // A saved .rgt file holds three CRLF lines: the pair's name, then the first and second input
    // as typed.
    void saveInputs() {
        RightTriangleDriver f;
        f.solve("Side b and side c", "3", "4");
        const QString file = path("three-four.rgt");
        // Queues the name the save dialog will return.
        platform().saveFileAnswers << file;
        f.action("SaveFileAs")->trigger();
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(fileBytes(file), QByteArray("Side b and side c\r\n3\r\n4\r\n"));
        // The next calculation shows the file once in the caption.
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + file);
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    // Saving needs a current result. Here values are typed but never solved, so the save is
    // refused with message style 48 and one beep, and no file is written.
    void saveWithoutResultIsRefused() {
        RightTriangleDriver f;
        f.type(f.firstInputBox(), "5");
        f.type(f.secondInputBox(), "3");
        platform().saveFileAnswers << path("x.rgt");
        f.action("SaveFileAs")->trigger();
        QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
        QCOMPARE(platform().messages.first().style, 48);
        QCOMPARE(platform().beeps, 1);
        QVERIFY(!QFile::exists(path("x.rgt")));
        // A changed input takes the result away again.
        f.pressEnter();
        f.type(f.secondInputBox(), "4");
        // Clears the records, so the second check sees only the message from the second save
        // attempt.
        platform().clearRecords();
        f.action("SaveFileAs")->trigger();
        QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    }

    // With "Text On" off the result boxes stay empty, yet the triangle is
    // solved and can be saved.
    void saveWithTextOff() {
        // Text On is toggled off before solving, so the result boxes stay empty while the solution
        // still exists.
        RightTriangleDriver f;
        f.action("TextOn")->trigger();
        f.solve("Side b and side c", "3", "4");
        QVERIFY(f.angleABox()->text().isEmpty());
        platform().saveFileAnswers << path("off.rgt");
        f.action("SaveFileAs")->trigger();
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(fileBytes(path("off.rgt")), QByteArray("Side b and side c\r\n3\r\n4\r\n"));
    }

    // With no answer queued, the save dialog counts as cancelled. No message appears and no .rgt
    // file is created.
    void saveCancelledWritesNothing() {
        RightTriangleDriver f;
        f.solve("Side b and side c", "3", "4");
        f.action("SaveFileAs")->trigger();  // no answer: Cancel
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(QDir(dir_).entryList({QStringLiteral("*.rgt")}, QDir::Files), QStringList());
        f.pressEnter();
        // A cancelled save must not put any file name in the caption.
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    // Each row gives the file bytes, the pair and second-input caption the window should show, the
    // second input's text, and the angle B result.
    void openInputs_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("caption2");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QString>("angleB");
        // A decimal angle is put in the input box unchanged.
        QTest::newRow("decimal angle") << QByteArray("Angle B and side a\r\n2\r\n30.5\r\n")
                                       << "Angle B and side a" << "Angle B" << "30.5" << " 30.5" + kDegree;
        // An angle saved as shown in degrees, minutes and seconds (byte 0xB0).
        QTest::newRow("dms angle") << QByteArray("Angle B and side a\r\n2\r\n 30\xB0  30'  0\"\r\n")
                                   << "Angle B and side a" << "Angle B" << " 30.5" << " 30.5" + kDegree;
        // With side a = 5 and side c = 4, side b = sqrt(25 - 16) = 3, and B = asin(3/5) = 36.8699
        // degrees.
        QTest::newRow("sides") << QByteArray("Side a and side c\r\n5\r\n4\r\n")
                               << "Side a and side c" << "Length of side c" << "4" << " 36.8699" + kDegree;
        // Groups of three lines: the last one wins.
        QTest::newRow("two groups") << QByteArray("Side b and side c\r\n1\r\n1\r\nAngle C and side b\r\n3\r\n45\r\n")
                                    << "Angle C and side b" << "Angle C" << "45" << " 45" + kDegree;
    }
    // Opens a file over a window already solved for another pair, then checks that the file's
    // pair, captions, inputs and results replace what was there.
    void openInputs() {
        QFETCH(QByteArray, file);
        QFETCH(QString, pair);
        QFETCH(QString, caption2);
        QFETCH(QString, input2);
        QFETCH(QString, angleB);
        RightTriangleDriver f;
        // Another pair and other values before opening: the file's pair brings
        // its own captions.
        f.solve("Side b and side c", "7", "9");
        const QString name = path("in.rgt");
        writeBytes(name, file);
        platform().openFileAnswers << name;
        f.action("OpenFile")->trigger();
        QVERIFY2(platform().messages.isEmpty(), qPrintable(platform().messageTexts().join('|')));
        // Opening a file also selects its pair in the list, which brings that pair's input
        // captions with it.
        QCOMPARE(f.pairList()->currentText(), pair);
        QCOMPARE(f.secondInputCaption()->text(), caption2);
        // The minutes-and-seconds check box is shown exactly when the second input is an angle.
        QCOMPARE(!f.minutesSecondsCheck()->isHidden(), caption2.startsWith("Angle"));
        QCOMPARE(f.secondInputBox()->text(), input2);
        QCOMPARE(f.angleBBox()->text(), angleB);
        // A non-empty area line shows the opened values were also solved.
        QVERIFY(!f.areaLabel()->text().isEmpty());
        // Unlike a save, an open shows the file path in the caption at once.
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + name);
    }

    // Round trip: the first input is side c (1.25) and the second is angle C (22.5). Another pair
    // is picked before reopening, so the file alone must restore the pair, the inputs and the
    // shown results.
    void savedFileOpensAgain() {
        RightTriangleDriver f;
        f.solve("Angle C and side c", "1.25", "22.5");
        const QStringList shown = {f.angleBBox()->text(), f.sideABox()->text(), f.sideBBox()->text()};
        const QString name = path("round.rgt");
        platform().saveFileAnswers << name;
        f.action("SaveFileAs")->trigger();
        f.pick("Side a and side b");
        platform().openFileAnswers << name;
        f.action("OpenFile")->trigger();
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Angle C and side c"));
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("1.25"));
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("22.5"));
        QCOMPARE((QStringList{f.angleBBox()->text(), f.sideABox()->text(), f.sideBBox()->text()}), shown);
    }

    // A file that cannot be used is refused whole, with a message naming it.
    void openRefused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");  // how the message starts; %1: the file
        const QString bad = QStringLiteral("The file \"%1\" holds values this window cannot use.\nNothing was changed.");
        const QString cut =
            QStringLiteral("The file \"%1\" is incomplete: its last group of 3 lines is cut short.\nNothing was changed.");
        QTest::newRow("unknown pair") << QByteArray("Side x and side y\r\n1\r\n2\r\n") << bad;
        // Pair names are matched with their exact case.
        QTest::newRow("pair in another case") << QByteArray("side a and side b\r\n5\r\n3\r\n") << bad;
        // Only two lines of a three-line group are present, so the "incomplete" message is given
        // instead.
        QTest::newRow("cut short") << QByteArray("Side a and side b\r\n5\r\n") << cut;
        // A bad later group refuses the whole file even though its first group is valid.
        QTest::newRow("bad second group") << QByteArray("Side a and side b\r\n5\r\n3\r\nHello\r\n1\r\n2\r\n") << bad;
        // An empty byte array means no file is written at all. Only the start of the message is
        // checked, because the reason follows it.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("The file \"%1\" could not be opened:");
        // Values the window could not calculate with: no number at the start, a
        // number beyond a double, control characters.
        QTest::newRow("NaN") << QByteArray("Side a and side b\r\nNaN\r\n3\r\n") << bad;
        QTest::newRow("Inf") << QByteArray("Side a and side b\r\n5\r\nInf\r\n") << bad;
        QTest::newRow("beyond a double") << QByteArray("Side a and side b\r\n1E+400\r\n3\r\n") << bad;
        QTest::newRow("letters") << QByteArray("Angle C and side b\r\nabc\r\n45\r\n") << bad;
        QTest::newRow("control characters") << QByteArray("Side a and side b\r\n5\x01\x02\r\n3\r\n") << bad;
        // A degrees-minutes-seconds text whose degree part overflows a double is refused like a
        // plain number that overflows.
        QTest::newRow("angle text beyond a double")
            << QByteArray("Angle B and side a\r\n2\r\n 1E400\xB0  0'  0\"\r\n") << bad;
    }
    // Solves a known state first, so a refusal can be checked against an unchanged snapshot of
    // every control.
    void openRefused() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        RightTriangleDriver f;
        f.solve("Angle B and side a", "2", "30.5");
        const QStringList before = controlsSnapshot(f.window);
        const QString name = path("bad.rgt");
        // Skipped for the "missing" row, so the open dialog returns a path that does not exist.
        if (!file.isEmpty()) writeBytes(name, file);
        platform().openFileAnswers << name;
        f.action("OpenFile")->trigger();
        // Exactly one message: a refusal must not also trigger the calculation's own prompts.
        QCOMPARE(platform().messages.size(), 1);
        QVERIFY2(platform().messages.first().text.startsWith(message.arg(name)),
                 qPrintable(platform().messages.first().text));
        QCOMPARE(controlsSnapshot(f.window), before);
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Angle B and side a"));
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("2"));
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("30.5"));
        // C = 90 - 30.5 = 59.5 degrees, which is still the result from before the open.
        QCOMPARE(f.angleCBox()->text(), QStringLiteral(" 59.5") + kDegree);
        QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= .87466"));
        // A refused file's name never reaches the caption, even on the next calculation.
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    // An empty second line ends the reading: only the pair is set, and the
    // calculation asks for the first value.
    void openPairOnly() {
        // The file holds the pair line and an empty line. Reading stops there, the pair is
        // selected with its captions, and the solve that follows asks for side a, the first value
        // of this pair.
        RightTriangleDriver f;
        const QString name = path("pair.rgt");
        writeBytes(name, "Angle C and side a\r\n\r\n");
        platform().openFileAnswers << name;
        f.action("OpenFile")->trigger();
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Angle C and side a"));
        QCOMPARE(f.secondInputCaption()->text(), QStringLiteral("Angle C"));
        QCOMPARE(platform().messageTexts(), QStringList{"What is Length of side a"});
    }

    // Converting to millimetres multiplies the inputs by 25.4 and writes them with 15 decimals. It
    // disables "Inches", leaves "Millimeters" enabled, sets the unit label, and solves again.
    void convertToMillimetersAndBack() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "1", ".5");
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("25.400000000000000"));
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("12.700000000000000"));
        QVERIFY(!f.action("Inches")->isEnabled());
        QVERIFY(f.action("Millimeters")->isEnabled());
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        // sqrt(25.4^2 - 12.7^2) = 21.99704526; B = 30 degrees.
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" 21.997"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 30") + kDegree);
        // The area is checked as displayed after rounding to 4 places, with five digits after the
        // point.
        QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= 139.68095"));

        // Saved as shown, with the 15 decimals.
        const QString name = path("mm.rgt");
        platform().saveFileAnswers << name;
        f.action("SaveFileAs")->trigger();
        QCOMPARE(fileBytes(name),
                 QByteArray("Side a and side b\r\n25.400000000000000\r\n12.700000000000000\r\n"));

        // Back to inches: 25.4 / 25.4 and 12.7 / 25.4 are written with 15 decimals and no leading
        // zero before the point. The enabled actions and the label swap sides.
        f.action("Millimeters2Inches")->trigger();
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("1.000000000000000"));
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral(".500000000000000"));
        QVERIFY(f.action("Inches")->isEnabled());
        QVERIFY(!f.action("Millimeters")->isEnabled());
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Inches"));
        // sqrt(1 - 0.25) = .866 at 4 places, with the trailing zero dropped.
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" .866"));
        QVERIFY(platform().messages.isEmpty());

        // Typing any admitted key makes both directions available again.
        f.activate();
        // Moves to the end of the first box and types a digit. Any admitted key re-enables both
        // conversions and clears the unit label.
        QTest::keyClick(f.firstInputBox(), Qt::Key_End);
        QTest::keyClick(f.firstInputBox(), Qt::Key_1);
        QVERIFY(f.action("Inches")->isEnabled());
        QVERIFY(f.action("Millimeters")->isEnabled());
        QVERIFY(f.unitLabel()->text().isEmpty());
    }

    // With an angle pair only the side is converted: 2 becomes 50.8 with 15 decimals, while the
    // angle text "30" is kept exactly as typed. The re-solved side a shows " 50.8" at 4 places.
    void convertLeavesAngleAlone() {
        RightTriangleDriver f;
        f.solve("Angle B and side a", "2", "30");
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("50.800000000000000"));
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("30"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 30") + kDegree);
        QCOMPARE(f.sideABox()->text(), QStringLiteral(" 50.8"));
    }

    // Every pair: the lengths are converted both ways, an angle never.
    void conversionLeavesEveryAngleAlone_data() {
        // The side pairs convert both inputs: 5, 3 and 4 inches become 127, 76.2 and 101.6 mm.
        // Every angle pair uses side 2 and angle 30, where only the side changes.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QStringList>("millimeters");
        QTest::addColumn<QStringList>("inches");
        const QString mm2 = QStringLiteral("50.800000000000000");
        const QString in2 = QStringLiteral("2.000000000000000");
        QTest::newRow("a and b") << "Side a and side b" << "5" << "3"
                                 << QStringList{"127.000000000000000", "76.200000000000000"}
                                 << QStringList{"5.000000000000000", "3.000000000000000"};
        QTest::newRow("a and c") << "Side a and side c" << "5" << "4"
                                 << QStringList{"127.000000000000000", "101.600000000000000"}
                                 << QStringList{"5.000000000000000", "4.000000000000000"};
        QTest::newRow("b and c") << "Side b and side c" << "3" << "4"
                                 << QStringList{"76.200000000000000", "101.600000000000000"}
                                 << QStringList{"3.000000000000000", "4.000000000000000"};
        for (const char* pair : {"Angle B and side a", "Angle B and side b", "Angle B and side c",
                                 "Angle C and side a", "Angle C and side b", "Angle C and side c"})
            QTest::newRow(pair) << pair << "2" << "30" << QStringList{mm2, "30"} << QStringList{in2, "30"};
    }
    // Text1 and Text2 are the two input boxes. Both directions are checked, and no message may
    // appear.
    void conversionLeavesEveryAngleAlone() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QStringList, millimeters);
        QFETCH(QStringList, inches);
        RightTriangleDriver f;
        f.solve(pair, input1, input2);
        f.trigger("Inches2Millimeters");
        QCOMPARE(f.texts({"Text1", "Text2"}), millimeters);
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        f.trigger("Millimeters2Inches");
        QCOMPARE(f.texts({"Text1", "Text2"}), inches);
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Inches"));
        QVERIFY(platform().messages.isEmpty());
    }

    // With the second input empty, the conversion is refused. The first box keeps "3", the units
    // stay unset, and the solve prompts for side b.
    void convertWithMissingInput() {
        RightTriangleDriver f;
        f.type(f.firstInputBox(), "3");
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.firstInputBox()->text(), QStringLiteral("3"));
        QVERIFY(f.action("Inches")->isEnabled());
        QVERIFY(f.unitLabel()->text().isEmpty());
        QCOMPARE(platform().messageTexts(), QStringList{"What is Length of side b"});
    }

    // Both print commands look at the area line: empty until a solve, and
    // again after any input change.
    void nothingToPrint() {
        // Three refused print attempts: window and picture before any solve, and picture after an
        // input change cleared the area. Each gives "Nothing to Print!" with style 0. No print
        // dialog opens and no PDF is written, even though a printer script is set.
        RightTriangleDriver f;
        platform().printerScript = printToPdf(path("none.pdf"));
        f.action("PrntWin")->trigger();
        f.action("PrntPic")->trigger();
        f.solve("Side a and side b", "5", "3");
        f.type(f.firstInputBox(), "6");
        f.action("PrntPic")->trigger();
        QCOMPARE(platform().messageTexts(), QStringList(3, QStringLiteral("Nothing to Print!")));
        QCOMPARE(platform().messages.first().style, 0);
        QCOMPARE(platform().printDialogs, 0);
        QVERIFY(!QFile::exists(path("none.pdf")));
    }

    // The picture print carries the figure with its values, whether they are
    // in the result boxes or printed on the figure; the boxes stay on the figure.
    void picturePrint_data() {
        QTest::addColumn<bool>("textOn");
        QTest::newRow("text on") << true;
        QTest::newRow("text off") << false;
    }
    // For a = 5 and b = 3, side c = 4, C = asin(4/5) = 53.1301 degrees, and the area is 3 * 4 / 2
    // = 6.
    void picturePrint() {
        QFETCH(bool, textOn);
        RightTriangleDriver f;
        // Text On is turned off before solving, so the values appear only as text drawn on the
        // figure.
        if (!textOn) f.action("TextOn")->trigger();
        f.solve("Side a and side b", "5", "3");
        const QString file = path("picture.pdf");
        platform().printerScript = printToPdf(file);
        f.action("PrntPic")->trigger();
        QVERIFY2(platform().messages.isEmpty(), qPrintable(platform().messageTexts().join('|')));
        QVERIFY(QFileInfo(file).size() > 0);
        keepPrint(file, textOn ? QStringLiteral("form1_print_text_on") : QStringLiteral("form1_print_text_off"));
        // After printing, every result box and the area label are still children of the picture
        // widget.
        for (QLineEdit* box : f.resultBoxes()) QCOMPARE(box->parentWidget(), static_cast<QWidget*>(f.picture()));
        QCOMPARE(f.areaLabel()->parentWidget(), static_cast<QWidget*>(f.picture()));
        const QString text = pdfText(file);
        // The structural checks above still run without pdftotext; only the text checks are
        // skipped.
        if (text.isNull()) QSKIP("pdftotext is not installed");
        QVERIFY(text.contains(kTitle));
        QVERIFY(text.contains(QStringLiteral("Area= 6.00000")));
        // With Text On the angle comes from its result box. Without it the figure's own label
        // "C=53.1301" carries the value.
        QVERIFY(text.contains(textOn ? QStringLiteral("53.1301") : QStringLiteral("C=53.1301")));
    }

    // A right click on the figure pops up the Units menu; a left click does not.
    void unitsPopupOnFigure() {
        RightTriangleDriver f;
        QMenu* units = f.window->menu(QStringLiteral("Units"));
        QVERIFY(units);
        // The same point on the figure gets a left click, which must not open the menu, and then a
        // right click, which must.
        QTest::mouseClick(f.picture(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!units->isVisible());
        QTest::mouseClick(f.picture(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(units->isVisible());
        // Closes the popup so it does not stay open after the test.
        units->close();
    }
};

MENSUREX_TEST_MAIN(TestRightTriangleWindowFiles)
#include "tst_righttrianglewindow_files.moc"
