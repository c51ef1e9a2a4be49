// Tests of the triangle windows' inputs files (".rgt", ".obl") as Open checks
// them from their bytes: files the windows write and hand-made ones that are
// taken, and files holding what no input box could hold, refused whole. The
// verdicts are worked out by hand from the boxes' key filter (digits and one
// "."), the number text the windows write, the angles they show, and what the
// calculation reads from a pasted text.
#include <QtTest>

#include "base/boundedread.h"
#include "base/windowfiles.h"
#include "triangles/oblique/obliqueinputsfile.h"
#include "triangles/right/rightinputsfile.h"

namespace {

// As Open reads a file: every group must be one the window can place.
bool accepted(bool right, const QByteArray& bytes) {
    const auto lines = mx::textLinesFromBytes(bytes);
    if (!lines) return false;
    const mx::InputsFileGroups read = mx::inputsFileGroups(*lines, right ? 3 : 4);
    if (read.cutShort) return false;
    for (const QStringList& group : read.groups)
        if (!(right ? mx::right::acceptsInputsGroup(group) : mx::oblique::acceptsInputsGroup(group)))
            return false;
    return true;
}

const QByteArray k400Zeros(400, '0');
// The largest double, 1.7976931348623157E+308, written out in digits.
const QByteArray kLargestDouble = "17976931348623157" + QByteArray(292, '0');

}  // namespace

