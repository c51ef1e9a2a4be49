// The toolbar arrangement without widgets: what a stored value gives back
// (the designed toolbar stands in for anything unreadable), what can still be
// added, and adding.
#include <QtTest>

#include "geometry/view/toolbararrangement.h"

using namespace mx::geometry;

namespace {

// The designed toolbar's five keys in designed order; five buttons give six gaps, which is where
// the cap of six separators comes from, and availableToolbarItems lists its result in this order.
const QStringList kKeys{"Circle", "Line", "Point", "Zoom", "Delete"};

// Builds a list of count "|" entries, so rows can state long runs of separators briefly.
QStringList separators(int count) { return QStringList(count, QStringLiteral("|")); }

}  // namespace

// Each test slot has a matching _data slot, and QtTest runs the slot once per row that slot adds.
class ToolbarArrangementTest : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void available_data();
    void available();
    void insert_data();
    void insert();
};

void ToolbarArrangementTest::read_data()
{
    // The stored value is a QVariant so that rows can feed lists, single texts, variant lists,
    // numbers and bytes through the same reader.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("arrangement");
    QTest::newRow("keys and separators in a new order")
        << QVariant(QStringList{"Zoom", "|", "Circle", "|", "|", "Delete"}) << true
        << QStringList{"Zoom", "|", "Circle", "|", "|", "Delete"};
    // A lone QString is read as a list of one key.
    QTest::newRow("a list of one comes back as a text") << QVariant(QStringLiteral("Point")) << true
                                                        << QStringList{"Point"};
    QTest::newRow("a list of texts in a variant list")
        << QVariant(QVariantList{QStringLiteral("Line"), QStringLiteral("|")}) << true << QStringList{"Line", "|"};
    // An empty list is readable and gives an empty toolbar, unlike the invalid variant and the
    // empty text below.
    QTest::newRow("nothing shown") << QVariant(QStringList{}) << true << QStringList{};
    QTest::newRow("missing") << QVariant() << false << QStringList{};
    QTest::newRow("a key the toolbar lacks") << QVariant(QStringList{"Circle", "Erase"}) << false << QStringList{};
    // Key matching is case-sensitive: "circle" does not match "Circle".
    QTest::newRow("a key in other case") << QVariant(QStringList{"circle"}) << false << QStringList{};
    // A repeated key makes the value unreadable, while repeated "|" entries are accepted, as the
    // row with "|", "|" shows.
    QTest::newRow("a key twice") << QVariant(QStringList{"Line", "|", "Line"}) << false << QStringList{};
    QTest::newRow("an empty text") << QVariant(QString()) << false << QStringList{};
    QTest::newRow("a number") << QVariant(12) << false << QStringList{};
    // Bytes are refused even though they spell a known key.
    QTest::newRow("bytes") << QVariant(QByteArray("Circle")) << false << QStringList{};
    // Five buttons leave six gaps: at most six separators are kept, the
    // first six read, wherever they stand; the buttons keep their order.
    QTest::newRow("six separators, one in each gap")
        << QVariant(QStringList{"|", "Circle", "|", "Line", "|", "Point", "|", "Zoom", "|", "Delete", "|"}) << true
        << QStringList{"|", "Circle", "|", "Line", "|", "Point", "|", "Zoom", "|", "Delete", "|"};
    QTest::newRow("six together") << QVariant(separators(6) << "Zoom") << true << (separators(6) << "Zoom");
    // Zoom, then seven separators, then Line: the first six separators are kept and the seventh is
    // dropped.
    QTest::newRow("a seventh dropped") << QVariant(QStringList{"Zoom"} + separators(7) + QStringList{"Line"}) << true
                                       << (QStringList{"Zoom"} + separators(6) + QStringList{"Line"});
    // All six kept separators come from the run after Delete, so every later separator is dropped
    // and Circle, Line and Point end up side by side.
    QTest::newRow("20,000 separators between the buttons")
        << QVariant(QStringList{"Delete"} + separators(5000) + QStringList{"Circle"} + separators(5000) +
                    QStringList{"Line"} + separators(5000) + QStringList{"Point"} + separators(5000))
        << true << (QStringList{"Delete"} + separators(6) + QStringList{"Circle", "Line", "Point"});
    // The cap still applies with no buttons: six separators remain.
    QTest::newRow("20,000 separators and no button") << QVariant(separators(20000)) << true << separators(6);
    // A bad key after the dropped separators still makes the whole unreadable.
    QTest::newRow("20,000 separators, then a key the toolbar lacks")
        << QVariant(separators(20000) << "Erase") << false << QStringList{};
}

