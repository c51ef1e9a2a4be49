// Tests of the oblique-triangle window's display: the values in their boxes or
// printed on the figure, decimal and degrees/minutes/seconds notation, the
// decimal places, the Edit menu's re-display items, the letters, the echo of
// typed values and the triangle drawn to scale; with screenshots of each mode.
#include <QComboBox>
#include <QFontMetricsF>
#include <QtMath>

#include "base/globals.h"
#include "triangles/oblique/obliquefigure.h"
#include "obliquetrianglewindowdriver.h"

using namespace mx::test;

namespace {
// Degrees, minutes and seconds, each number with its sign blank.
const QString kDms = QStringLiteral("%1") + kDegree + QStringLiteral(" %2' %3\"");

}  // namespace

// Qt Test runs each private slot below as a test function, and every `_data` slot feeds rows to
// the slot of the same name. Each test builds its own `ObliqueTriangleDriver` on top of the shared
// case.
class TestObliqueTriangleWindowDisplay : public QObject {
    Q_OBJECT

    ObliqueTriangleCase case_;
    // Tests go through this to queue dialog scripts before a menu item opens a dialog, and to
    // count the message boxes the window raised.
    ScriptedPlatform& platform() { return case_.platform(); }

private slots:
    // Qt Test calls this before each test function and before each data row, so every test starts
    // from a freshly begun case.
    void init() { case_.begin(); }
    // Runs after each test function or row and closes the case that `init` began.
    void cleanup() { case_.end(); }

    void decimalValuesInBoxes();
    void areaLinePlace_data();
    void areaLinePlace();
    void valuesPrintedWithoutBoxes();
    void sideCPrintedClearOfTheTriangle();
    void degreesMinutesSeconds_data();
    void degreesMinutesSeconds();
    void workingValuesAfterEachNotation();
    void displayItemsBeforeAnySolve();
    void displayItemsRedisplayWithoutSolving();
    void editedInputsShowOnlyReference();
    void decimalPlacesChosen();
    void decimalPlacesCancelled();
    void fewPlaces_data();
    void fewPlaces();
    void typedValuesEchoed();
    void typingWithoutBoxesRedrawsLetters();
    void scaleTriangle_data();
    void scaleTriangle();
    void screenshots_data();
    void screenshots();
    void resultsFitTheirBoxesAt15Places_data();
    void resultsFitTheirBoxesAt15Places();
};

// A long area is pulled back so that it ends 30 twips short of 6804 twips;
// a short one stays at (5160, 2760).
void TestObliqueTriangleWindowDisplay::areaLinePlace_data() {
    // `sideA` is the third input of combination 0 (angle A, angle B, side a).
    QTest::addColumn<QString>("sideA");
    QTest::addColumn<bool>("pulledBack");
    QTest::newRow("short") << QStringLiteral("10") << false;
    // With a = 10000000 the area is about 5.3e13, so its text is long enough to cross the right
    // limit.
    QTest::newRow("long") << QStringLiteral("10000000") << true;
}

// Solves with A = 50, B = 60, so C = 180 - 50 - 60 = 70. The area line must start at its fixed
// place unless its text would run past the limit.
void TestObliqueTriangleWindowDisplay::areaLinePlace() {
    QFETCH(QString, sideA);
    QFETCH(bool, pulledBack);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[0], QStringLiteral("50"), QStringLiteral("60"), sideA);
    // Area = a^2 sin B sin C / (2 sin A), C = 70 degrees.
    const double a = sideA.toDouble();
    const double area = a * a * std::sin(qDegreesToRadians(60.0)) * std::sin(qDegreesToRadians(70.0)) /
                        (2 * std::sin(qDegreesToRadians(50.0)));
    QLabel* line = d.areaLabel();
    QVERIFY(line->text().startsWith(QStringLiteral("Area= ")));
    // The line is worked from the sides as shown (four places), hence the
    // tolerance.
    QVERIFY2(qAbs(line->text().mid(6).toDouble() / area - 1) < 1e-5, qPrintable(line->text()));
    // Positions are given in twips and the label sits in pixels, so 2760 twips / 15 = 184 pixels.
    QCOMPARE(line->y(), 2760 / 15);
    if (pulledBack) {
        QVERIFY(line->x() < 5160 / 15);
        // The right end must lie within one pixel of 6774 / 15 = 451.6, which is 30 twips short of
        // 6804.
        QVERIFY(qAbs(line->x() + line->width() - 6774.0 / 15) <= 1.0);
    } else {
        // A short area keeps its x of 5160 / 15 = 344 pixels.
        QCOMPARE(line->x(), 5160 / 15);
    }
}

