// Tests of the entity store: loads with each caller's last-number policy, the
// record count, appends and rewrites of geometry.dat, capacity, a write that
// fails through the writer seam, and what the store tells of each outcome.
#include <QtTest>

#include "base/atomicreplace.h"
#include "base/cp1252text.h"
#include "geometry/model/geometryfile.h"
#include "geometry/model/geometrystore.h"
#include "geometry/model/unitconversion.h"
#include "goldenfiles.h"
#include "support/cappedchild.h"
#include "support/testfiles.h"
#include "support/testusers.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mx::geometry;
using mx::LengthUnit;
using mx::test::writeBytes;

namespace {

// Both scale values are float literals, so the halves carry float rounding. Every call here that
// places or loads is given this one offset.
const PictureOffset kOffset = PictureOffset::fromScale(4.475f, -2.391667f);

// Gives records numbered from `from` to `to`, each with values 1 to 4 and the given kind word;
// from > to gives an empty list.
QStringList numbered(int from, int to, const QString& kind)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << entityRecord(n, {"1", "2", "3", "4"}, kind);
    return out;
}

// One change of the store by its name in the rows below, as the window
// makes it; each reads geometry.dat before it writes it, but startEmpty.
StoreResult changeBy(GeometryStore& store, const QString& operation)
{
    if (operation == "append")
        return store.append({placedPoint(store.lastNumber() + 1, "1", "1", kOffset)});
    if (operation == "appendLines")
        return store.appendLines({"x"});
    if (operation == "drop")
        return store.dropNumbers({3});
    if (operation == "keep")
        return store.keepNumbers({3});
    if (operation == "replace")
        return store.replaceRecord(3, "x");
    if (operation == "keepCandidates")
        return store.keepCandidates({5, 6}, kOffset);
    if (operation == "delete")
        return store.deleteEntities({3}, kOffset);
    // Slot 0 of each of the circle, line and point arrays.
    if (operation == "removeSlots")
        return store.removeSlots({0}, {0}, {0});
    if (operation == "checkTangents")
        return store.checkTangents();
    // Any other name, startEmpty among them, ends up here.
    return store.startEmpty();
}

}  // namespace

// QTest::addColumn and QFETCH need StoreFailure registered as a metatype.
Q_DECLARE_METATYPE(StoreFailure)

class GeometryStoreTest : public QObject {
    Q_OBJECT
private slots:
    void offsetsComeFromTheSingleScale();
    void loadsTwoCirclesAndALine();
    void lastNumberPolicyOfEachCaller_data();
    void lastNumberPolicyOfEachCaller();
    void recordCountDrivesTheConnectTool_data();
    void recordCountDrivesTheConnectTool();
    void placedEntitiesAppendTheGoldenRecords();
    void appendRefusesBrokenNumberingAndAFullArray();
    void appendRefusesWhatOpenWouldRefuse_data();
    void appendRefusesWhatOpenWouldRefuse();
    void loadLeavesOutRecordsBeyondTheArrays();
    void missingFileReadsEmptyAndTheNextWriteCreatesIt();
    void readsBareLineFeeds();
    void rewritesByNumber();
    void keepCandidatesGivesTopNumbersOutAgain();
    void keepCandidatesReducesTailsThatNamedThem();
    void removeSlotsKeepsTheOthersInOrder();
    void lineRestsHoldWhatTheOffsetRoundedOff();
    void windowLoadLeavesBothFilesEmpty();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void writeOutcomeIsToldWhole_data();
    void writeOutcomeIsToldWhole();
    void unreadableFileIsNamedUnread_data();
    void unreadableFileIsNamedUnread();
};

void GeometryStoreTest::offsetsComeFromTheSingleScale()
{
    // float 4.475 widened to double is not exactly 4.475, so half of it differs from the decimal
    // 2.2375; the same holds for the height.
    QCOMPARE(kOffset.halfWidth, static_cast<double>(4.475f) / 2);
    QVERIFY(kOffset.halfWidth != 2.2375);
    QCOMPARE(kOffset.halfHeight, static_cast<double>(-2.391667f / 2));
    QVERIFY(kOffset.halfHeight != -2.391667 / 2);
}

