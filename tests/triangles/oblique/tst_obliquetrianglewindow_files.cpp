// Tests of the oblique-triangle window's files and units: "trigo.ini" read
// and written byte for byte, ".obl" files saved and opened, the conversions
// between inches and millimetres, the minutes-and-seconds dialog, Copy and
// Paste, and the print commands' refusal before a result.
#include <QClipboard>
#include <QDir>

#include "base/globals.h"
#include "obliquetrianglewindowdriver.h"
#include "shop/controlsnapshot.h"

using namespace mx::test;

namespace {
// The bytes every test expects in trigo.ini when nothing valid was read. The rows below show that
// -1 means on and 0 means off, so this default has the minutes-and-seconds option off, shape and
// text on, and rounding at 4 places, each line ending in CR LF.
const QByteArray kDefaultSettings = "DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n";

// Types minutes (and seconds) into the minutes-and-seconds dialog and presses OK or Cancel.
std::function<void(QDialog&)> addMinutes(const QString& minutes, bool ok, QString* caption, QString* degrees) {
    // The lambda copies the two pointers and writes through them, so the caller's strings must
    // outlive the dialog. Label1 and Text1 are read before anything is typed, so they hold what
    // the window put there. Command1 is pressed for OK and Command2 for Cancel.
    return [=](QDialog& dialog) {
        *caption = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        *degrees = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Text2")), minutes);
        QTest::mouseClick(dialog.findChild<QPushButton*>(ok ? QStringLiteral("Command1") : QStringLiteral("Command2")),
                          Qt::LeftButton);
    };
}
}  // namespace

// Each slot builds its own driver on the scripted platform that case_ starts in init and stops in
// cleanup. The platform queues file-dialog answers, records messages and beeps, and replays dialog
// scripts. Files are read and written in the current directory.
class TestObliqueTriangleWindowFiles : public QObject {
    Q_OBJECT

    ObliqueTriangleCase case_;
    // Every check on messages, beeps and queued answers goes through this accessor to the platform
    // that case_ owns.
    ScriptedPlatform& platform() { return case_.platform(); }

private slots:
    // Runs before each test function and before each data row, so every row starts with a fresh
    // platform and empty records.
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    // Each "_data" slot fills a table, and Qt Test runs the slot of the same name once per row.
    void settingsReadAndWrittenBack_data();
    void settingsReadAndWrittenBack();
    void settingsWrittenWhenLeaving_data();
    void settingsWrittenWhenLeaving();
    void saveRefusedWithoutResult();
    void saveAndOpen();
    void saveAfterSolveWithoutBoxes();
    void openTwoGroupsLastWins();
    void openRefusesFile_data();
    void openRefusesFile();
    void openStartsOnFirstSolution();
    void openDegreesMinutesSecondsInput();
    void convertToMillimetersAndBack();
    void convertThreeSidesToInches();
    void convertToInchesKeepsSmallValues_data();
    void convertToInchesKeepsSmallValues();
    void convertWithEmptyInput();
    void conversionLeavesEveryAngleAlone_data();
    void conversionLeavesEveryAngleAlone();
    void minutesAndSecondsDialog_data();
    void minutesAndSecondsDialog();
    void copyAndPaste();
    void printRefusedWithoutResult();
    void rightClickOnFigureOpensUnits();
};

