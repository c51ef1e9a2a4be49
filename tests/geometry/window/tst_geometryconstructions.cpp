// The geometry window's constructions driven by their controls' names on the
// offscreen platform: Connect Two Entities by typed numbers with its entry
// checks and capacity refusals, the four circles in an angle, Extend, the
// Keep buttons with "&Keep All" and "C&ancel", and the Show, Hide and Delete
// panel with its filter on the drawing; each with its work-file bytes, and
// the refusals of a work file that cannot be written.
#include <QApplication>
#include <QRegularExpression>
#include <QtMath>

#include "geometry/model/geometryrecord.h"
#include "geometry/model/intersections.h"
#include "geometrywindowdriver.h"

using namespace mx;
using mx::test::child;
using namespace mx::test::geometrywindow;

namespace {

// The drawing most cases start from, placed through the panels:
// circles 1 (0, 0) and 2 (4, 0), both of diameter 2; lines 3 (0, 3)-(2, 3)
// and 4 (0, 5)-(2, 6); points 5 (6, 3) and 6 (-2, 3).
const QByteArray kSixEntities = record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                                record({{1, " 2"}, {15, " 2"}, {43, "4"}, {71, "0"}, {99, "Circle"}}) +
                                record({{1, " 3"}, {15, "0"}, {43, "3"}, {71, "2"}, {99, "3"}, {127, "Line"}}) +
                                record({{1, " 4"}, {15, "0"}, {43, "5"}, {71, "2"}, {99, "6"}, {127, "Line"}}) +
                                record({{1, " 5"}, {15, "6"}, {43, "3"}, {71, "Point"}}) +
                                record({{1, " 6"}, {15, "-2"}, {43, "3"}, {71, "Point"}});

// Two ends of a line in drawing coordinates, as segmentOf reads them from a record and
// distanceToLine and the touches lambda in connectEveryKindPair check them.
struct Seg {
    double x1, y1, x2, y2;
};

Seg segmentOf(const QString& rec) {
    using geometry::recordValue;
    return {recordValue(rec, 1), recordValue(rec, 2), recordValue(rec, 3), recordValue(rec, 4)};
}

// Distance from a point to the infinite line through a segment.
double distanceToLine(const Seg& s, double px, double py) {
    // The cross product of the segment's direction with the vector to the point, divided by the
    // segment's length; for (0, 3)-(2, 3) and the point (0, 0): |0 - 2 * (0 - 3)| / 2 = 3.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    return qAbs(dy * (px - s.x1) - dx * (py - s.y1)) / qSqrt(dx * dx + dy * dy);
}

// The tolerance is absolute: two values match when they differ by less than 1e-9, whatever their
// size.
bool near(double a, double b) { return qAbs(a - b) < 1e-9; }

QStringList lines(const QByteArray& bytes) {
    // Each record ends in CRLF, so "A\r\nB\r\n" splits into "A", "B" and an empty last piece.
    QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Dropping that empty last piece makes the count equal the number of records; empty bytes give
    // an empty list.
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

// colourNear tests black and red specially and treats any other colour it is given as this blue.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

}  // namespace

// Each private slot is one case, run between init and cleanup for every data row. The helpers
// drive the window w through the driver's numbered controls: option, text, command and combo.
class GeometryConstructionsTest : public GeometryWindowDriver {
    Q_OBJECT

    // Loads a drawing into the work file and the arrays.
    void drawing(const QByteArray& bytes) {
        // The bytes are in the work file before redraw runs, so the arrays, lists and picture that
        // the checks read afterwards come from this drawing.
        writeBytes(kWork, bytes);
        w->redraw();
    }
    // Names the two entities in the Connect panel as a user types them.
    void name(int firstOption, const char* first, int secondOption, const char* second) {
        // The option is clicked before typing because the click shows the kind's box and empties
        // the row's others (see connectOptionsShowTheirBoxes). Box number is 11 + option: option 1
        // types into Text12, option 4 into Text15, option 6 into Text17.
        option(firstOption)->click();
        // A null text types nothing, leaving that box as the click left it.
        if (first) QTest::keyClicks(text(11 + firstOption), QString::fromLatin1(first));
        option(secondOption)->click();
        if (second) QTest::keyClicks(text(11 + secondOption), QString::fromLatin1(second));
    }
    void connectTyped(int firstOption, const char* first, int secondOption, const char* second) {
        // The Connect panel is opened on every call, and Command1 then runs the connection with
        // whatever the boxes hold.
        w->toolbarClicked(QStringLiteral("Connect"));
        name(firstOption, first, secondOption, second);
        command(1)->click();
    }
    QStringList keepCaptions(int base) {
        QStringList out;
        // Base 4 reads the Connect set on Command4..7; base 17 reads the circle set on
        // Command17..20.
        for (int n = base; n < base + 4; ++n) out << command(n)->text();
        return out;
    }
    QStringList mirrorCaptions() {
        QStringList out;
        // Command9 is skipped: the four buttons read are the ones that carry the same captions as
        // the Keep buttons, as connectEveryKindPair checks.
        for (int n : {8, 10, 11, 12}) out << command(n)->text();
        return out;
    }
    // The offer at rest: no caption, every Keep button disabled, "&Keep All" hidden.
    void verifyNothingOffered() {
        for (int base : {4, 17}) QCOMPARE(keepCaptions(base), QStringList(4, QString()));
        for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) QVERIFY(!command(n)->isEnabled());
        QVERIFY(!command(13)->isVisible());
        QCOMPARE(mirrorCaptions(), QStringList(4, QString()));
    }
    QString focusName() {
        QWidget* f = QApplication::focusWidget();
        // With no focus widget the name is empty, so a comparison with a box's name fails instead
        // of crashing.
        return f ? f->objectName() : QString();
    }
    void failWrites() {
        // Every later write through the store reports failure with this error text, so callers set
        // it after drawing() and any earlier construction; only the step under test then meets the
        // failing writer.
        w->store().setWriter([](const QString&, const QStringList&, QString* error) {
            if (error) *error = QStringLiteral("No space left on device");
            return false;
        });
    }
    static QString workFileMessage() {
        // The window joins the file name and the writer's error text into this one message; tests
        // compare it exactly, once per failed step.
        return QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                              "geometry.dat: No space left on device");
    }
    // Whether a pixel of roughly this colour lies within two pixels of a
    // point of drawing coordinates (the lines are drawn smooth).
    bool colourNear(double x, double y, const QColor& c) {
        // Half of scaleWidth and scaleHeight are added to the drawing point before toPixel, and
        // the result is rounded to the nearest pixel below.
        const QPointF p = picture()->toPixel(x + picture()->scaleWidth() / 2, y + picture()->scaleHeight() / 2);
        const QImage& img = picture()->image();
        // A 5 by 5 window of pixels around that point; pixels outside the image are skipped, so
        // near an edge fewer are searched.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint at(qRound(p.x()) + dx, qRound(p.y()) + dy);
                if (!img.rect().contains(at)) continue;
                const QColor q = img.pixelColor(at);
                // A line along a pixel boundary covers two pixels by half.
                const int r = q.red(), g = q.green(), b = q.blue();
                // Black: every channel under 140. Red: red over 200 and more than 80 above the
                // larger of green and blue. Otherwise blue is tested the same way; a half-covered
                // blue pixel on white, (127, 127, 255), passes since 255 - 127 = 128.
                const bool match = c == kBlack ? qMax(r, qMax(g, b)) < 140
                                   : c == kRed ? r > 200 && r - qMax(g, b) > 80
                                               : b > 200 && b - qMax(r, g) > 80;
                if (match) return true;
            }
        }
        return false;
    }
    // Chooses an item of a list as the user picks it.
    void choose(int list, const QString& startingWith) {
        QComboBox* c = combo(list);
        for (int i = 0; i < c->count(); ++i) {
            // The first item starting with the text wins, so tests pass a number with spaces round
            // it: " 1000 " picks item 1000 and not 100 or 1001.
            if (c->itemText(i).startsWith(startingWith)) {
                // setCurrentIndex alone does not emit activated; emitting it runs the window's
                // handler as a user's pick would.
                c->setCurrentIndex(i);
                emit c->activated(i);
                return;
            }
        }
        // Fails the case when no item starts with the text.
        QFAIL(qPrintable(QStringLiteral("Combo%1 has no item %2").arg(list).arg(startingWith)));
    }
    QStringList items(int list) {
        QStringList out;
        // Items in combo order, which the ID tests compare with file order.
        for (int i = 0; i < combo(list)->count(); ++i) out << combo(list)->itemText(i);
        return out;
    }
    // Two lines crossing at the origin: line 1 along X, line 2 at 45 degrees.
    void angleDrawing() {
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}}));
    }
    // The four circles of diameter 1 in that angle, offered on Command17..20.
    void offerCircles() {
        angleDrawing();
        w->toolbarClicked(QStringLiteral("CircTan"));
        // Option8 is not clicked, so "1" is read as the diameter; the four circles get numbers 3
        // to 6.
        QTest::keyClicks(text(4), QStringLiteral("1"));
        command(1)->click();
    }