// Combination 0 with A = 50, B = 60, a = 10. By the law of sines b = a sin B / sin A, about
// 11.305, and c = a sin C / sin A, about 12.267.
void TestObliqueTriangleWindowDisplay::decimalValuesInBoxes() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[0], QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"));
    const double b = 10 * std::sin(qDegreesToRadians(60.0)) / std::sin(qDegreesToRadians(50.0));
    const double c = 10 * std::sin(qDegreesToRadians(70.0)) / std::sin(qDegreesToRadians(50.0));
    // Whole given values are shown with the blank sign and no decimals, followed by the degree
    // sign for angles.
    QCOMPARE(d.angleABox()->text(), QStringLiteral(" 50") + kDegree);
    QCOMPARE(d.angleBBox()->text(), QStringLiteral(" 60") + kDegree);
    QCOMPARE(d.angleCBox()->text(), QStringLiteral(" 70") + kDegree);
    QCOMPARE(d.sideABox()->text(), QStringLiteral(" 10"));
    // `shown` produces the expected box text for a computed value, so the test does not hard-code
    // the rounding.
    QCOMPARE(d.sideBBox()->text(), shown(b));
    QCOMPARE(d.sideCBox()->text(), shown(c));
    // A, B and a given: bold red; C, b and c computed: regular black.
    for (QLineEdit* box : {d.angleABox(), d.angleBBox(), d.sideABox()}) {
        QVERIFY(ObliqueTriangleDriver::isBold(box));
        QCOMPARE(ObliqueTriangleDriver::textColor(box), kRed);
    }
    for (QLineEdit* box : {d.angleCBox(), d.sideBBox(), d.sideCBox()}) {
        QVERIFY(!ObliqueTriangleDriver::isBold(box));
        QCOMPARE(ObliqueTriangleDriver::textColor(box), kBlack);
    }
    // Nothing printed on the figure but the letters inside the triangle, marked the same way.
    QCOMPARE(d.texts().size(), 6);
    // Finds the text op drawn from exactly (x, y). If there is none it returns a default `Op`, so
    // the comparison that follows fails instead of crashing.
    const auto letter = [&](double x, double y) {
        for (const auto& op : d.texts())
            if (op.from == QPointF(x, y)) return op;
        return mx::PictureBox::Op{};
    };
    // A at the bottom-left spot is given, so it must be red and bold.
    QCOMPARE(letter(850, 2175).text, QStringLiteral("A"));
    QCOMPARE(letter(850, 2175).color, kRed);
    QVERIFY(letter(850, 2175).font.bold());
    // The remaining spots are checked only by colour. Two are given letters (red) and two are
    // computed letters (black).
    QCOMPARE(letter(1775, 600).color, kRed);
    QCOMPARE(letter(2700, 2175).text, QStringLiteral("C"));
    QCOMPARE(letter(2700, 2175).color, kBlack);
    QVERIFY(!letter(2700, 2175).font.bold());
    QCOMPARE(letter(2200, 1275).color, kRed);
    QCOMPARE(letter(1775, 2175).color, kBlack);
    QCOMPARE(letter(1412, 1275).color, kBlack);
}