void GeometryStoreTest::loadsTwoCirclesAndALine()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "twocircles.dat"));
    GeometryStore store(dir.path());
    // FromZero takes the last number from the records read, and the highest here is 3, the line.
    QVERIFY(store.load(kOffset, LastNumberStart::FromZero));
    const EntityArrays& a = store.arrays();
    // Counts are in doubles, not entities. A circle slot takes 4 (x, y, the size given to
    // placedCircle, the number), so two circles give 8; a line slot takes 5 (two ends and the
    // number). The Next fields match the counts after this load.
    QCOMPARE(a.circleCount, 8);
    QCOMPARE(a.circleNext, 8);
    QCOMPARE(a.lineCount, 5);
    QCOMPARE(a.lineNext, 5);
    QCOMPARE(a.pointCount, 0);
    QCOMPARE(a.pointNext, 0);
    QCOMPARE(a.lastNumber, 3);
    const double hw = kOffset.halfWidth, hh = kOffset.halfHeight;
    const QList<double> circles(a.circleData.begin(), a.circleData.begin() + 9);
    // Positions are stored with the half width and half height added. Element 8, past the two
    // circle slots, stays 0.
    QCOMPARE(circles, (QList<double>{1 + hw, 1 + hh, 1, 1, -1.5 + hw, 2 + hh, 1.5, 2, 0}));
    const QList<double> lines(a.lineData.begin(), a.lineData.begin() + 6);
    QCOMPARE(lines, (QList<double>{0 + hw, 0 + hh, 4 + hw, 1 + hh, 3, 0}));
}

void GeometryStoreTest::lastNumberPolicyOfEachCaller_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("expected");
    // Entities 1..5 with the last number 5; entity 5 (the top) goes, then the caller runs.
    QTest::newRow("a reload after dropping records keeps it") << "reloadKeepingNumbers" << 5;
    QTest::newRow("Place It's Delete keeps it") << "delete" << 5;
    // reload and keepCandidates count the last number again from the records left, so removing the
    // top entity 5 gives 4; the other callers keep 5.
    QTest::newRow("a reload after a change of scale starts from 0") << "reload" << 4;
    QTest::newRow("settling candidates starts from 0") << "keep" << 4;
    QTest::newRow("a load keeping it") << "loadKept" << 5;
    QTest::newRow("a change of unit keeps it") << "convert" << 5;
}

void GeometryStoreTest::lastNumberPolicyOfEachCaller()
{
    QFETCH(QString, caller);
    QFETCH(int, expected);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    std::vector<NewEntity> five;
    for (int n = 1; n <= 5; ++n)
        five.push_back(placedPoint(n, QString::number(n), "0", kOffset));
    QVERIFY(store.append(five));
    QCOMPARE(store.lastNumber(), 5);
    // deleteEntities and keepCandidates remove entity 5 themselves, while the other callers run
    // after dropNumbers has taken it out of the file.
    if (caller == "delete") {
        QVERIFY(store.deleteEntities({5}, kOffset));
    } else if (caller == "keep") {
        QVERIFY(store.keepCandidates({5}, kOffset));
    } else {
        QVERIFY(store.dropNumbers({5}));
        if (caller == "reloadKeepingNumbers")
            QVERIFY(store.reloadKeepingNumbers(kOffset));
        else if (caller == "convert")
            QVERIFY(convertWorkFile(store, LengthUnit::Millimeters, kOffset));
        else if (caller == "reload")
            QVERIFY(store.reload(kOffset));
        else
            QVERIFY(store.load(kOffset, LastNumberStart::Kept));
    }
    QCOMPARE(store.lastNumber(), expected);
    // Four points of 3 doubles each remain in every case.
    QCOMPARE(store.arrays().pointCount, 12);
}

void GeometryStoreTest::recordCountDrivesTheConnectTool_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tool");  // -1 unchanged, 0 disabled, 1 enabled
    // Zero records gives no answer, so the tool keeps its state. The row of 3 adds an empty line
    // to two records.
    QTest::newRow("empty file leaves it") << 0 << -1;
    QTest::newRow("one record disables it") << 1 << 0;
    QTest::newRow("two records enable it") << 2 << 1;
    QTest::newRow("an unrecognised line counts too") << 3 << 1;
}

void GeometryStoreTest::recordCountDrivesTheConnectTool()
{
    QFETCH(int, records);
    QFETCH(int, tool);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QStringList lines = numbered(1, std::min(records, 2), kPointWord);
    if (records == 3)
        lines << QString();
    QVERIFY(store.replaceContent(lines));
    // countRecords and recordCount must both give the count, the empty line included.
    QCOMPARE(store.countRecords(), std::optional<int>(records));
    QCOMPARE(store.recordCount(), records);
    const auto enabled = GeometryStore::connectToolEnabled(store.recordCount());
    QCOMPARE(enabled.has_value() ? int(*enabled) : -1, tool);
}

