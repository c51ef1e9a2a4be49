// Tests of the "Add Minutes And Seconds" dialog in its four copies, driven as a
// user would through a small owner window holding the owner's named controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/minutessecondsdialog.h"
#include "widgets/twips.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;

namespace {

// An owner window with one or two angle boxes, each with its check box and
// caption; ticking a check box opens the dialog, as the windows do, telling it
// each box's caption and tick.
class Owner : public QWidget {
public:
    // Builds one check box, angle box pair per requested box, named Check1/Text1, Check2/Text2 and
    // so on, the way the owner windows name them.
    Owner(MinutesSecondsCopy copy, int boxes, const QStringList& captions) : copy_(copy), captions_(captions) {
        for (int i = 0; i < boxes; ++i) {
            auto* check = new QCheckBox(QStringLiteral("Add Minutes And Seconds"), this);
            check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
            checks_ << check;
            boxes_ << box;
            // Connected to clicked, not toggled, so setChecked in a test changes the tick without
            // opening the dialog; only a user-style click that leaves the box ticked runs it.
            connect(check, &QCheckBox::clicked, this, [this, check] {
                // targets() is read at click time, so the dialog sees the ticks as they are at
                // that moment.
                if (check->isChecked()) MinutesSecondsDialog::run(copy_, targets(), this);
            });
        }
    }
    // The second-box getters need an owner built with two boxes.
    QLineEdit* firstAngleBox() const { return boxes_.at(0); }
    QCheckBox* firstAngleCheck() const { return checks_.at(0); }
    QLineEdit* secondAngleBox() const { return boxes_.at(1); }
    QCheckBox* secondAngleCheck() const { return checks_.at(1); }

    // One target per check box with its caption, angle box and current tick; captions_.value(i)
    // gives an empty string when fewer captions than boxes were passed.
    QList<MinutesSecondsTarget> targets() const {
        QList<MinutesSecondsTarget> targets;
        for (int i = 0; i < checks_.size(); ++i)
            targets << MinutesSecondsTarget{checks_[i], captions_.value(i), boxes_[i], checks_[i]->isChecked()};
        return targets;
    }

private:
    // Which copy of the dialog this owner opens when a check box is clicked.
    MinutesSecondsCopy copy_;
    QStringList captions_;
    QList<QCheckBox*> checks_;
    QList<QLineEdit*> boxes_;
};

// The dialog's controls by their given names, the same in every copy.
QLabel* degreesCaption(QDialog& d) { return child<QLabel>(&d, QStringLiteral("Label1")); }
// The dialog's labels, boxes and buttons are looked up by object name, since the tests know no
// other handle on them.
QLabel* minutesCaption(QDialog& d) { return child<QLabel>(&d, QStringLiteral("Label2")); }
QLabel* secondsCaption(QDialog& d) { return child<QLabel>(&d, QStringLiteral("Label3")); }
QLineEdit* degreesBox(QDialog& d) { return child<QLineEdit>(&d, QStringLiteral("Text1")); }
QLineEdit* minutesBox(QDialog& d) { return child<QLineEdit>(&d, QStringLiteral("Text2")); }
QLineEdit* secondsBox(QDialog& d) { return child<QLineEdit>(&d, QStringLiteral("Text3")); }
QPushButton* okButton(QDialog& d) { return child<QPushButton>(&d, QStringLiteral("Command1")); }
QPushButton* cancelButton(QDialog& d) { return child<QPushButton>(&d, QStringLiteral("Command2")); }

// What a dialog showed while it was open, and how it ended.
struct Seen {
    // Set by record, so a test can tell whether the dialog opened at all.
    bool shown = false;
    QString caption, angleCaption, degrees, minutes, seconds;
    // Object name of the dialog's focused control when it opened: "Text1" for degrees, "Text2" for
    // minutes.
    QString focus;
    // Declared for recording whether the dialog stayed open.
    bool visibleAfter = false;
};

// Snapshots the dialog as first shown, before any script typing changes it.
void record(QDialog& d, Seen& seen) {
    seen.shown = true;
    seen.caption = d.windowTitle();
    seen.angleCaption = degreesCaption(d)->text();
    seen.degrees = degreesBox(d)->text();
    seen.minutes = minutesBox(d)->text();
    seen.seconds = secondsBox(d)->text();
    // An empty name when nothing in the dialog has focus.
    seen.focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
}

// Selects first so the typed text replaces the box's content; an empty text is typed as a Delete
// over the selection, which clears the box.
void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Kept exactly as the dialog shows it, including the line break and the final quote mark, since it
// is compared whole.
const QString kMinutesMessage = QStringLiteral(
    "These Values Will Not Work. Neither Minutes NOR\nSeconds Can Be Equal To, Or Greater Than 60.\"");
// Given when the sum reaches 90 in the copy that refuses it.
const QString kNinetyMessage = QStringLiteral(
    "The Sum Of These Values Is Equal To, Or Greater Than 90.\n"
    "Please Re-Check Your Information And Try Again.");

}  // namespace