// "TextOn" starts checked, so this trigger turns the boxes off before the solve. Values are then
// printed beside the figure instead.
void TestObliqueTriangleWindowDisplay::valuesPrintedWithoutBoxes() {
    ObliqueTriangleDriver d;
    d.trigger("TextOn");
    for (QLineEdit* box : d.resultBoxes()) QVERIFY(!box->isVisible());
    // Combination 18 takes three sides; here a = 5, b = 4, c = 3. Since 3^2 + 4^2 = 5^2, A = 90.
    d.solve(kCombinations[18], QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"));
    // B = atan2(4, 3), about 53.130, and C = 90 - B, about 36.870.
    const double B = qRadiansToDegrees(std::atan2(4.0, 3.0));
    const double C = 90 - B;
    // `textsAt` lists every text drawn from that point, so each comparison also proves that
    // nothing else overlaps it.
    QCOMPARE(d.textsAt(200, 2400), QStringList{QStringLiteral("A= 90") + kDegree});
    QCOMPARE(d.textsAt(1750, 200), QStringList{QStringLiteral("B=") + shown(B) + kDegree});
    QCOMPARE(d.textsAt(3200, 2400), QStringList{QStringLiteral("C=") + shown(C) + kDegree});
    QCOMPARE(d.textsAt(2500, 1125), QStringList{QStringLiteral("a= 5")});
    QCOMPARE(d.textsAt(1750, 2700), QStringList{QStringLiteral("b= 4")});
    QCOMPARE(d.textsAt(775, 1400), QStringList{QStringLiteral("c= 3")});
    QCOMPARE(d.texts().size(), 6);
    // Three sides given: a, b, c bold red; the angles regular black.
    QCOMPARE(d.textOp(QStringLiteral("a= 5")).color, kRed);
    QVERIFY(d.textOp(QStringLiteral("a= 5")).font.bold());
    QCOMPARE(d.textOp(QStringLiteral("A= 90") + kDegree).color, kBlack);
    QVERIFY(!d.textOp(QStringLiteral("A= 90") + kDegree).font.bold());
    // The hidden boxes were not filled.
    for (QLineEdit* box : d.resultBoxes()) QVERIFY(box->text().isEmpty());
    // The exact area 3 * 4 / 2 = 6 is printed as 6.00000.
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= 6.00000"));
}

// A long "c=" label must move left of its usual x of 775 without going below 0, so that it does
// not cross the triangle's left side.
void TestObliqueTriangleWindowDisplay::sideCPrintedClearOfTheTriangle() {
    ObliqueTriangleDriver d;
    d.trigger("TextOn");
    d.solve(kCombinations[18], QStringLiteral("12.3456"), QStringLiteral("14.5678"), QStringLiteral("13.4567"));
    const mx::PictureBox::Op op = d.textOp(QStringLiteral("c= 13.4567"));
    QCOMPARE(op.text, QStringLiteral("c= 13.4567"));
    QCOMPARE(op.from.y(), 1400.0);
    QVERIFY(op.from.x() < 775);
    QVERIFY(op.from.x() >= 0);
    // Where the text ends, the triangle's left side lies further right at every height of the line.
    QFont f = op.font;
    // Sets the pixel size to point size times 20 (20 twips to a point). The metrics below are then
    // in the same twip units as the op positions.
    f.setPixelSize(int(std::lround(f.pointSizeF() * 20)));
    const QFontMetricsF fm(f);
    const double end = op.from.x() + fm.horizontalAdvance(op.text);
    // The left side runs from (750, 2350.5) up to (1850, 445.5), so x = 750 + (2350.5 - y) * 1100
    // / 1905. It is furthest left at the bottom of the text line, y = 1400 + height. For a height
    // of 200 that gives x of about 1183.
    const double sideAtBottom = 750 + (2350.5 - (1400 + fm.height())) * 1100 / 1905;
    QVERIFY2(end < sideAtBottom, qPrintable(QStringLiteral("%1 %2").arg(end).arg(sideAtBottom)));
    // A short value keeps its place.
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    // "c= 5" is short enough to stay at the usual x of 775.
    QCOMPARE(d.textsAt(775, 1400), QStringList{QStringLiteral("c= 5")});
}

// Each row gives angle A and the degrees/minutes/seconds text expected for it. Every number
// carries a blank sign.
void TestObliqueTriangleWindowDisplay::degreesMinutesSeconds_data() {
    QTest::addColumn<QString>("angleA");
    QTest::addColumn<QString>("text");
    QTest::newRow("30") << "30" << kDms.arg(" 30", " 0", " 0");
    QTest::newRow("30.5") << "30.5" << kDms.arg(" 30", " 30", " 0");
    // 0.51 * 60 = 30.6 minutes, so 30'. Then 0.6 * 60 = 36".
    QTest::newRow("1.51") << "1.51" << kDms.arg(" 1", " 30", " 36");
    // In floating point 10.2 - 10 is just under 0.2, so minutes come out just under 12. They must
    // be rounded up to 12' 0" rather than shown as 11' 59.9999".
    QTest::newRow("10.2 carries seconds") << "10.2" << kDms.arg(" 10", " 12", " 0");
    // The seconds round up to 60, which carries into the minutes and then into the degrees, giving
    // 60° 0' 0".
    QTest::newRow("carries into degrees") << "59.99999999" << kDms.arg(" 60", " 0", " 0");
    // 0.123456 * 60 = 7.40736, so 7'. Then 0.40736 * 60 = 24.4416", shown to four places.
    QTest::newRow("seconds rounded") << "45.123456" << kDms.arg(" 45", " 7", " 24.4416");
}

void TestObliqueTriangleWindowDisplay::degreesMinutesSeconds() {
    QFETCH(QString, angleA);
    QFETCH(QString, text);
    ObliqueTriangleDriver d;
    // Switches to degrees/minutes/seconds before solving, so the first display already uses that
    // notation.
    d.trigger("DIDMSO");
    d.solve(kCombinations[0], angleA, QStringLiteral("60"), QStringLiteral("10"));
    QCOMPARE(d.angleABox()->text(), text);
    QVERIFY(ObliqueTriangleDriver::isBold(d.angleABox()));
    QCOMPARE(d.angleBBox()->text(), kDms.arg(" 60", " 0", " 0"));
    QCOMPARE(d.sideABox()->text(), QStringLiteral(" 10"));
    // Printed on the figure the same way.
    d.trigger("TextOn");
    // The printed label is "A=" followed by exactly the box text, including its blank sign.
    QCOMPARE(d.textsAt(200, 2400), QStringList{QStringLiteral("A=") + text});
}

// Solves a = 3, b = 4.000001, c = 5, a right angle at C. The test follows the working values in
// `Results` through each switch of notation.
void TestObliqueTriangleWindowDisplay::workingValuesAfterEachNotation() {
    ObliqueTriangleDriver d;
    const mx::oblique::Results& r = mx::oblique::results();
    // cos B = a / c = 3 / 5 = 0.6, so B is about 53.1301 degrees.
    const double B = qRadiansToDegrees(std::acos(0.6));  // opposite b = 4, beside a = 3
    // Solved in degrees, minutes and seconds: the working angles are the solved
    // ones, the sides the shown ones.
    d.trigger("DIDMSO");
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4.000001"), QStringLiteral("5"));
    // At the default four places 4.000001 shows as 4, and the working side is that shown value,
    // not the typed one.
    QCOMPARE(d.sideBBox()->text(), QStringLiteral(" 4"));
    QCOMPARE(r.working.b, 4.0);
    QCOMPARE(r.working.B, r.full.B);
    // The solved B comes from b = 4.000001, so it differs from acos(0.6) by less than 1e-3.
    QVERIFY(std::fabs(r.full.B - B) < 1e-3);
    const QString dmsB = d.angleBBox()->text();
    // 0.1301 degrees * 60 = 7.8 minutes, so 7'. Then 0.8 * 60 is about 48", so the seconds start
    // with "48.".
    QVERIFY(dmsB.startsWith(QStringLiteral(" 53") + kDegree + QStringLiteral("  7'  48.")));
    // In decimal degrees the angles are rounded as well.
    d.trigger("DIDMSO");
    QCOMPARE(r.working.B, 53.1301);
    QCOMPARE(d.angleBBox()->text(), QStringLiteral(" 53.1301") + kDegree);
    // Back in degrees, minutes and seconds the display leaves the angles alone.
    d.trigger("DIDMSO");
    QCOMPARE(r.working.B, 53.1301);
    QCOMPARE(d.angleBBox()->text(), dmsB);
}

// Values are typed but never solved, so the display items redraw only the reference triangle
// (three lines) and leave the computed boxes empty.
void TestObliqueTriangleWindowDisplay::displayItemsBeforeAnySolve() {
    ObliqueTriangleDriver d;
    d.type(d.firstInputBox(), QStringLiteral("40"));
    d.type(d.secondInputBox(), QStringLiteral("60"));
    d.type(d.thirdInputBox(), QStringLiteral("7"));
    d.trigger("DIDMSO");
    QVERIFY(d.checked("DIDMSO"));
    QCOMPARE(d.lines().size(), 3);
    for (QLineEdit* box : {d.angleCBox(), d.sideBBox(), d.sideCBox()}) QVERIFY(box->text().isEmpty());
    // Text On off: the boxes hide, the letters move outside the triangle.
    d.trigger("TextOn");
    QVERIFY(!d.checked("TextOn"));
    for (QLineEdit* box : d.resultBoxes()) QVERIFY(!box->isVisible());
    QCOMPARE(d.textsAt(200, 2400), QStringList{QStringLiteral("A")});
    QCOMPARE(d.textsAt(775, 1400), QStringList{QStringLiteral("c")});
    QCOMPARE(d.textOp(QStringLiteral("A")).color, kRed);
    QCOMPARE(d.textOp(QStringLiteral("C")).color, kBlack);
    d.trigger("TextOn");
    for (QLineEdit* box : d.resultBoxes()) QVERIFY(box->isVisible());
    QCOMPARE(d.textsAt(850, 2175), QStringList{QStringLiteral("A")});
    // Round Numbers opens its dialog and leaves the figure as it was.
    platform().dialogScripts << chooseRoundNumbers(QStringLiteral("7"));
    d.trigger("RNO");
    QVERIFY(platform().dialogScripts.isEmpty());
    QCOMPARE(mx::globals().obliqueTriangleRounding, QStringLiteral("7"));
    QCOMPARE(d.lines().size(), 3);
    QCOMPARE(d.texts().size(), 6);
    // Nothing was solved, so even after a new rounding is chosen there is no area line.
    QVERIFY(d.areaLabel()->text().isEmpty());
}

// After a 3-4-5 solve, each input edit clears the area line. Typing the old value back lets the
// display items redraw the stored triangle without solving again.
void TestObliqueTriangleWindowDisplay::displayItemsRedisplayWithoutSolving() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    // The inputs are edited back to what they were: the area line is gone, the
    // stored triangle is what a display item shows, nothing is solved again.
    d.type(d.thirdInputBox(), QStringLiteral("6"));
    d.type(d.thirdInputBox(), QStringLiteral("5"));
    QVERIFY(d.areaLabel()->text().isEmpty());
    d.trigger("DIDMSO");
    // With c = 5 opposite C, C = 90, which is shown as 90° 0' 0".
    QCOMPARE(d.angleCBox()->text(), kDms.arg(" 90", " 0", " 0"));
    // Six lines: three for the reference triangle and three for the triangle drawn to scale.
    QCOMPARE(d.lines().size(), 6);
    QVERIFY(d.areaLabel()->text().isEmpty());
    d.trigger("TextOn");
    QCOMPARE(d.textsAt(3200, 2400), QStringList{QStringLiteral("C=") + kDms.arg(" 90", " 0", " 0")});
    QCOMPARE(d.lines().size(), 6);
    // No message box appears, so neither redraw tried to solve.
    QCOMPARE(platform().messages.size(), 0);
}

