// Tests of the bolt-circle window driven by its controls' names: its menus
// and controls, the calculation from typed inputs to the report and the
// figure, every message with the focus after it, the angles-only box and the
// Units menu, the decimal-places and minutes-and-seconds dialogs, the unit
// conversion and Copy and Paste of the report.
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QTest>

#include "boltcirclewindowdriver.h"
#include "base/globals.h"
#include "widgets/twips.h"

using namespace mx;
using namespace mx::test;

namespace {


QStringList itemNames(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

const QStringList kExampleReport = {
    "Holes:  4", "Chordal Distance:  7.0711", "Angle Spacing:  90" + kDeg, "Diameter Of Circle: 10",
    "Center at: X= 0 , Y= 0", "Start Angle: 45" + kDeg, "Hole 1: X=  3.5355 , Y=  3.5355",
    "Hole 2: X= -3.5355 , Y=  3.5355", "Hole 3: X= -3.5355 , Y= -3.5355",
    "Hole 4: X=  3.5355 , Y= -3.5355"};

}  // namespace

class TestBoltCircleWindow : public QObject {
    Q_OBJECT

    BoltCircleCase case_;

private slots:
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void menusAndControls() {
        BoltCircleDriver f;
        QVERIFY(f.window);
        QCOMPARE(f.window->objectName(), QStringLiteral("Form8"));
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + "Solutions To Bolt Circles");
        QCOMPARE(f.window->client()->size(), twipsSize(7692, 6012));
        QCOMPARE(itemNames(f.window->menuBar()->actions()),
                 (QStringList{"Files", "Edit", "Navigate", "Units", "HelpMe"}));
        QCOMPARE(itemNames(f.window->menu("Files")->actions()),
                 (QStringList{"OpenFile", "SaveFileAs", "-", "PrintIt", "-", "ExitPgm"}));
        QCOMPARE(itemNames(f.window->menu("PrintIt")->actions()), (QStringList{"EntFrm", "TextOnly", "Both"}));
        QCOMPARE(itemNames(f.window->menu("Edit")->actions()), (QStringList{"Copy", "Paste", "-", "RoundNumbers"}));
        QCOMPARE(itemNames(f.window->menu("Navigate")->actions()),
                 (QStringList{"GoToRight", "GoToOblique", "Sines", "Poly", "Geometry", "SpdFd", "WinCalc", "-",
                              "Menu"}));
        QCOMPARE(itemNames(f.window->menu("Units")->actions()), (QStringList{"Inches", "-", "Millimeters"}));
        QCOMPARE(itemNames(f.window->menu("HelpMe")->actions()), QStringList{"AboutIt"});
        const QList<std::pair<const char*, const char*>> keys = {
            {"OpenFile", "Ctrl+Z"}, {"SaveFileAs", "Ctrl+V"}, {"EntFrm", "Ctrl+P"}, {"TextOnly", "Ctrl+T"},
            {"Both", "Ctrl+B"},     {"ExitPgm", "Ctrl+E"},    {"RoundNumbers", "Ctrl+N"}, {"AboutIt", "Ctrl+A"}};
        for (const auto& [name, key] : keys)
            QCOMPARE(f.action(name)->shortcut(), QKeySequence(QString::fromLatin1(key)));
        QCOMPARE(f.action("TextOnly")->text(), QStringLiteral("Repor&t"));
        QCOMPARE(f.window->menu("PrintIt")->title(), QStringLiteral("&Print"));