// The slots are only declared here and defined below the class.
class TestMinutesSecondsDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { mx::test::resetProgramState(); }
    void cleanup() { mx::test::resetProgramState(); }

    void loadCutsTheOwnersAngleToWholeDegrees();
    void cancelLeavesTheCutAngleAndUnticks();
    void okWritesDecimalDegrees_data();
    void okWritesDecimalDegrees();
    void ownerWithNoTickedBoxKeepsTheDesign();
    void ownerReadsAndWritesTheTickedBox_data();
    void ownerReadsAndWritesTheTickedBox();
    void wholeNumberBoxesRefuseOtherKeys_data();
    void wholeNumberBoxesRefuseOtherKeys();
    void secondsPointRules_data();
    void secondsPointRules();
    void enterIsOkEscapeDoesNothing();
    void closeBoxActsAsCancel();
    void eachCopyIsItsOwnWindow_data();
    void eachCopyIsItsOwnWindow();
};

// The owner's "12.5" is cut to whole degrees on loading, and OK then writes 12 + 30/60 = 12.5 back
// into it.
void TestMinutesSecondsDialog::loadCutsTheOwnersAngleToWholeDegrees() {
    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy::RightTriangle, 1, {QStringLiteral("Angle B")});
    owner.firstAngleBox()->setText(QStringLiteral("12.5"));
    QSignalSpy changes(owner.firstAngleBox(), &QLineEdit::textChanged);
    Seen seen;
    QString ownerWhileOpen;
    // A script queued on the platform drives the dialog while run() has it open; it records what
    // the dialog first showed and then presses OK.
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        // The owner's box is read while the dialog is open, to show that the cut to "12" is
        // already written there.
        ownerWhileOpen = owner.firstAngleBox()->text();
        typeInto(minutesBox(d), QStringLiteral("30"));
        typeInto(secondsBox(d), QStringLiteral("0"));
        click(okButton(d));
    };
    // The click ticks the box, which runs the dialog to its end before click() returns, so seen is
    // filled from here on.
    owner.firstAngleCheck()->click();

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, mx::kTitlePrefix + QStringLiteral("Add Minutes And Seconds"));
    QCOMPARE(seen.angleCaption, QStringLiteral("Angle B"));
    QCOMPARE(seen.degrees, QStringLiteral("12"));
    QCOMPARE(ownerWhileOpen, QStringLiteral("12"));
    QCOMPARE(seen.focus, QStringLiteral("Text2"));  // degrees given: the caret starts in minutes
    // Minutes 30 and seconds 0 turn the shown 12 back into 12.5.
    QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("12.5"));
    // The dialog unticks the check box it came from, whether it ended by OK or by Cancel.
    QVERIFY(!owner.firstAngleCheck()->isChecked());
    QCOMPARE(changes.count(), 2);  // the cut at load, the result at OK: both run the owner's reaction
    // Unloaded after the showing.
    QVERIFY(!owner.findChild<QDialog*>(QStringLiteral("Form3")));
    QVERIFY(platform->messages.isEmpty());
}

// Cancel does not restore the original angle: the cut made on loading stays in the owner's box.
void TestMinutesSecondsDialog::cancelLeavesTheCutAngleAndUnticks() {
    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy::RightTriangle, 1, {QStringLiteral("Angle C")});
    owner.firstAngleBox()->setText(QStringLiteral("12.5"));
    platform->dialogScripts << [&](QDialog& d) {
        typeInto(minutesBox(d), QStringLiteral("30"));
        click(cancelButton(d));
    };
    owner.firstAngleCheck()->click();
    // The typed 30 minutes are dropped, and "12.5" stays cut to "12".
    QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("12"));
    QVERIFY(!owner.firstAngleCheck()->isChecked());

    // A point at the very start leaves nothing; the caret then starts in the degrees box.
    owner.firstAngleBox()->setText(QStringLiteral(".75"));
    Seen seen;
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        click(cancelButton(d));
    };
    // Second run of the same owner; the previous script was used up by the first run.
    owner.firstAngleCheck()->click();
    QCOMPARE(seen.degrees, QString());
    QCOMPARE(seen.focus, QStringLiteral("Text1"));
    // The empty cut of ".75" is written to the owner too.
    QCOMPARE(owner.firstAngleBox()->text(), QString());
}