// Emptying an input after a solve leaves only the reference triangle and the bare letters. Later
// display toggles keep it that way.
void TestObliqueTriangleWindowDisplay::editedInputsShowOnlyReference() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    d.type(d.secondInputBox(), QString());
    d.trigger("TextOn");
    QCOMPARE(d.lines().size(), 3);
    QCOMPARE(d.texts().size(), 6);
    QCOMPARE(d.textsAt(200, 2400), QStringList{QStringLiteral("A")});
    d.trigger("DIDMSO");
    QCOMPARE(d.lines().size(), 3);
    // Typed again, the next toggle brings the values back.
    d.type(d.secondInputBox(), QStringLiteral("4"));
    d.trigger("DIDMSO");
    QCOMPARE(d.textsAt(2500, 1125), QStringList{QStringLiteral("a= 3")});
}

// The notation is set to DMS before solving, then 7 places are chosen. The test checks that the
// redisplay uses the new places in both notations.
void TestObliqueTriangleWindowDisplay::decimalPlacesChosen() {
    ObliqueTriangleDriver d;
    d.trigger("DIDMSO");
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    platform().dialogScripts << chooseRoundNumbers(QStringLiteral("7"));
    d.trigger("RNO");
    QCOMPARE(mx::globals().obliqueTriangleRounding, QStringLiteral("7"));
    const double B = qRadiansToDegrees(std::acos(0.6));
    // ((53.1301 - 53) * 60 - 7) * 60 is about 48.367 seconds, shown here to seven places.
    const double seconds = ((B - 53) * 60 - 7) * 60;
    QCOMPARE(d.angleBBox()->text(), kDms.arg(" 53", " 7", shown(seconds, 7)));
    d.trigger("DIDMSO");
    QCOMPARE(d.angleBBox()->text(), shown(B, 7) + kDegree);
    // A = 90 - B, about 36.8699, since A is opposite a = 3 and C is the right angle.
    QCOMPARE(d.angleABox()->text(), shown(90 - B, 7) + kDegree);
    QCOMPARE(d.sideCBox()->text(), QStringLiteral(" 5"));
    // The dialog stays loaded: the next showing offers the list once.
    platform().dialogScripts << [](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("Combo1"));
        // The combo must hold 15 entries, not a doubled list, and must keep the last choice of 7.
        QCOMPARE(list->count(), 15);
        QCOMPARE(list->currentText(), QStringLiteral("7"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
    d.trigger("RNO");
    QVERIFY(platform().dialogScripts.isEmpty());
}

// The dialog is cancelled, so the rounding stays at "4" and the boxes keep their text.
void TestObliqueTriangleWindowDisplay::decimalPlacesCancelled() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    const QString before = d.angleBBox()->text();
    // The inputs are emptied: the re-display after the dialog does not look at them.
    d.type(d.firstInputBox(), QString());
    // The second argument `false` makes the script cancel the dialog instead of accepting it.
    platform().dialogScripts << chooseRoundNumbers(QStringLiteral("2"), false);
    d.trigger("RNO");
    QCOMPARE(mx::globals().obliqueTriangleRounding, QStringLiteral("4"));
    QCOMPARE(d.angleBBox()->text(), before);
    // The triangle drawn to scale stays even though an input is now empty, because a cancelled
    // dialog does not redraw.
    QCOMPARE(d.lines().size(), 6);
}

void TestObliqueTriangleWindowDisplay::fewPlaces_data() {
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("sideA");
    QTest::addColumn<QString>("angleA");
    QTest::addColumn<QString>("shownSide");
    QTest::addColumn<QString>("shownAngle");
    // With one place, 1.25 and 2.25 round up to 1.3 and 2.3.
    QTest::newRow("one place") << "1" << "1.25" << "2.25" << " 1.3" << " 2.3";
    // With four places, 0.5 shows as " .5" with no leading zero, and 10 shows as " 10" with no
    // decimals.
    QTest::newRow("four places") << "4" << "0.5" << "10" << " .5" << " 10";
}

void TestObliqueTriangleWindowDisplay::fewPlaces() {
    QFETCH(QString, places);
    QFETCH(QString, sideA);
    QFETCH(QString, angleA);
    QFETCH(QString, shownSide);
    QFETCH(QString, shownAngle);
    ObliqueTriangleDriver d;
    platform().dialogScripts << chooseRoundNumbers(places);
    d.trigger("RNO");
    // A = angleA, B = 60, a = sideA, solved after the rounding was chosen.
    d.solve(kCombinations[0], angleA, QStringLiteral("60"), sideA);
    QCOMPARE(d.sideABox()->text(), shownSide);
    QCOMPARE(d.angleABox()->text(), shownAngle + kDegree);
    d.trigger("TextOn");
    QCOMPARE(d.textsAt(2500, 1125), QStringList{QStringLiteral("a=") + shownSide});
}

// After a solve, the user picks combination 9 and types new values. Each typed value is echoed
// raw, with no blank sign, into its box in bold red.
void TestObliqueTriangleWindowDisplay::typedValuesEchoed() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    d.pick(kCombinations[9]);
    d.type(d.firstInputBox(), QStringLiteral("30"));
    d.type(d.thirdInputBox(), QStringLiteral("10"));
    // For this combination the second input is side a and the third is side b, so 6 lands in side
    // a's box and 10 in side b's box.
    d.type(d.secondInputBox(), QStringLiteral("6"));
    QCOMPARE(d.angleABox()->text(), QStringLiteral("30"));
    QCOMPARE(d.sideABox()->text(), QStringLiteral("6"));
    QCOMPARE(d.sideBBox()->text(), QStringLiteral("10"));
    for (QLineEdit* box : {d.angleABox(), d.sideABox(), d.sideBBox()}) {
        QVERIFY(ObliqueTriangleDriver::isBold(box));
        QCOMPARE(ObliqueTriangleDriver::textColor(box), kRed);
    }
    // The boxes of the old solve that are not inputs here are emptied.
    for (QLineEdit* box : {d.angleBBox(), d.angleCBox(), d.sideCBox()}) QVERIFY(box->text().isEmpty());
    QCOMPARE(d.textOp(QStringLiteral("A")).color, kRed);
    QCOMPARE(d.textOp(QStringLiteral("a")).color, kRed);
    QCOMPARE(d.textOp(QStringLiteral("b")).color, kRed);
    QCOMPARE(d.textOp(QStringLiteral("B")).color, kBlack);
    QCOMPARE(d.textOp(QStringLiteral("C")).color, kBlack);
    QCOMPARE(d.textOp(QStringLiteral("c")).color, kBlack);
    QVERIFY(!d.textOp(QStringLiteral("c")).font.bold());
}

