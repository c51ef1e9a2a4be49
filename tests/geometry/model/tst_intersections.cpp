// Tests of the line intersections (pairing order, inclusive bounds, parallel
// and zero-length lines, the item text, the selection after a rebuild) and of
// Extend, which moves two lines out to their meeting point.
#include <QtTest>

#include "geometry/model/intersections.h"
#include "goldenfiles.h"

using namespace mx::geometry;

namespace {

using golden::placed;

QString line(int number, double x1, double y1, double x2, double y2)
{
    return entityRecord(number, {numberText(x1), numberText(y1), numberText(x2), numberText(y2)}, kLineWord);
}

QString item(const QString& first, const QString& second, const QString& x, const QString& y)
{
    return first + " , " + second + QString(15, ' ') + "/" + x + "\\" + y;
}


}  // namespace

class IntersectionsTest : public QObject {
    Q_OBJECT
private slots:
    void itemText();
    void meetingPointIsTheOneShown();
    void pairsGoIntoTheirLists_data();
    void pairsGoIntoTheirLists();
    void pairingFollowsTheFileOrder();
    void selectionAfterARebuild();
    void rebuildRemovesThePairingFile();
    void rebuildRemovesALinkAtThePairingFilesName();
    void meetingPointReadOut_data();
    void meetingPointReadOut();
    void extendMovesBothLinesOut();
    void extendClosesATJunction();
    void extendFarOut_data();
    void extendFarOut();
    void extendRewritesTangentAndTypedRecords();
    void extendThatCannotBeWrittenChangesNothing();
};

void IntersectionsTest::itemText()
{
    QCOMPARE(intersectionItem(3, 12, 1.5, -0.25), item(" 3 ", " 12", " 1.5", "-.25"));
    QCOMPARE(intersectionItem(7, 105, 0, 0.5), item(" 7 ", " 105", " 0", " .5"));
    const auto pair = parseIntersectionItem(intersectionItem(7, 105, -2, 0.5));
    QVERIFY(pair);
    QCOMPARE(pair->first, 7);
    QCOMPARE(pair->second, 105);
    QCOMPARE(pair->x, -2.0);
    QCOMPARE(pair->y, 0.5);
    QVERIFY(!parseIntersectionItem("no markers"));
    QCOMPARE(intersectionItem(IntersectionPair{3, 12, 1.5, -0.25}), item(" 3 ", " 12", " 1.5", "-.25"));
}

void IntersectionsTest::meetingPointIsTheOneShown()
{
    // Line 2 reaches y = 0 at x = 1/3, beyond its own end: the list shows
    // 15 significant digits, and the pair holds that very value.
    const IntersectionLists lists = findIntersections({line(1, 0, 0, 1, 0), line(2, 0, -1, 0.1, -0.7)});
    QCOMPARE(lists.potential.size(), std::size_t(1));
    QCOMPARE(lists.potential[0].x, 0.333333333333333);
    QCOMPARE(lists.potential[0].y, 0.0);
    QCOMPARE(intersectionItem(lists.potential[0]), item(" 1 ", " 2 ", " .333333333333333", " 0"));
}