private slots:
    // beginCase and endCase run around every case and every data row.
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // Every kind pair through typed numbers: the candidates' records with
    // the typed texts in their tails, and the Keep captions that offer them.
    void connectEveryKindPair_data() {
        QTest::addColumn<int>("firstOption");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("secondOption");
        QTest::addColumn<QString>("second");
        // The number of candidate lines the connection writes: four between two circles or a
        // circle and a line, two with a point and a circle or a line, one between two points.
        QTest::addColumn<int>("count");
        // The joining constructions write the values they read as number
        // text: their records are known to the byte.
        QTest::addColumn<QByteArray>("appended");
        // Rows with a circle carry no bytes: their tangent ends are checked by the touches lambda
        // instead.
        QTest::newRow("circle-circle") << 1 << "1" << 4 << "2" << 4 << QByteArray();
        QTest::newRow("circle-point") << 1 << "1" << 6 << "5" << 2 << QByteArray();
        QTest::newRow("point-circle") << 3 << "5" << 4 << "1" << 2 << QByteArray();
        QTest::newRow("circle-line") << 1 << "1" << 5 << "3" << 4 << QByteArray();
        QTest::newRow("line-circle") << 2 << "3" << 4 << "1" << 4 << QByteArray();
        // Point 5 (6, 3) and point 6 (-2, 3) give record 7 with ends " 6", " 3" and "-2", " 3":
        // positive values gain a leading space, negatives keep their sign, and the tail holds the
        // texts as typed.
        QTest::newRow("point-point") << 3 << "5" << 6 << "6" << 1
                                     << record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, "-2"}, {99, " 3"},
                                                {127, "Line Tangent"}, {141, "5"}, {155, "6"}});
        QTest::newRow("line-line")
            << 2 << "3" << 5 << "04" << 4
            << record({{1, " 7"}, {15, " 0"}, {43, " 3"}, {71, " 0"}, {99, " 5"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 8"}, {15, " 0"}, {43, " 3"}, {71, " 2"}, {99, " 6"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 9"}, {15, " 2"}, {43, " 3"}, {71, " 0"}, {99, " 5"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 10"}, {15, " 2"}, {43, " 3"}, {71, " 2"}, {99, " 6"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}});
        QTest::newRow("point-line")
            << 3 << "5" << 5 << "3" << 2
            << record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, " 0"}, {99, " 3"}, {127, "Line Tangent"}, {141, "5"}, {155, "3"}}) +
                   record({{1, " 8"}, {15, " 6"}, {43, " 3"}, {71, " 2"}, {99, " 3"}, {127, "Line Tangent"}, {141, "5"}, {155, "3"}});
        // With the line named first, the line's end comes first and point 5 is the second end.
        QTest::newRow("line-point")
            << 2 << "3" << 6 << "5" << 2
            << record({{1, " 7"}, {15, " 0"}, {43, " 3"}, {71, " 6"}, {99, " 3"}, {127, "Line Tangent"}, {141, "3"}, {155, "5"}}) +
                   record({{1, " 8"}, {15, " 2"}, {43, " 3"}, {71, " 6"}, {99, " 3"}, {127, "Line Tangent"}, {141, "3"}, {155, "5"}});
    }
    void connectEveryKindPair() {
        QFETCH(int, firstOption);
        QFETCH(QString, first);
        QFETCH(int, secondOption);
        QFETCH(QString, second);
        QFETCH(int, count);
        QFETCH(QByteArray, appended);
        // The scope records the messages and beeps the window raises, for the checks against
        // platform below.
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        connectTyped(firstOption, qPrintable(first), secondOption, qPrintable(second));
        QCOMPARE(platform->messageTexts(), QStringList());
        // The byte check runs only for rows whose appended records are known.
        if (!appended.isEmpty()) QCOMPARE(fileBytes(kWork), kSixEntities + appended);

        const QStringList all = lines(fileBytes(kWork));
        // For circle-circle: 6 + 4 = 10 records, the last numbered 10, and lineCount 10 + 5 * 4 =
        // 30, five values per line slot with the drawing's two lines taking the first 10.
        QCOMPARE(all.size(), 6 + count);
        QCOMPARE(w->store().lastNumber(), 6 + count);
        QCOMPARE(w->store().arrays().lineCount, 10 + 5 * count);
        // The values of the two entities, in drawing coordinates.
        struct Entity {
            char kind;
            double a, b, c, d;
        };
        // Circles hold their centre and radius 1 (kSixEntities gives diameter 2); lines hold both
        // ends; points their position.
        const QHash<QString, Entity> entities = {{"1", {'C', 0, 0, 1, 0}}, {"2", {'C', 4, 0, 1, 0}},
                                                 {"3", {'L', 0, 3, 2, 3}}, {"4", {'L', 0, 5, 2, 6}},
                                                 {"5", {'P', 6, 3, 0, 0}}, {"6", {'P', -2, 3, 0, 0}}};
        const Entity one = entities.value(QString::number(first.toInt()));
        const Entity two = entities.value(QString::number(second.toInt()));
        // An end touches its entity: on a circle where the candidate is
        // tangent, at a point, at one of a line's two ends.
        auto touches = [](const Entity& e, const Seg& s, bool firstEnd) {
            const double x = firstEnd ? s.x1 : s.x2, y = firstEnd ? s.y1 : s.y2;
            if (e.kind == 'C')
                return near(qHypot(x - e.a, y - e.b), e.c) && near(distanceToLine(s, e.a, e.b), e.c);
            if (e.kind == 'P') return near(x, e.a) && near(y, e.b);
            // A line is touched at either of its two ends.
            return (near(x, e.a) && near(y, e.b)) || (near(x, e.c) && near(y, e.d));
        };
        QSet<QString> distinct;
        for (int i = 0; i < count; ++i) {
            const QString rec = all.at(6 + i);
            QCOMPARE(geometry::recordNumber(rec), 7 + i);
            // Both sides are simplified, so the widths of the tail's fields do not matter, only
            // the kind and the two texts as typed.
            QVERIFY2(rec.simplified().endsWith(QStringLiteral("Line Tangent %1 %2").arg(first, second).simplified()),
                     qPrintable(rec));
            // 126 % 14 is 0, so the kind text must start at an offset that is a multiple of 14.
            QCOMPARE(rec.indexOf(QStringLiteral("Line Tangent")) % 14, 126 % 14);
            const Seg s = segmentOf(rec);
            // The first named entity is touched by the candidate's first end and the second by its
            // second end.
            QVERIFY2(touches(one, s, true), qPrintable(rec));
            QVERIFY2(touches(two, s, false), qPrintable(rec));
            // The text past the first 13 characters; two identical candidates would collapse here
            // and fail the count below.
            distinct.insert(rec.mid(13));
            // Its slot in picture coordinates.
            const double* slot = w->store().arrays().lineData.data() + 10 + 5 * i;
            // slot[0] is the first end's x and slot[3] the second end's y, each with the same
            // fixed shift the code adds: 4.475 / 2 for x and -2.391667 / 2 for y, taken as float.
            QVERIFY(near(slot[0], s.x1 + 4.475f / 2) && near(slot[3], s.y2 + -2.391667f / 2));
            // The fifth value of a slot is the entity number: 7 for the first candidate.
            QCOMPARE(slot[4], 7.0 + i);
        }
        QCOMPARE(distinct.size(), count);

        // Offered on the Keep buttons, oldest first; a single line is not offered.
        QStringList expected(4, QString());
        // For point-point (count 1) every caption stays empty; otherwise captions are " 7", " 8"
        // and so on, with a leading space.
        if (count > 1)
            for (int i = 0; i < count; ++i) expected[i] = QStringLiteral(" %1").arg(7 + i);
        QCOMPARE(keepCaptions(4), expected);
        // A Keep button is enabled exactly when it has a caption.
        for (int i = 0; i < 4; ++i) QCOMPARE(command(4 + i)->isEnabled(), !expected[i].isEmpty());
        QCOMPARE(mirrorCaptions(), expected);
        // These buttons carry captions but stay hidden.
        for (int n : {8, 10, 11, 12}) QVERIFY(!command(n)->isVisible());
        // "&Keep All" shows only when there is more than one candidate to choose among.
        QCOMPARE(command(13)->isVisible(), count > 1);
        // A connection leaves the circle set on Command17..20 untouched.
        QCOMPARE(keepCaptions(17), QStringList(4, QString()));
        // The candidates are drawn and numbered with the rest.
        for (int i = 0; i < count; ++i)
            QVERIFY(labelsShown().contains(QStringLiteral(" %1 ").arg(7 + i)));
    }

    // Choosing a kind shows its box, unlocked and focused, and empties and
    // hides the row's other boxes; choosing it again runs nothing.
    void connectOptionsShowTheirBoxes() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The focus checks need the active window, so the case waits for the offscreen platform to
        // activate it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        drawing(kSixEntities);
        w->toolbarClicked(QStringLiteral("Connect"));
        // On opening the panel no option is checked and C&ancel (Command3) is hidden.
        for (int n = 1; n <= 6; ++n) QVERIFY(!option(n)->isChecked());
        QVERIFY(!command(3)->isVisible());
        option(1)->click();
        QVERIFY(text(12)->isVisible() && !text(12)->isReadOnly());
        QCOMPARE(focusName(), QStringLiteral("Text12"));
        QVERIFY(!text(13)->isVisible() && !text(14)->isVisible());
        // Choosing a kind also shows C&ancel.
        QVERIFY(command(3)->isVisible());
        QTest::keyClicks(text(12), QStringLiteral("1"));
        option(3)->click();
        QVERIFY(!option(1)->isChecked() && option(3)->isChecked());
        QVERIFY(text(14)->isVisible() && !text(12)->isVisible());
        // Option 3 in the same row unchecks option 1, hides Text12 and drops the "1" typed into
        // it.
        QCOMPARE(text(12)->text(), QString());
        QTest::keyClicks(text(14), QStringLiteral("5"));
        option(6)->click();
        // The second row is independent: option 6 leaves option 3 checked.
        QVERIFY(option(3)->isChecked() && option(6)->isChecked());
        QTest::keyClicks(text(17), QStringLiteral("6"));
        // The focus is moved away so that a second click on option 6 could be seen moving it back.
        text(14)->setFocus();
        option(6)->click();
        QVERIFY(option(6)->isChecked());
        QCOMPARE(text(17)->text(), QStringLiteral("6"));
        // The second click on the checked option keeps Text17's "6" and leaves the focus on
        // Text14.
        QCOMPARE(focusName(), QStringLiteral("Text14"));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Point 5 to point 6 adds one line: 6 + 1 = 7 records.
        QCOMPARE(lines(fileBytes(kWork)).size(), 7);
    }

    // Each entry fault: its message, the box that gets the focus, and nothing built or offered.
    void connectEntryFaults_data() {
        QTest::addColumn<int>("firstOption");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("secondOption");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("focus");
        // The text is compared exactly as the window shows it.
        const QString self = QStringLiteral("Can Not Connect an Entity To It's Self.");
        QTest::newRow("same circle") << 1 << "1" << 4 << "1" << self << 48 << "Text12";
        // "03" and "3" name the same line: entities are compared by number, not by text.
        QTest::newRow("same line") << 2 << "3" << 5 << "03" << self << 48 << "Text13";
        QTest::newRow("same point") << 3 << "5" << 6 << "5" << self << 48 << "Text14";
        QTest::newRow("circle is a line") << 1 << "3" << 4 << "2" << "Entity 3 Is A Line." << 48 << "Text12";
        QTest::newRow("circle is a point") << 1 << "5" << 4 << "2" << "Entity 5 Is A Point." << 48 << "Text12";
        QTest::newRow("line is a circle") << 2 << "1" << 5 << "4" << "Entity 1 Is A Circle." << 48 << "Text13";
        QTest::newRow("line is a point") << 2 << "6" << 5 << "4" << "Entity 6 Is A Point." << 48 << "Text13";
        QTest::newRow("point is a line") << 3 << "4" << 6 << "5" << "Entity 4 Is A Line." << 48 << "Text14";
        QTest::newRow("point is a circle") << 3 << "2" << 6 << "5" << "Entity 2 Is A Circle." << 48 << "Text14";
        QTest::newRow("first missing") << 1 << "99" << 4 << "2" << "Entity 99 Does Not Exist." << 48 << "Text12";
        // The focus goes to the box that holds the refused number: here the second row's circle
        // box, Text15.
        QTest::newRow("second missing") << 1 << "1" << 4 << "99" << "Entity 99 Does Not Exist." << 48 << "Text15";
        QTest::newRow("second is a circle") << 1 << "1" << 6 << "2" << "Entity 2 Is A Circle." << 48 << "Text17";
        QTest::newRow("second is a line") << 3 << "5" << 4 << "4" << "Entity 4 Is A Line." << 48 << "Text15";
        QTest::newRow("zero") << 1 << "0" << 4 << "2" << "Entity 0 Does Not Exist." << 48 << "Text12";
        // 99999 does not fit in 16 bits and takes another message with style 16; entity 0 and 99
        // fit and are looked up.
        QTest::newRow("beyond 16 bits") << 1 << "99999" << 4 << "2" << "The Form Has Not Been Completed#" << 16
                                        << "Text12";
        // An empty focus column leaves the focus unchecked.
        QTest::newRow("no second") << 1 << "1" << 4 << "" << "Nothing to Connect." << 16 << "";
        QTest::newRow("no first") << 1 << "" << 4 << "2" << "Nothing to Connect." << 16 << "";
    }
    void connectEntryFaults() {
        QFETCH(int, firstOption);
        QFETCH(QString, first);
        QFETCH(int, secondOption);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, focus);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        drawing(kSixEntities);
        // An offer from an earlier connection is withdrawn by the refusal.
        connectTyped(2, "3", 5, "4");
        QCOMPARE(keepCaptions(4).first(), QStringLiteral(" 7"));
        const QByteArray before = fileBytes(kWork);
        // Records are cleared so only the refusal's message and beep are counted.
        platform->clearRecords();
        // Every box is emptied so that text from the earlier connection cannot join what is typed
        // now.
        for (int n = 12; n <= 17; ++n) text(n)->clear();
        name(firstOption, first.isEmpty() ? nullptr : qPrintable(first), secondOption,
             second.isEmpty() ? nullptr : qPrintable(second));
        // An empty entry is cleared again after its option has been clicked, so its box is empty
        // when Command1 runs.
        if (first.isEmpty()) text(11 + firstOption)->clear();
        if (second.isEmpty()) text(11 + secondOption)->clear();
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        if (!focus.isEmpty()) QCOMPARE(focusName(), focus);
        // before already holds candidates 7 to 10; the refusal writes nothing more.
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), 10);
        verifyNothingOffered();
    }

    // The three capacity refusals reset the panel and offer nothing.
    void connectCapacity_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QString>("message");
        QByteArray circles, tenLines, points;
        for (int i = 1; i <= 12; ++i)
            circles += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, " 1"},
                               {43, qPrintable(QString::number(i))}, {71, "0"}, {99, "Circle"}});
        for (int i = 1; i <= 10; ++i)
            tenLines += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, "0"},
                                {43, qPrintable(QString::number(i))}, {71, "1"},
                                {99, qPrintable(QString::number(i))}, {127, "Line"}});
        for (int i = 1; i <= 14; ++i)
            points += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, qPrintable(QString::number(i))},
                              {43, "0"}, {71, "Point"}});
        QTest::newRow("twelve circles") << circles << "Sorry. Only 12 Circles Can Be Created!";
        QTest::newRow("fourteen points") << points << "Sorry. Only 14 Points Can Be Created!";
        // Ten lines leave room for the four tangents of two circles; the
        // next connection, even of two points, is refused.
        const QByteArray two = record({{1, " 11"}, {15, " 1"}, {43, "0"}, {71, "5"}, {99, "Circle"}}) +
                               record({{1, " 12"}, {15, " 1"}, {43, "3"}, {71, "5"}, {99, "Circle"}});
        QTest::newRow("fourteen lines") << tenLines + two
                                        << "Sorry. Only 14 Lines Can Be Created.\nThis Operation Would Require\n"
                                           " 18 Lines.";
    }
    void connectCapacity() {
        QFETCH(QByteArray, drawing);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        this->drawing(drawing);
        if (message.contains(QLatin1String("Lines"))) {
            // The first connection fills the lines to 10 + 4 = 14: lineCount 70 = 14 * 5, offered
            // as 13 to 16.
            connectTyped(1, "11", 4, "12");
            QCOMPARE(platform->messageTexts(), QStringList());
            QCOMPARE(keepCaptions(4), (QStringList{" 13", " 14", " 15", " 16"}));
            QCOMPARE(w->store().arrays().lineCount, 70);
        }
        // The snapshot is taken after the first connection, so the refusal is checked against a
        // file that holds the four candidates.
        const QByteArray before = fileBytes(kWork);
        const int last = w->store().lastNumber();
        // Connecting circles 11 and 12 again would need 14 + 4 = 18 lines, the number in the
        // message.
        connectTyped(1, message.contains(QLatin1String("Lines")) ? "11" : "1", 4,
                     message.contains(QLatin1String("Lines")) ? "12" : "2");
        if (message.contains(QLatin1String("Points"))) {
            // In the points case the first call names points 1 and 2 under circle options; its
            // message is cleared and the point-to-point connection then meets the point limit.
            platform->clearRecords();
            connectTyped(3, "1", 6, "2");
        }
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), last);
        verifyNothingOffered();
        // A capacity refusal also resets the panel: boxes emptied and hidden, no option checked,
        // C&ancel hidden.
        for (int n = 12; n <= 17; ++n) {
            QVERIFY(text(n)->text().isEmpty());
            QVERIFY(!text(n)->isVisible());
        }
        for (int n = 1; n <= 6; ++n) QVERIFY(!option(n)->isChecked());
        QVERIFY(!command(3)->isVisible());
    }

    // Connecting through connectTwo directly, as a pick does: the numbers
    // go into the tails as number text.
    void connectByKindAndNumber() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        w->toolbarClicked(QStringLiteral("Connect"));
        // connectTwo returns the number of candidates it wrote: one line between two points.
        QCOMPARE(w->connectTwo(geometry::EntityKind::Point, 5, geometry::EntityKind::Point, 6), 1);
        // Numbers passed to connectTwo reach the tail as number text with a leading space, " 5"
        // and " 6", unlike the typed "5" and "6" of connectEveryKindPair.
        QCOMPARE(fileBytes(kWork), kSixEntities + record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, "-2"}, {99, " 3"},
                                                          {127, "Line Tangent"}, {141, " 5"}, {155, " 6"}}));
        // A construction with no Place It offers nothing by itself.
        verifyNothingOffered();

        // With the Connect panel hidden the room for four lines is still asked.
        QByteArray eleven;
        // Eleven lines numbered 1 to 11, then points 12 and 13.
        for (int i = 1; i <= 11; ++i)
            eleven += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, "0"},
                              {43, qPrintable(QString::number(i))}, {71, "1"},
                              {99, qPrintable(QString::number(i))}, {127, "Line"}});
        eleven += record({{1, " 12"}, {15, "1"}, {43, "0"}, {71, "Point"}}) +
                  record({{1, " 13"}, {15, "2"}, {43, "0"}, {71, "Point"}});
        drawing(eleven);
        // The Circle tool hides the Connect panel before connectTwo is called.
        w->toolbarClicked(QStringLiteral("Circle"));
        // Two points need one line, yet room for four is asked: 11 + 4 = 15 > 14, so it returns 0
        // and writes nothing.
        QCOMPARE(w->connectTwo(geometry::EntityKind::Point, 12, geometry::EntityKind::Point, 13), 0);
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Sorry. Only 14 Lines Can Be Created.\nThis Operation Would Require\n"
                                            " 15 Lines.")});
        QCOMPARE(fileBytes(kWork), eleven);
    }

    // Candidates left on offer when the tool changes stay as ordinary entities.
    void abandonedCandidatesStay() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        // Circles 1 and 2 give candidates 7 to 10 on offer.
        connectTyped(1, "1", 4, "2");
        const QByteArray offered = fileBytes(kWork);
        // Changing the tool clears the offer but leaves the candidates in the file and lastNumber
        // at 10.
        w->toolbarClicked(QStringLiteral("Point"));
        QCOMPARE(fileBytes(kWork), offered);
        verifyNothingOffered();
        QCOMPARE(w->store().lastNumber(), 10);
        point("1", "1");
        // The next point is numbered 11, after the candidates that stayed.
        QCOMPARE(geometry::recordNumber(lines(fileBytes(kWork)).last()), 11);
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    // Entities with no such tangents: the candidates are written, drawn and
    // offered as for any connection, then one warning says so.
    void connectWithoutTangentsWarns_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("secondOption");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("warned");
        // Circle 1, diameter 2 at the origin: radius 1.
        const QByteArray circle1 = record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}});
        QTest::newRow("nested circles")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, ".2"}, {71, "0"}, {99, "Circle"}}) << 4 << 4 << true;
        QTest::newRow("concentric circles")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) << 4 << 4 << true;
        // The point (.3, .2) lies within radius 1 of the centre.
        QTest::newRow("a point inside") << circle1 + record({{1, " 2"}, {15, ".3"}, {43, ".2"}, {71, "Point"}}) << 6
                                        << 2 << true;
        // A point on the circle, (1, 0), warns as well.
        QTest::newRow("a point on the circle") << circle1 + record({{1, " 2"}, {15, "1"}, {43, "0"}, {71, "Point"}})
                                               << 6 << 2 << true;
        QTest::newRow("circles apart")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, "3"}, {71, "0"}, {99, "Circle"}}) << 4 << 4 << false;
        QTest::newRow("a point outside") << circle1 + record({{1, " 2"}, {15, "3"}, {43, "1"}, {71, "Point"}}) << 6
                                         << 2 << false;
    }
    void connectWithoutTangentsWarns() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, secondOption);
        QFETCH(int, count);
        QFETCH(bool, warned);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(bytes);
        QStringList drawnAtMessage;
        // The labels are captured when the message comes, to show the candidates were drawn before
        // the warning.
        platform->onMessage = [&](const mx::test::ScriptedPlatform::Message&) { drawnAtMessage = labelsShown(); };
        // Entity 2 is named under option 4 (circle) or 6 (point) as the row gives.
        connectTyped(1, "1", secondOption, "2");
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 2 + count);
        QStringList captions;
        for (int n = 3; n <= 2 + count; ++n) {
            QVERIFY(all[n - 1].contains(QStringLiteral("Line Tangent")));
            // The candidates follow the two entities as records 3 to 2 + count.
            QCOMPARE(geometry::recordNumber(all[n - 1]), n);
            captions << geometry::numberText(n);
        }
        // Only the first count captions are compared; the rest are not checked here.
        QCOMPARE(keepCaptions(4).mid(0, count), captions);
        if (!warned) {
            QCOMPARE(platform->messageTexts(), QStringList());
            return;
        }
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Some candidates are not tangent: the circles overlap, or the point "
                                            "lies inside the circle.")});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        // The candidates were on the drawing when the warning came.
        for (int n = 3; n <= 2 + count; ++n)
            QVERIFY(drawnAtMessage.contains(geometry::numberText(n) + QLatin1Char(' ')));
    }

    // Constructions whose result is beyond the range of numbers, or that
    // would number an entity past 32767: one warning, nothing changed.
    void refusedConstructions_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("message");
        const QString outOfRange = QStringLiteral("The result is out of range.");
        const QString usedUp = QStringLiteral("No more entity numbers: start a new drawing.");
        // Lines crossing at (1E+300, 1E+300): circles of diameter .5 would all be one.
        const QByteArray farAngle =
            record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "2E+300"}, {99, "2E+300"}, {127, "Line"}}) +
            record({{1, " 2"}, {15, "0"}, {43, "2E+300"}, {71, "2E+300"}, {99, "0"}, {127, "Line"}});
        QTest::newRow("circles in a far-off angle") << farAngle << "CircTan" << outOfRange;
        const QByteArray lastAngle =
            record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
            record({{1, " 32765"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}});
        QTest::newRow("circles in an angle numbered past 32767") << lastAngle << "CircTan" << usedUp;
        const QByteArray lastCircles = record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                                       record({{1, " 32764"}, {15, " 2"}, {43, "4"}, {71, "0"}, {99, "Circle"}});
        QTest::newRow("connection numbered past 32767") << lastCircles << "Connect" << usedUp;
        QTest::newRow("a point numbered 32768")
            << record({{1, " 32767"}, {15, "1"}, {43, "1"}, {71, "Point"}}) << "Point" << usedUp;
    }
    void refusedConstructions() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tool);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(bytes);
        w->toolbarClicked(tool);
        // Lists and arrays are taken before the step so the checks after it can show nothing
        // changed.
        const QStringList lists = items(1) + items(2);
        const geometry::EntityArrays arrays = w->store().arrays();
        if (tool == QLatin1String("CircTan")) {
            QTest::keyClicks(text(4), QStringLiteral(".5"));
            command(1)->click();
        } else if (tool == QLatin1String("Connect")) {
            // 32764 fits in 16 bits, so it passes the entry checks and reaches the numbering
            // check.
            name(1, "1", 4, "32764");
            command(1)->click();
        } else {
            // The point helper places a point at (2, 2).
            point("2", "2");
        }
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(fileBytes(kWork), bytes);
        // The arrays are compared whole, not only their counts.
        QVERIFY(w->store().arrays() == arrays);
        QCOMPARE(items(1) + items(2), lists);
        verifyNothingOffered();
    }

    // Lines at 1E+300 through the origin cross at (0, 0), listed so.
    void farOffLinesCrossAtTheOrigin() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 1"}, {15, "-1E+300"}, {43, "-1E+300"}, {71, "1E+300"}, {99, "1E+300"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "-1E+300"}, {43, "1E+300"}, {71, "1E+300"}, {99, "-1E+300"}, {127, "Line"}}));
        w->toolbarClicked(QStringLiteral("CircTan"));
        // Lines from -1E+300 to 1E+300 through the origin list one crossing, at (0, 0).
        QCOMPARE(items(1), QStringList{geometry::intersectionItem(1, 2, 0, 0)});
        QTest::keyClicks(text(4), QStringLiteral(".5"));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Four distinct circles, every value of their records a number.
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 6);
        // Centres go into a set: a size of 4 shows no two circles coincide.
        QSet<QPair<double, double>> centres;
        for (int i = 2; i < 6; ++i) {
            QVERIFY2(!all[i].contains(QStringLiteral("NaN")) && !all[i].contains(QStringLiteral("Inf")),
                     qPrintable(all[i]));
            centres.insert({geometry::recordValue(all[i], 2), geometry::recordValue(all[i], 3)});
        }
        QCOMPARE(centres.size(), 4);
    }

    void connectWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        const QByteArray before = fileBytes(kWork);
        failWrites();
        connectTyped(1, "1", 4, "2");
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), before);
        // No number is given out: lastNumber stays 6 and lineCount stays at the drawing's two
        // lines, 10.
        QCOMPARE(w->store().lastNumber(), 6);
        QCOMPARE(w->store().arrays().lineCount, 10);
        verifyNothingOffered();
        QVERIFY(!labelsShown().contains(QStringLiteral(" 7 ")));
    }
    // The three refusals before the construction, each with its message and focus.
    void circTanRefusals_data() {
        QTest::addColumn<int>("circles");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("left");
        // With no lines there is no angle; the size "1" stays in the box and the focus is not
        // checked.
        QTest::newRow("no angles") << 0 << false << "1" << "No Angles Exist!" << 48 << "1";
        QTest::newRow("no size") << 0 << true << "" << "Enter Circle Diameter\nOr Radius!" << 48 << "";
        // "1." is incomplete and gets style 16 like the 99999 entry in Connect.
        QTest::newRow("incomplete size") << 0 << true << "1." << "The Form Has Not Been Completed#" << 16 << "";
        // .001 is below the smallest diameter allowed, .002.
        QTest::newRow("too small") << 0 << true << ".001" << "No Diameter less than .002 Allowed!" << 48 << "";
        // Nine circles plus four would be 13, one over 12.
        QTest::newRow("nine circles") << 9 << true << "1"
                                      << "Sorry. Only 12 Circles Can Be Created!\nThis Operation Would\n"
                                         " Require  13 Circles."
                                      << 48 << "";
    }
    void circTanRefusals() {
        QFETCH(int, circles);
        QFETCH(bool, lines);
        QFETCH(QString, size);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, left);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QByteArray bytes;
        for (int i = 1; i <= circles; ++i)
            bytes += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, " 1"},
                             {43, qPrintable(QString::number(i))}, {71, "4"}, {99, "Circle"}});
        if (lines)
            bytes += record({{1, " 20"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                     record({{1, " 21"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}});
        drawing(bytes);
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(text(4), size);
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->beeps, 1);
        // Every refusal but "no angles" empties the size box.
        QCOMPARE(text(4)->text(), left);
        // The focus goes to Text4 only when an angle exists.
        if (lines) QCOMPARE(focusName(), QStringLiteral("Text4"));
        QCOMPARE(fileBytes(kWork), bytes);
        verifyNothingOffered();
    }

    // The four circles of one size in the angle of the chosen pair: records,
    // slots, captions, and the radius lines to the tangent points.
    void circTanFourCandidates_data() {
        QTest::addColumn<QByteArray>("pair");
        QTest::addColumn<bool>("radius");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QList<QPointF>>("centres");
        QTest::addColumn<QList<QPointF>>("onFirst");
        QTest::addColumn<QList<QPointF>>("onSecond");
        // Worked by hand: R = .5 in an angle of 45 degrees; the centres lie on
        // the bisectors at R / sin(22.5) and R / sin(67.5) from the vertex.
        QTest::newRow("45 degrees, diameter")
            << record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                   record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}})
            << false << "1"
            << QList<QPointF>{{-1.2071, -0.5}, {1.2071, 0.5}, {-0.2071, 0.5}, {0.2071, -0.5}}
            << QList<QPointF>{{-1.2071, 0}, {1.2071, 0}, {-0.2071, 0}, {0.2071, 0}}
            << QList<QPointF>{{-0.8536, -0.8536}, {0.8536, 0.8536}, {0.1464, 0.1464}, {-0.1464, -0.1464}};
        QTest::newRow("right angle, radius")
            << record({{1, " 1"}, {15, "-2"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                   record({{1, " 2"}, {15, "0"}, {43, "-2"}, {71, "0"}, {99, "4"}, {127, "Line"}})
            << true << ".5"
            << QList<QPointF>{{-0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {0.5, -0.5}}
            << QList<QPointF>{{-0.5, 0}, {0.5, 0}, {-0.5, 0}, {0.5, 0}}
            << QList<QPointF>{{0, -0.5}, {0, 0.5}, {0, 0.5}, {0, -0.5}};
    }
    void circTanFourCandidates() {
        QFETCH(QByteArray, pair);
        QFETCH(bool, radius);
        QFETCH(QString, size);
        QFETCH(QList<QPointF>, centres);
        QFETCH(QList<QPointF>, onFirst);
        QFETCH(QList<QPointF>, onSecond);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(pair);
        w->toolbarClicked(QStringLiteral("CircTan"));
        // A single crossing pair is listed, and its item starts with the pair's numbers.
        QCOMPARE(combo(1)->count(), 1);
        const QString item = combo(1)->currentText();
        QVERIFY(item.startsWith(QStringLiteral(" 1  ,  2 ")));
        // Option8 reads the size as a radius, so ".5" gives diameter 1 like "1" in the other row.
        if (radius) option(8)->click();
        QTest::keyClicks(text(4), size);
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // The size box is emptied once the circles are built.
        QCOMPARE(text(4)->text(), QString());

        const QStringList all = lines(fileBytes(kWork));
        // Two lines plus four circles: 6 records, the last numbered 6; circleCount 16 is four
        // values for each of four circles.
        QCOMPARE(all.size(), 6);
        QCOMPARE(w->store().lastNumber(), 6);
        QCOMPARE(w->store().arrays().circleCount, 16);
        // The expected values are given to four decimals, hence the wider tolerance.
        auto near4 = [](double a, double b) { return qAbs(a - b) < 5e-5; };
        for (int i = 0; i < 4; ++i) {
            const QString rec = all.at(2 + i);
            QCOMPARE(geometry::recordNumber(rec), 3 + i);
            QCOMPARE(geometry::recordValue(rec, 1), 1.0);  // the diameter
            QVERIFY2(near4(geometry::recordValue(rec, 2), centres[i].x()), qPrintable(rec));
            QVERIFY2(near4(geometry::recordValue(rec, 3), centres[i].y()), qPrintable(rec));
            QVERIFY(rec.contains(QStringLiteral("Circle Tangent")));
            // Each circle's record names its pair with the combo item's text.
            QVERIFY(rec.contains(item));
            // The tangent points after their markers.
            const QString tail = rec.mid(rec.indexOf(QLatin1Char('#')));
            // The tail from the first '#' splits on the four marker characters into the two
            // tangent points' coordinates.
            const QStringList parts = tail.split(QRegularExpression(QStringLiteral("[#$^&]")), Qt::SkipEmptyParts);
            QCOMPARE(parts.size(), 4);
            QVERIFY2(near4(parts[0].toDouble(), onFirst[i].x()) && near4(parts[1].toDouble(), onFirst[i].y()),
                     qPrintable(tail));
            QVERIFY2(near4(parts[2].toDouble(), onSecond[i].x()) && near4(parts[3].toDouble(), onSecond[i].y()),
                     qPrintable(tail));
            // The radius to the first line in red, to the second in black.
            QVERIFY(colourNear((centres[i].x() + onFirst[i].x()) / 2, (centres[i].y() + onFirst[i].y()) / 2, kRed));
            QVERIFY(colourNear((centres[i].x() + onSecond[i].x()) / 2, (centres[i].y() + onSecond[i].y()) / 2,
                               kBlack));
            QVERIFY(labelsShown().contains(QStringLiteral(" %1 ").arg(3 + i)));
        }
        QCOMPARE(keepCaptions(17), (QStringList{" 3", " 4", " 5", " 6"}));
        for (int n : {17, 18, 19, 20}) QVERIFY(command(n)->isEnabled());
        QCOMPARE(mirrorCaptions(), (QStringList{" 3", " 4", " 5", " 6"}));
        for (int n : {8, 10, 11, 12}) QVERIFY(!command(n)->isVisible());
        QVERIFY(command(13)->isVisible());
        QVERIFY(command(3)->isVisible());
        // The circles fill only the circle set; the Connect set stays empty.
        QCOMPARE(keepCaptions(4), QStringList(4, QString()));
        // The screenshot is saved only for the diameter row.
        if (!radius) mx::test::saveScreenshot(w, QStringLiteral("geometry_circles_in_angle"));
    }

    // A size left in the box waits for a pair, and the next rebuild of the
    // lists builds it, whatever ran it (here a new line).
    void circTanSizeBuiltByALaterLine() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}));
        // The size is set before the panel opens, without typing.
        text(4)->setText(QStringLiteral("1"));
        w->toolbarClicked(QStringLiteral("CircTan"));
        // With one line there is no pair: the size waits in the box and nothing is written.
        QCOMPARE(combo(1)->count(), 0);
        QCOMPARE(text(4)->text(), QStringLiteral("1"));
        QCOMPARE(lines(fileBytes(kWork)).size(), 1);
        w->toolbarClicked(QStringLiteral("Line"));
        line("0", "0", "3", "3");
        QCOMPARE(platform->messageTexts(), QStringList());
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 6);
        for (int i = 0; i < 4; ++i) QVERIFY(all.at(2 + i).contains(QStringLiteral("Circle Tangent")));
        QCOMPARE(text(4)->text(), QString());
        QCOMPARE(keepCaptions(17), (QStringList{" 3", " 4", " 5", " 6"}));
    }

    // A rebuild started elsewhere than Place It refuses four circles that
    // would not fit, with Place It's message, and drops the size.
    void circTanSizeWithoutRoom() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QByteArray bytes;
        for (int i = 1; i <= 9; ++i)
            bytes += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, " .2"},
                             {43, qPrintable(QString::number(i * .2))}, {71, "-1"}, {99, "Circle"}});
        bytes += record({{1, " 10"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}});
        drawing(bytes);
        text(4)->setText(QStringLiteral("1"));
        w->toolbarClicked(QStringLiteral("Line"));
        line("0", "0", "3", "3");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Sorry. Only 12 Circles Can Be Created!\nThis Operation Would\n"
                                            " Require  13 Circles.")});
        QCOMPARE(text(4)->text(), QString());
        // The line itself is kept: 11 records; circleCount 36 is four values for each of nine
        // circles.
        QCOMPARE(lines(fileBytes(kWork)).size(), 11);
        QCOMPARE(w->store().arrays().circleCount, 36);
        verifyNothingOffered();
    }

    void circTanWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        angleDrawing();
        const QByteArray before = fileBytes(kWork);
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(text(4), QStringLiteral("1"));
        failWrites();
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), before);
        // No circle is in the arrays and lastNumber stays at the drawing's 2.
        QCOMPARE(w->store().arrays().circleCount, 0);
        QCOMPARE(w->store().lastNumber(), 2);
        verifyNothingOffered();
        QVERIFY(!command(3)->isVisible());
        // (-1.2071, -.25) is the first candidate's red radius midpoint; it is not drawn.
        QVERIFY(!colourNear(-1.2071, -0.25, kRed));
    }

    // Keeping one candidate, all of them, or none, for both sets.
    void keepAndCancel_data() {
        QTest::addColumn<bool>("circles");
        QTest::addColumn<int>("press");  // a Keep button, 13 Keep All or 3 Cancel
        QTest::addColumn<QList<int>>("kept");
        // Command5 is the second Connect Keep button, so candidate 8 stays.
        QTest::newRow("connect keep second") << false << 5 << QList<int>{8};
        QTest::newRow("connect keep last") << false << 7 << QList<int>{10};
        QTest::newRow("connect keep all") << false << 13 << QList<int>{7, 8, 9, 10};
        QTest::newRow("connect cancel") << false << 3 << QList<int>{};
        // Command19 is the third circle Keep button, so circle 5 stays.
        QTest::newRow("circles keep third") << true << 19 << QList<int>{5};
        QTest::newRow("circles keep all") << true << 13 << QList<int>{3, 4, 5, 6};
        QTest::newRow("circles cancel") << true << 3 << QList<int>{};
    }
    void keepAndCancel() {
        QFETCH(bool, circles);
        QFETCH(int, press);
        QFETCH(QList<int>, kept);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QByteArray base;
        if (circles) {
            offerCircles();
            base = record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                   record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}});
        } else {
            drawing(kSixEntities);
            connectTyped(1, "1", 4, "2");
            base = kSixEntities;
        }
        QCOMPARE(platform->messageTexts(), QStringList());
        // The first candidate is numbered 3 after the angle's two lines, 7 after the six entities.
        const int first = circles ? 3 : 7;
        const QStringList offered = lines(fileBytes(kWork)).mid(circles ? 2 : 6);
        QCOMPARE(offered.size(), 4);
        command(press)->click();
        QCOMPARE(platform->messageTexts(), QStringList());

        QByteArray expected = base;
        // Kept records are appended in their original text, in kept order.
        for (int n : kept) expected += offered.at(n - first).toLatin1() + "\r\n";
        QCOMPARE(fileBytes(kWork), expected);
        // Keeping 8 leaves lastNumber 8; a Connect cancel leaves 6 and a circle cancel 2.
        const int last = kept.isEmpty() ? first - 1 : kept.last();
        QCOMPARE(w->store().lastNumber(), last);
        // Circle rows: four values per kept circle, lines stay at 10. Connect rows: the two
        // circles' 8 values stay and 5 are added per kept line.
        QCOMPARE(w->store().arrays().circleCount, circles ? 4 * kept.size() : 8);
        QCOMPARE(w->store().arrays().lineCount, circles ? 10 : 10 + 5 * kept.size());
        verifyNothingOffered();
        QVERIFY(!command(3)->isVisible());
        for (int n = 12; n <= 17; ++n) QVERIFY(!text(n)->isVisible());
        for (int n = 1; n <= 6; ++n) QVERIFY(!option(n)->isChecked());
        // Command1 is enabled again, while the Delete tool and RemoveIt item are disabled.
        QVERIFY(command(1)->isEnabled());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        // Keep All does not repaint: the radius lines stay until the next clear.
        if (circles) QCOMPARE(colourNear(-1.2071, -0.25, kRed), press == 13);
        if (press != 13) {
            // Repainted without the discarded candidates.
            for (int n = first; n < first + 4; ++n)
                QCOMPARE(labelsShown().contains(QStringLiteral(" %1 ").arg(n)), kept.contains(n));
        }
        // The numbers of discarded candidates are given out again.
        if (!circles) {
            connectTyped(3, "5", 6, "6");
            // After keeping 8 the next line is numbered 9: numbers after the last kept one are
            // given out again, while 7 is not.
            QCOMPARE(geometry::recordNumber(lines(fileBytes(kWork)).last()), last + 1);
        }
    }

    // A Keep button without a caption does nothing; Cancel with nothing on
    // offer changes no file.
    void keepWithoutCaptionAndBareCancel() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        // Point 5 and circle 1 give two tangents, 7 and 8, on the first two buttons.
        connectTyped(3, "5", 4, "1");
        QCOMPARE(keepCaptions(4), (QStringList{" 7", " 8", "", ""}));
        const QByteArray offered = fileBytes(kWork);
        // Index 2 is the third button, which has no caption.
        w->keepClicked(mx::GeometryWindow::KeepSet::Connect, 2);
        QCOMPARE(fileBytes(kWork), offered);
        QCOMPARE(keepCaptions(4), (QStringList{" 7", " 8", "", ""}));
        // Keep All leaves the bytes as they are, since the candidates are already in the file.
        command(13)->click();
        QCOMPARE(fileBytes(kWork), offered);
        // Choosing a kind shows C&ancel though nothing is on offer.
        option(1)->click();
        QVERIFY(command(3)->isVisible());
        command(3)->click();
        QCOMPARE(fileBytes(kWork), offered);
        QVERIFY(!command(3)->isVisible());
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    // A circle fitted into the angle of a candidate line names it in its
    // tail; discarding that candidate reduces the tail.
    void discardedCandidateNamedByATail() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        // A size waiting in the Circle Tangent panel is built by the rebuild
        // that ends the connection, in the first crossing pair: lines 3 and 7.
        w->toolbarClicked(QStringLiteral("CircTan"));
        // The size .2 is typed in the Circle Tangent panel before the Connect toolbar click, so it
        // is still waiting when the connection's rebuild runs.
        QTest::keyClicks(text(4), QStringLiteral(".2"));
        connectTyped(2, "3", 5, "4");
        QCOMPARE(platform->messageTexts(), QStringList());
        QStringList all = lines(fileBytes(kWork));
        // 6 entities + 4 candidates + 4 circles = 14 records.
        QCOMPARE(all.size(), 14);
        for (int i = 10; i < 14; ++i) QVERIFY(all.at(i).contains(QStringLiteral(" 3  ,  7 ")));
        QCOMPARE(keepCaptions(4), (QStringList{" 7", " 8", " 9", " 10"}));
        command(5)->click();  // keeps 8: 7, 9 and 10 go
        all = lines(fileBytes(kWork));
        // Three candidates go: 14 - 3 = 11 records, with 8 at index 6.
        QCOMPARE(all.size(), 11);
        QCOMPARE(geometry::recordNumber(all.at(6)), 8);
        for (int i = 7; i < 11; ++i) {
            const QString rec = all.at(i);
            // The circles keep their numbers: index i holds 4 + i, so index 7 is circle 11.
            QCOMPARE(geometry::recordNumber(rec), 4 + i);
            // Line 3 stays named, the comma marks the side that is gone, and
            // only the tangent point on line 3 is kept.
            const qsizetype kind = rec.indexOf(QStringLiteral("Circle Tangent"));
            QVERIFY2(kind > 0 && rec.mid(kind + 14, 14).trimmed().isEmpty() &&
                         rec.mid(kind + 28).startsWith(QStringLiteral(" 3  ,")),
                     qPrintable(rec));
            // No '/' is left in the reduced record.
            QVERIFY(!rec.contains(QLatin1Char('/')));
            QVERIFY(rec.contains(QLatin1Char('#')) && rec.contains(QLatin1Char('$')));
            QVERIFY(!rec.contains(QLatin1Char('^')) && !rec.contains(QLatin1Char('&')));
        }
        // The lists name no discarded line.
        for (int list : {1, 2})
            for (const QString& pair : items(list))
                for (const char* gone : {" 7 ", " 9 ", " 10"})
                    QVERIFY2(!pair.left(9).contains(QString::fromLatin1(gone)), qPrintable(pair));
    }

    void keepWriteFailureKeepsTheOffer() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        connectTyped(1, "1", 4, "2");
        const QByteArray offered = fileBytes(kWork);
        failWrites();
        // Both Keep and C&ancel fail to write, one message each.
        command(4)->click();
        command(3)->click();
        QCOMPARE(platform->messageTexts(), (QStringList{workFileMessage(), workFileMessage()}));
        QCOMPARE(fileBytes(kWork), offered);
        // The offer stays whole: lastNumber 10 and lineCount 30, six line slots of 5.
        QCOMPARE(w->store().lastNumber(), 10);
        QCOMPARE(w->store().arrays().lineCount, 30);
        QCOMPARE(keepCaptions(4), (QStringList{" 7", " 8", " 9", " 10"}));
        QVERIFY(command(13)->isVisible());
    }

    // Four tangents between two circles on offer.
    void tangentCandidatesScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Circle 1 of diameter 1.2 at (-1, 0) and circle 2 of diameter .6 at (1.2, .3) lie apart,
        // giving four tangents.
        drawing(record({{1, " 1"}, {15, " 1.2"}, {43, "-1"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 2"}, {15, " .6"}, {43, "1.2"}, {71, ".3"}, {99, "Circle"}}));
        connectTyped(1, "1", 4, "2");
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(keepCaptions(4), (QStringList{" 3", " 4", " 5", " 6"}));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_tangent_candidates"));
    }

    // Extend: both lines rewritten to their meeting point, the lists rebuilt.
    void extend() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "0"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "2"}, {43, "1"}, {71, "2"}, {99, "2"}, {127, "Line"}}));
        w->toolbarClicked(QStringLiteral("PotInt"));
        // The potential crossing's item names the pair, fifteen spaces, then the meeting point
        // after "/" and "\".
        QCOMPARE(items(2), QStringList{QStringLiteral(" 1  ,  2 ") + QString(15, QLatin1Char(' ')) +
                                       QStringLiteral("/ 2\\ 0")});
        QCOMPARE(text(5)->text(), QStringLiteral("X 2.000000, Y .000000"));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}) +
                     record({{1, " 2"}, {15, " 2"}, {43, " 2"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}));
        // The pair leaves the potential list and enters the crossing list.
        QCOMPARE(items(2), QStringList());
        QCOMPARE(items(1).size(), 1);
        QCOMPARE(text(5)->text(), QString());
        const double* slot = w->store().arrays().lineData.data();
        QVERIFY(near(slot[2], 2.0 + 4.475f / 2) && near(slot[7], 2.0 + 4.475f / 2) && near(slot[8], 0 + -2.391667f / 2));
        // The lengthened line is drawn.
        QVERIFY(colourNear(1.5, 0, kBlue));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("No Potential Intersections Exist.")});
        QCOMPARE(platform->messages.first().style, 48);
    }

    void extendWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        const QByteArray bytes = record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "0"}, {127, "Line"}}) +
                                 record({{1, " 2"}, {15, "2"}, {43, "1"}, {71, "2"}, {99, "2"}, {127, "Line"}});
        drawing(bytes);
        w->toolbarClicked(QStringLiteral("PotInt"));
        const auto arrays = w->store().arrays();
        failWrites();
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), bytes);
        // A failed write leaves the arrays and the potential list as before.
        QVERIFY(w->store().arrays() == arrays);
        QCOMPARE(items(2).size(), 1);
    }
    // One item per numbered record, in file order; a choice leaves the other
    // lists; Reset brings every item back with nothing chosen.
    void idListsStayDisjoint() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Numbers 1, 2, 5 and 7 leave gaps; the "Line Tangent" record 7 is listed as "/Line".
        drawing(record({{1, " 1"}, {15, " 1"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "1"}, {127, "Line"}}) +
                record({{1, " 5"}, {15, "1"}, {43, "1"}, {71, "Point"}}) +
                record({{1, " 7"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "1"}, {127, "Line Tangent"}, {141, "2"}, {155, "5"}}));
        w->toolbarClicked(QStringLiteral("ID"));
        const QString gap(15, QLatin1Char(' '));
        // Each item is the number, fifteen spaces, "/" and the kind.
        const QStringList all = {" 1" + gap + "/Circle", " 2" + gap + "/Line", " 5" + gap + "/Point", " 7" + gap + "/Line"};
        for (int n = 3; n <= 8; ++n) {
            // Lists 3 to 8 start full, in file order, with nothing chosen.
            QCOMPARE(items(n), all);
            QCOMPARE(combo(n)->currentIndex(), -1);
            QCOMPARE(combo(n)->currentText(), QString());
        }
        choose(3, QStringLiteral(" 2 "));
        QCOMPARE(items(3), all);
        for (int n = 4; n <= 8; ++n) QCOMPARE(items(n), (QStringList{all[0], all[2], all[3]}));
        choose(4, QStringLiteral(" 5 "));
        // Choosing point 5 in list 4 drops it from list 3 as well, while each list keeps its own
        // choice.
        QCOMPARE(items(3), (QStringList{all[0], all[1], all[3]}));
        QCOMPARE(combo(3)->currentText(), all[1]);
        QCOMPARE(combo(4)->currentText(), all[2]);
        for (int n = 5; n <= 8; ++n) {
            QCOMPARE(items(n), (QStringList{all[0], all[3]}));
            QCOMPARE(combo(n)->currentIndex(), -1);
        }
        // Command16 resets every list.
        command(16)->click();
        for (int n = 3; n <= 8; ++n) {
            QCOMPARE(items(n), all);
            QCOMPARE(combo(n)->currentText(), QString());
        }
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    void idNothingChosen_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "No Entities Exist.";
        QTest::newRow("entities") << kSixEntities << "Choose Entity From A Dropdown List.";
    }
    void idNothingChosen() {
        QFETCH(QByteArray, drawing);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        this->drawing(drawing);
        w->toolbarClicked(QStringLiteral("ID"));
        // Options 9, 10 and 11 are Show, Hide and Delete; each press with nothing chosen gives the
        // same message and writes nothing.
        for (int option : {9, 10, 11}) {
            this->option(option)->click();
            // Records are cleared after the option click so only the press's message is counted.
            platform->clearRecords();
            command(1)->click();
            QCOMPARE(platform->messageTexts(), QStringList{message});
            QCOMPARE(platform->messages.first().style, 48);
            QCOMPARE(fileBytes(kWork), drawing);
        }
    }

    // Show Only and Hide Only: the chosen entities alone, or all but them,
    // drawn and numbered, until a new choice turns the filter off.
    void showAndHide_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("drawn");  // circles, then lines, then points
        QTest::newRow("show only") << 9 << "&Show" << QList<int>{3, 2};
        QTest::newRow("hide only") << 10 << "H&ide" << QList<int>{1, 5, 4};
    }
    void showAndHide() {
        QFETCH(int, option);
        QFETCH(QString, caption);
        QFETCH(QList<int>, drawn);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Circles 1 and 3, line 2, point 4, line 5, all inside the first view.
        drawing(record({{1, " 1"}, {15, " .6"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 2"}, {15, "-1"}, {43, "-.8"}, {71, "0"}, {99, ".8"}, {127, "Line"}}) +
                record({{1, " 3"}, {15, " .6"}, {43, "1"}, {71, ".5"}, {99, "Circle"}}) +
                record({{1, " 4"}, {15, "1.5"}, {43, "-.6"}, {71, "Point"}}) +
                record({{1, " 5"}, {15, ".2"}, {43, "-1"}, {71, "1.9"}, {99, "-1"}, {127, "Line"}}));
        // Where each entity is drawn.
        const QHash<int, QPointF> at = {{1, {-1.5, 0.3}}, {2, {-0.75, -0.4}}, {3, {1, 0.8}},
                                        {4, {1.55, -0.55}}, {5, {1.5, -1}}};
        // All five entities are drawn before any filter.
        for (int n = 1; n <= 5; ++n) QVERIFY2(colourNear(at[n].x(), at[n].y(), kBlue), qPrintable(QString::number(n)));
        w->toolbarClicked(QStringLiteral("ID"));
        this->option(option)->click();
        // The option changes Command1's caption.
        QCOMPARE(command(1)->text(), caption);
        // Nothing chosen: only the caption changes.
        QCOMPARE(labelsShown().size(), 5);
        choose(3, QStringLiteral(" 2 "));
        choose(6, QStringLiteral(" 3 "));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        QStringList labels;
        for (int n : drawn) labels << QStringLiteral(" %1 ").arg(n);
        QCOMPARE(labelsShown(), labels);
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(colourNear(at[n].x(), at[n].y(), kBlue) == drawn.contains(n), qPrintable(QString::number(n)));
        if (option == 9) mx::test::saveScreenshot(w, QStringLiteral("geometry_show_only"));
        // A repaint keeps the filter; a new choice turns it off.
        w->paintAll();
        QCOMPARE(labelsShown(), labels);
        // A new choice in list 4 turns the filter off: all five after the repaint.
        choose(4, QStringLiteral(" 4 "));
        w->paintAll();
        QCOMPARE(labelsShown().size(), 5);
        // The option turns it on again with the lists as they are.
        this->option(option == 9 ? 10 : 9)->click();
        QCOMPARE(labelsShown().size(), option == 9 ? 2 : 3);
        command(16)->click();
        QCOMPARE(labelsShown().size(), 5);
        // The file still holds its five records.
        QCOMPARE(fileBytes(kWork).count('\n'), 5);
    }

    // The list item's number is all of the text before "/".
    void filterOnNumbersFrom1000() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 100"}, {15, " .5"}, {43, "-1"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 1000"}, {15, " .5"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 1001"}, {15, " .5"}, {43, "1"}, {71, "0"}, {99, "Circle"}}));
        w->toolbarClicked(QStringLiteral("ID"));
        option(9)->click();
        // " 1000 " matches neither " 100 " nor " 1001".
        choose(3, QStringLiteral(" 1000 "));
        command(1)->click();
        QCOMPARE(labelsShown(), QStringList{QStringLiteral(" 1000 ")});
        // Circle 1000 has diameter .5 at the origin, so its top is (0, .25).
        QVERIFY(colourNear(0, 0.25, kBlue));
        QVERIFY(!colourNear(-1, 0.25, kBlue));
        QVERIFY(!colourNear(1, 0.25, kBlue));
        // Hide with the same choice draws 100 and 1001.
        option(10)->click();
        QCOMPARE(labelsShown(), (QStringList{QStringLiteral(" 100 "), QStringLiteral(" 1001 ")}));
    }

    // Delete: the chosen records go, tails naming them are reduced, numbers
    // are kept, the lists are filled again and name no deleted line.
    void deleteFromTheLists() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        const QByteArray circle1 = record({{1, " 1"}, {15, " .6"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}});
        const QByteArray line2 = record({{1, " 2"}, {15, "-1"}, {43, "-.8"}, {71, "0"}, {99, ".8"}, {127, "Line"}});
        const QByteArray circle3 = record({{1, " 3"}, {15, " .6"}, {43, "1"}, {71, ".5"}, {99, "Circle"}});
        const QByteArray line5 = record({{1, " 5"}, {15, "-1"}, {43, "0"}, {71, "1"}, {99, "0"}, {127, "Line"}});
        drawing(circle1 + line2 + circle3 + line5 +
                record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line Tangent"}, {141, "1"}, {155, "3"}}));
        // The PotInt visit fills list 1, so the check after deletion has pairs to read.
        w->toolbarClicked(QStringLiteral("PotInt"));
        w->toolbarClicked(QStringLiteral("ID"));
        QVERIFY(!items(1).isEmpty());
        option(11)->click();
        QCOMPARE(command(1)->text(), QStringLiteral("&Delete"));
        choose(3, QStringLiteral(" 1 "));
        choose(6, QStringLiteral(" 2 "));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Records 1 and 2 go; record 6's tail named 1 and 3 and keeps " , 3 ", the comma left
        // where 1 stood.
        QCOMPARE(fileBytes(kWork),
                 circle3 + line5 +
                     record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line Tangent"}, {141, " , 3 "}}));
        // No renumbering: 6 stays the last number.
        QCOMPARE(w->store().lastNumber(), 6);
        QCOMPARE(w->store().arrays().circleCount, 4);
        QCOMPARE(w->store().arrays().lineCount, 10);
        const QString gap(15, QLatin1Char(' '));
        for (int n = 3; n <= 8; ++n) {
            QCOMPARE(items(n), (QStringList{" 3" + gap + "/Circle", " 5" + gap + "/Line", " 6" + gap + "/Line"}));
            QCOMPARE(combo(n)->currentText(), QString());
        }
        for (int list : {1, 2})
            for (const QString& pair : items(list)) QVERIFY2(!pair.left(9).contains(QStringLiteral(" 2 ")), qPrintable(pair));
        QCOMPARE(labelsShown(), (QStringList{" 3 ", " 5 ", " 6 "}));
        QVERIFY(!item("RemoveIt")->isEnabled());
        // Deleting the other connected entity cuts the tail after "Line".
        choose(3, QStringLiteral(" 3 "));
        command(1)->click();
        // Once 3 goes too, the tail is cut back to "Line".
        QCOMPARE(fileBytes(kWork),
                 line5 + record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line"}}));
        // With nothing chosen after the refill the next press asks for a choice.
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Choose Entity From A Dropdown List.")});
    }

    void deleteWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        w->toolbarClicked(QStringLiteral("ID"));
        option(11)->click();
        choose(3, QStringLiteral(" 3 "));
        // The arrays are taken before the press to show the failed delete leaves them as they
        // were.
        const auto arrays = w->store().arrays();
        failWrites();
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), kSixEntities);
        QVERIFY(w->store().arrays() == arrays);
        QCOMPARE(combo(3)->currentText().left(3), QStringLiteral(" 3 "));
    }
};

MENSUREX_TEST_MAIN(GeometryConstructionsTest)
#include "tst_geometryconstructions.moc"