void GeometryStoreTest::placedEntitiesAppendTheGoldenRecords()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    QVERIFY(store.append({placedCircle(1, 1, "1", "1", kOffset)}));
    QVERIFY(store.append({placedCircle(2, 1.5, "-1.5", "2", kOffset),
                          placedLine(3, {"0", "0", "4", "1"}, kOffset)}));
    // Together, the two appends must write byte for byte what twocircles.dat holds, the file that
    // loadsTwoCirclesAndALine loads.
    QCOMPARE(golden::workFile(dir), golden::bytes("twocircles.dat"));
    // The arrays took the same slots as a load of the file gives.
    const EntityArrays appended = store.arrays();
    QVERIFY(store.reload(kOffset));
    QVERIFY(store.arrays() == appended);
}

void GeometryStoreTest::appendRefusesBrokenNumberingAndAFullArray()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    // The drawing is empty, so the first number must be 1, and 2 is refused.
    QVERIFY(!store.append({placedPoint(2, "0", "0", kOffset)}));
    // A value beyond the range of numbers never reaches a record.
    QVERIFY(!store.append({placedPoint(1, "1E999", "0", kOffset)}));
    // Neither refusal wrote anything, so startEmpty's file is still empty.
    QCOMPARE(golden::workFile(dir), QByteArray());
    std::vector<NewEntity> lines;
    for (int n = 1; n <= kMaxLines; ++n)
        lines.push_back(placedLine(n, {"0", "0", "1", QString::number(n)}, kOffset));
    // kMaxLines lines fill the line array exactly: 14 lines of 5 doubles make the 70 checked
    // below.
    QVERIFY(store.append(lines));
    const QByteArray before = golden::workFile(dir);
    const StoreResult refused = store.append({placedLine(15, {"0", "0", "1", "1"}, kOffset)});
    QVERIFY(!refused);
    QVERIFY(!refused.error.isEmpty());
    QCOMPARE(golden::workFile(dir), before);
    QCOMPARE(store.arrays().lineCount, 70);
    QCOMPARE(store.lastNumber(), 14);
}

void GeometryStoreTest::appendRefusesWhatOpenWouldRefuse_data()
{
    QTest::addColumn<int>("lastNumber");  // of the drawing's one point; 0 for an empty drawing
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("count");
    QTest::addColumn<StoreFailure>("cause");
    using F = StoreFailure;
    // Entity numbers end at 32767. A point after 32767 is refused, and four lines from 32765 are
    // refused whole, although the first three would fit.
    QTest::newRow("a point numbered 32768") << 32767 << "point" << QStringList{"1", "1"} << 0.0 << 1
                                            << F::NumbersUsedUp;
    QTest::newRow("four lines from 32765") << 32764 << "line" << QStringList{"0", "0", "1", "1"} << 0.0 << 4
                                           << F::NumbersUsedUp;
    // 32767 itself is accepted and becomes the last number, kLargestEntityNumber.
    QTest::newRow("the last number is given") << 32766 << "point" << QStringList{"1", "1"} << 0.0 << 1 << F::None;
    QTest::newRow("a coordinate beyond range") << 0 << "point" << QStringList{"1E999", "0"} << 0.0 << 1
                                               << F::OutOfRange;
    QTest::newRow("a diameter under .002") << 0 << "circle" << QStringList{"0", "0"} << 0.0009 << 1
                                           << F::OutOfRange;
    // Finite values whose area or length are not.
    QTest::newRow("an area beyond range") << 0 << "circle" << QStringList{"0", "0"} << 1e160 << 1 << F::OutOfRange;
    // From -1E308 to 1E308 is 2E308, past the largest double near 1.8E308, though each end is
    // finite; likewise 1E160 squared above is 1E320.
    QTest::newRow("a length beyond range") << 0 << "line" << QStringList{"-1E308", "0", "1E308", "0"} << 0.0 << 1
                                           << F::OutOfRange;
}