        // At load every box and the unit label are empty, both boxes unticked,
        // Round Numbers off, the figure the empty circle.
        for (QLineEdit* box : f.inputBoxes()) QVERIFY(box->text().isEmpty());
        QVERIFY(f.report()->toPlainText().isEmpty());
        QVERIFY(f.unitLabel()->text().isEmpty());
        QCOMPARE(f.unitLabel()->parentWidget(), static_cast<QWidget*>(f.picture()));
        QVERIFY(!f.anglesOnlyCheck()->isChecked() && !f.addDmsCheck()->isChecked());
        QCOMPARE(f.anglesOnlyCheck()->text(), QStringLiteral("Display Angles Only"));
        QCOMPARE(f.anglesOnlyCheck()->toolTip(), QStringLiteral("Toggles between Angles and Coordinates"));
        QCOMPARE(f.addDmsCheck()->text(), QStringLiteral("Add D/M/S"));
        QCOMPARE(f.get<QPushButton>("Command1")->text(), QStringLiteral("&Calculate!"));
        QVERIFY(f.get<QPushButton>("Command1")->isDefault());
        QVERIFY(!f.action("RoundNumbers")->isEnabled());
        QVERIFY(f.figureIsEmptyCircle());
        auto* twin = f.get<PictureBox>("Picture2");
        QVERIFY(twin && !twin->isVisible());
        QCOMPARE(twin->geometry(), f.picture()->geometry());
        QCOMPARE(f.picture()->geometry(), twipsRect(240, 2160, 3612, 3612));
        for (int n = 1; n <= 5; ++n) QCOMPARE(f.get<QLabel>(QStringLiteral("Label%1").arg(n))->parentWidget(), f.window->client());
        saveScreenshot(f.window, QStringLiteral("boltcircle_empty"));
    }

