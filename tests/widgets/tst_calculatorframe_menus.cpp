// Tests of the calculator window frame's menus on a small calculator window:
// the items and their overrides, the window-wide shortcuts, Enter pressing
// the calculate button, the placement and the caption.
#include "calculatorframefixture.h"

// Qt Test calls initTestCase once, then init before and cleanup after every test function and
// every data row, so each row starts from beginCase and ends with mx::test::resetProgramState.
class TestCalculatorFrameMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerTestWindows(); }
    void init() { beginCase(); }
    void cleanup() { mx::test::resetProgramState(); }

    // --- Menus ---
    void setupOverrides_data() {
        // Each row adds one entry to the override table it names, under the given key, and says
        // whether the frame should accept the setup. The rows show that a key must match an item
        // that is really built: Prnt's caption is rejected once print items are window-only, and a
        // navigate key must name another window that exists, so Form1's own key and Form99 are
        // both refused.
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
    void setupOverrides() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(bool, windowOnlyPrint);
        QFETCH(bool, accepted);
        FrameSetup setup = TestWindow::makeSetup(QStringLiteral("Form1"));
        // With only the window printed, this setup leaves out the Prnt submenu, so the "captions"
        // row keyed on Prnt has nothing to rename.
        if (windowOnlyPrint) setup.printItems = FrameSetup::PrintItems::WindowOnly;
        if (table == QLatin1String("names")) setup.itemNames.insert(key, QStringLiteral("Other"));
        if (table == QLatin1String("captions")) setup.itemCaptions.insert(key, QStringLiteral("&Other"));
        if (table == QLatin1String("shortcuts"))
            setup.itemShortcuts.insert(key, QKeySequence(Qt::CTRL | Qt::Key_K));
        if (table == QLatin1String("navigate")) setup.navigateItemNames.insert(key, QStringLiteral("Other"));
        // A refused setup must surface as std::logic_error from the CalculatorFrame constructor.
        // Any other exception type escapes this catch and fails the row.
        bool threw = false;
        try {
            // The frame lives only for this statement, because only construction is under test.
            CalculatorFrame frame(setup);
        } catch (const std::logic_error& e) {
            threw = true;
            // The error text must name the offending key, so a maintainer can tell which override
            // was rejected.
            QVERIFY(QString::fromStdString(e.what()).contains(key));
        }
        QCOMPARE(!threw, accepted);
    }

    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        // The item name serves as both the row tag and the expected object name. An empty keys
        // string builds an empty QKeySequence, so items without a shortcut are checked to have
        // none. An empty parent marks an entry on the menu bar itself.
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
        TestWindow* w = loadWindow();
        // Submenu heads such as Prnt, Inches and Tri are found here too, as the actions that open
        // their menus.
        QAction* a = w->action(name);
        QVERIFY(a);
        QCOMPARE(a->objectName(), name);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        QVERIFY(a->isEnabled());
        QVERIFY(a->isVisible());
        // A top-level entry must sit directly on the menu bar. Any other entry must sit in its
        // parent's menu and nowhere the test checks above it.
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
        TestWindow* w = loadWindow();
        // Separators become "-", so the order of entries and the separators between them can be
        // compared as one string list.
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
        // Form1 is the window under test. Its own navigate entry, TriR, is absent altogether, not
        // just missing from the menu.
        QVERIFY(!w->action("TriR"));
        QCOMPARE(names(w->menu("Units")->actions()),
                 QStringList({"Inches", "-", "Millimeters"}));

        // Loaded as Form2, the same kind of window drops Obl from its Navigate menu and shows TriR
        // in the first place instead. TriR keeps its own caption and its Ctrl+R shortcut.
        TestWindow* other = loadWindow(QStringLiteral("Form2"));
        QCOMPARE(names(other->menu("Navigate")->actions()),
                 QStringList({"TriR", "BoltHoles", "Sines", "Poly", "Geometry", "SpdFd", "WinCalc",
                              "-", "Menu"}));
        QCOMPARE(other->action("TriR")->text(), QStringLiteral("&Right Triangles"));
        QCOMPARE(other->action("TriR")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    }

    // --- Window-wide shortcuts beat the box's own ---
    void ctrlCInBoxStartsTheCalculator() {
        mx::test::PlatformScope platform;
        // The fake platform reports only gnome-calculator as startable, so the first program tried
        // succeeds.
        platform->startablePrograms = {QStringLiteral("gnome-calculator")};
        TestWindow* w = showWindow();
        // A selection is made so that a plain Ctrl+C in the box would have something to copy. The
        // clipboard staying "untouched" then proves the copy never ran.
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("12.5"));
        w->Text1->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        // The WinCalc item's Ctrl+C wins over the line edit's copy. The calculator is started, and
        // nothing beeps.
        QTest::keyClick(w->Text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->startedPrograms, QStringList{QStringLiteral("gnome-calculator")});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        QCOMPARE(platform->beeps, 0);
    }

    void ctrlVInBoxOpensSaveAs() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        // Ctrl+V is SaveFileAs's shortcut, so the box's own paste of "99" must not happen.
        QTest::keyClick(w->Text1, Qt::Key_V, Qt::ControlModifier);
        // Save As without a result refuses; the box received no paste.
        QCOMPARE(platform->messageTexts(), QStringList{kIncomplete});
        QCOMPARE(w->Text1->text(), QStringLiteral("1"));
    }

    void ctrlZInBoxOpensAFile() {
        mx::test::PlatformScope platform;
        // The file holds a header line and two values with CRLF line ends. openFileAnswers
        // supplies the path the open dialog returns.
        writeBytes(QStringLiteral("in.tst"), "Sides a and b\r\n3\r\n4\r\n");
        platform->openFileAnswers = {QDir::current().filePath(QStringLiteral("in.tst"))};
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        w->Text1->setText(QStringLiteral("7"));
        // Ctrl+Z belongs to OpenFile rather than the box's undo. Text1 takes the file's 3 instead
        // of reverting, and the window solves 3 + 4 into Text3 as 7.
        QTest::keyClick(w->Text1, Qt::Key_Z, Qt::ControlModifier);
        // No undo: the file's values are in the boxes and solved.
        QCOMPARE(w->Text1->text(), QStringLiteral("3"));
        QCOMPARE(w->Text3->text(), QStringLiteral("7"));
    }

    void ctrlMInBoxTogglesTheEditItem() {
        TestWindow* w = showWindow();
        w->Text2->setFocus();
        QVERIFY(!w->dms->isChecked());
        // Ctrl+M is DIDMS's shortcut. Fired from a box, it turns w->dms on.
        QTest::keyClick(w->Text2, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(w->dms->isChecked());
    }

    // --- Enter presses the calculate button ---
    void enterPressesCalculate() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setFocus();
        QTest::keyClicks(w->Text1, QStringLiteral("3"));
        w->Text2->setFocus();
        QTest::keyClicks(w->Text2, QStringLiteral("4.5"));
        // Return in a box presses calculate once. Text3 becomes the sum 3 + 4.5 = 7.5, and presses
        // counts the presses.
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(w->presses, 1);
        QCOMPARE(w->Text3->text(), QStringLiteral("7.5"));
        w->Combo1->setFocus();
        // The keypad's Enter in the combo, whose list is closed, presses calculate as well.
        QTest::keyClick(w->Combo1, Qt::Key_Enter);
        QCOMPARE(w->presses, 2);
        QCOMPARE(platform->beeps, 0);
    }

    void enterInOpenListPicksNotCalculates() {
        TestWindow* w = showWindow();
        w->Combo1->setFocus();
        // With the list open, Return goes to the list view and picks an entry rather than pressing
        // calculate. Down first moves the choice from index 0 to 1. QTRY_ waits because the popup
        // opens and closes through queued events.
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
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<bool>("topLeft");
        // The rows mark the edge between the two placements: a screen 599 pixels high puts the
        // window at the top left, while 600 or more centres it.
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
        // The screen height is set both on the fake platform and in globals(), so the frame sees
        // the same height whichever one it reads.
        globals().screenHeightPx = screenHeight;
        TestWindow* w = loadWindow();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        // The client area is sized from twips, 6000 by 3000, whatever the screen height.
        QCOMPARE(w->client()->size(), twipsSize(6000, 3000));
        if (topLeft) {
            QCOMPARE(w->pos(), QPoint(0, 0));
        } else {
            // Centring uses integer halves of the room left over. For example, at height 1024 the
            // window sits at ((1280 - width) / 2, (1024 - height) / 2).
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
        FrameSetup setup = TestWindow::makeSetup(QStringLiteral("Form1"));
        // sizeable decides the frame style under test.
        setup.sizeable = resizable;
        CalculatorFrame w(setup);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Only a resizable frame gets a maximise button. A fixed one is pinned by equal minimum
        // and maximum sizes.
        QCOMPARE(bool(w.windowFlags() & Qt::WindowMaximizeButtonHint), resizable);
        QCOMPARE(w.minimumSize() == w.maximumSize(), !resizable);
        // The ||resizable lets these checks pass for a resizable frame. Only a fixed one must
        // still show minimise and close buttons.
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint || resizable);
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint || resizable);
        if (!resizable) {
            // The menu bar over the client area, and nothing more.
            QCOMPARE(w.height(), w.menuBar()->height() + w.client()->height());
            QCOMPARE(w.width(), w.client()->width());
            // Growing the frame by 100 pixels each way is refused, and it stays at its minimum
            // size.
            w.resize(w.width() + 100, w.height() + 100);
            QCOMPARE(w.size(), w.minimumSize());
        }
    }

};

MENSUREX_TEST_MAIN(TestCalculatorFrameMenus)
#include "tst_calculatorframe_menus.moc"