// Each row gives the bytes placed in trigo.ini, what the window should show after loading them,
// and the exact bytes it should write back when it is left through Menu.
void TestObliqueTriangleWindowFiles::settingsReadAndWrittenBack_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("dms");
    QTest::addColumn<bool>("textOn");
    QTest::addColumn<QString>("rounding");
    QTest::addColumn<QByteArray>("written");
    // A missing or empty file gives the defaults, and leaving writes kDefaultSettings in full.
    QTest::newRow("empty file") << QByteArray() << false << true << "4" << kDefaultSettings;
    QTest::newRow("all set") << QByteArray("DMS=-1\r\nShape=0\r\nText=0\r\nRounding=9\r\n") << true << false << "9"
                             << QByteArray("DMS=-1\r\nShape=0\r\nText=0\r\nRounding=9\r\n");
    // "ABC=-1" is still read as the DMS line, so the reader matches lines by their position and
    // the key's length, not by the key's spelling.
    QTest::newRow("only the key's length matters") << QByteArray("ABC=-1\r\n") << true << true << "4"
                                                   << QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
    // 15 is accepted as a rounding and written back. The next loop shows that 16, 0, an empty
    // value and a non-number all fall back to 4.
    QTest::newRow("rounding 15") << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=15\r\n") << false << true << "15"
                                 << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=15\r\n");
    for (const char* bad : {"16", "0", "", "x"})
        QTest::addRow("rounding '%s'", bad) << QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=") + bad + "\r\n"
                                            << false << true << "4" << kDefaultSettings;
    // Only -1 and 0 count as flag values: DMS=1 and Text=yes both give the defaults.
    QTest::newRow("DMS=1") << QByteArray("DMS=1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n") << false << true << "4"
                           << kDefaultSettings;
    QTest::newRow("Text=yes") << QByteArray("DMS=0\r\nShape=-1\r\nText=yes\r\nRounding=4\r\n") << false << true << "4"
                              << kDefaultSettings;
    // Reading stops at the blank line, so DMS=-1 is kept and the later lines are ignored, leaving
    // Shape, Text and Rounding at their defaults.
    QTest::newRow("empty second line ends reading")
        << QByteArray("DMS=-1\r\n\r\nShape=0\r\nText=0\r\nRounding=9\r\n") << true << true << "4"
        << QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n");
    // When the four keys appear twice, the second group's values are the ones shown and written.
    QTest::newRow("two groups, the second wins")
        << QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=3\r\nDMS=-1\r\nShape=-1\r\nText=0\r\nRounding=12\r\n")
        << true << false << "12" << QByteArray("DMS=-1\r\nShape=-1\r\nText=0\r\nRounding=12\r\n");
    // Lines ending in a bare line feed are read too, but the file is written back with CR LF.
    QTest::newRow("bare line feeds") << QByteArray("DMS=-1\nShape=0\nText=-1\nRounding=7\n") << true << true << "7"
                                     << QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=7\r\n");
}

// The file is written before the driver exists, because the window reads its settings as it opens.
void TestObliqueTriangleWindowFiles::settingsReadAndWrittenBack() {
    QFETCH(QByteArray, file);
    QFETCH(bool, dms);
    QFETCH(bool, textOn);
    QFETCH(QString, rounding);
    QFETCH(QByteArray, written);
    writeBytes(QStringLiteral("trigo.ini"), file);
    ObliqueTriangleDriver d;
    QCOMPARE(d.checked("DIDMSO"), dms);
    QCOMPARE(d.checked("TextOn"), textOn);
    QCOMPARE(mx::globals().obliqueTriangleRounding, rounding);
    // The Text flag decides whether the result boxes are shown: Text=0 hides all of them.
    for (QLineEdit* box : d.resultBoxes()) QCOMPARE(box->isVisible(), textOn);
    // The Shape action stays disabled after loading, whatever the file's Shape value is.
    QVERIFY(!d.action("ShapeO")->isEnabled());
    // Leaving through Menu hides the window and writes trigo.ini; the comparison then checks every
    // byte of what was written.
    d.trigger("Menu");
    QVERIFY(!d.window->isVisible());
    QCOMPARE(fileBytes(QStringLiteral("trigo.ini")), written);
    QCOMPARE(platform().messages.size(), 0);
}

// Lists each way out of the window and whether it writes trigo.ini. Geometry and Speeds and Feeds
// leave without writing; a close with the title-bar button does write.
void TestObliqueTriangleWindowFiles::settingsWrittenWhenLeaving_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("saves");
    QTest::newRow("Exit") << "Ext2" << true;
    QTest::newRow("Menu") << "Menu" << true;
    QTest::newRow("Right Triangles") << "TriR" << true;
    QTest::newRow("Bolt Circles") << "BoltHoles" << true;
    QTest::newRow("Geometry") << "Geometry" << false;
    QTest::newRow("Speeds and Feeds") << "SpdFd" << false;
    QTest::newRow("close box") << "" << true;
}

