// The speeds-and-feeds window driven by the names of its controls.
#include <QtTest>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "base/globals.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"
#include "testsupport.h"

#include <sys/stat.h>
#include <tuple>

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {


SpeedsFeedsWindow* openWindow() {
    auto* w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

// Finds the line edit named "Text" plus n in the window. The helpers below do the same for labels,
// lists, frames and buttons, so every check names a control by its design number, such as box(w,
// 10) for the revolutions result.
QLineEdit* box(QWidget* w, int n) { return test::child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
QComboBox* list(QWidget* w, int n) { return test::child<QComboBox>(w, QStringLiteral("Combo%1").arg(n)); }
QLabel* label(QWidget* w, int n) { return test::child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }
QGroupBox* frame(QWidget* w, int n) { return test::child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }
QPushButton* button(QWidget* w, int n) {
    return test::child<QPushButton>(w, QStringLiteral("Command%1").arg(n));
}
// Looks up a menu action by object name through the window's own action table, with Latin-1 names
// such as "ConvDat" or "DataOp".
QAction* item(SpeedsFeedsWindow* w, const char* name) { return w->action(QString::fromLatin1(name)); }

// Types into a box as the user does: focus, the whole text selected, keys.
void type(QLineEdit* b, const QString& text) {
    // Focus comes first so the key events reach the box as the focused widget. Selecting all makes
    // the typed text replace the old text rather than join it, as when a user tabs into a box.
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
}

// The user's pick from a list.
void pick(QComboBox* l, const QString& text) {
    // Exact, case-sensitive matching, so a list holding both "Drill" and "drill" picks the one
    // asked for. A missing entry fails through QVERIFY2, which returns only from this helper, so
    // the calling test runs on after the failure is logged.
    const int i = l->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(text));
    // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction.
    // Emitting it here runs the window's pick handling the way a mouse choice would.
    l->setCurrentIndex(i);
    emit l->activated(i);
}

// Returns every entry in display order, leading empty ones included, so a test can compare a
// list's whole contents at once.
QStringList items(QComboBox* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->itemText(i);
    return out;
}

// Writes a menu as object names, with "-" for each separator, so the Edit menu reads {"ConvDat",
// "-", "DelDat"}.
QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

// Collects the texts of the given boxes in the order given, so one QCOMPARE can check several
// results together.
QStringList texts(QWidget* w, std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) out << box(w, n)->text();
    return out;
}

// An operation typed into the names and ranges (ENTER DATA mode).
void typeOperation(SpeedsFeedsWindow* w, const QStringList& values) {
    // Position i of values goes to boxes 17, 18, 19, 1 and 2: tool, tool material, material, speed
    // range and feed range, as the prompts in requiredFields_data show. An empty value skips its
    // box, and whatever that box held stays. Typing passes each key through the window's filters.
    const int numbers[] = {17, 18, 19, 1, 2};
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty()) type(box(w, numbers[i]), values[i]);
}

// The four calculation inputs and, optionally, the cut data.
void fillInputs(SpeedsFeedsWindow* w, const QStringList& values) {
    // The first four positions are speed, feed per tooth, tool diameter and teeth (boxes 3 to 6,
    // going by messages_data). The next five are boxes 7, 8, 9, 14 and 15: depth, width, power
    // constant, length and number of cuts, as the comments in conversionSafe and
    // calculationInBothSystems show. setText skips the key filters, and an empty value does clear
    // its box.
    const int numbers[] = {3, 4, 5, 6, 7, 8, 9, 14, 15};
    for (int i = 0; i < values.size(); ++i) box(w, numbers[i])->setText(values[i]);
}

}  // namespace