void TestMinutesSecondsDialog::okWritesDecimalDegrees_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    // A filled written column means OK closed the dialog and wrote that text to the owner.
    QTest::addColumn<QString>("written");  // empty: refused with message
    QTest::addColumn<QString>("message");

    // The copies are carried as ints in the table and cast back to MinutesSecondsCopy in the test.
    const int right = int(MinutesSecondsCopy::RightTriangle), oblique = int(MinutesSecondsCopy::ObliqueTriangle),
              sine = int(MinutesSecondsCopy::SinePlate), bolt = int(MinutesSecondsCopy::BoltCircle);
    // 30 + 20/60 = 30.333..., fifteen significant digits, no sign blank.
    QTest::newRow("30 deg 20 min") << right << "30" << "20" << "" << "30.3333333333333" << "";
    // 12 + 30/60 = 12.5, written with no trailing zeros.
    QTest::newRow("12 deg 30 min") << right << "12" << "30" << "0" << "12.5" << "";
    // 10 + 59/60 + 59.5/3600 = 10.99986111...
    QTest::newRow("59 min 59.5 s pass") << right << "10" << "59" << "59.5" << "10.9998611111111" << "";
    // 89 + 59/60 + 59/3600 = 89.99972222...: still below 90.
    QTest::newRow("89 59 59 below 90") << right << "89" << "59" << "59" << "89.9997222222222" << "";
    // With every box empty, OK writes "0".
    QTest::newRow("all empty writes 0") << right << "" << "" << "" << "0" << "";
    // 0 + 0 + 45/3600 = 0.0125, written as ".0125" with no leading zero.
    QTest::newRow("45 s") << right << "0" << "0" << "45" << ".0125" << "";
    // Minutes or seconds of 60 or more are refused in each copy tested, the oblique and bolt
    // circle rows included.
    QTest::newRow("60 minutes") << right << "10" << "60" << "0" << "" << kMinutesMessage;
    QTest::newRow("60 seconds") << oblique << "10" << "0" << "60" << "" << kMinutesMessage;
    QTest::newRow("75 minutes bolt circle") << bolt << "10" << "75" << "" << "" << kMinutesMessage;
    // Only the right-triangle copy refuses a sum of 90 or more.
    QTest::newRow("right triangle refuses 90") << right << "90" << "" << "" << "" << kNinetyMessage;
    // 89 + 59/60 + 60/3600 = 90 would also fail the 90 test, but the minutes-and-seconds message
    // is the one shown, so that check comes first.
    QTest::newRow("60 seconds before the 90 test") << right << "89" << "59" << "60" << "" << kMinutesMessage;
    // 89 + 60/60 = 90 as well; again only the minutes message appears.
    QTest::newRow("60 minutes before the 90 test") << right << "89" << "60" << "" << "" << kMinutesMessage;
    // The oblique copy has no 90 limit, so 120 is written as is.
    QTest::newRow("oblique takes 120") << oblique << "120" << "" << "" << "120" << "";
    // 120 + 15/60 = 120.25.
    QTest::newRow("sine plate takes 120") << sine << "120" << "15" << "" << "120.25" << "";
    // 270 + 36/3600 = 270.01.
    QTest::newRow("bolt circle takes 270") << bolt << "270" << "0" << "36" << "270.01" << "";
}