// Turning DIDMSO on first means a written file must differ from kDefaultSettings in its DMS line.
// The file is deleted after that toggle, so finding it again proves the exit wrote it.
void TestObliqueTriangleWindowFiles::settingsWrittenWhenLeaving() {
    QFETCH(QString, item);
    QFETCH(bool, saves);
    ObliqueTriangleDriver d;
    d.trigger("DIDMSO");
    QVERIFY(QFile::remove(QStringLiteral("trigo.ini")));
    // An empty item stands for the window's own close box.
    if (item.isEmpty())
        d.window->close();
    else
        d.window->action(item)->trigger();
    QCOMPARE(QFile::exists(QStringLiteral("trigo.ini")), saves);
    if (saves)
        QCOMPARE(fileBytes(QStringLiteral("trigo.ini")), QByteArray("DMS=-1\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n"));
}

// All three sides are typed but the window never calculates, so Save As has no result to store. It
// must show the message with style 0, beep once, and create no file, even though a path was
// queued.
void TestObliqueTriangleWindowFiles::saveRefusedWithoutResult() {
    ObliqueTriangleDriver d;
    d.pick(kCombinations[18]);
    d.type(d.firstInputBox(), QStringLiteral("3"));
    d.type(d.secondInputBox(), QStringLiteral("4"));
    d.type(d.thirdInputBox(), QStringLiteral("5"));
    platform().saveFileAnswers << QDir::current().filePath(QStringLiteral("t.obl"));
    d.trigger("SaveFileAs");
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("The Form Has Not Been Completed!")});
    QCOMPARE(platform().messages[0].style, 0);
    QCOMPARE(platform().beeps, 1);
    QVERIFY(!QFile::exists(QStringLiteral("t.obl")));
}

// A .obl file holds one group: the combination's caption line, then the three inputs as typed, all
// ending in CR LF. For the 3-4-5 triangle the area is 3*4/2 = 6 and angle C is 90 degrees.
void TestObliqueTriangleWindowFiles::saveAndOpen() {
    const QString path = QDir::current().filePath(QStringLiteral("three sides.obl"));
    {
        ObliqueTriangleDriver d;
        d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
        platform().saveFileAnswers << path;
        d.trigger("SaveFileAs");
        QCOMPARE(fileBytes(path), QByteArray("Side a, side b, side c\r\n3\r\n4\r\n5\r\n"));
        // The next calculation shows the file's path once in the caption.
        d.pressEnter();
        // Only the first calculation after saving shows the file's path; the following one puts
        // back the window's usual title.
        QCOMPARE(d.window->windowTitle(), mx::kTitlePrefix + path);
        d.pressEnter();
        QCOMPARE(d.window->windowTitle(), mx::kTitlePrefix + QStringLiteral("Solutions To Oblique Triangles"));
        d.window->close();
    }
    // The first driver is destroyed here, so the open below runs in a window that never saw the
    // save.
    QCOMPARE(platform().messages.size(), 0);
    // A fresh window opens it, picks the combination and calculates.
    ObliqueTriangleDriver d;
    // A new window starts on the first combination, which shows that the open itself switched to
    // kCombinations[18].
    QCOMPARE(d.combinationList()->currentText(), kCombinations[0]);
    platform().openFileAnswers << path;
    d.trigger("OpenFile");
    QCOMPARE(d.combinationList()->currentText(), kCombinations[18]);
    QCOMPARE(d.firstInputCaption()->text(), QStringLiteral("Side a"));
    QCOMPARE(d.thirdInputCaption()->text(), QStringLiteral("Side c"));
    // With three sides there is no angle input, so the minutes-and-seconds box for the first input
    // is hidden.
    QVERIFY(!d.firstMinutesSecondsCheck()->isVisible());
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("3"));
    QCOMPARE(d.secondInputBox()->text(), QStringLiteral("4"));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("5"));
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= 6.00000"));
    QCOMPARE(d.angleCBox()->text(), QStringLiteral(" 90") + kDegree);
    QCOMPARE(d.window->windowTitle(), mx::kTitlePrefix + path);
    // Saved back, the same four lines.
    const QString again = QDir::current().filePath(QStringLiteral("again.obl"));
    platform().saveFileAnswers << again;
    d.trigger("SaveFileAs");
    // Saving what was opened must reproduce the first file's bytes exactly.
    QCOMPARE(fileBytes(again), fileBytes(path));
    QCOMPARE(platform().messages.size(), 0);
}