// Each slot opens the window under a PlatformScope, which records message boxes, beeps, started
// programs and dialog scripts for the checks. init and cleanup wrap each function and each data
// row, so every case starts in a fresh current folder where Mill.dat is created and read.
class TestSpeedsFeedsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A fresh folder per case keeps one case's Mill.dat from feeding the next. The folder
        // listings in navigationSavesNothing depend on it starting with no files.
        test::freshCurrentDir();
        test::resetProgramState();
    }
    void cleanup() {
        // Puts back the default file writer that writeFailure replaces with one that always fails.
        // Without this, every later save would fail.
        feeds::OperationsFile::setWriter({});
        test::resetProgramState();
    }

    // --- The load ---
    void loadState() {
        // The scope must outlive every action whose messages or beeps are checked, so it is
        // declared before the window opens.
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Form19"));
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + " Mill Speeds and Feeds");
        // The client area is the design size of 8064 by 4236 twips, converted by twipsSize.
        // checkLayout scales every design rectangle from this same pair.
        QCOMPARE(w->client()->size(), twipsSize(8064, 4236));
        // Opening the window creates Mill.dat when it is missing and leaves it empty, as the fresh
        // folder shows.
        QVERIFY(QFile::exists("Mill.dat"));
        QCOMPARE(fileBytes("Mill.dat"), QByteArray());

        // The menu bar order and each menu's contents are compared as object names, with
        // separators as "-".
        QCOMPARE(names(w->menuBar()->actions()),
                 (QStringList{"File", "Edit", "Navigate", "Units", "Operations", "Help"}));
        QCOMPARE(names(w->menu("File")->actions()), QStringList{"Exit"});
        QCOMPARE(names(w->menu("Edit")->actions()), (QStringList{"ConvDat", "-", "DelDat"}));
        QCOMPARE(names(w->menu("Navigate")->actions()),
                 (QStringList{"RightTri", "OblTri", "BoltC", "Sin", "Poly", "Geom", "WinCalc", "-", "Menu"}));
        QCOMPARE(names(w->menu("Units")->actions()), (QStringList{"InchTo", "-", "MMTo"}));
        QCOMPARE(names(w->menu("Operations")->actions()), QStringList{"DataOp"});
        QCOMPARE(names(w->menu("Help")->actions()), QStringList{"About"});
        QCOMPARE(item(w, "ConvDat")->text(), QStringLiteral("CONVERT To Metric Data"));
        QCOMPARE(item(w, "DelDat")->text(), QStringLiteral("DELETE This Operations Data"));
        // Both Edit items start disabled: the conversion waits for a successful press, and
        // deletion waits for a full pick in ENTER DATA mode.
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QVERIFY(!item(w, "DelDat")->isEnabled());
        QCOMPARE(item(w, "InchTo")->text(), QStringLiteral("Enter Inch Data"));
        QCOMPARE(item(w, "MMTo")->text(), QStringLiteral("Enter Metric Data"));
        // Inch is the unit system at load, and only one of the two unit items is checked at a
        // time.
        QVERIFY(item(w, "InchTo")->isChecked());
        QVERIFY(!item(w, "MMTo")->isChecked());
        QCOMPARE(item(w, "DataOp")->text(), QStringLiteral("ENTER New INCH Data"));
        QVERIFY(!item(w, "DataOp")->isChecked());
        QVERIFY(item(w, "ConvDat")->shortcut().isEmpty());

        // Combo1 holds only "Mill". Combo2 to Combo4 hold a single empty entry, since the fresh
        // Mill.dat holds no operations.
        QCOMPARE(items(list(w, 1)), QStringList{"Mill"});
        QCOMPARE(list(w, 1)->currentText(), QStringLiteral("Mill"));
        for (int n : {2, 3, 4}) QCOMPARE(items(list(w, n)), QStringList{""});
        for (int n = 1; n <= 19; ++n) QVERIFY2(box(w, n)->text().isEmpty(), qPrintable(QString::number(n)));
        // In SAFE mode the names, the ranges and the results (10 to 13 and 16) are read-only. The
        // nine calculation inputs stay editable.
        for (int n : {1, 2, 10, 11, 12, 13, 16, 17, 18, 19}) QVERIFY(box(w, n)->isReadOnly());
        for (int n : {3, 4, 5, 6, 7, 8, 9, 14, 15}) QVERIFY(!box(w, n)->isReadOnly());
        // Boxes 17 to 19 lie over Combo2 to Combo4 (checkLayout checks the geometry) and stay
        // visible while locked.
        for (int n : {17, 18, 19}) QVERIFY(box(w, n)->isVisible());
        QCOMPARE(frame(w, 2)->title(), QStringLiteral("Operations (Mode: SAFE)"));
        QCOMPARE(frame(w, 1)->title(), QStringLiteral("REQUIRED DATA (Units: INCHES)"));
        QCOMPARE(frame(w, 3)->title(), QStringLiteral("To Calculate Metal Removal Rate"));
        QCOMPARE(frame(w, 4)->title(), QStringLiteral("To Calculate Required H.P."));
        QCOMPARE(frame(w, 5)->title(), QStringLiteral("Results"));
        QCOMPARE(frame(w, 6)->title(), QStringLiteral("To Calculate Cutting Time"));
        QCOMPARE(button(w, 1)->text(), QStringLiteral("Calculate!"));
        QCOMPARE(button(w, 2)->text(), QStringLiteral("Clear &All"));
        // Command1 is the default button, which is why Return in an input box presses Calculate in
        // enterPressesCalculate.
        QVERIFY(button(w, 1)->isDefault());
        // Result boxes and two of their labels carry tooltips in inch words, which captionSets
        // shows stay unchanged in metric.
        const std::pair<int, const char*> tips[] = {{10, "Revolutions Per Minute"}, {11, "Inches Per Minute"},
                                                    {12, "Metal Removal Rate"}, {16, "Required Horse Power"}};
        for (const auto& [n, tip] : tips) QCOMPARE(box(w, n)->toolTip(), QString::fromLatin1(tip));
        QCOMPARE(label(w, 16)->toolTip(), QStringLiteral("Revolutions Per Minute"));
        QCOMPARE(label(w, 20)->toolTip(), QStringLiteral("Required Horse Power"));
        // A clean load shows no message.
        QVERIFY(platform->messages.isEmpty());
    }

    void tabOrder() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        list(w, 1)->setFocus();
        // Starts from Combo1 and records the focused widget after each of 17 Tabs. The 18 names
        // end on Combo1 again, which shows the tab cycle is closed.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 17; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Combo1", "Text17", "Text18", "Text19", "Text1", "Text2", "Text9", "Text3",
                                       "Text4", "Text5", "Text6", "Text7", "Text8", "Text14", "Text15", "Command1",
                                       "Command2", "Combo1"}));
        // A box reached from the keyboard has its whole text selected; the
        // frame's focusedBox is not this window's.
        box(w, 5)->setText("12.5");
        // Nine Tabs from Combo1 pass 17, 18, 19, 1, 2, 9, 3 and 4 and land on Text5, per the order
        // checked above.
        list(w, 1)->setFocus();
        for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 5)));
        QCOMPARE(box(w, 5)->selectedText(), QStringLiteral("12.5"));
        QVERIFY(globals().focusedBox.isEmpty());
    }

    // --- The press ---
    void enterPressesCalculate() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // 12 x 100 / (pi x .5) = 763.94, shown as 763.9; then 763.94 x .004 x 2 = 6.11, shown as
        // 6.1.
        type(box(w, 3), "100");
        type(box(w, 4), ".004");
        type(box(w, 5), ".5");
        type(box(w, 6), "2");
        // Return in box 6 reaches the default Command1, so the results appear without a click.
        QTest::keyClick(box(w, 6), Qt::Key_Return);
        QCOMPARE(texts(w, {10, 11}), (QStringList{"763.9", "6.1"}));
        // A successful press enables the conversion item.
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(platform->messages.isEmpty());
    }

    void emptyPressEnablesTheConversion() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // With every box empty the press raises no prompt, unlike a partly filled form in
        // messages, and it still enables the conversion.
        button(w, 1)->click();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(item(w, "ConvDat")->isEnabled());
        for (int n = 1; n <= 19; ++n) QVERIFY(box(w, n)->text().isEmpty());
    }

    void calculationInBothSystems() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // 12 x 100 / (pi x .5) = 763.94; x .004 x 2 = 6.11; .1 x .5 x 6.11 = .306; 20 / 6.11 = 3.27 min.
        fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5", "1", "10", "2"});
        // Box 13 shows 3.27 minutes as "0:3:16", since .27 x 60 rounds to 16 seconds. Box 16 is
        // .306 x 1 = .3 horsepower. The press rewrites the constant in box 9 as "1.0000".
        button(w, 1)->click();
        QCOMPARE(texts(w, {10, 11, 12, 13, 16, 9}), (QStringList{"763.9", "6.1", ".3", "0:3:16", ".3", "1.0000"}));
        test::saveScreenshot(w, "speedsfeeds_inch");

        // Switching units clears every box and disables the conversion, whatever was calculated.
        item(w, "MMTo")->trigger();
        QVERIFY(!item(w, "InchTo")->isChecked());
        QVERIFY(item(w, "MMTo")->isChecked());
        for (int n = 1; n <= 19; ++n) QVERIFY(box(w, n)->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        // 1000 x 30 / (pi x 10) = 954.93; x .1 x 4 = 381.97 mm/min; 2 x 5 x 381.97 / 60000
        // = .0637 cm3/s; x 2.5 = .159 kW; 300 / 381.97 = .785 min.
        fillInputs(w, {"30", ".1", "10", "4", "2", "5", "2.5", "100", "3"});
        // In metric, box 11 shows 381.97 mm/min as .4, which is metres per minute. The time of
        // .785 minutes is under one minute and shows as "47 Sec." rather than in the
        // hour:minute:second form.
        button(w, 1)->click();
        QCOMPARE(texts(w, {10, 11, 12, 13, 16, 9}), (QStringList{"954.9", ".4", ".1", "47 Sec.", ".2", "2.5000"}));
        test::saveScreenshot(w, "speedsfeeds_metric");
        // Adding the client size to the window size doubles the client area for the large
        // screenshot. qWait lets the new layout settle before capture, and the design size is
        // restored at the end.
        const QSize design = w->size();
        w->resize(design.width() + w->client()->width(), design.height() + w->client()->height());
        QTest::qWait(10);
        test::saveScreenshot(w, "speedsfeeds_metric_large");
        w->resize(design);
    }

    // Each row gives the thirteen captions in the order named in the comment below, for one unit
    // system.
    void captionSets_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("captions");
        // Frame1 Frame4 DataOp Label5 Label6 Label7 Label8 Label9 Label12 Label13 Label17 Label20 ConvDat
        QTest::newRow("inch") << false
                              << QStringList{"REQUIRED DATA (Units: INCHES)", "To Calculate Required H.P.",
                                             "ENTER New INCH Data", "Range: SFM", "Range: FPT", "Choose SFM",
                                             "Choose FPT", "Tool Dia.", "Width of Cut", "Power Constant/HP Factor",
                                             "IPM", "Req. H.P.", "CONVERT To Metric Data"};
        QTest::newRow("metric") << true
                                << QStringList{"REQUIRED DATA (Units: METRIC)", "To Calculate Required KW",
                                               "ENTER New METRIC Data", "Range: SMM", "Range: FPT", "Choose SMM",
                                               "Choose FPT", "Tool Dia.", "Width of Cut",
                                               "Power Constant/KW Factor", "MPM", "Req. KW",
                                               "CONVERT To Inch Data"};
    }
    void captionSets() {
        QFETCH(bool, metric);
        QFETCH(QStringList, captions);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // The window opens in inch, so only the metric row switches.
        if (metric) item(w, "MMTo")->trigger();
        QCOMPARE((QStringList{frame(w, 1)->title(), frame(w, 4)->title(), item(w, "DataOp")->text(),
                              label(w, 5)->text(), label(w, 6)->text(), label(w, 7)->text(), label(w, 8)->text(),
                              label(w, 9)->text(), label(w, 12)->text(), label(w, 13)->text(), label(w, 17)->text(),
                              label(w, 20)->text(), item(w, "ConvDat")->text()}),
                 captions);
        // The result tooltips keep their inch words.
        QCOMPARE(box(w, 11)->toolTip(), QStringLiteral("Inches Per Minute"));
        QCOMPARE(label(w, 20)->toolTip(), QStringLiteral("Required Horse Power"));
    }

    // Each unit item switches the system, the checked one too.
    void unitItems_data() {
        // chosen lists the unit items to trigger in turn; inchAfter is the system expected at the
        // end. Each trigger flips the system: "inch twice" goes inch to metric on the first InchTo
        // and back to inch on the second.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("inchAfter");
        QTest::newRow("metric") << QStringList{"MMTo"} << false;
        QTest::newRow("inch while checked") << QStringList{"InchTo"} << false;
        QTest::newRow("metric while checked") << QStringList{"MMTo", "MMTo"} << true;
        QTest::newRow("inch from metric") << QStringList{"MMTo", "InchTo"} << true;
        QTest::newRow("inch twice") << QStringList{"InchTo", "InchTo"} << true;
    }
    void unitItems() {
        QFETCH(QStringList, chosen);
        QFETCH(bool, inchAfter);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        for (const QString& name : chosen) {
            // Filling and calculating before each switch makes the empty boxes and the disabled
            // conversion afterwards the switch's doing, not the state at load.
            fillInputs(w, {"100", ".004", ".5", "2"});
            button(w, 1)->click();
            w->action(name)->trigger();
            QVERIFY(box(w, 3)->text().isEmpty());
            QVERIFY(box(w, 10)->text().isEmpty());
            QVERIFY(!item(w, "ConvDat")->isEnabled());
        }
        QCOMPARE(item(w, "InchTo")->isChecked(), inchAfter);
        QCOMPARE(item(w, "MMTo")->isChecked(), !inchAfter);
        // Label17 follows the final system: "IPM" in inch, "MPM" in metric.
        QCOMPARE(label(w, 17)->text(), inchAfter ? QStringLiteral("IPM") : QStringLiteral("MPM"));
    }

    void messages_data() {
        // ranges fill boxes 1 and 2; inputs fill boxes 3 to 6; focus is the box number expected to
        // end with focus.
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("focus");
        const QStringList none{"", ""};
        // With speed, diameter and teeth all empty, only the speed is asked for, so the inputs are
        // checked in order from box 3 to box 6 and stop at the first empty one.
        QTest::newRow("speed") << none << QStringList{"", ".004", "", ""} << "How Many Surface Feet?" << 32 << 3;
        QTest::newRow("feed") << none << QStringList{"100", "", ".5", "2"} << "What is Feed Per Tooth?" << 32 << 4;
        QTest::newRow("diameter") << none << QStringList{"100", ".004", "", "2"} << "What is the Tool Diameter?"
                                  << 32 << 5;
        QTest::newRow("teeth") << none << QStringList{"100", ".004", ".5", ""} << "How Many Teeth?" << 32 << 6;
        // The reversed range "200-100" is reported as "100-200", so the two ends are put in order
        // before the message is built.
        QTest::newRow("speed out of range")
            << QStringList{"200-100", ""} << QStringList{"250", ".004", ".5", "2"}
            << "Chosen SFM/SMM Is Not Within The\nRange of 100-200 Specified." << 16 << 3;
        // A zero at either end of the speed range is reported against the range box itself (focus
        // on box 1), before the chosen speed is checked.
        QTest::newRow("speed range with 0")
            << QStringList{"0-200", ""} << QStringList{"100", ".004", ".5", "2"}
            << "SFM/SMM Range Contains an Illegal Value.\nSFM/SMM Range Can't Contain a Value of 0." << 16 << 1;
        // A range of one value is a range too: "150" refuses 149.
        QTest::newRow("single speed") << QStringList{"150", ""} << QStringList{"149", ".004", ".5", "2"}
                                      << "Chosen SFM/SMM Is Not Within The\nRange of 150 Specified." << 16 << 3;
        QTest::newRow("feed out of range")
            << QStringList{"100-200", ".002-.005"} << QStringList{"150", ".006", ".5", "2"}
            << "Chosen Feed Per Tooth Is Not Within The\nRange of .002-.005 Specified." << 16 << 4;
        // An empty end, as in "-.005", is reported as a value of 0, with focus on box 2.
        QTest::newRow("feed range with an empty end")
            << QStringList{"", "-.005"} << QStringList{"150", ".004", ".5", "2"}
            << "Feed Per Tooth Range Contains an Illegal Value.\nFeed Per Tooth Range Can't Contain a Value of 0."
            << 16 << 2;
    }
    void messages() {
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(int, focus);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        box(w, 1)->setText(ranges[0]);
        box(w, 2)->setText(ranges[1]);
        fillInputs(w, inputs);
        // Putting focus on Command1 first means the focus check below shows the window moved focus
        // to the offending box.
        button(w, 6 - 5)->setFocus();
        button(w, 1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages[0].style, style);
        QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        // Every rejection beeps once, along with its message.
        QCOMPARE(platform->beeps, 1);
        QLineEdit* target = box(w, focus);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
        // The offending box has its whole text selected, so the next keys replace it.
        QCOMPARE(target->selectedText(), target->text());
        QVERIFY(box(w, 10)->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        // rangesRejected is true only for the style-16 rows, the range checks; prompts for missing
        // inputs leave it false.
        QCOMPARE(w->rangesRejected(), style == 16);
    }

    void clearAll_data() {
        QTest::addColumn<bool>("enterData");
        QTest::newRow("safe") << false;
        QTest::newRow("enter data") << true;
    }
    void clearAll() {
        QFETCH(bool, enterData);
        // A single inch Drill record, so each of the three lists has one name to pick.
        writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n");
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // In ENTER DATA mode the three picks enable deletion; in SAFE mode they do not.
        if (enterData) item(w, "DataOp")->trigger();
        pick(list(w, 2), "Drill");
        pick(list(w, 3), "HSS");
        pick(list(w, 4), "Steel");
        QCOMPARE(item(w, "DelDat")->isEnabled(), enterData);
        fillInputs(w, {"90", ".002", ".5", "2", ".1", ".5", "", "10", "1"});
        button(w, 1)->click();
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(!box(w, 10)->text().isEmpty());
        // Clear All empties all nineteen boxes and disables the conversion, but keeps the mode,
        // the overlays' visibility and their lock, and the state of the delete item.
        button(w, 2)->click();
        for (int n = 1; n <= 19; ++n) QVERIFY2(box(w, n)->text().isEmpty(), qPrintable(QString::number(n)));
        for (int n : {17, 18, 19}) {
            QVERIFY(box(w, n)->isVisible());
            QCOMPARE(box(w, n)->isReadOnly(), !enterData);
        }
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QCOMPARE(item(w, "DelDat")->isEnabled(), enterData);
        // (In ENTER DATA mode the press stored the operation and rebuilt the
        // tool list from the names in use and the file.)
        QCOMPARE(items(list(w, 2)), (enterData ? QStringList{"Drill"} : QStringList{"", "Drill"}));
        QCOMPARE(items(list(w, 4)), (QStringList{"Steel"}));
        QCOMPARE(item(w, "DataOp")->isChecked(), enterData);
    }

    // --- Keys ---
    void keyFilters_data() {
        // Each row puts before in box n, sets the caret, types one key and expects the text after,
        // the message (if any) and a beep count. locked rows stay in SAFE mode, where boxes 1, 2
        // and 17 are read-only.
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");  // -1: the whole text selected
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        const QString dot = QStringLiteral("Only one instance of \".\" allowed");
        const QString dash = QStringLiteral("Only one instance of \"-\" allowed");
        // The speed box takes digits only: a point is refused with a beep and no message.
        QTest::newRow("speed digit") << 3 << false << "12" << 2 << "5" << "125" << "" << 0;
        QTest::newRow("speed point") << 3 << false << "12" << 2 << "." << "12" << "" << 1;
        QTest::newRow("teeth minus") << 6 << false << "4" << 1 << "-" << "4" << "" << 1;
        // A decimal box refuses a second point with a message and a beep. A point typed over a
        // whole selection passes, since the selection goes first.
        QTest::newRow("feed second point") << 4 << false << ".5" << 2 << "." << ".5" << dot << 1;
        QTest::newRow("feed point replacing all") << 4 << false << ".5" << -1 << "." << "." << "" << 0;
        QTest::newRow("feed letter") << 4 << false << ".5" << 2 << "a" << ".5" << "" << 1;
        QTest::newRow("constant digit") << 9 << false << "1.2" << 3 << "5" << "1.25" << "" << 0;
        QTest::newRow("cuts point") << 15 << false << "2" << 1 << "." << "2." << "" << 0;
        // The speed range takes one dash and no point; a second dash brings the dash message.
        QTest::newRow("speed range point") << 1 << false << "100" << 3 << "." << "100" << "" << 1;
        QTest::newRow("speed range dash") << 1 << false << "100" << 3 << "-" << "100-" << "" << 0;
        QTest::newRow("speed range second dash") << 1 << false << "100-" << 4 << "-" << "100-" << dash << 1;
        QTest::newRow("speed range dash replacing all") << 1 << false << "100-200" << -1 << "-" << "-" << "" << 0;
        // Across these rows, once a dash is present only the text after it is counted for points,
        // wherever the caret stands. "1-2.5" with the caret before the dash is refused because
        // "2.5" holds a point, while "1.5-2" takes a point at its end because "2" holds none.
        QTest::newRow("feed range point after the dash")
            << 2 << false << "0.004-0.008" << 11 << "." << "0.004-0.008" << dot << 1;
        QTest::newRow("feed range point on the free side") << 2 << false << "0.004-" << 6 << "." << "0.004-."
                                                           << "" << 0;
        QTest::newRow("feed range second point, no dash") << 2 << false << "0.004" << 5 << "." << "0.004" << dot
                                                          << 1;
        QTest::newRow("feed range caret before the dash")
            << 2 << false << "1-2.5" << 1 << "." << "1-2.5" << dot << 1;
        QTest::newRow("feed range point before the dash passes")
            << 2 << false << "1.5-2" << 5 << "." << "1.5-2." << "" << 0;
        QTest::newRow("feed range second dash") << 2 << false << "1-2" << 3 << "-" << "1-2" << dash << 1;
        // On a locked range box a letter beeps, while a digit, a dash or a point is dropped
        // silently.
        QTest::newRow("locked speed range letter") << 1 << true << "100-200" << 7 << "a" << "100-200" << "" << 1;
        QTest::newRow("locked speed range digit") << 1 << true << "100-200" << 7 << "5" << "100-200" << "" << 0;
        QTest::newRow("locked speed range second dash") << 1 << true << "100-200" << 7 << "-" << "100-200" << ""
                                                        << 0;
        QTest::newRow("locked feed range second point") << 2 << true << ".1-.2" << 5 << "." << ".1-.2" << "" << 0;
        // The name boxes apply no character filter.
        QTest::newRow("tool name anything") << 17 << false << "End" << 3 << "_" << "End_" << "" << 0;
    }
    void keyFilters() {
        QFETCH(int, n);
        QFETCH(bool, locked);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, key);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // ENTER DATA unlocks boxes 1, 2 and 17. The input boxes are editable in either mode.
        if (!locked) item(w, "DataOp")->trigger();
        QLineEdit* b = box(w, n);
        QCOMPARE(b->isReadOnly(), locked);
        b->setFocus();
        b->setText(before);
        if (caret < 0)
            b->selectAll();
        else
            b->setCursorPosition(caret);
        // Clearing the records after setup counts only the effects of the one key.
        platform->clearRecords();
        QTest::keyClick(b, key.at(0).toLatin1());
        QCOMPARE(b->text(), after);
        QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The single-character messages all share style 48.
        if (!message.isEmpty()) QCOMPARE(platform->messages[0].style, 48);
        QCOMPARE(platform->beeps, beeps);
    }

    void pastedText_data() {
        // Each row pastes clipboard into box n, holding before, and expects after; an empty after
        // means the paste is refused and the text is unchanged. A before that starts with a space
        // is selected whole first, like text the window wrote itself.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits") << 3 << "" << "125" << "125";
        // A paste is taken whole or not at all: one letter among the digits refuses all of "12a".
        QTest::newRow("a letter among digits") << 3 << "" << "12a" << "";
        // Only the first line of a multi-line clipboard is pasted: "123\r\n456" gives "123".
        QTest::newRow("first line only") << 3 << "" << "123\r\n456" << "123";
        QTest::newRow("speed range") << 1 << "" << "100-200" << "100-200";
        QTest::newRow("speed range with a delimiter") << 1 << "" << "100$200" << "";
        QTest::newRow("speed range with two dashes") << 1 << "" << "1-2-3" << "";
        QTest::newRow("speed range with a point") << 1 << "" << "1.5" << "";
        QTest::newRow("feed range") << 2 << "" << ".002-.004" << ".002-.004";
        QTest::newRow("feed range two points a side") << 2 << "" << ".1.-2" << "";
        // A paste is judged on the text it would make: ".002-" plus ".004" gives a valid range,
        // while ".5" plus ".5" would make ".5.5".
        QTest::newRow("feed range completing a side") << 2 << ".002-" << ".004" << ".002-.004";
        QTest::newRow("decimal second point") << 4 << ".5" << ".5" << "";
        QTest::newRow("over the window's own text") << 4 << " .005" << ".006" << ".006";
        QTest::newRow("name box takes anything") << 17 << "" << "End Mill" << "End Mill";
    }
    // The context menu's Paste: offered only where the paste would be taken,
    // and then taken by the same rules.
    void contextMenuPaste_data() {
        // Unlike pastedText, the mode is chosen per row, so locked boxes can show that their menu
        // offers no paste.
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("enterData");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // empty: Paste disabled
        QTest::newRow("digits") << 3 << false << "" << "125" << "125";
        QTest::newRow("first line only") << 3 << false << "" << "123\r\n456" << "123";
        QTest::newRow("a letter among digits") << 3 << false << "" << "12a" << "";
        QTest::newRow("decimal second point") << 4 << false << ".5" << ".5" << "";
        QTest::newRow("constant") << 9 << false << "1" << ".25" << "1.25";
        QTest::newRow("constant with a delimiter") << 9 << false << "" << "1^2" << "";
        QTest::newRow("speed range unlocked") << 1 << true << "" << "100-200" << "100-200";
        // In SAFE mode the range box is read-only, so no paste is offered.
        QTest::newRow("speed range locked") << 1 << false << "" << "100-200" << "";
        QTest::newRow("feed range second dash") << 2 << true << "1-" << "2-3" << "";
        QTest::newRow("tool name typed") << 17 << true << "" << "End Mill" << "End Mill";
        QTest::newRow("tool name locked") << 17 << false << "" << "End Mill" << "";
        // Result boxes are read-only in both modes and never offer a paste.
        QTest::newRow("result") << 10 << false << "" << "12" << "";
    }
    void contextMenuPaste() {
        QFETCH(int, n);
        QFETCH(bool, enterData);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        if (enterData) item(w, "DataOp")->trigger();
        QLineEdit* b = box(w, n);
        b->setFocus();
        b->setText(before);
        b->setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(clipboard);
        // A keyboard-reason context menu event makes the line edit build and show its standard
        // menu at a point inside the box.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &menuEvent);
        // The menu is held by QPointer because it may be deleted as soon as it closes.
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A locked box's menu has no Paste at all.
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        // A refused paste is simply not offered, so this path neither beeps nor shows a message,
        // unlike the key paste in pastedText.
        QCOMPARE(paste && paste->isEnabled(), !after.isEmpty());
        if (paste && paste->isEnabled()) paste->trigger();
        menu->close();
        QCOMPARE(b->text(), after.isEmpty() ? before : after);
        QCOMPARE(platform->beeps, 0);
        QVERIFY(platform->messages.isEmpty());
    }

    void pastedText() {
        QFETCH(int, n);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // ENTER DATA mode unlocks boxes 1, 2 and 17 for the range and name rows.
        item(w, "DataOp")->trigger();
        QLineEdit* b = box(w, n);
        b->setFocus();
        b->setText(before);
        if (before.startsWith(' '))
            b->selectAll();
        else
            b->setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(clipboard);
        // Shift+Insert is the key paste. It runs the same rules as the menu, but a refusal beeps
        // once.
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        const QString expected = after.isEmpty() ? before : after;
        QCOMPARE(b->text(), expected);
        QCOMPARE(platform->beeps, after.isEmpty() ? 1 : 0);
        QVERIFY(platform->messages.isEmpty());
    }

    // Text the window writes itself stays editable.
    void windowTextStaysEditable() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        box(w, 1)->setText("100-200");
        box(w, 2)->setText(".002-.005");
        w->proposeChosenValues();
        QCOMPARE(texts(w, {3, 4}), (QStringList{" 100", " .005"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 5)));
        box(w, 3)->setFocus();
        // Caret 4 is the end of " 100", so typing "5" gives " 1005". Caret 5 is the end of "
        // .005", so Backspace then "4" gives " .004". The leading space blocks neither the filters
        // nor the editing.
        box(w, 3)->setCursorPosition(4);
        QTest::keyClicks(box(w, 3), "5");
        box(w, 4)->setFocus();
        box(w, 4)->setCursorPosition(5);
        QTest::keyClick(box(w, 4), Qt::Key_Backspace);
        QTest::keyClicks(box(w, 4), "4");
        QCOMPARE(texts(w, {3, 4}), (QStringList{" 1005", " .004"}));
    }

    void nameBoxesEmptyTheNumbers() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // Only ENTER DATA mode unlocks box 17 for typing.
        item(w, "DataOp")->trigger();
        box(w, 1)->setText("100-200");
        box(w, 2)->setText(".002-.005");
        for (int n = 3; n <= 16; ++n) box(w, n)->setText("7");
        // A key typed in the tool-name box empties boxes 3 to 16 but keeps both ranges. The typed
        // name becomes the tooltip of both the box and Combo2.
        type(box(w, 17), "D");
        for (int n = 3; n <= 16; ++n) QVERIFY2(box(w, n)->text().isEmpty(), qPrintable(QString::number(n)));
        QCOMPARE(texts(w, {1, 2}), (QStringList{"100-200", ".002-.005"}));
        QCOMPARE(box(w, 17)->toolTip(), QStringLiteral("D"));
        QCOMPARE(list(w, 2)->toolTip(), QStringLiteral("D"));
        // Any other box triggers nothing.
        box(w, 3)->setText("7");
        // Typing into box 4 leaves box 3's "7", so only the name boxes clear the numbers.
        type(box(w, 4), "1");
        QCOMPARE(box(w, 3)->text(), QStringLiteral("7"));
    }

    // --- Leaving ---
    void navigationSavesNothing() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        box(w, 3)->setText("100");
        // A Navigate item hides this window and shows another (here Form12). The folder still
        // holds only Mill.dat, so nothing is saved on the way out.
        item(w, "Sin")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded("Form12")->isVisible());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"Mill.dat"});
        // Reopening returns the same object with its typed text, because navigation hides the
        // window rather than destroying it.
        QCOMPARE(openWindow(), w);
        QCOMPARE(box(w, 3)->text(), QStringLiteral("100"));
        item(w, "Menu")->trigger();
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCOMPARE(openWindow(), w);
        // Exit shows Form11, as the Menu item does.
        item(w, "Exit")->trigger();
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"Mill.dat"});
        // About does nothing here.
        openWindow();
        bool dialog = false;
        // The dialog script would record any dialog that opened and reject it. None opens, so
        // About does nothing in this window.
        platform->dialogScripts << [&](QDialog& d) { dialog = true; d.reject(); };
        item(w, "About")->trigger();
        QVERIFY(!dialog);
    }

    void ctrlCStartsTheCalculatorFromABox() {
        test::PlatformScope platform;
        // Only this program is listed as startable, so a start is recorded as long as the window
        // asks for it by this name.
        platform->startablePrograms = {"gnome-calculator"};
        SpeedsFeedsWindow* w = openWindow();
        // Covers both an editable input (3) and a read-only result (10).
        for (int n : {3, 10}) {
            platform->clearRecords();
            QLineEdit* b = box(w, n);
            b->setFocus();
            b->setText("12");
            b->selectAll();
            QGuiApplication::clipboard()->clear();
            // With the text selected and the clipboard cleared, Ctrl+C starts the calculator and
            // copies nothing: the clipboard stays empty and the text stays as it was.
            QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(platform->startedPrograms, QStringList{"gnome-calculator"});
            QCOMPARE(b->text(), QStringLiteral("12"));
            QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        }
    }

    void closeAndReopen() {
        test::PlatformScope platform;
        QPointer<SpeedsFeedsWindow> w = openWindow();
        item(w, "MMTo")->trigger();
        item(w, "DataOp")->trigger();
        box(w, 3)->setText("100");
        // close() succeeds and shows Form11. The window is deleted only when deferred deletes are
        // processed, after which the QPointer reads null.
        QVERIFY(w->close());
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        // A new window starts from the defaults: inch, SAFE mode, empty boxes, whatever the closed
        // one held.
        w = openWindow();
        QVERIFY(box(w, 3)->text().isEmpty());
        QVERIFY(item(w, "InchTo")->isChecked());
        QVERIFY(!item(w, "DataOp")->isChecked());
        QCOMPARE(frame(w, 2)->title(), QStringLiteral("Operations (Mode: SAFE)"));
    }

    void removedFolderAtLoad() {
        test::PlatformScope platform;
        // The process moves into a folder and then removes it, so Mill.dat cannot be created in
        // the current folder at load.
        const QString gone = QDir::current().filePath("gone");
        QVERIFY(QDir::current().mkdir("gone"));
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir().rmdir(gone));
        SpeedsFeedsWindow* w = openWindow();
        QVERIFY(w && w->isVisible());
        // A single message names the file, and the window still opens and calculates normally.
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].style, 16);
        QVERIFY(platform->messages[0].text.contains("\"Mill.dat\""));
        QVERIFY(platform->messages[0].text.contains("could not be created"));
        fillInputs(w, {"100", ".004", ".5", "2"});
        button(w, 1)->click();
        QCOMPARE(box(w, 10)->text(), QStringLiteral("763.9"));
    }

    // --- Resizing ---
    void resizing();

    // --- The operations data base ---
    void modes();
    void entryWithoutCalculation();
    void entryWithCalculation();
    void requiredFields_data();
    void requiredFields();
    void refusedCharacters_data();
    void refusedCharacters();
    void safeCascade();
    void keyboardPicks_data();
    void keyboardPicks();
    void editElsewhereSeenAtNextPick();
    void refusedFileSaidOnce_data();
    void refusedFileSaidOnce();
    void deleteOperation();
    void writeFailure();
    void oldTemporaryFileIgnored();
    void conversionSafe();
    void conversionEnterData();
};


