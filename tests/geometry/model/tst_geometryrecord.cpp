// Tests of the geometry record codec: the print layout writes every field in
// its column, and the reading rules take numbers, values and kinds back.
#include <QtTest>

#include <cmath>

#include "geometry/model/geometryrecord.h"
#include "goldenfiles.h"

using namespace mx::geometry;

// Each _data slot adds columns and named rows; QtTest then runs the slot of the same name once per
// row, and that slot takes the row's values with QFETCH.
class GeometryRecordTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheGoldenLayout_data();
    void writesTheGoldenLayout();
    void readsFieldsBack_data();
    void readsFieldsBack();
    void kindTestsAreSubstringsFromColumn14_data();
    void kindTestsAreSubstringsFromColumn14();
    void zoneAdvanceGoesStrictlyPastThePrintPosition_data();
    void zoneAdvanceGoesStrictlyPastThePrintPosition();
    void valueWindowsHold26Characters();
    void listedEntities();
};

void GeometryRecordTest::writesTheGoldenLayout_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("record");
    // Shaped like the crossing items of the report tests: two numbers around a comma, then two
    // values after the slash and the backslash.
    const QString item = QStringLiteral(" 1  ,  2                / 1\\ 0");
    // Value fields start at columns 15, 43, 71 and 99, and zones are 14 columns wide. The columns
    // in the row names agree with two zone advances after the last value: "-3" at 71 ends in
    // column 72, and the print position 73 advances to 85 and then to 99.
    QTest::newRow("typed circle, Circle at 99") << 0 << entityRecord(1, {numberText(1.5), "2", "-3"}, kCircleWord);
    QTest::newRow("Y2 of 17 characters, Line at 141")
        << 1 << entityRecord(7, {numberText(1), numberText(2), numberText(3), numberText(1.0 / 3)}, kLineWord);
    // Y2 at 99 ends in column 111, and advancing from 112 reaches 113 and then 127. The
    // 17-character Y2 of the row before ends at 115, so its advances give 127 and 141.
    QTest::newRow("Y2 of 13 characters, Line at 127")
        << 2 << entityRecord(8, {"0", "0", "1", "-1.2345678901"}, kLineWord);
    // Y at 43 ends in column 56, so the print position 57 is already a zone start. An advance goes
    // strictly past it, to 71, and the next one goes to 85.
    QTest::newRow("number 123, Y of 14 characters, Point at 85")
        << 3 << entityRecord(123, {numberText(5), numberText(1.23456789012)}, kPointWord);
    QTest::newRow("circle tangent at 113, item at 141")
        << 4
        << recordFront(124, {numberText(1), numberText(2), numberText(-std::sqrt(0.5))})
               .item(kCircleTangentWord).zone().item(item).zone().zone().item("# 1$ 0^ 2&-.5").text();
}

void GeometryRecordTest::writesTheGoldenLayout()
{
    QFETCH(int, line);
    QFETCH(QString, record);
    QCOMPARE(record, golden::lines("layout.dat").value(line));
}

void GeometryRecordTest::readsFieldsBack_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("kinds");  // c, l, p
    // Field k is read from a window that starts at column 15 + 28(k - 1). A window holding only
    // blanks or a kind word reads as 0, as field 4 does here, where the circle's kind word sits at
    // 99.
    QTest::newRow("circle 1") << 0 << 1 << QList<double>{1.5, 2, -3, 0} << "c";
    QTest::newRow("line 7") << 1 << 7 << QList<double>{1, 2, 3, 0.333333333333333} << "l";
    QTest::newRow("line 8") << 2 << 8 << QList<double>{0, 0, 1, -1.2345678901} << "l";
    // The point's kind word at 85 lies inside field 3's window (71 to 96), which reads as 0.
    QTest::newRow("point 123") << 3 << 123 << QList<double>{5, 1.23456789012, 0, 0} << "p";
    // The tail is no value: field 4 of a circle tangent starts in its kind word.
    QTest::newRow("circle tangent 124") << 4 << 124 << QList<double>{1, 2, -0.707106781186548, 0} << "c";
}

void GeometryRecordTest::readsFieldsBack()
{
    QFETCH(int, line);
    QFETCH(int, number);
    QFETCH(QList<double>, values);
    QFETCH(QString, kinds);
    const QString record = golden::lines("layout.dat").value(line);
    QCOMPARE(recordNumber(record), std::optional<int>(number));
    // All four windows are read for every row, even those past a kind's last value.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(recordValue(record, k), values[k - 1]);
    const RecordKinds got = recordKinds(record);
    QCOMPARE(got.circle, kinds.contains('c'));
    QCOMPARE(got.line, kinds.contains('l'));
    QCOMPARE(got.point, kinds.contains('p'));
}