void IntersectionsTest::pairsGoIntoTheirLists_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("crossing");
    QTest::addColumn<QStringList>("potential");
    QTest::newRow("no line") << QStringList{entityRecord(1, {"1", "1"}, kPointWord)} << QStringList{} << QStringList{};
    QTest::newRow("one line") << QStringList{line(1, 0, 0, 1, 1)} << QStringList{} << QStringList{};
    QTest::newRow("crossing interiors") << QStringList{line(1, -1, 0, 1, 0), line(2, 0, -1, 0, 1)}
                                        << QStringList{intersectionItem(1, 2, 0, 0)} << QStringList{};
    QTest::newRow("L junction") << QStringList{line(1, 0, 0, 2, 0), line(2, 2, 0, 2, 3)}
                                << QStringList{intersectionItem(1, 2, 2, 0)} << QStringList{};
    QTest::newRow("T junction") << QStringList{line(1, 0, 0, 4, 0), line(2, 1, 0, 1, 3)}
                                << QStringList{intersectionItem(1, 2, 1, 0)} << QStringList{};
    // The end of line 1 lies on line 2; its position computes 2E-16 past the end.
    QTest::newRow("touching beyond the 15th decimal")
        << QStringList{line(1, 0.4, 0.7, 4.56, -4.02), line(2, 4.8, -4.5, 3.6, -2.1)}
        << QStringList{intersectionItem(1, 2, 4.56, -4.02)} << QStringList{};
    QTest::newRow("parallel") << QStringList{line(1, 0, 0, 1, 1), line(2, 0, 1, 1, 2)} << QStringList{} << QStringList{};
    QTest::newRow("collinear overlapping") << QStringList{line(1, 0, 0, 2, 0), line(2, 1, 0, 3, 0)} << QStringList{}
                                           << QStringList{};
    QTest::newRow("zero length") << QStringList{line(1, 1, 1, 1, 1), line(2, 0, 0, 3, 2)} << QStringList{}
                                 << QStringList{};
    QTest::newRow("extensions meet") << QStringList{line(1, 0, 0, 1, 0), line(2, 2, 1, 2, 2)} << QStringList{}
                                     << QStringList{intersectionItem(1, 2, 2, 0)};
    QTest::newRow("later line first in the file") << QStringList{line(12, -1, 0, 1, 0), line(3, 0.5, -1, 0.5, 1)}
                                                   << QStringList{item(" 12", " 3 ", " .5", " 0")} << QStringList{};
    // Products of these ends overflow; the crossing is worked out by symmetry.
    QTest::newRow("crossing far beyond the squares' range")
        << QStringList{line(1, -1e300, -1e300, 1e300, 1e300), line(2, -1e300, 1e300, 1e300, -1e300)}
        << QStringList{intersectionItem(1, 2, 0, 0)} << QStringList{};
    // Lines on either side of the range's middle: the plumb line x = -1E+308
    // from y = 0 to 1 and the level line y = .5 from x = 1E+308 to 9E+307.
    // The gap between their starts, 2E+308, is beyond the largest number, so
    // it is worked from its halves. They meet at (-1E+308, .5), half way up
    // the plumb line and 20 lengths out along the level one, whichever comes
    // first.
    QTest::newRow("lines on either side of the range's middle")
        << QStringList{line(1, -1e308, 0, -1e308, 1), line(2, 1e308, 0.5, 9e307, 0.5)} << QStringList{}
        << QStringList{item(" 1 ", " 2 ", "-1E+308", " .5")};
    QTest::newRow("lines on either side of the range's middle, the level one first")
        << QStringList{line(1, 1e308, 0.5, 9e307, 0.5), line(2, -1e308, 0, -1e308, 1)} << QStringList{}
        << QStringList{item(" 1 ", " 2 ", "-1E+308", " .5")};
    QTest::newRow("extensions meet far out")
        << QStringList{line(1, 0, 0, 1e300, 0), line(2, 2e300, 1e300, 2e300, 2e300)} << QStringList{}
        << QStringList{intersectionItem(1, 2, 2e300, 0)};
    // The plumb line x = 2E+300 meets y = 0 at (2E+300, 0): the scale must
    // come from both lines, whichever is far out, whichever comes first.
    QTest::newRow("one line far out, the other near the origin")
        << QStringList{line(1, 0, 0, 1, 0), line(2, 2e300, 1e300, 2e300, 2e300)} << QStringList{}
        << QStringList{intersectionItem(1, 2, 2e300, 0)};
    QTest::newRow("the far-off line first in the file")
        << QStringList{line(1, 2e300, 1e300, 2e300, 2e300), line(2, 0, 0, 1, 0)} << QStringList{}
        << QStringList{intersectionItem(1, 2, 2e300, 0)};
    // y = 1E+300 - x from (0, 1E+300) to (1E+300, 0) meets the level line
    // y = 0 at (1E+300, 0), the end of the far-off line and far beyond the
    // short one: a meeting point outside a segment.
    QTest::newRow("a far-off slope and a short level line")
        << QStringList{line(1, 0, 1e300, 1e300, 0), line(2, -1, 0, 1, 0)} << QStringList{}
        << QStringList{intersectionItem(1, 2, 1e300, 0)};
    QTest::newRow("a short level line and a far-off slope")
        << QStringList{line(1, -1, 0, 1, 0), line(2, 0, 1e300, 1e300, 0)} << QStringList{}
        << QStringList{intersectionItem(1, 2, 1e300, 0)};
    // A short line beside a far-off one: each keeps its own scale. The plumb
    // line x = 1E+300 meets y = x at (1E+300, 1E+300), beyond both ends.
    QTest::newRow("a short line and a far-off plumb line")
        << QStringList{line(1, 0, 0, 1, 1), line(2, 1e300, 0, 1e300, 1)} << QStringList{}
        << QStringList{item(" 1 ", " 2 ", " 1E+300", " 1E+300")};
    // Near the top of the range: y = x meets the plumb line x = 1.7E+308 at
    // (1.7E+308, 1.7E+308), 1.7E+8 times line 1's length out and 1.7E+308
    // times line 2's; the list shows it to the last digit.
    QTest::newRow("a meeting at 1.7E+308")
        << QStringList{line(1, 0, 0, 1e300, 1e300), line(2, 1.7e308, 0, 1.7e308, 1)} << QStringList{}
        << QStringList{item(" 1 ", " 2 ", " 1.7E+308", " 1.7E+308")};
    QTest::newRow("tangent lines count, circles do not")
        << QStringList{entityRecord(1, {"1", "0", "0"}, kCircleWord), line(2, -1, -1, 1, 1),
                       entityRecord(3, {"-1", "1", "1", "-1"}, "Line Tangent  1  4")}
        << QStringList{intersectionItem(2, 3, 0, 0)} << QStringList{};
}

