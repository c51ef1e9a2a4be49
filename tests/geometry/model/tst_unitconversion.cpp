// Tests of the unit conversion of the work file (a drawing there and back, a
// tangent circle's positions converted with its values, other tails kept,
// lines dropped) and of a new drawing's file.
#include <QtTest>

#include "geometry/model/unitconversion.h"
#include "goldenfiles.h"

using namespace mx::geometry;
using mx::LengthUnit;

namespace {

using golden::placed;


const PictureOffset kMillimetreView = PictureOffset::fromScale(113.665f, -60.7483418f);
const PictureOffset kInchView = PictureOffset::fromScale(4.475f, -2.391667f);

// Doubles compared bit for bit: QCOMPARE on doubles allows a relative
// difference of about 1E-12, which would let a wrongly rounded value pass.
#define COMPARE_EXACTLY(actual, expected)                                                              \
    do {                                                                                               \
        const double a_ = (actual), e_ = (expected);                                                   \
        QVERIFY2(a_ == e_, qPrintable(QString::number(a_, 'g', 17) + " != " + QString::number(e_, 'g', 17))); \
    } while (false)

}  // namespace

Q_DECLARE_METATYPE(LengthUnit)

class UnitConversionTest : public QObject {
    Q_OBJECT
private slots:
    void valuesConvertExactly_data();
    void valuesConvertExactly();
    void circleToMillimetres();
    void tangentTails_data();
    void tangentTails();
    void drawingThereAndBack_data();
    void drawingThereAndBack();
    void unrecognisedLinesAreDropped();
    void emptyFirstLineStopsTheUnitCommands();
    void emptyDrawingStaysEmpty();
    void failedConversionChangesNothing();
    void valuesBeyondRangeAreNotWritten();
    void newDrawingEmptiesTheFile();
};

void UnitConversionTest::valuesConvertExactly_data()
{
    QTest::addColumn<QStringList>("values");  // a point's X and Y as typed
    QTest::addColumn<LengthUnit>("target");
    QTest::addColumn<QStringList>("converted");  // as the record writes them
    // Worked out by long division to 15 significant digits, halves away from zero.
    // 3.61 / 25.4 = .14212598425196850393...: the quotient rounds up to 969,
    // where 3.61 times the double nearest 1 / 25.4 rounds down to 968.
    QTest::newRow("3.61 mm") << QStringList{"3.61", "-3.61"} << LengthUnit::Inches
                             << QStringList{" .142125984251969", "-.142125984251969"};
    // 1 / 25.4 = .039370078740157480...; 100 / 25.4 = 3.9370078740157480...
    QTest::newRow("1 and 100 mm") << QStringList{"1", "100"} << LengthUnit::Inches
                                  << QStringList{" .0393700787401575", " 3.93700787401575"};
    QTest::newRow("25.4 and 12.7 mm") << QStringList{"25.4", "-12.7"} << LengthUnit::Inches
                                      << QStringList{" 1", "-.5"};
    QTest::newRow("1 and 2 in") << QStringList{"1", "2"} << LengthUnit::Millimeters << QStringList{" 25.4", " 50.8"};
    // 3.61 x 25.4 = 91.694 exactly.
    QTest::newRow("3.61 in") << QStringList{"3.61", "0"} << LengthUnit::Millimeters << QStringList{" 91.694", " 0"};
}

void UnitConversionTest::valuesConvertExactly()
{
    QFETCH(QStringList, values);
    QFETCH(LengthUnit, target);
    QFETCH(QStringList, converted);
    const auto out = convertRecords({entityRecord(1, values, kPointWord)}, target);
    QVERIFY(out);
    QCOMPARE(*out, QStringList{entityRecord(1, converted, kPointWord)});
}

void UnitConversionTest::circleToMillimetres()
{
    const QStringList inches{entityRecord(1, {" 1", "2", "-3"}, kCircleWord)};
    QCOMPARE(*convertRecords(inches, LengthUnit::Millimeters),
             QStringList{placed({{1, " 1"}, {15, " 25.4"}, {43, " 50.8"}, {71, "-76.2"}, {99, "Circle"}})});
}