void GeometryRecordTest::kindTestsAreSubstringsFromColumn14_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("kinds");
    QTest::newRow("line tangent is a line") << entityRecord(5, {"1", "2", "3", "4"}, "Line Tangent  3  4") << "l";
    QTest::newRow("circle tangent is a circle") << entityRecord(6, {"1", "2", "3"}, "Circle Tangent") << "c";
    QTest::newRow("word in the number field only") << QString(" 1  Circle") << "";
    QTest::newRow("word at column 14") << (QString(13, ' ') + "Point") << "p";
    QTest::newRow("word at column 13 is not seen") << (QString(12, ' ') + "Point") << "";
    QTest::newRow("case matters") << entityRecord(2, {"1", "2"}, "point") << "";
    // Each kind is a separate search, so one record can show several kinds at once.
    QTest::newRow("two words, two kinds") << entityRecord(3, {"1", "2"}, "Circle Line") << "cl";
    // A null string has no column 14 and shows no kind.
    QTest::newRow("empty line") << QString() << "";
}

void GeometryRecordTest::kindTestsAreSubstringsFromColumn14()
{
    QFETCH(QString, record);
    QFETCH(QString, kinds);
    const RecordKinds got = recordKinds(record);
    QCOMPARE(got.circle, kinds.contains('c'));
    QCOMPARE(got.line, kinds.contains('l'));
    QCOMPARE(got.point, kinds.contains('p'));
    // any() is checked against an empty kinds string, so it must be true exactly when some flag
    // is.
    QCOMPARE(got.any(), !kinds.isEmpty());
}

void GeometryRecordTest::zoneAdvanceGoesStrictlyPastThePrintPosition_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("column");
    // The item starts in column 1, so a length L ends in column L. The expected column is the
    // first zone start strictly past L + 1: 15 for L up to 13, 29 for 14 to 27, and 43 for 28.
    QTest::newRow("item ends in column 2") << 2 << 15;
    QTest::newRow("item ends in column 13") << 13 << 15;
    QTest::newRow("item ends in the zone's last column") << 14 << 29;
    QTest::newRow("item ends in column 15") << 15 << 29;
    QTest::newRow("item ends in column 28") << 28 << 43;
}

void GeometryRecordTest::zoneAdvanceGoesStrictlyPastThePrintPosition()
{
    QFETCH(int, length);
    QFETCH(int, column);
    PrintList list(QString(length, 'x'));
    list.zone().item("y");
    QCOMPARE(list.text().indexOf('y') + 1, column);
    // An empty item between two advances skips one more zone.
    PrintList twice(QString(length, 'x'));
    // The second advance starts from a zone start, so it always moves a full kZoneWidth further.
    twice.zone().zone().item("y");
    QCOMPARE(twice.text().indexOf('y') + 1, column + kZoneWidth);
}

void GeometryRecordTest::valueWindowsHold26Characters()
{
    const QString full26 = QStringLiteral("12345678901234567890123456");
    // Field 1 reads columns 15 to 40, which is 26 characters; columns 41 and 42 stay blank before
    // field 2 starts at 43.
    QVERIFY(fitsValueField(full26));
    QVERIFY(!fitsValueField(full26 + "7"));
    const QString record = entityRecord(1, {full26, "2"}, kPointWord);
    QCOMPARE(recordValue(record, 1), 12345678901234567890123456.0);
    QCOMPARE(recordValue(record, 2), 2.0);
    // A 27th character would fall into the next field's window: readers cut it.
    const QString cut = QString(14, ' ') + full26 + "7";
    // Only columns 15 to 40 are read, so the 7 in column 41 is dropped and the value stays
    // 12345678901234567890123456.
    QCOMPARE(recordValue(cut, 1), 12345678901234567890123456.0);
    // A record shorter than the window reads as 0.
    QCOMPARE(recordValue(" 1", 3), 0.0);
}

void GeometryRecordTest::listedEntities()
{
    // A tangent line is listed as a line, a record without a kind word takes
    // the kind before it, and a record numbered 0 is not listed.
    const QStringList records{entityRecord(1, {"1", "0", "0"}, kCircleWord),
                              entityRecord(12, {"0", "0", "1", "1"}, "Line Tangent  1  4"),
                              entityRecord(3, {"2", "2"}, ""), entityRecord(0, {"1", "1"}, kPointWord),
                              entityRecord(5, {"1", "1"}, kPointWord)};
    // Record 3 has no kind word and follows record 12, which is listed as a Line, so it becomes a
    // Line too. Record 0 is dropped even though its kind word is Point.
    const std::vector<ListedEntity> entities = mx::geometry::listedEntities(records);
    const std::vector<ListedEntity> expected{{1, "Circle"}, {12, "Line"}, {3, "Line"}, {5, "Point"}};
    QCOMPARE(entities, expected);
    QCOMPARE(listedEntityText(entities[1]), QString(" 12               /Line"));
    QVERIFY(mx::geometry::listedEntities({}).empty());
}

QTEST_APPLESS_MAIN(GeometryRecordTest)
#include "tst_geometryrecord.moc"
