// The right-triangle window's display switches and figure: degrees/minutes/
// seconds, "Text On", "Display Shape", the decimal places, the echo of typed
// inputs, the to-scale triangle, and screenshots of every display mode.
#include <QDialog>
#include <QTest>
#include <cmath>

#include "base/globals.h"
#include "righttrianglewindowdriver.h"
#include "triangles/right/rightresults.h"

using mx::PictureBox;
using mx::test::RightTriangleDriver;
using mx::test::kBlack;
using mx::test::kBlue;
using mx::test::kDegree;
using mx::test::kGrey;
using mx::test::kRed;
using mx::test::kWhite;

namespace {

QStringList boxTexts(const RightTriangleDriver& f) {
    QStringList out;
    for (QLineEdit* box : f.resultBoxes()) out << box->text();
    return out;
}

}  // namespace

class TestRightTriangleWindowDisplay : public QObject {
    Q_OBJECT

private:
    mx::test::RightTriangleCase case_;
    mx::test::ScriptedPlatform& platform() { return case_.platform(); }

private slots:
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void degreesMinutesSeconds_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QString>("angleB");
        QTest::addColumn<QString>("angleC");
        const QString d = kDegree;
        QTest::newRow("30.5") << "Angle B and side a" << "2" << "30.5"
                              << " 30" + d + "  30'  0\"" << " 59" + d + "  30'  0\"";
        // atan(3/4) = 36.8698976458 degrees = 36 52' 11.6315"; C = 53 7' 48.3685".
        QTest::newRow("3-4-5") << "Side a and side b" << "5" << "3"
                               << " 36" + d + "  52'  11.6315\"" << " 53" + d + "  7'  48.3685\"";
        // 10.2 degrees: 11 minutes and seconds a hair under 60 carry to 12' 0".
        QTest::newRow("carry") << "Angle B and side b" << "1" << "10.2"
                               << " 10" + d + "  12'  0\"" << " 79" + d + "  48'  0\"";
    }
    void degreesMinutesSeconds() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QString, angleB);
        QFETCH(QString, angleC);
        RightTriangleDriver f;
        f.solve(pair, input1, input2);
        const QString decimalB = f.angleBBox()->text();
        const QString area = f.areaLabel()->text();

        f.action("DIDMS")->trigger();
        QVERIFY(f.action("DIDMS")->isChecked());
        QCOMPARE(f.angleABox()->text(), QStringLiteral("90"));
        QCOMPARE(f.angleBBox()->text(), angleB);
        QCOMPARE(f.angleCBox()->text(), angleC);
        // The toggle does not recalculate and leaves the area line alone.
        QCOMPARE(f.areaLabel()->text(), area);

        f.action("DIDMS")->trigger();
        QCOMPARE(f.angleABox()->text(), QStringLiteral("90") + kDegree);
        QCOMPARE(f.angleBBox()->text(), decimalB);
    }

    // The given values keep their marking in degrees/minutes/seconds.
    void dmsMarksGivenAngle() {
        RightTriangleDriver f;
        f.action("DIDMS")->trigger();
        f.solve("Angle B and side a", "2", "30.5");
        QVERIFY(RightTriangleDriver::isBold(f.angleABox()));
        QVERIFY(RightTriangleDriver::isBold(f.angleBBox()));
        QCOMPARE(RightTriangleDriver::textColor(f.angleBBox()), kRed);
        QVERIFY(!RightTriangleDriver::isBold(f.angleCBox()));
        QCOMPARE(RightTriangleDriver::textColor(f.angleCBox()), kBlack);
        QVERIFY(RightTriangleDriver::isBold(f.sideABox()));
        QVERIFY(!RightTriangleDriver::isBold(f.sideBBox()));
        QVERIFY(!RightTriangleDriver::isBold(f.sideCBox()));
    }

    // Before any successful solve the toggles only move their check marks.
    void togglesBeforeAnySolve() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "3", "5");  // refused
        f.type(f.firstInputBox(), "5");
        f.type(f.secondInputBox(), "3");
        f.action("DIDMS")->trigger();
        QVERIFY(f.action("DIDMS")->isChecked());
        QCOMPARE(boxTexts(f), (QStringList{"", "", "", "5", "3", ""}));
        f.action("TextOn")->trigger();
        QVERIFY(!f.action("TextOn")->isChecked());
        QVERIFY(f.angleABox()->isHidden());
        QVERIFY(f.textOps(QStringLiteral("A= 90") + kDegree).isEmpty());
        // The reference figure with the outside letters.
        QCOMPARE(f.textOps(QStringLiteral("B")).size(), 1);
        QCOMPARE(f.textOps(QStringLiteral("B")).first().from, QPointF(1500, 400));
        const int opsBefore = f.picture()->ops().size();
        f.action("ShapeR")->trigger();
        QVERIFY(!f.action("ShapeR")->isChecked());
        QCOMPARE(f.picture()->ops().size(), opsBefore);
        QVERIFY(platform().messages.size() == 1);
    }

    // With "Text On" off the values are printed on the figure; the hidden
    // boxes keep their last texts.
    void textOffPrintsValues_data() {
        QTest::addColumn<bool>("dms");
        QTest::addColumn<QStringList>("texts");
        const QString d = kDegree;
        QTest::newRow("decimal") << false
                                 << QStringList{"A= 90" + d, "B=36.8699" + d, "C=53.1301" + d,
                                                "a= 5", "b= 3", "c= 4"};
        QTest::newRow("dms") << true
                             << QStringList{"A= 90" + d, "B= 36" + d + "  52'  11.6315\"",
                                            "C= 53" + d + "  7'  48.3685\"", "a= 5", "b= 3", "c= 4"};
    }
    void textOffPrintsValues() {
        QFETCH(bool, dms);
        QFETCH(QStringList, texts);
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        const QStringList boxesBefore = boxTexts(f);
        if (dms) f.action("DIDMS")->trigger();
        f.action("TextOn")->trigger();
        for (QLineEdit* box : f.resultBoxes()) QVERIFY(box->isHidden());
        QCOMPARE(boxTexts(f).at(0), dms ? QStringLiteral("90") : boxesBefore.at(0));

        QCOMPARE(f.picture()->texts(), texts);
        const QList<QPointF> points = {{1500, 2750}, {1500, 400}, {3750, 2750},
                                       {2850, 1475}, {2675, 2950}, {500, 1575}};
        const QList<bool> given = {true, false, false, true, true, false};
        for (int i = 0; i < 6; ++i) {
            const auto op = f.textOps(texts.at(i)).first();
            QCOMPARE(op.from, points.at(i));
            QCOMPARE(op.font.bold(), given.at(i));
            QCOMPARE(op.color, given.at(i) ? kRed : kBlack);
        }

        // New inputs and a new solve with "Text On" off leave the boxes as they were.
        f.type(f.firstInputBox(), "10");
        f.type(f.secondInputBox(), "6");
        f.pressEnter();
        QCOMPARE(f.textOps(QStringLiteral("a= 10")).size(), 1);
        QCOMPARE(f.textOps(QStringLiteral("c= 8")).size(), 1);
        QCOMPARE(f.sideABox()->text(), QStringLiteral(" 5"));
        QCOMPARE(f.sideCBox()->text(), QStringLiteral(" 4"));

        // Back on: the boxes show the last results, the letters sit inside the triangle.
        f.action("TextOn")->trigger();
        QVERIFY(!f.angleABox()->isHidden());
        QCOMPARE(f.sideABox()->text(), QStringLiteral(" 10"));
        QCOMPARE(f.textOps(QStringLiteral("a")).first().from, QPointF(2650, 1475));
        QCOMPARE(f.textOps(QStringLiteral("B")).first().from, QPointF(1610, 700));
    }

    // A long area is pulled back so that it ends 30 twips short of the
    // figure's border (6564 twips); a short one stays where it was put.
    void areaLinePlace_data() {
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("pulledBack");
        QTest::newRow("short") << "5" << "3" << "Area= 6.00000" << false;
        QTest::newRow("long") << "50000000" << "30000000" << "Area= 600000000000000.00000" << true;
    }
    void areaLinePlace() {
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QString, area);
        QFETCH(bool, pulledBack);
        RightTriangleDriver f;
        f.solve("Side a and side b", sideA, sideB);
        QLabel* line = f.areaLabel();
        QCOMPARE(line->text(), area);
        QCOMPARE(line->y(), 660 / 15);
        if (pulledBack) {
            QVERIFY(line->x() < 4800 / 15);
            QVERIFY(std::abs(line->x() + line->width() - 6534.0 / 15) <= 1.0);
        } else {
            QCOMPARE(line->x(), 4800 / 15);
        }
    }

    void roundNumbers() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        platform().dialogScripts << mx::test::chooseRoundNumbers("2");
        f.action("RN")->trigger();
        QCOMPARE(mx::globals().rightTriangleRounding, QStringLiteral("2"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 36.87") + kDegree);
        QCOMPARE(f.angleCBox()->text(), QStringLiteral(" 53.13") + kDegree);
        // Without a new calculation: the area line stays as it was.
        QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= 6.00000"));

        platform().dialogScripts << mx::test::chooseRoundNumbers("7", false);
        f.action("RN")->trigger();
        QCOMPARE(mx::globals().rightTriangleRounding, QStringLiteral("2"));
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 36.87") + kDegree);

        platform().dialogScripts << mx::test::chooseRoundNumbers("15");
        f.action("RN")->trigger();
        // atan(3/4) x 57.2957795130824 = 36.86989764584407; 15 significant digits.
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 36.8698976458441") + kDegree);
        f.action("DIDMS")->trigger();
        QCOMPARE(f.angleBBox()->text(), QStringLiteral(" 36") + kDegree + "  52'  11.6315250386509\"");
    }

    // The results outlive the window: reopened, Round Numbers shows them at
    // once, marked by the captions of the fresh window.
    void resultsOutliveTheWindow() {
        {
            RightTriangleDriver f;
            f.solve("Angle C and side c", "1", "45");
            f.window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RightTriangleDriver f;
        QVERIFY(f.angleBBox()->text().isEmpty());
        f.action("RN")->trigger();  // cancelled
        QCOMPARE(boxTexts(f), (QStringList{"90" + kDegree, " 45" + kDegree, " 45" + kDegree,
                                           " 1.4142", " 1", " 1"}));
        // "Side a and side b" is preset now: a and b are the given ones.
        QVERIFY(RightTriangleDriver::isBold(f.sideABox()));
        QVERIFY(RightTriangleDriver::isBold(f.sideBBox()));
        QVERIFY(!RightTriangleDriver::isBold(f.sideCBox()));
        QVERIFY(!RightTriangleDriver::isBold(f.angleCBox()));
    }

    // A toggle after another pick and new, unsolved inputs shows the last
    // solve's values, marked given or computed by the new captions.
    void toggleAfterNewPickShowsLastSolve() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        f.pick("Angle C and side b");
        f.type(f.firstInputBox(), "2");
        f.type(f.secondInputBox(), "40");
        f.action("DIDMS")->trigger();
        // 3-4-5: B = atan(3/4) = 36.8698976458 degrees = 36 52' 11.6315".
        QCOMPARE(boxTexts(f), (QStringList{"90", " 36" + kDegree + "  52'  11.6315\"",
                                           " 53" + kDegree + "  7'  48.3685\"", " 5", " 3", " 4"}));
        // Given now: A, C and b; computed: B, a and c.
        const QList<bool> given = {true, false, true, false, true, false};
        const QList<QLineEdit*> boxes = f.resultBoxes();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(RightTriangleDriver::isBold(boxes.at(i)), given.at(i));
            QCOMPARE(RightTriangleDriver::textColor(boxes.at(i)), given.at(i) ? kRed : kBlack);
        }
        // Still unsolved: no area line, the inputs as typed.
        QVERIFY(f.areaLabel()->text().isEmpty());
        QCOMPARE(f.secondInputBox()->text(), QStringLiteral("40"));
    }

    // Typing with "Text On" echoes the inputs, bold red, into their boxes.
    void typingEchoesInputs() {
        RightTriangleDriver f;
        f.solve("Side b and side c", "3", "4");
        f.pick("Side a and side b");
        f.type(f.secondInputBox(), "3");
        f.type(f.firstInputBox(), "5");
        QCOMPARE(boxTexts(f), (QStringList{"", "", "", "5", "3", ""}));
        QVERIFY(RightTriangleDriver::isBold(f.sideABox()));
        QCOMPARE(RightTriangleDriver::textColor(f.sideABox()), kRed);
        QCOMPARE(RightTriangleDriver::textColor(f.sideBBox()), kRed);
        // The letters inside the triangle, given ones bold red.
        for (const char* letter : {"A", "a", "b"}) {
            const auto op = f.textOps(QLatin1String(letter)).first();
            QVERIFY2(op.font.bold() && op.color == kRed, letter);
        }
        for (const char* letter : {"B", "C", "c"}) {
            const auto op = f.textOps(QLatin1String(letter)).first();
            QVERIFY2(!op.font.bold() && op.color == kBlack, letter);
        }

        f.pick("Angle C and side b");
        f.type(f.firstInputBox(), "2");
        f.type(f.secondInputBox(), "40");
        QCOMPARE(boxTexts(f), (QStringList{"", "", "40", "", "2", ""}));
    }

    void typingWithTextOffLeavesBoxes() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "5", "3");
        f.action("TextOn")->trigger();
        f.type(f.firstInputBox(), "13");
        QCOMPARE(f.sideABox()->text(), QStringLiteral(" 5"));
        QCOMPARE(f.picture()->texts(), (QStringList{"A", "B", "C", "c", "b", "a"}));
    }

    // Every input change empties the unit and area labels and makes both
    // unit submenus available again.
    void inputChangeResetsUnitsAndArea() {
        RightTriangleDriver f;
        f.solve("Side a and side b", "1", ".5");
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        QVERIFY(!f.action("Inches")->isEnabled());
        f.type(f.secondInputBox(), "5");
        QVERIFY(f.unitLabel()->text().isEmpty());
        QVERIFY(f.areaLabel()->text().isEmpty());
        QVERIFY(f.action("Inches")->isEnabled());
        QVERIFY(f.action("Millimeters")->isEnabled());
    }

    void smallTriangle_data() {
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QPointF>("bPrime");
        QTest::addColumn<QPointF>("cPrime");
        QTest::addColumn<QList<QLineF>>("grey");
        const QLineF hyp(1600, 600, 3750, 2750);
        QTest::newRow("b 3 c 4") << "3" << "4" << QPointF(1600, 600) << QPointF(1600 + 2150 * 3 / 4.0, 2750)
                                 << QList<QLineF>{hyp, QLineF(3750, 2750, 3212.5, 2750)};
        QTest::newRow("b 4 c 3") << "4" << "3" << QPointF(1600, 2750 - 2150 * 3 / 4.0) << QPointF(3750, 2750)
                                 << QList<QLineF>{QLineF(1600, 1137.5, 1600, 600), hyp};
        QTest::newRow("b = c") << "2" << "2" << QPointF(1600, 600) << QPointF(3750, 2750) << QList<QLineF>{};
        // Equal at three decimals but not in full: the scale is 1, the grey
        // hypotenuse lies under the blue one.
        QTest::newRow("equal at 3 decimals") << "1.0004" << "1.0001" << QPointF(1600, 600)
                                             << QPointF(3750, 2750)
                                             << QList<QLineF>{QLineF(1600, 600, 1600, 600), hyp};
        // A leg that rounds to 0 at three decimals collapses the triangle.
        QTest::newRow("b rounds to 0") << ".0001" << "5" << QPointF(1600, 600) << QPointF(1600, 2750)
                                       << QList<QLineF>{hyp, QLineF(3750, 2750, 1600, 2750)};
    }
    void smallTriangle() {
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QPointF, bPrime);
        QFETCH(QPointF, cPrime);
        QFETCH(QList<QLineF>, grey);
        RightTriangleDriver f;
        f.solve("Side b and side c", b, c);
        QVERIFY(platform().messages.isEmpty());

        QList<QLineF> greyDrawn;
        for (const auto& op : f.lineOps(kGrey)) greyDrawn << QLineF(op.from, op.to);
        QCOMPARE(greyDrawn, grey);
        // The to-scale triangle is the last thing drawn, in blue.
        const auto& ops = f.picture()->ops();
        QVERIFY(ops.size() >= 3);
        const QList<PictureBox::Op> last = ops.mid(ops.size() - 3);
        const QPointF a(1600, 2750);
        QCOMPARE(QLineF(last[0].from, last[0].to), QLineF(a, bPrime));
        QCOMPARE(QLineF(last[1].from, last[1].to), QLineF(bPrime, cPrime));
        QCOMPARE(QLineF(last[2].from, last[2].to), QLineF(cPrime, a));
        for (const auto& op : last) QCOMPARE(op.color, kBlue);
    }

    // Legs that both read 0 at three decimals cannot be scaled: the reference
    // triangle stands for them and nothing divides by zero.
    void legsTooSmallToScale() {
        RightTriangleDriver f;
        f.solve("Side b and side c", ".0001", ".0002");
        QVERIFY(platform().messages.isEmpty());
        QCOMPARE(f.sideBBox()->text(), QStringLiteral(" .0001"));
        for (const auto& op : f.picture()->ops()) {
            QVERIFY(std::isfinite(op.from.x()) && std::isfinite(op.from.y()));
            QVERIFY(std::isfinite(op.to.x()) && std::isfinite(op.to.y()));
        }
        QVERIFY(f.lineOps(kGrey).isEmpty());
        const auto& ops = f.picture()->ops();
        const QList<PictureBox::Op> last = ops.mid(ops.size() - 3);
        QCOMPARE(QLineF(last[0].from, last[0].to), QLineF(1600, 2750, 1600, 600));
        QCOMPARE(QLineF(last[1].from, last[1].to), QLineF(1600, 600, 3750, 2750));
        QCOMPARE(QLineF(last[2].from, last[2].to), QLineF(3750, 2750, 1600, 2750));

        // Switching the shape off and on again stays sound too.
        f.action("ShapeR")->trigger();
        f.action("ShapeR")->trigger();
        for (const auto& op : f.picture()->ops()) QVERIFY(std::isfinite(op.to.x() + op.to.y()));
    }

    void shapeSwitch() {
        RightTriangleDriver f;
        f.solve("Side b and side c", "3", "4");
        // Off: the to-scale triangle goes, the window solves again and shows
        // the reference triangle only.
        f.action("ShapeR")->trigger();
        QVERIFY(!f.action("ShapeR")->isChecked());
        QVERIFY(f.lineOps(kGrey).isEmpty());
        for (const auto& op : f.lineOps(kBlue)) {
            QVERIFY(op.from != QPointF(3212.5, 2750));
            QVERIFY(op.to != QPointF(3212.5, 2750));
        }
        QCOMPARE(f.sideABox()->text(), QStringLiteral(" 5"));
        QCOMPARE(f.areaLabel()->text(), QStringLiteral("Area= 6.00000"));

        // On again: the reference triangle is wiped in white, the scaled one drawn.
        f.action("ShapeR")->trigger();
        QVERIFY(RightTriangleDriver::hasLine(f.lineOps(kWhite), {1600, 600}, {3750, 2750}));
        QVERIFY(RightTriangleDriver::hasLine(f.lineOps(kBlue), {1600, 600}, {3212.5, 2750}));
        QVERIFY(RightTriangleDriver::hasLine(f.lineOps(kGrey), {3750, 2750}, {3212.5, 2750}));

        // A solve with the shape off never draws the scaled triangle.
        f.action("ShapeR")->trigger();
        f.solve("Side b and side c", "4", "3");
        QVERIFY(!RightTriangleDriver::hasLine(f.lineOps(kBlue), {1600, 1137.5}, {3750, 2750}));
    }

    // Screenshots of a solved triangle in each display mode.
    void screenshots_data() {
        QTest::addColumn<bool>("textOn");
        QTest::addColumn<bool>("dms");
        QTest::addColumn<bool>("shape");
        for (bool textOn : {true, false})
            for (bool dms : {false, true})
                for (bool shape : {true, false})
                    QTest::addRow("form1_text%s_%s_shape%s", textOn ? "on" : "off",
                                  dms ? "dms" : "decimal", shape ? "on" : "off")
                        << textOn << dms << shape;
    }
    void screenshots() {
        QFETCH(bool, textOn);
        QFETCH(bool, dms);
        QFETCH(bool, shape);
        RightTriangleDriver f;
        if (!textOn) f.action("TextOn")->trigger();
        if (dms) f.action("DIDMS")->trigger();
        if (!shape) f.action("ShapeR")->trigger();
        f.solve("Angle B and side c", "2.5", "33.25");
        QVERIFY(platform().messages.isEmpty());
        const QString path = mx::test::saveScreenshot(f.window, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QFile::exists(path));
    }

    // No result box cuts a value the window writes into it: at 15 places, the
    // longest a value gets, in decimal degrees and in minutes and seconds.
    void resultsFitTheirBoxesAt15Places_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<bool>("dms");
        for (bool dms : {false, true}) {
            const char* notation = dms ? "dms" : "decimal";
            // c = sqrt(40) = 6.32455532033676, B = asin(3/7).
            QTest::addRow("sides 7 and 3, %s", notation) << "Side a and side b" << "7" << "3" << dms;
            QTest::addRow("sides 5.3 and 3, %s", notation) << "Side a and side b" << "5.3" << "3" << dms;
            QTest::addRow("long sides, %s", notation) << "Side b and side c" << "98765.4321" << "12345.6789" << dms;
            QTest::addRow("short sides, %s", notation) << "Side b and side c" << ".000123" << ".000456" << dms;
            QTest::addRow("angle and side, %s", notation) << "Angle C and side a" << "123.456789" << "33.3333333" << dms;
        }
    }
    void resultsFitTheirBoxesAt15Places() {
        QFETCH(QString, pair);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(bool, dms);
        RightTriangleDriver f;
        platform().dialogScripts << mx::test::chooseRoundNumbers("15");
        f.trigger("RN");
        QCOMPARE(mx::globals().rightTriangleRounding, QStringLiteral("15"));
        if (dms) f.trigger("DIDMS");
        f.solve(pair, input1, input2);
        QVERIFY(platform().messages.isEmpty());
        const QString problem = f.cutReport({"Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}, 16);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        mx::test::saveScreenshot(f.window, RightTriangleDriver::screenshotName(QStringLiteral("form1_15places_")));
    }

    // The unit label and a long area line on the figure.
    void screenshotsOfLabels() {
        RightTriangleDriver f;
        f.solve("Side a and side c", "12.5", "7.25");
        f.action("Inches2Millimeters")->trigger();
        QCOMPARE(f.unitLabel()->text(), QStringLiteral("Millimeters"));
        QVERIFY(!mx::test::saveScreenshot(f.window, QStringLiteral("form1_millimeters")).isEmpty());
        f.solve("Side b and side c", "123456", "654321");
        QVERIFY(!mx::test::saveScreenshot(f.window, QStringLiteral("form1_long_area")).isEmpty());
    }
};

MENSUREX_TEST_MAIN(TestRightTriangleWindowDisplay)
#include "tst_righttrianglewindow_display.moc"