// Typing with the boxes hidden redraws only the reference triangle and the bare letters. It also
// clears the unit and area labels and enables both unit items again.
void TestObliqueTriangleWindowDisplay::typingWithoutBoxesRedrawsLetters() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    d.trigger("Inches2Millimeters");
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    d.trigger("TextOn");
    // The box was filled by the solve before "TextOn" was turned off.
    const QString sideC = d.sideCBox()->text();
    QVERIFY(!sideC.isEmpty());
    d.type(d.secondInputBox(), QString());
    QCOMPARE(d.lines().size(), 3);
    QCOMPARE(d.texts().size(), 6);
    QCOMPARE(d.textsAt(1750, 200), QStringList{QStringLiteral("B")});
    // The hidden box keeps its old text; only the figure is redrawn.
    QCOMPARE(d.sideCBox()->text(), sideC);
    QVERIFY(d.unitLabel()->text().isEmpty());
    QVERIFY(d.areaLabel()->text().isEmpty());
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
}

// `item` is the 1-based combination number, so `kCombinations[item - 1]` is used. The points are
// the expected vertices A', C', B' of the triangle drawn to scale on the base line y.
void TestObliqueTriangleWindowDisplay::scaleTriangle_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("t3");
    QTest::addColumn<QPointF>("a");  // A'
    QTest::addColumn<QPointF>("c");  // C'
    QTest::addColumn<QPointF>("b");  // B'
    const double y = 2350.5;
    // Side a is drawn as 2200 twips. For the equilateral case the base runs from 4000 to 6200, and
    // B' rises 2200 * sqrt(3) / 2, about 1905.3.
    QTest::newRow("a = b = c") << 19 << "2" << "2" << "2" << QPointF(4000, y) << QPointF(6200, y)
                               << QPointF(5100, y - 2200 * std::sqrt(3.0) / 2);
    // With a = 5 drawn as 2200 the scale is 440, so b = 4 gives 1760 along the base and c = 3
    // gives 1320 upward.
    QTest::newRow("3-4-5, A = 90") << 19 << "5" << "4" << "3" << QPointF(4000, y) << QPointF(4000 + 1760, y)
                                   << QPointF(4000, y - 1320);
    // With b = c = 1 and A = 120, a = sqrt(3), so each side is 2200 / sqrt(3), about 1270.2. Here
    // the base starts at 5000.
    const double l = 2200 / std::sqrt(3.0);
    QTest::newRow("A = 120, b = c = 1") << 12 << "120" << "1" << "1" << QPointF(5000, y) << QPointF(5000 + l, y)
                                        << QPointF(5000 - l / 2, y - l * std::sqrt(3.0) / 2);
    // a = 2 sin 52.5, about 1.5867, so l105 is about 1386.5. At 105 degrees the base still starts
    // at 4000, while at 106 it starts at 5000.
    const double a105 = 2 * std::sin(qDegreesToRadians(52.5));
    const double l105 = 2200 / a105;
    QTest::newRow("A = 105") << 12 << "105" << "1" << "1" << QPointF(4000, y) << QPointF(4000 + l105, y)
                             << QPointF(4000 + l105 * std::cos(qDegreesToRadians(105.0)),
                                        y - l105 * std::sin(qDegreesToRadians(105.0)));
    const double a106 = 2 * std::sin(qDegreesToRadians(53.0));
    const double l106 = 2200 / a106;
    QTest::newRow("A = 106") << 12 << "106" << "1" << "1" << QPointF(5000, y) << QPointF(5000 + l106, y)
                             << QPointF(5000 + l106 * std::cos(qDegreesToRadians(106.0)),
                                        y - l106 * std::sin(qDegreesToRadians(106.0)));
    // Wide obtuse: from 5000 the base would run past the box's right edge; it
    // ends at the free part's right end (6732) instead.
    const QPointF B(0.5 * std::cos(qDegreesToRadians(106.0)), 0.5 * std::sin(qDegreesToRadians(106.0)));
    // With A at the origin and C at (10, 0), `aw` is the length of a. The scale is 2200 / aw,
    // which gives lb for b and lc for c.
    const double aw = std::hypot(B.x() - 10, B.y());
    const double lb = 2200 * 10 / aw, lc = 2200 * 0.5 / aw;
    QTest::newRow("wide obtuse") << 12 << "106" << "10" << ".5" << QPointF(6732 - lb, y) << QPointF(6732, y)
                                 << QPointF(6732 - lb + lc * std::cos(qDegreesToRadians(106.0)),
                                            y - lc * std::sin(qDegreesToRadians(106.0)));
    // Nearly flat at A: B' would reach back into the reference triangle; it
    // starts at the free part's left end (3400) instead.
    const QPointF Bn(std::cos(qDegreesToRadians(179.0)), std::sin(qDegreesToRadians(179.0)));
    // a is about 1.0100, so lcn is about 2178. x0 is then about 5578, which puts B' at x = 3400.
    const double an = std::hypot(Bn.x() - 0.01, Bn.y());
    const double lbn = 2200 * 0.01 / an, lcn = 2200 / an;
    const double x0 = 3400 - lcn * std::cos(qDegreesToRadians(179.0));
    QTest::newRow("needle obtuse") << 12 << "179" << ".01" << "1" << QPointF(x0, y) << QPointF(x0 + lbn, y)
                                   << QPointF(3400, y - lcn * std::sin(qDegreesToRadians(179.0)));
}

