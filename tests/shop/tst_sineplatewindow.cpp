// The sine-plate window driven by its controls' names: load state, both
// layouts and what each change empties, the calculation's messages and focus,
// the unit items, the minutes-and-seconds and decimal-places dialogs, the key
// filters, .sin files both ways, Save As failures, printing and screenshots.
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QMouseEvent>
#include <QTest>

#include "base/globals.h"
#include "widgets/twips.h"
#include "pdfinspect.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/testusers.h"
#include "controlsnapshot.h"
#include "sineplatewindowdriver.h"

using mx::test::kDegree;
using mx::test::fileBytes;
using mx::test::SinePlateDriver;
using mx::test::writeBytes;

namespace {

}  // namespace

// Drives the sine-plate window by its controls' names through SinePlateDriver; QtTest runs each
// private slot as a test, with init before and cleanup after each one, so every test starts on a
// freshly begun case.
class TestSinePlateWindow : public QObject {
    Q_OBJECT

private:
    // The case owns the scripted platform, which records messages, beeps and file filters and
    // hands out the queued file-dialog answers, message answers and dialog scripts.
    mx::test::ShopCase case_;
    mx::test::ScriptedPlatform& platform() { return case_.platform(); }
    // The folder that begin() returns; the tests write their .sin and .pdf files in it.
    QString dir_;

private slots:
    void init() { dir_ = case_.begin(); }
    void cleanup() { case_.end(); }

    void loadState();
    void regularResults_data();
    void regularResults();
    void compoundResults_data();
    void compoundResults();
    void layoutsAndWhatChangesEmpty();
    void refusals_data();
    void refusals();
    void hiddenTopAngleTakesNoPart();
    void pasteFromLoad();
    void unitStates();
    void minutesAndSeconds();
    void roundNumbers();
    void roundNumbersStaysLoaded();
    void keyFilters();
    void saveBytes_data();
    void saveBytes();
    void openFiles();
    void damagedFiles_data();
    void damagedFiles();
    void saveAsRefusedAndFailing();
    void unitsPopup();
    void printWindow();
    void editedAngleLeavesNothingToSave();
    void screenshots();
};