void GeometryStoreTest::appendRefusesWhatOpenWouldRefuse()
{
    QFETCH(int, lastNumber);
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    QFETCH(double, radius);
    QFETCH(int, count);
    QFETCH(StoreFailure, cause);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QStringList content;
    // lastNumber 0 leaves the file empty. Otherwise one point holds that number, and the reload
    // makes it the last number.
    if (lastNumber > 0)
        content << entityRecord(lastNumber, {"5", "5"}, kPointWord);
    QVERIFY(store.replaceContent(content));
    QVERIFY(store.reload(kOffset));
    const QByteArray before = golden::workFile(dir);
    const EntityArrays arrays = store.arrays();
    std::vector<NewEntity> entities;
    // The new entities are numbered on from the last number, so a number out of sequence is never
    // the cause of a refusal.
    for (int n = lastNumber + 1; n <= lastNumber + count; ++n) {
        if (kind == "circle")
            entities.push_back(placedCircle(n, radius, texts[0], texts[1], kOffset));
        else if (kind == "line")
            entities.push_back(placedLine(n, {texts[0], texts[1], texts[2], texts[3]}, kOffset));
        else
            entities.push_back(placedPoint(n, texts[0], texts[1], kOffset));
    }
    const StoreResult result = store.append(entities);
    QCOMPARE(result.cause, cause);
    QCOMPARE(result.ok, cause == StoreFailure::None);
    if (result.ok) {
        QCOMPARE(store.lastNumber(), kLargestEntityNumber);
        return;
    }
    QCOMPARE(golden::workFile(dir), before);
    QVERIFY(store.arrays() == arrays);
    // What was refused could not have been opened again either.
    QStringList records = content;
    for (const NewEntity& e : entities)
        records << e.record;
    // Only range refusals are checked against the file parser: the existing content plus the
    // refused records must fail to parse.
    if (cause == StoreFailure::OutOfRange)
        QVERIFY(!parseGeometryFile(records));
}

void GeometryStoreTest::loadLeavesOutRecordsBeyondTheArrays()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent(numbered(1, 13, kCircleWord) + numbered(14, 15, kLineWord)));
    const StoreResult loaded = store.reload(kOffset);
    QVERIFY(loaded.ok);
    // The load still succeeds, flagging the overflow and giving a message.
    QVERIFY(loaded.overCapacity);
    QCOMPARE(loaded.recordsLeftOut, 1);
    QVERIFY(!loaded.error.isEmpty());
    QCOMPARE(store.arrays().circleCount, 48);
    QCOMPARE(store.arrays().circleData[47], 12.0);
    QCOMPARE(store.arrays().lineCount, 10);
    QCOMPARE(store.arrays().lineData[4], 14.0);
    QCOMPARE(store.lastNumber(), 15);
}

void GeometryStoreTest::missingFileReadsEmptyAndTheNextWriteCreatesIt()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    // A missing work file loads as empty and counts 0 records.
    QVERIFY(store.reload(kOffset));
    QCOMPARE(store.countRecords(), std::optional<int>(0));
    QVERIFY(store.append({placedPoint(1, "1.50", "-2", kOffset)}));
    // The record keeps the typed text 1.50 as given, and the file ends with CR LF; the bytes are
    // compared as Latin-1.
    QCOMPARE(golden::workFile(dir), entityRecord(1, {"1.50", "-2"}, kPointWord).toLatin1() + "\r\n");
    QVERIFY(store.removeWorkFile());
    QVERIFY(!QFile::exists(store.workFilePath()));
}

void GeometryStoreTest::readsBareLineFeeds()
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath("geometry.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The golden file, with every CR LF turned into a bare LF, must load the same counts.
    f.write(golden::bytes("twocircles.dat").replace("\r\n", "\n"));
    f.close();
    GeometryStore store(dir.path());
    QVERIFY(store.reload(kOffset));
    QCOMPARE(store.arrays().circleCount, 8);
    QCOMPARE(store.arrays().lineCount, 5);
}

void GeometryStoreTest::rewritesByNumber()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    const QStringList five = numbered(1, 5, kPointWord);
    QVERIFY(store.replaceContent(five));
    QVERIFY(store.dropNumbers({2, 4}));
    QCOMPARE(*store.readRecords(), (QStringList{five[0], five[2], five[4]}));
    // Numbers given out of order keep the file's order, 1 before 5.
    QVERIFY(store.keepNumbers({5, 1}));
    QCOMPARE(*store.readRecords(), (QStringList{five[0], five[4]}));
    const QString changed = entityRecord(5, {"9", "9"}, kPointWord);
    // The record numbered 5 is replaced where it stands.
    QVERIFY(store.replaceRecord(5, changed));
    QCOMPARE(*store.readRecords(), (QStringList{five[0], changed}));
}