namespace {

// A control name and its rectangle in twips, relative to its container. A height of 0 means the
// height is checked another way in checkLayout.
struct DesignBox {
    const char* name;
    double left, top, width, height;
};
// Some of the design layout in twips, in their containers.
const DesignBox kDesign[] = {
    {"Frame2", 120, 60, 4752, 1752},   {"Label1", 480, 240, 612, 192},   {"Frame1", 120, 1920, 4752, 1032},
    {"Label7", 180, 300, 936, 192},    {"Frame5", 120, 3060, 4752, 1032}, {"Frame4", 5040, 60, 2892, 1092},
    {"Frame6", 5040, 2460, 2892, 1092}, {"Command1", 5040, 3660, 1332, 432}, {"Command2", 6600, 3660, 1332, 432},
};
// Text boxes: left, top, width (their height is Combo1's).
const DesignBox kDesignBoxes[] = {
    {"Text1", 2160, 1260, 1056, 0}, {"Text3", 180, 540, 912, 0},  {"Text9", 900, 540, 852, 0},
    {"Text13", 2880, 540, 672, 0},  {"Text15", 1560, 600, 852, 0},
};
// List heights are not taken from the design; checkLayout compares them with the lists' size
// hints.
const DesignBox kDesignLists[] = {
    {"Combo1", 180, 480, 1300, 0}, {"Combo2", 1740, 480, 1300, 0}, {"Combo3", 3300, 480, 1300, 0},
    {"Combo4", 180, 1260, 1716, 0},
};

// Matches only the design controls, so the other children the window holds stay out of the
// geometry maps in resizing.
const QRegularExpression kControlName(QStringLiteral("^(Text|Label|Combo|Frame|Command)\\d+$"));

// Checks every listed control against the fractions at the window's size.
void checkLayout(SpeedsFeedsWindow* w) {
    // W and H are the client size in twips at 15 per pixel. Each design rectangle scales by W/8064
    // and H/4236: at design size Frame4's left of 5040 twips is 336 pixels, at double width 672.
    // near allows one pixel for rounding.
    const double W = w->client()->width() * 15.0, H = w->client()->height() * 15.0;
    auto near = [](int actual, double twips) { return std::abs(actual - twips / 15.0) <= 1.0; };
    // The font scales with width: at double width every listed control's font is twice the
    // application's point size.
    const double points = QApplication::font().pointSizeF() * W / 8064;
    for (const DesignBox& d : kDesign) {
        auto* c = test::child<QWidget>(w, d.name);
        const QRect g = c->geometry();
        QVERIFY2(near(g.x(), W * d.left / 8064) && near(g.y(), H * d.top / 4236), d.name);
        QVERIFY2(near(g.height(), H * d.height / 4236), d.name);
        // A label whose caption runs wider than its design width grows to fit.
        QVERIFY2(near(g.width(), W * d.width / 8064) || (qobject_cast<QLabel*>(c) && g.width() > W * d.width / 8064 / 15),
                 d.name);
        QVERIFY2(std::abs(c->font().pointSizeF() - points) < 0.01, d.name);
    }
    QComboBox* combo1 = list(w, 1);
    for (const DesignBox& d : kDesignLists) {
        auto* c = test::child<QComboBox>(w, d.name);
        const QRect g = c->geometry();
        QVERIFY2(near(g.x(), W * d.left / 8064) && near(g.y(), H * d.top / 4236), d.name);
        QVERIFY2(near(g.width(), W * d.width / 8064), d.name);
        // Lists keep their size-hint height, and text boxes take Combo1's actual height, so boxes
        // and lists in a row line up.
        QCOMPARE(g.height(), c->sizeHint().height());
        QVERIFY(std::abs(c->font().pointSizeF() - points) < 0.01);
    }
    for (const DesignBox& d : kDesignBoxes) {
        auto* c = test::child<QLineEdit>(w, d.name);
        const QRect g = c->geometry();
        QVERIFY2(near(g.x(), W * d.left / 8064) && near(g.y(), H * d.top / 4236), d.name);
        QVERIFY2(near(g.width(), W * d.width / 8064), d.name);
        QCOMPARE(g.height(), combo1->height());
    }
    // Each overlay starts where its list starts, has its height and ends 268
    // twips before its right edge.
    for (int n : {2, 3, 4}) {
        // Combo2 to Combo4 pair with Text17 to Text19 (n + 15). The 268-twip gap, about 17.9
        // pixels, is fixed rather than scaled.
        const QRect l = list(w, n)->geometry(), o = box(w, n + 15)->geometry();
        QCOMPARE(o.topLeft(), l.topLeft());
        QCOMPARE(o.height(), l.height());
        QVERIFY(std::abs(o.right() - (l.right() - 268.0 / 15)) <= 1.0);
    }
}

}  // namespace

