// Tests of the "Round Numbers" dialog in its four copies: the list, the keys,
// OK and Cancel on the owner's decimal places, and its life between showings.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/roundnumbersdialog.h"
#include "widgets/twips.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;

namespace {

// Drives RoundNumbersDialog through QtTest in two ways: by building it directly to inspect its
// widgets, or through RoundNumbersDialog::showCopy with a QPointer that keeps the dialog from one
// showing to the next. Tests that show it queue a lambda in the platform's dialogScripts before
// showing, and the lambda acts on the dialog while it is up. Once showing returns, the test checks
// the globals, the platform's beep count and whether the QPointer still holds the dialog.
// bindingOf gives each copy the getter and setter pair that writes its global, and places reads
// that same global back as text, so the integer sine-plate value compares like the three string
// ones.
QStringList items(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// The exact list every copy must hold, "1" through "15". Comparing against it also proves that a
// second showing does not append the items again.
QStringList oneToFifteen() {
    QStringList out;
    for (int i = 1; i <= 15; ++i) out << QString::number(i);
    return out;
}

// The owner's places as text, whatever the copy's global.
QString places(RoundNumbersCopy copy) {
    // SinePlate breaks out to the end, where its integer global is turned into text, so a stored 7
    // reads back as "7".
    switch (copy) {
    case RoundNumbersCopy::RightTriangle: return globals().rightTriangleRounding;
    case RoundNumbersCopy::ObliqueTriangle: return globals().obliqueTriangleRounding;
    case RoundNumbersCopy::BoltCircle: return globals().boltCircleRounding;
    case RoundNumbersCopy::SinePlate: break;
    }
    return QString::number(globals().sinePlateRounding);
}

// Each copy bound to its owner's global, as the windows bind them.
DecimalPlacesBinding bindingOf(RoundNumbersCopy copy) {
    // The sine-plate setter goes through toInt, so "8" stores 8. A text that is not a number would
    // store 0.
    switch (copy) {
    case RoundNumbersCopy::RightTriangle:
        return {[] { return globals().rightTriangleRounding; }, [](const QString& t) { globals().rightTriangleRounding = t; }};
    case RoundNumbersCopy::ObliqueTriangle:
        return {[] { return globals().obliqueTriangleRounding; }, [](const QString& t) { globals().obliqueTriangleRounding = t; }};
    case RoundNumbersCopy::BoltCircle:
        return {[] { return globals().boltCircleRounding; }, [](const QString& t) { globals().boltCircleRounding = t; }};
    case RoundNumbersCopy::SinePlate: break;
    }
    return {[] { return QString::number(globals().sinePlateRounding); },
            [](const QString& t) { globals().sinePlateRounding = t.toInt(); }};
}

// The text is matched against the list items. A text that is not listed gives -1 from findText,
// which leaves no item selected.
void pick(QDialog& d, const QString& text) {
    auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
    list->setCurrentIndex(list->findText(text));
}

// A real mouse click, so the button's clicked handling runs as it would for a user.
void click(QDialog& d, const QString& name) {
    QTest::mouseClick(child<QPushButton>(&d, name), Qt::LeftButton);
}

}  // namespace

class TestRoundNumbersDialog : public QObject {
    Q_OBJECT
private slots:
    // Runs before and after every test function and every data row, so the places set by one row
    // cannot leak into the next.
    void init() { mx::test::resetProgramState(); }
    void cleanup() { mx::test::resetProgramState(); }

    void loadShowsTheOwnersPlaces_data();
    void loadShowsTheOwnersPlaces();
    void okStoresThePick_data();
    void okStoresThePick();
    void typingIsRefused();
    void arrowKeysPick();
    void cancelStoresNothingAndTheDialogStaysLoaded();
    void enterIsOkEscapeDoesNothing();
    void enterAtOnceIsOk_data();
    void enterAtOnceIsOk();
    void closeBoxUnloads();
    void okWithoutAListedNumberStoresNothing();
    void windowOfEachCopy_data();
    void windowOfEachCopy();
};

void TestRoundNumbersDialog::loadShowsTheOwnersPlaces_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    // The shown values match the globals the test sets: 6, 11 and 2 for the string copies.
    QTest::newRow("Form5") << int(RoundNumbersCopy::RightTriangle) << "Round To" << "6";
    QTest::newRow("Form6") << int(RoundNumbersCopy::ObliqueTriangle) << "Round To" << "11";
    QTest::newRow("Form9") << int(RoundNumbersCopy::BoltCircle) << "Round Numbers To" << "2";
    // The sine-plate copy always offers 4 first, whatever its window's places.
    QTest::newRow("Form14") << int(RoundNumbersCopy::SinePlate) << "Round to " << "4";
}

