// Tests of the shop windows' inputs files as read from their bytes: files the
// windows write and hand-made ones that are taken, and damaged, cut or
// foreign ones that are refused, with the verdict worked out by hand from
// what each box takes from the keyboard and what the calculation reads from
// a pasted text.
#include <QtTest>

#include "base/boundedread.h"
#include "shop/shopfiles.h"

using mx::shop::InputsFileKind;
using mx::shop::InputsFileVerdict;

Q_DECLARE_METATYPE(InputsFileKind)
Q_DECLARE_METATYPE(InputsFileVerdict)

namespace {

InputsFileVerdict verdictOf(InputsFileKind kind, const QByteArray& bytes) {
    const auto lines = mx::textLinesFromBytes(bytes);
    if (!lines) return InputsFileVerdict::Refused;
    return mx::shop::checkInputsFile(kind, *lines);
}

}  // namespace

class TestShopFiles : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data() {
        QTest::addColumn<InputsFileKind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<InputsFileVerdict>("verdict");
        const auto bolt = InputsFileKind::BoltCircle;
        const auto sine = InputsFileKind::SinePlate;
        const auto poly = InputsFileKind::Polygon;
        const auto ok = InputsFileVerdict::Accepted;
        const auto cut = InputsFileVerdict::Incomplete;
        const auto bad = InputsFileVerdict::Refused;

        // --- .bcf: X, Y, diameter, holes, start angle, angles only ---
        QTest::newRow("bcf as saved") << bolt << QByteArray("-1.5\r\n2\r\n10\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf angles only, bare line feeds") << bolt << QByteArray("0\n0\n10\n12\n350\n 1 \n") << ok;
        QTest::newRow("bcf two groups") << bolt << QByteArray("1\r\n1\r\n1\r\n1\r\n1\r\n 1 \r\n0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n")
                                        << ok;
        QTest::newRow("bcf ended by an empty line") << bolt << QByteArray("0\r\n0\r\n10\r\n\r\n99\r\n") << ok;
        QTest::newRow("bcf empty") << bolt << QByteArray() << ok;
        // What the keys let a box hold: a lone "-" or ".", a trailing point.
        QTest::newRow("bcf typed fragments") << bolt << QByteArray("-\r\n.\r\n1.\r\n4\r\n.5\r\n 1 \r\n") << ok;
        // What the program writes into its boxes: the sign blank, an exponent.
        QTest::newRow("bcf program's number text")
            << bolt << QByteArray(" 1.5E-05\r\n-.5\r\n 2.5E+20\r\n 4\r\n 12.5\r\n0\r\n") << ok;
        // Pasted text is not filtered, and the calculation reads a box's
        // leading number: whatever the window calculates with, its Save As
        // writes, and Open takes back (a number at the start, no control
        // character, within a double).
        QTest::newRow("bcf pasted values with words")
            << bolt << QByteArray("0 mm\r\n+2\r\n3 in\r\n4 holes\r\n45 deg\r\n 0 \r\n") << ok;
        QTest::newRow("bcf pasted, blanks inside and a D exponent")
            << bolt << QByteArray("- 1 . 5\r\n0\r\n1D2\r\n4\r\n1.2.3\r\n 1 \r\n") << ok;
        QTest::newRow("bcf holes with a point") << bolt << QByteArray("0\r\n0\r\n10\r\n4.5\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf negative holes") << bolt << QByteArray("0\r\n0\r\n10\r\n-4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf negative diameter") << bolt << QByteArray("0\r\n0\r\n-10\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf two points") << bolt << QByteArray("0\r\n0\r\n1.0.0\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf small exponent") << bolt << QByteArray("1e5\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf degrees text") << bolt << QByteArray("0\r\n0\r\n10\r\n4\r\n 12\xb0  30'\r\n 0 \r\n") << ok;
        QTest::newRow("bcf no number before the words")
            << bolt << QByteArray("0\r\n0\r\nin 3\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf sign and words") << bolt << QByteArray("- x\r\n0\r\n3\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf no-break space before the number")
            << bolt << QByteArray("0\r\n0\r\n\xA0" "3\r\n4\r\n45\r\n 0 \r\n") << bad;
        // A tab is read past as a blank is (a spreadsheet cell pasted); no
        // other control character is.
        QTest::newRow("bcf tab before the number") << bolt << QByteArray("0\r\n0\r\n\t3\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf tab after the number") << bolt << QByteArray("0\r\n0\r\n3\t\r\n4\r\n45\r\n 0 \r\n") << ok;
        QTest::newRow("bcf form feed after the number")
            << bolt << QByteArray("0\r\n0\r\n3\x0c\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf pasted number beyond a double")
            << bolt << QByteArray("0\r\n0\r\n1E400 in\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf D exponent beyond a double")
            << bolt << QByteArray("0\r\n0\r\n3\r\n1D400\r\n45\r\n 0 \r\n") << bad;
        // 1.79E308 fits a double; with 1E308 minutes (1.67E306 degrees) the
        // degrees the calculation reads do not.
        QTest::newRow("bcf degrees text beyond a double")
            << bolt << QByteArray("0\r\n0\r\n3\r\n4\r\n1.79E308\xb0  1E308'\r\n 0 \r\n") << bad;
        QTest::newRow("bcf cut after four lines") << bolt << QByteArray("7\r\n8\r\n9\r\n3\r\n") << cut;
        QTest::newRow("bcf second group cut") << bolt << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n1\r\n") << cut;
        QTest::newRow("bcf escape in Y") << bolt << QByteArray("0\r\n\x1b[2J\r\n10\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf NUL in the diameter")
            << bolt << QByteArray("0\r\n0\r\n1") + QByteArray(1, '\0') + QByteArray("0\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf second minus") << bolt << QByteArray("--1\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf diameter beyond a double")
            << bolt << QByteArray("0\r\n0\r\n1" + QByteArray(400, '0') + "\r\n4\r\n45\r\n 0 \r\n") << bad;
        // Every value line, each beyond a double in its own way.
        const QByteArray huge = "1" + QByteArray(400, '0');
        QTest::newRow("bcf X beyond a double") << bolt << QByteArray(huge + "\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf Y beyond a double, negative")
            << bolt << QByteArray("0\r\n-" + huge + "\r\n10\r\n4\r\n45\r\n 0 \r\n") << bad;
        QTest::newRow("bcf holes beyond a double") << bolt << QByteArray("0\r\n0\r\n10\r\n" + huge + "\r\n45\r\n 0 \r\n")
                                                   << bad;
        QTest::newRow("bcf start angle beyond a double, exponent")
            << bolt << QByteArray("0\r\n0\r\n10\r\n4\r\n 1E+400\r\n 0 \r\n") << bad;
        QTest::newRow("bcf angles only 2") << bolt << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\n 2 \r\n") << bad;
        QTest::newRow("bcf angles only True") << bolt << QByteArray("0\r\n0\r\n10\r\n4\r\n45\r\nTrue\r\n") << bad;
        QTest::newRow("bcf bad value in an earlier group")
            << bolt << QByteArray("x\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n0\r\n0\r\n10\r\n4\r\n45\r\n 0 \r\n") << bad;