// Combination 0 is not used here; each row's `item` selects its combination.
void TestObliqueTriangleWindowDisplay::scaleTriangle() {
    QFETCH(int, item);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, t3);
    QFETCH(QPointF, a);
    QFETCH(QPointF, c);
    QFETCH(QPointF, b);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[item - 1], t1, t2, t3);
    QCOMPARE(platform().messages.size(), 0);
    const auto lines = d.lines();
    QCOMPARE(lines.size(), 6);
    // The reference triangle first, then A' -> C' -> B' -> A' in blue.
    QCOMPARE(lines[0].from, QPointF(750, 2350.5));
    QCOMPARE(lines[0].to, QPointF(1850, 445.5));
    QCOMPARE(lines[2].to, QPointF(750, 2350.5));
    // Vertices are compared within 0.01 twips, and the message prints both points to three
    // decimals.
    auto near = [](QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()) < 0.01; };
    auto str = [](QPointF p) { return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3); };
    QVERIFY2(near(lines[3].from, a), qPrintable(str(lines[3].from) + " vs " + str(a)));
    QVERIFY2(near(lines[3].to, c), qPrintable(str(lines[3].to) + " vs " + str(c)));
    QVERIFY2(near(lines[4].to, b), qPrintable(str(lines[4].to) + " vs " + str(b)));
    QVERIFY(near(lines[5].to, a));
    for (int i = 3; i < 6; ++i) QCOMPARE(lines[i].color, kBlue);
    // Inside the box, clear of the reference triangle.
    for (int i = 3; i < 6; ++i) {
        // Each line of the triangle drawn to scale ends no further right than 6852 and right of
        // 2950, and never above the top edge.
        QVERIFY(lines[i].to.x() <= 6852 && lines[i].to.x() > 2950);
        QVERIFY(lines[i].to.y() >= 0);
    }
}