void GeometryStoreTest::keepCandidatesGivesTopNumbersOutAgain()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    std::vector<NewEntity> entities;
    for (int n = 1; n <= 12; ++n)
        entities.push_back(placedLine(n, {"0", "0", "1", QString::number(n)}, kOffset));
    QVERIFY(store.append(entities));
    const QStringList before = *store.readRecords();
    // Candidates 9 to 12 were offered; 10 was kept.
    QVERIFY(store.keepCandidates({9, 11, 12}, kOffset));
    QCOMPARE(*store.readRecords(), before.mid(0, 8) + QStringList{before[9]});
    // 11 and 12 were the top numbers, so the last number falls to 10; removing 9, which lies below
    // it, changes nothing.
    QCOMPARE(store.lastNumber(), 10);
    // Nine lines remain, which is 45 doubles: the last slot holds number 10, and element 45 is
    // cleared to 0.
    QCOMPARE(store.arrays().lineCount, 45);
    QCOMPARE(store.arrays().lineData[44], 10.0);
    QCOMPARE(store.arrays().lineData[45], 0.0);
}

void GeometryStoreTest::keepCandidatesReducesTailsThatNamedThem()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    // Points 1 and 2, candidate lines 3 and 4 between them, and line 5 joining
    // point 1 to candidate 4 before the candidates were settled.
    const QString point1 = entityRecord(1, {"0", "0"}, kPointWord);
    const QString point2 = entityRecord(2, {"4", "0"}, kPointWord);
    const QString line3 = entityRecord(3, {" 0", " 0", " 4", " 0"}, QStringLiteral("Line Tangent   1             2"));
    const QString line4 = entityRecord(4, {" 0", " 0", " 4", " 0"}, QStringLiteral("Line Tangent   1             2"));
    const QString line5 = entityRecord(5, {" 0", " 0", " 4", " 0"}, QStringLiteral("Line Tangent   1             4"));
    QVERIFY(store.replaceContent({point1, point2, line3, line4, line5}));
    QVERIFY(store.keepCandidates({4}, kOffset));
    // The tail keeps point 1, then a blank, the comma that marks the side
    // that is gone, and nothing after it.
    const QString reduced = line5.left(line5.indexOf(QStringLiteral("Line Tangent")) + 12) +
                            QStringLiteral("   1  ,");
    QCOMPARE(*store.readRecords(), (QStringList{point1, point2, line3, reduced}));
    // Entity 5 remains, so the last number is unchanged.
    QCOMPARE(store.lastNumber(), 5);
}

void GeometryStoreTest::removeSlotsKeepsTheOthersInOrder()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    QVERIFY(store.append({placedCircle(1, 1, "0", "0", kOffset), placedLine(2, {"0", "0", "1", "1"}, kOffset),
                          placedCircle(3, 2, "5", "5", kOffset), placedLine(4, {"1", "1", "2", "2"}, kOffset),
                          placedCircle(5, 3, "9", "9", kOffset), placedPoint(6, "1", "1", kOffset)}));
    const QStringList records = *store.readRecords();
    const EntityArrays before = store.arrays();
    // The second circle slot (element 4) and the first line slot (element 0).
    QVERIFY(store.removeSlots({4}, {0}, {}));
    QCOMPARE(*store.readRecords(), (QStringList{records[0], records[3], records[4], records[5]}));
    const EntityArrays& a = store.arrays();
    QCOMPARE(a.circleCount, 8);
    QCOMPARE(a.circleNext, 8);
    const QList<double> circles(a.circleData.begin(), a.circleData.begin() + 12);
    QList<double> expected(before.circleData.begin(), before.circleData.begin() + 4);
    expected += QList<double>(before.circleData.begin() + 8, before.circleData.begin() + 12);
    expected += QList<double>{0, 0, 0, 0};
    // The third circle's 4 doubles move down into the gap, and the freed slot is zeroed.
    QCOMPARE(circles, expected);
    QCOMPARE(a.lineCount, 5);
    QCOMPARE(a.lineData[4], 4.0);
    QCOMPARE(a.pointCount, 3);
    QCOMPARE(a.lastNumber, 6);
}