void TestSpeedsFeedsWindow::resizing() {
    test::PlatformScope platform;
    // QPointer, since the window is closed and deleted part way through and w is then reassigned.
    QPointer<SpeedsFeedsWindow> w = openWindow();
    checkLayout(w);
    // checkLayout fails only inside itself, so each call is followed by this check to stop the
    // function.
    if (QTest::currentTestFailed()) return;
    const QSize design = w->size();
    // An immediately invoked lambda fills a const map of every design control's geometry at design
    // size.
    const QMap<QString, QRect> first = [&] {
        QMap<QString, QRect> m;
        for (QWidget* c : w->client()->findChildren<QWidget*>())
            if (kControlName.match(c->objectName()).hasMatch()) m.insert(c->objectName(), c->geometry());
        return m;
    }();
    w->resize(design.width() + w->client()->width(), design.height() + w->client()->height());
    // The added size equals the client size, so the client area ends at exactly twice the design
    // width.
    QCOMPARE(w->client()->width(), twipsSize(8064, 4236).width() * 2);
    checkLayout(w);
    if (QTest::currentTestFailed()) return;
    test::saveScreenshot(w, "speedsfeeds_inch_large");
    const QMap<QString, QRect> large = [&] {
        QMap<QString, QRect> m;
        for (QWidget* c : w->client()->findChildren<QWidget*>())
            if (kControlName.match(c->objectName()).hasMatch()) m.insert(c->objectName(), c->geometry());
        return m;
    }();
    // Closed and opened again: the same layout at the same sizes.
    QVERIFY(w->close());
    // Processing deferred deletes destroys the closed window, so openWindow below builds a new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = openWindow();
    // A new window at design size matches the first layout exactly, and at double size the large
    // one.
    for (QWidget* c : w->client()->findChildren<QWidget*>())
        if (kControlName.match(c->objectName()).hasMatch())
            QCOMPARE(c->geometry(), first.value(c->objectName()));
    w->resize(design.width() + w->client()->width(), design.height() + w->client()->height());
    for (QWidget* c : w->client()->findChildren<QWidget*>())
        if (kControlName.match(c->objectName()).hasMatch())
            QCOMPARE(c->geometry(), large.value(c->objectName()));
    // Back to the design size: the first layout again.
    w->resize(design);
    checkLayout(w);
}