// A window fresh from loading, before any input: its title, size, list, layout, hidden controls,
// menu items and shortcuts.
void TestSinePlateWindow::loadState()
{
    SinePlateDriver w;
    QVERIFY(w.window);
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Sine Plates");
    // The client area's size is given in twips and converted by twipsSize, so the check does not
    // depend on the screen's pixel density.
    QCOMPARE(w.window->client()->size(), mx::twipsSize(7008, 3672));
    QCOMPARE(w.combo()->currentText(), QString("5\""));
    // The list items carry a space on each side (" 1\" " to " 20\" "), while the start text "5\""
    // carries none, so the start text is not one of the items.
    QCOMPARE(w.combo()->count(), 20);
    QCOMPARE(w.combo()->itemText(0), QString(" 1\" "));
    QCOMPARE(w.combo()->itemText(19), QString(" 20\" "));
    QVERIFY(w.regularOption()->isChecked());
    QCOMPARE(w.firstAngleLabel()->text(), QString("Required Angle:"));
    QCOMPARE(w.buildupLabel()->text(), QString("            Buildup="));
    for (const char* hidden : {"Label2", "Label3", "Text3", "Label5", "Text4", "Text2", "Check2"})
        QVERIFY2(w.get<QWidget>(hidden)->isHidden(), hidden);
    QVERIFY(!w.action("RoundNumbers")->isEnabled());
    QVERIFY(w.enabled("Inches") && w.enabled("Millimeters"));
    // The global number of places for sine-plate results starts at 4; the roundNumbers tests
    // change it and check it again.
    QCOMPARE(mx::globals().sinePlateRounding, 4);
    // The items the window's menus are known by.
    for (const char* name : {"OpenFile", "SaveFileAs", "PrintSine", "Exit", "Copy", "Paste", "RoundNumbers",
                             "Inches2Millimeters", "Millimeters2Inches", "Menu", "RightTri", "Oblique",
                             "BoltCirc", "Poly", "Geometry", "SpdFd", "WinCalc", "About"})
        QVERIFY2(w.action(name), name);
    for (const char* name : {"Edit", "Units", "Inches", "Millimeters"})
        QVERIFY2(w.menu(name), name);
    // The test drives Open with Ctrl+Z and Save As with Ctrl+V (Qt::Key_Z and Qt::Key_V in
    // saveBytes), so these two shortcuts are checked here.
    QCOMPARE(w.action("OpenFile")->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(w.action("SaveFileAs")->shortcut(), QKeySequence("Ctrl+V"));
    QCOMPARE(w.action("RoundNumbers")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(w.action("Menu")->shortcut(), QKeySequence("Ctrl+U"));
    // A fresh window: Calculate asks for the angle.
    w.pressEnter();
    // Enter on an empty angle is refused as an incomplete form, and focus goes back to the angle
    // box.
    QCOMPARE(platform().messageTexts(), QStringList{"You Haven't Completed The Form"});
    QCOMPARE(w.focusName(), QString("Text1"));
}

// Each buildup is the spacing times the sine of the angle, shown to 4 places: 5 · sin 30° =
// 2.5000, 7.5 · sin 12.5° = 1.6233, and 3 · sin 1° = 0.05236, which shows as ".0524" with no
// leading zero.
void TestSinePlateWindow::regularResults_data()
{
    QTest::addColumn<QString>("spacing");  // empty: the start text
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("buildup");
    QTest::newRow("start spacing, 30") << "" << "30" << "2.5000";
    QTest::newRow("90 gives the spacing") << "" << "90" << "5.0000";
    QTest::newRow("typed 7.5") << "7.5" << "12.5" << "1.6233";
    QTest::newRow("below one") << "3" << "1" << ".0524";
}

void TestSinePlateWindow::regularResults()
{
    QFETCH(QString, spacing);
    QFETCH(QString, angle);
    QFETCH(QString, buildup);
    SinePlateDriver w;
    // With no spacing given, the start text "5\"" stays and counts as 5 inches.
    if (!spacing.isEmpty())
        w.typeInList(spacing);
    w.type(w.firstAngleBox(), angle);
    // Round Numbers is enabled as soon as the one angle that Regular needs has been typed.
    QVERIFY(w.action("RoundNumbers")->isEnabled());
    w.pressEnter();
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.buildupBox()->text(), buildup);
    QVERIFY(w.resultsShown() && !w.buildupLabel()->isHidden());
    // Regular shows one buildup only; the top buildup box stays hidden after the calculation.
    QVERIFY(w.topBuildupBox()->isHidden());
    QCOMPARE(w.resultUnitLabel()->text(), QString("Inches"));
    // A successful calculation replaces the title, so the title tells a calculated window from one
    // that was only loaded or refused.
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Sines");
    QCOMPARE(w.focusName(), QString("Text1"));
    // After the calculation focus returns to the angle with its whole text selected, so the next
    // typing replaces it.
    QVERIFY(w.focusWhollySelected());
}

void TestSinePlateWindow::compoundResults_data()
{
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottomBuildup");
    QTest::addColumn<QString>("topBuildup");
    QTest::addColumn<QString>("bottomAfter");
    QTest::addColumn<QString>("topAfter");
    // 1.7101 is 5 · sin 20°; 2.3844 matches 5 · sin C with tan C = tan 30° · cos 20° (C ≈ 28.48°),
    // which also gives the 1/sqrt 3 that openFiles names for 45° and 45°.
    QTest::newRow("30 and 20") << "30" << "20" << "2.3844" << "1.7101" << "30" << "20";
    // The program's own degree texts are rewritten as decimal degrees, each
    // from its own parts.
    QTest::newRow("degree texts") << " 30" + kDegree + "  15'  10\"" << " 20" + kDegree << "2.4031" << "1.7101"
                                  << " 30.2527777777778" << " 20";
}

void TestSinePlateWindow::compoundResults()
{
    QFETCH(QString, bottom);
    QFETCH(QString, top);
    QFETCH(QString, bottomBuildup);
    QFETCH(QString, topBuildup);
    QFETCH(QString, bottomAfter);
    QFETCH(QString, topAfter);
    SinePlateDriver w;
    // Compound is chosen before the texts are set, because choosing it empties the first angle box
    // (see layoutsAndWhatChangesEmpty).
    w.compoundOption()->click();
    // The degree texts come in as a user pastes them: the key filter admits no degree sign.
    w.firstAngleBox()->setText(bottom);
    w.topAngleBox()->setText(top);
    w.pressEnter();
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.firstAngleBox()->text(), bottomAfter);
    QCOMPARE(w.topAngleBox()->text(), topAfter);
    // In Compound the buildup label names the bottom buildup and the top one gets a box and label
    // of its own.
    QCOMPARE(w.buildupLabel()->text(), QString("Bottom Buildup="));
    QCOMPARE(w.buildupBox()->text(), bottomBuildup);
    QCOMPARE(w.topBuildupBox()->text(), topBuildup);
    QVERIFY(!w.topBuildupBox()->isHidden() && !w.topBuildupLabel()->isHidden());
}