// Three scenes times four display modes give twelve rows.
void TestObliqueTriangleWindowDisplay::screenshots_data() {
    QTest::addColumn<bool>("textOn");
    QTest::addColumn<bool>("dms");
    QTest::addColumn<QString>("scene");
    for (const char* scene : {"wide", "second", "obtuse-c"}) {
        QTest::addRow("%s text on decimal", scene) << true << false << QString::fromLatin1(scene);
        QTest::addRow("%s text off decimal", scene) << false << false << QString::fromLatin1(scene);
        QTest::addRow("%s text on dms", scene) << true << true << QString::fromLatin1(scene);
        QTest::addRow("%s text off dms", scene) << false << true << QString::fromLatin1(scene);
    }
}

// After a solved obtuse triangle in each display mode: look at them.
void TestObliqueTriangleWindowDisplay::screenshots() {
    QFETCH(bool, textOn);
    QFETCH(bool, dms);
    QFETCH(QString, scene);
    ObliqueTriangleDriver d;
    // "TextOn" and "DIDMSO" are both toggles, so each is triggered only when its row needs the
    // non-default mode.
    if (!textOn) d.trigger("TextOn");
    if (dms) d.trigger("DIDMSO");
    if (scene == QLatin1String("wide")) {
        // Wide and obtuse at A: drawn to scale it would run past the box's right edge.
        d.solve(kCombinations[11], QStringLiteral("112.5"), QStringLiteral("10.75"), QStringLiteral("3.125"));
    } else if (scene == QLatin1String("second")) {
        // The obtuse second triangle of "Angle A, side a, side b", in millimetres.
        d.solve(kCombinations[9], QStringLiteral("25"), QStringLiteral("5.5"), QStringLiteral("10.25"));
        // Ticking the check box switches to the second triangle before the unit change redraws.
        QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
        d.trigger("Inches2Millimeters");
        QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    } else {
        // Obtuse at C with long values, in millimetres.
        d.solve(kCombinations[18], QStringLiteral("3.0625"), QStringLiteral("4.125"), QStringLiteral("6.5"));
        d.trigger("Inches2Millimeters");
        QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    }
    QCOMPARE(platform().messages.size(), 0);
    QVERIFY(!d.areaLabel()->text().isEmpty());
    // The file name is built from scene and mode, for example "form2-wide-textoff-dms".
    const QString name = QStringLiteral("form2-%1-%2-%3").arg(scene, textOn ? "texton" : "textoff", dms ? "dms" : "decimal");
    saveScreenshot(d.window, name);
    // The to-scale triangle stays inside the figure.
    for (const auto& op : d.lines()) QVERIFY(op.to.x() <= 6852 && op.from.x() <= 6852);
}