void TestMinutesSecondsDialog::okWritesDecimalDegrees() {
    QFETCH(int, copy);
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, written);
    QFETCH(QString, message);

    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy(copy), 1, {QStringLiteral("Angle B")});
    // "7" has no fraction, so the cut on loading leaves it as "7" and a refused row can expect
    // that text back.
    owner.firstAngleBox()->setText(QStringLiteral("7"));
    bool openAfterOk = false;
    QString ownerAfterRefusal;
    platform->dialogScripts << [&](QDialog& d) {
        typeInto(degreesBox(d), degrees);
        typeInto(minutesBox(d), minutes);
        typeInto(secondsBox(d), seconds);
        click(okButton(d));
        // Still visible after OK means OK was refused.
        openAfterOk = d.isVisible();
        // Read while the dialog is still open, to show a refusal writes nothing to the owner.
        ownerAfterRefusal = owner.firstAngleBox()->text();
        // Cancel closes a refused dialog so run() can return.
        if (openAfterOk) click(cancelButton(d));
    };
    owner.firstAngleCheck()->click();

    if (message.isEmpty()) {
        QVERIFY(!openAfterOk);
        QCOMPARE(owner.firstAngleBox()->text(), written);
        // The caret at the start: a value longer than the box shows its first digits.
        QCOMPARE(owner.firstAngleBox()->cursorPosition(), 0);
        // An accepted OK gives no message.
        QVERIFY(platform->messages.isEmpty());
    } else {
        QVERIFY(openAfterOk);  // a refused OK leaves the dialog open with its values
        QCOMPARE(ownerAfterRefusal, QStringLiteral("7"));
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, message);
        // The dialog's messages use the plain style and the program title, unlike the warning
        // style of the tested key filter rows.
        QCOMPARE(platform->messages[0].style, int(StylePlain));
        QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("7"));
    }
    // Typing digits into the three boxes never beeps in any row, and the check box ends unticked
    // either way.
    QCOMPARE(platform->beeps, 0);
    QVERIFY(!owner.firstAngleCheck()->isChecked());
}

// When no check box is ticked, the dialog keeps its designed caption and an empty degrees box, and
// a Cancel leaves both owner boxes as they were.
void TestMinutesSecondsDialog::ownerWithNoTickedBoxKeepsTheDesign() {
    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy::ObliqueTriangle, 2, {QStringLiteral("Angle A"), QStringLiteral("Angle B")});
    owner.firstAngleBox()->setText(QStringLiteral("33.3"));
    owner.secondAngleBox()->setText(QStringLiteral("44.4"));
    Seen seen;
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        click(cancelButton(d));
    };
    // run is called directly here, since no click happened and nothing is ticked.
    MinutesSecondsDialog::run(MinutesSecondsCopy::ObliqueTriangle, owner.targets(), &owner);
    // "Label1" is the caption this copy shows when no ticked box gives one.
    QCOMPARE(seen.angleCaption, QStringLiteral("Label1"));
    QCOMPARE(seen.degrees, QString());
    QCOMPARE(seen.focus, QStringLiteral("Text1"));
    QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("33.3"));
    QCOMPARE(owner.secondAngleBox()->text(), QStringLiteral("44.4"));

    // Two boxes, both unticked, so the sine plate copy also falls back to its own caption.
    Owner sine(MinutesSecondsCopy::SinePlate, 2, {QStringLiteral("Top Angle:"), QString()});
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        click(cancelButton(d));
    };
    MinutesSecondsDialog::run(MinutesSecondsCopy::SinePlate, sine.targets(), &sine);
    // The sine plate's designed caption differs from the oblique copy's "Label1".
    QCOMPARE(seen.angleCaption, QStringLiteral("Required Angle"));
}

void TestMinutesSecondsDialog::ownerReadsAndWritesTheTickedBox_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<bool>("firstTicked");
    QTest::addColumn<bool>("secondTicked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("firstWritten");
    QTest::addColumn<QString>("secondWritten");
    const int oblique = int(MinutesSecondsCopy::ObliqueTriangle), sine = int(MinutesSecondsCopy::SinePlate);
    // Only the first box is ticked: its 33.3 is cut to 33 and 33 + 30/60 = 33.5 is written back,
    // while the second keeps 44.4.
    QTest::newRow("oblique first box") << oblique << true << false << "Angle A" << "33" << "33.5" << "44.4";
    // Only the second box is ticked: 44.4 becomes 44 and then 44.5, with its caption shown.
    QTest::newRow("oblique second box") << oblique << false << true << "Angle B" << "44" << "33.3" << "44.5";
    // Both ticked: the first box is read, and both are written.
    QTest::newRow("oblique both") << oblique << true << true << "Angle A" << "33" << "33.5" << "33.5";
    QTest::newRow("sine plate second box") << sine << false << true << "Angle B" << "44" << "33.3" << "44.5";
}