void TestRoundNumbersDialog::loadShowsTheOwnersPlaces() {
    QFETCH(int, copy);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    mx::test::PlatformScope platform;
    globals().rightTriangleRounding = QStringLiteral("6");
    globals().obliqueTriangleRounding = QStringLiteral("11");
    globals().boltCircleRounding = QStringLiteral("2");
    // The 9 is never listed as shown, so the Form14 row proves that its 4 is not read from this
    // global.
    globals().sinePlateRounding = 9;
    QWidget owner;
    // Built directly and never shown, so only what loading does is checked here.
    RoundNumbersDialog dialog(RoundNumbersCopy(copy), &owner, bindingOf(RoundNumbersCopy(copy)));
    QCOMPARE(dialog.windowTitle(), mx::kTitlePrefix + QStringLiteral("Round Numbers"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("Label1"))->text(), label);
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("Label2"))->text(), QStringLiteral("Decimal Places"));
    auto* list = child<QComboBox>(&dialog, QStringLiteral("Combo1"));
    // The accessor must return the same widget the name lookup finds.
    QCOMPARE(list, dialog.placesList());
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(items(list), oneToFifteen());
    QCOMPARE(dialog.focusWidget(), list);  // the box is the first to take the focus
}

void TestRoundNumbersDialog::okStoresThePick_data() {
    QTest::addColumn<int>("copy");
    QTest::newRow("Form5 RoundingR") << int(RoundNumbersCopy::RightTriangle);
    QTest::newRow("Form6 RoundingO") << int(RoundNumbersCopy::ObliqueTriangle);
    QTest::newRow("Form9 RoundingB") << int(RoundNumbersCopy::BoltCircle);
    QTest::newRow("Form14 RoundingS") << int(RoundNumbersCopy::SinePlate);
}

// The same script runs for all four copies, each through its own binding.
void TestRoundNumbersDialog::okStoresThePick() {
    QFETCH(int, copy);
    const auto c = RoundNumbersCopy(copy);
    mx::test::PlatformScope platform;
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    // Queued before showCopy. The script picks 7 and presses OK, and only then does showCopy
    // return.
    platform->dialogScripts << [](QDialog& d) {
        pick(d, QStringLiteral("7"));
        click(d, QStringLiteral("Command1"));
    };
    RoundNumbersDialog::showCopy(dialog, c, &owner, bindingOf(c));
    QCOMPARE(places(c), QStringLiteral("7"));
    // The other windows' places are untouched.
    int sevens = 0;
    // A count of exactly 1 shows that only this copy's global became "7". This holds only if the
    // reset leaves no other copy at 7.
    for (auto other : {RoundNumbersCopy::RightTriangle, RoundNumbersCopy::ObliqueTriangle, RoundNumbersCopy::BoltCircle,
                       RoundNumbersCopy::SinePlate})
        sevens += places(other) == QLatin1String("7");
    QCOMPARE(sevens, 1);
    // OK hides the dialog; it stays loaded.
    QVERIFY(dialog);
    // OK hides the dialog but does not delete it, so the QPointer is still set.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(platform->beeps, 0);
}

// With the global left as reset, the box shows 4. Every key that would change the text must be
// refused with a beep.
void TestRoundNumbersDialog::typingIsRefused() {
    mx::test::PlatformScope platform;
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    QString after;
    platform->dialogScripts << [&](QDialog& d) {
        auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
        list->setFocus();
        QTest::keyClick(list, '7');
        QTest::keyClick(list, Qt::Key_Backspace);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);  // no paste by keyboard either
        // Sent to the edit field itself, past the combo box's own key handling, and still refused.
        QTest::keyClick(list->lineEdit(), '1');                  // straight into the edit field
        after = list->currentText();
        click(d, QStringLiteral("Command1"));
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::RightTriangle, &owner, bindingOf(RoundNumbersCopy::RightTriangle));
    QCOMPARE(after, QStringLiteral("4"));
    // One beep for each refused key: '7', Backspace, Ctrl+V and '1'.
    QCOMPARE(platform->beeps, 4);
    // The refused keys changed nothing, so OK stores the 4 that was shown.
    QCOMPARE(globals().rightTriangleRounding, QStringLiteral("4"));
}