// With TextOn turned off the result boxes are hidden and empty. Save still has a result to store,
// and it writes the typed inputs rather than anything taken from the boxes.
void TestObliqueTriangleWindowFiles::saveAfterSolveWithoutBoxes() {
    ObliqueTriangleDriver d;
    d.trigger("TextOn");
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    // Angle A 30, side a 6, side b 10 gives sin B = 10 * 0.5 / 6, about 0.833, so two triangles
    // fit; this combination is reused below for that reason.
    QVERIFY(d.angleBBox()->text().isEmpty());
    const QString path = QDir::current().filePath(QStringLiteral("ambiguous.obl"));
    platform().saveFileAnswers << path;
    d.trigger("SaveFileAs");
    QCOMPARE(platform().messages.size(), 0);
    QCOMPARE(fileBytes(path), QByteArray("Angle A, side a, side b\r\n30\r\n6\r\n10\r\n"));
}

// The file holds two complete groups and only the last is used. Angle A 50 and Angle B 60 give C =
// 180 - 50 - 60 = 70. That last group is kCombinations[0], the combination a new window already
// shows.
void TestObliqueTriangleWindowFiles::openTwoGroupsLastWins() {
    const QString path = QDir::current().filePath(QStringLiteral("two.obl"));
    writeBytes(path, "Side a, side b, side c\r\n3\r\n4\r\n5\r\nAngle A, Angle B, side a\r\n50\r\n60\r\n10\r\n");
    ObliqueTriangleDriver d;
    platform().openFileAnswers << path;
    d.trigger("OpenFile");
    QCOMPARE(d.combinationList()->currentText(), kCombinations[0]);
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("50"));
    QCOMPARE(d.angleCBox()->text(), QStringLiteral(" 70") + kDegree);
    QCOMPARE(platform().messages.size(), 0);
}

// Every row writes a file the open must refuse, showing one message and changing nothing. The %1
// in each message is replaced with the file's path.
void TestObliqueTriangleWindowFiles::openRefusesFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");  // %1: the file
    const QString bad = QStringLiteral("The file \"%1\" holds values this window cannot use.\nNothing was changed.");
    QTest::newRow("unknown combination") << QByteArray("Angle X, side a, side b\r\n30\r\n6\r\n10\r\n") << bad;
    // Captions are matched with their letter case: "side a" in place of "Side a" is refused.
    QTest::newRow("other letter case") << QByteArray("side a, side b, side c\r\n3\r\n4\r\n5\r\n") << bad;
    QTest::newRow("unknown second group")
        << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n5\r\nSide a, side b\r\n3\r\n4\r\n5\r\n") << bad;
    // A file whose last group has fewer than four lines gets its own message, separate from the
    // one for unusable values.
    QTest::newRow("cut short") << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n")
                               << QStringLiteral("The file \"%1\" is incomplete: its last group of 4 lines is cut "
                                                 "short.\nNothing was changed.");
    // Values the window could not calculate with: no number at the start, a
    // number beyond a double, control characters.
    QTest::newRow("NaN") << QByteArray("Side a, side b, side c\r\n3\r\n4\r\nNaN\r\n") << bad;
    QTest::newRow("Inf") << QByteArray("Side a, side b, side c\r\nInf\r\n4\r\n5\r\n") << bad;
    QTest::newRow("beyond a double") << QByteArray("Side a, side b, side c\r\n3\r\n1E+400\r\n5\r\n") << bad;
    QTest::newRow("letters") << QByteArray("Angle A, side a, side b\r\n30\r\nabc\r\n10\r\n") << bad;
    QTest::newRow("control characters") << QByteArray("Side a, side b, side c\r\n5\x01\x02\r\n4\r\n3\r\n") << bad;
    // An angle written in degrees-minutes-seconds form is still refused when its degrees overflow
    // a double.
    QTest::newRow("angle text beyond a double")
        << QByteArray("Angle A, side a, side b\r\n 1E400\xB0  0'  0\"\r\n6\r\n10\r\n") << bad;
}

