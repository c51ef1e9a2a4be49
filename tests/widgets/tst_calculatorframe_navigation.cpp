// Tests of the calculator window frame's ways out on a small calculator
// window: navigation and unloading, the Windows calculator, About, and the
// unit conversion.
#include "calculatorframefixture.h"
#include "support/privatemounts.h"

class TestCalculatorFrameNavigation : public QObject {
    Q_OBJECT

private slots:
    // As in the menus tests, each row starts from beginCase and ends with the program state reset.
    void initTestCase() { registerTestWindows(); }
    void init() { beginCase(); }
    void cleanup() { mx::test::resetProgramState(); }

    // --- Navigation ---
    void navigation_data() {
        // Each row gives the item triggered, the window it must show, and whether leaving first
        // writes form1.ini. Geometry and Speeds + Feeds leave without saving, while Menu and Exit
        // both lead to Form11.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("saves");
        QTest::newRow("oblique saves") << "Obl" << "Form2" << true;
        QTest::newRow("bolt circles save") << "BoltHoles" << "Form8" << true;
        QTest::newRow("sine plates save") << "Sines" << "Form12" << true;
        QTest::newRow("polygons save") << "Poly" << "Form16" << true;
        QTest::newRow("geometry does not save") << "Geometry" << "Form17" << false;
        QTest::newRow("speeds and feeds do not save") << "SpdFd" << "Form19" << false;
        QTest::newRow("menu saves") << "Menu" << "Form11" << true;
        QTest::newRow("exit saves") << "Ext" << "Form11" << true;
    }
    void navigation() {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QFETCH(bool, saves);
        TestWindow* w = showWindow();
        // The checked w->dms and the "8" in Text1 give the saved file and the restored window
        // something to show.
        w->dms->setChecked(true);
        w->Text1->setText(QStringLiteral("8"));
        // The old file is removed, so its existence afterwards shows whether this trigger saved.
        QFile::remove(QStringLiteral("form1.ini"));
        w->action(item)->trigger();
        QVERIFY(!w->isVisible());
        QWidget* shown = Windows::ifLoaded(target);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(QFile::exists(QStringLiteral("form1.ini")), saves);
        if (saves)
            QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                     QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
        // Hidden, not unloaded: it comes back as it was left.
        QCOMPARE(Windows::show(QStringLiteral("Form1")), static_cast<QWidget*>(w));
        QCOMPARE(w->Text1->text(), QStringLiteral("8"));
        // Going to Form2 loads a second TestWindow, because Form2 is built by the same test window
        // class. Every other target leaves the count at one.
        QCOMPARE(TestWindow::loads, target == QLatin1String("Form2") ? 2 : 1);
    }

    void navigateShortcutFromABox() {
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        // Ctrl+U is the Menu item's shortcut. It works from inside a box and leads to Form11.
        QTest::keyClick(w->Text1, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
    }

    void closeThenReopenLoadsAfresh() {
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("5"));
        QFile::remove(QStringLiteral("form1.ini"));
        // Unlike navigating, closing saves, shows Form11 and takes Form1 out of the loaded
        // windows.
        QVERIFY(w->close());
        // Saved, main menu shown, unloaded.
        QVERIFY(QFile::exists(QStringLiteral("form1.ini")));
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form1")));
        QPointer<QWidget> gone(w);
        // The window is destroyed only when deferred deletes run. The QPointer then turns null to
        // prove it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        // The reopened window is a fresh load, the second one, with an empty Text1 and not the "5"
        // left behind.
        TestWindow* again = showWindow();
        QCOMPARE(TestWindow::loads, 2);
        QCOMPARE(again->Text1->text(), QString());
    }

    void unloadAtTheEndOnlySaves() {
        TestWindow* w = loadWindow();
        w->dms->setChecked(true);
        QFile::remove(QStringLiteral("form1.ini"));
        // While the program is ending, unloading still saves but shows no main menu. The flag is
        // cleared before any check, so a failed QCOMPARE cannot leave it set.
        Windows::setEnding(true);
        Windows::unload(QStringLiteral("Form1"));
        Windows::setEnding(false);
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                 QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form11")));
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form1")));
    }

