// The geometry window's entry checks without widgets: the whole texts Place
// It takes as coordinates and sizes, and the refusal of one more entity of a
// kind whose arrays are full.
#include <QTest>

#include "geometry/view/entrychecks.h"

using namespace mx::geometry;

class EntryChecksTest : public QObject {
    Q_OBJECT
private slots:
    // Signed texts may start with one minus. Both kinds need digits with at most one point, and
    // digits must follow the point. A point may lead, as in ".5" and "-.5". Plus signs, spaces and
    // exponents are refused, and so is a minus anywhere but first.
    void completeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("signedOk");
        QTest::addColumn<bool>("unsignedOk");
        QTest::newRow("whole") << "12" << true << true;
        QTest::newRow("decimal") << "1.25" << true << true;
        QTest::newRow("leading point") << ".5" << true << true;
        QTest::newRow("negative") << "-3.5" << true << false;
        QTest::newRow("negative point") << "-.5" << true << false;
        QTest::newRow("ends in a point") << "3." << false << false;
        QTest::newRow("minus alone") << "-" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("two points") << "1.2.3" << false << false;
        QTest::newRow("minus inside") << "1-2" << false << false;
        QTest::newRow("plus") << "+2" << false << false;
        QTest::newRow("space") << " 2" << false << false;
        QTest::newRow("exponent") << "1e3" << false << false;
        // The length rows use only nines, so length alone decides the result: 26 characters pass
        // and 27 are refused by both checks.
        QTest::newRow("a record field long") << QString(26, QLatin1Char('9')) << true << true;
        QTest::newRow("longer than a record field") << QString(27, QLatin1Char('9')) << false << false;
    }
    void completeTexts() {
        QFETCH(QString, text);
        QFETCH(bool, signedOk);
        QFETCH(bool, unsignedOk);
        QCOMPARE(completeSigned(text), signedOk);
        QCOMPARE(completeUnsigned(text), unsignedOk);
    }

    // A refusal is expected once the arrays already hold the maximum: 12 circles, 14 lines or 14
    // points. One fewer gives an empty QString, meaning the entity may be placed.
    void capacity_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entities");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no circle") << int(EntityKind::Circle) << 0 << QString();
        QTest::newRow("11 circles") << int(EntityKind::Circle) << 11 << QString();
        QTest::newRow("12 circles") << int(EntityKind::Circle) << 12
                                    << QStringLiteral("Sorry. Only 12 Circles Can Be Created!");
        QTest::newRow("13 lines") << int(EntityKind::Line) << 13 << QString();
        QTest::newRow("14 lines") << int(EntityKind::Line) << 14
                                  << QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
        QTest::newRow("13 points") << int(EntityKind::Point) << 13 << QString();
        QTest::newRow("14 points") << int(EntityKind::Point) << 14
                                   << QStringLiteral("Sorry. Only 14 Points Can Be Created!");
    }
    void capacity() {
        QFETCH(int, kind);
        QFETCH(int, entities);
        QFETCH(QString, refusal);
        // A circle takes 4 array elements, a line 5, a point 3.
        EntityArrays a;
        const auto k = static_cast<EntityKind>(kind);
        // The arrays count elements, not entities, so each row's entity count is scaled. For
        // example, 12 circles set circleCount to 48.
        if (k == EntityKind::Circle) a.circleCount = entities * 4;
        if (k == EntityKind::Line) a.lineCount = entities * 5;
        if (k == EntityKind::Point) a.pointCount = entities * 3;
        // Each kind is checked only against its own count. 48 circle elements must not refuse a
        // line or a point, which the loop below confirms.
        QCOMPARE(placeCapacityRefusal(k, a), refusal);
        // The other kinds' arrays are empty: nothing refused for them.
        for (EntityKind other : {EntityKind::Circle, EntityKind::Line, EntityKind::Point})
            if (other != k) QCOMPARE(placeCapacityRefusal(other, a), QString());
    }
};

// Runs the checks without a QApplication, since none of them uses widgets.
QTEST_APPLESS_MAIN(EntryChecksTest)
#include "tst_entrychecks.moc"