// The window first holds a solved ambiguous triangle, so any partial load would show up in the
// inputs, the area, the stored angle B or the title.
void TestObliqueTriangleWindowFiles::openRefusesFile() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const QString path = QDir::current().filePath(QStringLiteral("bad.obl"));
    writeBytes(path, file);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    const QString area = d.areaLabel()->text();
    const mx::oblique::Triangle before = mx::oblique::results().full;
    const QStringList controls = controlsSnapshot(d.window);
    // Messages from the solve are dropped here, so the comparison below sees only the open's
    // message.
    platform().clearRecords();
    platform().openFileAnswers << path;
    d.trigger("OpenFile");
    QCOMPARE(platform().messageTexts(), QStringList{message.arg(path)});
    // The snapshot taken before the open covers every control's state in one comparison. The
    // checks that follow name the values that matter most.
    QCOMPARE(controlsSnapshot(d.window), controls);
    // Nothing changed in the window.
    QCOMPARE(d.combinationList()->currentText(), kCombinations[9]);
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("30"));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("10"));
    QCOMPARE(d.areaLabel()->text(), area);
    QCOMPARE(mx::oblique::results().full.B, before.B);
    QCOMPARE(d.window->windowTitle(), mx::kTitlePrefix + QStringLiteral("Solutions To Oblique Triangles"));
}

// The file holds the same ambiguous triangle. Opening it must go back to the first solution, with
// B below 90, while the second-solution box stays visible because the triangle still has two
// solutions.
void TestObliqueTriangleWindowFiles::openStartsOnFirstSolution() {
    const QString path = QDir::current().filePath(QStringLiteral("amb.obl"));
    writeBytes(path, "Angle A, side a, side b\r\n30\r\n6\r\n10\r\n");
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    // Clicking the box switches to the second triangle, where B = 180 - asin(0.833), about 123.6
    // degrees.
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QVERIFY(mx::oblique::results().full.B > 90);
    platform().openFileAnswers << path;
    d.trigger("OpenFile");
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    QVERIFY(d.secondSolutionCheck()->isVisible());
    QVERIFY(mx::oblique::results().full.B < 90);
    QCOMPARE(platform().messages.size(), 0);
}

// The first angle is saved in degrees, minutes and seconds. 30 degrees 30 minutes becomes 30.5 in
// the input box, and C = 180 - 30.5 - 60 = 89.5.
void TestObliqueTriangleWindowFiles::openDegreesMinutesSecondsInput() {
    const QString path = QDir::current().filePath(QStringLiteral("dms.obl"));
    writeBytes(path, "Angle A, Angle B, side a\r\n 30\xB0  30'  0\"\r\n60\r\n10\r\n");
    ObliqueTriangleDriver d;
    platform().openFileAnswers << path;
    d.trigger("OpenFile");
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral(" 30.5"));
    QCOMPARE(d.angleCBox()->text(), QStringLiteral(" 89.5") + kDegree);
    QCOMPARE(platform().messages.size(), 0);
}

// Only the sides are converted, each multiplied by 25.4: 2 inches becomes 50.8 and 1 inch 25.4,
// written with 15 decimals. The angle of 30 stays as typed.
void TestObliqueTriangleWindowFiles::convertToMillimetersAndBack() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("1"));
    d.trigger("Inches2Millimeters");
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("30"));
    QCOMPARE(d.secondInputBox()->text(), QStringLiteral("50.800000000000000"));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("25.400000000000000"));
    // Once converted, the direction just used is disabled and the other stays available. The unit
    // label names the units now shown.
    QVERIFY(!d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    // Calculated in millimetres.
    QCOMPARE(d.sideABox()->text(), QStringLiteral(" 50.8"));
    QCOMPARE(d.sideBBox()->text(), QStringLiteral(" 25.4"));
    // Side c is worked out independently from the law of sines: B = asin(1 * 0.5 / 2) =
    // asin(0.25), C = 150 - B, and c = 50.8 * sin C / sin 30.
    const double c = 50.8 * std::sin(qDegreesToRadians(150 - qRadiansToDegrees(std::asin(0.25)))) / 0.5;
    QCOMPARE(d.sideCBox()->text(), shown(c));
    QVERIFY(!d.areaLabel()->text().isEmpty());
    // Back to inches: rounded to the window's places.
    d.trigger("Millimeters2Inches");
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("30"));
    QCOMPARE(d.secondInputBox()->text(), QStringLiteral("2."));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("1."));
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(!d.unitsEnabled("Millimeters"));
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Inches"));
    QCOMPARE(d.sideABox()->text(), QStringLiteral(" 2"));
    // A key typed into an input makes both directions available again.
    d.firstInputBox()->setFocus();
    d.firstInputBox()->end(false);
    QTest::keyClick(d.firstInputBox(), Qt::Key_0);
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
    QVERIFY(d.unitLabel()->text().isEmpty());
    QCOMPARE(platform().messages.size(), 0);
}

