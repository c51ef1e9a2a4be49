// The right-triangle window's calculation as a user meets it: the nine pairs
// end to end, the given/computed marking, the area line, the messages and
// resets of refused or missing values, and the minutes-and-seconds dialog.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <cmath>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include "base/globals.h"
#include "righttrianglewindowdriver.h"
#include "triangles/right/rightresults.h"

using mx::test::RightTriangleDriver;
using mx::test::kBlack;
using mx::test::kDegree;
using mx::test::kRed;

namespace {
// The exact text shown for every refused solve; the checks compare it whole, so the line break
// after "Calculating" is part of it.
const QString kNotValid = QStringLiteral(
    "These Values Are Not Valid For Calculating\nSolutions To A Right Triangle.");
}

// Each test slot builds a fresh RightTriangleDriver, acts on the window as a user would, and then
// checks both the widgets and what the scripted platform recorded: messages with their style and
// title, beeps, dialog scripts used up, and file answers used up.
class TestRightTriangleWindowSolve : public QObject {
    Q_OBJECT

private:
    // Shared by every slot. The case is begun before each test function and ended after it, so
    // what platform() records belongs only to the test that is running.
    mx::test::RightTriangleCase case_;
    // Returns a reference held inside case_, not a copy. Scripts and answers queued on it before
    // an action are therefore seen by the window when that action opens a dialog.
    mx::test::ScriptedPlatform& platform() { return case_.platform(); }

private slots:
    // QTest calls init before each test function and cleanup after it. Each data row therefore
    // runs between its own begin and end.
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    // One row for each of the nine pairs in the list. The three side pairs all describe the 3-4-5
    // triangle, so their expected boxes are identical and only the given marking differs.
    void pairsEndToEnd_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        // Expected boxes A, B, C, a, b, c (decimal degrees, 4 places).
        QTest::addColumn<QStringList>("boxes");
        // Which of B, C, a, b, c are given (A always is).
        QTest::addColumn<QString>("given");
        // The whole area label text, with five decimals and no leading zero below one.
        QTest::addColumn<QString>("area");

