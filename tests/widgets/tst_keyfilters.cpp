// Tests of the key filters: which typed keys each box admits, the beeps, the
// messages, the clipboard replace of a refused key and the leading minus.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/keyfilters.h"
#include "testsupport.h"

using namespace mx;

namespace {

// Expected text of the message a decimal or signed box gives when a second point is typed; both
// decimal tables compare against it, so it must match character for character.
const QString kOneDot = QStringLiteral("Only one instance of \".\" allowed");
const QString kOneMinus = QStringLiteral("Only one instance of \"-\" allowed");

// How the typed key is given in the tables: one character, or a named key.
struct TypedKey {
    // Only used when ascii is zero; typeInto picks the character route first.
    Qt::Key key = Qt::Key_unknown;
    // A nonzero value means the row named one printable character, sent as that character rather
    // than as a Qt key code.
    char ascii = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Turns a table's key name into a key to type. The five named keys are matched first, so a name
// such as "Backspace" never falls through to its first letter. "Ctrl+" names take the letter after
// the prefix and offset it from Key_A: "Ctrl+X" gives 'X' - 'A' = 23, so Key_A + 23 = Key_X, with
// the control modifier. Any other name types its first character, so "." types a point and " "
// types a blank.
TypedKey typed(const QString& keyName) {
    if (keyName == QLatin1String("Backspace")) return {Qt::Key_Backspace, 0, Qt::NoModifier};
    if (keyName == QLatin1String("Enter")) return {Qt::Key_Return, 0, Qt::NoModifier};
    if (keyName == QLatin1String("Tab")) return {Qt::Key_Tab, 0, Qt::NoModifier};
    if (keyName == QLatin1String("Esc")) return {Qt::Key_Escape, 0, Qt::NoModifier};
    if (keyName == QLatin1String("Left")) return {Qt::Key_Left, 0, Qt::NoModifier};
    if (keyName.startsWith(QLatin1String("Ctrl+")))
        return {Qt::Key(Qt::Key_A + (keyName.at(5).toUpper().unicode() - 'A')), 0,
                Qt::ControlModifier};
    return {Qt::Key_unknown, keyName.at(0).toLatin1(), Qt::NoModifier};
}

// Characters go through the char overload of keyClick and named keys through the Qt::Key overload,
// each with the row's modifiers.
void typeInto(QWidget* w, const TypedKey& k) {
    if (k.ascii)
        QTest::keyClick(w, k.ascii, k.modifiers);
    else
        QTest::keyClick(w, k.key, k.modifiers);
}

// The clipboard as a row asks for: null for an image without text.
void setClipboard(const QString& text, bool hasText) {
    // Each row sets the clipboard anew, so no row sees what an earlier row left there.
    QClipboard* clip = QGuiApplication::clipboard();
    // hasText false stands for a clipboard holding a picture and no text; the tables expect such a
    // row to empty the box, like an empty text.
    if (hasText) {
        clip->setText(text);
    } else {
        // The clipboard takes ownership of the mime data passed to setMimeData, so it is not
        // deleted here.
        auto* data = new QMimeData;
        QImage image(4, 4, QImage::Format_RGB32);
        // The fill gives the 4x4 image defined pixels before it goes on the clipboard.
        image.fill(Qt::red);
        data->setImageData(image);
        clip->setMimeData(data);
    }
}

}  // namespace

// Each data row builds a fresh box with makeBox, types one key, then checks the text, caret,
// beeps, messages and how often the filter called back to reset the unit menus.
class TestKeyFilters : public QObject {
    Q_OBJECT

    QWidget* host_ = nullptr;
    // Owned by host_, so deleting host_ also deletes the box and the filter installed on it.
    QLineEdit* box_ = nullptr;
    // Counts calls of the resetUnitMenus callback that makeBox hands the filter; the tables give
    // the expected count per key.
    int resets_ = 0;