// An equilateral triangle with 25.4 mm sides becomes 1 inch per side, and its angle A stays 60
// degrees.
void TestObliqueTriangleWindowFiles::convertThreeSidesToInches() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("25.4"), QStringLiteral("25.4"), QStringLiteral("25.4"));
    d.trigger("Millimeters2Inches");
    for (QLineEdit* box : d.inputBoxes()) QCOMPARE(box->text(), QStringLiteral("1."));
    QCOMPARE(d.angleABox()->text(), QStringLiteral(" 60") + kDegree);
}

// From millimetres to inches, 2540 divides to exactly 100. A side of .01 gives .000393..., which
// rounds to .0004 at four places. A side of .001 would round to nothing, so it is kept at full
// precision as .000039370078740.
void TestObliqueTriangleWindowFiles::convertToInchesKeepsSmallValues_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("converted");
    QTest::newRow("all small") << QStringList{".001", ".001", ".001"}
                               << QStringList{".000039370078740", ".000039370078740", ".000039370078740"};
    QTest::newRow("one small") << QStringList{"2540", "2540", ".001"}
                               << QStringList{"100.", "100.", ".000039370078740"};
    QTest::newRow("rounding to a place") << QStringList{"2540", "2540", ".01"}
                                         << QStringList{"100.", "100.", ".0004"};
}

// A conversion that recalculates needs every side to be nonzero, so the area and the Inches label
// prove that no tiny side was lost.
void TestObliqueTriangleWindowFiles::convertToInchesKeepsSmallValues() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, converted);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], inputs[0], inputs[1], inputs[2]);
    d.trigger("Millimeters2Inches");
    QCOMPARE(d.texts({"Text1", "Text2", "Text3"}), converted);
    // Every side is still there, so the triangle is calculated in inches.
    QCOMPARE(platform().messages.size(), 0);
    QVERIFY(!d.areaLabel()->text().isEmpty());
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Inches"));
}

// With side c empty, the conversion leaves the inputs and both directions unchanged, and it asks
// for the missing side instead.
void TestObliqueTriangleWindowFiles::convertWithEmptyInput() {
    ObliqueTriangleDriver d;
    d.pick(kCombinations[18]);
    d.type(d.firstInputBox(), QStringLiteral("3"));
    d.type(d.secondInputBox(), QStringLiteral("4"));
    d.trigger("Inches2Millimeters");
    QCOMPARE(d.firstInputBox()->text(), QStringLiteral("3"));
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
    QVERIFY(d.unitLabel()->text().isEmpty());
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("What is Side c")});
}

// Every combination on an equilateral triangle (every side 10, every angle
// 60): the sides are converted both ways, the angles in any box never.
void TestObliqueTriangleWindowFiles::conversionLeavesEveryAngleAlone_data() {
    // One row per combination, named after its caption text.
    QTest::addColumn<QString>("combination");
    for (const QString& c : kCombinations) QTest::addRow("%s", qPrintable(c)) << c;
}

// Angles are typed as 60 and sides as 10, so each combination describes the same equilateral
// triangle. Each side becomes 254 mm and converts back to "10.", while each angle input must read
// 60 in both units.
void TestObliqueTriangleWindowFiles::conversionLeavesEveryAngleAlone() {
    QFETCH(QString, combination);
    ObliqueTriangleDriver d;
    // The caption's comma-separated names give the order of the three inputs, so the expected
    // lists line up with Text1 to Text3.
    const QStringList known = combination.split(QStringLiteral(", "));
    QStringList typed, millimeters, inches;
    for (const QString& name : known) {
        const bool angle = name.startsWith(QLatin1String("Angle"));
        typed << (angle ? QStringLiteral("60") : QStringLiteral("10"));
        millimeters << (angle ? QStringLiteral("60") : QStringLiteral("254.000000000000000"));
        inches << (angle ? QStringLiteral("60") : QStringLiteral("10."));
    }
    d.solve(combination, typed[0], typed[1], typed[2]);
    QCOMPARE(platform().messages.size(), 0);
    d.trigger("Inches2Millimeters");
    QCOMPARE(d.texts({"Text1", "Text2", "Text3"}), millimeters);
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    QCOMPARE(d.result(QStringLiteral("Side b"))->text(), QStringLiteral(" 254"));
    d.trigger("Millimeters2Inches");
    QCOMPARE(d.texts({"Text1", "Text2", "Text3"}), inches);
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Inches"));
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), QStringLiteral(" 60") + kDegree);
    QCOMPARE(platform().messages.size(), 0);
}

