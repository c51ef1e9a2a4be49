// The speeds-and-feeds window driven by the names of its controls: the
// operations data base, its modes, entries, picks, deletions and conversions.
#include "otherrun.h"
#include "speedsfeedsfixture.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/atomicreplace.h"

namespace {

// Two tools, two tool materials and two materials: enough for every list to
// offer more than one name.
const QByteArray kDrillsAndATap = "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                                  "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n"
                                  "I_Drill!HSS@Brass#100-150$.002-.005%^\r\n"
                                  "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";

// Three end mills, so that a list keeps offering a tool or a tool material
// whose operation is gone.
const QByteArray kEndMills = "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                             "I_End Mill!Carbide@6061#500-800$.002-.004%1^\r\n"
                             "I_End Mill!Carbide@Steel#200-300$.001-.003%^\r\n"
                             "I_End Mill!HSS@6061#100-150$.001-.002%^\r\n"
                             "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";

// The file's one tap, picked name by name as a machinist would.
void pickTheTap(SpeedsFeedsWindow* w) {
    pick(toolList(w), "Tap");
    pick(toolMaterialList(w), "HSS");
    pick(materialList(w), "Brass");
}

}  // namespace

class TestSpeedsFeedsWindowOperations : public QObject {
    Q_OBJECT
private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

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
    void openedListStartsOnTheName_data();
    void openedListStartsOnTheName();
    void editElsewhereSeenAtNextPick();
    void refusedFileSaidOnce_data();
    void refusedFileSaidOnce();
    void otherEncodingLeftAlone_data();
    void otherEncodingLeftAlone();
    void deleteOperation();
    void deleteThatFindsNothing_data();
    void deleteThatFindsNothing();
    void writeFailure();
    void changesTheDiskDidNotConfirm_data();
    void changesTheDiskDidNotConfirm();
    void lockReplacedWhileChanging_data();
    void lockReplacedWhileChanging();
    void saveRefusedBeforeWriting_data();
    void saveRefusedBeforeWriting();
    void oldTemporaryFileIgnored();
    void conversionSafe();
    void conversionEnterData();
    void conversionShowsNoFigureOfTheOtherSystem_data();
    void conversionShowsNoFigureOfTheOtherSystem();
};

void TestSpeedsFeedsWindowOperations::modes() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    fillInputs(w, {"100", ".004", ".5", "2"});
    calculateButton(w)->click();
    item(w, "DataOp")->trigger();
    QVERIFY(item(w, "DataOp")->isChecked());
    for (QLineEdit* b : allBoxes(w)) QVERIFY(b->text().isEmpty());
    QCOMPARE(operationsFrame(w)->title(), QStringLiteral("Operations (Mode: ENTER DATA)"));
    QCOMPARE(calculateButton(w)->text(), QStringLiteral("Enter Data"));
    for (QLineEdit* b : operationBoxes(w)) QVERIFY(!b->isReadOnly());
    for (QLineEdit* b : nameBoxes(w)) QVERIFY(b->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolBox(w)));
    QVERIFY(!item(w, "ConvDat")->isEnabled());
    test::saveScreenshot(w, "speedsfeeds_enterdata_empty");

    type(toolBox(w), "Drill");
    type(speedRangeBox(w), "80-100");
    surfaceSpeedBox(w)->setText("90");
    item(w, "DataOp")->trigger();
    QVERIFY(!item(w, "DataOp")->isChecked());
    for (QLineEdit* b : operationBoxes(w)) {
        QVERIFY(b->text().isEmpty());
        QVERIFY(b->isReadOnly());
    }
    QCOMPARE(operationsFrame(w)->title(), QStringLiteral("Operations (Mode: SAFE)"));
    QCOMPARE(calculateButton(w)->text(), QStringLiteral("Calculate!"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surfaceSpeedBox(w)));
    QVERIFY(!item(w, "DelDat")->isEnabled());
}

void TestSpeedsFeedsWindowOperations::entryWithoutCalculation() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"End Mill", "Carbide", "6061", "500-800", ".002-.004"});
    test::saveScreenshot(w, "speedsfeeds_enterdata_typed");
    QTest::keyClick(feedRangeBox(w), Qt::Key_Return);
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"));
    for (QLineEdit* b : operationBoxes(w)) QVERIFY(b->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolBox(w)));
    QVERIFY(item(w, "ConvDat")->isEnabled());
    QVERIFY(items(toolList(w)).contains("End Mill"));

    // The same operation again: one line, last; other ranges: both lines.
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    calculateButton(w)->click();
    for (const char* range : {"500-800", "600-900"}) {
        typeOperation(w, {"End Mill", "Carbide", "6061", range, ".002-.004"});
        calculateButton(w)->click();
    }
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"
                                               "I_End Mill!Carbide@6061#500-800$.002-.004%^\r\n"
                                               "I_End Mill!Carbide@6061#600-900$.002-.004%^\r\n"));
    // Listed once each, in order regardless of case.
    QCOMPARE(items(toolList(w)), (QStringList{"Drill", "End Mill"}));
}

void TestSpeedsFeedsWindowOperations::entryWithCalculation() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"End Mill", "HSS", "Steel", "80-120", ".002-.005"});
    fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5", "1.25"});
    calculateButton(w)->click();
    QVERIFY(platform->messages.isEmpty());
    // The constant is stored as the calculation rewrote it; the results stay.
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!HSS@Steel#80-120$.002-.005%1.2500^\r\n"));
    QCOMPARE(texts({spindleSpeedBox(w), feedRateBox(w), removalRateBox(w), powerBox(w)}),
             (QStringList{"763.9", "6.1", ".3", ".4"}));
    QCOMPARE(texts({toolBox(w), speedRangeBox(w)}), (QStringList{"End Mill", "80-120"}));

    // A rejected calculation saves nothing.
    surfaceSpeedBox(w)->setText("150");
    calculateButton(w)->click();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_End Mill!HSS@Steel#80-120$.002-.005%1.2500^\r\n"));
}

void TestSpeedsFeedsWindowOperations::requiredFields_data() {
    QTest::addColumn<QString>("empty");  // the box left empty
    QTest::addColumn<QString>("message");
    QTest::newRow("tool") << "Text17" << "What Type Of Tool? Drill etc.";
    QTest::newRow("tool material") << "Text18" << "What Tool Material? High Speed, Carbide etc.";
    QTest::newRow("material") << "Text19" << "What Material? Stainless-406, Tool Steel-D2 etc.";
    QTest::newRow("speed range") << "Text1" << "What Suggested Range For SFM/SMM?";
    QTest::newRow("feed range") << "Text2" << "What Suggested Range For Feed Per Tooth?";
}

