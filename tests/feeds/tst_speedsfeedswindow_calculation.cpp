// The speeds-and-feeds window driven by the names of its controls: its load
// and the press of Calculate.
#include "speedsfeedsfixture.h"

class TestSpeedsFeedsWindowCalculation : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after every test function, and again for each data row,
    // so each case starts from the fixture's fresh state.
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // --- The load ---
    void loadState() {
        // The scope lasts the whole case and records what the window raises: its message boxes
        // with style, title and text, and its beeps. The later checks read these records.
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Form19"));
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + " Mill Speeds and Feeds");
        QCOMPARE(w->client()->size(), twipsSize(8064, 4236));
        // Loading with no data file present creates an empty Mill.dat.
        QVERIFY(QFile::exists("Mill.dat"));
        QCOMPARE(fileBytes("Mill.dat"), QByteArray());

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
        // Both Edit items start disabled. ConvDat is enabled only once Calculate has been pressed,
        // and DelDat only once a stored operation is picked in ENTER DATA mode (see clearAll).
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QVERIFY(!item(w, "DelDat")->isEnabled());
        QCOMPARE(item(w, "InchTo")->text(), QStringLiteral("Enter Inch Data"));
        QCOMPARE(item(w, "MMTo")->text(), QStringLiteral("Enter Metric Data"));
        QVERIFY(item(w, "InchTo")->isChecked());
        QVERIFY(!item(w, "MMTo")->isChecked());
        QCOMPARE(item(w, "DataOp")->text(), QStringLiteral("ENTER New INCH Data"));
        QVERIFY(!item(w, "DataOp")->isChecked());
        QVERIFY(item(w, "ConvDat")->shortcut().isEmpty());

        // With an empty Mill.dat, each of the three name lists holds one empty item.
        QCOMPARE(items(machineList(w)), QStringList{"Mill"});
        QCOMPARE(machineList(w)->currentText(), QStringLiteral("Mill"));
        for (QComboBox* l : {toolList(w), toolMaterialList(w), materialList(w)}) QCOMPARE(items(l), QStringList{""});
        for (QLineEdit* b : allBoxes(w)) QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        // At load (SAFE mode) the name boxes are visible but read-only; clearAll shows they become
        // editable only in ENTER DATA mode.
        for (QLineEdit* b : operationBoxes(w) + resultBoxes(w)) QVERIFY(b->isReadOnly());
        for (QLineEdit* b : inputBoxes(w)) QVERIFY(!b->isReadOnly());
        for (QLineEdit* b : nameBoxes(w)) QVERIFY(b->isVisible());
        QCOMPARE(operationsFrame(w)->title(), QStringLiteral("Operations (Mode: SAFE)"));
        QCOMPARE(requiredDataFrame(w)->title(), QStringLiteral("REQUIRED DATA (Units: INCHES)"));
        QCOMPARE(removalRateFrame(w)->title(), QStringLiteral("To Calculate Metal Removal Rate"));
        QCOMPARE(powerFrame(w)->title(), QStringLiteral("To Calculate Required H.P."));
        QCOMPARE(resultsFrame(w)->title(), QStringLiteral("Results"));
        QCOMPARE(cuttingTimeFrame(w)->title(), QStringLiteral("To Calculate Cutting Time"));
        QCOMPARE(calculateButton(w)->text(), QStringLiteral("Calculate!"));
        QCOMPARE(clearButton(w)->text(), QStringLiteral("Clear &All"));
        // Calculate is the default button, which is how Return in a box presses it
        // (enterPressesCalculate).
        QVERIFY(calculateButton(w)->isDefault());
        const std::pair<QLineEdit*, const char*> tips[] = {{spindleSpeedBox(w), "Revolutions Per Minute"},
                                                           {feedRateBox(w), "Inches Per Minute"},
                                                           {removalRateBox(w), "Metal Removal Rate"},
                                                           {powerBox(w), "Required Horse Power"}};
        for (const auto& [b, tip] : tips) QCOMPARE(b->toolTip(), QString::fromLatin1(tip));
        QCOMPARE(spindleSpeedLabel(w)->toolTip(), QStringLiteral("Revolutions Per Minute"));
        QCOMPARE(powerLabel(w)->toolTip(), QStringLiteral("Required Horse Power"));
        QVERIFY(platform->messages.isEmpty());
    }

    void tabOrder() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        machineList(w)->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        // The tab chain has 18 stops, so 17 Tabs from Combo1 visit each stop once and wrap back to
        // Combo1. The name lists Combo2 to Combo4 are not stops; the boxes over them (Text17 to
        // Text19) are.
        for (int i = 0; i < 17; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Combo1", "Text17", "Text18", "Text19", "Text1", "Text2", "Text9", "Text3",
                                       "Text4", "Text5", "Text6", "Text7", "Text8", "Text14", "Text15", "Command1",
                                       "Command2", "Combo1"}));
        // A box reached from the keyboard has its whole text selected; the
        // frame's focusedBox is not this window's.
        toolDiameterBox(w)->setText("12.5");
        machineList(w)->setFocus();
        // Nine Tabs from Combo1 reach the tenth stop in the order above, Text5, the tool diameter
        // box.
        for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolDiameterBox(w)));
        QCOMPARE(toolDiameterBox(w)->selectedText(), QStringLiteral("12.5"));
        QVERIFY(globals().focusedBox.isEmpty());
    }

    // --- The press ---
    void enterPressesCalculate() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // 12 x 100 / (pi x .5) = 763.94, shown as "763.9"; 763.94 x .004 x 2 = 6.11, shown as
        // "6.1". Both results are rounded to one decimal.
        type(surfaceSpeedBox(w), "100");
        type(feedPerToothBox(w), ".004");
        type(toolDiameterBox(w), ".5");
        type(teethBox(w), "2");
        // Return in the last input box presses the default Calculate button.
        QTest::keyClick(teethBox(w), Qt::Key_Return);
        QCOMPARE(texts({spindleSpeedBox(w), feedRateBox(w)}), (QStringList{"763.9", "6.1"}));
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(platform->messages.isEmpty());
    }

    // A press with every box empty raises no message and still enables ConvDat. A press with only
    // some inputs filled asks for the first missing one instead (see messages, row "speed").
    void emptyPressEnablesTheConversion() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        calculateButton(w)->click();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(item(w, "ConvDat")->isEnabled());
        for (QLineEdit* b : allBoxes(w)) QVERIFY(b->text().isEmpty());
    }

    void calculationInBothSystems() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // 12 x 100 / (pi x .5) = 763.94; x .004 x 2 = 6.11; .1 x .5 x 6.11 = .306; 20 / 6.11 = 3.27 min.
        fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5", "1", "10", "2"});
        calculateButton(w)->click();
        // The cutting time of 3.27 min is shown as "0:3:16", i.e. 3 min 16 s. The power equals the
        // removal rate here because the power constant is 1.
        QCOMPARE(texts(resultBoxes(w) << powerConstantBox(w)),
                 (QStringList{"763.9", "6.1", ".3", "0:3:16", ".3", "1.0000"}));
        test::saveScreenshot(w, "speedsfeeds_inch");

        // Switching units empties every box and disables ConvDat again, so the metric inputs start
        // from nothing.
        item(w, "MMTo")->trigger();
        QVERIFY(!item(w, "InchTo")->isChecked());
        QVERIFY(item(w, "MMTo")->isChecked());
        for (QLineEdit* b : allBoxes(w)) QVERIFY(b->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        // 1000 x 30 / (pi x 10) = 954.93; x .1 x 4 = 381.97 mm/min; 2 x 5 x 381.97 / 60000
        // = .0637 cm3/s; x 2.5 = .159 kW; 300 / 381.97 = .785 min.
        fillInputs(w, {"30", ".1", "10", "4", "2", "5", "2.5", "100", "3"});
        calculateButton(w)->click();
        // 381.97 mm/min is shown as ".4", since the metric feed rate is in metres per minute (the
        // label reads MPM). .785 min is under a minute and is shown as "47 Sec.".
        QCOMPARE(texts(resultBoxes(w) << powerConstantBox(w)),
                 (QStringList{"954.9", ".4", ".1", "47 Sec.", ".2", "2.5000"}));
        test::saveScreenshot(w, "speedsfeeds_metric");
        // Adding the client size to the window size doubles the client area for the large
        // screenshot; the window is then put back to its design size.
        const QSize design = w->size();
        w->resize(design.width() + w->client()->width(), design.height() + w->client()->height());
        QTest::qWait(10);
        test::saveScreenshot(w, "speedsfeeds_metric_large");
        w->resize(design);
    }

    void captionSets_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("captions");
        // Frame1 Frame4 DataOp Label5 Label6 Label7 Label8 Label9 Label12 Label13 Label17 Label20 ConvDat
        QTest::newRow("inch") << false
                              << QStringList{"REQUIRED DATA (Units: INCHES)", "To Calculate Required H.P.",
                                             "ENTER New INCH Data", "Range: SFM", "Range: FPT", "Choose SFM",
                                             "Choose FPT", "Tool Dia.", "Width of Cut", "Power Constant/HP Factor",
                                             "IPM", "Req. H.P.", "CONVERT To Metric Data"};
        // In metric the SFM, H.P., IPM and INCHES captions become SMM, KW, MPM and METRIC, and
        // ConvDat offers the inch conversion. The feed, diameter and width captions stay the same.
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
        // Only the metric row switches units; the inch row checks the captions as loaded.
        if (metric) item(w, "MMTo")->trigger();
        QCOMPARE((QStringList{requiredDataFrame(w)->title(), powerFrame(w)->title(), item(w, "DataOp")->text(),
                              speedRangeLabel(w)->text(), feedRangeLabel(w)->text(), surfaceSpeedLabel(w)->text(),
                              feedPerToothLabel(w)->text(), toolDiameterLabel(w)->text(), widthOfCutLabel(w)->text(),
                              powerConstantLabel(w)->text(), feedRateLabel(w)->text(), powerLabel(w)->text(),
                              item(w, "ConvDat")->text()}),
                 captions);
        // The result tooltips keep their inch words.
        QCOMPARE(feedRateBox(w)->toolTip(), QStringLiteral("Inches Per Minute"));
        QCOMPARE(powerLabel(w)->toolTip(), QStringLiteral("Required Horse Power"));
    }

    // Each unit item switches the system, the checked one too.
    void unitItems_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("inchAfter");
        // Because triggering even the checked item switches the system, triggering InchTo twice
        // goes to metric and back, and MMTo twice ends in inch.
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
            // The boxes are filled and calculated before every trigger, so that the checks below
            // show the switch emptying them.
            fillInputs(w, {"100", ".004", ".5", "2"});
            calculateButton(w)->click();
            // Each switch empties the inputs and results and disables ConvDat, whichever item is
            // triggered.
            w->action(name)->trigger();
            QVERIFY(surfaceSpeedBox(w)->text().isEmpty());
            QVERIFY(spindleSpeedBox(w)->text().isEmpty());
            QVERIFY(!item(w, "ConvDat")->isEnabled());
        }
        QCOMPARE(item(w, "InchTo")->isChecked(), inchAfter);
        QCOMPARE(item(w, "MMTo")->isChecked(), !inchAfter);
        QCOMPARE(feedRateLabel(w)->text(), inchAfter ? QStringLiteral("IPM") : QStringLiteral("MPM"));
    }

    void messages_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("focus");  // the box given the focus
        // Both ranges are empty for the missing-value rows, and an empty range raises no range
        // message.
        const QStringList none{"", ""};
        // Only the speed is filled in no row here, yet only the speed is asked for: the first
        // missing input is the one reported. These rows expect style 32 and the range rows style
        // 16.
        QTest::newRow("speed") << none << QStringList{"", ".004", "", ""} << "How Many Surface Feet?" << 32 << "Text3";
        QTest::newRow("feed") << none << QStringList{"100", "", ".5", "2"} << "What is Feed Per Tooth?" << 32
                              << "Text4";
        QTest::newRow("diameter") << none << QStringList{"100", ".004", "", "2"} << "What is the Tool Diameter?"
                                  << 32 << "Text5";
        QTest::newRow("teeth") << none << QStringList{"100", ".004", ".5", ""} << "How Many Teeth?" << 32 << "Text6";
        // The range "200-100" is reported low end first, as "100-200"; 250 lies outside it.
        QTest::newRow("speed out of range")
            << QStringList{"200-100", ""} << QStringList{"250", ".004", ".5", "2"}
            << "Chosen SFM/SMM Is Not Within The\nRange of 100-200 Specified." << 16 << "Text3";
        // A 0 at either end makes the range illegal, and the focus goes to the range box (Text1)
        // rather than to the chosen speed.
        QTest::newRow("speed range with 0")
            << QStringList{"0-200", ""} << QStringList{"100", ".004", ".5", "2"}
            << "SFM/SMM Range Contains an Illegal Value.\nSFM/SMM Range Can't Contain a Value of 0." << 16 << "Text1";
        QTest::newRow("single speed") << QStringList{"150", ""} << QStringList{"149", ".004", ".5", "2"}
                                      << "Chosen SFM/SMM Is Not Within The\nRange of 150 Specified." << 16 << "Text3";
        QTest::newRow("feed out of range")
            << QStringList{"100-200", ".002-.005"} << QStringList{"150", ".006", ".5", "2"}
            << "Chosen Feed Per Tooth Is Not Within The\nRange of .002-.005 Specified." << 16 << "Text4";
        // The empty speed range passes. The feed range "-.005" has an empty low end and is
        // reported as containing 0.
        QTest::newRow("feed range with an empty end")
            << QStringList{"", "-.005"} << QStringList{"150", ".004", ".5", "2"}
            << "Feed Per Tooth Range Contains an Illegal Value.\nFeed Per Tooth Range Can't Contain a Value of 0."
            << 16 << "Text2";
    }
    void messages() {
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, focus);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        speedRangeBox(w)->setText(ranges[0]);
        feedRangeBox(w)->setText(ranges[1]);
        fillInputs(w, inputs);
        // Calculate is given the focus first, so the check below shows that the window moved the
        // focus to the offending box.
        calculateButton(w)->setFocus();
        calculateButton(w)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages[0].style, style);
        QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        // Each message comes with exactly one beep.
        QCOMPARE(platform->beeps, 1);
        QLineEdit* target = boxNamed(w, focus);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
        // The box given the focus has its whole text selected.
        QCOMPARE(target->selectedText(), target->text());
        QVERIFY(spindleSpeedBox(w)->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        // rangesRejected reports true only for the range faults (style 16), not for a missing
        // input.
        QCOMPARE(w->rangesRejected(), style == 16);
    }

    // The chosen speed and feed proposed from the ranges: the low speed and
    // the high feed, a single value as it stands; a range that gives no
    // number leaves its box with the value it held.
    void proposedFromRanges_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("chosen");  // Text3 and Text4 afterwards
        // A value picked from a range gains a leading space (" 100", " .005"); a single value is
        // copied as typed.
        QTest::newRow("ranges") << QStringList{"200-100", ".002-.005"} << QStringList{" 100", " .005"};
        QTest::newRow("single values") << QStringList{"150", ".003"} << QStringList{"150", ".003"};
        QTest::newRow("no ranges") << QStringList{"", ""} << QStringList{"30.4800", ".1016"};
        // The speed takes the empty low end; the feed's higher end is .5.
        QTest::newRow("ends that spell no number") << QStringList{"-200", ".5-"} << QStringList{"30.4800", " .5"};
        QTest::newRow("letters") << QStringList{"fast-200", "fine"} << QStringList{"30.4800", ".1016"};
    }
    void proposedFromRanges() {
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, chosen);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        speedRangeBox(w)->setText(ranges[0]);
        feedRangeBox(w)->setText(ranges[1]);
        surfaceSpeedBox(w)->setText("30.4800");
        feedPerToothBox(w)->setText(".1016");
        // The proposal is run directly, without a Calculate press, and it moves the focus on to
        // the tool diameter box.
        w->proposeChosenValues();
        QCOMPARE(texts({surfaceSpeedBox(w), feedPerToothBox(w)}), chosen);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolDiameterBox(w)));
    }

    void clearAll_data() {
        QTest::addColumn<bool>("enterData");
        QTest::newRow("safe") << false;
        QTest::newRow("enter data") << true;
    }
    void clearAll() {
        QFETCH(bool, enterData);
        // One stored operation is written before the window opens, so that its names load into the
        // three lists.
        writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n");
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // ENTER DATA mode makes the name boxes editable and lets a pick enable DelDat.
        if (enterData) item(w, "DataOp")->trigger();
        pick(toolList(w), "Drill");
        pick(toolMaterialList(w), "HSS");
        pick(materialList(w), "Steel");
        QCOMPARE(item(w, "DelDat")->isEnabled(), enterData);
        // The seventh input is left empty, and the press still fills the results.
        fillInputs(w, {"90", ".002", ".5", "2", ".1", ".5", "", "10", "1"});
        calculateButton(w)->click();
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(!spindleSpeedBox(w)->text().isEmpty());
        // Clear All empties every box and disables ConvDat, but leaves the mode, DelDat and the
        // lists as they were.
        clearButton(w)->click();
        for (QLineEdit* b : allBoxes(w)) QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        for (QLineEdit* b : nameBoxes(w)) {
            QVERIFY(b->isVisible());
            // The name boxes stay visible either way; they are editable only in ENTER DATA mode.
            QCOMPARE(b->isReadOnly(), !enterData);
        }
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QCOMPARE(item(w, "DelDat")->isEnabled(), enterData);
        // (In ENTER DATA mode the press stored the operation and rebuilt the
        // tool list from the names in use and the file.)
        QCOMPARE(items(toolList(w)), (enterData ? QStringList{"Drill"} : QStringList{"", "Drill"}));
        QCOMPARE(items(materialList(w)), (QStringList{"Steel"}));
        // Clearing does not leave ENTER DATA mode.
        QCOMPARE(item(w, "DataOp")->isChecked(), enterData);
    }
};

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindowCalculation)
#include "tst_speedsfeedswindow_calculation.moc"