// No result box cuts a value the window writes into it: at 15 places, the
// longest a value gets, in decimal degrees and in minutes and seconds.
void TestObliqueTriangleWindowDisplay::resultsFitTheirBoxesAt15Places_data() {
    // `combination` is 1-based like `item` above. Five cases in each of two notations give ten
    // rows.
    QTest::addColumn<int>("combination");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("dms");
    for (bool dms : {false, true}) {
        const char* notation = dms ? "dms" : "decimal";
        QTest::addRow("three sides, %s", notation) << 19 << QStringList{"7", "5.3", "3.1"} << dms;
        QTest::addRow("long sides, %s", notation) << 19 << QStringList{"98765.4321", "87654.321", "12345.6789"} << dms;
        QTest::addRow("short sides, %s", notation) << 19 << QStringList{".000123", ".000456", ".000399"} << dms;
        // Combination 1 takes two angles and a side; 33.3333333 + 77.7777777 leaves C at about
        // 68.889.
        QTest::addRow("two angles, %s", notation) << 1 << QStringList{"33.3333333", "77.7777777", "123.456789"} << dms;
        QTest::addRow("second solution, %s", notation) << 10 << QStringList{"30", "6", "10"} << dms;
    }
}

void TestObliqueTriangleWindowDisplay::resultsFitTheirBoxesAt15Places() {
    QFETCH(int, combination);
    QFETCH(QStringList, inputs);
    QFETCH(bool, dms);
    ObliqueTriangleDriver d;
    // Fifteen places are chosen before any solve, so every value is written at that length.
    platform().dialogScripts << chooseRoundNumbers(QStringLiteral("15"));
    d.trigger("RNO");
    QCOMPARE(mx::globals().obliqueTriangleRounding, QStringLiteral("15"));
    if (dms) d.trigger("DIDMSO");
    d.solve(kCombinations[combination - 1], inputs[0], inputs[1], inputs[2]);
    QCOMPARE(platform().messages.size(), 0);
    // `cutReport` is given the six result box names. Its returned text must be empty, and
    // otherwise it becomes the failure message.
    const QString problem = d.cutReport({"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}, 16);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    saveScreenshot(d.window, ObliqueTriangleDriver::screenshotName(QStringLiteral("form2_15places_")));
}

MENSUREX_TEST_MAIN(TestObliqueTriangleWindowDisplay)
#include "tst_obliquetrianglewindow_display.moc"