void TestMinutesSecondsDialog::ownerReadsAndWritesTheTickedBox() {
    QFETCH(int, copy);
    QFETCH(bool, firstTicked);
    QFETCH(bool, secondTicked);
    QFETCH(QString, label);
    QFETCH(QString, degrees);
    QFETCH(QString, firstWritten);
    QFETCH(QString, secondWritten);

    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy(copy), 2, {QStringLiteral("Angle A"), QStringLiteral("Angle B")});
    owner.firstAngleBox()->setText(QStringLiteral("33.3"));
    owner.secondAngleBox()->setText(QStringLiteral("44.4"));
    // setChecked emits no clicked signal, so these ticks do not open the dialog through the Owner.
    owner.firstAngleCheck()->setChecked(firstTicked);
    owner.secondAngleCheck()->setChecked(secondTicked);
    Seen seen;
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        typeInto(minutesBox(d), QStringLiteral("30"));
        click(okButton(d));
    };
    // The ticks are set before this run, so targets() passes them in.
    MinutesSecondsDialog::run(MinutesSecondsCopy(copy), owner.targets(), &owner);
    QCOMPARE(seen.angleCaption, label);
    QCOMPARE(seen.degrees, degrees);
    QCOMPARE(owner.firstAngleBox()->text(), firstWritten);
    QCOMPARE(owner.secondAngleBox()->text(), secondWritten);
    // Every ticked box is unticked after OK.
    QVERIFY(!owner.firstAngleCheck()->isChecked());
    QVERIFY(!owner.secondAngleCheck()->isChecked());
}

void TestMinutesSecondsDialog::wholeNumberBoxesRefuseOtherKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("degrees") << "Text1";
    QTest::newRow("minutes") << "Text2";
}

// Degrees and minutes take digits only; refused keys beep without any message.
void TestMinutesSecondsDialog::wholeNumberBoxesRefuseOtherKeys() {
    QFETCH(QString, box);
    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy::ObliqueTriangle, 2, {QStringLiteral("Angle A"), QStringLiteral("Angle B")});
    QString typed;
    int beepsAfterTyping = -1;
    platform->dialogScripts << [&](QDialog& d) {
        auto* edit = child<QLineEdit>(&d, box);
        edit->setFocus();
        // Of "1a.-2 3", the letter, point, minus and blank are refused for four beeps, leaving
        // "123".
        QTest::keyClicks(edit, QStringLiteral("1a.-2 3"));  // letter, point, minus, blank refused
        QTest::keyClick(edit, Qt::Key_Backspace);           // Backspace passes
        // Backspace removed the 3, so "12" followed by "45" gives "1245".
        QTest::keyClicks(edit, QStringLiteral("45"));
        typed = edit->text();
        beepsAfterTyping = platform->beeps;
        click(cancelButton(d));
    };
    MinutesSecondsDialog::run(MinutesSecondsCopy::ObliqueTriangle, owner.targets(), &owner);
    QCOMPARE(typed, QStringLiteral("1245"));
    // Four beeps, one for each refused key; Backspace and digits add none.
    QCOMPARE(beepsAfterTyping, 4);
    QVERIFY(platform->messages.isEmpty());
}

void TestMinutesSecondsDialog::secondsPointRules_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("start");      // text in the seconds box
    QTest::addColumn<int>("selStart");       // selection before the point is typed
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message");
    const int right = int(MinutesSecondsCopy::RightTriangle), oblique = int(MinutesSecondsCopy::ObliqueTriangle),
              sine = int(MinutesSecondsCopy::SinePlate), bolt = int(MinutesSecondsCopy::BoltCircle);
    // Rows are named after the dialog's object name for each copy, as checked in
    // eachCopyIsItsOwnWindow.
    QTest::newRow("Form3 second point at end") << right << "12.5" << 4 << 0 << "12.5" << true;
    // The selection covers "12" but not the point, so a point typed over it would be a second one
    // and is refused.
    QTest::newRow("Form4 second point over part") << oblique << "12.5" << 0 << 2 << "12.5" << true;
    QTest::newRow("Form13 second point") << sine << "1.5" << 3 << 0 << "1.5" << true;
    // A selection over the whole text removes the old point, so the new one is admitted and
    // replaces everything.
    QTest::newRow("Form3 point over whole text") << right << "12.5" << 0 << 4 << "." << false;
    // Caret at 2 in "125": the first point goes there, giving "12.5".
    QTest::newRow("Form3 first point") << right << "125" << 2 << 0 << "12.5" << false;
    // The bolt circle copy takes any number of points in its seconds box, with no beep and no
    // message.
    QTest::newRow("Form15 any number of points") << bolt << "1.2" << 3 << 0 << "1.2." << false;
}