void ToolbarArrangementTest::read()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, readable);
    QFETCH(QStringList, arrangement);
    // The result is optional: an empty optional means the stored value is unreadable.
    const auto read = readToolbarArrangement(stored, kKeys);
    QCOMPARE(read.has_value(), readable);
    // The arrangement column is checked only for readable rows; unreadable rows carry an empty
    // list that is never compared.
    if (readable)
        QCOMPARE(*read, arrangement);
}

void ToolbarArrangementTest::available_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("available");
    // With every key shown, only the separator remains available, and it is listed after the keys.
    QTest::newRow("all shown: only a separator") << kKeys << QStringList{"|"};
    QTest::newRow("nothing shown") << QStringList{} << QStringList{"Circle", "Line", "Point", "Zoom", "Delete", "|"};
    // Six separators are already shown, so "|" is no longer offered.
    QTest::newRow("six separators already: no more")
        << (separators(6) << "Circle") << QStringList{"Line", "Point", "Zoom", "Delete"};
    QTest::newRow("in designed order whatever the shown order")
        << QStringList{"Zoom", "|", "Line"} << QStringList{"Circle", "Point", "Delete", "|"};
}

void ToolbarArrangementTest::available()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, available);
    QCOMPARE(availableToolbarItems(shown, kKeys), available);
}

void ToolbarArrangementTest::insert_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QStringList>("after");
    const QStringList two{"Circle", "Zoom"};
    QTest::newRow("before the first") << two << "Line" << 0 << true << QStringList{"Line", "Circle", "Zoom"};
    QTest::newRow("between") << two << "|" << 1 << true << QStringList{"Circle", "|", "Zoom"};
    QTest::newRow("at the end") << two << "Delete" << 2 << true << QStringList{"Circle", "Zoom", "Delete"};
    // An index past the end, such as 9 for a list of two, appends the item.
    QTest::newRow("out of range goes last") << two << "Point" << 9 << true << QStringList{"Circle", "Zoom", "Point"};
    // A negative index also appends the item.
    QTest::newRow("no place goes last") << two << "Point" << -1 << true << QStringList{"Circle", "Zoom", "Point"};
    QTest::newRow("a second separator") << QStringList{"|"} << "|" << 0 << true << QStringList{"|", "|"};
    QTest::newRow("a sixth separator") << separators(5) << "|" << 5 << true << separators(6);
    // A seventh separator is refused and the list stays as it was.
    QTest::newRow("a seventh separator") << separators(6) << "|" << 0 << false << separators(6);
    QTest::newRow("a key already shown") << two << "Zoom" << 0 << false << two;
    QTest::newRow("no key") << two << "Erase" << 0 << false << two;
}

void ToolbarArrangementTest::insert()
{
    QFETCH(QStringList, shown);
    QFETCH(QString, item);
    QFETCH(int, at);
    QFETCH(bool, inserted);
    QFETCH(QStringList, after);
    // insertToolbarItem edits shown in place and returns whether it inserted, so comparing shown
    // afterwards also checks that a refusal leaves the list untouched.
    QCOMPARE(insertToolbarItem(shown, item, at, kKeys), inserted);
    QCOMPARE(shown, after);
}

// No application object is created, since these tests use no widgets.
QTEST_APPLESS_MAIN(ToolbarArrangementTest)
#include "tst_toolbararrangement.moc"