        // --- .sin: spacing, Regular, Compound, angle, top angle ---
        QTest::newRow("sin regular as saved") << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n30\r\n\r\n") << ok;
        QTest::newRow("sin compound, a list item")
            << sine << QByteArray(" 7\" \r\nFalse\r\nTrue\r\n30\r\n20\r\n") << ok;
        QTest::newRow("sin typed spacing") << sine << QByteArray("7.5\r\nTrue\r\nFalse\r\n30\r\n\r\n") << ok;
        QTest::newRow("sin points typed") << sine << QByteArray("1..2\r\nTrue\r\nFalse\r\n.5\r\n\r\n") << ok;
        QTest::newRow("sin truth as numbers") << sine << QByteArray("4\"\r\n0\r\n-1\r\n45\r\n45\n") << ok;
        // Pasted: the calculation reads the leading number.
        QTest::newRow("sin pasted angle with words")
            << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n30 deg\r\n\r\n") << ok;
        QTest::newRow("sin spacing in words") << sine << QByteArray("5 inches\r\nTrue\r\nFalse\r\n30\r\n\r\n") << ok;
        QTest::newRow("sin negative angle") << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n-30\r\n\r\n") << ok;
        // The angles are read as degrees, minutes and seconds: the sum is
        // what must fit a double (1.79E308 does; with 1E308 minutes it does not).
        QTest::newRow("sin degrees text angle")
            << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n 30\xb0  15'\r\n\r\n") << ok;
        QTest::newRow("sin degrees text angle beyond a double")
            << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n1.79E308\xb0  1E308'\r\n\r\n") << bad;
        QTest::newRow("sin degrees text top angle beyond a double")
            << sine << QByteArray("5\"\r\nFalse\r\nTrue\r\n30\r\n1.79E308\xb0  1E308'\r\n") << bad;
        QTest::newRow("sin words before the angle")
            << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\ndeg 30\r\n\r\n") << bad;
        QTest::newRow("sin words before the spacing")
            << sine << QByteArray("inches 5\r\nTrue\r\nFalse\r\n30\r\n\r\n") << bad;
        QTest::newRow("sin spacing beyond a double")
            << sine << QByteArray(QByteArray(400, '9') + "\r\nTrue\r\nFalse\r\n30\r\n\r\n") << bad;
        QTest::newRow("sin angle beyond a double")
            << sine << QByteArray("5\"\r\nTrue\r\nFalse\r\n1" + QByteArray(400, '0') + "\r\n\r\n") << bad;
        QTest::newRow("sin top angle beyond a double, exponent")
            << sine << QByteArray("5\"\r\nFalse\r\nTrue\r\n30\r\n 1E+400\r\n") << bad;
        QTest::newRow("sin no truth value") << sine << QByteArray("7\r\nMaybe\r\nTrue\r\n30\r\n20\r\n") << bad;
        QTest::newRow("sin control character in the top angle")
            << sine << QByteArray("5\"\r\nFalse\r\nTrue\r\n30\r\n2\x07" "0\r\n") << bad;
        QTest::newRow("sin cut inside a group") << sine << QByteArray("7\r\nFalse\r\nTrue\r\n30\r\n") << cut;