void TestSpeedsFeedsWindowOperations::requiredFields() {
    QFETCH(QString, empty);
    QFETCH(QString, message);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    const std::pair<QLineEdit*, const char*> values[] = {{toolBox(w), "Drill"},
                                                         {toolMaterialBox(w), "HSS"},
                                                         {materialBox(w), "Steel"},
                                                         {speedRangeBox(w), "80-100"},
                                                         {feedRangeBox(w), ".001-.003"}};
    for (const auto& [b, text] : values)
        if (b->objectName() != empty) type(b, text);
    fillInputs(w, {"90", ".002", ".5", "2"});
    calculateButton(w)->click();
    QCOMPARE(platform->messageTexts(), QStringList{message});
    QCOMPARE(platform->messages[0].style, 16);
    QCOMPARE(platform->beeps, 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boxNamed(w, empty)));
    QVERIFY(spindleSpeedBox(w)->text().isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
    QVERIFY(!item(w, "ConvDat")->isEnabled());
}

void TestSpeedsFeedsWindowOperations::refusedCharacters_data() {
    QTest::addColumn<QStringList>("operation");  // tool, tool material, material, ranges
    QTest::addColumn<QString>("powerConstant");
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<QString>("refusedBox");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tool material, with a calculation")
        << QStringList{"Drill", "H#S!S", "Steel", "80-100", ".001-.003"} << "" << true << "Text18" << "#  !";
    // The key filter keeps "^" out of the constant; this check is what stops
    // one put there otherwise, on the save that runs no calculation (which
    // would rewrite the constant as a number).
    QTest::newRow("power constant, saved without a calculation")
        << QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003"} << "1^2" << false << "Text9" << "^";
}

void TestSpeedsFeedsWindowOperations::refusedCharacters() {
    QFETCH(QStringList, operation);
    QFETCH(QString, powerConstant);
    QFETCH(bool, calculate);
    QFETCH(QString, refusedBox);
    QFETCH(QString, shown);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, operation);
    if (calculate) fillInputs(w, {"90", ".002", ".5", "2"});
    powerConstantBox(w)->setText(powerConstant);
    calculateButton(w)->click();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].style, 16);
    QVERIFY2(platform->messages[0].text.endsWith("\n" + shown), qPrintable(platform->messages[0].text));
    QLineEdit* refused = boxNamed(w, refusedBox);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(refused));
    QCOMPARE(refused->selectedText(), refused->text());
    QVERIFY(spindleSpeedBox(w)->text().isEmpty());
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
    QCOMPARE(texts(operationBoxes(w)), operation);
}

void TestSpeedsFeedsWindowOperations::safeCascade() {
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
    QCOMPARE(items(toolList(w)), (QStringList{"", "Drill", "end mill", "Tap"}));
    pick(toolList(w), "Drill");
    QCOMPARE(toolBox(w)->text(), QStringLiteral("Drill"));
    QCOMPARE(items(toolMaterialList(w)), (QStringList{"Carbide", "HSS"}));
    QCOMPARE(toolMaterialList(w)->currentIndex(), -1);
    pick(toolMaterialList(w), "HSS");
    QCOMPARE(items(materialList(w)), (QStringList{"Brass", "Steel"}));
    test::saveScreenshot(w, "speedsfeeds_safe_lists");
    materialList(w)->showPopup();
    QTRY_VERIFY(materialList(w)->view()->isVisible());
    test::saveScreenshot(materialList(w)->view()->window(), "speedsfeeds_safe_list_open");
    materialList(w)->hidePopup();
    pick(materialList(w), "Steel");
    // The last line's ranges, the last non-zero constant; the low speed and
    // the high feed proposed; the focus on the diameter.
    QCOMPARE(texts(operationBoxes(w) << powerConstantBox(w) << surfaceSpeedBox(w) << feedPerToothBox(w)),
             (QStringList{"Drill", "HSS", "Steel", "90-120", ".002-.004", "1.5", " 90", " .004"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolDiameterBox(w)));
    QVERIFY(!item(w, "DelDat")->isEnabled());
    type(toolDiameterBox(w), ".5");
    type(teethBox(w), "2");
    calculateButton(w)->click();
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(spindleSpeedBox(w)->text(), QStringLiteral("687.5"));  // 12 x 90 / (pi x .5)
    test::saveScreenshot(w, "speedsfeeds_safe_calculated");

    // A metric window lists only the metric records.
    item(w, "MMTo")->trigger();
    QCOMPARE(items(toolList(w)), (QStringList{"", "Fraise"}));
    pick(toolList(w), "Fraise");
    QCOMPARE(items(toolMaterialList(w)), QStringList{"HSS"});
    QVERIFY(platform->messages.isEmpty());
}

void TestSpeedsFeedsWindowOperations::keyboardPicks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
}