void IntersectionsTest::pairsGoIntoTheirLists()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, crossing);
    QFETCH(QStringList, potential);
    const IntersectionLists lists = findIntersections(records);
    QCOMPARE(intersectionItems(lists.crossing), crossing);
    QCOMPARE(intersectionItems(lists.potential), potential);
}

void IntersectionsTest::pairingFollowsTheFileOrder()
{
    // Three lines: 5 and 9 cross; 2 meets both beyond the segments.
    const QStringList records{line(5, -2, 0, 2, 0), entityRecord(6, {"1", "1"}, kPointWord), line(9, 0, -1, 0, 1),
                              line(2, 1, 3, 2, 1)};
    const IntersectionLists lists = findIntersections(records);
    QCOMPARE(lists.lineRecords, (QStringList{records[0], records[2], records[3]}));
    QCOMPARE(intersectionItems(lists.crossing), QStringList{intersectionItem(5, 9, 0, 0)});
    QCOMPARE(intersectionItems(lists.potential),
             (QStringList{intersectionItem(5, 2, 2.5, 0), intersectionItem(9, 2, 0, 5)}));
}

void IntersectionsTest::selectionAfterARebuild()
{
    const IntersectionPair a{1, 2, 0, 0}, b{1, 3, 0.5, -1};
    const std::vector<IntersectionPair> pairs{a, b};
    // The same lines meeting elsewhere are another pair.
    const IntersectionPair gone{1, 3, 0.5, -2};
    QCOMPARE(crossingSelection(pairs, std::nullopt), 0);
    QCOMPARE(crossingSelection(pairs, b), 1);
    QCOMPARE(crossingSelection(pairs, gone), -1);
    QCOMPARE(crossingSelection({}, std::nullopt), -1);
    QCOMPARE(potentialSelection(pairs, std::nullopt), 0);
    QCOMPARE(potentialSelection(pairs, b), 1);
    QCOMPARE(potentialSelection(pairs, gone), 0);
    QCOMPARE(potentialSelection({}, gone), -1);
}