// --- The operations data base ---

void TestSpeedsFeedsWindow::modes() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    // A calculation first, to show that entering the mode clears results too.
    fillInputs(w, {"100", ".004", ".5", "2"});
    button(w, 1)->click();
    // Entering ENTER DATA mode empties every box, renames Command1 "Enter Data", unlocks the names
    // and ranges, puts focus on the tool name and disables the conversion.
    item(w, "DataOp")->trigger();
    QVERIFY(item(w, "DataOp")->isChecked());
    for (int n = 1; n <= 19; ++n) QVERIFY(box(w, n)->text().isEmpty());
    QCOMPARE(frame(w, 2)->title(), QStringLiteral("Operations (Mode: ENTER DATA)"));
    QCOMPARE(button(w, 1)->text(), QStringLiteral("Enter Data"));
    for (int n : {17, 18, 19, 1, 2}) QVERIFY(!box(w, n)->isReadOnly());
    for (int n : {17, 18, 19}) QVERIFY(box(w, n)->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 17)));
    QVERIFY(!item(w, "ConvDat")->isEnabled());
    test::saveScreenshot(w, "speedsfeeds_enterdata_empty");

    type(box(w, 17), "Drill");
    type(box(w, 1), "80-100");
    box(w, 3)->setText("90");
    // Leaving the mode clears and relocks the names and ranges but keeps box 3's "90", moves focus
    // to box 3 and keeps deletion disabled.
    item(w, "DataOp")->trigger();
    QVERIFY(!item(w, "DataOp")->isChecked());
    for (int n : {17, 18, 19, 1, 2}) {
        QVERIFY(box(w, n)->text().isEmpty());
        QVERIFY(box(w, n)->isReadOnly());
    }
    QCOMPARE(frame(w, 2)->title(), QStringLiteral("Operations (Mode: SAFE)"));
    QCOMPARE(button(w, 1)->text(), QStringLiteral("Calculate!"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 3)));
    QVERIFY(!item(w, "DelDat")->isEnabled());
}