// In SAFE mode the locked name boxes open the lists beneath them, and a
// pick made with the keys does what a pick made with the mouse does.
void TestSpeedsFeedsWindowOperations::keyboardPicks() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    writeBytes("Mill.dat", kDrillsAndATap);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    machineList(w)->setFocus();
    // Each list: the box reached by Tab, the list opened by the key, the
    // name chosen with Down (from the top) and Enter.
    const std::tuple<QLineEdit*, QComboBox*, int, QString> steps[] = {
        {toolBox(w), toolList(w), 1, "Drill"},
        {toolMaterialBox(w), toolMaterialList(w), 1, "HSS"},
        {materialBox(w), materialList(w), 1, "Steel"}};
    for (const auto& [nameBox, beneath, downs, chosen] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nameBox));
        QTest::keyClick(nameBox, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY2(beneath->view()->isVisible(), qPrintable(chosen));
        if (nameBox == toolBox(w)) test::saveScreenshot(beneath->view()->window(), "speedsfeeds_keyboard_list_open");
        QAbstractItemView* view = beneath->view();
        view->setCurrentIndex(view->model()->index(0, 0));
        for (int i = 0; i < downs; ++i) QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().data().toString(), chosen);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(nameBox->text(), chosen);
        if (nameBox != materialBox(w)) {
            // The focus stays on the box, for the next Tab.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nameBox));
        }
    }
    // As the mouse's picks: the lists, the ranges and the last non-zero
    // constant loaded, the values proposed, the focus on the diameter; Enter
    // in the list pressed nothing.
    QCOMPARE(items(toolMaterialList(w)), (QStringList{"Carbide", "HSS"}));
    QCOMPARE(items(materialList(w)), (QStringList{"Brass", "Steel"}));
    QCOMPARE(texts(operationBoxes(w) << powerConstantBox(w) << surfaceSpeedBox(w) << feedPerToothBox(w)),
             (QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003", "1.5", " 80", " .003"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolDiameterBox(w)));
    QVERIFY(spindleSpeedBox(w)->text().isEmpty());
    QVERIFY(platform->messages.isEmpty());

    // Typing into a locked box still opens nothing and changes nothing.
    toolBox(w)->setFocus();
    QTest::keyClick(toolBox(w), Qt::Key_X);
    QTest::keyClick(toolBox(w), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(!toolList(w)->view()->isVisible());
    QCOMPARE(toolBox(w)->text(), QStringLiteral("Drill"));
}

void TestSpeedsFeedsWindowOperations::openedListStartsOnTheName_data() {
    QTest::addColumn<QString>("box");       // the name box whose list is opened
    QTest::addColumn<QStringList>("picks");  // tool, tool material, material picked before
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("tools, none in use: the first") << "Text17" << QStringList{} << 0 << "Drill";
    QTest::newRow("tools, none in use, one Down: the second") << "Text17" << QStringList{} << 1 << "Tap";
    QTest::newRow("tool materials, none in use: the first") << "Text18" << QStringList{"Drill"} << 0 << "Carbide";
    QTest::newRow("tool materials, none in use, one Down: the second")
        << "Text18" << QStringList{"Drill"} << 1 << "HSS";
    QTest::newRow("materials, none in use: the first") << "Text19" << QStringList{"Drill", "HSS"} << 0 << "Brass";
    QTest::newRow("tools, one in use: it") << "Text17" << QStringList{"Tap"} << 0 << "Tap";
    QTest::newRow("tools, one in use, one Down: the next") << "Text17" << QStringList{"Drill"} << 1 << "Tap";
    QTest::newRow("materials, one in use, one Down: the next")
        << "Text19" << QStringList{"Drill", "HSS", "Brass"} << 1 << "Steel";
}

// In SAFE mode Alt+Down opens a name's list on the name in use, or on the
// first name when there is none, never on the blank item: Enter then picks
// what is shown, and each Down goes one name on.
void TestSpeedsFeedsWindowOperations::openedListStartsOnTheName() {
    QFETCH(QString, box);
    QFETCH(QStringList, picks);
    QFETCH(int, downs);
    QFETCH(QString, chosen);
    writeBytes("Mill.dat", kDrillsAndATap);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    const QList<QComboBox*> lists{toolList(w), toolMaterialList(w), materialList(w)};
    for (int i = 0; i < picks.size(); ++i) pick(lists[i], picks[i]);
    QLineEdit* nameBox = boxNamed(w, box);
    QComboBox* list = lists[nameBoxes(w).indexOf(nameBox)];
    nameBox->setFocus();
    QTest::keyClick(nameBox, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    if (QTest::currentDataTag() == QLatin1String("tools, none in use: the first"))
        test::saveScreenshot(view->window(), "speedsfeeds_tool_list_opened_empty");
    for (int i = 0; i < downs; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(nameBox->text(), chosen);
    QVERIFY(platform->messages.isEmpty());
}

// What another window or program writes to the file shows at the next pick.
void TestSpeedsFeedsWindowOperations::editElsewhereSeenAtNextPick() {
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QCOMPARE(items(toolList(w)), (QStringList{"", "Drill"}));
    writeBytes("Mill.dat", "I_Drill!HSS@Steel#90-120$.001-.003%^\r\n"
                           "I_Drill!Carbide@Steel#200-300$.002-.004%^\r\n");
    pick(toolList(w), "Drill");
    QCOMPARE(items(toolMaterialList(w)), (QStringList{"Carbide", "HSS"}));
    pick(toolMaterialList(w), "HSS");
    pick(materialList(w), "Steel");
    QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w)}), (QStringList{"90-120", ".001-.003"}));
    QVERIFY(platform->messages.isEmpty());
}

void TestSpeedsFeedsWindowOperations::refusedFileSaidOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too large") << "large" << "It holds more than 4 MiB; Mensurex reads no file that large.";
    QTest::newRow("a line too long") << "long line"
                                     << "Line 2 holds more than 32767 characters, more than a text box holds.";
    QTest::newRow("not a regular file") << "fifo" << "It is not a regular file.";
    QTest::newRow("a folder") << "folder" << "Is a directory";
}

// A data file the window cannot read is named once, with why; it lists
// nothing and stays as it was.
void TestSpeedsFeedsWindowOperations::refusedFileSaidOnce() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray record = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    QByteArray bytes;
    if (kind == "large") {
        bytes = record.repeated(4 * 1024 * 1024 / int(record.size()) + 1);
        writeBytes("Mill.dat", bytes);
    } else if (kind == "long line") {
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
    QCOMPARE(items(toolList(w)), QStringList{""});
    // Not again at the next list filled, nor in the other units.
    pick(toolList(w), "");
    item(w, "MMTo")->trigger();
    item(w, "InchTo")->trigger();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(items(toolList(w)), QStringList{""});
    if (!bytes.isEmpty()) QCOMPARE(fileBytes("Mill.dat"), bytes);
    QFileInfo info("Mill.dat");
    QCOMPARE(info.isDir(), kind == "folder");
    QCOMPARE(info.isFile(), kind == "large" || kind == "long line");
    // Once mended, the file is read at the next list filled.
    if (kind == "large" || kind == "long line") {
        writeBytes("Mill.dat", record);
        item(w, "MMTo")->trigger();
        item(w, "InchTo")->trigger();
        QCOMPARE(items(toolList(w)), (QStringList{"", "Drill"}));
        QCOMPARE(platform->messages.size(), 1);
    }
}

void TestSpeedsFeedsWindowOperations::otherEncodingLeftAlone_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray two = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\nI_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    QByteArray utf16 = "\xFF\xFE";
    for (char c : two) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("UTF-16 with its mark")
        << utf16 << "It was saved as UTF-16 (it begins with a byte-order mark); save it as Windows-1252 text.";
    QTest::newRow("UTF-8 with its mark")
        << "\xEF\xBB\xBF" + two << "It was saved as UTF-8 (it begins with a byte-order mark); save it as Windows-1252 text.";
    QTest::newRow("a NUL byte") << two + QByteArray(1, '\0') + "\r\n"
                                << "Line 3 holds a NUL byte, which no text file holds; save it as Windows-1252 text.";
}