void TestSinePlateWindow::layoutsAndWhatChangesEmpty()
{
    SinePlateDriver w;
    w.type(w.firstAngleBox(), "30");
    // Starting from one typed angle, the steps below show what each change of layout, spacing or
    // angle empties or keeps.
    QVERIFY(w.action("RoundNumbers")->isEnabled());
    // Compound: both angles asked for, the first emptied.
    w.compoundOption()->click();
    QCOMPARE(w.firstAngleBox()->text(), QString());
    QVERIFY(!w.topAngleBox()->isHidden() && !w.topAngleDmsCheck()->isHidden() && !w.topAngleLabel()->isHidden());
    QCOMPARE(w.firstAngleLabel()->text(), QString("Bottom Angle:"));
    // Choosing Compound disables Round Numbers again; it comes back only once both angles are
    // filled.
    QVERIFY(!w.action("RoundNumbers")->isEnabled());
    w.type(w.firstAngleBox(), "30");
    QVERIFY(!w.action("RoundNumbers")->isEnabled());
    w.type(w.topAngleBox(), "20");
    QVERIFY(w.action("RoundNumbers")->isEnabled());
    w.pressEnter();
    QCOMPARE(w.topBuildupBox()->text(), QString("1.7101"));

    // A new spacing keeps the shown buildup.
    w.typeInList("10");
    QVERIFY(w.resultsShown());
    QCOMPARE(w.topBuildupBox()->text(), QString("1.7101"));
    // An edited angle hides and empties the results.
    w.type(w.topAngleBox(), "25");
    // Editing either angle hides both result boxes and their labels and empties their texts, so no
    // stale buildup is shown next to new angles.
    QVERIFY(!w.resultsShown() && w.topBuildupBox()->isHidden() && w.topBuildupLabel()->isHidden());
    QCOMPARE(w.buildupBox()->text(), QString());
    QCOMPARE(w.topBuildupBox()->text(), QString());
    w.pressEnter();
    QVERIFY(w.resultsShown());

    // Back to Regular: both angles and the results go.
    w.regularOption()->click();
    for (QLineEdit* box : {w.firstAngleBox(), w.topAngleBox(), w.buildupBox(), w.topBuildupBox()})
        QCOMPARE(box->text(), QString());
    QVERIFY(w.topAngleBox()->isHidden() && w.topAngleDmsCheck()->isHidden() && !w.resultsShown());
    QCOMPARE(w.firstAngleLabel()->text(), QString("Required Angle:"));
    QCOMPARE(w.buildupLabel()->text(), QString("            Buildup="));
    QVERIFY(!w.action("RoundNumbers")->isEnabled());
}

void TestSinePlateWindow::refusals_data()
{
    QTest::addColumn<bool>("compound");
    QTest::addColumn<QString>("spacing");  // "-": left as it is
    QTest::addColumn<QString>("angle1");
    QTest::addColumn<QString>("angle2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Only the refusals of angles above 90 empty the offending box; incomplete-form refusals leave
    // the text in place.
    QTest::addColumn<QString>("emptied");  // the box the refusal empties, or ""
    const QString incomplete = "You Haven't Completed The Form";
    const QString over = "Angle Must Be 90 Degrees Or Less";
    const QString tooLarge = "The value is too large to calculate.";
    // An angle of 0 counts as an incomplete form, not as a value to calculate with.
    QTest::newRow("angle 0") << false << "-" << "0" << "" << incomplete << "Text1" << "";
    QTest::newRow("top empty") << true << "-" << "30" << "" << incomplete << "Text2" << "";
    QTest::newRow("top 0") << true << "-" << "30" << "0" << incomplete << "Text2" << "";
    // An emptied spacing sends focus to the list (Combo1), not to an angle box.
    QTest::newRow("spacing emptied") << false << "" << "30" << "" << incomplete << "Combo1" << "";
    QTest::newRow("above 90") << false << "-" << "90.5" << "" << over << "Text1" << "Text1";
    QTest::newRow("top above 90") << true << "-" << "30" << "91" << over << "Text2" << "Text2";
    // 9E+307 inches times 25.4 is no number the window can show; the form is complete.
    QTest::newRow("buildup beyond range") << false << "9E+307" << "90" << "" << tooLarge << "Combo1" << "";
}

void TestSinePlateWindow::refusals()
{
    QFETCH(bool, compound);
    QFETCH(QString, spacing);
    QFETCH(QString, angle1);
    QFETCH(QString, angle2);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, emptied);
    SinePlateDriver w;
    if (compound)
        w.compoundOption()->click();
    // The text goes in through setEditText instead of typed keys, since "9E+307" holds an E and a
    // + that the spacing's key filter refuses (see keyFilters).
    if (spacing != "-")
        w.combo()->setEditText(spacing);
    w.type(w.firstAngleBox(), angle1);
    if (compound)
        w.type(w.topAngleBox(), angle2);
    // The only row whose spacing starts with '9' is driven through Inches2Millimeters: 9E+307 ·
    // 25.4 ≈ 2.3E+309 exceeds the largest double (about 1.8E+308).
    if (spacing.startsWith('9'))
        w.action("Inches2Millimeters")->trigger();
    else
        w.pressEnter();
    QCOMPARE(platform().messageTexts(), QStringList{message});
    // Every refusal uses message style 0 and the title "Mensurex".
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(platform().messages.first().title, QString("Mensurex"));
    // Only the refusal of a value too large comes with a beep, as in the polygon window.
    QCOMPARE(platform().beeps, message == "The value is too large to calculate." ? 1 : 0);
    QCOMPARE(w.focusName(), focus);
    QVERIFY(w.focusWhollySelected());
    if (!emptied.isEmpty())
        QCOMPARE(w.get<QLineEdit>(emptied)->text(), QString());
    QVERIFY(!w.resultsShown());
    // Refused rows keep the loading title; the overflowing row passed the form check and
    // calculated in inches first, so its title is the calculated one.
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + (!spacing.startsWith('9')
                                                      ? "Solutions To Sine Plates" : "Solutions To Sines"));
}