    // --- Windows calculator ---
    void windowsCalculator_data() {
        // Each row gives the list set in the settings, the programs the fake platform can start,
        // the programs expected to be tried in order, and whether a message appears. Trying stops
        // at the first program that starts. In "third one starts", mate-calc is the third default,
        // so defaults.mid(0, 3) are tried. In "none starts", every default is tried.
        QTest::addColumn<QStringList>("listed");  // empty: the default list
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("message");
        const QStringList defaults = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                      "qalculate-gtk", "xcalc"};
        QTest::newRow("first one starts") << QStringList() << QStringList{"gnome-calculator"}
                                          << QStringList{"gnome-calculator"} << false;
        QTest::newRow("third one starts") << QStringList() << QStringList{"mate-calc", "xcalc"}
                                          << defaults.mid(0, 3) << false;
        QTest::newRow("none starts") << QStringList() << QStringList() << defaults << true;
        QTest::newRow("configured list")
            << QStringList{"speedcrunch", "bc-calc"} << QStringList{"bc-calc"}
            << QStringList{"speedcrunch", "bc-calc"} << false;
    }
    // The settings file is reached through folders kept from other users,
    // as one in a home under root's /home is, so that it may name programs:
    // each row runs in a child where they are.
    void windowsCalculator() {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, startable);
        QFETCH(QStringList, tried);
        QFETCH(bool, message);
        // The folder above XDG_CONFIG_HOME is the top of the tree that runWhereKeptFromOthers
        // works in.
        const QString top = QFileInfo(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))).path();
        const auto answer = mx::test::runWhereKeptFromOthers(
            top,
            [&] {
                QSettings settings;
                if (listed.isEmpty())
                    settings.remove(QStringLiteral("Calculators"));
                else
                    settings.setValue(QStringLiteral("Calculators"), listed);
                // The list is written to disk before the window is shown and reads it.
                settings.sync();
                mx::test::PlatformScope platform;
                platform->startablePrograms = startable;
                TestWindow* w = showWindow();
                w->action("WinCalc")->trigger();
                // The programs tried, each message's style and text, and
                // whether the window goes on as it was, each apart.
                QStringList report{platform->startedPrograms.join(u'|')};
                for (const auto& shown : platform->messages)
                    report << QString::number(shown.style) + u' ' + shown.text;
                report << (w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"));
                // The list is removed so it does not reach later rows.
                settings.remove(QStringLiteral("Calculators"));
                return report.join(QChar(0x1e)).toUtf8();
            },
            30);
        // These two answers mean the system cannot give the child such folders, so the row is
        // skipped rather than failed.
        if (answer == mx::test::kNoPrivateMounts || answer == mx::test::kNotKeptFromOthers)
            QSKIP("this system lets the tests keep no folder from other users");
        QVERIFY(answer);
        const QStringList report = QString::fromUtf8(*answer).split(QChar(0x1e));
        // SkipEmptyParts makes an empty first record split into an empty list rather than a list
        // holding one empty string.
        QCOMPARE(report.first().split(u'|', Qt::SkipEmptyParts), tried);
        // There are three records when a message is shown (programs, message, visibility) and two
        // otherwise.
        QCOMPARE(report.size(), message ? 3 : 2);
        if (message) {
            // When none starts, one warning appears, and its text names xcalc, the last program in
            // the default list.
            QVERIFY(report[1].startsWith(QString::number(int(StyleWarning)) + u' '));
            QVERIFY(report[1].contains(QStringLiteral("xcalc")));
        }
        QCOMPARE(report.last(), QStringLiteral("visible"));
    }

    // --- About ---
    void aboutRunsModallyAndIsUnloaded() {
        int loads = 0;
        // The factory counts each load of Form7, so the test can show that About builds a new
        // dialog every time.
        Windows::registerWindow(QStringLiteral("Form7"), [&loads] {
            ++loads;
            auto* d = new QDialog;
            d->setObjectName(QStringLiteral("Form7"));
            return d;
        });
        mx::test::PlatformScope platform;
        bool ran = false;
        // The script runs while the dialog is shown modally. It records whether the dialog is
        // Form7 and visible, then accepts it.
        platform->dialogScripts << [&ran](QDialog& d) {
            ran = d.objectName() == QLatin1String("Form7") && d.isVisible();
            d.accept();
        };
        TestWindow* w = showWindow();
        // Ctrl+A reaches About from the window itself.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(ran);
        // Once it closes, the About window is unloaded rather than kept.
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form7")));
        w->action("About")->trigger();  // no script left: rejected at once
        QCOMPARE(loads, 2);
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form7")));
    }

    // --- Units ---
    void convertUnits_data() {
        // choice is the Combo1 index, and state is a UnitMenuState stored as int. A converted
        // value is written with 15 decimals and no leading zero before the point, so 1 inch
        // becomes 25.400000000000000 and 0 becomes .000000000000000.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<bool>("toMillimeters");
        QTest::addColumn<QString>("expected1");
        QTest::addColumn<QString>("expected2");
        QTest::addColumn<int>("state");  // UnitMenuState
        QTest::addColumn<QString>("label");

        QTest::newRow("inches to millimetres")
            << 0 << "1" << ".5" << true << "25.400000000000000" << "12.700000000000000"
            << int(UnitMenuState::ConvertedToMillimeters) << "Millimeters";
        // 1 / 25.4 = .03937007874015748...: 15 significant digits first
        // (.0393700787401575), then 15 decimals, half away from zero.
        QTest::newRow("millimetres to inches")
            << 0 << "25.4" << "1" << false << "1.000000000000000" << ".039370078740158"
            << int(UnitMenuState::ConvertedToInches) << "Inches";
        // With choice 1, Text2 holds an angle and is left as "30". Only Text1 converts: 2 × 25.4 =
        // 50.8.
        QTest::newRow("angle stays") << 1 << "2" << "30" << true << "50.800000000000000" << "30"
                                     << int(UnitMenuState::ConvertedToMillimeters)
                                     << "Millimeters";
        // One empty box stops the whole conversion, so Text1's "2" stays, the state stays AsTyped,
        // and the label stays empty.
        QTest::newRow("empty input converts nothing")
            << 0 << "2" << "" << true << "2" << "" << int(UnitMenuState::AsTyped) << "";
        QTest::newRow("zero") << 0 << "0" << "3" << true << ".000000000000000"
                              << "76.200000000000000"
                              << int(UnitMenuState::ConvertedToMillimeters) << "Millimeters";
    }
    void convertUnits() {
        QFETCH(int, choice);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(bool, toMillimeters);
        QFETCH(QString, expected1);
        QFETCH(QString, expected2);
        QFETCH(int, state);
        QFETCH(QString, label);
        TestWindow* w = showWindow();
        w->Combo1->setCurrentIndex(choice);
        w->Text1->setText(text1);
        w->Text2->setText(text2);
        w->action(toMillimeters ? "Inches2Millimeters" : "Millimeters2Inches")->trigger();
        QCOMPARE(w->Text1->text(), expected1);
        QCOMPARE(w->Text2->text(), expected2);
        QCOMPARE(int(w->unitMenuState()), state);
        QCOMPARE(w->Label1->text(), label);
        // After converting to millimetres the Inches menu is disabled, and after converting to
        // inches the Millimeters menu is. As typed, both stay enabled.
        const bool inchesEnabled = state != int(UnitMenuState::ConvertedToMillimeters);
        const bool mmEnabled = state != int(UnitMenuState::ConvertedToInches);
        QCOMPARE(w->action("Inches")->isEnabled(), inchesEnabled);
        QCOMPARE(w->action("Millimeters")->isEnabled(), mmEnabled);
        // The calculation runs in every case.
        QCOMPARE(w->presses, 1);
    }

    void convertThereAndBack() {
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1.25"));
        w->Text2->setText(QStringLiteral("3"));
        // 1.25 × 25.4 = 31.75 and 3 × 25.4 = 76.2. Converting back restores both values, now
        // written with 15 decimals.
        w->convertUnits(LengthUnit::Millimeters);
        QCOMPARE(w->Text1->text(), QStringLiteral("31.750000000000000"));
        w->convertUnits(LengthUnit::Inches);
        QCOMPARE(w->Text1->text(), QStringLiteral("1.250000000000000"));
        QCOMPARE(w->Text2->text(), QStringLiteral("3.000000000000000"));
        QCOMPARE(w->unitMenuState(), UnitMenuState::ConvertedToInches);
    }

    void typingAfterConversionResetsTheUnitMenus() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->convertUnits(LengthUnit::Millimeters);
        QCOMPARE(w->unitMenuState(), UnitMenuState::ConvertedToMillimeters);
        w->Text1->setFocus();
        // Typing one key into a box after a conversion returns the state to AsTyped and enables
        // both unit menus again.
        QTest::keyClick(w->Text1, '5');
        QCOMPARE(w->unitMenuState(), UnitMenuState::AsTyped);
        QVERIFY(w->action("Inches")->isEnabled());
        QVERIFY(w->action("Millimeters")->isEnabled());
    }

    void valueTooLargeToConvert() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        // A value of about 1e308 times 25.4 exceeds the largest double. The conversion is refused
        // as a whole, so Text2 is left unconverted too, one message and one beep result, and
        // calculate is not pressed.
        const QString huge = QStringLiteral("9").repeated(308) + QStringLiteral(".5");
        w->Text1->setText(huge);
        w->Text2->setText(QStringLiteral("1"));
        w->convertUnits(LengthUnit::Millimeters);
        QCOMPARE(w->Text1->text(), huge);
        QCOMPARE(w->Text2->text(), QStringLiteral("1"));
        QCOMPARE(w->unitMenuState(), UnitMenuState::AsTyped);
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(w->presses, 0);
    }

    void unitsPopupOnTheRightButtonOnly() {
        TestWindow* w = showWindow();
        // A left click must not open the Units menu. A right click pops it up at the given point.
        w->popUpUnitsMenu(Qt::LeftButton, w->mapToGlobal(QPoint(20, 20)));
        QVERIFY(!QApplication::activePopupWidget());
        w->popUpUnitsMenu(Qt::RightButton, w->mapToGlobal(QPoint(20, 20)));
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(w->menu("Units")));
        // The popup is closed, so it cannot catch input in the next test.
        w->menu("Units")->close();
    }

};

MENSUREX_TEST_MAIN(TestCalculatorFrameNavigation)
#include "tst_calculatorframe_navigation.moc"