// A data file saved elsewhere in another encoding while the window is open:
// Delete and Enter Data refuse, saying why; the lists name the file once and
// offer nothing; the file is never rewritten from what was read of it.
void TestSpeedsFeedsWindowOperations::otherEncodingLeftAlone() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    writeBytes("Mill.dat", kDrillsAndATap);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    pickTheTap(w);
    QVERIFY(item(w, "DelDat")->isEnabled());
    writeBytes("Mill.dat", bytes);
    const QString unread = "the operations file \"Mill.dat\" could not be read:\n" + reason +
                           "\nThe file was left as it was.";

    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messageTexts(),
             (QStringList{"Delete This Operations Data?", "The operation could not be deleted: " + unread}));
    QCOMPARE(fileBytes("Mill.dat"), bytes);

    platform->clearRecords();
    typeOperation(w, {"Bore", "Carbide", "Steel", "100-200", ".002-.004"});
    calculateButton(w)->click();
    QCOMPARE(platform->messageTexts(), QStringList{"The operation could not be stored: " + unread});
    QCOMPARE(platform->messages[0].style, 16);
    QCOMPARE(fileBytes("Mill.dat"), bytes);

    platform->clearRecords();
    for (const char* units : {"MMTo", "InchTo", "MMTo", "InchTo"}) {
        item(w, units)->trigger();
        QCOMPARE(items(toolList(w)), QStringList{""});
    }
    QCOMPARE(platform->messageTexts(),
             QStringList{"The operations file \"Mill.dat\" could not be read:\n" + reason +
                         "\nIts operations are not listed; the file was left as it was."});
    QCOMPARE(fileBytes("Mill.dat"), bytes);
}

void TestSpeedsFeedsWindowOperations::deleteOperation() {
    const QByteArray lines = "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                             "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    writeBytes("Mill.dat", lines);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    pick(toolList(w), "Drill");
    QVERIFY(!item(w, "DelDat")->isEnabled());
    pick(toolMaterialList(w), "HSS");
    pick(materialList(w), "Steel");
    QVERIFY(item(w, "DelDat")->isEnabled());
    QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w), powerConstantBox(w)}),
             (QStringList{"80-100", ".001-.003", "1.5"}));

    platform->answers << MessageAnswer::No;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messageTexts(), QStringList{"Delete This Operations Data?"});
    QCOMPARE(platform->messages[0].style, 276);
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(toolBox(w)->text(), QStringLiteral("Drill"));
    QVERIFY(item(w, "DelDat")->isEnabled());

    platform->clearRecords();
    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Tap!HSS@Brass#50-60$.001-.002%^\r\n"));
    for (QLineEdit* b : operationBoxes(w)) QVERIFY(b->text().isEmpty());
    // Emptying the names empties the numbers, the power constant too.
    QVERIFY(powerConstantBox(w)->text().isEmpty());
    QVERIFY(!item(w, "DelDat")->isEnabled());
    QCOMPARE(items(toolList(w)), (QStringList{"", "Tap"}));

    // Cleared boxes match no line: nothing is deleted, and it says so.
    pickTheTap(w);
    clearButton(w)->click();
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

// A delete of the operation picked, End Mill / Carbide / 6061, after an edit
// of a box or after another run rewrote the file. Found, it goes and the
// boxes are emptied; not found, nothing is deleted and it says so, the boxes
// keep what was entered and the lists show the file as it is: what another
// run deleted drops out, what the file still holds stays listed and chosen,
// and no list gains a blank item.
void TestSpeedsFeedsWindowOperations::deleteThatFindsNothing_data() {
    QTest::addColumn<QString>("edit");        // "box|text" typed after the pick; "" none
    QTest::addColumn<QByteArray>("rewrite");  // the file as another run left it; empty: as it was
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QByteArray>("after");    // the file after the delete
    QTest::addColumn<QStringList>("boxes");   // names, ranges and power constant afterwards
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QStringList>("toolMaterials");
    QTest::addColumn<QStringList>("materials");
    QTest::addColumn<QStringList>("chosen");  // the three lists' current names
    const QByteArray withoutIt = QByteArray(kEndMills).replace("I_End Mill!Carbide@6061#500-800$.002-.004%1^\r\n", "");
    const QStringList picked{"End Mill", "Carbide", "6061", "500-800", ".002-.004", "1"};
    const QStringList allTools{"Drill", "End Mill", "Tap"};

    QTest::newRow("as stored: deleted")
        << "" << QByteArray() << true << withoutIt << QStringList(6) << QStringList{"", "Drill", "End Mill", "Tap"}
        << QStringList{""} << QStringList{""} << QStringList(3);
    QTest::newRow("power constant edited")
        << "Text9|2" << QByteArray() << false << kEndMills
        << QStringList{"End Mill", "Carbide", "6061", "500-800", ".002-.004", "2"} << allTools
        << QStringList{"Carbide", "HSS"} << QStringList{"6061", "Steel"} << QStringList{"End Mill", "Carbide", "6061"};
    // A new name empties the calculation's boxes, the power constant too.
    QTest::newRow("material edited")
        << "Text19|6062" << QByteArray() << false << kEndMills
        << QStringList{"End Mill", "Carbide", "6062", "500-800", ".002-.004", ""} << allTools
        << QStringList{"Carbide", "HSS"} << QStringList{"6061", "Steel"} << QStringList{"End Mill", "Carbide", ""};
    QTest::newRow("deleted by another run, its tool still in the file")
        << "" << withoutIt << false << withoutIt << picked << allTools << QStringList{"Carbide", "HSS"} << QStringList{"Steel"}
        << QStringList{"End Mill", "Carbide", ""};
    const QByteArray noEndMill = "I_Drill!HSS@Steel#80-100$.001-.003%1.5^\r\n"
                                 "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    QTest::newRow("every end mill deleted by another run")
        << "" << noEndMill << false << noEndMill << picked << QStringList{"Drill", "Tap"} << QStringList() << QStringList()
        << QStringList(3);
}

