// The geometry drawing's working state without widgets: which toolbar key
// names which tool, the zoom steps, the unit's word, and the candidates each
// set of Keep buttons offers with the captions shown for them.
#include <QTest>

#include "geometry/view/drawingstate.h"

using namespace mx::geometry;
using mx::LengthUnit;

namespace {

using Numbers = std::array<int, DrawingState::kKeepButtons>;

}  // namespace

// Registers the per-button array with Qt's meta-type system so that addColumn<Numbers> and QFETCH
// can carry it. Without it, the offers rows would not compile.
Q_DECLARE_METATYPE(Numbers)

class DrawingStateTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a toolbar key with the tool it is expected to select. Some keys map to tools
    // with other names, so the mapping cannot be taken from the key's spelling. The "circle" row
    // shows the match is case-sensitive, and an empty key names no tool.
    void toolOfKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tool");  // -1: no tool
        QTest::newRow("Circle") << "Circle" << int(Tool::Circle);
        QTest::newRow("Line") << "Line" << int(Tool::Line);
        QTest::newRow("Point") << "Point" << int(Tool::Point);
        QTest::newRow("Connect") << "Connect" << int(Tool::Connect);
        QTest::newRow("CircTan") << "CircTan" << int(Tool::AngleCircles);
        QTest::newRow("PotInt is Extend") << "PotInt" << int(Tool::Extend);
        QTest::newRow("ID is Show, Hide, Delete") << "ID" << int(Tool::ShowHide);
        // The view buttons change the view, not the tool.
        QTest::newRow("Zoom") << "Zoom" << -1;
        QTest::newRow("UnZoom") << "UnZoom" << -1;
        QTest::newRow("Fit") << "Fit" << -1;
        QTest::newRow("Delete") << "Delete" << -1;
        QTest::newRow("other case") << "circle" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    // Tests the free function mx::geometry::toolOfKey, not this slot of the same name, which is
    // why the call is fully qualified.
    void toolOfKey() {
        QFETCH(QString, key);
        QFETCH(int, tool);
        const auto found = mx::geometry::toolOfKey(key);
        // Comparing has_value() with tool >= 0 checks both directions: a key with a tool must be
        // found, and a key marked -1 must yield an empty optional.
        QCOMPARE(found.has_value(), tool >= 0);
        // The enum is compared only when a value was found, since dereferencing an empty optional
        // is undefined.
        if (found) QCOMPARE(int(*found), tool);
    }

    // A default-constructed state is expected to have the Circle tool, inches with the word
    // "Inches", and a zoom factor of 0.
    void startsAsALoadedWindow() {
        const DrawingState state;
        QCOMPARE(state.tool(), Tool::Circle);
        QCOMPARE(state.unit(), LengthUnit::Inches);
        QCOMPARE(state.unitWord(), QStringLiteral("Inches"));
        QCOMPARE(state.zoomFactor(), 0.0f);
        // The three pick fields are checked in one comparison, as a sum of 0, which they give when
        // each starts at zero.
        QCOMPARE(state.pick.kind + state.pick.number + state.pick.step, 0);
        // Both keep sets start with nothing offered. For each of the kKeepButtons buttons the
        // caption is an empty QString, not text such as " 0".
        for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles}) {
            QVERIFY(!state.offersAny(set));
            QVERIFY(state.stillOffered(set).isEmpty());
            for (int i = 0; i < DrawingState::kKeepButtons; ++i) QCOMPARE(state.caption(set, i), QString());
        }
    }

    // The expected factors fit each step moving the zoom factor by 2 from 0. In, in, out nets one
    // step in and gives 2.0. Two more outs net one step out and give -2.0. resetZoom returns to 0
    // whatever the history.
    void zoomAndUnit() {
        DrawingState state;
        state.zoomIn();
        state.zoomIn();
        state.zoomOut();
        QCOMPARE(state.zoomFactor(), 2.0f);
        state.zoomOut();
        state.zoomOut();
        QCOMPARE(state.zoomFactor(), -2.0f);
        state.resetZoom();
        QCOMPARE(state.zoomFactor(), 0.0f);
        state.setUnit(LengthUnit::Millimeters);
        QCOMPARE(state.unitWord(), QStringLiteral("Millimeters"));
    }

    // An offer, then one button withdrawn: what each button offers, the
    // captions, and what a settling would discard.
    void offers_data() {
        // offer(set, first, count) is expected to give buttons 0, 1, ... the consecutive numbers
        // first, first+1, ...
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("withdrawn");  // -1: none
        QTest::addColumn<Numbers>("offered");
        QTest::addColumn<QStringList>("captions");
        // Buttons past count hold 0 and an empty caption. An offered button's caption is its
        // number after one leading space, e.g. 7 gives " 7".
        QTest::newRow("two of four") << 7 << 2 << -1 << Numbers{7, 8, 0, 0}
                                     << QStringList{" 7", " 8", "", ""};
        QTest::newRow("four") << 11 << 4 << -1 << Numbers{11, 12, 13, 14}
                              << QStringList{" 11", " 12", " 13", " 14"};
        // A count of 6 fills only the four buttons, 3 to 6. The 7 and 8 the offer would reach are
        // dropped.
        QTest::newRow("more than four buttons") << 3 << 6 << -1 << Numbers{3, 4, 5, 6}
                                                << QStringList{" 3", " 4", " 5", " 6"};
        QTest::newRow("first kept") << 7 << 4 << 0 << Numbers{0, 8, 9, 10}
                                    << QStringList{"", " 8", " 9", " 10"};
        QTest::newRow("last kept") << 7 << 4 << 3 << Numbers{7, 8, 9, 0}
                                   << QStringList{" 7", " 8", " 9", ""};
        // Withdrawing button 2, which offered nothing, leaves it at 0 and changes nothing else.
        QTest::newRow("a button offering nothing") << 7 << 1 << 2 << Numbers{7, 0, 0, 0}
                                                   << QStringList{" 7", "", "", ""};
        // Index 4 is past the four buttons, so the withdrawal is ignored and both offered numbers
        // stay.
        QTest::newRow("no button") << 7 << 2 << 4 << Numbers{7, 8, 0, 0} << QStringList{" 7", " 8", "", ""};
    }
    // Each row runs once per keep set, each time on a fresh state, so the sets cannot affect each
    // other through earlier rows.
    void offers() {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, withdrawn);
        QFETCH(Numbers, offered);
        QFETCH(QStringList, captions);
        for (KeepSet set : {KeepSet::Connect, KeepSet::AngleCircles}) {
            DrawingState state;
            state.offer(set, first, count);
            if (withdrawn >= 0) state.withdraw(set, withdrawn);
            QCOMPARE(state.offered(set), offered);
            QSet<int> still;
            for (int i = 0; i < DrawingState::kKeepButtons; ++i) {
                QCOMPARE(state.caption(set, i), captions[i]);
                // Only nonzero numbers go into the expected set, because 0 marks a button that
                // offers nothing.
                if (offered[i]) still.insert(offered[i]);
            }
            QCOMPARE(state.stillOffered(set), still);
            QCOMPARE(state.offersAny(set), !still.isEmpty());
            // The other set offers nothing of it.
            const KeepSet other = set == KeepSet::Connect ? KeepSet::AngleCircles : KeepSet::Connect;
            QVERIFY(!state.offersAny(other));
        }
    }

    // A shorter offer keeps what the buttons beyond it offered; withdrawing
    // all empties only its own set; a withdrawn button offered again.
    void offersOverOffers() {
        // Trace: offering 7 with count 4 gives {7, 8, 9, 10}. Offering 20 with count 2 overwrites
        // only buttons 0 and 1, giving {20, 21, 9, 10}.
        DrawingState state;
        state.offer(KeepSet::Connect, 7, 4);
        state.offer(KeepSet::Connect, 20, 2);
        QCOMPARE(state.offered(KeepSet::Connect), (Numbers{20, 21, 9, 10}));
        state.offer(KeepSet::AngleCircles, 30, 4);
        state.withdrawAll(KeepSet::Connect);
        QVERIFY(!state.offersAny(KeepSet::Connect));
        QCOMPARE(state.offered(KeepSet::AngleCircles), (Numbers{30, 31, 32, 33}));
        state.withdraw(KeepSet::AngleCircles, 1);
        // Offering 31 again at button 1 restores the set after the withdrawal. An offerAt with
        // index -1 is expected to change nothing, so the array ends as {30, 31, 32, 33}.
        state.offerAt(KeepSet::AngleCircles, 1, 31);
        state.offerAt(KeepSet::AngleCircles, -1, 99);
        QCOMPARE(state.offered(KeepSet::AngleCircles), (Numbers{30, 31, 32, 33}));
    }

    // Each Show, Hide, Delete list drops what another list chose: the first
    // item equal to it, only in that list; an index past the items names none.
    void entityListsDropAChoice() {
        // offerEntities fills every entity list with the same items. The list holds line twice, at
        // indexes 1 and 3, to show that a drop removes only the first match.
        const ListedEntity circle{1, "Circle"}, line{2, "Line"}, point{3, "Point"};
        DrawingState state;
        state.offerEntities({circle, line, point, line});
        // dropEntity returns the index it removed from. Here that is 1, after which the second
        // line moves down to index 2.
        QCOMPARE(state.dropEntity(0, line), 1);
        QCOMPARE(state.entityList(0), (std::vector<ListedEntity>{circle, point, line}));
        QCOMPARE(state.indexOfEntity(0, line), 2);
        // {2, "Point"} shares its number with line and its name with point but equals neither, so
        // matching needs both fields. Nothing is removed and -1 is returned.
        QCOMPARE(state.dropEntity(0, ListedEntity{2, "Point"}), -1);
        QCOMPARE(state.entityList(0).size(), std::size_t(3));
        for (int list = 1; list < DrawingState::kEntityLists; ++list)
            QCOMPARE(state.entityList(list).size(), std::size_t(4));
        // entityAt yields an item only for an index from 0 to size - 1. Both -1 and 3, the new
        // size, give an empty optional.
        QCOMPARE(state.entityAt(0, 0), std::optional<ListedEntity>(circle));
        QVERIFY(!state.entityAt(0, -1));
        QVERIFY(!state.entityAt(0, 3));
        // clearEntityLists empties every list, not only list 0 that was dropped from.
        state.clearEntityLists();
        QVERIFY(!state.entityAt(1, 0));
    }

    void pairAtAListIndex() {
        // pairAt is static and works on any vector passed in: an index inside the vector gives
        // that pair, and -1 or the size give nothing.
        const std::vector<IntersectionPair> pairs{{1, 2, 0, 0}, {1, 3, 0.5, -1}};
        QCOMPARE(DrawingState::pairAt(pairs, 1), std::optional<IntersectionPair>(pairs[1]));
        QVERIFY(!DrawingState::pairAt(pairs, -1));
        QVERIFY(!DrawingState::pairAt(pairs, 2));
    }
};

// Builds main without a QApplication, which suits a state that needs no widgets.
QTEST_APPLESS_MAIN(DrawingStateTest)
#include "tst_drawingstate.moc"
