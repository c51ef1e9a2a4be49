// The speeds-and-feeds window driven by the names of its controls: its load
// and the press of Calculate.
#include "speedsfeedsfixture.h"

class TestSpeedsFeedsWindowCalculation : public QObject {
    Q_OBJECT
private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // --- The load ---
    void loadState() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Form19"));
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + " Mill Speeds and Feeds");
        QCOMPARE(w->client()->size(), twipsSize(8064, 4236));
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
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QVERIFY(!item(w, "DelDat")->isEnabled());
        QCOMPARE(item(w, "InchTo")->text(), QStringLiteral("Enter Inch Data"));
        QCOMPARE(item(w, "MMTo")->text(), QStringLiteral("Enter Metric Data"));
        QVERIFY(item(w, "InchTo")->isChecked());
        QVERIFY(!item(w, "MMTo")->isChecked());
        QCOMPARE(item(w, "DataOp")->text(), QStringLiteral("ENTER New INCH Data"));
        QVERIFY(!item(w, "DataOp")->isChecked());
        QVERIFY(item(w, "ConvDat")->shortcut().isEmpty());

        QCOMPARE(items(list(w, 1)), QStringList{"Mill"});
        QCOMPARE(list(w, 1)->currentText(), QStringLiteral("Mill"));
        for (int n : {2, 3, 4}) QCOMPARE(items(list(w, n)), QStringList{""});
        for (int n = 1; n <= 19; ++n) QVERIFY2(box(w, n)->text().isEmpty(), qPrintable(QString::number(n)));
        for (int n : {1, 2, 10, 11, 12, 13, 16, 17, 18, 19}) QVERIFY(box(w, n)->isReadOnly());
        for (int n : {3, 4, 5, 6, 7, 8, 9, 14, 15}) QVERIFY(!box(w, n)->isReadOnly());
        for (int n : {17, 18, 19}) QVERIFY(box(w, n)->isVisible());
        QCOMPARE(frame(w, 2)->title(), QStringLiteral("Operations (Mode: SAFE)"));
        QCOMPARE(frame(w, 1)->title(), QStringLiteral("REQUIRED DATA (Units: INCHES)"));
        QCOMPARE(frame(w, 3)->title(), QStringLiteral("To Calculate Metal Removal Rate"));
        QCOMPARE(frame(w, 4)->title(), QStringLiteral("To Calculate Required H.P."));
        QCOMPARE(frame(w, 5)->title(), QStringLiteral("Results"));
        QCOMPARE(frame(w, 6)->title(), QStringLiteral("To Calculate Cutting Time"));
        QCOMPARE(button(w, 1)->text(), QStringLiteral("Calculate!"));
        QCOMPARE(button(w, 2)->text(), QStringLiteral("Clear &All"));
        QVERIFY(button(w, 1)->isDefault());
        const std::pair<int, const char*> tips[] = {{10, "Revolutions Per Minute"}, {11, "Inches Per Minute"},
                                                    {12, "Metal Removal Rate"}, {16, "Required Horse Power"}};
        for (const auto& [n, tip] : tips) QCOMPARE(box(w, n)->toolTip(), QString::fromLatin1(tip));
        QCOMPARE(label(w, 16)->toolTip(), QStringLiteral("Revolutions Per Minute"));
        QCOMPARE(label(w, 20)->toolTip(), QStringLiteral("Required Horse Power"));
        QVERIFY(platform->messages.isEmpty());
    }

    void tabOrder() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        list(w, 1)->setFocus();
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
        type(box(w, 3), "100");
        type(box(w, 4), ".004");
        type(box(w, 5), ".5");
        type(box(w, 6), "2");
        QTest::keyClick(box(w, 6), Qt::Key_Return);
        QCOMPARE(texts(w, {10, 11}), (QStringList{"763.9", "6.1"}));
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(platform->messages.isEmpty());
    }

    void emptyPressEnablesTheConversion() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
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
        button(w, 1)->click();
        QCOMPARE(texts(w, {10, 11, 12, 13, 16, 9}), (QStringList{"763.9", "6.1", ".3", "0:3:16", ".3", "1.0000"}));
        test::saveScreenshot(w, "speedsfeeds_inch");

        item(w, "MMTo")->trigger();
        QVERIFY(!item(w, "InchTo")->isChecked());
        QVERIFY(item(w, "MMTo")->isChecked());
        for (int n = 1; n <= 19; ++n) QVERIFY(box(w, n)->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        // 1000 x 30 / (pi x 10) = 954.93; x .1 x 4 = 381.97 mm/min; 2 x 5 x 381.97 / 60000
        // = .0637 cm3/s; x 2.5 = .159 kW; 300 / 381.97 = .785 min.
        fillInputs(w, {"30", ".1", "10", "4", "2", "5", "2.5", "100", "3"});
        button(w, 1)->click();
        QCOMPARE(texts(w, {10, 11, 12, 13, 16, 9}), (QStringList{"954.9", ".4", ".1", "47 Sec.", ".2", "2.5000"}));
        test::saveScreenshot(w, "speedsfeeds_metric");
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
            fillInputs(w, {"100", ".004", ".5", "2"});
            button(w, 1)->click();
            w->action(name)->trigger();
            QVERIFY(box(w, 3)->text().isEmpty());
            QVERIFY(box(w, 10)->text().isEmpty());
            QVERIFY(!item(w, "ConvDat")->isEnabled());
        }
        QCOMPARE(item(w, "InchTo")->isChecked(), inchAfter);
        QCOMPARE(item(w, "MMTo")->isChecked(), !inchAfter);
        QCOMPARE(label(w, 17)->text(), inchAfter ? QStringLiteral("IPM") : QStringLiteral("MPM"));
    }

    void messages_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("focus");
        const QStringList none{"", ""};
        QTest::newRow("speed") << none << QStringList{"", ".004", "", ""} << "How Many Surface Feet?" << 32 << 3;
        QTest::newRow("feed") << none << QStringList{"100", "", ".5", "2"} << "What is Feed Per Tooth?" << 32 << 4;
        QTest::newRow("diameter") << none << QStringList{"100", ".004", "", "2"} << "What is the Tool Diameter?"
                                  << 32 << 5;
        QTest::newRow("teeth") << none << QStringList{"100", ".004", ".5", ""} << "How Many Teeth?" << 32 << 6;
        QTest::newRow("speed out of range")
            << QStringList{"200-100", ""} << QStringList{"250", ".004", ".5", "2"}
            << "Chosen SFM/SMM Is Not Within The\nRange of 100-200 Specified." << 16 << 3;
        QTest::newRow("speed range with 0")
            << QStringList{"0-200", ""} << QStringList{"100", ".004", ".5", "2"}
            << "SFM/SMM Range Contains an Illegal Value.\nSFM/SMM Range Can't Contain a Value of 0." << 16 << 1;
        QTest::newRow("single speed") << QStringList{"150", ""} << QStringList{"149", ".004", ".5", "2"}
                                      << "Chosen SFM/SMM Is Not Within The\nRange of 150 Specified." << 16 << 3;
        QTest::newRow("feed out of range")
            << QStringList{"100-200", ".002-.005"} << QStringList{"150", ".006", ".5", "2"}
            << "Chosen Feed Per Tooth Is Not Within The\nRange of .002-.005 Specified." << 16 << 4;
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
        button(w, 6 - 5)->setFocus();
        button(w, 1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages[0].style, style);
        QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        QLineEdit* target = box(w, focus);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
        QCOMPARE(target->selectedText(), target->text());
        QVERIFY(box(w, 10)->text().isEmpty());
        QVERIFY(!item(w, "ConvDat")->isEnabled());
        QCOMPARE(w->rangesRejected(), style == 16);
    }

    void clearAll_data() {
        QTest::addColumn<bool>("enterData");
        QTest::newRow("safe") << false;
        QTest::newRow("enter data") << true;
    }
    void clearAll() {
        QFETCH(bool, enterData);
        writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n");
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        if (enterData) item(w, "DataOp")->trigger();
        pick(list(w, 2), "Drill");
        pick(list(w, 3), "HSS");
        pick(list(w, 4), "Steel");
        QCOMPARE(item(w, "DelDat")->isEnabled(), enterData);
        fillInputs(w, {"90", ".002", ".5", "2", ".1", ".5", "", "10", "1"});
        button(w, 1)->click();
        QVERIFY(item(w, "ConvDat")->isEnabled());
        QVERIFY(!box(w, 10)->text().isEmpty());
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
};

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindowCalculation)
#include "tst_speedsfeedswindow_calculation.moc"
