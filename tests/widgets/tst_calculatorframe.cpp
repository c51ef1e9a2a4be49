// Tests of the calculator window frame on a small calculator window: menus,
// shortcuts, placement, copy and paste, navigation and unloading, unit
// conversion, the settings file and the inputs file.
#include <QAction>
#include <stdexcept>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "widgets/calculatorframe.h"
#include "base/globals.h"
#include "widgets/resultboxfit.h"
#include "base/textfile.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "testsupport.h"

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

// Caption text; tests expect windowTitle to equal kTitlePrefix plus this text whenever no path is
// being shown.
const QString kTitle = QStringLiteral("Solutions To Test Triangles");
// Whole message expected when Save As is refused because Text3 is empty.
const QString kIncomplete = QStringLiteral("The Form Has Not Been Completed!");

// A calculator window as small as the frame allows: a choice list, two
// inputs, one result box, a unit label and a calculate button that records
// its presses and "solves" by adding the inputs.
class TestWindow : public CalculatorFrame {
public:
    // Static inline, so one count for every TestWindow in the program; init zeroes it before each
    // test, and navigation and closeThenReopenLoadsAfresh compare it to tell a new load from a
    // window that was only shown again.
    static inline int loads = 0;

    // Also used directly by specOverrides and fixedOrResizableFrame, which alter the returned spec
    // before building a bare CalculatorFrame. The settings file is the lowercased form name plus
    // ".ini", e.g. "form1.ini"; three inputs-file lines per group match the three values of
    // inputsFileValues.
    static FrameSpec makeSpec(const QString& formName) {
        FrameSpec spec;
        spec.formName = formName;
        spec.title = kTitle;
        spec.clientWidthTwips = 6000;
        spec.clientHeightTwips = 3000;
        spec.settingsFile = formName.toLower() + QStringLiteral(".ini");
        spec.inputsFilter = QStringLiteral("Test Files (*.tst)");
        spec.inputsFileLines = 3;
        return spec;
    }