// 12.5 degrees is typed and 30 minutes is added in the dialog. OK gives 12 + 30/60 = 12.5 again,
// while Cancel leaves only the whole degrees, 12.
void TestObliqueTriangleWindowFiles::minutesAndSecondsDialog_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::newRow("input 1, OK") << 1 << true << "12.5";
    QTest::newRow("input 2, OK") << 2 << true << "12.5";
    QTest::newRow("input 2, Cancel") << 2 << false << "12";
}

// The dialog is scripted before the click, because clicking a minutes-and-seconds box opens it at
// once; the empty queue afterwards shows the script ran.
void TestObliqueTriangleWindowFiles::minutesAndSecondsDialog() {
    QFETCH(int, input);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    ObliqueTriangleDriver d;
    d.pick(kCombinations[0]);
    d.type(d.inputBoxes().at(input - 1), QStringLiteral("12.5"));
    QString caption, degrees;
    platform().dialogScripts << addMinutes(QStringLiteral("30"), ok, &caption, &degrees);
    QTest::mouseClick(d.minutesSecondsChecks().at(input - 1), Qt::LeftButton);
    QVERIFY(platform().dialogScripts.isEmpty());
    // The dialog's caption names the input whose box was clicked, and its degrees field holds only
    // the whole part of the typed value.
    QCOMPARE(caption, input == 1 ? QStringLiteral("Angle A") : QStringLiteral("Angle B"));
    QCOMPARE(degrees, QStringLiteral("12"));
    QCOMPARE(d.inputBoxes().at(input - 1)->text(), result);
    // After the dialog closes, both minutes-and-seconds boxes are left unchecked, whichever was
    // clicked.
    QVERIFY(!d.firstMinutesSecondsCheck()->isChecked());
    QVERIFY(!d.secondMinutesSecondsCheck()->isChecked());
    QCOMPARE(platform().messages.size(), 0);
}

// Copy and Paste act on the box named in the global focusedBox, which is set directly here in
// place of moving the focus.
void TestObliqueTriangleWindowFiles::copyAndPaste() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    mx::globals().focusedBox = QStringLiteral("Text9");
    d.trigger("Copy");
    // The copied text keeps the leading space the window uses in its result boxes.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" 5"));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    mx::globals().focusedBox = QStringLiteral("Text4");
    d.trigger("Paste");
    // With Text4 named, the paste puts "7" into no box at all.
    for (QLineEdit* box : d.allBoxes()) QVERIFY(box->text() != QLatin1String("7"));
    // Pasted into an input, only the first line arrives.
    QApplication::clipboard()->setText(QStringLiteral("6\r\n9"));
    mx::globals().focusedBox = QStringLiteral("Text3");
    d.trigger("Paste");
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("6"));
}

// A new window has no result, so each print command refuses with its own message and beep, and no
// print dialog is opened.
void TestObliqueTriangleWindowFiles::printRefusedWithoutResult() {
    ObliqueTriangleDriver d;
    d.trigger("PrntWin");
    d.trigger("PrntPic");
    QCOMPARE(platform().messageTexts(), (QStringList{QStringLiteral("Nothing to Print!"), QStringLiteral("Nothing to Print!")}));
    QCOMPARE(platform().messages[0].style, 0);
    QCOMPARE(platform().beeps, 2);
    QCOMPARE(platform().printDialogs, 0);
}

// A left click on the figure leaves the Units menu closed, and a right click at the same point
// opens it.
void TestObliqueTriangleWindowFiles::rightClickOnFigureOpensUnits() {
    ObliqueTriangleDriver d;
    QMenu* units = d.window->menu(QStringLiteral("Units"));
    QVERIFY(units);
    QTest::mouseClick(d.picture(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!units->isVisible());
    QTest::mouseClick(d.picture(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(units->isVisible());
    // The menu is closed so it does not stay open after the test ends.
    units->close();
}

// Builds main for this test class. The .moc include supplies the meta-object code that Q_OBJECT
// needs for a class defined in a .cpp file.
MENSUREX_TEST_MAIN(TestObliqueTriangleWindowFiles)
#include "tst_obliquetrianglewindow_files.moc"