void TestSinePlateWindow::hiddenTopAngleTakesNoPart()
{
    SinePlateDriver w;
    // Paste never fills the hidden box, whatever focusedBox says.
    QGuiApplication::clipboard()->setText("95");
    // The global focusedBox names the box that Paste fills; setting it by hand shows that Paste
    // still checks whether that box is shown.
    mx::globals().focusedBox = "Text2";
    w.action("Paste")->trigger();
    QCOMPARE(w.topAngleBox()->text(), QString());
    // A hidden box that holds text (a hand-made file) plays no part either.
    w.topAngleBox()->setText("95");
    // The hidden top box holds 95, above the 90 limit, yet Regular calculates 5 · sin 30° = 2.5000
    // with no refusal, so that box is never read.
    w.regular("30");
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.buildupBox()->text(), QString("2.5000"));
    // Paste into a box that is shown.
    mx::globals().focusedBox = "Text1";
    w.action("Paste")->trigger();
    QCOMPARE(w.firstAngleBox()->text(), QString("95"));
}

void TestSinePlateWindow::pasteFromLoad()
{
    // Paste acts on the boxes shown from the moment the window is shown, before
    // any change has laid it out again.
    SinePlateDriver w;
    // The window is activated so that setFocus below really moves focus, which is what records the
    // box's name in focusedBox.
    w.activate();
    w.firstAngleBox()->setFocus();
    QGuiApplication::clipboard()->setText("30");
    // Giving the box focus stores its object name in the global, before any layout change has run.
    QCOMPARE(mx::globals().focusedBox, QString("Text1"));
    w.action("Paste")->trigger();
    QCOMPARE(w.firstAngleBox()->text(), QString("30"));
    // The top angle is still hidden then, and stays empty.
    mx::globals().focusedBox = "Text2";
    w.action("Paste")->trigger();
    QCOMPARE(w.topAngleBox()->text(), QString());
}

void TestSinePlateWindow::unitStates()
{
    SinePlateDriver w;
    w.regular("30");
    // Once a result in inches is shown, Inches is enabled and Millimeters disabled; before any
    // result both were enabled.
    QVERIFY(w.enabled("Inches") && !w.enabled("Millimeters"));
    w.action("Inches2Millimeters")->trigger();
    // 2.5 · 25.4 = 63.5.
    QCOMPARE(w.buildupBox()->text(), QString("63.5000"));
    QCOMPARE(w.resultUnitLabel()->text(), QString("Millimeters"));
    QVERIFY(!w.enabled("Inches") && w.enabled("Millimeters"));
    QCOMPARE(w.firstAngleBox()->text(), QString("30"));  // no input is converted
    w.action("Millimeters2Inches")->trigger();
    QCOMPARE(w.buildupBox()->text(), QString("2.5000"));
    QCOMPARE(w.resultUnitLabel()->text(), QString("Inches"));
    QVERIFY(w.enabled("Inches") && !w.enabled("Millimeters"));

    // Compound in millimetres.
    w.compoundOption()->click();
    w.type(w.firstAngleBox(), "30");
    w.type(w.topAngleBox(), "20");
    // No Enter was pressed after the two angles were typed: the conversion calculates from the
    // inputs, 2.3844 · 25.4 = 60.5626 and 1.7101 · 25.4 = 43.4366.
    w.action("Inches2Millimeters")->trigger();
    QCOMPARE(w.buildupBox()->text(), QString("60.5626"));
    QCOMPARE(w.topBuildupBox()->text(), QString("43.4366"));
    // Editing an angle returns to inches and empties the unit label.
    w.type(w.topAngleBox(), "2");
    QVERIFY(w.enabled("Inches") && !w.enabled("Millimeters"));
    QCOMPARE(w.resultUnitLabel()->text(), QString());

    // A degree-sign rewrite returns the window to inches.
    w.type(w.topAngleBox(), "20");
    w.action("Inches2Millimeters")->trigger();
    QCOMPARE(w.resultUnitLabel()->text(), QString("Millimeters"));
    w.topAngleBox()->setText(" 20" + kDegree);
    w.action("Inches2Millimeters")->setEnabled(true);
    w.pressEnter();
    // Enter rewrites " 20°" as " 20" and calculates again in inches, so the top buildup is the
    // inch value 5 · sin 20° again.
    QCOMPARE(w.resultUnitLabel()->text(), QString("Inches"));
    QCOMPARE(w.topBuildupBox()->text(), QString("1.7101"));
}