void UnitConversionTest::tangentTails_data()
{
    QTest::addColumn<QString>("inches");
    QTest::addColumn<QString>("millimetres");
    // Circle 5 of diameter .75 in the corner of the lines (0, 0)-(4, 0) and
    // (4, 0)-(4, 2.5): centre (3.625, .375), touching line 1 at (3.625, 0)
    // and line 2 at (4, .375), the lines meeting at (4, 0). Times 25.4:
    // 19.05; 92.075, 9.525; 101.6. The blanks between the fields are kept,
    // so a longer number moves the fields after it on.
    const QString word = kCircleTangentWord;
    QTest::newRow("tangent to both lines")
        << placed({{1, " 5"}, {15, " .75"}, {43, " 3.625"}, {71, " .375"}, {99, word},
                   {127, " 1  ,  2                / 4\\ 0"}, {183, "# 3.625$ 0^ 4& .375"}})
        << placed({{1, " 5"}, {15, " 19.05"}, {43, " 92.075"}, {71, " 9.525"}, {99, word},
                   {127, " 1  ,  2                / 101.6\\ 0"}, {187, "# 92.075$ 0^ 101.6& 9.525"}});
    // Reduced tails keep the tangent point on the line that is left.
    QTest::newRow("line 2 deleted")
        << placed({{1, " 5"}, {15, " .75"}, {43, " 3.625"}, {71, " .375"}, {99, word}, {127, " 1  ,"},
                   {155, "# 3.625$ 0"}})
        << placed({{1, " 5"}, {15, " 19.05"}, {43, " 92.075"}, {71, " 9.525"}, {99, word}, {127, " 1  ,"},
                   {155, "# 92.075$ 0"}});
    QTest::newRow("line 1 deleted")
        << placed({{1, " 5"}, {15, " .75"}, {43, " 3.625"}, {71, " .375"}, {99, word}, {127, " , 2 "},
                   {155, "^ 4& .375"}})
        << placed({{1, " 5"}, {15, " 19.05"}, {43, " 92.075"}, {71, " 9.525"}, {99, word}, {127, " , 2 "},
                   {155, "^ 101.6& 9.525"}});
    QTest::newRow("both lines deleted")
        << placed({{1, " 5"}, {15, " .75"}, {43, " 3.625"}, {71, " .375"}, {99, "Circle"}})
        << placed({{1, " 5"}, {15, " 19.05"}, {43, " 92.075"}, {71, " 9.525"}, {99, "Circle"}});
    // Signs and the number text's forms: -1.5 x 25.4 = -38.1, -.25 x 25.4 =
    // -6.35, .001 x 25.4 = .0254, -2E-05 x 25.4 = -.000508 (written without
    // an exponent from .0001 on); lines 3 and 12.
    QTest::newRow("signs and small figures")
        << placed({{1, " 7"}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, word},
                   {127, " 3  ,  12               /-1.5\\-.25"}, {183, "# .001$-2E-05^-1.5&-.25"}})
        << placed({{1, " 7"}, {15, " 25.4"}, {43, " 0"}, {71, " 0"}, {99, word},
                   {127, " 3  ,  12               /-38.1\\-6.35"}, {185, "# .0254$-.000508^-38.1&-6.35"}});
    // A field that is no number is no position: it stays as it is.
    QTest::newRow("a field that is no number")
        << placed({{1, " 5"}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, word}, {127, " 1  ,"}, {155, "# 1$ ?"}})
        << placed({{1, " 5"}, {15, " 25.4"}, {43, " 0"}, {71, " 0"}, {99, word}, {127, " 1  ,"}, {155, "# 25.4$ ?"}});
    // The numbers of a line tangent's tail name entities: they stay.
    QTest::newRow("line tangent")
        << placed({{1, " 5"}, {15, " 1"}, {43, " 2"}, {71, " 3"}, {99, " 4"}, {127, "Line Tangent"}, {141, "3"},
                   {155, "4"}})
        << placed({{1, " 5"}, {15, " 25.4"}, {43, " 50.8"}, {71, " 76.2"}, {99, " 101.6"}, {127, "Line Tangent"},
                   {141, "3"}, {155, "4"}});
}

void UnitConversionTest::tangentTails()
{
    QFETCH(QString, inches);
    QFETCH(QString, millimetres);
    QCOMPARE(*convertRecords({inches}, LengthUnit::Millimeters), QStringList{millimetres});
    QCOMPARE(*convertRecords({millimetres}, LengthUnit::Inches), QStringList{inches});
}

void UnitConversionTest::drawingThereAndBack_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<int>("lastNumber");
    // Made by make_golden.py: the values times 25.4, the circle tangent's
    // tangent points with them.
    QTest::newRow("tangent circle") << "tangents" << 6;
    QTest::newRow("no tangent circle") << "plain" << 5;
}

void UnitConversionTest::drawingThereAndBack()
{
    QFETCH(QString, drawing);
    QFETCH(int, lastNumber);
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, drawing + ".dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload(kInchView));
    QVERIFY(convertWorkFile(store, LengthUnit::Millimeters, kMillimetreView));
    QCOMPARE(golden::workFile(dir), golden::bytes(drawing + "_mm.dat"));
    COMPARE_EXACTLY(store.arrays().pointData[0], 127 + kMillimetreView.halfWidth);
    COMPARE_EXACTLY(store.arrays().circleData[2], 25.4);
    QCOMPARE(store.lastNumber(), lastNumber);
    QVERIFY(convertWorkFile(store, LengthUnit::Inches, kInchView));
    QCOMPARE(golden::workFile(dir), golden::bytes(drawing + "_inches.dat"));
    COMPARE_EXACTLY(store.arrays().pointData[0], 5 + kInchView.halfWidth);
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
}