void TestSpeedsFeedsWindowOperations::deleteThatFindsNothing() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, rewrite);
    QFETCH(bool, deleted);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, tools);
    QFETCH(QStringList, toolMaterials);
    QFETCH(QStringList, materials);
    QFETCH(QStringList, chosen);
    writeBytes("Mill.dat", kEndMills);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    pick(toolList(w), "End Mill");
    pick(toolMaterialList(w), "Carbide");
    pick(materialList(w), "6061");
    QCOMPARE(texts(operationBoxes(w) << powerConstantBox(w)),
             (QStringList{"End Mill", "Carbide", "6061", "500-800", ".002-.004", "1"}));
    QVERIFY(item(w, "DelDat")->isEnabled());
    if (!edit.isEmpty()) type(boxNamed(w, edit.section('|', 0, 0)), edit.section('|', 1));
    if (!rewrite.isEmpty()) writeBytes("Mill.dat", rewrite);

    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    QStringList said{"Delete This Operations Data?"};
    if (!deleted) said << "This operation was not found in Mill.dat; nothing was deleted.";
    QCOMPARE(platform->messageTexts(), said);
    QCOMPARE(fileBytes("Mill.dat"), after);
    QCOMPARE(texts(operationBoxes(w) << powerConstantBox(w)), boxes);
    QCOMPARE(items(toolList(w)), tools);
    QCOMPARE(items(toolMaterialList(w)), toolMaterials);
    QCOMPARE(items(materialList(w)), materials);
    QCOMPARE((QStringList{toolList(w)->currentText(), toolMaterialList(w)->currentText(),
                          materialList(w)->currentText()}),
             chosen);
    QCOMPARE(item(w, "DelDat")->isEnabled(), !deleted);
}

void TestSpeedsFeedsWindowOperations::writeFailure() {
    const QByteArray lines = "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n";
    writeBytes("Mill.dat", lines);
    feeds::OperationsFile::setWriter([](const QString&, const QStringList&, QString* error) {
        if (error) *error = QStringLiteral("No space left on device");
        return false;
    });
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    calculateButton(w)->click();
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].style, 16);
    QVERIFY(platform->messages[0].text.contains("\"Mill.dat\""));
    QVERIFY(platform->messages[0].text.contains("No space left on device"));
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(texts(operationBoxes(w)), (QStringList{"Drill", "HSS", "Steel", "80-100", ".001-.003"}));
    QVERIFY(!item(w, "ConvDat")->isEnabled());

    clearButton(w)->click();
    pickTheTap(w);
    platform->clearRecords();
    platform->answers << MessageAnswer::Yes;
    item(w, "DelDat")->trigger();
    QCOMPARE(platform->messages.size(), 2);
    QCOMPARE(platform->messages[1].style, 16);
    QVERIFY(platform->messages[1].text.contains("No space left on device"));
    QCOMPARE(fileBytes("Mill.dat"), lines);
    QCOMPARE(toolBox(w)->text(), QStringLiteral("Tap"));
    QVERIFY(item(w, "DelDat")->isEnabled());
}

// A delete or a save whose new file took its place though the disk did not
// confirm its folder is made: the window says so, with the doubt about a
// power cut, and goes on as after any delete or save that was made.
void TestSpeedsFeedsWindowOperations::changesTheDiskDidNotConfirm_data() {
    QTest::addColumn<bool>("deleting");  // else the press of Enter Data with a calculation
    QTest::addColumn<bool>("syncFails");
    QTest::newRow("delete, the disk confirms it") << true << false;
    QTest::newRow("delete, the folder's sync fails") << true << true;
    QTest::newRow("save from the calculation, the disk confirms it") << false << false;
    QTest::newRow("save from the calculation, the folder's sync fails") << false << true;
}

void TestSpeedsFeedsWindowOperations::changesTheDiskDidNotConfirm() {
    QFETCH(bool, deleting);
    QFETCH(bool, syncFails);
    writeBytes("Mill.dat", kDrillsAndATap);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    const QString doubt = QStringLiteral("\nThe change was stored, but the disk did not confirm it (%1); it may not "
                                         "survive a power cut.")
                              .arg(QString::fromLocal8Bit(std::strerror(EIO)));
    if (deleting) {
        pickTheTap(w);
        QVERIFY(item(w, "DelDat")->isEnabled());
        platform->answers << MessageAnswer::Yes;
        {
            std::optional<InjectedFolderSyncFailure> failing;
            if (syncFails) failing.emplace(EIO);
            item(w, "DelDat")->trigger();
        }
        QStringList said{"Delete This Operations Data?"};
        if (syncFails) said << "The operation was deleted in the operations file \"Mill.dat\"." + doubt;
        QCOMPARE(platform->messageTexts(), said);
        if (syncFails) QCOMPARE(platform->messages[1].style, 48);
        QCOMPARE(fileBytes("Mill.dat"), QByteArray(kDrillsAndATap).replace("I_Tap!HSS@Brass#50-60$.001-.002%^\r\n", ""));
        // Done: the boxes are emptied, the tap is no longer listed and there
        // is nothing left to delete.
        for (QLineEdit* b : operationBoxes(w)) QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        QCOMPARE(items(toolList(w)), (QStringList{"", "Drill"}));
        QVERIFY(!item(w, "DelDat")->isEnabled());
        return;
    }
    typeOperation(w, {"Bore", "Carbide", "Steel", "100-200", ".004-.008"});
    fillInputs(w, {"150", ".006", ".5", "2"});
    {
        std::optional<InjectedFolderSyncFailure> failing;
        if (syncFails) failing.emplace(EIO);
        calculateButton(w)->click();
    }
    QCOMPARE(platform->messageTexts(),
             syncFails ? QStringList{"The operation was stored in the operations file \"Mill.dat\"." + doubt}
                       : QStringList());
    QCOMPARE(fileBytes("Mill.dat"), kDrillsAndATap + "I_Bore!Carbide@Steel#100-200$.004-.008%^\r\n");
    // Done: the new tool is listed, the calculation stays on screen
    // (12 x 150 / (pi x .5) = 1145.9 rpm; x .006 x 2 = 13.75 ipm) and the
    // press ran to its end, so the conversion is offered.
    QCOMPARE(items(toolList(w)), (QStringList{"Bore", "Drill", "Tap"}));
    QCOMPARE(texts(operationBoxes(w)), (QStringList{"Bore", "Carbide", "Steel", "100-200", ".004-.008"}));
    QCOMPARE(texts({spindleSpeedBox(w), feedRateBox(w)}), (QStringList{"1145.9", "13.8"}));
    QVERIFY(item(w, "ConvDat")->isEnabled());
}