void TestSinePlateWindow::minutesAndSeconds()
{
    SinePlateDriver w;
    w.type(w.firstAngleBox(), "30.7");
    // OK: 30 degrees 15 minutes 36 seconds = 30.26.
    platform().dialogScripts << [](QDialog& d) {
        QCOMPARE(d.objectName(), QString("Form13"));
        QCOMPARE(d.windowTitle(), mx::kTitlePrefix + "Add Minutes And Seconds");
        QCOMPARE(d.findChild<QLabel*>("Label1")->text(), QString("Required Angle:"));
        // The dialog starts from the whole degrees of the box: "30.7" shows as "30", and the
        // fraction is replaced by the minutes and seconds typed in.
        QCOMPARE(d.findChild<QLineEdit*>("Text1")->text(), QString("30"));
        QTest::keyClicks(d.findChild<QLineEdit*>("Text2"), "15");
        QTest::keyClicks(d.findChild<QLineEdit*>("Text3"), "36");
        d.findChild<QPushButton*>("Command1")->click();
    };
    // The check box opens the dialog; after OK the box holds the new decimal value and the check
    // is cleared again.
    w.firstAngleDmsCheck()->click();
    QCOMPARE(w.firstAngleBox()->text(), QString("30.26"));
    QVERIFY(!w.firstAngleDmsCheck()->isChecked());

    // Compound, the top angle; minutes of 60 are refused and the dialog stays.
    w.compoundOption()->click();
    w.type(w.firstAngleBox(), "30");
    w.type(w.topAngleBox(), "20");
    // The script captures this so it can read the platform's messages while the dialog is still
    // open.
    platform().dialogScripts << [this](QDialog& d) {
        QCOMPARE(d.findChild<QLabel*>("Label1")->text(), QString("Top Angle:"));
        QTest::keyClicks(d.findChild<QLineEdit*>("Text2"), "60");
        d.findChild<QPushButton*>("Command1")->click();
        // Minutes of 60 give one message and leave the dialog open; Cancel (Command2) then closes
        // it and the box keeps "20".
        QCOMPARE(platform().messages.size(), 1);
        QVERIFY(d.isVisible());
        d.findChild<QPushButton*>("Command2")->click();
    };
    w.topAngleDmsCheck()->click();
    QCOMPARE(w.topAngleBox()->text(), QString("20"));
    QVERIFY(!w.topAngleDmsCheck()->isChecked());
    QCOMPARE(platform().messages.first().style, 0);

    // In the compound layout the first angle is named as the bottom one.
    platform().dialogScripts << [](QDialog& d) {
        QCOMPARE(d.findChild<QLabel*>("Label1")->text(), QString("Bottom Angle:"));
        QCOMPARE(d.findChild<QLineEdit*>("Text1")->text(), QString("30"));
        d.findChild<QPushButton*>("Command2")->click();
    };
    w.firstAngleDmsCheck()->click();
    QVERIFY(platform().dialogScripts.isEmpty());
    QVERIFY(!w.firstAngleDmsCheck()->isChecked());
}

void TestSinePlateWindow::roundNumbers()
{
    SinePlateDriver w;
    w.regular("30");
    // The dialog's list offers 1 to 15 places, so index i stands for i + 1 places: index 1 is 2,
    // index 6 is 7, index 14 is 15.
    platform().dialogScripts << [](QDialog& d) {
        QCOMPARE(d.objectName(), QString("Form14"));
        QCOMPARE(d.windowTitle(), mx::kTitlePrefix + "Round Numbers");
        auto* list = d.findChild<QComboBox*>("Combo1");
        QCOMPARE(list->currentText(), QString("4"));
        QCOMPARE(list->count(), 15);
        list->setCurrentIndex(1);  // "2"
        d.findChild<QPushButton*>("Command1")->click();
    };
    w.action("RoundNumbers")->trigger();
    QCOMPARE(mx::globals().sinePlateRounding, 2);
    // OK stores the new places in the global and formats the shown result again: 2.5 becomes
    // "2.50".
    QCOMPARE(w.buildupBox()->text(), QString("2.50"));

    // Cancel keeps the places and still recalculates: a hidden result comes back.
    w.type(w.firstAngleBox(), "45");
    QVERIFY(!w.resultsShown());
    platform().dialogScripts << [](QDialog& d) {
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(14);
        // Index 14 is picked but Cancel pressed, so the places stay at 2; 5 · sin 45° = 3.5355
        // still shows again, as "3.54".
        d.findChild<QPushButton*>("Command2")->click();
    };
    w.action("RoundNumbers")->trigger();
    QCOMPARE(mx::globals().sinePlateRounding, 2);
    QCOMPARE(w.buildupBox()->text(), QString("3.54"));

    // Fifteen places.
    platform().dialogScripts << [](QDialog& d) {
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(14);
        d.findChild<QPushButton*>("Command1")->click();
    };
    w.action("RoundNumbers")->trigger();
    // The value carries 15 significant digits (3.53553390593274) and is padded out to 15 places,
    // so the last digit is a 0.
    QCOMPARE(w.buildupBox()->text(), QString("3.535533905932740"));
}