void TestRoundNumbersDialog::arrowKeysPick() {
    mx::test::PlatformScope platform;
    globals().obliqueTriangleRounding = QStringLiteral("4");
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    platform->dialogScripts << [](QDialog& d) {
        auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
        // From 4, Down gives 5, Down gives 6 and Up gives 5 back, which OK then stores.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        click(d, QStringLiteral("Command1"));
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::ObliqueTriangle, &owner, bindingOf(RoundNumbersCopy::ObliqueTriangle));
    QCOMPARE(globals().obliqueTriangleRounding, QStringLiteral("5"));
    QCOMPARE(platform->beeps, 0);
}

void TestRoundNumbersDialog::cancelStoresNothingAndTheDialogStaysLoaded() {
    mx::test::PlatformScope platform;
    globals().boltCircleRounding = QStringLiteral("3");
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    platform->dialogScripts << [](QDialog& d) {
        pick(d, QStringLiteral("9"));
        // Command2 is Cancel, so the 9 that was picked must not reach the global, which stays at
        // 3.
        click(d, QStringLiteral("Command2"));
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::BoltCircle, &owner, bindingOf(RoundNumbersCopy::BoltCircle));
    QCOMPARE(globals().boltCircleRounding, QStringLiteral("3"));
    QVERIFY(dialog);
    // Kept as a raw pointer so the second showing can be checked to reuse this very object.
    RoundNumbersDialog* first = dialog;

    // The second showing is the same dialog: the list once, the cancelled pick still in the box.
    QString shown;
    QStringList listed;
    platform->dialogScripts << [&](QDialog& d) {
        auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
        shown = list->currentText();
        listed = items(list);
        click(d, QStringLiteral("Command1"));
    };
    // The same QPointer goes in, so showCopy shows the dialog it holds and does not build a new
    // one.
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::BoltCircle, &owner, bindingOf(RoundNumbersCopy::BoltCircle));
    QCOMPARE(dialog.data(), first);
    // The box was not reloaded from the owner's 3, so the cancelled 9 is still picked, and OK
    // stores it.
    QCOMPARE(shown, QStringLiteral("9"));
    QCOMPARE(listed, oneToFifteen());
    QCOMPARE(globals().boltCircleRounding, QStringLiteral("9"));
}

void TestRoundNumbersDialog::enterIsOkEscapeDoesNothing() {
    mx::test::PlatformScope platform;
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    bool openAfterEscape = false;
    platform->dialogScripts << [&](QDialog& d) {
        auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
        pick(d, QStringLiteral("12"));
        // Esc must neither close nor cancel the dialog. Visibility is read at once to prove it.
        QTest::keyClick(list, Qt::Key_Escape);
        openAfterEscape = d.isVisible();
        QTest::keyClick(list, Qt::Key_Return);
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::RightTriangle, &owner, bindingOf(RoundNumbersCopy::RightTriangle));
    QVERIFY(openAfterEscape);
    QCOMPARE(globals().rightTriangleRounding, QStringLiteral("12"));
    // An editable QComboBox can insert its text as a new item on Return. The count of 15 proves it
    // did not, and the QPointer is still valid because OK only hides the dialog.
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("Combo1"))->count(), 15);  // Enter added no item
}

// Enter is OK whenever the dialog is up: straight after it opens, and after
// an Esc, with no pick in the list first. The key goes where the keyboard
// sends it, to the widget with the focus.
void TestRoundNumbersDialog::enterAtOnceIsOk_data() {
    QTest::addColumn<bool>("escapeFirst");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter at once") << false << int(Qt::Key_Return);
    QTest::newRow("keypad Enter at once") << false << int(Qt::Key_Enter);
    QTest::newRow("Enter after Esc") << true << int(Qt::Key_Return);
}