void TestMinutesSecondsDialog::secondsPointRules() {
    QFETCH(int, copy);
    QFETCH(QString, start);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    QFETCH(bool, message);

    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy(copy), 1, {QStringLiteral("Angle B")});
    QString text;
    int beeps = -1;
    QStringList messages;
    platform->dialogScripts << [&](QDialog& d) {
        auto* edit = secondsBox(d);
        // The script sets the seconds text directly, so the key filter only sees the single point
        // typed next.
        edit->setText(start);
        edit->setSelection(selStart, selLength);
        // With no selection, the caret is placed at selStart, where the point is typed.
        if (selLength == 0) edit->setCursorPosition(selStart);
        QTest::keyClick(edit, '.');
        text = edit->text();
        // Beeps and messages are read right after the point, before the 'x' below adds a beep.
        beeps = platform->beeps;
        messages = platform->messageTexts();
        // Other keys stay refused in every copy.
        QTest::keyClick(edit, 'x');
        click(cancelButton(d));
    };
    owner.firstAngleCheck()->click();
    QCOMPARE(text, after);
    if (message) {
        QCOMPARE(messages, QStringList{QStringLiteral("Only one instance of \".\" allowed")});
        QCOMPARE(platform->messages[0].style, int(StylePlain));
        QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
        QCOMPARE(beeps, 1);
    } else {
        QVERIFY(messages.isEmpty());
        QCOMPARE(beeps, 0);
    }
    // The letter adds exactly one beep to what the point gave.
    QCOMPARE(platform->beeps, beeps + 1);  // the letter
}

// Escape does not close the dialog; Return presses the default OK button.
void TestMinutesSecondsDialog::enterIsOkEscapeDoesNothing() {
    mx::test::PlatformScope platform;
    // No captions are given, so the one angle box's caption is empty.
    Owner owner(MinutesSecondsCopy::BoltCircle, 1, {});
    owner.firstAngleBox()->setText(QStringLiteral("15.75"));
    Seen seen;
    bool openAfterEscape = false;
    platform->dialogScripts << [&](QDialog& d) {
        record(d, seen);
        auto* seconds = secondsBox(d);
        // The minutes box opened empty with focus, since degrees were given, so plain keyClicks
        // are enough.
        QTest::keyClicks(minutesBox(d), QStringLiteral("45"));
        QTest::keyClick(seconds, Qt::Key_Escape);
        // The result is still Rejected, the value it has before the dialog is accepted, and the
        // dialog is still open after Escape.
        openAfterEscape = d.isVisible() && d.result() == QDialog::Rejected;
        // Return accepts: 15 + 45/60 = 15.75 is written, the same text the owner started with.
        QTest::keyClick(seconds, Qt::Key_Return);
    };
    owner.firstAngleCheck()->click();
    // With an empty caption the bolt circle copy shows its designed "Degrees".
    QCOMPARE(seen.angleCaption, QStringLiteral("Degrees"));
    QCOMPARE(seen.degrees, QStringLiteral("15"));
    QVERIFY(openAfterEscape);
    QVERIFY(!owner.firstAngleCheck()->isChecked());
    QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("15.75"));
}

// Closing the window behaves like Cancel: the minutes are dropped, the cut to whole degrees stays
// and the box is unticked.
void TestMinutesSecondsDialog::closeBoxActsAsCancel() {
    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy::SinePlate, 2, {QStringLiteral("Required Angle:"), QStringLiteral("Top Angle:")});
    owner.firstAngleBox()->setText(QStringLiteral("20.5"));
    platform->dialogScripts << [&](QDialog& d) {
        QTest::keyClicks(minutesBox(d), QStringLiteral("10"));
        d.close();
    };
    owner.firstAngleCheck()->click();
    QVERIFY(!owner.firstAngleCheck()->isChecked());
    QCOMPARE(owner.firstAngleBox()->text(), QStringLiteral("20"));
}