void TestSinePlateWindow::roundNumbersStaysLoaded()
{
    {
        SinePlateDriver w;
        w.regular("30");
        platform().dialogScripts << [](QDialog& d) {
            d.findChild<QComboBox*>("Combo1")->setCurrentIndex(6);  // "7"
            d.findChild<QPushButton*>("Command1")->click();
        };
        w.action("RoundNumbers")->trigger();
        QCOMPARE(w.buildupBox()->text(), QString("2.5000000"));
        // Closing and then delivering the deferred deletes destroys the window before the block
        // ends, so the next driver builds a new one.
        w.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // After the deletion no window named Form12 is loaded.
    QVERIFY(!mx::Windows::ifLoaded("Form12"));
    SinePlateDriver again;
    // The new window starts again from 4 places, the start spacing and an empty angle, yet the
    // Round Numbers dialog below still shows the 7 chosen in the first window.
    QCOMPARE(mx::globals().sinePlateRounding, 4);
    QCOMPARE(again.combo()->currentText(), QString("5\""));
    QCOMPARE(again.firstAngleBox()->text(), QString());
    again.regular("30");
    QCOMPARE(again.buildupBox()->text(), QString("2.5000"));
    QString shown;
    platform().dialogScripts << [&shown](QDialog& d) {
        shown = d.findChild<QComboBox*>("Combo1")->currentText();
        d.findChild<QPushButton*>("Command2")->click();
    };
    again.action("RoundNumbers")->trigger();
    QCOMPARE(shown, QString("7"));
}

void TestSinePlateWindow::keyFilters()
{
    SinePlateDriver w;
    // The letter is dropped with one beep and the digits around it are kept.
    w.type(w.firstAngleBox(), "3a0.5");
    QCOMPARE(w.firstAngleBox()->text(), QString("30.5"));
    QCOMPARE(platform().beeps, 1);
    // A second point is refused with a message of style 0 instead of being dropped silently, and
    // the text stays "30.5".
    QTest::keyClicks(w.firstAngleBox(), ".");
    QCOMPARE(platform().messageTexts(), QStringList{"Only one instance of \".\" allowed"});
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(w.firstAngleBox()->text(), QString("30.5"));
    // The spacing takes digits and any number of points, nothing else.
    w.typeInList("7.5.x");
    QCOMPARE(w.combo()->currentText(), QString("7.5."));
    // The beep count runs on from the start of the test; it is not reset between steps.
    QCOMPARE(platform().beeps, 3);
    // The filter leaves the unit state alone.
    QVERIFY(w.enabled("Inches") && !w.enabled("Millimeters"));
}

// A saved file holds five CRLF lines: the spacing text exactly as shown, the Regular and Compound
// options as True/False, the first angle, and the top angle, which is empty in Regular.
void TestSinePlateWindow::saveBytes_data()
{
    QTest::addColumn<bool>("compound");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("regular") << false << "" << QByteArray("5\"\r\nTrue\r\nFalse\r\n30\r\n\r\n");
    // A list item is saved with its padding spaces, " 7\" ", not trimmed to "7\"".
    QTest::newRow("compound, a list item") << true << " 7\" "
                                            << QByteArray(" 7\" \r\nFalse\r\nTrue\r\n30\r\n20\r\n");
}

void TestSinePlateWindow::saveBytes()
{
    QFETCH(bool, compound);
    QFETCH(QString, spacing);
    QFETCH(QByteArray, bytes);
    const QString path = QDir(dir_).filePath("plate.sin");
    {
        SinePlateDriver w;
        if (!spacing.isEmpty())
            w.combo()->setCurrentIndex(w.combo()->findText(spacing));
        if (compound)
            w.compound("30", "20");
        else
            w.regular("30");
        platform().saveFileAnswers << path;
        // Ctrl+V is the Save As shortcut (see loadState); the path queued just above answers its
        // file dialog.
        w.shortcut(Qt::Key_V);
        QCOMPARE(fileBytes(path), bytes);
        // The path shows once, at the next calculation.
        w.pressEnter();
        // The saved path shows in the title at the first calculation after the save; the one after
        // that shows the usual title again.
        QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + path);
        w.pressEnter();
        QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Sines");
        w.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opened again in a fresh window, in Regular mode: the same inputs and results.
    SinePlateDriver w;
    platform().openFileAnswers << path;
    // Ctrl+Z opens the file through the queued answer; the options, angles and results come back
    // and the title shows the path.
    w.shortcut(Qt::Key_Z);
    QCOMPARE(w.compoundOption()->isChecked(), compound);
    QCOMPARE(w.firstAngleBox()->text(), QString("30"));
    QCOMPARE(w.topAngleBox()->text(), compound ? QString("20") : QString());
    // 7 inches: 7 / 5 of the 2.3844 that 5 gives.
    QCOMPARE(w.buildupBox()->text(), compound ? QString("3.3381") : QString("2.5000"));
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + path);
    QVERIFY(platform().messages.isEmpty());
}

void TestSinePlateWindow::openFiles()
{
    SinePlateDriver w;
    const QString path = QDir(dir_).filePath("hand.sin");
    // Truth values in any case or as numbers; a later group overwrites the
    // first, and selecting Compound empties what the first group filled.
    writeBytes(path, "3\"\r\ntrue\r\nFALSE\r\n10\r\n5\r\n4\"\r\n0\r\n-1\r\n45\r\n45\n");
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QVERIFY(platform().messages.isEmpty());
    // The second group's -1 in the Compound line sets Compound, and the 4" spacing and both 45s
    // come from that group too.
    QVERIFY(w.compoundOption()->isChecked());
    QCOMPARE(w.combo()->currentText(), QString("4\""));
    QCOMPARE(w.firstAngleBox()->text(), QString("45"));
    QCOMPARE(w.topAngleBox()->text(), QString("45"));
    // 4 sin 45 on top; below, sin C = 1 / sqrt 3.
    QCOMPARE(w.topBuildupBox()->text(), QString("2.8284"));
    QCOMPARE(w.buildupBox()->text(), QString("2.3094"));

    // A Regular file read in Compound mode: its empty fifth line ends the
    // reading and leaves the top angle alone.
    const QString regular = QDir(dir_).filePath("regular.sin");
    writeBytes(regular, "5\"\r\nTrue\r\nFalse\r\n30\r\n\r\n");
    platform().openFileAnswers << regular;
    w.action("OpenFile")->trigger();
    QVERIFY(w.regularOption()->isChecked());
    // The Regular file switches the Compound window back to Regular and gives 5 · sin 30° =
    // 2.5000.
    QCOMPARE(w.buildupBox()->text(), QString("2.5000"));
}