// Half the view added to a line end 3E+15 off rounds to half a unit (doubles
// of that size lie .5 apart): -3E+15 + 2.23749995 is -2999999999999997.7625,
// held as -2999999999999998 with .23749995 (half the width less 2) left out;
// -3E+15 - 1.19583 as -3000000000000001 with -.19583 (half the height plus
// 1); 3E+15 + 2.2375 as 3000000000000002, 3E+15 - 1.19583 as
// 2999999999999999, the same rests. Ends near the origin lose nothing.
void GeometryStoreTest::lineRestsHoldWhatTheOffsetRoundedOff()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.startEmpty());
    QVERIFY(store.append({placedLine(1, {"0", "0", "4", "1"}, kOffset),
                          placedLine(2, {"-3E+15", "-3E+15", "3E+15", "3E+15"}, kOffset)}));
    const double restX = kOffset.halfWidth - 2, restY = kOffset.halfHeight + 1;
    const auto slot = [](const EntityArrays& a, int start, bool rests) {
        const auto& data = rests ? a.lineRests : a.lineData;
        return QList<double>(data.begin() + start, data.begin() + start + kLineSlot);
    };
    const EntityArrays appended = store.arrays();
    QCOMPARE(slot(appended, 0, true), (QList<double>{0, 0, 0, 0, 0}));
    QCOMPARE(slot(appended, 5, false),
             (QList<double>{-2999999999999998.0, -3000000000000001.0, 3000000000000002.0, 2999999999999999.0, 2}));
    QCOMPARE(slot(appended, 5, true), (QList<double>{restX, restY, restX, restY, 0}));
    // A load gives the same; a removal before it moves its rests with it.
    QVERIFY(store.reload(kOffset));
    QVERIFY(store.arrays() == appended);
    // After the shift, slot 5's rests are cleared to 0.
    QVERIFY(store.removeSlots({}, {0}, {}));
    QCOMPARE(slot(store.arrays(), 0, false), slot(appended, 5, false));
    QCOMPARE(slot(store.arrays(), 0, true), (QList<double>{restX, restY, restX, restY, 0}));
    QCOMPARE(slot(store.arrays(), 5, true), (QList<double>{0, 0, 0, 0, 0}));
}

void GeometryStoreTest::windowLoadLeavesBothFilesEmpty()
{
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "twocircles.dat"));
    GeometryStore store(dir.path());
    QVERIFY(store.reload(kOffset));
    // The folder then holds two files, aaaa.tmp and geometry.dat; the work file and the pairing
    // file both read empty, and the arrays return to their default.
    QVERIFY(store.prepareForWindow());
    QCOMPARE(golden::filesIn(dir), (QStringList{"aaaa.tmp", "geometry.dat"}));
    QCOMPARE(golden::workFile(dir), QByteArray());
    QCOMPARE(golden::bytesOf(store.pairingFilePath()), QByteArray());
    QVERIFY(store.arrays() == EntityArrays{});
}

void GeometryStoreTest::failedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* op : {"append", "appendLines", "drop", "keep", "replace", "keepCandidates", "delete",
                           "removeSlots", "checkTangents", "startEmpty"})
        QTest::newRow(op) << QString(op);
}

void GeometryStoreTest::failedWriteChangesNothing()
{
    QFETCH(QString, operation);
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    GeometryStore store(dir.path());
    // The drop runs with the normal writer, before the failing one is set.
    if (operation == "checkTangents")  // point 3 gone, its line tangent not yet reduced
        QVERIFY(store.dropNumbers({3}));
    QVERIFY(store.reload(kOffset));
    QVERIFY(store.countRecords());
    const QByteArray before = golden::workFile(dir);
    const EntityArrays arrays = store.arrays();
    // The writer fails the way a full disk does: after writing part of its
    // temporary file, which it then takes away again.
    store.setWriter([](const QString& path, const QStringList& lines) {
        QFile partial(path + ".partial");
        if (partial.open(QIODevice::WriteOnly))
            partial.write(mx::toCp1252(lines.value(0)));
        partial.remove();
        return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
    });
    // Every change must fail whole: the error names the work file and the system's reason, and the
    // file, the arrays and the record count stay as loaded.
    const StoreResult result = changeBy(store, operation);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("geometry.dat") && result.error.contains("No space left on device"),
             qPrintable(result.error));
    QCOMPARE(golden::workFile(dir), before);
    QVERIFY(store.arrays() == arrays);
    // tangents.dat holds 6 records, and the checkTangents row dropped one of them first.
    QCOMPARE(store.recordCount(), operation == "checkTangents" ? 5 : 6);
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
}