    // Children are parented to client() and placed in twips. Their object names are set before
    // setCopyBoxes and setPasteBoxes, which refer to the boxes by name, and those same names are
    // what focusSelectsAllAndRecordsTheBox expects to find in globals().focusedBox.
    explicit TestWindow(const QString& formName) : CalculatorFrame(makeSpec(formName)) {
        ++loads;
        placeWindow(kTitle);
        Combo1 = new QComboBox(client());
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->addItems({QStringLiteral("Sides a and b"), QStringLiteral("Angle B and side a")});
        placeTwips(Combo1, 120, 120, 2400, 315);
        Text1 = new QLineEdit(client());
        Text1->setObjectName(QStringLiteral("Text1"));
        placeTwips(Text1, 120, 600, 1200, 315);
        Text2 = new QLineEdit(client());
        Text2->setObjectName(QStringLiteral("Text2"));
        placeTwips(Text2, 120, 1000, 1200, 315);
        Text3 = new QLineEdit(client());
        Text3->setObjectName(QStringLiteral("Text3"));
        Text3->setReadOnly(true);
        placeTwips(Text3, 120, 1400, 1200, 315);
        Label1 = new QLabel(client());
        Label1->setObjectName(QStringLiteral("Label1"));
        placeTwips(Label1, 3000, 600, 1500, 315);
        Command1 = new QPushButton(QStringLiteral("&Calculate!"), client());
        Command1->setObjectName(QStringLiteral("Command1"));
        placeTwips(Command1, 3000, 1400, 1332, 372);

        // The resetUnitMenus callback captures this; typingAfterConversionResetsTheUnitMenus
        // relies on it to bring the Units menus back to AsTyped once a key is typed into an input.
        KeyFilterOptions options;
        options.rejectedKeyPaste = true;
        options.resetUnitMenus = [this] { resetUnitMenus(); };
        setupInputBox(Text1, KeyFilterKind::Decimal, options);
        setupInputBox(Text2, KeyFilterKind::Decimal, options);
        setupResultBox(Text3);
        setupPickList(Combo1);
        // Text3 is copyable but not pasteable, which copyAndPasteAcrossWindows checks by pasting
        // into it and finding its text unchanged.
        setCopyBoxes({QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")});
        setPasteBoxes({QStringLiteral("Text1"), QStringLiteral("Text2")});
        setUnitLabel(Label1);
        // These two items follow Copy, Paste and a separator in the Edit menu, the layout
        // menuOrder expects.
        dms = addEditItem(QStringLiteral("DIDMS"), QStringLiteral("Display in Degrees/&Minutes/Seconds"),
                          QKeySequence(Qt::CTRL | Qt::Key_M), true);
        addEditItem(QStringLiteral("RN"), QStringLiteral("Round &Numbers"),
                    QKeySequence(Qt::CTRL | Qt::Key_N), false);
        // settings keeps one value per prefix in the given order; settingsRead compares it against
        // each file layout.
        settings = loadWindowSettings({QStringLiteral("DMS="), QStringLiteral("Shape="),
                                       QStringLiteral("Text="), QStringLiteral("Rounding=")});
        // The lambda discards clicked's bool argument, since calculate takes none.
        connect(Command1, &QPushButton::clicked, this, [this] { calculate(); });
        setCalculateButton(Command1);
    }

    // captionsAtPress gets the title before and after showFileNameOnce; open reads entry 1 to see
    // whether the first press after reading a file showed its path. Empty input clears Text3;
    // otherwise the sum is shown, e.g. 3 and 4 read from a file give "7".
    void calculate() {
        ++presses;
        captionsAtPress << windowTitle();
        showFileNameOnce(kTitle);
        captionsAtPress << windowTitle();
        if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
            Text3->clear();
            return;
        }
        Text3->setText(QString::number(Text1->text().toDouble() + Text2->text().toDouble()));
    }

    // Lines come in prefix order; with dms checked and rounding "4" they are exactly what
    // navigation expects to find written, "DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=4\r\n". Text
    // is "-1" whatever the file held, which settingsWriteReplacesTheWholeFile checks.
    QStringList settingsLines() const override {
        return {QStringLiteral("DMS=") + (dms->isChecked() ? QStringLiteral("-1") : QStringLiteral("0")),
                QStringLiteral("Shape=0"), QStringLiteral("Text=-1"),
                QStringLiteral("Rounding=") + globals().rightTriangleRounding};
    }
    // Both inputs count as unit boxes; unitConvertedInputs narrows which of them are changed.
    QList<QLineEdit*> unitInputs() const override { return {Text1, Text2}; }
    // With index 1 only Text1 is converted; the "angle stays" row of convertUnits expects Text2's
    // "30" untouched while Text1's "2" becomes "50.800000000000000".
    QList<QLineEdit*> unitConvertedInputs() const override {
        if (Combo1->currentIndex() == 1) return {Text1};  // the angle stays
        return {Text1, Text2};
    }
    // Order matters: saveAsWritesTheValuesAndShowsThePathOnce expects the choice text on the first
    // line, then Text1, then Text2.
    QStringList inputsFileValues() const override {
        return {Combo1->currentText(), Text1->text(), Text2->text()};
    }
    // Decides whether a group can be read; the "unknown choice" rows of open expect the whole file
    // refused when any group's first line is not a listed choice.
    bool acceptsInputsGroup(const QStringList& group) const override {
        return Combo1->findText(group.value(0)) >= 0;
    }
    // groupsPlaced lets manyGroupsPlaceOnlyTheLast check that only the deciding groups were
    // applied. Missing trailing values leave their boxes alone, so a group of just "Sides a and b"
    // and "9" leaves Text2 as an earlier group set it.
    void applyInputsGroup(const QStringList& group) override {
        ++groupsPlaced;
        Combo1->setCurrentIndex(Combo1->findText(group.value(0)));
        if (group.size() > 1) Text1->setText(group[1]);
        if (group.size() > 2) Text2->setText(group[2]);
    }
    // Save As is refused with kIncomplete whenever this is false.
    bool hasSaveableResult() const override { return !Text3->text().isEmpty(); }

    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QAction* dms = nullptr;
    QStringList settings;
    // Counts calculate calls, however they were reached; tests use it to tell whether a
    // conversion, Open or key press ran the calculation.
    int presses = 0;
    // Number of groups applyInputsGroup received.
    int groupsPlaced = 0;
    // Two captions per press, before and after showFileNameOnce.
    QStringList captionsAtPress;
};

// A target window standing in for the others, recording only that it shows.
QWidget* plainWindow(const QString& name) {
    // Parentless top-level widget of fixed size; navigation only checks that it is loaded and
    // visible.
    auto* w = new QWidget;
    w->setObjectName(name);
    w->resize(200, 100);
    return w;
}

// Unchecked cast: only Form1 and Form2, whose factories build TestWindow, may be passed.
TestWindow* loadWindow(const QString& name = QStringLiteral("Form1")) {
    return static_cast<TestWindow*>(Windows::get(name));
}

// A window that never becomes active only draws a warning; the pointer is still returned and the
// test's own checks decide.
TestWindow* showWindow(const QString& name = QStringLiteral("Form1")) {
    auto* w = static_cast<TestWindow*>(Windows::show(name));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

// An image with no text, so Paste must stay disabled; the clipboard takes ownership of the mime
// data.
void setClipboardPicture() {
    auto* data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

// Qt Test runs the private slots: initTestCase once, then for each test function init, the
// function once per row of its _data slot, and cleanup.
class TestCalculatorFrame : public QObject {
    Q_OBJECT

private slots:
    // Registration happens once per program; each factory lambda keeps its own copy of the name.
    void initTestCase() {
        // The frame's own test windows take the places of two calculators;
        // the other windows are plain stand-ins.
        for (const char* name : {"Form1", "Form2"}) {
            const QString n = QString::fromLatin1(name);
            Windows::registerWindow(n, [n] { return new TestWindow(n); });
        }
        for (const char* name : {"Form8", "Form11", "Form12", "Form16", "Form17", "Form19"}) {
            const QString n = QString::fromLatin1(name);
            Windows::registerWindow(n, [n] { return plainWindow(n); });
        }
    }
    // The fresh folder comes first, so settings and inputs files a test writes land in an empty
    // folder; the clipboard is emptied so paste tests start with nothing on it.
    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
        TestWindow::loads = 0;
        QGuiApplication::clipboard()->clear();
    }
    // Resetting after each test as well as before keeps one test's windows and globals from
    // reaching the next test's init.
    void cleanup() { mx::test::resetProgramState(); }

    // --- Menus ---
    void specOverrides_data() {
        // Each row puts one key into one of the spec's override maps; accepted says whether the
        // CalculatorFrame constructor should take it. A key naming no item, a caption for the
        // Print submenu when only the window item is built, and a navigate entry for the window
        // itself or for an unregistered window are all expected to be refused.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("windowOnlyPrint");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("renamed usual item") << "names" << "PrntPic" << false << true;
        QTest::newRow("renamed unknown item") << "names" << "PrntPicture" << false << false;
        QTest::newRow("caption of a submenu not built") << "captions" << "Prnt" << true << false;
        QTest::newRow("caption of the submenu built") << "captions" << "Prnt" << false << true;
        QTest::newRow("shortcut of unknown item") << "shortcuts" << "Calc" << false << false;
        QTest::newRow("navigate item of another window") << "navigate" << "Form8" << false << true;
        QTest::newRow("navigate item of its own window") << "navigate" << "Form1" << false << false;
        QTest::newRow("navigate item of no window") << "navigate" << "Form99" << false << false;
    }
    void specOverrides() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(bool, windowOnlyPrint);
        QFETCH(bool, accepted);
        // Starts from the usual Form1 spec so only the one override differs.
        FrameSpec spec = TestWindow::makeSpec(QStringLiteral("Form1"));
        if (windowOnlyPrint) spec.printItems = FrameSpec::PrintItems::WindowOnly;
        if (table == QLatin1String("names")) spec.itemNames.insert(key, QStringLiteral("Other"));
        if (table == QLatin1String("captions")) spec.itemCaptions.insert(key, QStringLiteral("&Other"));
        if (table == QLatin1String("shortcuts"))
            spec.itemShortcuts.insert(key, QKeySequence(Qt::CTRL | Qt::Key_K));
        if (table == QLatin1String("navigate")) spec.navigateItemNames.insert(key, QStringLiteral("Other"));
        // Refusal must come out of the constructor as std::logic_error with the offending key in
        // its message; any other exception type would escape the test and fail it.
        bool threw = false;
        try {
            CalculatorFrame frame(spec);
        } catch (const std::logic_error& e) {
            threw = true;
            QVERIFY(QString::fromStdString(e.what()).contains(key));
        }
        // Accepted rows must not throw and refused rows must.
        QCOMPARE(!threw, accepted);
    }

    void menuItems_data() {
        // Columns are object name, parent object name (empty for the menu bar), caption with &
        // marking the mnemonic, and shortcut text. An empty shortcut string becomes an empty
        // QKeySequence, which is what an item without a shortcut reports. Ctrl+C, Ctrl+V and
        // Ctrl+Z belong to WinCalc, SaveFileAs and OpenFile, not to Copy, Paste or undo.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        auto row = [](const char* name, const char* parent, const char* caption, const char* keys) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                                << QString::fromLatin1(caption)
                                << QKeySequence(QString::fromLatin1(keys));
        };
        row("Tri", "", "&File", "");
        row("OpenFile", "Tri", "Open", "Ctrl+Z");
        row("SaveFileAs", "Tri", "Save As", "Ctrl+V");
        row("Prnt", "Tri", "Print", "");
        row("PrntWin", "Prnt", "&Window", "Ctrl+W");
        row("PrntPic", "Prnt", "&Picture", "Ctrl+P");
        row("Ext", "Tri", "&Exit", "Ctrl+E");
        row("Edit", "", "&Edit", "");
        row("Copy", "Edit", "Copy", "");
        row("Paste", "Edit", "Paste", "");
        row("DIDMS", "Edit", "Display in Degrees/&Minutes/Seconds", "Ctrl+M");
        row("RN", "Edit", "Round &Numbers", "Ctrl+N");
        row("Navigate", "", "&Navigate", "");
        row("Obl", "Navigate", "&Oblique Triangles", "Ctrl+O");
        row("BoltHoles", "Navigate", "&Bolt Circles", "Ctrl+B");
        row("Sines", "Navigate", "S&ine Plates", "Ctrl+I");
        row("Poly", "Navigate", "Poly&gons", "Ctrl+G");
        row("Geometry", "Navigate", "Geometr&y", "Ctrl+Y");
        row("SpdFd", "Navigate", "Spee&ds + Feeds", "Ctrl+D");
        row("WinCalc", "Navigate", "Windows &Calculator", "Ctrl+C");
        row("Menu", "Navigate", "Men&u", "Ctrl+U");
        row("Units", "", "&Units", "");
        row("Inches", "Units", "Inches To", "");
        row("Inches2Millimeters", "Inches", "Millimeters", "");
        row("Millimeters", "Units", "Millimeters To", "");
        row("Millimeters2Inches", "Millimeters", "Inches", "");
        row("Hlp", "", "&Help", "");
        row("About", "Hlp", "&About", "Ctrl+A");
    }
    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        // Each item must exist by object name, be enabled and visible, and sit in its parent's
        // action list: the menu bar's for top-level menus, otherwise the submenu found through
        // menu(parent).
        TestWindow* w = loadWindow();
        QAction* a = w->action(name);
        QVERIFY(a);
        QCOMPARE(a->objectName(), name);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        QVERIFY(a->isEnabled());
        QVERIFY(a->isVisible());
        if (parent.isEmpty()) {
            QVERIFY(w->menuBar()->actions().contains(a));
        } else {
            QMenu* m = w->menu(parent);
            QVERIFY(m);
            QVERIFY(m->actions().contains(a));
        }
    }

    // The menu bar and the menus in their order, separators as "-".
    void menuOrder() {
        // Maps each action to its object name, or "-" for a separator, so whole menu layouts
        // compare as lists.
        TestWindow* w = loadWindow();
        auto names = [](const QList<QAction*>& actions) {
            QStringList out;
            for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            return out;
        };
        QCOMPARE(names(w->menuBar()->actions()),
                 QStringList({"Tri", "Edit", "Navigate", "Units", "Hlp"}));
        QCOMPARE(names(w->menu("Tri")->actions()),
                 QStringList({"OpenFile", "SaveFileAs", "-", "Prnt", "-", "Ext"}));
        QCOMPARE(names(w->menu("Edit")->actions()),
                 QStringList({"Copy", "Paste", "-", "DIDMS", "RN"}));
        // The window's own entry is left out.
        QCOMPARE(names(w->menu("Navigate")->actions()),
                 QStringList({"Obl", "BoltHoles", "Sines", "Poly", "Geometry", "SpdFd", "WinCalc",
                              "-", "Menu"}));
        // Form1's own entry, TriR, is not created at all rather than merely hidden.
        QVERIFY(!w->action("TriR"));
        QCOMPARE(names(w->menu("Units")->actions()),
                 QStringList({"Inches", "-", "Millimeters"}));

        // Form2 lists TriR in place of Obl: each window leaves out the entry that leads to itself.
        TestWindow* other = loadWindow(QStringLiteral("Form2"));
        QCOMPARE(names(other->menu("Navigate")->actions()),
                 QStringList({"TriR", "BoltHoles", "Sines", "Poly", "Geometry", "SpdFd", "WinCalc",
                              "-", "Menu"}));
        QCOMPARE(other->action("TriR")->text(), QStringLiteral("&Right Triangles"));
        QCOMPARE(other->action("TriR")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    }

    // --- Window-wide shortcuts beat the box's own ---
    void ctrlCInBoxStartsTheCalculator() {
        // In a plain QLineEdit Ctrl+C would copy the selection; here the window's WinCalc shortcut
        // must win. The first program of the default list is made startable so the start succeeds,
        // the clipboard keeps "untouched" and nothing beeps.
        mx::test::PlatformScope platform;
        platform->startablePrograms = {QStringLiteral("gnome-calculator")};
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("12.5"));
        w->Text1->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(w->Text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->startedPrograms, QStringList{QStringLiteral("gnome-calculator")});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        QCOMPARE(platform->beeps, 0);
    }

    // Ctrl+V reaches SaveFileAs instead of the box's own paste.
    void ctrlVInBoxOpensSaveAs() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        QTest::keyClick(w->Text1, Qt::Key_V, Qt::ControlModifier);
        // Save As without a result refuses; the box received no paste.
        QCOMPARE(platform->messageTexts(), QStringList{kIncomplete});
        QCOMPARE(w->Text1->text(), QStringLiteral("1"));
    }

    void ctrlZInBoxOpensAFile() {
        mx::test::PlatformScope platform;
        // One group, choice 0 with 3 and 4; the path is queued as the answer the open dialog
        // gives.
        writeBytes(QStringLiteral("in.tst"), "Sides a and b\r\n3\r\n4\r\n");
        platform->openFileAnswers = {QDir::current().filePath(QStringLiteral("in.tst"))};
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("7"));
        QTest::keyClick(w->Text1, Qt::Key_Z, Qt::ControlModifier);
        // No undo: the file's values are in the boxes and solved.
        QCOMPARE(w->Text1->text(), QStringLiteral("3"));
        QCOMPARE(w->Text3->text(), QStringLiteral("7"));
    }

    // Ctrl+M toggles DIDMS even with focus in Text2, where the box could otherwise take the key.
    void ctrlMInBoxTogglesTheEditItem() {
        TestWindow* w = showWindow();
        w->Text2->setFocus();
        QVERIFY(!w->dms->isChecked());
        QTest::keyClick(w->Text2, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(w->dms->isChecked());
    }

    // --- Enter presses the calculate button ---
    void enterPressesCalculate() {
        // Typed with keyClicks so the input boxes see each character. Return in Text2 presses
        // calculate once, 3 plus 4.5 giving "7.5"; keypad Enter in the closed choice list presses
        // it again, and neither key beeps.
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        QTest::keyClicks(w->Text1, QStringLiteral("3"));
        w->Text2->setFocus();
        QTest::keyClicks(w->Text2, QStringLiteral("4.5"));
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(w->presses, 1);
        QCOMPARE(w->Text3->text(), QStringLiteral("7.5"));
        w->Combo1->setFocus();
        QTest::keyClick(w->Combo1, Qt::Key_Enter);
        QCOMPARE(w->presses, 2);
        QCOMPARE(platform->beeps, 0);
    }

    // With the list open, Return picks the highlighted item and closes the popup instead of
    // pressing calculate: Down moves from index 0 to 1 and presses stays 0. QTRY waits because the
    // popup opens and closes through the event loop.
    void enterInOpenListPicksNotCalculates() {
        TestWindow* w = showWindow();
        w->Combo1->setFocus();
        w->Combo1->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(w->Combo1->view(), Qt::Key_Down);
        QTest::keyClick(w->Combo1->view(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(w->presses, 0);
        QCOMPARE(w->Combo1->currentIndex(), 1);
    }

    // --- Placement and caption ---
    void placement_data() {
        // Rows sit on both sides of 600 pixels: a screen 599 high puts the window at the top left,
        // 600 and above centre it.
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<bool>("topLeft");
        QTest::newRow("599 top left") << 599 << true;
        QTest::newRow("600 centred") << 600 << false;
        QTest::newRow("1024 centred") << 1024 << false;
    }
    void placement() {
        QFETCH(int, screenHeight);
        QFETCH(bool, topLeft);
        mx::test::PlatformScope platform;
        platform->screenWidth = 1280;
        platform->screenHeight = screenHeight;
        // The height is set in both the platform and globals().screenHeightPx so placement sees
        // the same value by either route.
        globals().screenHeightPx = screenHeight;
        TestWindow* w = loadWindow();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        // The client area is exactly the spec's 6000 by 3000 twips converted by twipsSize.
        QCOMPARE(w->client()->size(), twipsSize(6000, 3000));
        if (topLeft) {
            QCOMPARE(w->pos(), QPoint(0, 0));
        } else {
            // Centring uses integer halves of the free space: on a 1280 screen a window 500 wide
            // sits at x = 390. The extra check means the window is narrower than the screen.
            QCOMPARE(w->pos(), QPoint((1280 - w->width()) / 2, (screenHeight - w->height()) / 2));
            QVERIFY(w->pos().x() > 0);
        }
    }

    // A window of fixed twip places keeps its size and has no maximise
    // button; a resizable one keeps both.
    void fixedOrResizableFrame_data() {
        QTest::addColumn<bool>("resizable");
        QTest::newRow("fixed") << false;
        QTest::newRow("resizable") << true;
    }
    void fixedOrResizableFrame() {
        QFETCH(bool, resizable);
        // A bare CalculatorFrame, with no children, so only the frame's own flags and sizing are
        // tested.
        FrameSpec spec = TestWindow::makeSpec(QStringLiteral("Form1"));
        spec.sizeable = resizable;
        CalculatorFrame w(spec);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(bool(w.windowFlags() & Qt::WindowMaximizeButtonHint), resizable);
        // A fixed frame has equal minimum and maximum size; a resizable one does not.
        QCOMPARE(w.minimumSize() == w.maximumSize(), !resizable);
        // Minimise and close buttons are required of the fixed frame; the || resizable lets the
        // resizable row pass either way.
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint || resizable);
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint || resizable);
        if (!resizable) {
            // The menu bar over the client area, and nothing more.
            QCOMPARE(w.height(), w.menuBar()->height() + w.client()->height());
            QCOMPARE(w.width(), w.client()->width());
            // A request to grow by 100 pixels each way is expected to leave the size at the
            // minimum.
            w.resize(w.width() + 100, w.height() + 100);
            QCOMPARE(w.size(), w.minimumSize());
        }
    }

    // --- Boxes ---
    void focusSelectsAllAndRecordsTheBox() {
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("12.5"));
        // The caret is put at 1 first, so a full selection afterwards must come from the focus-in
        // itself.
        w->Text2->setCursorPosition(1);
        w->Text2->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Text2->selectedText(), QStringLiteral("12.5"));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text2"));
        w->Text3->setText(QStringLiteral("9"));
        // A click on the read-only result box also selects all; QTRY allows the selection to land
        // after the click is handled.
        QTest::mouseClick(w->Text3, Qt::LeftButton);
        QTRY_COMPARE(w->Text3->selectedText(), QStringLiteral("9"));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text3"));
        // A box the frame was not told of (a dialog's, say) leaves focusedBox alone.
        auto* other = new QLineEdit(w->client());
        other->setObjectName(QStringLiteral("Text1"));
        other->show();
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(other->hasFocus());
        QCOMPARE(globals().focusedBox, QStringLiteral("Text3"));
    }

    // A box that takes the focus selects its whole text with the caret at the
    // start, so a value longer than the box reads from its first digit.
    void focusShowsTheStartOfALongValue_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("box");
        QTest::newRow("Tab into an input") << QStringLiteral("tab") << QStringLiteral("Text1");
        QTest::newRow("click on an input") << QStringLiteral("click") << QStringLiteral("Text2");
        QTest::newRow("click on a result box") << QStringLiteral("click") << QStringLiteral("Text3");
        QTest::newRow("a dialog closing") << QStringLiteral("dialog") << QStringLiteral("Text1");
    }
    void focusShowsTheStartOfALongValue() {
        QFETCH(QString, how);
        QFETCH(QString, box);
        TestWindow* w = showWindow();
        // The box comes from the row by object name.
        auto* b = w->findChild<QLineEdit*>(box);
        QVERIFY(b);
        // An 18-character value; the check below makes sure it really overflows an input box, so
        // the test cannot pass merely because the value fits.
        const QString value = QStringLiteral("25.400000000000000");
        b->setText(value);
        // (A result box makes room for its whole value; an input box does not.)
        if (!b->isReadOnly()) QVERIFY(b->fontMetrics().horizontalAdvance(value) > b->contentsRect().width());
        // Tab from Combo1 reaches Text1, the next widget in creation order. The click lands 4
        // pixels inside the right edge, where a plain line edit would put the caret at the end.
        // The dialog row first moves the caret to the end, then lets a dialog take and give back
        // activation, so focus returns through window activation.
        if (how == QLatin1String("tab")) {
            w->Combo1->setFocus();
            QTest::keyClick(w->Combo1, Qt::Key_Tab);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
        } else {
            b->setFocus();
            b->end(false);
            QDialog dialog(w);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.close();
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        // Whatever the path, the box must end up focused with its whole text selected and the
        // caret at 0.
        QTRY_VERIFY(b->hasFocus());
        QTRY_COMPARE(b->selectedText(), value);
        QCOMPARE(b->cursorPosition(), 0);
        // The caret at the start means the box scrolled to it.
        QVERIFY(b->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < b->fontMetrics().horizontalAdvance(QLatin1Char('5')) + 4);
    }

    // A result box shows the whole of a long value (narrower face, smaller
    // size, at last a wider box) and is itself again for a short one; a bold
    // font the window chooses stays bold.
    void resultBoxFitsItsValue() {
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text3;
        // The box's font and geometry before any fitting, for comparing once the value is short
        // again.
        const QFont own = b->font();
        const QRect place = b->geometry();
        // The long value must fit textRoomOf(b) afterwards; the font changes and, the box being
        // left aligned, only its right edge moves outward.
        b->setText(QStringLiteral(" 1234567.89012345678901234567"));
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= mx::textRoomOf(b));
        QVERIFY(b->font() != own);
        QCOMPARE(b->geometry().left(), place.left());  // a left-aligned box grows to the right
        QVERIFY(b->width() > place.width());
        QFont bold = b->font();
        bold.setBold(true);
        // A bold font set after fitting must still fit and stay bold.
        b->setFont(bold);
        QVERIFY(b->font().bold());
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= mx::textRoomOf(b));
        // A short value brings back the original geometry, family and point size while keeping
        // bold.
        b->setText(QStringLiteral(" 4"));
        QCOMPARE(b->geometry(), place);
        QCOMPARE(b->font().family(), own.family());
        QCOMPARE(b->font().pointSizeF(), own.pointSizeF());
        QVERIFY(b->font().bold());
        // Text the user types is not fitted: the box keeps its own face and place.
        b->setText(QString());
        b->setReadOnly(false);
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("12345678901234567890"));
        QCOMPARE(b->text(), QStringLiteral("12345678901234567890"));
        QCOMPARE(b->geometry(), place);
        QCOMPARE(b->font().family(), own.family());
    }

    // Both an input and a result box copy their text into the tooltip as soon as it is set,
    // without being shown.
    void tooltipRepeatsTheText() {
        TestWindow* w = loadWindow();
        w->Text1->setText(QStringLiteral("25.4"));
        QCOMPARE(w->Text1->toolTip(), QStringLiteral("25.4"));
        w->Text3->setText(QStringLiteral("1.5"));
        QCOMPARE(w->Text3->toolTip(), QStringLiteral("1.5"));
    }

    // --- Copy and paste through focusedBox ---
    void copyAndPasteAcrossWindows() {
        // focusedBox is one global name, not tied to a window, so focus on Form2's Text3 makes
        // Form1's Copy read Form1's own Text3.
        TestWindow* a = loadWindow();
        TestWindow* b = loadWindow(QStringLiteral("Form2"));
        a->Text3->setText(QStringLiteral("41.5"));
        b->Text3->setText(QStringLiteral("other"));
        // The focus was last on a box named Text3 in the other window.
        showWindow(QStringLiteral("Form2"));
        b->Text3->setFocus();
        QCOMPARE(globals().focusedBox, QStringLiteral("Text3"));
        // Form2 is hidden again before Form1's items are triggered.
        b->hide();
        a->action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("41.5"));
        // Text3 is no paste box: Paste does nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text3->text(), QStringLiteral("41.5"));
        // Text1 is: its whole text is replaced, cut at the first line break.
        a->Text1->setText(QStringLiteral("5"));
        // Set directly, without moving focus, to aim Paste at Text1.
        globals().focusedBox = QStringLiteral("Text1");
        // "\r\n" marks the cut, so "6.25\r\nsecond line" becomes "6.25".
        QGuiApplication::clipboard()->setText(QStringLiteral("6.25\r\nsecond line"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text1->text(), QStringLiteral("6.25"));
        // A value longer than its box shows its start, not a tail of zeros.
        QGuiApplication::clipboard()->setText(QStringLiteral("25.400000000000000"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text1->text(), QStringLiteral("25.400000000000000"));
        QCOMPARE(a->Text1->cursorPosition(), 0);
        // An empty box copies an empty text.
        a->Text2->clear();
        // With Text2 empty, Copy still replaces the clipboard, leaving empty text on it.
        globals().focusedBox = QStringLiteral("Text2");
        a->action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void copyWithoutAFocusedBoxOfTheWindowDoesNothing() {
        // "Text9" names no box of this window, so Copy and Paste both leave the clipboard and
        // Text1 alone.
        TestWindow* w = loadWindow();
        w->Text1->setText(QStringLiteral("3"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        globals().focusedBox = QStringLiteral("Text9");
        w->action("Copy")->trigger();
        w->action("Paste")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(w->Text1->text(), QStringLiteral("3"));
    }

    // Every other way clipboard text enters a box keeps only its first line,
    // so a saved inputs file always holds one value per line.
    void boxContextMenuPastesTheFirstLine() {
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text1->setFocus(Qt::TabFocusReason);
        // Putting the caret after "1" drops the focus-in selection, so the paste inserts: "1" plus
        // the first line "2.5" gives "12.5".
        w->Text1->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("2.5\r\n7"));
        // A mouse context-menu event opens the box's own menu; its paste action is found by object
        // name and must be enabled while text is on the clipboard.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    w->Text1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w->Text1, &menuEvent);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QAction* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        // The popup is closed by hand after the trigger so it does not outlast the test.
        popup->close();
        QCOMPARE(w->Text1->text(), QStringLiteral("12.5"));
    }

    void shiftInsertPastesTheFirstLine() {
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("3"));
        w->Text2->setFocus(Qt::TabFocusReason);
        // Caret after "3": Shift+Insert adds ".75" from ".75\nsecond line", a bare line feed also
        // ending the first line, giving "3.75".
        w->Text2->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral(".75\nsecond line"));
        QTest::keyClick(w->Text2, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w->Text2->text(), QStringLiteral("3.75"));
        // A result box that is read-only takes nothing.
        w->Text3->setText(QStringLiteral("9"));
        w->Text3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Text3, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w->Text3->text(), QStringLiteral("9"));
        // Drops are off on both input and result boxes, so dragged text cannot bring several lines
        // into a box.
        QVERIFY(!w->Text1->acceptDrops());
        QVERIFY(!w->Text3->acceptDrops());
    }

    // X11's middle button pastes the selection; other platforms have none.
    void middleButtonPastesTheFirstLineOfTheSelection() {
        // Only the X11 selection exists; elsewhere the test is skipped rather than failed.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste (run under xcb to check it)");
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("4.5\n88"), QClipboard::Selection);
        // A middle click near the right end puts the caret after "7", so "4.5" from "4.5\n88"
        // makes "74.5".
        const QPoint end(w->Text2->width() - 4, w->Text2->height() / 2);
        QTest::mouseClick(w->Text2, Qt::MiddleButton, {}, end);
        QTRY_COMPARE(w->Text2->text(), QStringLiteral("74.5"));
    }

    void pasteEnabledOnlyForText_data() {
        // Clipboard text enables Paste; an empty clipboard or a picture with no text leaves it
        // disabled.
        QTest::addColumn<int>("clipboard");  // 0 empty, 1 text, 2 picture
        QTest::addColumn<bool>("enabled");
        QTest::newRow("text") << 1 << true;
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("picture without text") << 2 << false;
    }
    void pasteEnabledOnlyForText() {
        QFETCH(int, clipboard);
        QFETCH(bool, enabled);
        TestWindow* w = showWindow();
        if (clipboard == 1) QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        if (clipboard == 2) setClipboardPicture();
        QMenu* edit = w->menu("Edit");
        // The Edit menu is popped up before Paste is read and the check is made while it is
        // visible; it is closed afterwards.
        edit->popup(w->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(edit->isVisible());
        QCOMPARE(w->action("Paste")->isEnabled(), enabled);
        edit->close();
    }

    // --- Navigation ---
    void navigation_data() {
        // item is the action triggered, target the window expected to show, saves whether
        // form1.ini is written on the way out. Exit leads to Form11 like Menu.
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
        // DIDMS is checked and Text1 given a value so both the saved file and the kept window
        // state show the change.
        w->dms->setChecked(true);
        w->Text1->setText(QStringLiteral("8"));
        // The file made at load is removed so its existence afterwards tells whether leaving wrote
        // it.
        QFile::remove(QStringLiteral("form1.ini"));
        w->action(item)->trigger();
        QVERIFY(!w->isVisible());
        QWidget* shown = Windows::ifLoaded(target);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(QFile::exists(QStringLiteral("form1.ini")), saves);
        // The expected Rounding=4 comes from globals as init leaves them; only DMS reflects this
        // test's change.
        if (saves)
            QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                     QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
        // Hidden, not unloaded: it comes back as it was left.
        QCOMPARE(Windows::show(QStringLiteral("Form1")), static_cast<QWidget*>(w));
        QCOMPARE(w->Text1->text(), QStringLiteral("8"));
        // Form2 is a TestWindow, so navigating to it builds a second one and the count is 2; the
        // other targets are plain widgets and leave it at 1.
        QCOMPARE(TestWindow::loads, target == QLatin1String("Form2") ? 2 : 1);
    }

    void navigateShortcutFromABox() {
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        // Ctrl+U is the Menu item's shortcut; pressed in a box it still leaves for Form11.
        QTest::keyClick(w->Text1, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
    }

    void closeThenReopenLoadsAfresh() {
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("5"));
        QFile::remove(QStringLiteral("form1.ini"));
        // close() returns true: the window accepts closing.
        QVERIFY(w->close());
        // Saved, main menu shown, unloaded.
        QVERIFY(QFile::exists(QStringLiteral("form1.ini")));
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form1")));
        // A QPointer turns null when its widget is deleted; sending the pending DeferredDelete
        // events runs any deleteLater at once so deletion can be checked here.
        QPointer<QWidget> gone(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        // A new object: loads reaches 2 and Text1 starts empty.
        TestWindow* again = showWindow();
        QCOMPARE(TestWindow::loads, 2);
        QCOMPARE(again->Text1->text(), QString());
    }

    void unloadAtTheEndOnlySaves() {
        TestWindow* w = loadWindow();
        w->dms->setChecked(true);
        QFile::remove(QStringLiteral("form1.ini"));
        // In ending mode unloading writes the settings but does not show Form11; the mode is
        // switched back so later tests see normal unloading.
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
        // listed empty means the Calculators key is removed and the frame uses its default list of
        // six programs; startable says which of them start; tried is the expected order of
        // attempts, which stops at the first that starts. In the third row the first two fail and
        // the third starts; with none startable all six are tried and one warning names the last
        // in the list.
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
    void windowsCalculator() {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, startable);
        QFETCH(QStringList, tried);
        QFETCH(bool, message);
        // Default QSettings; sync makes sure the list is stored before the frame reads it.
        QSettings settings;
        if (listed.isEmpty())
            settings.remove(QStringLiteral("Calculators"));
        else
            settings.setValue(QStringLiteral("Calculators"), listed);
        settings.sync();
        mx::test::PlatformScope platform;
        platform->startablePrograms = startable;
        TestWindow* w = showWindow();
        w->action("WinCalc")->trigger();
        QCOMPARE(platform->startedPrograms, tried);
        QCOMPARE(platform->messages.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(platform->messages[0].style, int(StyleWarning));
            QVERIFY(platform->messages[0].text.contains(QStringLiteral("xcalc")));
        }
        // The window goes on as it was.
        QVERIFY(w->isVisible());
        // The key is removed again so later rows and tests see the default list.
        settings.remove(QStringLiteral("Calculators"));
    }

    // --- About ---
    void aboutRunsModallyAndIsUnloaded() {
        int loads = 0;
        // The factory counts every load of Form7, built as a QDialog.
        Windows::registerWindow(QStringLiteral("Form7"), [&loads] {
            ++loads;
            auto* d = new QDialog;
            d->setObjectName(QStringLiteral("Form7"));
            return d;
        });
        mx::test::PlatformScope platform;
        bool ran = false;
        // Run while the dialog is shown: it records that the dialog is Form7 and visible, then
        // accepts it.
        platform->dialogScripts << [&ran](QDialog& d) {
            ran = d.objectName() == QLatin1String("Form7") && d.isVisible();
            d.accept();
        };
        TestWindow* w = showWindow();
        // Ctrl+A pressed on the window itself triggers About.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(ran);
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form7")));
        w->action("About")->trigger();  // no script left: rejected at once
        // Two loads mean each About builds Form7 afresh, and it is unloaded again after each.
        QCOMPARE(loads, 2);
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form7")));
    }

    // --- Units ---
    void convertUnits_data() {
        // Rows give the choice, both inputs, the direction, the expected texts, the menu state as
        // an int and the unit label.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<bool>("toMillimeters");
        QTest::addColumn<QString>("expected1");
        QTest::addColumn<QString>("expected2");
        QTest::addColumn<int>("state");  // UnitMenuState
        QTest::addColumn<QString>("label");

        // Converted values carry 15 decimals and no digit before the point when it would be zero:
        // 1 inch is "25.400000000000000", .5 inch "12.700000000000000".
        QTest::newRow("inches to millimetres")
            << 0 << "1" << ".5" << true << "25.400000000000000" << "12.700000000000000"
            << int(UnitMenuState::ConvertedToMillimeters) << "Millimeters";
        // 1 / 25.4 = .03937007874015748...: 15 significant digits first
        // (.0393700787401575), then 15 decimals, half away from zero.
        QTest::newRow("millimetres to inches")
            << 0 << "25.4" << "1" << false << "1.000000000000000" << ".039370078740158"
            << int(UnitMenuState::ConvertedToInches) << "Inches";
        QTest::newRow("angle stays") << 1 << "2" << "30" << true << "50.800000000000000" << "30"
                                     << int(UnitMenuState::ConvertedToMillimeters)
                                     << "Millimeters";
        // An empty Text2 stops the whole conversion: Text1's "2" stays as typed, the state stays
        // AsTyped and the label is empty.
        QTest::newRow("empty input converts nothing")
            << 0 << "2" << "" << true << "2" << "" << int(UnitMenuState::AsTyped) << "";
        // Zero still converts, shown as ".000000000000000", and 3 inches give 76.2 mm.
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
        // The menu for the unit the values left is disabled: after converting to millimetres
        // Inches is disabled, after converting to inches Millimeters is; both are enabled when
        // AsTyped.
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
        // 1.25 times 25.4 is 31.75 and back gives 1.25; Text2's 3 goes to 76.2 and back, returning
        // as "3.000000000000000" because converted values are written with 15 decimals.
        w->convertUnits(Unit::Millimeters);
        QCOMPARE(w->Text1->text(), QStringLiteral("31.750000000000000"));
        w->convertUnits(Unit::Inches);
        QCOMPARE(w->Text1->text(), QStringLiteral("1.250000000000000"));
        QCOMPARE(w->Text2->text(), QStringLiteral("3.000000000000000"));
        QCOMPARE(w->unitMenuState(), UnitMenuState::ConvertedToInches);
    }

    void typingAfterConversionResetsTheUnitMenus() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->convertUnits(Unit::Millimeters);
        QCOMPARE(w->unitMenuState(), UnitMenuState::ConvertedToMillimeters);
        w->Text1->setFocus();
        // A single typed key is enough to return the state to AsTyped and enable both menus.
        QTest::keyClick(w->Text1, '5');
        QCOMPARE(w->unitMenuState(), UnitMenuState::AsTyped);
        QVERIFY(w->action("Inches")->isEnabled());
        QVERIFY(w->action("Millimeters")->isEnabled());
    }

    void valueTooLargeToConvert() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        // 308 nines then ".5" is near 1e308; times 25.4 it exceeds the largest double, about
        // 1.8e308, so the conversion overflows.
        const QString huge = QStringLiteral("9").repeated(308) + QStringLiteral(".5");
        w->Text1->setText(huge);
        w->Text2->setText(QStringLiteral("1"));
        // The overflow refuses the whole conversion: Text2's "1", which could convert, is kept
        // too, with one message, one beep and no calculation.
        w->convertUnits(Unit::Millimeters);
        QCOMPARE(w->Text1->text(), huge);
        QCOMPARE(w->Text2->text(), QStringLiteral("1"));
        QCOMPARE(w->unitMenuState(), UnitMenuState::AsTyped);
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(w->presses, 0);
    }

    void unitsPopupOnTheRightButtonOnly() {
        TestWindow* w = showWindow();
        // A left-button request opens nothing; the right button opens the Units menu as the active
        // popup.
        w->popUpUnitsMenu(Qt::LeftButton, w->mapToGlobal(QPoint(20, 20)));
        QVERIFY(!QApplication::activePopupWidget());
        w->popUpUnitsMenu(Qt::RightButton, w->mapToGlobal(QPoint(20, 20)));
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(w->menu("Units")));
        w->menu("Units")->close();
    }

    // --- Settings file ---
    void settingsRead_data() {
        // "-" means no file is written. Values are read by position, not by key: each line gives
        // its slot the text after as many characters as that slot's prefix has, so "ABC=7" in the
        // DMS= slot yields "7" and "XYZABC8" in the Shape= slot yields "8". A line no longer than
        // its prefix yields empty, an empty line stops reading, and a fifth line starts again at
        // the first slot, overriding it.
        QTest::addColumn<QByteArray>("bytes");  // "-": no file
        QTest::addColumn<QStringList>("values");
        QTest::newRow("four lines") << QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n")
                                    << QStringList{"-1", "0", "-1", "6"};
        QTest::newRow("no file") << QByteArray("-") << QStringList{"", "", "", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", ""};
        QTest::newRow("short file") << QByteArray("DMS=0\r\nShape=-1\r\n")
                                    << QStringList{"0", "-1", "", ""};
        QTest::newRow("empty line ends the reading")
            << QByteArray("DMS=-1\r\n\r\nText=0\r\nRounding=9\r\n") << QStringList{"-1", "", "", ""};
        QTest::newRow("later group overrides")
            << QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\nDMS=0\r\nShape=-1\r\n")
            << QStringList{"0", "-1", "-1", "6"};
        QTest::newRow("keys are not compared") << QByteArray("ABC=7\r\nXYZABC8\r\n")
                                               << QStringList{"7", "8", "", ""};
        QTest::newRow("line no longer than its key") << QByteArray("DM\r\nShape=\r\n")
                                                     << QStringList{"", "", "", ""};
        QTest::newRow("bare line feeds") << QByteArray("DMS=0\nShape=0\nText=0\nRounding=12\n")
                                         << QStringList{"0", "0", "0", "12"};
        QTest::newRow("value keeps its blanks") << QByteArray("DMS= -1 \r\n")
                                                << QStringList{" -1 ", "", "", ""};
    }
    void settingsRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        // Without a file the window loads with four empty values and creates form1.ini empty.
        if (bytes != "-") writeBytes(QStringLiteral("form1.ini"), bytes);
        TestWindow* w = loadWindow();
        QCOMPARE(w->settings, values);
        // The file exists afterwards, created empty when it was missing.
        QVERIFY(QFile::exists(QStringLiteral("form1.ini")));
        if (bytes == "-") QCOMPARE(fileBytes(QStringLiteral("form1.ini")), QByteArray());
    }

    void settingsWriteReplacesTheWholeFile() {
        // Six lines, two more than the window writes; after saving only four remain, Rounding
        // taken from globals as changed after load and Text written as -1 though the file held 0.
        writeBytes(QStringLiteral("form1.ini"),
                   "DMS=0\r\nShape=0\r\nText=0\r\nRounding=6\r\nDMS=0\r\nextra\r\n");
        TestWindow* w = loadWindow();
        globals().rightTriangleRounding = QStringLiteral("11");
        w->saveSettingsFile();
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                 QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=11\r\n"));
    }

    void settingsWriteFailureIsReported() {
        mx::test::PlatformScope platform;
        // Loading with a folder named form1.ini draws no message; writing it on leaving must fail.
        QDir().mkdir(QStringLiteral("form1.ini"));  // a folder where the file should be
        TestWindow* w = showWindow();
        QVERIFY(platform->messages.isEmpty());
        w->action("Menu")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        // One warning naming the file, and the window is hidden all the same.
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("form1.ini")));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        // The window still leaves.
        QVERIFY(!w->isVisible());
    }

    // A full disk or a file-size limit met while the settings are written on
    // leaving: the old file stays whole and the reason is given.
    void settingsWriteOnFullDiskKeepsTheOldFile() {
        mx::test::PlatformScope platform;
        writeBytes(QStringLiteral("form1.ini"), "DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n");
        TestWindow* w = showWindow();
        {
            // The fault object is scoped to the block, so it covers only the trigger and not the
            // file comparison after it.
            InjectedWriteFailure fault(ENOSPC);
            w->action("Menu")->trigger();
        }
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                 QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n"));
        QCOMPARE(platform->messages.size(), 1);
        // The message quotes the file name and includes strerror's text for ENOSPC.
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("\"form1.ini\"")));
        QVERIFY(platform->messages[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QVERIFY(!w->isVisible());
    }

    // Settings files the frame refuses to read: the window loads with its
    // defaults and names the file.
    void settingsReadRefused_data() {
        // "large" writes the 8-byte line "DMS=-1\r\n" kMaxTextFileBytes / 8 + 1 times, just over
        // the size limit; "long line" makes one line kMaxTextLineLength + 4 characters long;
        // "fifo" creates a named pipe, which must be refused rather than read.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too large") << "large" << "It holds more than 4 MiB";
        QTest::newRow("line too long") << "long line" << "Line 1 holds more than 32767 characters";
        QTest::newRow("named pipe") << "fifo" << "It is not a regular file.";
    }
    void settingsReadRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        mx::test::PlatformScope platform;
        const QString file = QStringLiteral("form1.ini");
        if (kind == "large")
            writeBytes(file, QByteArray("DMS=-1\r\n").repeated(kMaxTextFileBytes / 8 + 1));
        else if (kind == "long line")
            writeBytes(file, "DMS=" + QByteArray(kMaxTextLineLength, '1') + "\r\n");
        else
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        TestWindow* w = loadWindow();
        QVERIFY(w);
        // All four values empty, as with no file, while the window still loads.
        QCOMPARE(w->settings, QStringList(4, QString()));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("\"form1.ini\"")));
        QVERIFY2(platform->messages[0].text.contains(reason), qPrintable(platform->messages[0].text));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
    }

    // --- Inputs file: Save As ---
    void saveAsRefusedWithoutResult() {
        mx::test::PlatformScope platform;
        // One save answer is queued; finding it still there afterwards shows the save dialog was
        // never asked.
        platform->saveFileAnswers = {QDir::current().filePath(QStringLiteral("out.tst"))};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->action("SaveFileAs")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{kIncomplete});
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        // The refusal beeps once and writes no file.
        QCOMPARE(platform->beeps, 1);
        QVERIFY(!QFile::exists(QStringLiteral("out.tst")));
        QCOMPARE(platform->saveFileAnswers.size(), 1);  // no dialog was shown
    }

    void saveAsWritesTheValuesAndShowsThePathOnce() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("out.tst"));
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Combo1->setCurrentIndex(1);
        // Choice 1 and these values must be written one per line with CRLF, in inputsFileValues
        // order.
        w->Text1->setText(QStringLiteral("25.400000000000000"));
        w->Text2->setText(QStringLiteral(".5"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QCOMPARE(fileBytes(path), QByteArray("Angle B and side a\r\n25.400000000000000\r\n.5\r\n"));
        QVERIFY(platform->messages.isEmpty());
        // dialogFileName keeps the saved path.
        QCOMPARE(w->dialogFileName(), path);
        // The first press after saving shows the path in the caption; the second shows the title
        // again.
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + path);
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    void saveAsCancelChangesNothing() {
        mx::test::PlatformScope platform;
        // No save answer is queued, which the test expects to act as Cancel: no message, no file
        // name, and only form1.ini, made at load, in the folder.
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->dialogFileName(), QString());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{QStringLiteral("form1.ini")});
    }

    void saveAsFailureIsReportedAndNotShown() {
        mx::test::PlatformScope platform;
        // The folder "missing" does not exist, so the save fails and one warning names the path;
        // the caption never shows it.
        const QString path = QDir::current().filePath(QStringLiteral("missing/out.tst"));
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(path));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        QCOMPARE(w->dialogFileName(), QString());
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    // A write that fails where only the flush or the sync can tell (a full
    // disk, a file-size limit): the old file stays whole, the reason is
    // given, the caption does not show the path as saved.
    void saveAsFailureKeepsTheOldFile_data() {
        // Each row injects one errno during the save.
        QTest::addColumn<int>("code");
        QTest::newRow("no space left") << ENOSPC;
        QTest::newRow("file too large") << EFBIG;
    }
    void saveAsFailureKeepsTheOldFile() {
        QFETCH(int, code);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("kept.tst"));
        writeBytes(path, "Sides a and b\r\n1\r\n2\r\n");
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("4"));
        w->pressCalculate();
        {
            // The fault lasts only for the trigger.
            InjectedWriteFailure fault(code);
            w->action("SaveFileAs")->trigger();
        }
        QCOMPARE(fileBytes(path), QByteArray("Sides a and b\r\n1\r\n2\r\n"));
        QCOMPARE(platform->messages.size(), 1);
        // Exact message: the quoted path, a line break, then strerror's text for the code.
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral("The file \"%1\" could not be saved:\n%2").arg(path, QString::fromLocal8Bit(std::strerror(code))));
        QCOMPARE(w->dialogFileName(), QString());
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        // Hidden files are listed too, so any leftover temporary file beside kept.tst would fail
        // the comparison.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("form1.ini"), QStringLiteral("kept.tst")}));
    }

    // --- Inputs file: Open ---
    void open_data() {
        // Rows give the file bytes, then the expected choice, Text1, Text2, presses and whether
        // Open refuses. A later whole group overrides an earlier one; an empty line ends reading
        // and keeps what was read, so "Angle B and side a" followed by an empty line sets only the
        // choice. A file ending mid-group without an empty line, or any group with an unlisted
        // choice, is refused whole, even after a complete group.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("refused");  // message, nothing changed

        QTest::newRow("one group") << QByteArray("Angle B and side a\r\n2.5\r\n30\r\n") << 1
                                   << "2.5" << "30" << 1 << false;
        QTest::newRow("bare line feeds") << QByteArray("Angle B and side a\n2.5\n30\n") << 1
                                         << "2.5" << "30" << 1 << false;
        QTest::newRow("later group wins")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n3\r\n4\r\n") << 0
            << "3" << "4" << 1 << false;
        QTest::newRow("second line empty") << QByteArray("Angle B and side a\r\n\r\n7\r\n") << 1
                                           << "old1" << "old2" << 1 << false;
        QTest::newRow("partial group ended by an empty line")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n9\r\n\r\n") << 0
            << "9" << "30" << 1 << false;
        QTest::newRow("cut short") << QByteArray("Angle B and side a\r\n2.5\r\n") << 0 << "old1"
                                   << "old2" << 0 << true;
        QTest::newRow("cut short after a whole group")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n") << 0 << "old1"
            << "old2" << 0 << true;
        QTest::newRow("unknown choice") << QByteArray("Three angles\r\n1\r\n2\r\n") << 0 << "old1"
                                        << "old2" << 0 << true;
        QTest::newRow("unknown choice in a later group")
            << QByteArray("Sides a and b\r\n3\r\n4\r\nNonsense\r\n1\r\n2\r\n") << 0 << "old1"
            << "old2" << 0 << true;
    }
    void open() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, choice);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, presses);
        QFETCH(bool, refused);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("in.tst"));
        writeBytes(path, bytes);
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        // Old values show what a refused or partial read leaves untouched.
        w->Text1->setText(QStringLiteral("old1"));
        w->Text2->setText(QStringLiteral("old2"));
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Combo1->currentIndex(), choice);
        QCOMPARE(w->Text1->text(), text1);
        QCOMPARE(w->Text2->text(), text2);
        QCOMPARE(w->presses, presses);
        // A refused file gives one warning naming it, no calculation, and the plain title in the
        // caption.
        if (refused) {
            QCOMPARE(platform->messages.size(), 1);
            QVERIFY(platform->messages[0].text.contains(path));
            QCOMPARE(platform->messages[0].style, int(StyleWarning));
            QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        } else {
            QVERIFY(platform->messages.isEmpty());
            // The calculation showed the path once.
            QCOMPARE(w->captionsAtPress.value(1), mx::kTitlePrefix + path);
        }
    }

    void openMissingFileIsReported() {
        mx::test::PlatformScope platform;
        // The file was never written, so opening fails with a warning naming the path, no press
        // and no file name kept.
        const QString path = QDir::current().filePath(QStringLiteral("nowhere.tst"));
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->action("OpenFile")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(path));
        QCOMPARE(w->presses, 0);
        QCOMPARE(w->dialogFileName(), QString());
    }

    // A file of many groups, just within the size limit: only the groups that
    // decide what the window holds are placed, so Open does not keep the
    // window busy with every one of them.
    void manyGroupsPlaceOnlyTheLast_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("placed");
        QTest::newRow("whole last group") << QByteArray("Angle B and side a\r\n7\r\n8\r\n") << 1 << "7" << "8" << 1;
        QTest::newRow("partial group after it")
            << QByteArray("Angle B and side a\r\n7\r\n8\r\nSides a and b\r\n9\r\n\r\n") << 0 << "9" << "8" << 2;
    }
    void manyGroupsPlaceOnlyTheLast() {
        QFETCH(QByteArray, tail);
        QFETCH(int, choice);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, placed);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("many.tst"));
        // The group is 21 bytes; as many copies as fit before the tail are written, so the file is
        // within the limit by less than one group, as the check after confirms.
        const QByteArray group("Sides a and b\r\n3\r\n4\r\n");
        writeBytes(path, group.repeated((kMaxTextFileBytes - tail.size()) / group.size()) + tail);
        QVERIFY(QFileInfo(path).size() > kMaxTextFileBytes - group.size());
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->action("OpenFile")->trigger();
        QVERIFY(platform->messages.isEmpty());
        // With a whole last group only it is placed. With a partial group after it two are placed,
        // the last whole one and the partial one, so Text1's "9" comes from the partial group and
        // Text2's "8" from the whole one.
        QCOMPARE(w->groupsPlaced, placed);
        QCOMPARE(w->Combo1->currentIndex(), choice);
        QCOMPARE(w->Text1->text(), text1);
        QCOMPARE(w->Text2->text(), text2);
        // One calculation at the end, not one per group.
        QCOMPARE(w->presses, 1);
    }

    // Files Open refuses whole, naming them: nothing is read into the window.
    void openRefusesUnboundedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too large") << "large" << "It holds more than 4 MiB; Mensurex reads no file that large.";
        QTest::newRow("line too long, not cut")
            << "long line" << "Line 2 holds more than 32767 characters, more than a text box holds.";
        QTest::newRow("named pipe") << "fifo" << "It is not a regular file.";
        QTest::newRow("device") << "/dev/zero" << "It is not a regular file.";
    }
    void openRefusesUnboundedFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        mx::test::PlatformScope platform;
        QString path = QDir::current().filePath(QStringLiteral("in.tst"));
        if (kind == "large")
            writeBytes(path, QByteArray("Sides a and b\r\n3\r\n4\r\n").repeated(kMaxTextFileBytes / 21 + 1));
        else if (kind == "long line")
            writeBytes(path, "Sides a and b\r\n" + QByteArray(kMaxTextLineLength + 1, '3') + "\r\n4\r\n");
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = kind;
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("old1"));
        w->action("OpenFile")->trigger();
        // The whole message is compared: the quoted path, a line break, then the reason.
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" could not be opened:\n%2").arg(path, reason)});
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        QCOMPARE(w->Text1->text(), QStringLiteral("old1"));
        QCOMPARE(w->presses, 0);
        QCOMPARE(w->dialogFileName(), QString());
    }

    // The real message box shows its text as it is: a file name is never markup.
    void messagesArePlainText() {
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        // The zero-time timer fires inside showMessage's modal loop; it finds the active message
        // box, records its text format and label text, and accepts it so showMessage returns.
        // format starts as RichText so a box that never appears fails the first check.
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            format = box->textFormat();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) shown = label->text();
            box->accept();
        });
        // The name holds "<h1>" and the lines end in "\r\n"; the shown text must keep the tag as
        // written and have "\n" in place of "\r\n".
        showMessage(QStringLiteral("The file \"<h1>x.rgt\" could not be opened:\r\nNo such file or directory"),
                    StyleWarning);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QStringLiteral("The file \"<h1>x.rgt\" could not be opened:\nNo such file or directory"));
    }

    void openCancelChangesNothing() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("5"));
        // No open answer is queued, which is expected to act as Cancel.
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Text1->text(), QStringLiteral("5"));
        QCOMPARE(w->presses, 0);
        QVERIFY(platform->messages.isEmpty());
    }

    void saveThenOpenRoundTrip() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("trip.tst"));
        platform->saveFileAnswers = {path};
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        // Choice 1 and both values are saved, then the window is cleared and the file opened
        // again: everything comes back and calculate runs, 12.75 plus 41 giving "53.75".
        w->Combo1->setCurrentIndex(1);
        w->Text1->setText(QStringLiteral("12.75"));
        w->Text2->setText(QStringLiteral("41"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        w->Combo1->setCurrentIndex(0);
        w->Text1->clear();
        w->Text2->clear();
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Combo1->currentIndex(), 1);
        QCOMPARE(w->Text1->text(), QStringLiteral("12.75"));
        QCOMPARE(w->Text2->text(), QStringLiteral("41"));
        QCOMPARE(w->Text3->text(), QStringLiteral("53.75"));
    }
};

MENSUREX_TEST_MAIN(TestCalculatorFrame)
#include "tst_calculatorframe.moc"