void TestRoundNumbersDialog::enterAtOnceIsOk() {
    QFETCH(bool, escapeFirst);
    QFETCH(int, key);
    mx::test::PlatformScope platform;
    globals().rightTriangleRounding = QStringLiteral("6");
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    bool openAfterEnter = true;
    QWidget* focus = nullptr;
    platform->dialogScripts << [&](QDialog& d) {
        // Activates the dialog so that QApplication::focusWidget returns its focused child. The
        // keys then go where a real keyboard would send them.
        QApplication::setActiveWindow(&d);
        focus = QApplication::focusWidget();
        if (escapeFirst) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        openAfterEnter = d.isVisible();
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::RightTriangle, &owner, bindingOf(RoundNumbersCopy::RightTriangle));
    QVERIFY(focus);
    // If Enter left the dialog open, the failure message names the class of the widget that had
    // the focus.
    QVERIFY2(!openAfterEnter, qPrintable(focus->metaObject()->className()));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // No pick was made, so accepting stores the 6 the box was loaded with.
    QCOMPARE(globals().rightTriangleRounding, QStringLiteral("6"));
    QCOMPARE(platform->beeps, 0);
}

void TestRoundNumbersDialog::closeBoxUnloads() {
    mx::test::PlatformScope platform;
    globals().rightTriangleRounding = QStringLiteral("5");
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    platform->dialogScripts << [](QDialog& d) {
        pick(d, QStringLiteral("10"));
        // Closing as the close box does, which takes neither the OK path nor the Cancel path.
        d.close();
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::RightTriangle, &owner, bindingOf(RoundNumbersCopy::RightTriangle));
    // By the time showCopy returns, the closed dialog has been deleted and the QPointer is null,
    // so the 10 it had picked is gone as well.
    QVERIFY(!dialog);  // unloaded
    QCOMPARE(globals().rightTriangleRounding, QStringLiteral("5"));

    // The next showing loads afresh: the owner's places again.
    QString shown;
    platform->dialogScripts << [&](QDialog& d) {
        shown = child<QComboBox>(&d, QStringLiteral("Combo1"))->currentText();
        // Cancel here keeps this dialog loaded for the direct showings that follow.
        click(d, QStringLiteral("Command2"));
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::RightTriangle, &owner, bindingOf(RoundNumbersCopy::RightTriangle));
    QCOMPARE(shown, QStringLiteral("5"));
    QVERIFY(dialog);

    // A copy shown directly and closed reloads too when shown again before it is deleted.
    platform->dialogScripts << [](QDialog& d) {
        pick(d, QStringLiteral("13"));
        d.close();
    };
    // Shown directly, without showCopy. The close queues deletion, but the object is still alive
    // afterwards.
    dialog->showModal();
    QVERIFY(dialog);  // deletion is deferred
    platform->dialogScripts << [&](QDialog& d) {
        shown = child<QComboBox>(&d, QStringLiteral("Combo1"))->currentText();
        click(d, QStringLiteral("Command2"));
    };
    // Shown again before its deletion is processed, the dialog reloads from the owner, so it shows
    // 5 and not the 13 picked before the close.
    dialog->showModal();
    QCOMPARE(shown, QStringLiteral("5"));
}

void TestRoundNumbersDialog::okWithoutAListedNumberStoresNothing() {
    mx::test::PlatformScope platform;
    // Stored as 6, but it is not read back in this test. The final 8 proves that the pick went
    // through the toInt setter.
    globals().sinePlateRounding = 6;
    QWidget owner;
    QPointer<RoundNumbersDialog> dialog;
    bool openAfterOk = false;
    platform->dialogScripts << [&](QDialog& d) {
        auto* list = child<QComboBox>(&d, QStringLiteral("Combo1"));
        // Delete carries no character: it can empty the edit field.
        list->lineEdit()->selectAll();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->currentText(), QString());
        // OK with an empty box leaves the dialog open and beeps. This is the only beep in the
        // test, since the Delete key was not refused.
        click(d, QStringLiteral("Command1"));
        openAfterOk = d.isVisible();
        // After a listed number is picked, OK accepts and stores it.
        pick(d, QStringLiteral("8"));
        click(d, QStringLiteral("Command1"));
    };
    RoundNumbersDialog::showCopy(dialog, RoundNumbersCopy::SinePlate, &owner, bindingOf(RoundNumbersCopy::SinePlate));
    QVERIFY(openAfterOk);
    QCOMPARE(platform->beeps, 1);
    QCOMPARE(globals().sinePlateRounding, 8);
}