// The lock of the operations file removed and made anew by another run
// while this run stored or deleted: where that run added to the file after
// this one, the change is made and the window says so, with the doubt; where
// that run's file took the place of this one's, the window says the change
// was not made, keeps what was entered to be done again, and lists the file
// as it stands; where the file cannot be read again, the window says that
// whether the change was made cannot be told, and keeps what was entered.
void TestSpeedsFeedsWindowOperations::lockReplacedWhileChanging_data() {
    QTest::addColumn<bool>("deleting");  // else Enter Data with no calculation
    QTest::addColumn<QString>("meanwhile");  // "added after", "in place of this one", "unreadable"
    QTest::addColumn<QString>("said");  // the first line of the message
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("tools");
    const QStringList bore{"Bore", "Carbide", "Steel", "100-200", ".004-.008"};
    const QStringList tap{"Tap", "HSS", "Brass", "50-60", ".001-.002"};
    const QStringList cleared(5);
    QTest::newRow("save, another run added after this one")
        << false << "added after" << "The operation was stored in the operations file \"Mill.dat\"." << cleared
        << QStringList{"Bore", "Drill", "Mill", "Tap"};
    QTest::newRow("save, another run's file in place of this one")
        << false << "in place of this one" << "The operation was not stored in the operations file \"Mill.dat\"."
        << bore << QStringList{"Drill", "Mill", "Tap"};
    QTest::newRow("save, the file not readable again")
        << false << "unreadable"
        << "Whether the operation was stored in the operations file \"Mill.dat\" cannot be told." << bore
        << QStringList{};
    QTest::newRow("delete, another run added after this one")
        << true << "added after" << "The operation was deleted in the operations file \"Mill.dat\"." << cleared
        << QStringList{"Drill", "Mill"};
    QTest::newRow("delete, another run's file in place of this one")
        << true << "in place of this one" << "The operation was not deleted in the operations file \"Mill.dat\"."
        << tap << QStringList{"Drill", "Mill", "Tap"};
}

void TestSpeedsFeedsWindowOperations::lockReplacedWhileChanging() {
    QFETCH(bool, deleting);
    QFETCH(QString, meanwhile);
    QFETCH(QString, said);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, tools);
    writeBytes("Mill.dat", kDrillsAndATap);
    const QByteArray others = "I_Mill!HSS@Steel#1-2$3-4%^\r\n";
    const QString lock = feeds::OperationsFile(QStringLiteral("Mill.dat")).lockPath();
    feeds::OperationsFile::setWriter([&](const QString& p, const QStringList& lines, QString* error) {
        QFile::remove(lock);
        writeBytes(lock, "");
        const mx::SaveOutcome saved = mx::writeTextLines(p, lines);
        const bool written = saved.confirmed();
        if (!written && error) *error = mx::saveMessage(saved);
        if (meanwhile == "unreadable")  // a pipe in its place, which no read takes for the file
            return QFile::remove("Mill.dat") && ::mkfifo("Mill.dat", 0600) == 0 && written;
        writeBytes("Mill.dat", (meanwhile == "in place of this one" ? kDrillsAndATap : fileBytes("Mill.dat")) + others);
        return written;
    });
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    if (deleting) {
        pickTheTap(w);
        platform->answers << MessageAnswer::Yes;
        item(w, "DelDat")->trigger();
    } else {
        typeOperation(w, {"Bore", "Carbide", "Steel", "100-200", ".004-.008"});
        calculateButton(w)->click();
    }
    feeds::OperationsFile::setWriter({});
    QString reason;
    if (meanwhile == "added after")
        reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, so another run may "
                                "have changed Mill.dat meanwhile. The lists show the file as it stands now.");
    else if (meanwhile == "in place of this one")
        reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and another run "
                                "replaced Mill.dat meanwhile: the change is not in it. The lists show the file as it "
                                "stands now.");
    else
        reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and Mill.dat could "
                                "not be read again (It is not a regular file.), so whether the change is in it "
                                "cannot be told. The lists show the file as it stands now.");
    QStringList expected;
    if (deleting) expected << "Delete This Operations Data?";
    expected << said + "\n" + reason.arg(lock);
    // The lists show the file as it stands: one that cannot be read is said so.
    if (meanwhile == "unreadable")
        expected << "The operations file \"Mill.dat\" could not be read:\nIt is not a regular file.\nIts operations "
                    "are not listed; the file was left as it was.";
    QCOMPARE(platform->messageTexts(), expected);
    QCOMPARE(platform->messages.last().style, 48);
    QCOMPARE(texts(operationBoxes(w)), boxes);
    QCOMPARE(items(toolList(w)).filter(QRegularExpression(".")), tools);
    // What is left to delete: the tap, where its delete was not made.
    QCOMPARE(item(w, "DelDat")->isEnabled(), deleting && meanwhile == "in place of this one");
}

void TestSpeedsFeedsWindowOperations::saveRefusedBeforeWriting_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");  // the message's second line
    QTest::newRow("a file just under 4 MiB")
        << "large" << "with it the operations file \"Mill.dat\" could no longer be read.";
    QTest::newRow("names of 16,400 characters pasted")
        << "long names" << "with it the operations file \"Mill.dat\" could no longer be read.";
    QTest::newRow("the lock held by another run") << "lock" << "the operations file \"Mill.dat\" could not be locked.";
}