// What the store tells of each outcome the writer can give, whole: the work
// file named before the system's reason or a sentence that names something
// else, not before one that begins with the file's name; a file in place
// that the disk did not confirm is a change not made; a right the new file
// could not keep is not told for a file no other run reads. Other users are
// played in a child.
void GeometryStoreTest::writeOutcomeIsToldWhole_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("error");  // %1: the store's folder; "": written
    QTest::newRow("written") << "plain" << "";
    QTest::newRow("written, its group not kept") << "group lost" << "";
    QTest::newRow("not written: the system's reason") << "disk full" << "geometry.dat: No space left on device";
    QTest::newRow("not written: a folder the user may not write")
        << "locked folder" << "geometry.dat: The folder \"%1\" is not writable (Permission denied).";
    QTest::newRow("not written: another user's file in a sticky folder")
        << "sticky" << "geometry.dat belongs to nobody; in this folder only its owner may replace it.";
    QTest::newRow("not written: another user's link on the way")
        << "link"
        << "geometry.dat: The link \"%1\" belongs to nobody. In a folder that anyone may write, Mensurex follows "
           "only its user's own links and those of the folder's owner, so it neither reads nor writes through "
           "this one.";
    QTest::newRow("in place, not confirmed by the disk")
        << "unconfirmed"
        << "geometry.dat: The change was stored, but the disk did not confirm it (Input/output error); it may not "
           "survive a power cut.";
}

void GeometryStoreTest::writeOutcomeIsToldWhole()
{
    QFETCH(QString, setUp);
    QFETCH(QString, error);
    using mx::test::kDaemon;
    using mx::test::kNobody;
    // The user the store runs as: nobody for the locked folder, and daemon for the sticky folder
    // and the link.
    uid_t user = 0;  // 0: this run
    if (setUp == "locked folder")
        user = kNobody;
    else if (setUp == "sticky" || setUp == "link")
        user = kDaemon;
    // Rows that play another user or change a file's owner are skipped unless the test runs as
    // root.
    if ((user != 0 || setUp == "group lost") && ::geteuid() != 0)
        QSKIP("playing other users and giving files away need root");
    QTemporaryDir top;
    const QByteArray topPath = QFile::encodeName(top.path());
    QString folder = top.path();  // the store's
    std::optional<mx::InjectedWriteFailure> diskFull;
    std::optional<mx::InjectedGroupChangeFailure> groupRefused;
    if (setUp == "disk full")
        diskFull.emplace(ENOSPC);
    if (setUp == "group lost") {
        // Root's file whose group may write it, others nothing: the new file
        // cannot be given the group.
        const QString work = QDir(folder).filePath("geometry.dat");
        QVERIFY(writeBytes(work, "x\r\n"));
        QCOMPARE(::chown(QFile::encodeName(work).constData(), 0, 100), 0);
        QCOMPARE(::chmod(QFile::encodeName(work).constData(), 0660), 0);
        // With group changes made to fail with EPERM, the new file cannot take group 100.
        groupRefused.emplace(EPERM);
        const QString twin = QDir(folder).filePath("twin.dat");
        QVERIFY(writeBytes(twin, "x\r\n"));
        QCOMPARE(::chown(QFile::encodeName(twin).constData(), 0, 100), 0);
        QCOMPARE(::chmod(QFile::encodeName(twin).constData(), 0660), 0);
        // The twin checks that the injected failure reaches writeWorkTextLines, which then reports
        // the rights as not kept. The store row then expects success with no error.
        QVERIFY(!mx::writeWorkTextLines(twin, {}).rightsKept());
        QVERIFY(QFile::remove(twin));
    }
    if (setUp == "locked folder") {
        // The top folder lets others in, and the store's folder belongs to nobody with mode 0500,
        // so it is not writable even by its owner.
        QCOMPARE(::chmod(topPath.constData(), 0755), 0);
        folder = QDir(top.path()).filePath("locked");
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    }
    if (setUp == "sticky") {
        // Mode 01777 makes the top folder sticky and writable by anyone. The work file there
        // belongs to nobody, so daemon, running the store, may not replace it.
        QCOMPARE(::chmod(topPath.constData(), 01777), 0);
        const QByteArray work = topPath + "/geometry.dat";
        QVERIFY(writeBytes(QFile::decodeName(work), "x\r\n"));
        QCOMPARE(::chown(work.constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(work.constData(), 0666), 0);
    }
    if (setUp == "link") {
        // The store's folder is a link owned by nobody, inside a sticky folder that anyone may
        // write, and it points to a folder that anyone may write.
        QCOMPARE(::chmod(topPath.constData(), 01777), 0);
        QVERIFY(QDir().mkdir(QDir(top.path()).filePath("real")));
        QCOMPARE(::chmod((topPath + "/real").constData(), 0777), 0);
        QCOMPARE(::symlink("real", (topPath + "/work").constData()), 0);
        QCOMPARE(::lchown((topPath + "/work").constData(), kNobody, kNobody), 0);
        folder = QDir(top.path()).filePath("work");
    }
    // The outcome comes back as text (the ok flag, the error and the file name) so that it can
    // also travel out of a child process.
    const auto run = [&]() -> QByteArray {
        if (user != 0 && !mx::test::playUser(user))
            return "no user";
        GeometryStore store(folder);
        if (setUp == "unconfirmed")
            store.setWriter([](const QString&, const QStringList&) {
                // A saved outcome changed to SavedNotConfirmed with EIO: the file is in place, but
                // the store must report failure.
                mx::SaveOutcome inPlace = mx::SaveOutcome::saved();
                inPlace.kind = mx::SaveOutcome::Kind::SavedNotConfirmed;
                inPlace.code = EIO;
                return inPlace;
            });
        const StoreResult result = store.startEmpty();
        return QByteArray::number(int(result.ok)) + ' ' + result.error.toUtf8() + '|' + result.file.toUtf8();
    };
    // Rows with another user run in a capped child, and an empty optional fails the check below.
    const std::optional<QByteArray> told = user != 0 ? mx::test::runInCappedChild(run, 30) : run();
    QVERIFY(told.has_value());
    if (error.isEmpty()) {
        // Success gives no error and no file name, and leaves geometry.dat in place and empty.
        QCOMPARE(*told, QByteArray("1 |"));
        QCOMPARE(golden::bytesOf(QDir(folder).filePath("geometry.dat")), QByteArray());
    } else {
        // %1 stands for the store's folder, either the locked subfolder or the link's path.
        const QString message = error.contains("%1") ? error.arg(folder) : error;
        QCOMPARE(QString::fromUtf8(*told), "0 " + message + "|geometry.dat");
    }
}

// Every change reads the work file before it writes it: a file this user may
// not read fails as unread, so that the window says it could not be read
// rather than written, and changes nothing. Root reads any file, so under
// root the store runs as nobody in a child.
void GeometryStoreTest::unreadableFileIsNamedUnread_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* op : {"load", "append", "appendLines", "drop", "keep", "replace", "keepCandidates", "delete",
                           "removeSlots"})
        QTest::newRow(op) << QString(op);
}