    // From typed inputs to the report, the focus back in the X box.
    void calculation_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<bool>("anglesOnly");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("coordinates") << QStringList{"0", "0", "10", "4", "45"} << false << kExampleReport
                                     << "boltcircle_coordinates";
        QTest::newRow("angles only")
            << QStringList{"0", "0", "10", "12", "350"} << true
            << QStringList{"Holes:  12", "Chordal Distance:  2.5882", "Angle Spacing:  30.0000" + kDeg,
                           "Diameter Of Circle: 10", "Center at: X=  0 , Y=  0", "Hole 1=  350" + kDeg,
                           "Hole 2=  20" + kDeg, "Hole 3=  50" + kDeg, "Hole 4=  80" + kDeg,
                           "Hole 5=  110" + kDeg, "Hole 6=  140" + kDeg, "Hole 7=  170" + kDeg,
                           "Hole 8=  200" + kDeg, "Hole 9=  230" + kDeg, "Hole 10=  260" + kDeg,
                           "Hole 11=  290" + kDeg, "Hole 12=  320" + kDeg}
            << "boltcircle_anglesonly";
        // Hole 1 is the start angle as typed, the later holes lose 360° once
        // (460°, 550°, 640°); a diameter of 2 gives a chord of root 2.
        QTest::newRow("angles only, start 370")
            << QStringList{"0", "0", "2", "4", "370"} << true
            << QStringList{"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000" + kDeg,
                           "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1=  370" + kDeg,
                           "Hole 2=  100" + kDeg, "Hole 3=  190" + kDeg, "Hole 4=  280" + kDeg}
            << "";
        // 360° is not 0: the centre line has a blank before its comma.
        QTest::newRow("coordinates, start 360")
            << QStringList{"0", "0", "2", "4", "360"} << false
            << QStringList{"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90" + kDeg,
                           "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: 360" + kDeg,
                           "Hole 1: X=  1 , Y=  0", "Hole 2: X=  0 , Y=  1", "Hole 3: X= -1 , Y=  0",
                           "Hole 4: X=  0 , Y= -1"}
            << "";
        // The start angle in the program's own degrees text is read as 12.5.
        QTest::newRow("degrees text start")
            << QStringList{"0", "0", "10", "4", "-"} << false
            << QStringList{"Holes:  4", "Chordal Distance:  7.0711", "Angle Spacing:  90" + kDeg,
                           "Diameter Of Circle: 10", "Center at: X= 0 , Y= 0", "Start Angle:  12.5" + kDeg,
                           "Hole 1: X=  4.8815 , Y=  1.0822", "Hole 2: X= -1.0822 , Y=  4.8815",
                           "Hole 3: X= -4.8815 , Y= -1.0822", "Hole 4: X=  1.0822 , Y= -4.8815"}
            << "";
    }
    void calculation() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, anglesOnly);
        QFETCH(QStringList, report);
        QFETCH(QString, screenshot);
        BoltCircleDriver f;
        if (inputs[4] == "-") f.startAngleBox()->setText(" 12" + kDeg + "  30'");  // no key types a degree sign
        if (anglesOnly) {
            for (int i = 0; i < 4; ++i) f.type(f.inputBoxes()[i], inputs[i]);
            f.click(f.anglesOnlyCheck());  // calculates at once
            f.type(f.startAngleBox(), inputs[4]);
            QVERIFY(f.report()->toPlainText().isEmpty());  // the change cleared it
        }
        f.calculate(inputs);
        QCOMPARE(f.report()->toPlainText(), reportText(report));
        QVERIFY(case_.platform().messages.isEmpty());
        QVERIFY(f.focusedWithAllSelected(f.centreXBox()));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text1"));
        QVERIFY(f.action("RoundNumbers")->isEnabled());
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + "Solutions To Bolt Circles");
        if (inputs[4] == "-") QCOMPARE(f.startAngleBox()->text(), QStringLiteral(" 12.5"));
        if (!screenshot.isEmpty()) saveScreenshot(f.window, screenshot);

        // Any change of an input clears the report, the unit label and the figure.
        f.type(f.diameterBox(), QStringLiteral("20"));
        QVERIFY(f.report()->toPlainText().isEmpty());
        QVERIFY(f.figureIsEmptyCircle());
    }

    // Every message of the calculation and of the key filters: text, style,
    // beep, and where the focus is left.
    void messages_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("focusBox");  // the box left with the focus, "" none
        QTest::addColumn<QStringList>("boxesAfter");
        const QString incomplete = QStringLiteral("The Form Has Not Been Completed!");
        QTest::newRow("X empty") << QStringList{"", "0", "10", "4", "0"} << incomplete << 48 << ""
                                 << QStringList{"", "0", "10", "4", "0"};
        QTest::newRow("holes empty") << QStringList{"1", "2", "3", "", ""} << incomplete << 48 << ""
                                     << QStringList{"1", "2", "3", "", ""};
        QTest::newRow("diameter 0") << QStringList{"1", "2", "0", "4", ""}
                                    << QStringLiteral("Diameter Must Be Greater Than Zero") << 48 << "Text3"
                                    << QStringList{"1", "2", "0", "4", ""};
        QTest::newRow("holes 0") << QStringList{"1", "2", "3", "0", ""}
                                 << QStringLiteral("Number Of Holes Must Be Greater Than Zero") << 48 << "Text4"
                                 << QStringList{"1", "2", "3", "0", ""};
        // 32768 holes do not fit the hole numbers; what was typed stays to be mended.
        const QString tooManyHoles =
            QStringLiteral("An Unexpected Error Has Occured.\nTry Reducing the Number of Holes In The Pattern.");
        QTest::newRow("32768 holes") << QStringList{"1", "2", "3", "32768", "5"} << tooManyHoles << 48 << "Text1"
                                     << QStringList{"1", "2", "3", "32768", "5"};
        // A diameter whose chord a double cannot hold is no fault of the holes.
        const QString tooLarge = QStringLiteral("The value is too large to calculate.");
        QTest::newRow("diameter 1E308") << QStringList{"1", "2", "1E308", "4", "5"} << tooLarge << 48 << "Text1"
                                        << QStringList{"1", "2", "1E308", "4", "5"};
        QTest::newRow("centre beyond a double") << QStringList{"-1" + QString(400, '0'), "2", "3", "4", "5"}
                                                << tooLarge << 48 << "Text1"
                                                << QStringList{"-1" + QString(400, '0'), "2", "3", "4", "5"};
        // "00" holes pass the check on the text "0" and end without a word;
        // the empty start angle has become "0".
        QTest::newRow("00 holes") << QStringList{"1", "2", "3", "00", ""} << QString() << 0 << ""
                                  << QStringList{"1", "2", "3", "00", "0"};
    }
    void messages() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, focusBox);
        QFETCH(QStringList, boxesAfter);
        BoltCircleDriver f;
        for (int i = 0; i < 5; ++i) f.inputBoxes()[i]->setText(inputs[i]);
        f.centreYBox()->setFocus();
        QApplication::processEvents();
        ScriptedPlatform& p = case_.platform();
        p.clearRecords();
        f.pressEnter();
        if (message.isEmpty()) {
            QVERIFY(p.messages.isEmpty());
            QCOMPARE(p.beeps, 0);
        } else {
            QCOMPARE(p.messageTexts(), QStringList{message});
            QCOMPARE(p.messages[0].style, style);
            QCOMPARE(p.messages[0].title, QStringLiteral("Mensurex"));
            QCOMPARE(p.beeps, 1);
        }
        for (int i = 0; i < 5; ++i) QCOMPARE(f.inputBoxes()[i]->text(), boxesAfter[i]);
        QVERIFY(f.report()->toPlainText().isEmpty());
        QVERIFY(f.figureIsEmptyCircle());
        QVERIFY(!f.anglesOnlyCheck()->isChecked());
        if (!focusBox.isEmpty()) QVERIFY(f.focusedWithAllSelected(f.box(focusBox)));
    }

    // The report box lets the focus go as every other box does: Tab and
    // Ctrl+Tab on, Shift+Tab back; nothing is typed into the report.
    void reportBoxLetsFocusGo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "Text1";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Check1";
        QTest::newRow("Shift+Tab as Tab with Shift") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "Check1";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "Text1";
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                        << "Check1";
    }
    void reportBoxLetsFocusGo() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusAfter);
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "45"});
        const QString report = f.report()->toPlainText();
        f.report()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.report());
        QTest::keyClick(f.report(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(focus ? focus->objectName() : QString(), focusAfter);
        QCOMPARE(f.report()->toPlainText(), report);
    }

    void keyFilterMessages_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("second point") << "Text3" << "1.2." << "1.2" << "Only one instance of \".\" allowed";
        QTest::newRow("second point in the start angle") << "Text5" << "1.." << "1." << "Only one instance of \".\" allowed";
        // A "-" goes in front of the number; a second one is refused.
        QTest::newRow("second minus") << "Text1" << "5--" << "-5" << "Only one instance of \"-\" allowed";
        QTest::newRow("letter in the holes") << "Text4" << "1x2" << "12" << "";
    }
    void keyFilterMessages() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, message);
        BoltCircleDriver f;
        f.type(f.box(box), keys);
        QCOMPARE(f.box(box)->text(), text);
        ScriptedPlatform& p = case_.platform();
        if (message.isEmpty()) {
            QVERIFY(p.messages.isEmpty());
        } else {
            QCOMPARE(p.messageTexts(), QStringList{message});
            QCOMPARE(p.messages[0].style, int(StylePlain));
        }
        QVERIFY(p.beeps >= 1);
    }

    // "Display Angles Only" both ways: the Units menu goes off and on, the
    // report follows at once.
    void anglesOnlyBothWays() {
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "45"});
        f.click(f.anglesOnlyCheck());
        QVERIFY(f.anglesOnlyCheck()->isChecked());
        QVERIFY(!f.unitsMenu()->isEnabled());
        QVERIFY(f.report()->toPlainText().startsWith("Holes:  4\nChordal Distance:  7.0711\nAngle Spacing:  90.0000"));
        QVERIFY(f.report()->toPlainText().endsWith("Hole 4=  315" + kDeg + "\n"));
        // The Units menu does not pop up over the figure either.
        QTest::mouseClick(f.picture(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(!f.window->menu("Units")->isVisible());
        saveScreenshot(f.window, QStringLiteral("boltcircle_anglesonly_example"));

        f.click(f.anglesOnlyCheck());
        QVERIFY(!f.anglesOnlyCheck()->isChecked());
        QVERIFY(f.unitsMenu()->isEnabled());
        QCOMPARE(f.report()->toPlainText(), reportText(kExampleReport));
        QVERIFY(case_.platform().messages.isEmpty());
        QTest::mouseClick(f.picture(), Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(f.window->menu("Units")->isVisible());
        f.window->menu("Units")->close();
    }

    // Turning angles-only mode on with a missing diameter or hole count: the
    // message (plain), the centre boxes "0", the box unticked; a diameter of
    // "0" gives the message twice (the untick runs the check again).
    void anglesOnlyRefused_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("holes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focusBox");  // the box left with the focus, "" none
        const QString diameter = QStringLiteral("Diameter Must Be Greater Than Zero");
        const QString holes = QStringLiteral("Number Of Holes Must Be Greater Than Zero");
        QTest::newRow("diameter 0") << "0" << "4" << QStringList{diameter, diameter} << "Text3";
        QTest::newRow("diameter empty") << "" << "4" << QStringList{diameter} << "Text3";
        QTest::newRow("holes 0") << "5" << "0" << QStringList{holes, holes} << "Text4";
        QTest::newRow("holes empty") << "5" << "" << QStringList{holes} << "Text4";
    }
    void anglesOnlyRefused() {
        QFETCH(QString, diameter);
        QFETCH(QString, holes);
        QFETCH(QStringList, messages);
        QFETCH(QString, focusBox);
        BoltCircleDriver f;
        f.centreXBox()->setText(QStringLiteral("7"));
        f.diameterBox()->setText(diameter);
        f.holesBox()->setText(holes);
        f.click(f.anglesOnlyCheck());
        ScriptedPlatform& p = case_.platform();
        QCOMPARE(p.messageTexts(), messages);
        for (const auto& m : p.messages) QCOMPARE(m.style, int(StylePlain));
        QCOMPARE(p.beeps, messages.size());
        QVERIFY(!f.anglesOnlyCheck()->isChecked());
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("0"));
        QCOMPARE(f.centreYBox()->text(), QStringLiteral("0"));
        QVERIFY(f.unitsMenu()->isEnabled());
        QVERIFY(f.report()->toPlainText().isEmpty());
        QVERIFY(f.focusedWithAllSelected(f.box(focusBox)));
    }

    // Angles-only mode takes a diameter of "0"; a failed check there leaves the
    // mode, whose handler fills the centre and calculates again in coordinates.
    void anglesOnlyDiameterZeroAndFallBack() {
        BoltCircleDriver f;
        f.diameterBox()->setText(QStringLiteral("10"));
        f.holesBox()->setText(QStringLiteral("2"));
        f.click(f.anglesOnlyCheck());
        f.calculate({"-", "-", "0", "-", "90"});
        QCOMPARE(f.report()->toPlainText(),
                 reportText({"Holes:  2", "Chordal Distance:  .0000", "Angle Spacing:  180.0000" + kDeg,
                             "Diameter Of Circle: 0", "Center at: X=  0 , Y=  0", "Hole 1=  90" + kDeg,
                             "Hole 2=  270" + kDeg}));
        QVERIFY(case_.platform().messages.isEmpty());

        // An empty X in angles-only mode: the message, then coordinates.
        f.calculate({"", "-", "8", "-", "-"});
        QCOMPARE(case_.platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
        QVERIFY(!f.anglesOnlyCheck()->isChecked());
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("0"));
        QVERIFY(f.report()->toPlainText().startsWith("Holes:  2\nChordal Distance:  8\n"));
        QVERIFY(f.unitsMenu()->isEnabled());
    }

    // "Round Numbers": OK stores the pick and recalculates; Cancel keeps the
    // places and recalculates too; closing writes them to boltcirc.ini.
    void roundNumbersDialog() {
        BoltCircleDriver f;
        QVERIFY(!f.action("RoundNumbers")->isEnabled());
        f.calculate({"0", "0", "10", "4", "45"});
        QVERIFY(f.action("RoundNumbers")->isEnabled());
        ScriptedPlatform& p = case_.platform();
        QString shownText, shownTitle;
        p.dialogScripts << [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("Form9"));
            shownTitle = d.windowTitle();
            auto* list = d.findChild<QComboBox*>(QStringLiteral("Combo1"));
            shownText = list->currentText();
            QCOMPARE(list->count(), 15);
            list->setCurrentIndex(list->findText(QStringLiteral("2")));
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        };
        f.action("RoundNumbers")->trigger();
        QCOMPARE(shownTitle, mx::kTitlePrefix + "Round Numbers");
        QCOMPARE(shownText, QStringLiteral("4"));
        QCOMPARE(globals().boltCircleRounding, QStringLiteral("2"));
        QVERIFY(f.report()->toPlainText().contains("Chordal Distance:  7.07\n"));
        QVERIFY(f.report()->toPlainText().contains("Hole 1: X=  3.54 , Y=  3.54\n"));

        // Cancel: the last pick shows, nothing is stored, the report is redone.
        p.dialogScripts << [&](QDialog& d) {
            auto* list = d.findChild<QComboBox*>(QStringLiteral("Combo1"));
            shownText = list->currentText();
            list->setCurrentIndex(list->findText(QStringLiteral("9")));
            d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        };
        f.report()->clear();
        f.action("RoundNumbers")->trigger();
        QCOMPARE(shownText, QStringLiteral("2"));
        QCOMPARE(globals().boltCircleRounding, QStringLiteral("2"));
        QVERIFY(f.report()->toPlainText().contains("Chordal Distance:  7.07\n"));
        QVERIFY(p.messages.isEmpty());
        QVERIFY(f.window->close());
        QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), QByteArray("Rounding=2\r\n"));
    }

    // "Add D/M/S": the start angle cut to whole degrees, minutes and seconds
    // added on OK, 60 refused; no calculation follows.
    void minutesSecondsDialog() {
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "12.75"});
        ScriptedPlatform& p = case_.platform();
        QString label, degrees, title;
        p.dialogScripts << [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("Form15"));
            title = d.windowTitle();
            label = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            degrees = d.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
            QCOMPARE(f.startAngleBox()->text(), QStringLiteral("12"));  // cut in the owner too
            auto* minutes = d.findChild<QLineEdit*>(QStringLiteral("Text2"));
            auto* seconds = d.findChild<QLineEdit*>(QStringLiteral("Text3"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(minutes));
            QTest::keyClicks(minutes, QStringLiteral("60"));
            QTest::keyClicks(seconds, QStringLiteral("45"));
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            QVERIFY(d.isVisible());  // refused: the dialog stays
            minutes->setText(QStringLiteral("30"));
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        };
        f.click(f.addDmsCheck());
        QCOMPARE(title, mx::kTitlePrefix + "Add Minutes And Seconds");
        QCOMPARE(label, QStringLiteral("Degrees"));
        QCOMPARE(degrees, QStringLiteral("12"));
        QCOMPARE(p.messageTexts(),
                 QStringList{"These Values Will Not Work. Neither Minutes NOR\nSeconds Can Be Equal To, Or "
                             "Greater Than 60.\""});
        QCOMPARE(p.messages[0].style, int(StylePlain));
        QCOMPARE(f.startAngleBox()->text(), QStringLiteral("12.5125"));
        QVERIFY(!f.addDmsCheck()->isChecked());
        QVERIFY(f.report()->toPlainText().isEmpty());  // cleared by the change, not redone

        // Cancel: unticked, the whole degrees stay.
        f.startAngleBox()->setText(QStringLiteral("7.5"));
        p.dialogScripts << [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command2"))->click(); };
        f.click(f.addDmsCheck());
        QVERIFY(!f.addDmsCheck()->isChecked());
        QCOMPARE(f.startAngleBox()->text(), QStringLiteral("7"));
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("0"));
    }

    // Inches to millimetres and back: the three length boxes, the label, the
    // submenus and a new report; the holes and the angle stay.
    void unitsBothWays() {
        BoltCircleDriver f;
        f.calculate({"1", "-2", "3", "4", "30"});
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("25.400000000000000"));
        QCOMPARE(f.centreYBox()->text(), QStringLiteral("-50.800000000000000"));
        QCOMPARE(f.diameterBox()->text(), QStringLiteral("76.200000000000000"));
        QCOMPARE(f.holesBox()->text(), QStringLiteral("4"));
        QCOMPARE(f.startAngleBox()->text(), QStringLiteral("30"));
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        QVERIFY(!f.window->menu("Inches")->menuAction()->isEnabled());
        QVERIFY(f.window->menu("Millimeters")->menuAction()->isEnabled());
        // 38.1 cos 30° + 25.4 = 58.39557, 38.1 sin 30° - 50.8 = -31.75.
        QVERIFY(f.report()->toPlainText().contains("Diameter Of Circle: 76.2\n"));
        QVERIFY(f.report()->toPlainText().contains("Hole 1: X=  58.3956 , Y= -31.75\n"));
        saveScreenshot(f.window, QStringLiteral("boltcircle_millimeters"));

        f.action("Millimeters2Inches")->trigger();
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("1.000000000000000"));
        QCOMPARE(f.centreYBox()->text(), QStringLiteral("-2.000000000000000"));
        QCOMPARE(f.diameterBox()->text(), QStringLiteral("3.000000000000000"));
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Inches"));
        QVERIFY(f.window->menu("Inches")->menuAction()->isEnabled());
        QVERIFY(!f.window->menu("Millimeters")->menuAction()->isEnabled());
        QVERIFY(f.report()->toPlainText().contains("Diameter Of Circle: 3\n"));
        QVERIFY(case_.platform().messages.isEmpty());
    }

    void unitsEdgeCases() {
        BoltCircleDriver f;
        // An empty diameter: nothing converted, the calculation's message.
        f.calculate({"1", "2", "", "4", "0"});
        case_.platform().clearRecords();
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.centreXBox()->text(), QStringLiteral("1"));
        QVERIFY(f.unitLabel()->text().isEmpty());
        QVERIFY(f.window->menu("Inches")->menuAction()->isEnabled());
        QCOMPARE(case_.platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
        // An empty start angle: the calculation writes "0", which clears the label.
        f.diameterBox()->setText(QStringLiteral("3"));
        f.startAngleBox()->clear();
        case_.platform().clearRecords();
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.startAngleBox()->text(), QStringLiteral("0"));
        QVERIFY(f.unitLabel()->text().isEmpty());
        QVERIFY(!f.report()->toPlainText().isEmpty());
        // A typed key puts both submenus back.
        f.type(f.holesBox(), QStringLiteral("6"));
        QVERIFY(f.window->menu("Inches")->menuAction()->isEnabled());
        QVERIFY(f.window->menu("Millimeters")->menuAction()->isEnabled());
    }

    // Copy takes the report's selection only; Paste replaces the whole report,
    // line breaks kept. The menu shortcuts beat the report box's own.
    void copyAndPasteTheReport() {
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "45"});
        QPlainTextEdit* report = f.report();
        report->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(globals().focusedBox, QStringLiteral("Text6"));
        QVERIFY(!report->textCursor().hasSelection());
        QTextCursor cursor(report->document());
        cursor.movePosition(QTextCursor::NextBlock);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
        report->setTextCursor(cursor);
        f.action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Chordal Distance:  7.0711\nAngle Spacing:  90") + kDeg + "\n");

        QGuiApplication::clipboard()->setText(QStringLiteral("first\nsecond\n"));
        f.action("Paste")->trigger();
        QCOMPARE(report->toPlainText(), QStringLiteral("first\nsecond\n"));

        // An input box: Copy takes its whole text, Paste only a first line.
        f.diameterBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        f.action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
        QGuiApplication::clipboard()->setText(QStringLiteral("12\n13"));
        f.action("Paste")->trigger();
        QCOMPARE(f.diameterBox()->text(), QStringLiteral("12"));

        // Ctrl+V in the report is Save As (refused: the change cleared the report).
        case_.platform().clearRecords();
        report->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(report, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(case_.platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
        QCOMPARE(case_.platform().messages[0].style, int(StylePlain));
        QVERIFY(report->toPlainText().isEmpty());
    }

    // The Edit menu's Paste leaves the caret after what it put in, in the
    // report as in an input box, so the keys typed next follow it; a report
    // the window writes, again, reads from its start.
    void typingAfterAPasteFollowsIt_data() {
        QTest::addColumn<QString>("how");  // "paste" over the example's, or "calculate" it again
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // the box's text then ("": the example's report)
        QTest::addColumn<int>("caret");
        QTest::newRow("a paste into the report, then a key")
            << "paste" << "Text6" << "first\nsecond" << "x" << "first\nsecondx" << 13;
        QTest::newRow("a paste of 12 into the diameter, then 5") << "paste" << "Text3" << "12" << "5" << "125" << 3;
        QTest::newRow("the report calculated again") << "calculate" << "Text6" << "" << "" << "" << 0;
    }
    void typingAfterAPasteFollowsIt() {
        QFETCH(QString, how);
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        BoltCircleDriver f;
        f.calculate({"0", "0", "10", "4", "45"});
        const QString report = f.report()->toPlainText();
        QCOMPARE(report.split('\n').mid(0, kExampleReport.size()), kExampleReport);
        QWidget* target = f.get<QWidget>(box);
        target->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(globals().focusedBox, box);
        if (how == "paste") {
            QGuiApplication::clipboard()->setText(clipboard);
            f.action("Paste")->trigger();
        } else {
            f.pressEnter();
        }
        QTest::keyClicks(target, typed);
        if (auto* line = qobject_cast<QLineEdit*>(target)) {
            QCOMPARE(line->text(), expected);
            QCOMPARE(line->cursorPosition(), caret);
        } else {
            QCOMPARE(f.report()->toPlainText(), expected.isEmpty() ? report : expected);
            QCOMPARE(f.report()->textCursor().position(), caret);
        }
    }

    // The figure: the dash-dot circle, the start line to hole 1, a marker at
    // every hole, numbers up to 40 holes.
    void figure_data() {
        QTest::addColumn<QString>("holes");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QPointF>("firstHole");
        QTest::addColumn<bool>("numbered");
        QTest::newRow("start 0") << "6" << "0" << QPointF(3206, 1806) << true;
        QTest::newRow("start 90") << "6" << "90" << QPointF(1806, 406) << true;
        QTest::newRow("one hole") << "1" << "0" << QPointF(3206, 1806) << true;
        QTest::newRow("40 holes") << "40" << "0" << QPointF(3206, 1806) << true;
        QTest::newRow("41 holes") << "41" << "330" << QPointF(1806 + 1400 * std::sqrt(3.0) / 2, 1806 + 700)
                                  << false;
    }
    void figure() {
        QFETCH(QString, holes);
        QFETCH(QString, start);
        QFETCH(QPointF, firstHole);
        QFETCH(bool, numbered);
        BoltCircleDriver f;
        f.calculate({"3", "4", "25", holes, start});
        const int n = holes.toInt();
        const auto circles = f.ops(PictureBox::Op::Circle);
        QCOMPARE(circles.size(), 1 + n);
        QCOMPARE(circles[0].style, PictureBox::LineStyle::DashDot);
        QCOMPARE(circles[0].from, QPointF(1806, 1806));
        QCOMPARE(circles[0].radius, 1400.0);
        QCOMPARE(circles[0].color, QColor(0, 0, 255));
        const auto lines = f.ops(PictureBox::Op::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].color, QColor(255, 150, 150));
        QCOMPARE(lines[0].style, PictureBox::LineStyle::Solid);
        QCOMPARE(lines[0].from, QPointF(1806, 1806));
        QVERIFY(std::abs(lines[0].to.x() - firstHole.x()) < 1e-6 && std::abs(lines[0].to.y() - firstHole.y()) < 1e-6);
        for (int k = 1; k <= n; ++k) {
            // Hole k at start + (k - 1) x 360 / n, counter-clockwise.
            const double a = (start.toDouble() + (k - 1) * 360.0 / n) * std::numbers::pi / 180;
            const QPointF expected(1806 + 1400 * std::cos(a), 1806 - 1400 * std::sin(a));
            QVERIFY(std::abs(circles[k].from.x() - expected.x()) < 1e-6);
            QVERIFY(std::abs(circles[k].from.y() - expected.y()) < 1e-6);
            QCOMPARE(circles[k].radius, 100.0);
            QCOMPARE(circles[k].style, PictureBox::LineStyle::Solid);
        }
        const auto texts = f.ops(PictureBox::Op::Text);
        QCOMPARE(texts.size(), numbered ? n - 1 : 0);
        for (int i = 0; i < texts.size(); ++i) {
            const int k = i + 2;
            QCOMPARE(texts[i].text, QStringLiteral(" %1").arg(k));
            const double a = (start.toDouble() + (k - 1) * 360.0 / n) * std::numbers::pi / 180;
            QVERIFY(std::abs(texts[i].from.x() - (1706 + 1175 * std::cos(a))) < 1e-6);
            QVERIFY(std::abs(texts[i].from.y() - (1706 - 1175 * std::sin(a))) < 1e-6);
        }
        // The report lists every hole, numbered or not.
        QVERIFY(f.report()->toPlainText().contains(QStringLiteral("\nHole %1: X=").arg(n)));
        if (n >= 40) saveScreenshot(f.window, QStringLiteral("boltcircle_%1holes").arg(n));
    }
};

MENSUREX_TEST_MAIN(TestBoltCircleWindow)
#include "tst_boltcirclewindow.moc"
#include <numbers>