void UnitConversionTest::unrecognisedLinesAreDropped()
{
    const QString point = entityRecord(2, {"1", "1"}, kPointWord);
    const QStringList records{entityRecord(1, {"1", "1"}, kPointWord), QString(), " 7   no kind", point,
                              entityRecord(3, {"1", "2", "3"}, "Circle Line")};
    const QStringList out = *convertRecords(records, LengthUnit::Inches);
    QCOMPARE(out.size(), 4);
    QCOMPARE(recordNumber(out[1]), std::optional<int>(2));
    // Both kind tests hold for the last record: it is written as a circle and as a line.
    QCOMPARE(recordNumber(out[2]), std::optional<int>(3));
    QCOMPARE(recordNumber(out[3]), std::optional<int>(3));
    QVERIFY(out[2].endsWith("Circle Line") && out[3].endsWith("Line"));
}

void UnitConversionTest::emptyFirstLineStopsTheUnitCommands()
{
    QVERIFY(unitChangeAllowed({}));
    QVERIFY(unitChangeAllowed({entityRecord(1, {"1", "1"}, kPointWord), QString()}));
    QVERIFY(!unitChangeAllowed({QString(), entityRecord(1, {"1", "1"}, kPointWord)}));
}

void UnitConversionTest::emptyDrawingStaysEmpty()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    QVERIFY(convertWorkFile(store, LengthUnit::Millimeters, kMillimetreView));
    QCOMPARE(golden::workFile(dir), QByteArray());
    QVERIFY(store.arrays() == EntityArrays{});
}

void UnitConversionTest::failedConversionChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload(kInchView));
    const EntityArrays before = store.arrays();
    store.setWriter([](const QString&, const QStringList&) {
        return mx::SaveOutcome::notSaved(QStringLiteral("read-only file system"));
    });
    const StoreResult result = convertWorkFile(store, LengthUnit::Millimeters, kMillimetreView);
    QVERIFY(!result);
    QVERIFY(result.error.contains("read-only file system"));
    QCOMPARE(golden::workFile(dir), golden::bytes("tangents.dat"));
    QVERIFY(store.arrays() == before);
}

void UnitConversionTest::valuesBeyondRangeAreNotWritten()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent({entityRecord(1, {"1E308", "1"}, kPointWord)}));
    const QByteArray before = golden::workFile(dir);
    QCOMPARE(convertWorkFile(store, LengthUnit::Millimeters, kMillimetreView).cause, StoreFailure::OutOfRange);
    QCOMPARE(golden::workFile(dir), before);
    QVERIFY(convertWorkFile(store, LengthUnit::Inches, kInchView));
    // 1E+308 / 25.4 = 3.9370078740157480...E+306, written to 15 digits.
    COMPARE_EXACTLY(recordValue(store.readRecords()->at(0), 1), 3.93700787401575E+306);

    // A tangent point converted with the values: beyond the range, the same.
    QVERIFY(store.replaceContent({placed({{1, " 3"}, {15, " 1"}, {43, " 0"}, {71, " 0"}, {99, kCircleTangentWord},
                                          {127, " 1  ,"}, {155, "# 1E+308$ 0"}})}));
    const QByteArray tangent = golden::workFile(dir);
    QCOMPARE(convertWorkFile(store, LengthUnit::Millimeters, kMillimetreView).cause, StoreFailure::OutOfRange);
    QCOMPARE(golden::workFile(dir), tangent);

    // A circle of .04 mm would be .0016 inch, a diameter no drawing file may hold.
    QVERIFY(store.replaceContent({entityRecord(2, {".04", "0", "0"}, kCircleWord)}));
    const QByteArray small = golden::workFile(dir);
    QCOMPARE(convertWorkFile(store, LengthUnit::Inches, kInchView).cause, StoreFailure::OutOfRange);
    QCOMPARE(golden::workFile(dir), small);
    // .0508 mm is .002 inch, the smallest diameter taken.
    QVERIFY(store.replaceContent({entityRecord(2, {".0508", "0", "0"}, kCircleWord)}));
    QVERIFY(convertWorkFile(store, LengthUnit::Inches, kInchView));
    COMPARE_EXACTLY(recordValue(store.readRecords()->at(0), 1), 0.002);
}

void UnitConversionTest::newDrawingEmptiesTheFile()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload(kInchView));
    QVERIFY(store.countRecords());
    QVERIFY(store.startEmpty());
    QCOMPARE(golden::workFile(dir), QByteArray());
    QVERIFY(store.arrays() == EntityArrays{});
    QCOMPARE(store.recordCount(), 0);
    // The next entity is number 1.
    QVERIFY(store.append({placedPoint(1, "0", "0", kInchView)}));
    QVERIFY(store.removeWorkFile());
    QCOMPARE(golden::filesIn(dir), QStringList{});
}

QTEST_APPLESS_MAIN(UnitConversionTest)
#include "tst_unitconversion.moc"