// A save that would leave a file the window cannot read, or that cannot have
// the file to itself, stores nothing and says why, naming the limit or the
// lock: the file stays byte for byte and its operations stay listed, save
// after save.
void TestSpeedsFeedsWindowOperations::saveRefusedBeforeWriting() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray record = "I_Drill!HSS@Steel#80-100$.001-.003%^\r\n";
    QByteArray bytes = record;
    if (kind == "large") {
        while (bytes.size() + record.size() <= 4 * 1024 * 1024 - 10) bytes += record;
    }
    writeBytes("Mill.dat", bytes);
    // Another run holds the operations file's own lock.
    std::optional<test::OtherRun> held;
    if (kind == "lock") {
        held.emplace();
        held->options << "--operations" << "Mill.dat";
        QCOMPARE(held->start(QDir::currentPath()), QStringLiteral("held"));
        feeds::OperationsFile::setLockWaitMs(200);
    }
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QCOMPARE(items(toolList(w)), (QStringList{"", "Drill"}));
    item(w, "DataOp")->trigger();
    const QString name(16'400, QChar('n'));
    for (int attempt = 0; attempt < 2; ++attempt) {
        platform->clearRecords();
        if (kind == "long names") {
            QGuiApplication::clipboard()->setText(name);
            for (QLineEdit* b : {toolBox(w), materialBox(w)}) {
                b->setFocus();
                b->selectAll();
                QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
                QCOMPARE(b->text().size(), name.size());
            }
            type(toolMaterialBox(w), "HSS");
            type(speedRangeBox(w), "80-100");
            type(feedRangeBox(w), ".001-.003");
        } else {
            typeOperation(w, {"Tap", "HSS", "Brass", "50-60", ".001-.002"});
        }
        calculateButton(w)->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].style, 16);
        const QString text = platform->messageTexts()[0];
        QVERIFY2(text.startsWith("The operation could not be stored: " + reason + "\n"), qPrintable(text));
        QVERIFY2(text.endsWith("\nThe file was left as it was."), qPrintable(text));
        const QString limit = kind == "large" ? "4 MiB" : kind == "long names" ? "32767" : ".Mill.dat.lock";
        QVERIFY2(text.contains(limit), qPrintable(text));
        QVERIFY2(!text.contains("could not be written"), qPrintable(text));
        QCOMPARE(fileBytes("Mill.dat"), bytes);
        QCOMPARE(items(toolList(w)), (QStringList{"", "Drill"}));
        QVERIFY(!toolBox(w)->text().isEmpty());  // kept for another try
    }
    // Once the lock is free, the same press stores it.
    if (held) {
        QVERIFY(held->end());
        platform->clearRecords();
        calculateButton(w)->click();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes("Mill.dat"), bytes + "I_Tap!HSS@Brass#50-60$.001-.002%^\r\n");
        QCOMPARE(items(toolList(w)), (QStringList{"Drill", "Tap"}));
    }
}

void TestSpeedsFeedsWindowOperations::oldTemporaryFileIgnored() {
    writeBytes("Mill.tmp", "I_Old!Half@Written#1-2$3-4%^\r\n");
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    QCOMPARE(items(toolList(w)), QStringList{""});
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "80-100", ".001-.003"});
    calculateButton(w)->click();
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#80-100$.001-.003%^\r\n"));
    QCOMPARE(fileBytes("Mill.tmp"), QByteArray("I_Old!Half@Written#1-2$3-4%^\r\n"));
}

void TestSpeedsFeedsWindowOperations::conversionSafe() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    speedRangeBox(w)->setText("100-200");
    feedRangeBox(w)->setText(".004-.008");
    fillInputs(w, {"100", ".004", ".5", "2", ".1", "", "", "10", ""});
    calculateButton(w)->click();
    QVERIFY(item(w, "ConvDat")->isEnabled());
    item(w, "ConvDat")->trigger();
    QVERIFY(platform->messages.isEmpty());
    QVERIFY(item(w, "MMTo")->isChecked());
    QVERIFY(!item(w, "InchTo")->isChecked());
    QVERIFY(!item(w, "ConvDat")->isChecked());
    QVERIFY(item(w, "ConvDat")->isEnabled());
    QCOMPARE(item(w, "ConvDat")->text(), QStringLiteral("CONVERT To Inch Data"));
    QCOMPARE(feedRateLabel(w)->text(), QStringLiteral("MPM"));
    // Ranges 30.48-60.96 and .1016-.2032 m; the low speed and high feed taken;
    // the diameter 12.7 mm; a depth without a width and a length without a
    // number of cuts stay as they were.
    QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w), surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w),
                    depthOfCutBox(w), lengthOfCutBox(w)}),
             (QStringList{"30-61", ".1016-.2032", " 30", " .2032", "12.7000", ".1", "10"}));
    // 1000 x 30 / (pi x 12.7) = 751.9; x .2032 x 2 = 305.6 mm/min = .3 m/min.
    QCOMPARE(texts({spindleSpeedBox(w), feedRateBox(w)}), (QStringList{"751.9", ".3"}));
    test::saveScreenshot(w, "speedsfeeds_converted_metric");

    item(w, "ConvDat")->trigger();
    QVERIFY(item(w, "InchTo")->isChecked());
    // 30 / .3048 = 98.4 and 61 / .3048 = 200.1: the whole metric speeds give 98-200.
    QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w), surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w)}),
             (QStringList{"98-200", ".0040-.0080", " 98", " .008", ".5000"}));
    // 12 x 98 / (pi x .5) = 748.7; x .008 x 2 = 11.98 ipm.
    QCOMPARE(texts({spindleSpeedBox(w), feedRateBox(w)}), (QStringList{"748.7", "12.0"}));
    QCOMPARE(fileBytes("Mill.dat"), QByteArray());
}

void TestSpeedsFeedsWindowOperations::conversionEnterData() {
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    item(w, "DataOp")->trigger();
    typeOperation(w, {"Drill", "HSS", "Steel", "100-200", ".004-.008"});
    fillInputs(w, {"150", ".006", ".5", "2", "", "", "1"});
    calculateButton(w)->click();
    item(w, "ConvDat")->trigger();
    QVERIFY(platform->messages.isEmpty());
    // The converted operation is stored under the metric letter, rounded.
    // (Without a removal rate the first press left the constant as typed.)
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#100-200$.004-.008%1^\r\n"
                                               "M_Drill!HSS@Steel#30-61$.1016-.2032%2.7300^\r\n"));
    QVERIFY(item(w, "MMTo")->isChecked());
    QCOMPARE(items(toolList(w)), QStringList{"Drill"});

    item(w, "ConvDat")->trigger();
    QCOMPARE(fileBytes("Mill.dat"), QByteArray("I_Drill!HSS@Steel#100-200$.004-.008%1^\r\n"
                                               "M_Drill!HSS@Steel#30-61$.1016-.2032%2.7300^\r\n"
                                               "I_Drill!HSS@Steel#98-200$.0040-.0080%1.0000^\r\n"));
}