        // Each expected result starts with a space. The angle results carry the degree mark, and
        // the side results carry none.
        const QString d = kDegree;
        // 3-4-5: B = atan(3/4) = 36.86989765 degrees, C = 53.13010235.
        QTest::newRow("a and b") << "Side a and side b" << "5" << "3"
                                 << QStringList{"90" + d, " 36.8699" + d, " 53.1301" + d, " 5", " 3", " 4"}
                                 << "ab" << "Area= 6.00000";
        // Hypotenuse a = 5 and leg c = 4, so b = sqrt(25 - 16) = 3.
        QTest::newRow("a and c") << "Side a and side c" << "5" << "4"
                                 << QStringList{"90" + d, " 36.8699" + d, " 53.1301" + d, " 5", " 3", " 4"}
                                 << "ac" << "Area= 6.00000";
        // Legs b = 3 and c = 4, so a = sqrt(9 + 16) = 5 and B = atan(3/4).
        QTest::newRow("b and c") << "Side b and side c" << "3" << "4"
                                 << QStringList{"90" + d, " 36.8699" + d, " 53.1301" + d, " 5", " 3", " 4"}
                                 << "bc" << "Area= 6.00000";
        // b = 2 sin 30.5 = 1.01507673, c = 2 cos 30.5 = 1.72325832; area from
        // the rounded sides: 1.0151 x 1.7233 / 2 = .874660915.
        QTest::newRow("B and a") << "Angle B and side a" << "2" << "30.5"
                                 << QStringList{"90" + d, " 30.5" + d, " 59.5" + d, " 2", " 1.0151", " 1.7233"}
                                 << "Ba" << "Area= .87466";
        // a = 1 / sin 30 = 2, c = 1 / tan 30 = 1.7320508.
        QTest::newRow("B and b") << "Angle B and side b" << "1" << "30"
                                 << QStringList{"90" + d, " 30" + d, " 60" + d, " 2", " 1", " 1.7321"}
                                 << "Bb" << "Area= .86605";
        // a = 2 / cos 60 = 4, b = 2 tan 60 = 3.4641016.
        QTest::newRow("B and c") << "Angle B and side c" << "2" << "60"
                                 << QStringList{"90" + d, " 60" + d, " 30" + d, " 4", " 3.4641", " 2"}
                                 << "Bc" << "Area= 3.46410";
        // b = 10 cos 60 = 5, c = 10 sin 60 = 8.6602540.
        QTest::newRow("C and a") << "Angle C and side a" << "10" << "60"
                                 << QStringList{"90" + d, " 30" + d, " 60" + d, " 10", " 5", " 8.6603"}
                                 << "Ca" << "Area= 21.65075";
        // a = 3 / cos 45 = 4.2426407, c = 3 tan 45 = 3.
        QTest::newRow("C and b") << "Angle C and side b" << "3" << "45"
                                 << QStringList{"90" + d, " 45" + d, " 45" + d, " 4.2426", " 3", " 3"}
                                 << "Cb" << "Area= 4.50000";
        // a = 1 / sin 45 = 1.4142136, b = 1 / tan 45 = 1.
        QTest::newRow("C and c") << "Angle C and side c" << "1" << "45"
                                 << QStringList{"90" + d, " 45" + d, " 45" + d, " 1.4142", " 1", " 1"}
                                 << "Cc" << "Area= .50000";
    }
    // Runs one row through the driver and checks several things: no message appeared, each of the
    // six boxes has the expected text, and each value's style shows its origin. Given values are
    // bold and red; computed values are plain and black.
    void pairsEndToEnd() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QStringList, boxes);
        QFETCH(QString, given);
        QFETCH(QString, area);

        RightTriangleDriver f;
        f.solve(pair, input1, input2);

        QVERIFY(platform().messages.isEmpty());
        // These names follow the order of resultBoxes() and of the boxes column. The given string
        // is searched with the case-sensitive default, so for row "Ba" the lowercase "b" is not
        // marked even though "B" is.
        const char* names[] = {"A", "B", "C", "a", "b", "c"};
        for (int i = 0; i < 6; ++i) {
            QLineEdit* box = f.resultBoxes().at(i);
            QCOMPARE(box->text(), boxes.at(i));
            // Box 0 is the right angle A. It counts as given in every row.
            const bool isGiven = i == 0 || given.contains(QLatin1String(names[i]));
            QVERIFY2(RightTriangleDriver::isBold(box) == isGiven, names[i]);
            QCOMPARE(RightTriangleDriver::textColor(box), isGiven ? kRed : kBlack);
        }
        // For row "B and b" the area is 1 x 1.7321 / 2 = .86605, taken from the rounded side c.
        QCOMPARE(f.areaLabel()->text(), area);
        // The inputs stay as typed.
        QCOMPARE(f.firstInputBox()->text(), input1);
        QCOMPARE(f.secondInputBox()->text(), input2);
        // The A box stays visible after a solve.
        QVERIFY(!f.angleABox()->isHidden());
    }

    // The tooltip holds the area without the "Area=" prefix or decimal padding. results().full
    // holds the unrounded values: sideC is exactly sqrt(16) = 4, and angleB matches atan(0.75) in
    // degrees to within 1e-9.
    void areaTooltipAndFullPrecision() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        QCOMPARE(f.areaLabel()->toolTip(), QStringLiteral(" 6"));
        QCOMPARE(mx::right::results().full.sideC, 4.0);
        QVERIFY(qAbs(mx::right::results().full.angleB - 36.869897645844) < 1e-9);
        QVERIFY(qAbs(mx::right::results().full.angleC - 53.130102354156) < 1e-9);
    }

    // The area is taken from the sides as the display rounded them.
    void areaUsesRoundedSides() {
        // The queued script answers the next dialog the window shows. It picks "1" in Combo1 and
        // presses Command1.
        RightTriangleDriver f;
        platform().dialogScripts << [](QDialog& dialog) {
            auto* list = mx::test::child<QComboBox>(&dialog, QStringLiteral("Combo1"));
            list->setCurrentIndex(list->findText(QStringLiteral("1")));
            mx::test::child<QPushButton>(&dialog, QStringLiteral("Command1"))->click();
        };
        // Triggering RN opens the dialog that the script above answers. This happens before the
        // solve, so the solve's display already uses that choice.
        f.action("RN")->trigger();
        // At that setting 3.04 shows as " 3" and 4.04 shows as " 4". The area is 3 x 4 / 2 = 6,
        // not 3.04 x 4.04 / 2 = 6.1408.
        f.solve("Side b and side c", "3.04", "4.04");
        QCOMPARE(f.sideBBox()->text(), QStringLiteral(" 3"));
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" 4"));
        QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= 6.00000"));
    }

    // A long area line is pulled back so that it ends at 6534 twips.
    void longAreaLineStaysOnFigure() {
        // Legs of 1e6 give an area of 1e12 / 2 = 5e11, whose label is too long for the usual
        // position.
        RightTriangleDriver f;
        f.solve("Side b and side c", "1000000", "1000000");
        QLabel* area = f.areaLabel();
        QCOMPARE(area->text(), QStringLiteral("Area= 500000000000.00000"));
        // The label's right edge is converted to twips at 15 per pixel. The 15-twip tolerance
        // allows one pixel of rounding.
        const double rightTwips = (area->x() + area->width()) * 15.0;
        QVERIFY2(qAbs(rightTwips - 6534) <= 15, qPrintable(QString::number(rightTwips)));

        f.solve("Side a and side b", "5", "3");
        // A short area line on a later solve goes back to x = 320 px (320 x 15 = 4800 twips). The
        // pull-back does not carry over between solves.
        QCOMPARE(area->x(), 320);  // back at 4800 twips
    }

    // emptyBox names the input box that should hold the focus afterwards. In row "both" only side
    // b is asked for, because the check stops at the first empty box, which is Text1.
    void emptyInputAsksForIt_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptyBox");
        QTest::newRow("side a") << "Side a and side b" << "" << "3" << "What is Length of side a" << "Text1";
        QTest::newRow("side b") << "Side a and side b" << "5" << "" << "What is Length of side b" << "Text2";
        QTest::newRow("angle B") << "Angle B and side c" << "5" << "" << "What is Angle B" << "Text2";
        QTest::newRow("both") << "Side b and side c" << "" << "" << "What is Length of side b" << "Text1";
    }
    // One message and one beep. The inputs keep what was typed, the area line stays empty, and the
    // figure returns to the reference drawing.
    void emptyInputAsksForIt() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QString, message);
        QFETCH(QString, emptyBox);
        RightTriangleDriver f;
        f.solve(pair, input1, input2);
        QCOMPARE(platform().messageTexts(), QStringList{message});
        QCOMPARE(platform().messages.first().style, 32);
        QCOMPARE(platform().messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform().beeps, 1);
        // Nothing else changes: the other input keeps its text.
        QCOMPARE(f.firstInputBox()->text(), input1);
        QCOMPARE(f.secondInputBox()->text(), input2);
        QVERIFY(f.areaLabel()->text().isEmpty());
        // The reference figure is back, with its letters.
        QVERIFY(RightTriangleDriver::hasLine(f.lineOps(mx::test::kBlue), {1600, 600}, {3750, 2750}));
        QCOMPARE(f.textOps(QStringLiteral("A")).size(), 1);
        // The box that was asked for has the focus, ready for the value.
        QCOMPARE(QApplication::focusWidget(), f.box(emptyBox));
    }

    // These rows probe the limits. The hypotenuse must be longer than the leg. An angle must be
    // above zero and at most 89.99999, so 89.999991 is just past that. A side must be above zero,
    // and both "." and ".0" count as zero.
    void refusedValuesResetTheInputs_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::newRow("hypotenuse equal to leg") << "Side a and side b" << "3" << "3";
        QTest::newRow("hypotenuse shorter") << "Side a and side c" << "3" << "5";
        QTest::newRow("angle 90") << "Angle B and side a" << "1" << "90";
        QTest::newRow("angle just above limit") << "Angle C and side b" << "1" << "89.999991";
        QTest::newRow("zero angle") << "Angle B and side a" << "1" << "0";
        QTest::newRow("zero side") << "Side b and side c" << "0" << "4";
        QTest::newRow("lone point") << "Side b and side c" << "." << "4";
        QTest::newRow("zero after the point") << "Angle C and side c" << "2" << ".0";
    }
    // A refusal shows kNotValid, beeps once, and clears both inputs and the area and unit labels.
    // It leaves the Inches and Millimeters actions enabled.
    void refusedValuesResetTheInputs() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        RightTriangleDriver f;
        f.solve(pair, input1, input2);
        QCOMPARE(platform().messageTexts(), QStringList{kNotValid});
        QCOMPARE(platform().messages.first().style, 48);
        QCOMPARE(platform().beeps, 1);
        QVERIFY(f.firstInputBox()->text().isEmpty());
        QVERIFY(f.secondInputBox()->text().isEmpty());
        QVERIFY(f.areaLabel()->text().isEmpty());
        QVERIFY(f.unitLabel()->text().isEmpty());
        QVERIFY(f.action("Inches")->isEnabled());
        QVERIFY(f.action("Millimeters")->isEnabled());
        // full.angleB reads 0.0 after the refusal, so nothing from the refused input was stored.
        QCOMPARE(mx::right::results().full.angleB, 0.0);
    }

    // Solved, yet not finite once shown: the area of two legs near 7e307, or
    // the hypotenuse at the largest double, which at 15 digits rounds up to
    // 1.79769313486232E+308. Refused like invalid values; nothing is stored.
    void valuesBeyondRangeAreRefused_data() {
        // Row one is "1" followed by 308 zeros, which is 1e308. At 45 degrees both legs are about
        // 7.07e307, and their product over two overflows. Row two has 17 digits plus 292 zeros,
        // which is 1.7976931348623157e308.
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::newRow("area beyond range") << "1" + QString(308, QLatin1Char('0')) << "45";
        QTest::newRow("side rounds past the largest double")
            << "17976931348623157" + QString(292, QLatin1Char('0')) << "1";
    }
    // Collects the text of every line edit, every label and every picture item. It checks that all
    // item coordinates are finite and that no text contains "inf" or "nan" in any letter case.
    void valuesBeyondRangeAreRefused() {
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        RightTriangleDriver f;
        f.solve("Angle B and side a", input1, input2);
        QCOMPARE(platform().messageTexts(), QStringList{kNotValid});
        QCOMPARE(platform().messages.first().style, 48);
        QVERIFY(f.areaLabel()->text().isEmpty());
        QCOMPARE(mx::right::results().full.angleB, 0.0);
        QStringList shown;
        for (const QLineEdit* box : f.window->findChildren<QLineEdit*>()) shown << box->text();
        for (const QLabel* label : f.window->findChildren<QLabel*>()) shown << label->text();
        for (const auto& op : f.picture()->ops()) {
            shown << op.text;
            QVERIFY(std::isfinite(op.from.x()) && std::isfinite(op.from.y()) && std::isfinite(op.to.x()) &&
                    std::isfinite(op.to.y()));
        }
        for (const QString& text : shown)
            QVERIFY2(!text.contains(QStringLiteral("inf"), Qt::CaseInsensitive) &&
                         !text.contains(QStringLiteral("nan"), Qt::CaseInsensitive),
                     qPrintable(text));
    }

    // The limit is 89.99999 itself: an angle of exactly that is solved.
    void angleLimitIsInclusive() {
        // With side a = 1: b = sin(89.99999) rounds to 1, and c = cos(89.99999) = sin(0.00001
        // degrees), which is about 1.745e-7.
        RightTriangleDriver f;
        f.solve("Angle B and side a", "1", "89.99999");
        QVERIFY(platform().messages.isEmpty());
        // The stored angle equals the typed 89.99999 exactly, so a value at the limit passes the
        // test and is kept unchanged.
        QCOMPARE(mx::right::results().full.angleB, 89.99999);
        // At 4 places B shows as 90, b = sin(89.99999) as 1 and c = 1.745e-7 as 0.
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 90") + kDegree);
        QCOMPARE(f.sideBBox()->text(), QStringLiteral(" 1"));
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" 0"));
    }

    // A refused solve keeps the last good results for the display items.
    void refusalKeepsLastResults() {
        // The second solve has hypotenuse 3 shorter than leg 5 and is refused. full.sideC still
        // holds the 4 from the first solve.
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        f.solve("Side a and side b", "3", "5");
        QCOMPARE(platform().messageTexts(), QStringList{kNotValid});
        QCOMPARE(mx::right::results().full.sideC, 4.0);
        // Round Numbers shows them again (Cancel keeps the places).
        f.action("RN")->trigger();
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" 4"));
    }

    // Values that can only arrive by pasting: negative numbers and numbers so
    // large that the formulas overflow are refused like any invalid value.
    void pastedValuesAreChecked_data() {
        // Two legs of 1e200 are finite, but squaring them gives 1e400, which overflows when the
        // hypotenuse is computed.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::newRow("negative side") << "Side b and side c" << "-3" << "4";
        QTest::newRow("negative angle") << "Angle B and side a" << "2" << "-30";
        QTest::newRow("overflowing sides") << "Side b and side c" << "1" + QString(200, '0') << "1" + QString(200, '0');
    }
    // Setting globals().focusedBox selects which input box the Paste action writes into. The
    // checks at 295 and 296 show the pasted text goes in unfiltered, so the refusal comes from the
    // Enter check.
    void pastedValuesAreChecked() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        RightTriangleDriver f;
        f.pick(pair);
        QClipboard* clip = QGuiApplication::clipboard();
        mx::globals().focusedBox = QStringLiteral("Text1");
        clip->setText(input1);
        f.action("Paste")->trigger();
        mx::globals().focusedBox = QStringLiteral("Text2");
        clip->setText(input2);
        f.action("Paste")->trigger();
        QCOMPARE(f.firstInputBox()->text(), input1);
        QCOMPARE(f.secondInputBox()->text(), input2);
        f.pressEnter();
        QCOMPARE(platform().messageTexts(), QStringList{kNotValid});
        QVERIFY(f.firstInputBox()->text().isEmpty());
        QVERIFY(f.secondInputBox()->text().isEmpty());
        QVERIFY(f.areaLabel()->text().isEmpty());
        QCOMPARE(mx::right::results().full.angleB, 0.0);
    }

    // A paste leaves the caret after what it put in, whether the Edit menu's
    // or the clipboard a refused key pastes, so the keys typed next follow
    // it; a side opened from a file, again, shows from its start.
    void typingAfterAPasteFollowsIt_data() {
        // how picks the route. caret is the expected cursor position before Enter, and sideA is
        // the expected a box after Enter, with side c = 4.
        QTest::addColumn<QString>("how");  // "typed" over the box, "paste" over 2.5, "open twice"
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("side");  // side b's box then
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("sideA");  // after Enter with side c 4; "": refused
        // "E" and "+" are refused, and each pastes "-3" over the text.
        QTest::newRow("1E+15 typed with -3 on the clipboard") << "typed" << "-3" << "1E+15" << "-315" << 4 << "";
        // a = sqrt(31^2 + 4^2) = sqrt(977); sqrt(2.51^2 + 4^2) = sqrt(22.3001).
        QTest::newRow("a paste of 3 over 2.5, then 1") << "paste" << "3" << "1" << "31" << 2 << " 31.257";
        // Pasting "2.5" leaves the caret at 3, and typing "1" gives "2.51" with the caret at 4.
        // Then sqrt(6.3001 + 16) = 4.72230.
        QTest::newRow("a paste of 2.5 over 2.5, then 1") << "paste" << "2.5" << "1" << "2.51" << 4 << " 4.7223";
        // a = sqrt(25.4^2 + 4^2) = sqrt(661.16).
        QTest::newRow("a second Open") << "open twice" << "" << "" << "25.400000000000000" << 0 << " 25.713";
    }
    // Trace of the first row: "1" is typed. "E" is refused and pastes "-3" over the text, with the
    // caret at 2. "+" does the same again. "1" and "5" then give "-315" with the caret at 4. Enter
    // refuses the negative value.
    void typingAfterAPasteFollowsIt() {
        QFETCH(QString, how);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, side);
        QFETCH(int, caret);
        QFETCH(QString, sideA);
        RightTriangleDriver f;
        QLineEdit* box = f.firstInputBox();
        if (how == "open twice") {
            const QString name = QDir::current().filePath("long.rgt");
            // The file holds three CRLF lines: the pair, the first input, and the second input.
            // Each of the two Open triggers uses one queued answer.
            QVERIFY(mx::test::writeBytes(name, "Side b and side c\r\n25.400000000000000\r\n4\r\n"));
            platform().openFileAnswers << name << name;
            f.action("OpenFile")->trigger();
            f.action("OpenFile")->trigger();
            // The 18-character side is wider than the box, and after a second Open it is still
            // shown from its start, with the caret at 0.
            QVERIFY(!RightTriangleDriver::shownWhole(box));
            QVERIFY(RightTriangleDriver::shownFromStart(box));
        } else {
            f.pick("Side b and side c");
            // Side c is set first so that the Enter at the end has both values, whichever route
            // filled side b.
            f.type(f.secondInputBox(), "4");
            QGuiApplication::clipboard()->setText(clipboard);
            if (how == "paste") {
                f.type(box, "2.5");
                f.paste("Text1", clipboard);
                QTest::keyClicks(box, typed);
            } else {
                f.type(box, typed);
            }
        }
        QCOMPARE(box->text(), side);
        QCOMPARE(box->cursorPosition(), caret);
        f.pressEnter();
        QCOMPARE(platform().messageTexts(), sideA.isEmpty() ? QStringList{kNotValid} : QStringList{});
        QCOMPARE(f.sideABox()->text(), sideA);
    }

    // An angle pasted from a result box (degrees, minutes and seconds) is
    // rewritten as decimal degrees before it is tested and solved.
    void pastedDmsAngleIsRewritten() {
        // The pasted " 30° 30' 0\"" becomes 30 + 30/60 = 30.5, which is written back as " 30.5".
        // With side a = 2, b = 2 sin 30.5 = 1.0151.
        RightTriangleDriver f;
        f.pick("Angle B and side a");
        f.type(f.firstInputBox(), "2");
        mx::globals().focusedBox = QStringLiteral("Text2");
        QGuiApplication::clipboard()->setText(QStringLiteral(" 30") + kDegree + "  30'  0\"");
        f.action("Paste")->trigger();
        f.pressEnter();
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral(" 30.5"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 30.5") + kDegree);
        QCOMPARE(f.sideBBox()->text(), QStringLiteral(" 1.0151"));
    }

    // Zero whole degrees with minutes is an angle, not a zero: the zero test
    // looks at the rewritten value.
    void zeroDegreesWithMinutesIsSolved() {
        // The pasted text is 0 degrees plus 30 minutes. The zero test sees .5, not the
        // whole-degree 0, so the angle is solved.
        RightTriangleDriver f;
        f.pick("Angle B and side a");
        f.type(f.firstInputBox(), "2");
        mx::globals().focusedBox = QStringLiteral("Text2");
        QGuiApplication::clipboard()->setText(QStringLiteral(" 0") + kDegree + "  30'  0\"");
        f.action("Paste")->trigger();
        f.pressEnter();
        QVERIFY(platform().messages.isEmpty());
        // The rewritten value has no leading zero: " .5".
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral(" .5"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" .5") + kDegree);
    }

    // A side pasted in degrees/minutes/seconds form is rewritten like an
    // angle: the marks are read, whatever the box's caption says.
    void dmsTextInSideBoxIsRewritten_data() {
        // Rows give the pasted text, what the box should hold after rewriting, and the resulting
        // side a.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<QString>("sideA");
        // a = sqrt(3^2 + 4^2) = 5; with 3.5: sqrt(28.25) = 5.3150729.
        QTest::newRow("degrees only") << QStringLiteral(" 3") + kDegree << " 3" << " 5";
        // 3 + 30/60 = 3.5. Then sqrt(12.25 + 16) = sqrt(28.25), which shows as " 5.3151".
        QTest::newRow("degrees and minutes") << QStringLiteral(" 3") + kDegree + "  30'" << " 3.5" << " 5.3151";
    }
    void dmsTextInSideBoxIsRewritten() {
        QFETCH(QString, pasted);
        QFETCH(QString, rewritten);
        QFETCH(QString, sideA);
        RightTriangleDriver f;
        f.pick("Side b and side c");
        mx::globals().focusedBox = QStringLiteral("Text1");
        QGuiApplication::clipboard()->setText(pasted);
        f.action("Paste")->trigger();
        f.type(f.secondInputBox(), "4");
        f.pressEnter();
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(f.firstInputBox()->text(), rewritten);
        QCOMPARE(f.sideABox()->text(), sideA);
    }

    // For angle pairs the side takes the first caption and the angle the second. The
    // minutes-and-seconds checkbox shows only for angle pairs.
    void pickSetsCaptionsAndClears_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("caption1");
        QTest::addColumn<QString>("caption2");
        QTest::addColumn<bool>("angle");
        QTest::newRow("1") << "Side a and side b" << "Length of side a" << "Length of side b" << false;
        QTest::newRow("2") << "Side a and side c" << "Length of side a" << "Length of side c" << false;
        QTest::newRow("3") << "Side b and side c" << "Length of side b" << "Length of side c" << false;
        QTest::newRow("4") << "Angle B and side a" << "Length of side a" << "Angle B" << true;
        QTest::newRow("5") << "Angle B and side b" << "Length of side b" << "Angle B" << true;
        QTest::newRow("6") << "Angle B and side c" << "Length of side c" << "Angle B" << true;
        QTest::newRow("7") << "Angle C and side a" << "Length of side a" << "Angle C" << true;
        QTest::newRow("8") << "Angle C and side b" << "Length of side b" << "Angle C" << true;
        QTest::newRow("9") << "Angle C and side c" << "Length of side c" << "Angle C" << true;
    }
    // Solves first so that every box has something to clear. Picking a pair then empties the
    // inputs, all six result boxes, and the area text and tooltip.
    void pickSetsCaptionsAndClears() {
        QFETCH(QString, pair);
        QFETCH(QString, caption1);
        QFETCH(QString, caption2);
        QFETCH(bool, angle);
        RightTriangleDriver f;
        f.solve("Side b and side c", "3", "4");
        f.pick(pair);
        QCOMPARE(f.firstInputCaption()->text(), caption1);
        QCOMPARE(f.secondInputCaption()->text(), caption2);
        QCOMPARE(!f.minutesSecondsCheck()->isHidden(), angle);
        QVERIFY(f.firstInputBox()->text().isEmpty());
        QVERIFY(f.secondInputBox()->text().isEmpty());
        for (QLineEdit* box : f.resultBoxes()) QVERIFY(box->text().isEmpty());
        QVERIFY(f.areaLabel()->text().isEmpty());
        QVERIFY(f.areaLabel()->toolTip().isEmpty());
    }

    // Checks the window as it first opens. The list has nine pairs with the first one selected,
    // the window has a fixed size with no maximise button, and its height is exactly the menu bar
    // plus the client area.
    void loadState() {
        RightTriangleDriver f;
        QCOMPARE(f.pairList()->count(), 9);
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Side a and side b"));
        QCOMPARE(f.pairList()->itemText(8), QStringLiteral("Angle C and side c"));
        QCOMPARE(f.firstInputCaption()->text(), QStringLiteral("Length of side a"));
        QCOMPARE(f.secondInputCaption()->text(), QStringLiteral("Length of side b"));
        QVERIFY(f.minutesSecondsCheck()->isHidden());
        QCOMPARE(f.minutesSecondsCheck()->text(), QStringLiteral("Add Minutes and Seconds"));
        QCOMPARE(f.calculateButton()->text(), QStringLiteral("&Calculate!"));
        QCOMPARE(f.window->windowTitle(), mx::kTitlePrefix + QStringLiteral("Solutions To Right Triangles"));
        // Controls at fixed places: a fixed size, no maximise button.
        QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
        QCOMPARE(f.window->height(), f.window->menuBar()->height() + f.window->client()->height());
        // The oblique window was loaded with it, hidden.
        QWidget* oblique = mx::Windows::ifLoaded(QStringLiteral("Form2"));
        QVERIFY(oblique);
        QVERIFY(!oblique->isVisible());
        // So was the decimal-places dialog, showing nothing.
        auto* places = f.window->findChild<QDialog*>();
        QVERIFY(places);
        QVERIFY(!places->isVisible());
        // The first navigation to the oblique window shows that same window.
        f.action("Obl")->trigger();
        QCOMPARE(mx::Windows::ifLoaded(QStringLiteral("Form2")), oblique);
        QVERIFY(oblique->isVisible());
        QVERIFY(!f.window->isVisible());
    }

    // Typing into the list changes nothing and beeps.
    void listRefusesTyping() {
        // Two keys are typed, giving two beeps, and the selection does not change.
        RightTriangleDriver f;
        QTest::keyClicks(f.pairList(), QStringLiteral("An"));
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Side a and side b"));
        QCOMPARE(platform().beeps, 2);
    }

    // The minutes-and-seconds dialog writes decimal degrees into the angle box
    // and unticks the box that opened it.
    void minutesAndSecondsDialog() {
        // The script runs while the dialog is open. An empty dialogScripts afterwards shows the
        // dialog was shown and answered.
        RightTriangleDriver f;
        f.pick("Angle B and side a");
        f.type(f.firstInputBox(), "2");
        f.type(f.secondInputBox(), "30.75");
        platform().dialogScripts << [](QDialog& dialog) {
            // The dialog names the angle box it serves by the box's caption.
            QCOMPARE(mx::test::child<QLabel>(&dialog, QStringLiteral("Label1"))->text(), QStringLiteral("Angle B"));
            auto* degrees = mx::test::child<QLineEdit>(&dialog, QStringLiteral("Text1"));
            // Opening the dialog keeps only the whole degrees.
            QCOMPARE(degrees->text(), QStringLiteral("30"));
            QTest::keyClicks(mx::test::child<QLineEdit>(&dialog, QStringLiteral("Text2")), "30");
            mx::test::child<QPushButton>(&dialog, QStringLiteral("Command1"))->click();
        };
        f.minutesSecondsCheck()->click();
        QVERIFY(platform().dialogScripts.isEmpty());
        QVERIFY(!f.minutesSecondsCheck()->isChecked());
        // 30 + 30/60 = 30.5. Unlike a pasted angle, the dialog writes it with no leading space.
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("30.5"));
        f.pressEnter();
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 30.5") + kDegree);
    }

    // The attempts run in order. Minutes at 60 is refused. Seconds at 60 is refused. Then 89° 59'
    // 60" is refused for its seconds rather than its sum, so the 60 check comes first. Finally 90°
    // 59' is refused for its sum.
    void minutesAndSecondsRefusals() {
        RightTriangleDriver f;
        f.pick("Angle C and side b");
        f.type(f.firstInputBox(), "2");
        f.type(f.secondInputBox(), "12.5");
        // Captures this so the script can count platform() messages while the dialog is still
        // open.
        platform().dialogScripts << [this](QDialog& dialog) {
            auto* degrees = mx::test::child<QLineEdit>(&dialog, QStringLiteral("Text1"));
            auto* minutes = mx::test::child<QLineEdit>(&dialog, QStringLiteral("Text2"));
            auto* seconds = mx::test::child<QLineEdit>(&dialog, QStringLiteral("Text3"));
            auto* ok = mx::test::child<QPushButton>(&dialog, QStringLiteral("Command1"));
            QTest::keyClicks(minutes, "60");
            ok->click();
            minutes->clear();
            QTest::keyClicks(seconds, "60");
            ok->click();
            seconds->clear();
            degrees->clear();
            QTest::keyClicks(degrees, "89");
            QTest::keyClicks(minutes, "59");
            QTest::keyClicks(seconds, "60");
            ok->click();
            degrees->clear();
            QTest::keyClicks(degrees, "90");
            seconds->clear();
            ok->click();
            // After four refusals the dialog is still open. Command2 then closes it without
            // writing an angle.
            QVERIFY(dialog.isVisible());
            QCOMPARE(platform().messages.size(), 4);
            mx::test::child<QPushButton>(&dialog, QStringLiteral("Command2"))->click();
        };
        f.minutesSecondsCheck()->click();
        const QString sixty = QStringLiteral(
            "These Values Will Not Work. Neither Minutes NOR\n"
            "Seconds Can Be Equal To, Or Greater Than 60.\"");
        const QString ninety = QStringLiteral(
            "The Sum Of These Values Is Equal To, Or Greater Than 90.\n"
            "Please Re-Check Your Information And Try Again.");
        QCOMPARE(platform().messageTexts(), (QStringList{sixty, sixty, sixty, ninety}));
        // Cancel leaves the whole degrees that the opening kept.
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("12"));
        QVERIFY(!f.minutesSecondsCheck()->isChecked());
    }

    // Leaving and coming back keeps everything; closing resets the window.
    void hiddenWindowKeepsStateClosedOneDoesNot() {
        {
            // "Menu" hides the window without closing it. Destroying this driver leaves the window
            // and its contents in place for the next driver.
            RightTriangleDriver f;
            f.solve("Angle B and side a", "2", "30.5");
            f.action("Menu")->trigger();
            QVERIFY(!f.window->isVisible());
        }
        {
            RightTriangleDriver f;
            QCOMPARE(f.pairList()->currentText(), QStringLiteral("Angle B and side a"));
            QCOMPARE(f.firstInputBox()->text(), QStringLiteral("2"));
            QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 30.5") + kDegree);
            // The area comes from the rounded sides: 1.0151 x 1.7233 / 2 = .87466.
            QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= .87466"));
            f.window->close();
            // Runs the pending deferred deletions, so the closed window is gone before the next
            // driver looks for one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // This driver finds a reset window, back at the first pair with every box empty.
        RightTriangleDriver f;
        QCOMPARE(f.pairList()->currentText(), QStringLiteral("Side a and side b"));
        QVERIFY(f.firstInputBox()->text().isEmpty());
        QVERIFY(f.angleBBox()->text().isEmpty());
        QVERIFY(f.areaLabel()->text().isEmpty());
    }
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
MENSUREX_TEST_MAIN(TestRightTriangleWindowSolve)
#include "tst_righttrianglewindow_solve.moc"