void GeometryStoreTest::unreadableFileIsNamedUnread()
{
    QFETCH(QString, operation);
    using mx::test::kNobody;
    QTemporaryDir dir;
    QVERIFY(golden::install(dir, "tangents.dat"));
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = QFile::encodeName(QDir(dir.path()).filePath("geometry.dat"));
    const QByteArray before = golden::workFile(dir);
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) {
        QCOMPARE(::chown(folder.constData(), kNobody, kNobody), 0);
        QCOMPARE(::chown(file.constData(), kNobody, kNobody), 0);
    }
    // Mode 0200 leaves the owner permission to write but not to read.
    QCOMPARE(::chmod(file.constData(), 0200), 0);
    const auto run = [&]() -> QByteArray {
        if (asNobody && !mx::test::playUser(kNobody)) return {};
        GeometryStore store(dir.path());
        // The load row is checked through reload, and every other name goes through changeBy.
        const StoreResult result = operation == "load" ? store.reload(kOffset) : changeBy(store, operation);
        return QByteArray::number(int(result.ok)) + ' ' + QByteArray::number(int(result.cause)) + ' ' +
               result.error.toUtf8();
    };
    const std::optional<QByteArray> outcome = asNobody ? mx::test::runInCappedChild(run, 30) : run();
    // An empty outcome means playUser failed in the child or the child gave nothing back.
    QVERIFY2(outcome && !outcome->isEmpty(), "the store could not run as another user");
    // The outcome must be not ok, with WorkFileUnread as the cause and the system's reason after
    // the file name.
    QCOMPARE(*outcome, QByteArray::number(0) + ' ' + QByteArray::number(int(StoreFailure::WorkFileUnread)) +
                           " geometry.dat: Permission denied");
    // Read permission is given back so the bytes can be compared with those read before.
    QCOMPARE(::chmod(file.constData(), 0600), 0);
    QCOMPARE(golden::workFile(dir), before);
    // No temporary file is left in the folder.
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
}

QTEST_APPLESS_MAIN(GeometryStoreTest)
#include "tst_geometrystore.moc"