class TestTriangleInputsFile : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        const bool rgt = true, obl = false;

        // --- .rgt: the pair, input 1 (always a side), input 2 (a side or the angle) ---
        QTest::newRow("rgt as saved") << rgt << QByteArray("Side a and side b\r\n5\r\n3\r\n") << true;
        QTest::newRow("rgt decimal angle, bare line feeds") << rgt << QByteArray("Angle B and side a\n2\n30.5\n") << true;
        // What the keys let a box hold: a lone ".", a trailing point.
        QTest::newRow("rgt typed fragments") << rgt << QByteArray("Side b and side c\r\n.\r\n1.\r\n") << true;
        // What the window writes into its inputs: a converted value's fifteen
        // decimals, a rewritten degrees text with its sign blank, an exponent.
        QTest::newRow("rgt converted sides")
            << rgt << QByteArray("Side a and side c\r\n25.400000000000000\r\n12.700000000000000\r\n") << true;
        QTest::newRow("rgt program's number text") << rgt << QByteArray("Angle C and side b\r\n 1.5E-05\r\n 45.5\r\n")
                                                   << true;
        // An angle as the result boxes show it, pasted into the angle's box.
        QTest::newRow("rgt angle as shown") << rgt << QByteArray("Angle B and side a\r\n2\r\n 30\xB0  30'  0\"\r\n")
                                            << true;
        QTest::newRow("rgt angle as shown, seconds with decimals")
            << rgt << QByteArray("Angle C and side c\r\n1\r\n 12\xB0  5'  7.25\"\r\n") << true;
        QTest::newRow("rgt largest double in digits")
            << rgt << QByteArray("Side b and side c\r\n" + kLargestDouble + "\r\n1\r\n") << true;
        QTest::newRow("rgt pair only, ended by an empty line") << rgt << QByteArray("Angle C and side a\r\n\r\nx\r\n")
                                                               << true;
        QTest::newRow("rgt two groups")
            << rgt << QByteArray("Side b and side c\r\n1\r\n1\r\nAngle C and side b\r\n3\r\n45\r\n") << true;

        // Pasted text is not filtered, and the calculation reads a box's
        // leading number, after a degrees text in any box has become decimal
        // degrees: whatever the window calculates with, its Save As writes and
        // Open takes back.
        QTest::newRow("rgt pasted values with words")
            << rgt << QByteArray("Angle B and side a\r\n2 in\r\n30 deg\r\n") << true;
        QTest::newRow("rgt second point") << rgt << QByteArray("Side a and side b\r\n5.0.1\r\n3\r\n") << true;
        QTest::newRow("rgt minus") << rgt << QByteArray("Side b and side c\r\n-5\r\n3\r\n") << true;
        QTest::newRow("rgt blank inside") << rgt << QByteArray("Side b and side c\r\n1 2\r\n3\r\n") << true;
        QTest::newRow("rgt small exponent") << rgt << QByteArray("Side b and side c\r\n1e5\r\n3\r\n") << true;
        QTest::newRow("rgt angle text for a side")
            << rgt << QByteArray("Angle B and side a\r\n 30\xB0  30'  0\"\r\n2\r\n") << true;
        QTest::newRow("rgt angle text in a pair of sides")
            << rgt << QByteArray("Side a and side b\r\n5\r\n 3\xB0  0'  0\"\r\n") << true;
        QTest::newRow("rgt angle text with single blanks")
            << rgt << QByteArray("Angle B and side a\r\n2\r\n 30\xB0 30' 0\"\r\n") << true;
        QTest::newRow("rgt degrees alone") << rgt << QByteArray("Angle B and side a\r\n2\r\n30\xB0\r\n") << true;
        QTest::newRow("rgt words before the number") << rgt << QByteArray("Side a and side b\r\nin 2\r\n3\r\n") << false;
        // The calculation reads past a tab inside a number as past a blank
        // (a cell pasted from a spreadsheet): "2\t" is 2, "1\t2" is 12. No
        // other control character is passed over.
        QTest::newRow("rgt tab after the number") << rgt << QByteArray("Side a and side b\r\n2\t\r\n3\r\n") << true;
        QTest::newRow("rgt tabs inside the number")
            << rgt << QByteArray("Side a and side b\r\n\t1\t2\r\n3\r\n") << true;
        QTest::newRow("rgt vertical tab after the number")
            << rgt << QByteArray("Side a and side b\r\n2\x0b\r\n3\r\n") << false;
        QTest::newRow("rgt pasted number beyond a double")
            << rgt << QByteArray("Side a and side b\r\n5\r\n1D400 mm\r\n") << false;
        // The degrees fit a double, the degrees with the minutes do not.
        QTest::newRow("rgt degrees with minutes beyond a double")
            << rgt << QByteArray("Angle B and side a\r\n2\r\n1.79E308\xB0  1E308'\r\n") << false;
        QTest::newRow("rgt NaN") << rgt << QByteArray("Side a and side b\r\nNaN\r\n3\r\n") << false;
        QTest::newRow("rgt Inf") << rgt << QByteArray("Side a and side b\r\n5\r\nInf\r\n") << false;
        QTest::newRow("rgt letters") << rgt << QByteArray("Side a and side b\r\nabc\r\n3\r\n") << false;
        QTest::newRow("rgt exponent beyond a double") << rgt << QByteArray("Side a and side b\r\n5\r\n1E+400\r\n")
                                                      << false;
        QTest::newRow("rgt digits beyond a double")
            << rgt << QByteArray("Side b and side c\r\n1" + k400Zeros + "\r\n1\r\n") << false;
        QTest::newRow("rgt control characters") << rgt << QByteArray("Side a and side b\r\n5\x01\x02\r\n3\r\n") << false;
        QTest::newRow("rgt NUL") << rgt << QByteArray("Side a and side b\r\n5\r\n3") + QByteArray(1, '\0') + "\r\n"
                                 << false;
        QTest::newRow("rgt angle text beyond a double")
            << rgt << QByteArray("Angle B and side a\r\n2\r\n 1" + k400Zeros + "\xB0  0'  0\"\r\n") << false;
        QTest::newRow("rgt unknown pair") << rgt << QByteArray("Side x and side y\r\n1\r\n2\r\n") << false;
        QTest::newRow("rgt pair in another case") << rgt << QByteArray("side a and side b\r\n5\r\n3\r\n") << false;
        QTest::newRow("rgt cut short") << rgt << QByteArray("Side a and side b\r\n5\r\n") << false;
        // Checked whole: a bad group is refused though a good one follows.
        QTest::newRow("rgt bad first group")
            << rgt << QByteArray("Side a and side b\r\nInf\r\n3\r\nSide a and side b\r\n5\r\n3\r\n") << false;

        // --- .obl: the combination and its three inputs ---
        QTest::newRow("obl as saved") << obl << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n5\r\n") << true;
        QTest::newRow("obl angles as shown")
            << obl << QByteArray("Angle A, Angle B, side a\r\n 30\xB0  30'  0\"\r\n 60\xB0  0'  .5\"\r\n10\r\n") << true;
        QTest::newRow("obl converted side")
            << obl << QByteArray("Angle A, side a, side b\r\n30\r\n152.400000000000000\r\n 1E+20\r\n") << true;
        QTest::newRow("obl cut short by an empty line") << obl << QByteArray("Angle C, side a, side b\r\n40\r\n\r\n")
                                                        << true;
        QTest::newRow("obl pasted values with words")
            << obl << QByteArray("Angle A, side a, side b\r\n30 deg\r\n6 mm\r\n+10\r\n") << true;
        QTest::newRow("obl second point") << obl << QByteArray("Side a, side b, side c\r\n3\r\n4..\r\n5\r\n") << true;
        QTest::newRow("obl angle text for a side")
            << obl << QByteArray("Angle A, side a, side b\r\n30\r\n 6\xB0  0'  0\"\r\n10\r\n") << true;
        QTest::newRow("obl words before the number")
            << obl << QByteArray("Angle A, side a, side b\r\ndeg 30\r\n6\r\n10\r\n") << false;
        QTest::newRow("obl NaN") << obl << QByteArray("Side a, side b, side c\r\n3\r\n4\r\nNaN\r\n") << false;
        QTest::newRow("obl Inf") << obl << QByteArray("Side a, side b, side c\r\nInf\r\n4\r\n5\r\n") << false;
        QTest::newRow("obl exponent beyond a double")
            << obl << QByteArray("Side a, side b, side c\r\n3\r\n1E+400\r\n5\r\n") << false;
        QTest::newRow("obl digits beyond a double")
            << obl << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n1" + k400Zeros + "\r\n") << false;
        QTest::newRow("obl letters") << obl << QByteArray("Angle A, side a, side b\r\n30\r\n6\r\nabc\r\n") << false;
        QTest::newRow("obl control characters") << obl << QByteArray("Side a, side b, side c\r\n3\x1b\r\n4\r\n5\r\n")
                                                << false;
        QTest::newRow("obl unknown combination") << obl << QByteArray("Angle X, side a, side b\r\n30\r\n6\r\n10\r\n")
                                                 << false;
        QTest::newRow("obl cut short") << obl << QByteArray("Side a, side b, side c\r\n3\r\n4\r\n") << false;
    }
    void verdicts() {
        QFETCH(bool, right);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        QCOMPARE(accepted(right, bytes), taken);
    }

    // A group longer than the file's, or none at all, is never placed.
    void groupSizes() {
        QVERIFY(!mx::right::acceptsInputsGroup({}));
        QVERIFY(!mx::right::acceptsInputsGroup({"Side a and side b", "5", "3", "4"}));
        QVERIFY(!mx::oblique::acceptsInputsGroup({}));
        QVERIFY(!mx::oblique::acceptsInputsGroup({"Side a, side b, side c", "3", "4", "5", "6"}));
        QVERIFY(mx::oblique::acceptsInputsGroup({"Side a, side b, side c"}));
    }
};

QTEST_APPLESS_MAIN(TestTriangleInputsFile)
#include "tst_triangleinputsfile.moc"
