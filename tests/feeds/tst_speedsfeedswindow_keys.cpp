// The speeds-and-feeds window driven by the names of its controls: its keys,
// leaving it, and its layout as it is resized.
#include "speedsfeedsfixture.h"

// Each case opens the window under a fresh platform scope and drives it through its controls'
// names, checking the records of messages, beeps and started programs.
class TestSpeedsFeedsWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // --- Keys ---
    void keyFilters_data() {
        QTest::addColumn<QString>("box");  // the box typed into
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("before");
        // A caret of -1 makes the typed key replace the whole text.
        QTest::addColumn<int>("caret");  // -1: the whole text selected
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        // The number of beeps the key should give: a refused key beeps, but only the one-instance
        // refusals also show a message.
        QTest::addColumn<int>("beeps");
        const QString dot = QStringLiteral("Only one instance of \".\" allowed");
        const QString dash = QStringLiteral("Only one instance of \"-\" allowed");
        QTest::newRow("speed digit") << "Text3" << false << "12" << 2 << "5" << "125" << "" << 0;
        // The speed box takes whole numbers only: a point is refused with a beep and no message.
        QTest::newRow("speed point") << "Text3" << false << "12" << 2 << "." << "12" << "" << 1;
        QTest::newRow("teeth minus") << "Text6" << false << "4" << 1 << "-" << "4" << "" << 1;
        // A second point in a decimal box is refused with the dot message and a beep.
        QTest::newRow("feed second point") << "Text4" << false << ".5" << 2 << "." << ".5" << dot << 1;
        // With the whole text selected, the point replaces ".5" and is the only one left, so it
        // passes.
        QTest::newRow("feed point replacing all") << "Text4" << false << ".5" << -1 << "." << "." << "" << 0;
        QTest::newRow("feed letter") << "Text4" << false << ".5" << 2 << "a" << ".5" << "" << 1;
        QTest::newRow("constant digit") << "Text9" << false << "1.2" << 3 << "5" << "1.25" << "" << 0;
        // The cuts box takes a point.
        QTest::newRow("cuts point") << "Text15" << false << "2" << 1 << "." << "2." << "" << 0;
        QTest::newRow("speed range point") << "Text1" << false << "100" << 3 << "." << "100" << "" << 1;
        QTest::newRow("speed range dash") << "Text1" << false << "100" << 3 << "-" << "100-" << "" << 0;
        QTest::newRow("speed range second dash") << "Text1" << false << "100-" << 4 << "-" << "100-" << dash << 1;
        // With the whole text selected, the dash replaces "100-200" and passes.
        QTest::newRow("speed range dash replacing all") << "Text1" << false << "100-200" << -1 << "-" << "-" << "" << 0;
        // The caret stands at the end of "0.004-0.008"; the right side already has a point, so
        // another is refused.
        QTest::newRow("feed range point after the dash")
            << "Text2" << false << "0.004-0.008" << 11 << "." << "0.004-0.008" << dot << 1;
        // The right side of "0.004-" has no point yet, so it takes one.
        QTest::newRow("feed range point on the free side") << "Text2" << false << "0.004-" << 6 << "." << "0.004-."
                                                           << "" << 0;
        QTest::newRow("feed range second point, no dash") << "Text2" << false << "0.004" << 5 << "." << "0.004" << dot
                                                          << 1;
        QTest::newRow("feed range caret before the dash")
            << "Text2" << false << "1-2.5" << 1 << "." << "1-2.5" << dot << 1;
        QTest::newRow("feed range point before the dash passes")
            << "Text2" << false << "1.5-2" << 5 << "." << "1.5-2." << "" << 0;
        QTest::newRow("feed range second dash") << "Text2" << false << "1-2" << 3 << "-" << "1-2" << dash << 1;
        // In the read-only range boxes of SAFE mode a letter still beeps, while a digit, a second
        // dash or a second point changes nothing and beeps at nothing.
        QTest::newRow("locked speed range letter") << "Text1" << true << "100-200" << 7 << "a" << "100-200" << "" << 1;
        QTest::newRow("locked speed range digit") << "Text1" << true << "100-200" << 7 << "5" << "100-200" << "" << 0;
        QTest::newRow("locked speed range second dash") << "Text1" << true << "100-200" << 7 << "-" << "100-200" << ""
                                                        << 0;
        QTest::newRow("locked feed range second point") << "Text2" << true << ".1-.2" << 5 << "." << ".1-.2" << "" << 0;
        // A name box takes any character the file can hold, "_" included.
        QTest::newRow("tool name anything") << "Text17" << false << "End" << 3 << "_" << "End_" << "" << 0;
    }
    void keyFilters() {
        QFETCH(QString, box);
        QFETCH(bool, locked);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, key);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // Only ENTER DATA mode makes the range boxes editable; the read-only check below confirms
        // which case this is.
        if (!locked) item(w, "DataOp")->trigger();
        QLineEdit* b = boxNamed(w, box);
        QCOMPARE(b->isReadOnly(), locked);
        b->setFocus();
        b->setText(before);
        if (caret < 0)
            b->selectAll();
        else
            b->setCursorPosition(caret);
        // The records are cleared, so only what this key press raises is counted.
        platform->clearRecords();
        QTest::keyClick(b, key.at(0).toLatin1());
        QCOMPARE(b->text(), after);
        QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The one-instance messages are style 48.
        if (!message.isEmpty()) QCOMPARE(platform->messages[0].style, 48);
        QCOMPARE(platform->beeps, beeps);
    }

    void pastedText_data() {
        QTest::addColumn<QString>("box");  // the box typed into
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // Shift+Insert pastes the clipboard, and the paste is taken whole or not at all: one
        // refused character leaves the text as it was and gives one beep.
        QTest::newRow("digits") << "Text3" << "" << "125" << "125";
        QTest::newRow("a letter among digits") << "Text3" << "" << "12a" << "";
        // Only the first line of the clipboard is pasted.
        QTest::newRow("first line only") << "Text3" << "" << "123\r\n456" << "123";
        QTest::newRow("speed range") << "Text1" << "" << "100-200" << "100-200";
        // "$" is refused in a range box just as a letter is, and so are a second dash and a point.
        QTest::newRow("speed range with a delimiter") << "Text1" << "" << "100$200" << "";
        QTest::newRow("speed range with two dashes") << "Text1" << "" << "1-2-3" << "";
        QTest::newRow("speed range with a point") << "Text1" << "" << "1.5" << "";
        QTest::newRow("feed range") << "Text2" << "" << ".002-.004" << ".002-.004";
        QTest::newRow("feed range two points a side") << "Text2" << "" << ".1.-2" << "";
        // The paste is judged on the text it would make: ".002-" plus ".004" gives a valid range.
        QTest::newRow("feed range completing a side") << "Text2" << ".002-" << ".004" << ".002-.004";
        QTest::newRow("decimal second point") << "Text4" << ".5" << ".5" << "";
        // A leading space marks text the window wrote itself; the case selects it whole so that
        // the paste replaces it.
        QTest::newRow("over the window's own text") << "Text4" << " .005" << ".006" << ".006";
        QTest::newRow("name box takes anything") << "Text17" << "" << "End Mill" << "End Mill";
        QTest::newRow("name box, accents and the euro sign")
            << "Text18" << "" << QString::fromUtf8("Fr\xC3\xA4ser \xE2\x82\xAC") << QString::fromUtf8("Fr\xC3\xA4ser \xE2\x82\xAC");
        // The whole paste fails because of its one character that the file cannot hold.
        QTest::newRow("name box, a character the file cannot hold")
            << "Text17" << "Drill" << QString::fromUtf8(" \xCE\xA9") << "";
    }
    // The context menu's Paste: offered only where the paste would be taken,
    // and then taken by the same rules.
    void contextMenuPaste_data() {
        QTest::addColumn<QString>("box");  // the box typed into
        QTest::addColumn<bool>("enterData");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // empty: Paste disabled
        // In these rows enterData false means SAFE mode, in which the range and name boxes are
        // read-only.
        QTest::newRow("digits") << "Text3" << false << "" << "125" << "125";
        QTest::newRow("first line only") << "Text3" << false << "" << "123\r\n456" << "123";
        QTest::newRow("a letter among digits") << "Text3" << false << "" << "12a" << "";
        QTest::newRow("decimal second point") << "Text4" << false << ".5" << ".5" << "";
        QTest::newRow("constant") << "Text9" << false << "1" << ".25" << "1.25";
        QTest::newRow("constant with a delimiter") << "Text9" << false << "" << "1^2" << "";
        // A range box offers Paste only in ENTER DATA mode.
        QTest::newRow("speed range unlocked") << "Text1" << true << "" << "100-200" << "100-200";
        QTest::newRow("speed range locked") << "Text1" << false << "" << "100-200" << "";
        QTest::newRow("feed range second dash") << "Text2" << true << "1-" << "2-3" << "";
        QTest::newRow("tool name typed") << "Text17" << true << "" << "End Mill" << "End Mill";
        QTest::newRow("tool name locked") << "Text17" << false << "" << "End Mill" << "";
        QTest::newRow("tool name the file cannot hold")
            << "Text17" << true << "" << QString::fromUtf8("Drill \xCE\xA9") << "";
        // A result box never offers Paste.
        QTest::newRow("result") << "Text10" << false << "" << "12" << "";
    }
    void contextMenuPaste() {
        QFETCH(QString, box);
        QFETCH(bool, enterData);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        if (enterData) item(w, "DataOp")->trigger();
        QLineEdit* b = boxNamed(w, box);
        b->setFocus();
        b->setText(before);
        b->setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(clipboard);
        // A keyboard context-menu event at (2, 2) opens the box's own menu as an active popup.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &menuEvent);
        // A QPointer is used because the menu may be deleted once it closes.
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A locked box's menu has no Paste at all.
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        // Paste must be present and enabled exactly when the row expects the text to change; an
        // empty "after" means it is absent or disabled.
        QCOMPARE(paste && paste->isEnabled(), !after.isEmpty());
        if (paste && paste->isEnabled()) paste->trigger();
        menu->close();
        QCOMPARE(b->text(), after.isEmpty() ? before : after);
        // Unlike Shift+Insert, a refused paste here gives no beep, because Paste is simply not
        // offered.
        QCOMPARE(platform->beeps, 0);
        QVERIFY(platform->messages.isEmpty());
    }

    void pastedText() {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        // ENTER DATA mode unlocks the range and name boxes, so every box in the rows is editable.
        item(w, "DataOp")->trigger();
        QLineEdit* b = boxNamed(w, box);
        b->setFocus();
        b->setText(before);
        // Text that starts with a space, the window's own form, is selected whole; any other text
        // gets the caret at its end.
        if (before.startsWith(' '))
            b->selectAll();
        else
            b->setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        const QString expected = after.isEmpty() ? before : after;
        QCOMPARE(b->text(), expected);
        // Only a refused paste beeps, and it beeps once.
        QCOMPARE(platform->beeps, after.isEmpty() ? 1 : 0);
        QVERIFY(platform->messages.isEmpty());
    }

    // A name takes from the keys what the file can hold; any other key beeps
    // as the other refused keys do, and the name stays as it was. A name
    // shown locked (SAFE mode) takes no key and beeps at none.
    void typedCharacters_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("key");  // the text the key press carries
        QTest::addColumn<bool>("taken");
        QTest::newRow("letter") << "Text17" << false << "x" << true;
        QTest::newRow("a with umlaut") << "Text18" << false << QString::fromUtf8("\xC3\xA4") << true;
        QTest::newRow("euro sign") << "Text19" << false << QString::fromUtf8("\xE2\x82\xAC") << true;
        QTest::newRow("omega") << "Text17" << false << QString::fromUtf8("\xCE\xA9") << false;
        QTest::newRow("a Cyrillic letter") << "Text18" << false << QString::fromUtf8("\xD0\x96") << false;
        QTest::newRow("an emoji") << "Text19" << false << QString::fromUtf8("\xF0\x9F\x94\xA9") << false;
        QTest::newRow("locked, a letter") << "Text17" << true << "x" << false;
        QTest::newRow("locked, omega") << "Text18" << true << QString::fromUtf8("\xCE\xA9") << false;
    }
    void typedCharacters() {
        QFETCH(QString, box);
        QFETCH(bool, locked);
        QFETCH(QString, key);
        QFETCH(bool, taken);
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        if (!locked) item(w, "DataOp")->trigger();
        QLineEdit* b = boxNamed(w, box);
        if (locked) {
            QVERIFY(b->isVisible());
            QVERIFY(b->isReadOnly());
            b->setFocus();
            // A locked box refuses typing, so its text is set directly.
            b->setText("Drill ");
        } else {
            type(b, "Drill ");
        }
        platform->clearRecords();
        // The key event carries only text, with no key code, as a layout that produces these
        // characters would send.
        QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, key, Qt::NoModifier);
        QCOMPARE(b->text(), taken ? "Drill " + key : QStringLiteral("Drill "));
        // A refused character beeps once in an editable box; a locked box refuses silently.
        QCOMPARE(platform->beeps, taken || locked ? 0 : 1);
        QVERIFY(platform->messages.isEmpty());
    }

    // What reaches a name past the keys (an input method's text) is refused
    // by Enter Data with a message; nothing is stored, never a "?".
    void enterDataRefusesWhatTheFileCannotHold() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        item(w, "DataOp")->trigger();
        // A whole operation is typed first, so that Calculate in ENTER DATA mode tries to store
        // it.
        typeOperation(w, {"Drill ", "HSS", "Steel", "80-100", ".001-.003"});
        toolBox(w)->setFocus();
        // end(false) moves the caret to the end without selecting, so the committed text is
        // appended.
        toolBox(w)->end(false);
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8("\xCE\xA9"));
        // An input method's commit does not pass through the key filter, so the omega reaches the
        // box.
        QApplication::sendEvent(toolBox(w), &composed);
        QCOMPARE(toolBox(w)->text(), QString::fromUtf8("Drill \xCE\xA9"));
        calculateButton(w)->click();
        QCOMPARE(platform->messageTexts(),
                 QStringList{QString::fromUtf8("An operation cannot be stored with these characters:\n\xCE\xA9")});
        QCOMPARE(platform->messages[0].style, 16);
        // The refusal gives the tool box the focus, leaves Mill.dat empty and adds no name to the
        // lists.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolBox(w)));
        QCOMPARE(fileBytes("Mill.dat"), QByteArray());
        QCOMPARE(items(toolList(w)), QStringList{""});
    }

    // Text the window writes itself stays editable.
    void windowTextStaysEditable() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        speedRangeBox(w)->setText("100-200");
        feedRangeBox(w)->setText(".002-.005");
        w->proposeChosenValues();
        // The picks from the ranges gain a leading space (see proposedFromRanges).
        QCOMPARE(texts({surfaceSpeedBox(w), feedPerToothBox(w)}), (QStringList{" 100", " .005"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(toolDiameterBox(w)));
        surfaceSpeedBox(w)->setFocus();
        // Position 4 is the end of " 100", so "5" gives " 1005". In " .005", Backspace at 5
        // removes the last "5" and "4" is appended, giving " .004".
        surfaceSpeedBox(w)->setCursorPosition(4);
        QTest::keyClicks(surfaceSpeedBox(w), "5");
        feedPerToothBox(w)->setFocus();
        feedPerToothBox(w)->setCursorPosition(5);
        QTest::keyClick(feedPerToothBox(w), Qt::Key_Backspace);
        QTest::keyClicks(feedPerToothBox(w), "4");
        QCOMPARE(texts({surfaceSpeedBox(w), feedPerToothBox(w)}), (QStringList{" 1005", " .004"}));
    }

    void nameBoxesEmptyTheNumbers() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        item(w, "DataOp")->trigger();
        speedRangeBox(w)->setText("100-200");
        feedRangeBox(w)->setText(".002-.005");
        // Every calculation box gets a value, so that the emptying is visible.
        for (QLineEdit* b : calculationBoxes(w)) b->setText("7");
        // Typing into a name box empties all calculation boxes but leaves the range boxes. The
        // typed name also becomes the tooltip of both the box and its list.
        type(toolBox(w), "D");
        for (QLineEdit* b : calculationBoxes(w)) QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        QCOMPARE(texts({speedRangeBox(w), feedRangeBox(w)}), (QStringList{"100-200", ".002-.005"}));
        QCOMPARE(toolBox(w)->toolTip(), QStringLiteral("D"));
        QCOMPARE(toolList(w)->toolTip(), QStringLiteral("D"));
        // Any other box triggers nothing.
        surfaceSpeedBox(w)->setText("7");
        type(feedPerToothBox(w), "1");
        QCOMPARE(surfaceSpeedBox(w)->text(), QStringLiteral("7"));
    }

    // --- Leaving ---
    void navigationSavesNothing() {
        test::PlatformScope platform;
        SpeedsFeedsWindow* w = openWindow();
        surfaceSpeedBox(w)->setText("100");
        item(w, "Sin")->trigger();
        // Navigating hides this window rather than closing it. Only Mill.dat is in the folder, so
        // nothing was saved, and reopening returns the same window with its text kept.
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded("Form12")->isVisible());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"Mill.dat"});
        QCOMPARE(openWindow(), w);
        QCOMPARE(surfaceSpeedBox(w)->text(), QStringLiteral("100"));
        item(w, "Menu")->trigger();
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCOMPARE(openWindow(), w);
        item(w, "Exit")->trigger();
        // Exit also goes back to the Form11 window and saves nothing.
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"Mill.dat"});
        // About does nothing here.
        openWindow();
        bool dialog = false;
        // The script would answer any dialog that opened; About opens none from this window.
        platform->dialogScripts << [&](QDialog& d) { dialog = true; d.reject(); };
        item(w, "About")->trigger();
        QVERIFY(!dialog);
    }

    void ctrlCStartsTheCalculatorFromABox() {
        test::PlatformScope platform;
        // The calculator is the one program the platform lets the window start.
        platform->startablePrograms = {"gnome-calculator"};
        SpeedsFeedsWindow* w = openWindow();
        for (QLineEdit* b : {surfaceSpeedBox(w), spindleSpeedBox(w)}) {
            platform->clearRecords();
            b->setFocus();
            b->setText("12");
            b->selectAll();
            QGuiApplication::clipboard()->clear();
            // Ctrl+C starts that program instead of copying, from an input box and a result box
            // alike. The text stays as it was and the clipboard stays empty.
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
        surfaceSpeedBox(w)->setText("100");
        // Closing shows the Form11 window and deletes this one once the posted deferred deletes
        // are sent.
        QVERIFY(w->close());
        QVERIFY(Windows::ifLoaded("Form11")->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        // A new window starts from the load state: empty boxes, inch units and SAFE mode, whatever
        // the closed one held.
        w = openWindow();
        QVERIFY(surfaceSpeedBox(w)->text().isEmpty());
        QVERIFY(item(w, "InchTo")->isChecked());
        QVERIFY(!item(w, "DataOp")->isChecked());
        QCOMPARE(operationsFrame(w)->title(), QStringLiteral("Operations (Mode: SAFE)"));
    }

    void removedFolderAtLoad() {
        test::PlatformScope platform;
        const QString gone = QDir::current().filePath("gone");
        QVERIFY(QDir::current().mkdir("gone"));
        QVERIFY(QDir::setCurrent(gone));
        // The current folder is removed, so Mill.dat cannot be created at load.
        QVERIFY(QDir().rmdir(gone));
        SpeedsFeedsWindow* w = openWindow();
        QVERIFY(w && w->isVisible());
        // The window still opens, with one style-16 message naming Mill.dat, and it still
        // calculates.
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].style, 16);
        QVERIFY(platform->messages[0].text.contains("\"Mill.dat\""));
        QVERIFY(platform->messages[0].text.contains("could not be created"));
        fillInputs(w, {"100", ".004", ".5", "2"});
        calculateButton(w)->click();
        QCOMPARE(spindleSpeedBox(w)->text(), QStringLiteral("763.9"));
    }

    // --- Resizing ---
    void resizing();
};

