// Tests of the calculator window frame's boxes on a small calculator window:
// their keys and focus, what the program writes into them, and copy and
// paste through the last focused box.
#include "calculatorframefixture.h"
#include "calculatorwindowdriver.h"
#include "widgets/writtentext.h"

class TestCalculatorFrameBoxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerTestWindows(); }
    void init() { beginCase(); }
    void cleanup() { mx::test::resetProgramState(); }

    // --- Boxes ---
    void focusSelectsAllAndRecordsTheBox() {
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("12.5"));
        w->Text2->setCursorPosition(1);
        w->Text2->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Text2->selectedText(), QStringLiteral("12.5"));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text2"));
        w->Text3->setText(QStringLiteral("9"));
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
        auto* b = w->findChild<QLineEdit*>(box);
        QVERIFY(b);
        const QString value = QStringLiteral("25.400000000000000");
        b->setText(value);
        // (A result box makes room for its whole value; an input box does not.)
        if (!b->isReadOnly()) QVERIFY(b->fontMetrics().horizontalAdvance(value) > b->contentsRect().width());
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
        const QFont own = b->font();
        const QRect place = b->geometry();
        b->setText(QStringLiteral(" 1234567.89012345678901234567"));
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= mx::textRoomOf(b));
        QVERIFY(b->font() != own);
        QCOMPARE(b->geometry().left(), place.left());  // a left-aligned box grows to the right
        QVERIFY(b->width() > place.width());
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        QVERIFY(b->font().bold());
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= mx::textRoomOf(b));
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

    // A result box grows only into the free room beside it: never over a
    // control on its row, nor into one it already reaches. What does not fit
    // then shows from its first character.
    void resultBoxGrowsOnlyIntoFreeRoom_data() {
        QTest::addColumn<QRect>("boxPlace");  // pixels in the client area
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("neighbourPlace");
        QTest::addColumn<bool>("neighbourHidden");
        QTest::addColumn<QString>("text");
        // The columns the box may take (free room on the far side of its
        // alignment is used too), and whether the value then fits whole.
        QTest::addColumn<int>("leftmost");
        QTest::addColumn<int>("rightmost");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("reaches");  // the box's right edge at least here
        const QString longest = QStringLiteral(" 12345678901234567890.123456789012345678901234567890");
        const int left = int(Qt::AlignLeft), right = int(Qt::AlignRight);
        QTest::newRow("a control to the right stops it")
            << QRect(10, 100, 80, 21) << left << QRect(140, 95, 60, 30) << false << longest << 0 << 139 - 2 << false << 0;
        QTest::newRow("room enough before the control to the right")
            << QRect(10, 100, 80, 21) << left << QRect(260, 95, 60, 30) << false << QStringLiteral(" 1234567.89012345678901234567")
            << 10 << 259 - 2 << true << 0;
        QTest::newRow("a control it reaches into keeps it from growing that way")
            << QRect(10, 100, 80, 21) << left << QRect(85, 110, 60, 30) << false << longest << 0 << 89 << false << 0;
        QTest::newRow("a right-aligned box stops at a control to its left")
            << QRect(200, 100, 80, 21) << right << QRect(100, 90, 50, 20) << false << longest << 150 + 2 << 279 << false << 0;
        QTest::newRow("a control above its row is no neighbour")
            << QRect(10, 100, 80, 21) << left << QRect(100, 70, 60, 25) << false << QStringLiteral(" 1234567.89012345678901234567")
            << 10 << 10000 << true << 0;
        QTest::newRow("a hidden control to the right is no neighbour")
            << QRect(10, 100, 80, 21) << left << QRect(92, 95, 60, 30) << true << longest << 0 << 10000 << false << 160;
    }
    void resultBoxGrowsOnlyIntoFreeRoom() {
        QFETCH(QRect, boxPlace);
        QFETCH(int, alignment);
        QFETCH(QRect, neighbourPlace);
        QFETCH(bool, neighbourHidden);
        QFETCH(QString, text);
        QFETCH(int, leftmost);
        QFETCH(int, rightmost);
        QFETCH(bool, whole);
        QFETCH(int, reaches);
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text3;
        b->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
        b->setGeometry(boxPlace);
        auto* neighbour = new QLabel(QStringLiteral("Neighbour"), w->client());
        neighbour->setGeometry(neighbourPlace);
        neighbour->setVisible(!neighbourHidden);
        b->setText(text);
        QVERIFY2(b->geometry().right() >= reaches, qPrintable(QString::number(b->geometry().right())));
        QVERIFY2(b->geometry().left() >= leftmost && b->geometry().right() <= rightmost,
                 qPrintable(QStringLiteral("%1 to %2").arg(b->geometry().left()).arg(b->geometry().right())));
        QVERIFY(b->geometry().contains(boxPlace));
        QCOMPARE(mx::test::CalculatorWindowDriver::shownWhole(b), whole);
        QVERIFY(mx::test::CalculatorWindowDriver::shownFromStart(b));
    }

    // The window placing the box anew (a window that lays out on resize) fits
    // the value to the new place: room enough there brings the box's own font.
    void resultBoxFitsAgainWhereTheWindowPutsIt() {
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text3;
        const QFont own = b->font();
        b->setText(QStringLiteral(" 1234567.89012345"));
        QVERIFY(b->font() != own);
        const QRect wide(b->x(), b->y(), 400, b->height());
        b->setGeometry(wide);
        QCOMPARE(b->geometry(), wide);
        QCOMPARE(b->font(), own);
        QVERIFY(mx::test::CalculatorWindowDriver::shownWhole(b));
    }

    // A value written while the window is hidden is fitted there; the place
    // the fit gave the box is not the window's: a short value brings the box
    // back to its own size, place and face once the window is shown.
    void resultBoxFittedWhileHidden() {
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text3;
        const QFont own = b->font();
        const QRect place = b->geometry();
        w->hide();
        b->setText(QStringLiteral(" 1234567.89012345678901234567"));
        QVERIFY(b->width() > place.width());
        w = showWindow();
        QVERIFY(w->isVisible());
        b->setText(QStringLiteral(" 4"));
        QCOMPARE(b->geometry(), place);
        QCOMPARE(b->font(), own);
        QVERIFY(mx::test::CalculatorWindowDriver::shownFromStart(b));
    }

    // A text exactly as wide as the box's room, with a neighbour flush on the
    // box's right and the box at its parent's left edge (no room to grow):
    // QLineEdit would scroll it by a pixel, so it takes a smaller face and
    // shows whole, from its start.
    void textExactlyAsWideAsTheBox() {
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text3;
        const QString text = QStringLiteral(" 12345.6789");
        const int advance = QFontMetrics(b->font()).horizontalAdvance(text);
        b->setGeometry(0, b->y(), b->width() - mx::textRoomOf(b) + advance, b->height());
        QCOMPARE(mx::textRoomOf(b), advance);
        auto* neighbour = new QLabel(QStringLiteral("Neighbour"), w->client());
        neighbour->setGeometry(b->geometry().right() + 1, b->y(), 60, b->height());
        neighbour->show();
        const QRect place = b->geometry();
        b->setText(text);
        QCOMPARE(b->geometry(), place);
        QVERIFY(mx::test::CalculatorWindowDriver::shownWhole(b));
        QVERIFY(mx::test::CalculatorWindowDriver::shownFromStart(b));
    }

    // A list's text written while its window was being built, before the
    // window was first shown, shows from its start.
    void listTextWrittenBeforeTheWindowIsShown() {
        TestWindow* w = loadWindow();
        QVERIFY(!w->isVisible());
        w->Combo1->setEditable(true);
        const QString text = QStringLiteral("Angle B and side a, then side b and the angle C opposite");
        w->Combo1->setEditText(text);
        QLineEdit* edit = w->Combo1->lineEdit();
        QCOMPARE(edit->cursorPosition(), int(text.size()));  // Qt leaves the caret at the end
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(text) > edit->width());
        showWindow();
        QVERIFY(mx::test::CalculatorWindowDriver::shownFromStart(edit));
    }

    // A value the program writes shows from its first character, written
    // once or written again over the very text the box holds (which Qt
    // reports as no change); what the user then types keeps the user's caret.
    void programWriteShowsTheStart_data() {
        QTest::addColumn<bool>("list");  // the editable list's field, else an input box
        QTest::addColumn<int>("writes");  // the same value, so many times
        QTest::addColumn<QString>("typed");  // typed at the end afterwards
        QTest::newRow("box written once") << false << 1 << "";
        QTest::newRow("box written twice") << false << 2 << "";
        QTest::newRow("box written three times") << false << 3 << "";
        QTest::newRow("list written once") << true << 1 << "";
        QTest::newRow("list written twice") << true << 2 << "";
        QTest::newRow("box written twice, then typed into") << false << 2 << "5";
        QTest::newRow("list written twice, then typed into") << true << 2 << "5";
    }
    void programWriteShowsTheStart() {
        QFETCH(bool, list);
        QFETCH(int, writes);
        QFETCH(QString, typed);
        TestWindow* w = loadWindow();
        w->Combo1->setEditable(true);
        w = showWindow();
        QLineEdit* b = list ? w->Combo1->lineEdit() : w->Text1;
        const QString value = QStringLiteral("12345678901234567890.123456789012345678901234567890");
        for (int i = 0; i < writes; ++i) {
            if (list)
                mx::writeBoxText(w->Combo1, value);
            else
                mx::writeBoxText(b, value);
        }
        QCOMPARE(b->text(), value);
        QVERIFY(!mx::test::CalculatorWindowDriver::shownWhole(b));
        QCOMPARE(b->cursorPosition(), 0);
        QVERIFY(mx::test::CalculatorWindowDriver::shownFromStart(b));
        if (typed.isEmpty()) return;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, typed);
        QCOMPARE(b->text(), value + typed);
        QCOMPARE(b->cursorPosition(), int(b->text().size()));
        QVERIFY(!mx::test::CalculatorWindowDriver::shownFromStart(b));
    }

    void tooltipRepeatsTheText() {
        TestWindow* w = loadWindow();
        w->Text1->setText(QStringLiteral("25.4"));
        QCOMPARE(w->Text1->toolTip(), QStringLiteral("25.4"));
        w->Text3->setText(QStringLiteral("1.5"));
        QCOMPARE(w->Text3->toolTip(), QStringLiteral("1.5"));
    }

    // --- Copy and paste through focusedBox ---
    void copyAndPasteAcrossWindows() {
        TestWindow* a = loadWindow();
        TestWindow* b = loadWindow(QStringLiteral("Form2"));
        a->Text3->setText(QStringLiteral("41.5"));
        b->Text3->setText(QStringLiteral("other"));
        // The focus was last on a box named Text3 in the other window.
        showWindow(QStringLiteral("Form2"));
        b->Text3->setFocus();
        QCOMPARE(globals().focusedBox, QStringLiteral("Text3"));
        b->hide();
        a->action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("41.5"));
        // Text3 is no paste box: Paste does nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text3->text(), QStringLiteral("41.5"));
        // Text1 is: its whole text is replaced, cut at the first line break.
        a->Text1->setText(QStringLiteral("5"));
        globals().focusedBox = QStringLiteral("Text1");
        QGuiApplication::clipboard()->setText(QStringLiteral("6.25\r\nsecond line"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text1->text(), QStringLiteral("6.25"));
        // A value longer than its box: the caret after it, as after any paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("25.400000000000000"));
        a->action("Paste")->trigger();
        QCOMPARE(a->Text1->text(), QStringLiteral("25.400000000000000"));
        QCOMPARE(a->Text1->cursorPosition(), 18);
        // An empty box copies an empty text.
        a->Text2->clear();
        globals().focusedBox = QStringLiteral("Text2");
        a->action("Copy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void copyWithoutAFocusedBoxOfTheWindowDoesNothing() {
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
        w->Text1->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("2.5\r\n7"));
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
        popup->close();
        QCOMPARE(w->Text1->text(), QStringLiteral("12.5"));
    }

    void shiftInsertPastesTheFirstLine() {
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("3"));
        w->Text2->setFocus(Qt::TabFocusReason);
        w->Text2->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral(".75\nsecond line"));
        QTest::keyClick(w->Text2, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w->Text2->text(), QStringLiteral("3.75"));
        // A result box that is read-only takes nothing.
        w->Text3->setText(QStringLiteral("9"));
        w->Text3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Text3, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w->Text3->text(), QStringLiteral("9"));
        QVERIFY(!w->Text1->acceptDrops());
        QVERIFY(!w->Text3->acceptDrops());
    }

    // X11's middle button pastes the selection; other platforms have none.
    void middleButtonPastesTheFirstLineOfTheSelection() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste (run under xcb to check it)");
        TestWindow* w = showWindow();
        w->Text2->setText(QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("4.5\n88"), QClipboard::Selection);
        const QPoint end(w->Text2->width() - 4, w->Text2->height() / 2);
        QTest::mouseClick(w->Text2, Qt::MiddleButton, {}, end);
        QTRY_COMPARE(w->Text2->text(), QStringLiteral("74.5"));
    }

    // Whichever way a paste comes, the caret goes after what it put in, so
    // the keys typed next follow the pasted text; a value the program writes
    // shows from its start, and what is typed then goes in front.
    void typingAfterAPasteFollowsIt_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("before");     // the box's text
        QTest::addColumn<int>("selectionStart");  // -1: the whole text selected, as the focus leaves it
        QTest::addColumn<int>("selectionLength");  // 0: the caret there, nothing selected
        QTest::addColumn<QString>("clipboard");   // or the value the program writes
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("Edit menu Paste of another value, then a key")
            << "menu" << "2.5" << -1 << 0 << "3" << "1" << "31" << 2;
        QTest::newRow("Edit menu Paste of the value the box holds, then a key")
            << "menu" << "2.5" << -1 << 0 << "2.5" << "1" << "2.51" << 4;
        QTest::newRow("Edit menu Paste with the caret in the text, then a key")
            << "menu" << "2.5" << 1 << 0 << "4.75" << "1" << "4.751" << 5;
        QTest::newRow("Edit menu Paste cut at its line break, then a key")
            << "menu" << "2.5" << -1 << 0 << "3\r\n4" << "1" << "31" << 2;
        QTest::newRow("Edit menu Paste of a value longer than the box")
            << "menu" << "2.5" << -1 << 0 << "25.400000000000000" << "" << "25.400000000000000" << 18;
        // The refused key pastes the clipboard over the text, each time.
        QTest::newRow("1E+15 typed with -3 on the clipboard")
            << "typed" << "" << -1 << 0 << "-3" << "1E+15" << "-315" << 4;
        QTest::newRow("a refused key pasting the value the box holds, then a key")
            << "typed" << "7" << -1 << 0 << "7" << "x1" << "71" << 2;
        // The box's menu gives the box back its focus, and with it the whole
        // text selected, before its Paste acts.
        QTest::newRow("the box's menu Paste, then a key")
            << "context" << "1" << -1 << 0 << "2.5\r\n7" << "9" << "2.59" << 4;
        QTest::newRow("Shift+Insert at the caret, then a key")
            << "shift+insert" << "3" << 1 << 0 << ".75\nx" << "1" << "3.751" << 5;
        QTest::newRow("Shift+Insert over a selection, then a key")
            << "shift+insert" << "12345" << 1 << 2 << "9" << "8" << "19845" << 3;
        QTest::newRow("Shift+Insert over the whole text, then a key")
            << "shift+insert" << "2.5" << -1 << 0 << "2.5" << "1" << "2.51" << 4;
        QTest::newRow("a value the program writes, then a key")
            << "written" << "2.5" << -1 << 0 << "3" << "1" << "13" << 1;
        QTest::newRow("the value the box holds written again, then a key")
            << "written" << "2.5" << -1 << 0 << "2.5" << "1" << "12.5" << 1;
    }
    void typingAfterAPasteFollowsIt() {
        QFETCH(QString, how);
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        QLineEdit* b = w->Text1;
        b->setText(before);
        b->setFocus(Qt::TabFocusReason);
        QCOMPARE(b->selectedText(), before);
        if (selectionStart >= 0) b->setSelection(selectionStart, selectionLength);
        if (how == QLatin1String("written")) {
            mx::writeBoxText(b, clipboard);
        } else {
            QGuiApplication::clipboard()->setText(clipboard);
        }
        if (how == QLatin1String("menu")) {
            QCOMPARE(globals().focusedBox, QStringLiteral("Text1"));
            w->action("Paste")->trigger();
        } else if (how == QLatin1String("shift+insert")) {
            QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("context")) {
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(b, &menuEvent);
            QTRY_VERIFY(QApplication::activePopupWidget());
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            QAction* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
            QVERIFY(paste && paste->isEnabled());
            // The menu closes before its item acts, giving the box its focus back.
            popup->close();
            paste->trigger();
        }
        QVERIFY(b->hasFocus());
        QTest::keyClicks(b, typed);
        QCOMPARE(b->text(), expected);
        QCOMPARE(b->cursorPosition(), caret);
        QVERIFY(!b->hasSelectedText());
    }

    // A box with a maximum length takes only the start of a longer paste,
    // and the caret goes after what it took, not after what it was given
    // (a caret past the end is one the box ignores, leaving it at the start
    // where the program's watch put it). Each way of pasting, on a box
    // watched as every window's box is:
    //   whole text, at most 5:   "2.5"  <- "25.4000"  = "25.40"|
    //   selection,  at most 5:   "1[23]45" <- "6789"  = "167|45" (two of four fit)
    //   at the caret, box full:  "12|345" <- "9"      = "12|345"
    void pasteLeavesTheCaretAfterWhatTheBoxTook_data() {
        QTest::addColumn<bool>("wholeText");       // PasteOver::WholeText, else Selection
        QTest::addColumn<int>("maxLength");        // 0: Qt's own, far beyond any paste
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");   // ignored over the whole text
        QTest::addColumn<int>("selectionLength");  // 0: the caret there, nothing selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("whole text") << true << 0 << "2.5" << 0 << 0 << "25.4000" << "25.4000" << 7;
        QTest::newRow("whole text, at most 5, cut short") << true << 5 << "2.5" << 0 << 0 << "25.4000" << "25.40" << 5;
        QTest::newRow("whole text, at most 5, fits") << true << 5 << "2.5" << 0 << 0 << "31" << "31" << 2;
        QTest::newRow("whole text, at most 5, cut to the text the box holds")
            << true << 5 << "25.40" << 0 << 0 << "25.4000" << "25.40" << 5;
        QTest::newRow("selection") << false << 0 << "12345" << 1 << 2 << "6789" << "1678945" << 5;
        QTest::newRow("selection, at most 5, cut short") << false << 5 << "12345" << 1 << 2 << "6789" << "16745" << 3;
        QTest::newRow("selection of the whole text, at most 5, cut short")
            << false << 5 << "2.5" << 0 << 3 << "25.4000" << "25.40" << 5;
        QTest::newRow("at the caret") << false << 0 << "12345" << 2 << 0 << "9" << "129345" << 3;
        QTest::newRow("at the caret, at most 5, the box full")
            << false << 5 << "12345" << 2 << 0 << "9" << "12345" << 2;
    }
    void pasteLeavesTheCaretAfterWhatTheBoxTook() {
        QFETCH(bool, wholeText);
        QFETCH(int, maxLength);
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QLineEdit box;
        if (maxLength > 0) box.setMaxLength(maxLength);
        mx::keepWrittenTextAtStart(&box);
        box.setText(before);
        QCOMPARE(box.cursorPosition(), 0);
        if (!wholeText) {
            if (selectionLength > 0)
                box.setSelection(selectionStart, selectionLength);
            else
                box.setCursorPosition(selectionStart);
        }
        mx::pasteBoxText(&box, pasted, wholeText ? mx::PasteOver::WholeText : mx::PasteOver::Selection);
        QCOMPARE(box.text(), expected);
        QCOMPARE(box.cursorPosition(), caret);
        QVERIFY(!box.hasSelectedText());
    }

    void pasteEnabledOnlyForText_data() {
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
        edit->popup(w->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(edit->isVisible());
        QCOMPARE(w->action("Paste")->isEnabled(), enabled);
        edit->close();
    }

};

MENSUREX_TEST_MAIN(TestCalculatorFrameBoxes)
#include "tst_calculatorframe_boxes.moc"