void TestSinePlateWindow::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // %1: the file
    // Files are read in groups of five lines; both messages end by saying that nothing in the
    // window changed.
    const QString cut = "The file \"%1\" is incomplete: its last group of 5 lines is cut short.\nNothing was changed.";
    const QString bad = "The file \"%1\" holds values this window cannot use.\nNothing was changed.";
    // Four lines: the first group is one line short.
    QTest::newRow("cut inside a group") << QByteArray("7\r\nFalse\r\nTrue\r\n30\r\n") << cut;
    // Six lines: one whole group and a second group that holds only its first line.
    QTest::newRow("second group cut") << QByteArray("7\r\nFalse\r\nTrue\r\n30\r\n20\r\n9\r\n") << cut;
    QTest::newRow("bad truth value") << QByteArray("7\r\nMaybe\r\nTrue\r\n30\r\n20\r\n") << bad;
    QTest::newRow("spacing in words") << QByteArray("inches 5\r\nTrue\r\nFalse\r\n30\r\n\r\n") << bad;
    // The literal is split after \x1b because a hex escape takes every hex digit that follows, and
    // "0" would otherwise join the escape.
    QTest::newRow("escape in the angle") << QByteArray("5\"\r\nTrue\r\nFalse\r\n3\x1b" "0\r\n\r\n") << bad;
    // The NUL byte is joined on separately, since a QByteArray built from a string literal stops
    // at the first NUL.
    QTest::newRow("NUL in the top angle")
        << QByteArray("5\"\r\nFalse\r\nTrue\r\n30\r\n2") + QByteArray(1, '\0') + QByteArray("\r\n") << bad;
}

// A damaged file is refused by name: the mode, the boxes and the results
// stay as they were.
void TestSinePlateWindow::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    SinePlateDriver w;
    // The window holds Compound results before the open, so the snapshot at the end shows that
    // nothing at all changed.
    w.compound("30", "20");
    QVERIFY(w.resultsShown());
    const QStringList before = mx::test::controlsSnapshot(w.window);
    const QString path = QDir(dir_).filePath("damaged.sin");
    writeBytes(path, bytes);
    // The records are cleared so that only the open's message and beep are counted.
    platform().clearRecords();
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{message.arg(path)});
    // A damaged file gets style 48 and one beep, unlike the style-0 refusals of the form.
    QCOMPARE(platform().messages.first().style, 48);
    QCOMPARE(platform().beeps, 1);
    QCOMPARE(mx::test::controlsSnapshot(w.window), before);
    // A later calculation shows the title, not the damaged file's path.
    w.pressEnter();
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Sines");

    // A file that cannot be read at all is reported by name.
    platform().clearRecords();
    // No file exists at this path, so the open fails at reading, and the path named in the one
    // message is that file's.
    platform().openFileAnswers << QDir(dir_).filePath("missing.sin");
    w.action("OpenFile")->trigger();
    QCOMPARE(platform().messages.size(), 1);
    QVERIFY(platform().messages.first().text.contains("missing.sin"));
}

// The buildup that stood before the angle changed is gone: saving refuses
// again, as before the first calculation.
void TestSinePlateWindow::editedAngleLeavesNothingToSave()
{
    SinePlateDriver w;
    w.regular("30");
    // The calculation filled the buildup; editing the angle empties it again.
    QVERIFY(!w.buildupBox()->text().isEmpty());
    w.type(w.firstAngleBox(), "45");
    QVERIFY(w.buildupBox()->text().isEmpty());
    platform().clearRecords();
    w.action("SaveFileAs")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    // No file filters were recorded, so the save stops at the message and no file dialog opens.
    QVERIFY(platform().fileFilters.isEmpty());
}

