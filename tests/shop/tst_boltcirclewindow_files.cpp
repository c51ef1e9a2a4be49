// Tests of the bolt-circle window's files and prints: "boltcirc.ini" at load
// and on leaving, ".bcf" files byte for byte through Save As and Open (with
// the failures and the reading rules), and the three print commands printed
// to PDF files, turned to pictures and kept to look at.
#include <QDir>
#include <QTest>

#include "boltcirclewindowdriver.h"
#include "controlsnapshot.h"
#include "base/globals.h"
#include "pdfinspect.h"

using namespace mx;
using namespace mx::test;
using namespace mx::test::pdf;

namespace {

const QString kTitle = mx::kTitlePrefix + QStringLiteral("Solutions To Bolt Circles");

// The page of a printed file as a picture (pdftoppm), kept beside the screenshots.
void keepPages(const QString& file, const QString& name) {
    keepPrint(file, name);
    const QImage page = renderPage(file);
    QVERIFY2(!page.isNull(), qPrintable(file));
    QString dir = qEnvironmentVariable("MENSUREX_SCREENSHOTS");
    if (dir.isEmpty()) dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    page.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace

class TestBoltCircleFiles : public QObject {
    Q_OBJECT

    BoltCircleCase case_;
    QString dir_;

private slots:
    void init() { dir_ = case_.begin(); }
    void cleanup() { case_.end(); }

    // --- boltcirc.ini ---

    void settingsAtLoad_data() {
        QTest::addColumn<QByteArray>("bytes");  // "-": no file
        QTest::addColumn<QString>("rounding");
        QTest::newRow("six kept") << QByteArray("Rounding=6\r\n") << "6";
        QTest::newRow("fifteen kept") << QByteArray("Rounding=15\r\n") << "15";
        QTest::newRow("one kept") << QByteArray("Rounding=1\r\n") << "1";
        QTest::newRow("zero gives 4") << QByteArray("Rounding=0\r\n") << "4";
        QTest::newRow("sixteen gives 4") << QByteArray("Rounding=16\r\n") << "4";
        QTest::newRow("letter gives 4") << QByteArray("Rounding=x\r\n") << "4";
        QTest::newRow("fraction gives 4") << QByteArray("Rounding=2.5\r\n") << "4";
        QTest::newRow("short line gives 4") << QByteArray("Round\r\n") << "4";
        QTest::newRow("no file gives 4") << QByteArray("-") << "4";
        QTest::newRow("last line wins") << QByteArray("Rounding=6\r\nRounding=9\r\n") << "9";
    }
    void settingsAtLoad() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rounding);
        if (bytes != "-") writeBytes(QStringLiteral("boltcirc.ini"), bytes);
        globals().boltCircleRounding = QStringLiteral("7");
        BoltCircleDriver f;
        QCOMPARE(globals().boltCircleRounding, rounding);
        QVERIFY(QFile::exists(QStringLiteral("boltcirc.ini")));
        // The places reach the report.
        f.calculate({"0", "0", "1", "3", "0"});
        const QString chord = f.report()->toPlainText().section(QLatin1Char('\n'), 1, 1);
        // Three holes on a diameter of 1 are root 3 / 2 = .866025403784439
        // apart, rounded to the places.
        QCOMPARE(chord, "Chordal Distance:  " + QString::number(0.866025403784439, 'f', rounding.toInt())
                                                     .remove(QRegularExpression(QStringLiteral("^0")))
                                                     .remove(QRegularExpression(QStringLiteral("0+$"))));
        QVERIFY(f.window->close());
        QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), ("Rounding=" + rounding + "\r\n").toLatin1());
    }

    // Written on leaving for every window but the geometry and speeds-and-feeds ones.
    void settingsOnLeaving_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("saves");
        QTest::newRow("right triangles") << "GoToRight" << true;
        QTest::newRow("oblique triangles") << "GoToOblique" << true;
        QTest::newRow("sine plates") << "Sines" << true;
        QTest::newRow("polygons") << "Poly" << true;
        QTest::newRow("geometry") << "Geometry" << false;
        QTest::newRow("speeds and feeds") << "SpdFd" << false;
        QTest::newRow("menu") << "Menu" << true;
        QTest::newRow("exit") << "ExitPgm" << true;
    }
    void settingsOnLeaving() {
        QFETCH(QString, item);
        QFETCH(bool, saves);
        BoltCircleDriver f;
        QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), QByteArray());  // created empty
        globals().boltCircleRounding = QStringLiteral("5");
        f.window->action(item)->trigger();
        QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), saves ? QByteArray("Rounding=5\r\n") : QByteArray());
        QVERIFY(!f.window->isVisible());
    }

    // --- .bcf files ---

    void saveAs_data() {
        QTest::addColumn<bool>("anglesOnly");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("coordinates") << false << QByteArray("-1.5\r\n2\r\n10\r\n4\r\n45\r\n 0 \r\n");
        QTest::newRow("angles only") << true << QByteArray("-1.5\r\n2\r\n10\r\n4\r\n45\r\n 1 \r\n");
    }
    void saveAs() {
        QFETCH(bool, anglesOnly);
        QFETCH(QByteArray, bytes);
        BoltCircleDriver f;
        f.calculate({"1.5", "2", "10", "4", "45"});
        f.centreXBox()->setText(QStringLiteral("-1.5"));
        if (anglesOnly) f.click(f.anglesOnlyCheck());
        f.pressEnter();
        const QString path = QDir(dir_).filePath(QStringLiteral("pattern.bcf"));
        case_.platform().saveFileAnswers << path;
        f.action("SaveFileAs")->trigger();
        QCOMPARE(fileBytes(path), bytes);
        QVERIFY(case_.platform().messages.isEmpty());
        // The next calculation shows the file once.
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + path);
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), kTitle);
    }

    void saveAsRefusedOrFailing() {
        BoltCircleDriver f;
        ScriptedPlatform& p = case_.platform();
        // Without a report: refused with a beep, no dialog.
        p.saveFileAnswers << QDir(dir_).filePath(QStringLiteral("never.bcf"));
        f.action("SaveFileAs")->trigger();
        QCOMPARE(p.messageTexts(), QStringList{"The Form Has Not Been Completed!"});
        QCOMPARE(p.messages[0].style, int(StylePlain));
        QCOMPARE(p.beeps, 1);
        QCOMPARE(p.saveFileAnswers.size(), 1);
        p.saveFileAnswers.clear();

        // Cancelled: silent, nothing written.
        f.calculate({"0", "0", "10", "4", "45"});
        p.clearRecords();
        f.action("SaveFileAs")->trigger();
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(QDir(dir_).entryList({QStringLiteral("*.bcf")}), QStringList());

        // Into a folder that is not there: the message names the file, and the
        // next calculation shows the title, not the unsaved path.
        const QString missing = QDir(dir_).filePath(QStringLiteral("no such folder/pattern.bcf"));
        p.saveFileAnswers << missing;
        f.action("SaveFileAs")->trigger();
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages[0].text.contains(missing), qPrintable(p.messages[0].text));
        QVERIFY(!QFile::exists(missing));
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), kTitle);

        // Over an earlier file that cannot be replaced (a folder of that name
        // holds it): the earlier file stays whole.
        const QString blocked = QDir(dir_).filePath(QStringLiteral("blocked.bcf"));
        QVERIFY(QDir(dir_).mkdir(QStringLiteral("blocked.bcf")));
        writeBytes(QDir(blocked).filePath(QStringLiteral("inner.txt")), "kept");
        p.clearRecords();
        p.saveFileAnswers << blocked;
        f.action("SaveFileAs")->trigger();
        QCOMPARE(p.messages.size(), 1);
        QVERIFY(p.messages[0].text.contains(blocked));
        QCOMPARE(fileBytes(QDir(blocked).filePath(QStringLiteral("inner.txt"))), QByteArray("kept"));
    }

    // Open: groups of six lines into the boxes and the angles-only box, then a
    // calculation; an empty line ends the reading.
    void open_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("anglesOnly");
        QTest::addColumn<QString>("reportStart");  // "" : no report
        QTest::newRow("coordinates")
            << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n") << QStringList{"0", "0", "10", "4", "45"}
            << false << "Holes:  4\nChordal Distance:  7.0711\n";
        QTest::newRow("angles only, bare line feeds")
            << QByteArray("0\n0\n10\n12\n350\n 1 \n") << QStringList{"0", "0", "10", "12", "350"} << true
            << "Holes:  12\nChordal Distance:  2.5882\nAngle Spacing:  30.0000";
        // A second group overwrites the first.
        QTest::newRow("two groups")
            << QByteArray("1\r\n1\r\n1\r\n1\r\n1\r\n 1 \r\n0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n")
            << QStringList{"0", "0", "10", "4", "45"} << false << "Holes:  4\nChordal Distance:  7.0711\n";
        // An empty line ends the reading at once, and the calculation follows.
        QTest::newRow("empty line")
            << QByteArray("0\r\n0\r\n10\r\n\r\n99\r\n") << QStringList{"0", "0", "10", "5", "30"} << false
            << "Holes:  5\n";
    }
    void open() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, boxes);
        QFETCH(bool, anglesOnly);
        QFETCH(QString, reportStart);
        BoltCircleDriver f;
        f.calculate({"5", "5", "5", "5", "30"});
        const QString path = QDir(dir_).filePath(QStringLiteral("in.bcf"));
        writeBytes(path, bytes);
        case_.platform().saveFileAnswers.clear();
        case_.platform().openFileAnswers << path;
        f.action("OpenFile")->trigger();
        for (int i = 0; i < 5; ++i) QCOMPARE(f.inputBoxes()[i]->text(), boxes[i]);
        QCOMPARE(f.anglesOnlyCheck()->isChecked(), anglesOnly);
        QVERIFY(case_.platform().messages.isEmpty());
        if (reportStart.isEmpty()) {
            QVERIFY(f.report()->toPlainText().isEmpty());
            QCOMPARE(f.window->windowTitle(), kTitle);
            return;
        }
        QVERIFY2(f.report()->toPlainText().startsWith(reportStart), qPrintable(f.report()->toPlainText()));
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + path);
        QCOMPARE(f.unitsMenu()->isEnabled(), !anglesOnly);
    }

    // A file that ends inside a group, or holds what a box would refuse from
    // the keyboard, is refused by name and changes nothing at all.
    void openRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");  // %1: the file
        const QString cut = QStringLiteral("The file \"%1\" is incomplete: its last group of 6 lines is cut short.\n"
                                           "Nothing was changed.");
        const QString bad = QStringLiteral("The file \"%1\" holds values this window cannot use.\nNothing was changed.");
        QTest::newRow("cut after four lines") << QByteArray("7\r\n8\r\n9\r\n3\r\n") << cut;
        QTest::newRow("second group cut") << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n1\r\n") << cut;
        QTest::newRow("random bytes, no line end")
            << QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(1, '\0') + QByteArray("\x1b\x9c\xff") << cut;
        QTest::newRow("control characters in six lines")
            << QByteArray("\x1b\r\n") + QByteArray(1, '\0') + QByteArray("\r\n\x01\r\n4\r\n\x7f\r\n 0 \r\n") << bad;
        QTest::newRow("holes in words") << QByteArray("0\r\n0\r\n10\r\nfour\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("angles only 2") << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\n 2 \r\n") << bad;
    }
    void openRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        BoltCircleDriver f;
        f.calculate({"5", "-5", "5", "5", "30"});
        f.click(f.anglesOnlyCheck());
        QVERIFY(!f.report()->toPlainText().isEmpty());
        const QStringList before = controlsSnapshot(f.window);
        const QString path = QDir(dir_).filePath(QStringLiteral("bad.bcf"));
        writeBytes(path, bytes);
        ScriptedPlatform& p = case_.platform();
        p.clearRecords();
        p.openFileAnswers << path;
        f.action("OpenFile")->trigger();
        QCOMPARE(p.messageTexts(), QStringList{message.arg(path)});
        QCOMPARE(p.messages[0].style, int(StyleWarning));
        QCOMPARE(p.beeps, 1);
        QCOMPARE(controlsSnapshot(f.window), before);
        // The next calculation shows the title, not the refused file.
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), kTitle);
    }

    void openCancelledOrUnreadable() {
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "45"});
        const QString report = f.report()->toPlainText();
        ScriptedPlatform& p = case_.platform();
        p.clearRecords();
        f.action("OpenFile")->trigger();  // cancelled
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(f.report()->toPlainText(), report);

        const QString missing = QDir(dir_).filePath(QStringLiteral("gone.bcf"));
        p.openFileAnswers << missing;
        f.action("OpenFile")->trigger();
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages[0].text.contains(missing), qPrintable(p.messages[0].text));
        QCOMPARE(f.report()->toPlainText(), report);
        f.pressEnter();
        QCOMPARE(f.window->windowTitle(), kTitle);
    }

    // A file of converted values, longer than their boxes, opened into the
    // window that saved it: each time the boxes show the values from their
    // first figures, also when the file gives a box the very text it holds
    // (opened right after saving, or opened again).
    void openShowsLongValuesFromTheirStart_data() {
        QTest::addColumn<bool>("typedAnew");  // the inch values typed again and calculated before opening
        QTest::addColumn<int>("opens");
        QTest::newRow("over other values") << true << 1;
        QTest::newRow("over the same values") << false << 1;
        QTest::newRow("opened again") << true << 2;
        QTest::newRow("opened a third time") << true << 3;
    }
    void openShowsLongValuesFromTheirStart() {
        QFETCH(bool, typedAnew);
        QFETCH(int, opens);
        BoltCircleDriver f;
        const QStringList inches{"1.5", "-2.25", "6.75", "7", "15"};
        f.calculate(inches);
        f.action("Inches2Millimeters")->trigger();
        const QString path = QDir(dir_).filePath(QStringLiteral("b5.bcf"));
        case_.platform().saveFileAnswers << path;
        f.action("SaveFileAs")->trigger();
        QVERIFY(QFile::exists(path));
        if (typedAnew) f.calculate(inches);
        for (int i = 0; i < opens; ++i) {
            case_.platform().openFileAnswers << path;
            f.action("OpenFile")->trigger();
        }
        QVERIFY(case_.platform().messages.isEmpty());
        // 1.5, -2.25 and 6.75 inches in millimetres, to fifteen decimals.
        const QStringList values{"38.100000000000000", "-57.150000000000000", "171.450000000000000"};
        const QList<QLineEdit*> boxes{f.centreXBox(), f.centreYBox(), f.diameterBox()};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* b = boxes[i];
            QCOMPARE(b->text(), values[i]);
            QVERIFY2(!CalculatorWindowDriver::shownWhole(b), qPrintable(b->objectName() + " shows its value whole"));
            QVERIFY2(b->cursorPosition() == 0 && CalculatorWindowDriver::shownFromStart(b),
                     qPrintable(QStringLiteral("%1: caret at %2").arg(b->objectName()).arg(b->cursorPosition())));
        }
    }

    // --- Printing ---

    void printRefusedWithoutReport_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("picture") << "EntFrm";
        QTest::newRow("report") << "TextOnly";
        QTest::newRow("both") << "Both";
    }
    void printRefusedWithoutReport() {
        QFETCH(QString, item);
        BoltCircleDriver f;
        ScriptedPlatform& p = case_.platform();
        p.printerScript = printToPdf(QDir(dir_).filePath(QStringLiteral("none.pdf")), 1);
        f.calculate({"0", "0", "10", "4", "45"});
        f.type(f.holesBox(), QStringLiteral("6"));  // the change clears the report
        p.clearRecords();
        f.window->action(item)->trigger();
        QCOMPARE(p.messageTexts(), QStringList{"Nothing to Print!"});
        QCOMPARE(p.messages[0].style, int(StylePlain));
        QCOMPARE(p.beeps, 1);
        QCOMPARE(p.printDialogs, 0);
        QVERIFY(pdfFilesIn(dir_).isEmpty());
    }

    void printPictureReportAndBoth() {
        if (!havePoppler()) QSKIP("poppler's pdf tools are not installed");
        BoltCircleDriver f;
        ScriptedPlatform& p = case_.platform();
        f.calculate({"0", "0", "10", "4", "45"});
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        // Text pasted into the report box is not what prints.
        f.report()->setPlainText(QStringLiteral("pasted words\n"));
        const QStringList holes = {"Hole", "1:", "X=", "89.8026", ",", "Y=", "89.8026"};

        // Picture: the title, then the figure with its unit.
        const QString picture = QDir(dir_).filePath(QStringLiteral("picture.pdf"));
        p.printerScript = printToPdf(picture, 1);
        f.action("EntFrm")->trigger();
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(pdfPages(picture), 1);
        keepPages(picture, QStringLiteral("boltcircle_print_picture"));
        QStringList words = pdfWordList(picture);
        QCOMPARE(words.mid(0, 4), (QStringList{"Mensurex", "Bolt", "Circle", "Report"}));
        QVERIFY(words.contains(QStringLiteral("Millimeters")));
        QVERIFY(!words.contains(QStringLiteral("Holes:")));
        QVERIFY(!words.contains(QStringLiteral("pasted")));
        const QList<Word> pictureWords = pdfWords(picture);
        const QRectF title = wordBox(pictureWords, QStringLiteral("Mensurex"));
        const QRectF unit = wordBox(pictureWords, QStringLiteral("Millimeters"));
        // The figure's top left corner at 1000, 1500 twips (50, 75 points) in
        // the printable area; the unit at its top right, below the title.
        QVERIFY(unit.top() > title.bottom());
        QVERIFY2(unit.left() > printableArea(QPageLayout::Portrait).left() + 50 + 100, qPrintable(QString::number(unit.left())));
        const QImage page = renderPage(picture);
        const QRectF area = printableArea(QPageLayout::Portrait);
        const QRect figureInk = inkBox(page, QRect(0, int(area.top() + 75), page.width(), 200));
        QVERIFY(!figureInk.isNull());
        // The circle's left side, 406 twips (20.3 points) into the figure.
        QVERIFY2(qAbs(figureInk.left() - (area.left() + 50 + 20.3)) < 3, qPrintable(QString::number(figureInk.left())));

        // Report: the title and the report of the last calculation.
        const QString report = QDir(dir_).filePath(QStringLiteral("report.pdf"));
        p.printerScript = printToPdf(report, 1);
        f.action("TextOnly")->trigger();
        QCOMPARE(pdfPages(report), 1);
        keepPages(report, QStringLiteral("boltcircle_print_report"));
        words = pdfWordList(report);
        QCOMPARE(words.mid(0, 6), (QStringList{"Mensurex", "Bolt", "Circle", "Report", "Holes:", "4"}));
        QVERIFY(!words.contains(QStringLiteral("Millimeters")));
        QVERIFY(words.join(' ').contains(holes.join(' ')));
        QVERIFY(!words.contains(QStringLiteral("pasted")));

        // Both, three copies: three files of one page each, the report below the figure.
        const QString both = QDir(dir_).filePath(QStringLiteral("both.pdf"));
        p.printerScript = printToPdf(both, 3);
        f.action("Both")->trigger();
        QVERIFY(p.messages.isEmpty());
        const QStringList copies = {both, QDir(dir_).filePath(QStringLiteral("both-2.pdf")),
                                    QDir(dir_).filePath(QStringLiteral("both-3.pdf"))};
        for (const QString& copy : copies) {
            QCOMPARE(pdfPages(copy), 1);
            const QList<Word> bothWords = pdfWords(copy);
            const QRectF bothTitle = wordBox(bothWords, QStringLiteral("Mensurex"));
            const QRectF bothUnit = wordBox(bothWords, QStringLiteral("Millimeters"));
            const QRectF holesLine = wordBox(bothWords, QStringLiteral("Holes:"));
            QVERIFY(!bothTitle.isNull() && !bothUnit.isNull() && !holesLine.isNull());
            // The figure is 3612 twips (180.6 points) high from 75 points down.
            QVERIFY2(holesLine.top() > area.top() + 75 + 180, qPrintable(QString::number(holesLine.top())));
            QVERIFY(pdfWordList(copy).join(' ').contains(holes.join(' ')));
        }
        QCOMPARE(pdfFilesIn(dir_).size(), 5);
        keepPages(both, QStringLiteral("boltcircle_print_both"));
    }

    // A report longer than a page goes on to further pages.
    void longReportTakesMorePages() {
        if (!havePoppler()) QSKIP("poppler's pdf tools are not installed");
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "60", "0"});
        const QString report = QDir(dir_).filePath(QStringLiteral("long.pdf"));
        case_.platform().printerScript = printToPdf(report, 1);
        f.action("TextOnly")->trigger();
        QVERIFY(case_.platform().messages.isEmpty());
        QVERIFY(pdfPages(report) >= 2);
        QVERIFY(pdfText(report).contains(QStringLiteral("Hole 60:")));
    }
};

MENSUREX_TEST_MAIN(TestBoltCircleFiles)
#include "tst_boltcirclewindow_files.moc"