// Designed client size and control rectangles in twips, converted to pixels with twipsSize and
// twipsRect from twips.h.
void TestMinutesSecondsDialog::eachCopyIsItsOwnWindow_data() {
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("clientTwips");
    QTest::addColumn<QRect>("text1Twips");
    QTest::addColumn<QRect>("okTwips");
    // Form3 and Form15 share sizes; Form4's OK is narrower and Form13 places its controls further
    // right.
    QTest::newRow("Form3") << int(MinutesSecondsCopy::RightTriangle) << "Form3" << QSize(4932, 1908)
                           << QRect(1680, 240, 852, 288) << QRect(3120, 360, 1332, 372);
    QTest::newRow("Form4") << int(MinutesSecondsCopy::ObliqueTriangle) << "Form4" << QSize(4944, 1908)
                           << QRect(1680, 240, 852, 288) << QRect(3120, 360, 1212, 372);
    QTest::newRow("Form13") << int(MinutesSecondsCopy::SinePlate) << "Form13" << QSize(4956, 1884)
                            << QRect(2160, 240, 852, 288) << QRect(3360, 360, 972, 372);
    QTest::newRow("Form15") << int(MinutesSecondsCopy::BoltCircle) << "Form15" << QSize(4932, 1908)
                            << QRect(1680, 240, 852, 288) << QRect(3120, 360, 1332, 372);
}

void TestMinutesSecondsDialog::eachCopyIsItsOwnWindow() {
    QFETCH(int, copy);
    QFETCH(QString, name);
    QFETCH(QSize, clientTwips);
    QFETCH(QRect, text1Twips);
    QFETCH(QRect, okTwips);

    mx::test::PlatformScope platform;
    Owner owner(MinutesSecondsCopy(copy), 2, {QStringLiteral("Angle B"), QStringLiteral("Angle C")});
    owner.firstAngleBox()->setText(QStringLiteral("30"));
    owner.firstAngleCheck()->setChecked(true);
    // The copies numbered 0 and 3 get only the first target and the others get both; only the
    // first box is ticked either way.
    MinutesSecondsDialog dialog(MinutesSecondsCopy(copy), owner.targets().mid(0, copy == 0 || copy == 3 ? 1 : 2),
                                &owner);
    QCOMPARE(dialog.objectName(), name);
    // The designed size, widened where the caption needs more; the designed
    // contents then sit in the middle of the extra width.
    const QSize designed = twipsSize(clientTwips.width(), clientTwips.height());
    // The height is always the designed one; only the width may grow for the caption.
    QCOMPARE(dialog.height(), designed.height());
    QCOMPARE(dialog.width(), qMax(designed.width(), mx::titleBarWidth(dialog.windowTitle())));
    // Half the extra width, so a title needing 40 more pixels than designed gives a shift of 20.
    const int shift = (dialog.width() - designed.width()) / 2;
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());  // fixed border
    // Neither minimize nor maximize buttons are shown, matching the fixed size checked above.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(degreesBox(dialog)->geometry(),
             twipsRect(text1Twips.x(), text1Twips.y(), text1Twips.width(), text1Twips.height())
                 .translated(shift, 0));
    auto* ok = okButton(dialog);
    QCOMPARE(ok->geometry(),
             twipsRect(okTwips.x(), okTwips.y(), okTwips.width(), okTwips.height()).translated(shift, 0));
    // The ampersand marks the mnemonic letter of each button.
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // OK as the default button is what makes Return press it.
    QVERIFY(ok->isDefault());
    QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("&Cancel"));
    QCOMPARE(minutesCaption(dialog)->text(), QStringLiteral("Minutes"));
    QCOMPARE(secondsCaption(dialog)->text(), QStringLiteral("Seconds"));
    // The dialog is shown so that the typing and the screenshot below act on a visible window.
    dialog.show();
    QTest::keyClicks(minutesBox(dialog), QStringLiteral("15"));
    QTest::keyClicks(secondsBox(dialog), QStringLiteral("30.5"));
    // One screenshot per copy, named after its object name.
    mx::test::saveScreenshot(&dialog, QStringLiteral("minutesseconds_") + name);
    // Hidden before the local dialog is destroyed at the end of the row.
    dialog.hide();
}

// The test main is built by the same project macro as the key filter tests.
MENSUREX_TEST_MAIN(TestMinutesSecondsDialog)
#include "tst_minutessecondsdialog.moc"