// After CONVERT no result box shows a figure of the system left: the press
// after the conversion calculates with the converted values, and one that
// ends before its calculation empties the results.
void TestSpeedsFeedsWindowOperations::conversionShowsNoFigureOfTheOtherSystem_data() {
    QTest::addColumn<QString>("setUp");          // how the inch calculation came about
    QTest::addColumn<QStringList>("inchResults");  // Text10 Text11 Text12 Text13 Text16 before the conversion
    QTest::addColumn<QStringList>("converted");    // Text1 Text2 Text3 Text4 Text5 Text7 Text8 Text9 after
    QTest::addColumn<QStringList>("results");      // Text10 Text11 Text12 Text13 Text16 after
    QTest::addColumn<QString>("message");          // what the press after the conversion said

    // SAFE mode, no operation picked: 100 sfm, .004 ipt, .5 in, 2 teeth,
    // depth .1, width .5. Inch: 12 x 100 / (pi x .5) = 763.94 rpm; x .004 x 2
    // = 6.11 ipm; .1 x .5 x 6.11 = .306 in3/min.
    // Metric: 100 x .3048 = 30.48 m/min, .004 x 25.4 = .1016 mm, .5 x 25.4 =
    // 12.7 mm, .1 x 25.4 = 2.54 mm; the empty ranges give no number, so the
    // converted values stay. 1000 x 30.48 / (pi x 12.7) = 763.94 rpm (the same
    // spindle); x .1016 x 2 = 155.2 mm/min = .155 m/min; 2.54 x 12.7 x 155.2
    // / 60000 = .0835 cm3/s.
    QTest::newRow("typed values")
        << "typed" << QStringList{"763.9", "6.1", ".3", "", ""}
        << QStringList{"", "", "30.4800", ".1016", "12.7000", "2.5400", "12.7000", ""}
        << QStringList{"763.9", ".2", ".1", "", ""} << QString();

    // SAFE mode, Drill / HSS / Steel picked: 80-100 sfm, .001-.003 ipt,
    // constant 1.5; 80 and .003 proposed; .5 in, 2 teeth, depth .1, width .5.
    // Inch: 12 x 80 / (pi x .5) = 611.15 rpm; x .003 x 2 = 3.67 ipm; .1 x .5
    // x 3.67 = .183 in3/min; x 1.5 = .275 hp.
    // Metric: 80 x .3048 = 24.4 and 100 x .3048 = 30.5 give 24-30 m/min;
    // .0254-.0762 mm; 24 and .0762 proposed; 1.5 x 2.73 = 4.095.
    // 1000 x 24 / (pi x 12.7) = 601.53 rpm; x .0762 x 2 = 91.67 mm/min =
    // .092 m/min; 2.54 x 12.7 x 91.67 / 60000 = .0493 cm3/s; x 4.095 = .202 kW.
    QTest::newRow("a picked operation with ranges")
        << "picked" << QStringList{"611.2", "3.7", ".2", "", ".3"}
        << QStringList{"24-30", ".0254-.0762", " 24", " .0762", "12.7000", "2.5400", "12.7000", "4.0950"}
        << QStringList{"601.5", ".1", ".0", "", ".2"} << QString();

    // The inch calculation of "typed values", then the four data boxes
    // emptied by the user with no ranges to propose from: the conversion
    // takes an empty speed, feed or diameter for 0, and the press after it
    // ends on its question for the teeth; the inch results go. Depth and
    // width are converted as above.
    QTest::newRow("the four data boxes emptied, no ranges")
        << "emptied" << QStringList{"763.9", "6.1", ".3", "", ""}
        << QStringList{"", "", ".0000", ".0000", ".0000", "2.5400", "12.7000", ""} << QStringList{"", "", "", "", ""}
        << "How Many Teeth?";

    // ENTER DATA mode: the inch calculation of "typed values" stored with
    // 100-200 and .004-.008, then the speed range typed over as 0-100. A
    // range with an end of 0 is not converted, and the press refuses it.
    QTest::newRow("a 0-100 range refused after the conversion")
        << "zero range" << QStringList{"763.9", "6.1", ".3", "", ""}
        << QStringList{"0-100", ".004-.008", " 0", " .008", "12.7000", "2.5400", "12.7000", ""}
        << QStringList{"", "", "", "", ""}
        << "SFM/SMM Range Contains an Illegal Value.\nSFM/SMM Range Can't Contain a Value of 0.";
}

void TestSpeedsFeedsWindowOperations::conversionShowsNoFigureOfTheOtherSystem() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, inchResults);
    QFETCH(QStringList, converted);
    QFETCH(QStringList, results);
    QFETCH(QString, message);
    writeBytes("Mill.dat", kDrillsAndATap);
    test::PlatformScope platform;
    SpeedsFeedsWindow* w = openWindow();
    if (setUp == "typed" || setUp == "emptied") {
        for (const auto& [b, text] : {std::pair{surfaceSpeedBox(w), "100"}, {feedPerToothBox(w), ".004"},
                                      {toolDiameterBox(w), ".5"}, {teethBox(w), "2"}, {depthOfCutBox(w), ".1"},
                                      {widthOfCutBox(w), ".5"}})
            type(b, QString::fromLatin1(text));
    } else if (setUp == "picked") {
        pick(toolList(w), "Drill");
        pick(toolMaterialList(w), "HSS");
        pick(materialList(w), "Steel");
        QCOMPARE(texts({surfaceSpeedBox(w), feedPerToothBox(w)}), (QStringList{" 80", " .003"}));
        for (const auto& [b, text] : {std::pair{toolDiameterBox(w), ".5"}, {teethBox(w), "2"},
                                      {depthOfCutBox(w), ".1"}, {widthOfCutBox(w), ".5"}})
            type(b, QString::fromLatin1(text));
    } else {
        item(w, "DataOp")->trigger();
        typeOperation(w, {"Drill", "HSS", "Steel", "100-200", ".004-.008"});
        fillInputs(w, {"100", ".004", ".5", "2", ".1", ".5"});
    }
    calculateButton(w)->click();
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(texts(resultBoxes(w)), inchResults);
    if (setUp == "zero range") type(speedRangeBox(w), "0-100");
    if (setUp == "emptied") {
        for (QLineEdit* b : {surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w), teethBox(w)}) {
            b->setFocus();
            b->selectAll();
            QTest::keyClick(b, Qt::Key_Delete);
        }
        QCOMPARE(texts({surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w), teethBox(w)}),
                 (QStringList{"", "", "", ""}));
    }
    const QByteArray stored = fileBytes("Mill.dat");

    item(w, "ConvDat")->trigger();
    QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(item(w, "MMTo")->isChecked());
    QCOMPARE(feedRateLabel(w)->text(), QStringLiteral("MPM"));
    QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w), surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w),
                    depthOfCutBox(w), widthOfCutBox(w), powerConstantBox(w)}),
             converted);
    QCOMPARE(texts(resultBoxes(w)), results);
    if (setUp == "typed") test::saveScreenshot(w, "speedsfeeds_converted_typed");
    // A refused press stores nothing.
    if (!message.isEmpty()) QCOMPARE(fileBytes("Mill.dat"), stored);
}

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindowOperations)
#include "tst_speedsfeedswindow_operations.moc"