    // A box with the filter of the kind and the options a row asks for.
    QLineEdit* makeBox(KeyFilterKind kind, bool paste, int style) {
        // Deleting the previous host first keeps exactly one box alive per row; cleanup nulls
        // host_, so this never deletes twice.
        delete host_;
        host_ = new QWidget;
        auto* layout = new QVBoxLayout(host_);
        box_ = new QLineEdit(host_);
        // Gives the box the same object name the program's forms use for their first text box.
        box_->setObjectName(QStringLiteral("Text1"));
        layout->addWidget(box_);
        KeyFilterOptions options;
        options.rejectedKeyPaste = paste;
        options.messageStyle = style;
        // The callback captures this, so it only counts while this test object lives; the filter
        // may call it once per key.
        options.resetUnitMenus = [this] { ++resets_; };
        // The filter is parented to the box, so it goes away together with host_.
        box_->installEventFilter(new KeyFilter(kind, options, box_));
        // Shown and focused so that the simulated key events reach the box as they would from a
        // user.
        host_->show();
        box_->setFocus();
        // Zeroed after setup, so only calls caused by the row's key are compared.
        resets_ = 0;
        return box_;
    }

    // Places the text with the caret at `caret` (-1: at the end), or wholly selected.
    static void prepare(QLineEdit* box, const QString& text, int caret, bool selectAll) {
        // setText leaves the caret at the end; the following branch then selects everything or
        // moves the caret, which decides where a typed point or minus would land.
        box->setText(text);
        if (selectAll)
            box->selectAll();
        else
            box->setCursorPosition(caret < 0 ? text.length() : caret);
    }

private slots:
    // Each test function starts and ends with the program's shared state reset, so no row inherits
    // state from another.
    void init() { mx::test::resetProgramState(); }
    void cleanup() {
        // host_ is nulled after the delete so the next makeBox does not delete it again.
        delete host_;
        host_ = nullptr;
        mx::test::resetProgramState();
    }

    // --- filterDecimalKey ---
    void decimal_data() {
        // Text in the box before the key; "caret" -1 means the end, and "selectAll" overrides the
        // caret.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("key");
        // "paste" is the rejectedKeyPaste option; "clipboard" and "clipboardHasText" feed
        // setClipboard.
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("clipboardHasText");
        QTest::addColumn<QString>("expected");
        // "beeps" and "message" are what the platform records; "resets" is the expected count of
        // unit-menu resets.
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("resets");

        // An admitted digit is inserted at the caret, gives no beep and still resets the unit
        // menus once.
        QTest::newRow("digit") << "12" << -1 << false << "5" << true << "" << true << "125" << 0
                               << "" << 1;
        QTest::newRow("first point") << "12" << -1 << false << "." << true << "" << true << "12."
                                     << 0 << "" << 1;
        // A second point is refused with one beep and the message, and it does not reset the
        // menus; the clipboard holds "9" with the replace option on, yet nothing is pasted.
        QTest::newRow("second point at the end")
            << "12.5" << -1 << false << "." << true << "9" << true << "12.5" << 1 << kOneDot << 0;
        QTest::newRow("second point at the start")
            << "12.5" << 0 << false << "." << true << "9" << true << "12.5" << 1 << kOneDot << 0;
        // With the whole text selected, the point replaces it, so it counts as the first point and
        // is admitted.
        QTest::newRow("point over the whole text")
            << "12.5" << -1 << true << "." << true << "9" << true << "." << 0 << "" << 1;
        // A refused letter with the replace option on swaps the whole text for the clipboard text
        // and still beeps.
        QTest::newRow("letter takes the clipboard text")
            << "12" << -1 << false << "a" << true << "3.75" << true << "3.75" << 1 << "" << 1;
        // An empty clipboard text, or a picture with no text, leaves the box empty after the
        // refused key.
        QTest::newRow("letter with an empty clipboard")
            << "12" << -1 << false << "a" << true << "" << true << "" << 1 << "" << 1;
        QTest::newRow("letter with a picture on the clipboard")
            << "12" << -1 << false << "a" << true << "" << false << "" << 1 << "" << 1;
        // Only the first line of the clipboard is used: "7.5\r\n8" becomes "7.5".
        QTest::newRow("clipboard cut at its first line break")
            << "12" << -1 << false << "x" << true << "7.5\r\n8" << true << "7.5" << 1 << "" << 1;
        QTest::newRow("clipboard cut at a bare line feed")
            << "12" << -1 << false << "x" << true << "6\n8" << true << "6" << 1 << "" << 1;
        // With the replace option off, a refused letter leaves the text unchanged, with a beep.
        QTest::newRow("letter without the clipboard replace")
            << "12" << -1 << false << "a" << false << "3.75" << true << "12" << 1 << "" << 1;
        // The plain decimal filter refuses the minus, unlike the signed filter tested further
        // down.
        QTest::newRow("minus refused") << "12" << -1 << false << "-" << false << "" << true
                                       << "12" << 1 << "" << 1;
        QTest::newRow("blank refused") << "12" << -1 << false << " " << false << "" << true
                                       << "12" << 1 << "" << 1;
        QTest::newRow("slash refused") << "12" << -1 << false << "/" << false << "" << true
                                       << "12" << 1 << "" << 1;
        QTest::newRow("colon refused") << "12" << -1 << false << ":" << false << "" << true
                                       << "12" << 1 << "" << 1;
        // Backspace passes to the box and deletes the last digit with no beep, but it still counts
        // as a reset.
        QTest::newRow("backspace") << "12" << -1 << false << "Backspace" << true << "9" << true
                                   << "1" << 0 << "" << 1;
        // Backspace over a whole selection empties the box.
        QTest::newRow("backspace on a wholly selected text")
            << "12.5" << -1 << true << "Backspace" << true << "9" << true << "" << 0 << "" << 1;
        // Ctrl+X is no menu shortcut here: a control character, refused; the box does not cut.
        QTest::newRow("ctrl+x refused") << "12" << -1 << true << "Ctrl+X" << false << "" << true
                                        << "12" << 1 << "" << 1;
        // Enter, Esc and the arrow keys pass through untouched, with no beep and no unit-menu
        // reset.
        QTest::newRow("enter passes") << "12" << -1 << false << "Enter" << true << "9" << true
                                      << "12" << 0 << "" << 0;
        QTest::newRow("esc passes") << "12" << -1 << false << "Esc" << true << "9" << true
                                    << "12" << 0 << "" << 0;
        QTest::newRow("arrow passes") << "12" << -1 << false << "Left" << true << "9" << true
                                      << "12" << 0 << "" << 0;
    }
    void decimal() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(QString, key);
        QFETCH(bool, paste);
        QFETCH(QString, clipboard);
        QFETCH(bool, clipboardHasText);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        QFETCH(QString, message);
        QFETCH(int, resets);