void IntersectionsTest::rebuildRemovesThePairingFile()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.prepareForWindow());
    QVERIFY(QFile::exists(store.pairingFilePath()));
    QVERIFY(store.replaceContent({line(1, -1, 0, 1, 0), line(2, 0, -1, 0, 1)}));
    const auto lists = rebuildIntersections(store);
    QVERIFY(lists);
    QCOMPARE(lists->crossing.size(), std::size_t(1));
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
}

// The scratch file is removed as a name: a link put in its place goes, and
// the file it leads to is left as it was.
void IntersectionsTest::rebuildRemovesALinkAtThePairingFilesName()
{
    QTemporaryDir dir, elsewhere;
    GeometryStore store(dir.path());
    QVERIFY(store.prepareForWindow());
    const QString target = elsewhere.filePath(QStringLiteral("notes.txt"));
    QFile notes(target);
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("kept\n") == 5);
    notes.close();
    QVERIFY(QFile::remove(store.pairingFilePath()));
    QVERIFY(QFile::link(target, store.pairingFilePath()));
    QVERIFY(rebuildIntersections(store));
    QCOMPARE(golden::filesIn(dir), QStringList{"geometry.dat"});
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("kept\n"));
}

void IntersectionsTest::meetingPointReadOut_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("text");
    QTest::newRow("example") << 1.5 << -0.25 << "X 1.500000, Y -.250000";
    QTest::newRow("whole and large") << -12.0 << 1234.5678905 << "X -12.000000, Y 1234.567891";
    QTest::newRow("zero") << 0.0 << 0.0000004 << "X .000000, Y .000000";
}

void IntersectionsTest::meetingPointReadOut()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);
    QCOMPARE(meetingPointText(IntersectionPair{1, 2, x, y}), text);
}

void IntersectionsTest::extendMovesBothLinesOut()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    const PictureOffset offset{2, -1};
    QVERIFY(store.replaceContent({line(1, 0, 0, 1, 0), entityRecord(2, {"1", "1"}, kPointWord), line(3, 2, 1, 2, 2)}));
    QVERIFY(store.reload(offset));
    const auto before = findIntersections(*store.readRecords());
    QCOMPARE(intersectionItems(before.potential), QStringList{intersectionItem(1, 3, 2, 0)});
    QVERIFY(extendLines(store, before.potential[0], offset));
    const QByteArray expected =
        placed({{1, " 1"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}).toLatin1() + "\r\n" +
        entityRecord(2, {"1", "1"}, kPointWord).toLatin1() + "\r\n" +
        placed({{1, " 3"}, {15, " 2"}, {43, " 2"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}).toLatin1() + "\r\n";
    QCOMPARE(golden::workFile(dir), expected);
    const EntityArrays& a = store.arrays();
    QCOMPARE(QList<double>(a.lineData.begin(), a.lineData.begin() + 10),
             (QList<double>{2, -1, 4, -1, 1, 4, 1, 4, -1, 3}));
    QCOMPARE(a.lineCount, 10);
    // The pair now meets at an end of each line.
    const auto after = findIntersections(*store.readRecords());
    QCOMPARE(intersectionItems(after.crossing), QStringList{intersectionItem(1, 3, 2, 0)});
    QVERIFY(after.potential.empty());
}

void IntersectionsTest::extendClosesATJunction()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    // The meeting point (1, 0) lies inside line 1 and beyond the start of line 2.
    QVERIFY(store.replaceContent({line(1, 0, 0, 4, 0), line(2, 1, 3, 1, 1)}));
    QVERIFY(store.reload({}));
    const auto potential = findIntersections(*store.readRecords()).potential;
    QCOMPARE(intersectionItems(potential), QStringList{intersectionItem(1, 2, 1, 0)});
    const IntersectionPair pair = potential[0];
    QVERIFY(extendLines(store, pair, {}));
    QCOMPARE(*store.readRecords(), (QStringList{line(1, 0, 0, 4, 0), line(2, 1, 3, 1, 0)}));
}