namespace {

// A control's design rectangle in twips, measured in its container.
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
// The lists' heights are 0 because a list's height is its own size hint.
const DesignBox kDesignLists[] = {
    {"Combo1", 180, 480, 1300, 0}, {"Combo2", 1740, 480, 1300, 0}, {"Combo3", 3300, 480, 1300, 0},
    {"Combo4", 180, 1260, 1716, 0},
};

// Matches the design control names (Text, Label, Combo, Frame and Command followed by a number)
// whose geometry the resize checks compare.
const QRegularExpression kControlName(QStringLiteral("^(Text|Label|Combo|Frame|Command)\\d+$"));

// Checks every listed control against the fractions at the window's size.
void checkLayout(SpeedsFeedsWindow* w) {
    // Client size in twips at 15 twips per pixel. A twips value at width W maps to W x twips /
    // 8064, and near() accepts a pixel value within 1 of that twips value / 15.
    const double W = w->client()->width() * 15.0, H = w->client()->height() * 15.0;
    auto near = [](int actual, double twips) { return std::abs(actual - twips / 15.0) <= 1.0; };
    // Fonts scale with the width only: at 8064 twips wide the font is the application's, and at
    // twice that width it is doubled.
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
    QComboBox* combo1 = machineList(w);
    for (const DesignBox& d : kDesignLists) {
        auto* c = test::child<QComboBox>(w, d.name);
        const QRect g = c->geometry();
        QVERIFY2(near(g.x(), W * d.left / 8064) && near(g.y(), H * d.top / 4236), d.name);
        QVERIFY2(near(g.width(), W * d.width / 8064), d.name);
        // A list's height is its size hint, which does not scale with the window's height.
        QCOMPARE(g.height(), c->sizeHint().height());
        QVERIFY(std::abs(c->font().pointSizeF() - points) < 0.01);
    }
    for (const DesignBox& d : kDesignBoxes) {
        auto* c = test::child<QLineEdit>(w, d.name);
        const QRect g = c->geometry();
        QVERIFY2(near(g.x(), W * d.left / 8064) && near(g.y(), H * d.top / 4236), d.name);
        QVERIFY2(near(g.width(), W * d.width / 8064), d.name);
        // A text box has Combo1's height rather than a fraction of the window's height.
        QCOMPARE(g.height(), combo1->height());
    }
    // Each overlay starts where its list starts, has its height and ends 268
    // twips before its right edge.
    const std::pair<QComboBox*, QLineEdit*> overlays[] = {
        {toolList(w), toolBox(w)}, {toolMaterialList(w), toolMaterialBox(w)}, {materialList(w), materialBox(w)}};
    for (const auto& [nameList, overlay] : overlays) {
        const QRect l = nameList->geometry(), o = overlay->geometry();
        QCOMPARE(o.topLeft(), l.topLeft());
        QCOMPARE(o.height(), l.height());
        // 268 twips is about 17.9 px, and the overlay's right edge must be within one pixel of
        // that distance short of its list's right edge.
        QVERIFY(std::abs(o.right() - (l.right() - 268.0 / 15)) <= 1.0);
    }
}

}  // namespace

void TestSpeedsFeedsWindowKeys::resizing() {
    test::PlatformScope platform;
    QPointer<SpeedsFeedsWindow> w = openWindow();
    checkLayout(w);
    // A failed QVERIFY inside checkLayout returns only from the helper, so the case stops here
    // itself.
    if (QTest::currentTestFailed()) return;
    const QSize design = w->size();
    const QMap<QString, QRect> first = [&] {
        QMap<QString, QRect> m;
        for (QWidget* c : w->client()->findChildren<QWidget*>())
            if (kControlName.match(c->objectName()).hasMatch()) m.insert(c->objectName(), c->geometry());
        return m;
    }();
    // Adding the client size to the window size doubles the client area, and the next line checks
    // exactly that.
    w->resize(design.width() + w->client()->width(), design.height() + w->client()->height());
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = openWindow();
    // After reopening, each control must be in the same place at the design size and then at the
    // doubled size.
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

MENSUREX_TEST_MAIN(TestSpeedsFeedsWindowKeys)
#include "tst_speedsfeedswindow_keys.moc"