void TestSinePlateWindow::saveAsRefusedAndFailing()
{
    SinePlateDriver w;
    w.type(w.firstAngleBox(), "30");
    // The shared helper checks the Save As refusals and failures, here with a path under folders
    // that do not exist.
    mx::test::checkSaveAsFailures(w, platform(), QDir(dir_).filePath("no/such/folder/plate.sin"),
                                  "Solutions To Sines");
    // A failed check inside the helper returns from the helper only, so the test stops here by
    // itself.
    if (QTest::currentTestFailed())
        return;

    // Over a file that cannot be replaced: the earlier file stays whole. The
    // folder's permissions bind no one but an ordinary user: a run as root
    // saves as another user, in a child process that takes that user's
    // identity (and a folder that user may reach).
    const bool asAnotherUser = ::geteuid() == 0;
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // Mode 0755 lets a user other than the owner pass through the temporary folder to reach the
    // locked one inside it.
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString locked = QDir(base.path()).filePath("locked");
    QVERIFY(QDir().mkpath(locked));
    const QString earlier = QDir(locked).filePath("plate.sin");
    writeBytes(earlier, "earlier\r\n");
    if (asAnotherUser) {
        // When run as root, the locked folder and the earlier file are handed to kNobody, so the
        // owner-only permissions set below bind the user that the child becomes.
        for (const QString& name : {locked, earlier})
            QCOMPARE(::chown(QFile::encodeName(name).constData(), mx::test::kNobody, mx::test::kNobody), 0);
    }
    // With read and search but no write permission, the owner can neither add, remove nor rename
    // entries in the folder, so the earlier file cannot be replaced.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The save runs in a child process with a cap of 60; the child hands back its messages and
    // whether the file still exists, written with QDataStream.
    const auto saved = mx::test::runInCappedChild(
        [&] {
            QByteArray report;
            // If the child cannot take the other user's identity it sends back an empty report;
            // read below, that report gives no messages and false, and the checks fail.
            if (asAnotherUser && !mx::test::playUser(mx::test::kNobody)) return report;
            platform().clearRecords();
            platform().saveFileAnswers << earlier;
            platform().answers << mx::MessageAnswer::Yes;  // replace it
            w.action("SaveFileAs")->trigger();
            QDataStream out(&report, QIODevice::WriteOnly);
            out << platform().messageTexts() << QFile::exists(QDir(locked).filePath("plate.sin"));
            return report;
        },
        60);
    // Write permission comes back before any check, so the folder can still be removed whatever
    // the checks find.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(saved, "the save as another user did not run to its end");
    QStringList messages;
    bool stillThere = false;
    QDataStream in(*saved);
    in >> messages >> stillThere;
    if (fileBytes(earlier) != "earlier\r\n")
        QFAIL("the earlier file was changed");
    QVERIFY(stillThere);
    // Two messages: the replace question, answered Yes, and then the failure, which names the full
    // path.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(), QStringLiteral("plate.sin already exists.\nDo you want to replace it?"));
    QVERIFY2(messages.last().contains(earlier), qPrintable(messages.last()));
    // Nothing was left beside it.
    QCOMPARE(mx::test::entriesOf(locked), QStringList{"plate.sin"});
}

void TestSinePlateWindow::unitsPopup()
{
    SinePlateDriver w;
    QWidget* area = w.window->client();
    // Sends a synthetic right-button release straight to the target at the given point, with its
    // global position mapped from the target.
    auto released = [&](QWidget* target, const QPoint& at) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::RightButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    // A right click on a text box does not pop the menu up.
    released(w.firstAngleBox(), QPoint(2, 2));
    QVERIFY(!w.menu("Units")->isVisible());
    released(area, QPoint(5, 5));
    // QTRY_VERIFY waits while events are processed, since the popup may appear only after the
    // release has been handled.
    QTRY_VERIFY(w.menu("Units")->isVisible());
    w.menu("Units")->close();
}

void TestSinePlateWindow::printWindow()
{
    // Without poppler's tools the printed PDF cannot be read, so the test is skipped instead of
    // failing.
    if (!mx::test::pdf::havePoppler())
        QSKIP("poppler's tools are needed to read the printed pages");
    SinePlateDriver w;
    // Without results too, and each copy is its own document.
    const QString file = QDir(dir_).filePath("sine.pdf");
    // The printer script prints two copies into PDF files; two separate files in the folder show
    // that each copy is its own document.
    platform().printerScript = mx::test::pdf::printToPdf(file, 2);
    w.action("PrintSine")->trigger();
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(mx::test::pdf::pdfFilesIn(dir_).size(), 2);

    w.compound("30", "20");
    const QString withResults = QDir(dir_).filePath("sine-results.pdf");
    platform().printerScript = mx::test::pdf::printToPdf(withResults, 1);
    w.action("PrintSine")->trigger();
    QVERIFY(QFile::exists(withResults));
    QCOMPARE(mx::test::pdf::pdfPages(withResults), 1);
    // A copy of the printed file is kept under the name "sineplate-print".
    mx::test::keepPrint(withResults, "sineplate-print");
    // The window fills the page's width, nothing cut off.
    const QImage page = mx::test::pdf::renderPage(withResults);
    const QRect ink = mx::test::pdf::inkBox(page);
    QVERIFY(!ink.isEmpty());
    // The inked area touches neither the left nor the right edge of the rendered page.
    QVERIFY(ink.left() > 0 && ink.right() < page.width() - 1);
}

void TestSinePlateWindow::screenshots()
{
    SinePlateDriver w;
    w.regular("30");
    QVERIFY(!mx::test::saveScreenshot(w.window, "sineplate-regular").isEmpty());
    // The Regular result is converted first; Compound then empties the boxes, and the second
    // conversion calculates the Compound results in millimetres.
    w.action("Inches2Millimeters")->trigger();
    w.compoundOption()->click();
    w.type(w.firstAngleBox(), "30");
    w.type(w.topAngleBox(), "20");
    w.action("Inches2Millimeters")->trigger();
    QCOMPARE(w.buildupBox()->text(), QString("60.5626"));
    QVERIFY(!mx::test::saveScreenshot(w.window, "sineplate-compound").isEmpty());
}

// The macro supplies main for the test class; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
MENSUREX_TEST_MAIN(TestSinePlateWindow)
#include "tst_sineplatewindow.moc"