void TestSpeedsFeedsWindow::entryWithoutCalculation() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"End Mill", "Carbide", "6061", "500-800", ".002-.004"});
    test::saveScreenshot(w, "speedsfeeds_enterdata_typed");
    // Return in the feed range reaches the default button, which in this mode saves. With no
    // calculation inputs, the constant field between "%" and "^" is empty.
    QTest::keyClick(box(w, 2), Qt::Key_Return);
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"));
    for (int n : {1, 2, 17, 18, 19}) QVERIFY(box(w, n)->text().isEmpty());
    // After a save the names and ranges are cleared, focus is back on the tool name and the
    // conversion is enabled.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 17)));
    QVERIFY(item(w, "ConvDat")->isEnabled());
    QVERIFY(items(list(w, 2)).contains("End Mill"));

    // The same operation again: one line, last; other ranges: both lines.
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    button(w, 1)->click();
    for (const char* range : {"500-800", "600-900"}) {
        typeOperation(w, {"End Mill", "Carbide", "6061", range, ".002-.004"});
        button(w, 1)->click();
    }
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"
                                               "I_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"
                                               "I_End Mill!Carbide@6061#600-900$.002-.004%^\r\n"));
    // Listed once each, in order regardless of case.
    QCOMPARE(items(list(w, 2)), (QStringList{"Drill", "End Mill"}));
}

void TestSpeedsFeedsWindow::entryWithCalculation() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"End Mill", "HSS", "Steel", "80-120", ".002-.005"});
    fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5", "1.25"});
    // With removal-rate inputs present, the press both calculates and saves in one step.
    button(w, 1)->click();
    QVERIFY(platform->messages.isEmpty());
    // The constant is stored as the calculation rewrote it; the results stay.
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!HSS@Steel#80-120$.002-.005%1.2500^\r\n"));
    QCOMPARE(texts(w, {10, 11, 12, 16}), (QStringList{"763.9", "6.1", ".3", ".4"}));
    // Unlike a save without a calculation, the names and ranges stay in their boxes.
    QCOMPARE(texts(w, {17, 1}), (QStringList{"End Mill", "80-120"}));

    // A rejected calculation saves nothing.
    box(w, 3)->setText("150");
    button(w, 1)->click();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!HSS@Steel#80-120$.002-.005%1.2500^\r\n"));
}

void TestSpeedsFeedsWindow::requiredFields_data() {
    // empty is the one box left blank; message is the prompt that names it.
    QTest::addColumn<int>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("tool") << 17 << "What Type Of Tool? Drill etc.";
    QTest::newRow("tool material") << 18 << "What Tool Material? High Speed, Carbide etc.";
    QTest::newRow("material") << 19 << "What Material? Stainless-406, Tool Steel-D2 etc.";
    QTest::newRow("speed range") << 1 << "What Suggested Range For SFM/SMM?";
    QTest::newRow("feed range") << 2 << "What Suggested Range For Feed Per Tooth?";
}

void TestSpeedsFeedsWindow::requiredFields() {
    QFETCH(int, empty);
    QFETCH(QString, message);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    const std::pair<int, const char*> values[] = {
        {17, "Drill"}, {18, "HSS"}, {19, "Steel"}, {1, "80-100"}, {2, ".001-.003"}};
    for (const auto& [n, text] : values)
        if (n != empty) type(box(w, n), text);
    // The calculation inputs fit the ranges (90 within 80-100, .002 within .001-.003), so the
    // blank box is the only fault.
    fillInputs(w, {"90", ".002", ".5", "2"});
    button(w, 1)->click();
    QCOMPARE(platform->messageTexts(), QStringList{message});
    QCOMPARE(platform->messages[0].style, 16);
    QCOMPARE(platform->beeps, 1);
    // The prompt puts focus on the blank box, and nothing is calculated or saved.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, empty)));
    QVERIFY(box(w, 10)->text().isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
    QVERIFY(!item(w, "ConvDat")->isEnabled());
}

void TestSpeedsFeedsWindow::refusedCharacters_data() {
    // shown is compared as the last line of the refusal message.
    QTest::addColumn<QStringList>("operation");  // tool, tool material, material, ranges
    QTest::addColumn<QString>("powerConstant");
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<int>("refusedBox");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tool material, with a calculation")
        << QStringList{"Drill", "H#S!S", "Steel", "80-100", ".001-.003"} << "" << true << 18 << "#  !";
    // The key filter keeps "^" out of the constant; this check is what stops
    // one put there otherwise, on the save that runs no calculation (which
    // would rewrite the constant as a number).
    QTest::newRow("power constant, saved without a calculation")
        << QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003"} << "1^2" << false << 9 << "^";
}

void TestSpeedsFeedsWindow::refusedCharacters() {
    QFETCH(QStringList, operation);
    QFETCH(QString, powerConstant);
    QFETCH(bool, calculate);
    QFETCH(int, refusedBox);
    QFETCH(QString, shown);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, operation);
    // Without calculation inputs the press saves without calculating, so the power constant
    // reaches the character check as typed.
    if (calculate) fillInputs(w, {"90", ".002", ".5", "2"});
    box(w, 9)->setText(powerConstant);
    button(w, 1)->click();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].style, 16);
    QVERIFY2(platform->messages[0].text.endsWith("\n" + shown), qPrintable(platform->messages[0].text));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, refusedBox)));
    // The refused box gets focus with all its text selected. No result appears, nothing is saved,
    // and every typed name is kept.
    QCOMPARE(box(w, refusedBox)->selectedText(), box(w, refusedBox)->text());
    QVERIFY(box(w, 10)->text().isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
    QCOMPARE(texts(w, {17, 18, 19, 1, 2}), operation);
}

