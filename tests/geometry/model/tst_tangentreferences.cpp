// Tests of the tangency rewrite after deletions: every reduced tail of both
// tangent kinds, a second pass that changes nothing, and files it leaves alone.
#include <QtTest>

#include "geometry/model/geometrystore.h"
#include "geometry/model/tangentreferences.h"
#include "goldenfiles.h"

using namespace mx::geometry;

class TangentReferencesTest : public QObject {
    Q_OBJECT
private slots:
    void deletionReducesTails_data();
    void deletionReducesTails();
    void reducedTailsSurviveASecondPass_data();
    void reducedTailsSurviveASecondPass();
    void unnamedDeletionLeavesTangentRecordsAlone();
    void fileWithoutTangentRecordsIsCopied();
    void removalRewritesTailsToo();
    void recordWithTangentButNoBaseWord();
    void baseWordIsTheKindWord();
};

void TangentReferencesTest::deletionReducesTails_data()
{
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line tangent loses its first entity") << QList<int>{3} << "tangents_without3.dat";
    QTest::newRow("line tangent loses its second entity") << QList<int>{4} << "tangents_without4.dat";
    QTest::newRow("line tangent loses both") << QList<int>{3, 4} << "tangents_without3and4.dat";
    QTest::newRow("circle tangent loses its second line") << QList<int>{2} << "tangents_without2.dat";
    QTest::newRow("circle tangent loses its first line") << QList<int>{1} << "tangents_without1.dat";
    QTest::newRow("circle tangent loses both lines") << QList<int>{1, 2} << "tangents_without1and2.dat";
}

void TangentReferencesTest::deletionReducesTails()
{
    QFETCH(QList<int>, deleted);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload({}));
    QVERIFY(store.deleteEntities(QSet<int>(deleted.begin(), deleted.end()), {}));
    QCOMPARE(golden::workFile(dir), golden::bytes(expected));
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
}

void TangentReferencesTest::reducedTailsSurviveASecondPass_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("record");   // the reduced tangent record
    QTest::addColumn<int>("deleted");  // an entity no tail names
    QTest::addColumn<int>("then");     // the remaining reference
    QTest::addColumn<QString>("word");
    QTest::newRow("line tangent, first side gone") << "tangents_without3.dat" << 5 << 6 << 4 << "Line";
    QTest::newRow("line tangent, second side gone") << "tangents_without4.dat" << 5 << 6 << 3 << "Line";
    QTest::newRow("circle tangent, second side gone") << "tangents_without2.dat" << 6 << 5 << 1 << "Circle";
    QTest::newRow("circle tangent, first side gone") << "tangents_without1.dat" << 6 << 5 << 2 << "Circle";
}

namespace {

QStringList without(QStringList records, int number)
{
    records.removeIf([number](const QString& r) { return recordNumber(r) == number; });
    return records;
}

QString recordOf(const QStringList& records, int number)
{
    for (const QString& r : records)
        if (recordNumber(r) == number)
            return r;
    return QString();
}

}  // namespace

void TangentReferencesTest::reducedTailsSurviveASecondPass()
{
    QFETCH(QString, file);
    QFETCH(int, record);
    QFETCH(int, deleted);
    QFETCH(int, then);
    QFETCH(QString, word);
    const QStringList reduced = golden::lines(file);
    // Another deletion elsewhere: the reduced tail stays byte for byte.
    const QStringList other = without(reduced, deleted);
    QCOMPARE(checkTangents(other), other);
    // Its remaining reference deleted too: cut after the base word.
    const QString cut = recordOf(checkTangents(without(reduced, then)), record);
    const QString original = recordOf(reduced, record);
    QCOMPARE(cut, original.left(original.indexOf(word) + word.size()));
}

void TangentReferencesTest::unnamedDeletionLeavesTangentRecordsAlone()
{
    QStringList records = golden::lines("tangents.dat");
    records << entityRecord(7, {"1", "1"}, kPointWord);
    const QStringList tangents = records.mid(4, 2);
    records.removeLast();  // point 7, named by no tail, is deleted
    const QStringList out = checkTangents(records);
    QCOMPARE(out.mid(4, 2), tangents);
    QCOMPARE(out, records);
}

void TangentReferencesTest::fileWithoutTangentRecordsIsCopied()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "layout.dat"));
    // layout.dat has a circle tangent naming lines 1 and 2, which exist
    // nowhere: take it out, the rest holds no tangent record.
    GeometryStore store(dir.path());
    QVERIFY(store.dropNumbers({124}));
    const QByteArray before = golden::workFile(dir);
    QVERIFY(store.checkTangents());
    QCOMPARE(golden::workFile(dir), before);
    QCOMPARE(checkTangents(golden::lines("twocircles.dat")), golden::lines("twocircles.dat"));
}

void TangentReferencesTest::removalRewritesTailsToo()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload({}));
    QVERIFY(store.removeSlots({}, {}, {0}));  // point 3, the only point
    QCOMPARE(golden::workFile(dir), golden::bytes("tangents_without3.dat"));
}

void TangentReferencesTest::recordWithTangentButNoBaseWord()
{
    // Such a line is no entity: it stays only while the references of the
    // tangent record before it both exist.
    QStringList records = golden::lines("tangents.dat");
    const QString stray = QStringLiteral(" 9            Tangent");
    records.insert(5, stray);
    QCOMPARE(checkTangents(records).at(5), stray);
    records.removeAt(2);  // point 3: the line tangent before the stray line loses a reference
    const QStringList out = checkTangents(records);
    QVERIFY(!out.contains(stray));
    QCOMPARE(out.size(), records.size() - 1);
}

void TangentReferencesTest::baseWordIsTheKindWord()
{
    // A line tangent whose number field holds "Circle" (it reads as number 0),
    // both of its entities gone: it is cut after its own kind word "Line",
    // which stands in column 127, and stays a line record.
    const QString record = golden::placed(
        {{1, "Circle"}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line Tangent  7             8"}});
    QCOMPARE(checkTangents({record}), QStringList{record.left(130)});
    QVERIFY(recordKinds(checkTangents({record}).first()).line);
}

QTEST_APPLESS_MAIN(TangentReferencesTest)
#include "tst_tangentreferences.moc"