void IntersectionsTest::extendFarOut_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("meeting");  // the Extend list's one item
    QTest::addColumn<QStringList>("extended");
    // The products of these ends overflow; the lines meet at (2E+300, 0),
    // past the end of line 1 and before the start of line 2.
    QTest::newRow("both lines far out")
        << QStringList{line(1, 0, 0, 1e300, 0), line(2, 2e300, 1e300, 2e300, 2e300)}
        << item(" 1 ", " 2 ", " 2E+300", " 0")
        << QStringList{line(1, 0, 0, 2e300, 0), line(2, 2e300, 2e300, 2e300, 0)};
    // Only line 2 is far out: the scale must come from both.
    QTest::newRow("line 1 near the origin")
        << QStringList{line(1, 0, 0, 1, 0), line(2, 2e300, 1e300, 2e300, 2e300)}
        << item(" 1 ", " 2 ", " 2E+300", " 0")
        << QStringList{line(1, 0, 0, 2e300, 0), line(2, 2e300, 2e300, 2e300, 0)};
    // y = x, one unit long, and the plumb line x = 1E+300, one unit high:
    // both end at (1E+300, 1E+300).
    QTest::newRow("a short line and a far-off plumb line")
        << QStringList{line(1, 0, 0, 1, 1), line(2, 1e300, 0, 1e300, 1)}
        << item(" 1 ", " 2 ", " 1E+300", " 1E+300")
        << QStringList{line(1, 0, 0, 1e300, 1e300), line(2, 1e300, 0, 1e300, 1e300)};
}

void IntersectionsTest::extendFarOut()
{
    QFETCH(QStringList, records);
    QFETCH(QString, meeting);
    QFETCH(QStringList, extended);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent(records));
    QVERIFY(store.reload({}));
    // Extend works the meeting out again from the two lines it names.
    const auto pair = parseIntersectionItem(meeting);
    QVERIFY(pair);
    QVERIFY(extendLines(store, *pair, {}));
    QCOMPARE(*store.readRecords(), extended);
    QCOMPARE(intersectionItems(findIntersections(records).potential), QStringList{meeting});
    // The lines now end where they meet.
    const auto after = findIntersections(extended);
    QCOMPARE(intersectionItems(after.crossing), QStringList{meeting});
    QVERIFY(after.potential.empty());
}

void IntersectionsTest::extendRewritesTangentAndTypedRecords()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    const QString typed = entityRecord(4, {"0", "0", "1.50", "0"}, kLineWord);
    const QString tangent = entityRecord(7, {"3", "-1", "3", "-2"}, "Line Tangent  1  2");
    QVERIFY(store.replaceContent({typed, tangent}));
    QVERIFY(store.reload({}));
    QVERIFY(extendLines(store, IntersectionPair{4, 7, 3, 0}, {}));
    QCOMPARE(*store.readRecords(), (QStringList{line(4, 0, 0, 3, 0), line(7, 3, -2, 3, 0)}));
    QCOMPARE(store.readRecords()->at(0), placed({{1, " 4"}, {15, " 0"}, {43, " 0"}, {71, " 3"}, {99, " 0"}, {127, "Line"}}));
}

void IntersectionsTest::extendThatCannotBeWrittenChangesNothing()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent({line(1, 0, 0, 1, 0), line(2, 2, 1, 2, 2)}));
    QVERIFY(store.reload({}));
    const QByteArray before = golden::workFile(dir);
    const EntityArrays arrays = store.arrays();
    store.setWriter([](const QString&, const QStringList&) {
        return mx::SaveOutcome::notSaved(QStringLiteral("disk full"));
    });
    const StoreResult result = extendLines(store, IntersectionPair{1, 2, 2, 0}, {});
    QVERIFY(!result);
    QVERIFY(result.error.contains("disk full"));
    QCOMPARE(golden::workFile(dir), before);
    QVERIFY(store.arrays() == arrays);
    // A pair naming no lines of the drawing extends nothing.
    QVERIFY(!extendLines(store, IntersectionPair{}, {}));
}

QTEST_APPLESS_MAIN(IntersectionsTest)
#include "tst_intersections.moc"