        // --- .pgf: sides, Inscribed, Circumscribed, Across Flats, Across 1 Flat, flat and corner, dimension ---
        QTest::newRow("pgf as saved")
            << poly << QByteArray("5\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1\r\n") << ok;
        QTest::newRow("pgf truth in any case")
            << poly << QByteArray("8\r\n-1\r\n0\r\ntrue\r\nFALSE\r\nfalse\r\n2\n") << ok;
        QTest::newRow("pgf 36 sides, program's exponent")
            << poly << QByteArray("36\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n 1E+200\r\n") << ok;
        QTest::newRow("pgf ended by an empty line") << poly << QByteArray("4\r\nFalse\r\nTrue\r\n\r\nFalse\r\n") << ok;
        // Pasted: the sides and the dimension as the calculation reads them
        // (6.5 sides are 6, rounded halves to even).
        QTest::newRow("pgf pasted sides and dimension with words")
            << poly << QByteArray("6 sides\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n2.5 in\r\n") << ok;
        QTest::newRow("pgf sides with a point")
            << poly << QByteArray("6.5\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << ok;
        QTest::newRow("pgf letters in the dimension")
            << poly << QByteArray("6\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1in\r\n") << ok;
        QTest::newRow("pgf 37 sides pasted")
            << poly << QByteArray("37 sides\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
        QTest::newRow("pgf 36.5 sides pasted")
            << poly << QByteArray("36.5\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
        QTest::newRow("pgf no number in the sides")
            << poly << QByteArray("six\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
        QTest::newRow("pgf 37 sides")
            << poly << QByteArray("37\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
        QTest::newRow("pgf sides beyond a double")
            << poly << QByteArray("1" + QByteArray(400, '0') + "\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
        QTest::newRow("pgf dimension beyond a double")
            << poly << QByteArray("6\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1" + QByteArray(400, '0') + "\r\n")
            << bad;
        QTest::newRow("pgf no truth value")
            << poly << QByteArray("9\r\nMaybe\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1\r\n") << bad;
        QTest::newRow("pgf fewer than seven lines") << poly << QByteArray("4\r\nFalse\r\nTrue\r\n") << cut;
    }
    void verdicts() {
        QFETCH(InputsFileKind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(InputsFileVerdict, verdict);
        QCOMPARE(verdictOf(kind, bytes), verdict);
    }

    // The lines the windows write for their check box and options, and how
    // the angles-only line reads back.
    void writtenLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("anglesOnly");
        QTest::newRow("written ticked") << mx::shop::anglesOnlyLine(true) << true;
        QTest::newRow("written clear") << mx::shop::anglesOnlyLine(false) << false;
        QTest::newRow("hand-made 1") << "1" << true;
        QTest::newRow("hand-made 0 with blanks") << "  0  " << false;
    }
    void writtenLines() {
        QFETCH(QString, line);
        QFETCH(bool, anglesOnly);
        QVERIFY(mx::shop::acceptsInputsLine(InputsFileKind::BoltCircle, 5, line));
        QCOMPARE(mx::shop::anglesOnlyFromLine(line), anglesOnly);
        QCOMPARE(mx::shop::anglesOnlyLine(true), QStringLiteral(" 1 "));
        QCOMPARE(mx::shop::anglesOnlyLine(false), QStringLiteral(" 0 "));
        QCOMPARE(mx::shop::truthLine(true), QStringLiteral("True"));
        QCOMPARE(mx::shop::truthLine(false), QStringLiteral("False"));
    }

    void groupSizes() {
        QCOMPARE(mx::shop::inputsFileLines(InputsFileKind::BoltCircle), 6);
        QCOMPARE(mx::shop::inputsFileLines(InputsFileKind::SinePlate), 5);
        QCOMPARE(mx::shop::inputsFileLines(InputsFileKind::Polygon), 7);
        // A group longer than the file's is none of its groups.
        QVERIFY(!mx::shop::acceptsInputsGroup(InputsFileKind::SinePlate, {"5", "True", "False", "30", "20", "1"}));
        QVERIFY(!mx::shop::acceptsInputsGroup(InputsFileKind::SinePlate, {}));
    }
};

QTEST_APPLESS_MAIN(TestShopFiles)
#include "tst_shopfiles.moc"