        // The scope records beeps and messages for the checks below.
        mx::test::PlatformScope platform;
        QLineEdit* box = makeBox(KeyFilterKind::Decimal, paste, StyleWarning);
        // The clipboard is set before the text so the refused-key paste reads this row's content.
        setClipboard(clipboard, clipboardHasText);
        prepare(box, text, caret, selectAll);
        typeInto(box, typed(key));

        // The text is compared first; beeps, resets and messages follow the same key.
        QCOMPARE(box->text(), expected);
        QCOMPARE(platform->beeps, beeps);
        QCOMPARE(resets_, resets);
        if (message.isEmpty()) {
            QVERIFY(platform->messages.isEmpty());
        } else {
            // Exactly one message, with the expected text, the warning style the box was built
            // with, and the program title.
            QCOMPARE(platform->messageTexts(), QStringList{message});
            QCOMPARE(platform->messages[0].style, int(StyleWarning));
            QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        }
    }

    // The message style is the window's: 0 in the shop windows.
    void messageStyleIsTheWindows() {
        // Here the box is built with StylePlain; the message must carry that style rather than a
        // fixed one.
        mx::test::PlatformScope platform;
        QLineEdit* box = makeBox(KeyFilterKind::Decimal, false, StylePlain);
        prepare(box, QStringLiteral("1.5"), -1, false);
        // "1.5" already holds a point, so this second point is refused and gives the message.
        QTest::keyClick(box, '.');
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].style, int(StylePlain));
        // The box keeps its text and caret.
        QCOMPARE(box->text(), QStringLiteral("1.5"));
        // 3 is the end of "1.5", where prepare put the caret before the key.
        QCOMPARE(box->cursorPosition(), 3);
    }

    // --- filterSignedDecimalKey ---
    void signedDecimal_data() {
        // Unlike the decimal table, the caret after the key is checked too, since an admitted
        // minus moves to the front.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("resets");

        // A minus typed at the end is put in front: "12" becomes "-12", the caret ends at 3 (after
        // the last digit), and it beeps once even though admitted.
        QTest::newRow("minus at the end goes to the front")
            << "12" << -1 << false << "-" << "-12" << 3 << 1 << "" << 1;
        QTest::newRow("minus at the start") << "12" << 0 << false << "-" << "-12" << 3 << 1 << ""
                                            << 1;
        // A minus typed between "1." and "25" still goes to the front, and the caret goes to 5,
        // the end of "-1.25".
        QTest::newRow("minus in the middle") << "1.25" << 2 << false << "-" << "-1.25" << 5 << 1
                                             << "" << 1;
        // A second minus is refused with the message and without a menu reset, the same way a
        // second point is.
        QTest::newRow("second minus") << "-12" << -1 << false << "-" << "-12" << 3 << 1
                                      << kOneMinus << 0;
        // In an empty box the minus is simply typed: caret 1, no beep.
        QTest::newRow("minus into an empty box") << "" << -1 << false << "-" << "-" << 1 << 0
                                                 << "" << 1;
        // Typed over a whole selection, the minus replaces the text with no beep, like a point
        // does.
        QTest::newRow("minus over the whole text")
            << "-12" << -1 << true << "-" << "-" << 1 << 0 << "" << 1;
        QTest::newRow("second point") << "-1.5" << -1 << false << "." << "-1.5" << 4 << 1
                                      << kOneDot << 0;
        QTest::newRow("point over the whole text")
            << "-1.5" << -1 << true << "." << "." << 1 << 0 << "" << 1;
        // A digit after the minus is an ordinary insert, with no beep.
        QTest::newRow("digit after the minus") << "-1" << -1 << false << "2" << "-12" << 3 << 0
                                               << "" << 1;
        // With the replace option on and "99" on the clipboard, a refused letter still leaves "12"
        // and the caret at 2.
        QTest::newRow("letter refused, no clipboard replace")
            << "12" << -1 << false << "q" << "12" << 2 << 1 << "" << 1;
        QTest::newRow("plus refused") << "12" << -1 << false << "+" << "12" << 2 << 1 << "" << 1;
        QTest::newRow("backspace") << "-12" << -1 << false << "Backspace" << "-1" << 2 << 0 << ""
                                   << 1;
    }
    void signedDecimal() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        QFETCH(int, beeps);
        QFETCH(QString, message);
        QFETCH(int, resets);

        mx::test::PlatformScope platform;
        // The replace option is on: the signed filter never pastes all the same.
        QLineEdit* box = makeBox(KeyFilterKind::SignedDecimal, true, StyleWarning);
        // A clipboard that would change the text, so any paste by the signed filter would show up
        // in the text comparison.
        setClipboard(QStringLiteral("99"), true);
        prepare(box, text, caret, selectAll);
        typeInto(box, typed(key));

        QCOMPARE(box->text(), expected);
        QCOMPARE(box->cursorPosition(), expectedCaret);
        QCOMPARE(platform->beeps, beeps);
        QCOMPARE(resets_, resets);
        // The message list must be empty or hold exactly the row's message.
        QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // A minus moved to the front, then a second one: one beep, then the message.
    void minusTwice() {
        // The caret starts inside "12" at position 1; the first minus still lands in front.
        mx::test::PlatformScope platform;
        QLineEdit* box = makeBox(KeyFilterKind::SignedDecimal, false, StyleWarning);
        prepare(box, QStringLiteral("12"), 1, false);
        QTest::keyClick(box, '-');
        QCOMPARE(box->text(), QStringLiteral("-12"));
        // The first, admitted minus beeps but gives no message.
        QCOMPARE(platform->beeps, 1);
        QVERIFY(platform->messages.isEmpty());
        QTest::keyClick(box, '-');
        QCOMPARE(box->text(), QStringLiteral("-12"));
        // The second minus adds a second beep and now the one-minus message.
        QCOMPARE(platform->beeps, 2);
        QCOMPARE(platform->messageTexts(), QStringList{kOneMinus});
    }

    // --- filterDigitKey ---
    void digit_data() {
        // The digit filter gives no messages in any row, so only text and beeps are tabulated.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digit") << "7" << "127" << 0;
        QTest::newRow("zero") << "0" << "120" << 0;
        QTest::newRow("nine") << "9" << "129" << 0;
        // Point, minus and letter are all refused here, each with one beep.
        QTest::newRow("point refused") << "." << "12" << 1;
        QTest::newRow("minus refused") << "-" << "12" << 1;
        QTest::newRow("letter refused") << "e" << "12" << 1;
        QTest::newRow("backspace") << "Backspace" << "1" << 0;
    }
    void digit() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        mx::test::PlatformScope platform;
        // The replace option is on and the clipboard holds "5", yet refused keys leave "12", so
        // the digit filter does not paste.
        QLineEdit* box = makeBox(KeyFilterKind::Digit, true, StyleWarning);
        setClipboard(QStringLiteral("5"), true);
        prepare(box, QStringLiteral("12"), -1, false);
        typeInto(box, typed(key));
        QCOMPARE(box->text(), expected);
        QCOMPARE(platform->beeps, beeps);
        QVERIFY(platform->messages.isEmpty());
        // Every key re-enables the unit menus, admitted or refused.
        QCOMPARE(resets_, 1);
    }

    // --- filterPickOnlyKey ---
    void pickOnly_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("letter") << "b";
        QTest::newRow("digit") << "2";
        QTest::newRow("blank") << " ";
        QTest::newRow("backspace") << "Backspace";
    }
    // A pick-only list must swallow every typed key while leaving arrow keys free.
    void pickOnly() {
        QFETCH(QString, key);
        mx::test::PlatformScope platform;
        delete host_;
        host_ = new QWidget;
        auto* list = new QComboBox(host_);
        // One item begins with "2", so a typed "2" that got through to the list could move the
        // selection; index 0 must stay.
        list->addItems({QStringLiteral("Angle B and side a"), QStringLiteral("Side a and side b"),
                        QStringLiteral("2 sides")});
        list->setCurrentIndex(0);
        // Default options, since the pick-only filter takes no paste or message settings here.
        list->installEventFilter(new KeyFilter(KeyFilterKind::PickOnly, {}, list));
        host_->show();
        list->setFocus();
        typeInto(list, typed(key));
        QCOMPARE(list->currentIndex(), 0);
        // Each swallowed key beeps once and shows no message.
        QCOMPARE(platform->beeps, 1);
        QVERIFY(platform->messages.isEmpty());
        // The arrow keys still pick.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(platform->beeps, 1);
    }

    // The filters as plain functions: the key code in and out.
    void functionsSwallowByZero() {
        // Called without a focused or shown widget: the key code is passed in and the filter
        // writes 0 back to swallow it.
        mx::test::PlatformScope platform;
        QLineEdit box;
        box.setText(QStringLiteral("4"));
        box.setCursorPosition(1);
        KeyFilterOptions options;
        // "4" has no point yet, so '.' stays unchanged and nothing beeps.
        int key = '.';
        filterDecimalKey(&box, key, options);
        QCOMPARE(key, int('.'));
        // 'z' is refused and the paste option is off by default, so the code becomes 0 with one
        // beep.
        key = 'z';
        filterDecimalKey(&box, key, options);
        QCOMPARE(key, 0);
        // 8 is the backspace character code; the digit filter passes it unchanged.
        key = 8;
        filterDigitKey(&box, key, options);
        QCOMPARE(key, 8);
        key = '7';
        // The pick-only filter zeroes even a digit, giving the second and last beep of this test.
        filterPickOnlyKey(key);
        QCOMPARE(key, 0);
        QCOMPARE(platform->beeps, 2);
    }

    // firstLine cuts at the first CR or LF, whichever comes first; a CRLF pair leaves nothing of
    // the LF, and a leading break gives an empty string.
    void firstLineCutsAtTheFirstBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << "3.75" << "3.75";
        QTest::newRow("crlf") << "1\r\n2" << "1";
        QTest::newRow("cr") << "1\r2" << "1";
        QTest::newRow("lf") << "1\n2" << "1";
        QTest::newRow("leading break") << "\n2" << "";
        QTest::newRow("empty") << "" << "";
    }
    void firstLineCutsAtTheFirstBreak() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(firstLine(text), expected);
    }
};

// The test main is built by the project's own macro for this test class.
MENSUREX_TEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