void TestSpeedsFeedsWindow::safeCascade() {
    // The records mix cases, a line that doesn't parse, duplicate operations with different ranges
    // and constants, and one record under "M_", which safeCascade later lists only in metric.
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                           "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n"
                           "I_end mill!Carbide@6061#500-800$.002-.004%^\r\n"
                           "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n"
                           "I_Drill!HSS@Brass#100-150$.002-.005%^\r\n"
                           "broken line\r\n"
                           "I_Drill!HSS@Steel#90-120$.002-.004%0^\r\n"
                           "M_Fraise!HSS@Acier#25-30$.03-.08%2^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    // The tool list has one leading empty entry, each inch name once, sorted without regard to
    // case. The broken line and the "M_" record add nothing.
    QCOMPARE(items(list(w, 2)), (QStringList{"", "Drill", "end mill", "Tap"}));
    pick(list(w, 2), "Drill");
    QCOMPARE(box(w, 17)->text(), QStringLiteral("Drill"));
    QCOMPARE(items(list(w, 3)), (QStringList{"Carbide", "HSS"}));
    // No tool material is chosen until a pick, so the material list stays unfilled until then.
    QCOMPARE(list(w, 3)->currentIndex(), -1);
    pick(list(w, 3), "HSS");
    QCOMPARE(items(list(w, 4)), (QStringList{"Brass", "Steel"}));
    test::saveScreenshot(w, "speedsfeeds_safe_lists");
    list(w, 4)->showPopup();
    QTRY_VERIFY(list(w, 4)->view()->isVisible());
    test::saveScreenshot(list(w, 4)->view()->window(), "speedsfeeds_safe_list_open");
    list(w, 4)->hidePopup();
    // Two lines match Drill/HSS/Steel. The ranges come from the last one (90-120), and the
    // constant from the last non-zero one (1.5), since the last line's constant is 0.
    pick(list(w, 4), "Steel");
    // The last line's ranges, the last non-zero constant; the low speed and
    // the high feed proposed; the focus on the diameter.
    QCOMPARE(texts(w, {17, 18, 19, 1, 2, 9, 3, 4}),
             (QStringList{"Drill", "HSS", "Steel", "90-120", ".002-.004", "1.5", " 90", " .004"}));
    // The proposed values are the low speed " 90" and the high feed " .004". Focus moves to the
    // diameter, and deletion stays off in SAFE mode.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 5)));
    QVERIFY(!item(w, "DelDat")->isEnabled());
    type(box(w, 5), ".5");
    type(box(w, 6), "2");
    button(w, 1)->click();
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(box(w, 10)->text(), QStringLiteral("687.5"));  // 12 x 90 / (pi x .5)
    test::saveScreenshot(w, "speedsfeeds_safe_calculated");

    // A metric window lists only the metric records.
    item(w, "MMTo")->trigger();
    QCOMPARE(items(list(w, 2)), (QStringList{"", "Fraise"}));
    pick(list(w, 2), "Fraise");
    QCOMPARE(items(list(w, 3)), QStringList{"HSS"});
    QVERIFY(platform->messages.isEmpty());
}

void TestSpeedsFeedsWindow::keyboardPicks_data() {
    // Three key combinations that should open a list from the locked box over it.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
}

// In SAFE mode the locked name boxes open the lists beneath them, and a
// pick made with the keys does what a pick made with the mouse does.
void TestSpeedsFeedsWindow::keyboardPicks() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                           "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n"
                           "I_Drill!HSS@Brass#100-150$.002-.005%^\r\n"
                           "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    list(w, 1)->setFocus();
    // Each list: the box reached by Tab, the list opened by the key, the
    // name chosen with Down (from the top) and Enter.
    const std::tuple<int, int, int, QString> steps[] = {
        {17, 2, 1, "Drill"}, {18, 3, 1, "HSS"}, {19, 4, 1, "Steel"}};
    // Tab moves Combo1 to Text17 to Text18 to Text19. Row 0 is made current, then one Down: for
    // Combo2 row 0 is the empty entry, so Down reaches Drill; for Combo3 and Combo4, row 1 is HSS
    // and then Steel.
    for (const auto& [n, listNumber, downs, chosen] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, n)));
        QComboBox* beneath = list(w, listNumber);
        QTest::keyClick(box(w, n), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY2(beneath->view()->isVisible(), qPrintable(chosen));
        if (n == 17) test::saveScreenshot(beneath->view()->window(), "speedsfeeds_keyboard_list_open");
        QAbstractItemView* view = beneath->view();
        view->setCurrentIndex(view->model()->index(0, 0));
        for (int i = 0; i < downs; ++i) QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().data().toString(), chosen);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box(w, n)->text(), chosen);
        // The material pick moves focus on to the diameter, so the box keeps focus only after the
        // first two picks.
        if (n != 19) {
            // The focus stays on the box, for the next Tab.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, n)));
        }
    }
    // As the mouse's picks: the lists, the ranges and the last non-zero
    // constant loaded, the values proposed, the focus on the diameter; Enter
    // in the list pressed nothing.
    QCOMPARE(items(list(w, 3)), (QStringList{"Carbide", "HSS"}));
    QCOMPARE(items(list(w, 4)), (QStringList{"Brass", "Steel"}));
    // Only one line matches Drill/HSS/Steel, so its ranges and constant load, and the proposed
    // values are " 80" and " .003".
    QCOMPARE(texts(w, {17, 18, 19, 1, 2, 9, 3, 4}),
             (QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003", "1.5", " 80", " .003"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, 5)));
    // Box 10 stays empty although Command1 is the default, so Return in the popup pressed nothing.
    QVERIFY(box(w, 10)->text().isEmpty());
    QVERIFY(platform->messages.isEmpty());

    // Typing into a locked box still opens nothing and changes nothing.
    box(w, 17)->setFocus();
    // A letter and Alt+Up on the locked box open no list and leave the name unchanged.
    QTest::keyClick(box(w, 17), Qt::Key_X);
    QTest::keyClick(box(w, 17), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(!list(w, 2)->view()->isVisible());
    QCOMPARE(box(w, 17)->text(), QStringLiteral("Drill"));
}

// What another window or program writes to the file shows at the next pick.
void TestSpeedsFeedsWindow::editElsewhereSeenAtNextPick() {
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QCOMPARE(items(list(w, 2)), (QStringList{"", "Drill"}));
    // The file is rewritten after the lists were filled. The next pick reads it again, so Carbide
    // appears and the ranges become 90-120.
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#90-120$.001-.003%^\r\n"
                           "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n");
    pick(list(w, 2), "Drill");
    QCOMPARE(items(list(w, 3)), (QStringList{"Carbide", "HSS"}));
    pick(list(w, 3), "HSS");
    pick(list(w, 4), "Steel");
    QCOMPARE(texts(w, {1, 2}), (QStringList{"90-120", ".001-.003"}));
    QVERIFY(platform->messages.isEmpty());
}

void TestSpeedsFeedsWindow::refusedFileSaidOnce_data() {
    QTest::addColumn<QString>("kind");
    // kind chooses how Mill.dat is made unreadable; reason is the middle line expected in the
    // message.
    QTest::addColumn<QString>("reason");
    QTest::newRow("too large") << "large" << "It holds more than 4 MiB; Mensurex reads no file that large.";
    QTest::newRow("a line too long") << "long line"
                                     << "Line 2 holds more than 32767 characters, more than a text box holds.";
    QTest::newRow("not a regular file") << "fifo" << "It is not a regular file.";
    QTest::newRow("a folder") << "folder" << "Is a directory";
}

// A data file the window cannot read is named once, with why; it lists
// nothing and stays as it was.
void TestSpeedsFeedsWindow::refusedFileSaidOnce() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray record = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    QByteArray bytes;
    if (kind == "large") {
        // The record is 38 bytes, and 4 MiB / 38 = 110376 in integer division, so 110377 copies
        // make 4194326 bytes, 22 past the limit.
        bytes = record.repeated(4 * 1024 * 1024 / int(record.size()) + 1);
        writeBytes("Mill.dat", bytes);
    } else if (kind == "long line") {
        // The second line holds 40000 x's, past the 32767 limit the message names.
        bytes = record + "I_" + QByteArray(40000, 'x') + "!HSS@Steel#1$2%^\r\n";
        writeBytes("Mill.dat", bytes);
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo("Mill.dat", 0644) == 0);
    } else {
        QVERIFY(QDir::current().mkdir("Mill.dat"));
    }
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    const QString message = "The operations file \"Mill.dat\" could not be read:\n" + reason +
                            "\nIts operations are not listed; the file was left as it was.";
    QCOMPARE(platform->messageTexts(), QStringList{message});
    QCOMPARE(platform->messages[0].style, 48);
    QCOMPARE(platform->beeps, 1);
    // The tool list keeps only its empty entry, and the one message has style 48 and one beep.
    QCOMPARE(items(list(w, 2)), QStringList{""});
    // Not again at the next list filled, nor in the other units.
    pick(list(w, 2), "");
    item(w, "MMTo")->trigger();
    item(w, "InchTo")->trigger();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(items(list(w, 2)), QStringList{""});
    // A refused file is never rewritten; the fifo and folder cases have no bytes to compare.
    if (!bytes.isEmpty()) QCOMPARE(fileBytes("Mill.dat"), bytes);
    QFileInfo info("Mill.dat");
    QCOMPARE(info.isDir(), kind == "folder");
    QCOMPARE(info.isFile(), kind == "large" || kind == "long line");
    // Once mended, the file is read at the next list filled.
    if (kind == "large" || kind == "long line") {
        // Once the file is readable, the next fill lists its tool without another message.
        writeBytes("Mill.dat", record);
        item(w, "MMTo")->trigger();
        item(w, "InchTo")->trigger();
        QCOMPARE(items(list(w, 2)), (QStringList{"", "Drill"}));
        QCOMPARE(platform->messages.size(), 1);
    }
}