void TestRoundNumbersDialog::windowOfEachCopy_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("name");
    // Sizes and rectangles are given in twips and turned into pixels by twipsSize and twipsRect
    // before they are compared.
    QTest::addColumn<QSize>("clientTwips");
    QTest::addColumn<QRect>("comboTwips");
    QTest::addColumn<QRect>("okTwips");
    QTest::addColumn<bool>("sizable");
    QTest::newRow("Form5") << int(RoundNumbersCopy::RightTriangle) << "Form5" << QSize(4284, 1356)
                           << QRect(1440, 240, 852, 288) << QRect(600, 840, 1092, 372) << false;
    QTest::newRow("Form6") << int(RoundNumbersCopy::ObliqueTriangle) << "Form6" << QSize(4284, 1356)
                           << QRect(1320, 240, 972, 288) << QRect(720, 840, 1092, 372) << false;
    QTest::newRow("Form9") << int(RoundNumbersCopy::BoltCircle) << "Form9" << QSize(4272, 1356)
                           << QRect(2040, 240, 732, 288) << QRect(720, 720, 972, 372) << false;
    // Form14 is the only row marked sizable.
    QTest::newRow("Form14") << int(RoundNumbersCopy::SinePlate) << "Form14" << QSize(4272, 1356)
                            << QRect(1200, 240, 852, 288) << QRect(720, 840, 972, 372) << true;
}

void TestRoundNumbersDialog::windowOfEachCopy() {
    QFETCH(int, copy);
    QFETCH(QString, name);
    QFETCH(QSize, clientTwips);
    QFETCH(QRect, comboTwips);
    QFETCH(QRect, okTwips);
    QFETCH(bool, sizable);
    mx::test::PlatformScope platform;
    QWidget owner;
    RoundNumbersDialog dialog(RoundNumbersCopy(copy), &owner, bindingOf(RoundNumbersCopy(copy)));
    QCOMPARE(dialog.objectName(), name);
    // The designed size, widened where the caption needs more; the designed
    // contents then sit in the middle of the extra width.
    const QSize designed = twipsSize(clientTwips.width(), clientTwips.height());
    QCOMPARE(dialog.height(), designed.height());
    // A caption wider than the design sets the width. If the caption needs 20 pixels more than the
    // design, shift works out to 10 and every control moves 10 pixels right.
    QCOMPARE(dialog.width(), qMax(designed.width(), mx::titleBarWidth(dialog.windowTitle())));
    const int shift = (dialog.width() - designed.width()) / 2;
    // A minimum size that differs from the maximum means the user can resize the window. Only the
    // sizable copy must allow this.
    QCOMPARE(dialog.minimumSize() != dialog.maximumSize(), sizable);
    QCOMPARE(bool(dialog.windowFlags() & Qt::WindowMinimizeButtonHint), sizable);
    QCOMPARE(bool(dialog.windowFlags() & Qt::WindowMaximizeButtonHint), sizable);
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("Combo1"))->geometry(),
             twipsRect(comboTwips.x(), comboTwips.y(), comboTwips.width(), comboTwips.height())
                 .translated(shift, 0));
    auto* ok = child<QPushButton>(&dialog, QStringLiteral("Command1"));
    QCOMPARE(ok->geometry(),
             twipsRect(okTwips.x(), okTwips.y(), okTwips.width(), okTwips.height()).translated(shift, 0));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // The default button is the one a QDialog triggers on Enter. OK carries that role in every
    // copy.
    QVERIFY(ok->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("Command2"))->text(), QStringLiteral("&Cancel"));

    // Only the sizable copy is a window of its own (a task bar entry), not tied to its owner.
    owner.show();
    bool tiedToOwner = false;
    platform->dialogScripts << [&](QDialog& d) {
        // windowHandle can be null, so it is checked before its transient parent is read.
        tiedToOwner = d.windowHandle() && d.windowHandle()->transientParent() != nullptr;
        // The screenshot file name carries the copy's object name, so each copy gets its own
        // image.
        mx::test::saveScreenshot(&d, QStringLiteral("roundnumbers_") + name);
        click(d, QStringLiteral("Command2"));
    };
    dialog.showModal();
    QCOMPARE(tiedToOwner, !sizable);
}

MENSUREX_TEST_MAIN(TestRoundNumbersDialog)
#include "tst_roundnumbersdialog.moc"