void TestSpeedsFeedsWindow::deleteOperation() {
    const QByteArray lines = "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                             "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    writeBytes("Mill.dat", lines);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    // Deletion needs ENTER DATA mode and all three picks: after Drill alone it is still disabled.
    item(w, "DataOp")->trigger();
    pick(list(w, 2), "Drill");
    QVERIFY(!item(w, "DelDat")->isEnabled());
    pick(list(w, 3), "HSS");
    pick(list(w, 4), "Steel");
    QVERIFY(item(w, "DelDat")->isEnabled());
    QCOMPARE(texts(w, {1, 2, 9}), (QStringList{"80-100", ".001-.003", "1.5"}));

    // Answered No, the confirmation changes nothing and leaves the picks and the item as they
    // were.
    platform->answers << MessageAnswer::No;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messageTexts(), QStringList{"Delete This Operations Data?"});
    // The confirmation uses style 276, separate from the warning styles.
    QCOMPARE(platform->messages[0].style, 276);
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(box(w, 17)->text(), QStringLiteral("Drill"));
    QVERIFY(item(w, "DelDat")->isEnabled());

    platform->clearRecords();
    platform->answers << MessageAnswer::Yes;
    // Answered Yes, the matching line is removed, the boxes and the item are cleared, and the tool
    // list is rebuilt without Drill.
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Tap!HSS@Brass#50-60$.001-.002%^\r\n"));
    for (int n : {1, 2, 17, 18, 19}) QVERIFY(box(w, n)->text().isEmpty());
    // Emptying the names empties the numbers, the power constant too.
    QVERIFY(box(w, 9)->text().isEmpty());
    QVERIFY(!item(w, "DelDat")->isEnabled());
    QCOMPARE(items(list(w, 2)), (QStringList{"", "Tap"}));

    // Cleared boxes match no line: nothing is deleted, and it says so.
    pick(list(w, 2), "Tap");
    pick(list(w, 3), "HSS");
    pick(list(w, 4), "Brass");
    // Clear All empties the boxes but leaves deletion enabled. The next deletion then finds no
    // line for empty names, says so with style 48, and leaves the file unchanged.
    button(w, 2)->click();
    QVERIFY(item(w, "DelDat")->isEnabled());
    platform->clearRecords();
    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messageTexts(),
             (QStringList{"Delete This Operations Data?",
                          "This operation was not found in Mill.dat; nothing was deleted."}));
    QCOMPARE(platform->messages[1].style, 48);
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Tap!HSS@Brass#50-60$.001-.002%^\r\n"));
    QVERIFY(item(w, "DelDat")->isEnabled());
}

void TestSpeedsFeedsWindow::writeFailure() {
    const QByteArray lines = "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    writeBytes("Mill.dat", lines);
    // Every write fails with this error text, and cleanup puts the default writer back.
    feeds::OperationsFile::setWriter([](const QString&, const QStringList&, QString* error) {
        if (error) *error = QStringLiteral("No space left on device");
        return false;
    });
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    button(w, 1)->click();
    // A failed save shows one message naming the file and the error. The file keeps its bytes, the
    // typed names stay, and the conversion stays off.
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].style, 16);
    QVERIFY(platform->messages[0].text.contains("\"Mill.dat\""));
    QVERIFY(platform->messages[0].text.contains("No space left on device"));
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(texts(w, {17, 18, 19, 1, 2}), (QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003"}));
    QVERIFY(!item(w, "ConvDat")->isEnabled());

    button(w, 2)->click();
    pick(list(w, 2), "Tap");
    pick(list(w, 3), "HSS");
    pick(list(w, 4), "Brass");
    platform->clearRecords();
    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    // The two messages are the delete confirmation and the write failure. The file and the picked
    // names stay, and deletion stays enabled for another try.
    QCOMPARE(platform->messages.size(), 2);
    QCOMPARE(platform->messages[1].style, 16);
    QVERIFY(platform->messages[1].text.contains("No space left on device"));
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(box(w, 17)->text(), QStringLiteral("Tap"));
    QVERIFY(item(w, "DelDat")->isEnabled());
}

void TestSpeedsFeedsWindow::oldTemporaryFileIgnored() {
    // A leftover Mill.tmp adds nothing to the lists, and a save writes Mill.dat while leaving
    // Mill.tmp's bytes as they were.
    writeBytes("Mill.tmp", "I_Old!Half@Written#1-2$3-4%^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QCOMPARE(items(list(w, 2)), QStringList{""});
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    button(w, 1)->click();
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"));
    QCOMPARE(fileBytes("Mill.tmp"), QByteArray("I_Old!Half@Written#1-2$3-4%^\r\n"));
}

void TestSpeedsFeedsWindow::conversionSafe() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    box(w, 1)->setText("100-200");
    box(w, 2)->setText(".004-.008");
    fillInputs(w, {"100", ".004", ".5", "2", ".1", "", "", "10", ""});
    button(w, 1)->click();
    QVERIFY(item(w, "ConvDat")->isEnabled());
    // In SAFE mode the conversion switches to metric, converts the boxes and calculates again. It
    // stays enabled and now names the way back.
    item(w, "ConvDat")->trigger();
    QVERIFY(platform->messages.isEmpty());
    QVERIFY(item(w, "MMTo")->isChecked());
    QVERIFY(!item(w, "InchTo")->isChecked());
    QVERIFY(!item(w, "ConvDat")->isChecked());
    QVERIFY(item(w, "ConvDat")->isEnabled());
    QCOMPARE(item(w, "ConvDat")->text(), QStringLiteral("CONVERT To Inch Data"));
    QCOMPARE(label(w, 17)->text(), QStringLiteral("MPM"));
    // Ranges 30.48-60.96 and .1016-.2032 m; the low speed and high feed taken;
    // the diameter 12.7 mm; a depth without a width and a length without a
    // number of cuts stay as they were.
    QCOMPARE(texts(w, {1, 2, 3, 4, 5, 7, 14}),
             (QStringList{"30-61", ".1016-.2032", " 30", " .2032", "12.7000", ".1", "10"}));
    // 1000 x 30 / (pi x 12.7) = 751.9; x .2032 x 2 = 305.6 mm/min = .3 m/min.
    QCOMPARE(texts(w, {10, 11}), (QStringList{"751.9", ".3"}));
    test::saveScreenshot(w, "speedsfeeds_converted_metric");

    item(w, "ConvDat")->trigger();
    QVERIFY(item(w, "InchTo")->isChecked());
    // 30 / .3048 = 98.4 and 61 / .3048 = 200.1: the whole metric speeds give 98-200.
    QCOMPARE(texts(w, {1, 2, 3, 4, 5}), (QStringList{"98-200", ".0040-.0080", " 98", " .008", ".5000"}));
    // 12 x 98 / (pi x .5) = 748.7; x .008 x 2 = 11.98 ipm.
    QCOMPARE(texts(w, {10, 11}), (QStringList{"748.7", "12.0"}));
    // A conversion in SAFE mode writes nothing to the file.
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
}

void TestSpeedsFeedsWindow::conversionEnterData() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "100-200", ".004-.008"});
    fillInputs(w, {"150", ".006", ".5", "2", "", "", "1"});
    // The press saves the inch line with the constant "1" as typed, since depth and width are
    // empty and no removal rate is calculated.
    button(w, 1)->click();
    // In ENTER DATA mode the conversion also appends the converted operation under "M_", with the
    // ranges rounded as in conversionSafe.
    item(w, "ConvDat")->trigger();
    QVERIFY(platform->messages.isEmpty());
    // The converted operation is stored under the metric letter, rounded.
    // (Without a removal rate the first press left the constant as typed.)
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#100-200$.004-.008%1^\r\n"
                                               "M_Drill!HSS@Steel#30-61$.1016-.2032%2.7300^\r\n"));
    QVERIFY(item(w, "MMTo")->isChecked());
    // In ENTER DATA mode the metric tool list holds only "Drill", with no leading empty entry.
    QCOMPARE(items(list(w, 2)), QStringList{"Drill"});

    // Converting back appends an inch line for 98-200 instead of replacing the first, since its
    // ranges differ.
    item(w, "ConvDat")->trigger();
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#100-200$.004-.008%1^\r\n"
                                               "M_Drill!HSS@Steel#30-61$.1016-.2032%2.7300^\r\n"
                                               "I_Drill!HSS@Steel#98-200$.0040-.0080%1.0000^\r\n"));
}

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindow)
#include "tst_speedsfeedswindow.moc"
