// The mouse on the geometry drawing, driven offscreen with mouse events at
// points given in drawing coordinates: the position read-out, hovering with
// its colours and tooltips, the removal window and the removal through its
// three commands, click and double click, the loss of focus of "&Remove", and
// the enlarged drawing area with its mirror row.
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QToolTip>

#include "base/textfile.h"
#include "widgets/twips.h"
#include "geometrymousedriver.h"

using namespace mx;
using namespace mx::test::geometrywindow;

namespace {

QByteArray dataFile(const char* name) {
    // The model's golden files, beside this folder's.
    return fileBytes(QDir::cleanPath(QStringLiteral(MENSUREX_TEST_DATA "/../../model/data/") +
                                     QLatin1String(name)));
}

// The tooltip widget on screen, if one is shown.
QWidget* tipWidget() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) return top;
    return nullptr;
}

}  // namespace

class GeometryMouseTest : public GeometryMouseDriver {
    Q_OBJECT

    // Three circles of diameter 1 along the X axis at -1.5, 0 and 1.5.
    void threeCircles() {
        circle("1", "-1.5", "0");
        circle("1", "0", "0");
        circle("1", "1.5", "0");
    }
    // The records of a drawing loaded into the arrays in the view in force.
    void loadDrawing(const QByteArray& records) {
        writeBytes(kWork, records);
        tool("Zoom")->trigger();
        tool("UnZoom")->trigger();
    }
    // A right-button drag around a drawing point, which picks what lies there.
    void pickAt(double x, double y) { drag(Qt::RightButton, x - 0.15, y + 0.15, x + 0.15, y - 0.15); }
    // Circles 1 and 2 at (-0.8, 0) and (0.8, 0), point 3 at (0, 0.8); with
    // more, point 4 at (0, -0.8) and line 5 from (1.5, -0.9) to (2, -0.6).
    void connectDrawing(bool more) {
        circle("1", "-0.8", "0");
        circle("1", "0.8", "0");
        tool("Point")->trigger();
        point("0", ".8");
        if (!more) return;
        point("0", "-.8");
        tool("Line")->trigger();
        line("1.5", "-.9", "2", "-.6");
    }
    // Picks an entity of that drawing by its name: c1, c2, p3, p4, l5.
    void pickNamed(const QString& what) {
        if (what == QLatin1String("c1")) pickAt(-0.8, 0);
        if (what == QLatin1String("c2")) pickAt(0.8, 0);
        if (what == QLatin1String("p3")) pickAt(0, 0.8);
        if (what == QLatin1String("p4")) pickAt(0, -0.8);
        if (what == QLatin1String("l5")) pickAt(1.75, -0.75);
    }
    // The client area made this size (inches) on a screen a little taller
    // than the window, so that the window may enlarge its drawing.
    void sizeNearScreen(mx::test::ScriptedPlatform& platform, double width, double height) {
        const QSize clientPx(inchesToPx(width), inchesToPx(height));
        platform.screenHeight = w->height() - w->client()->height() + clientPx.height() + 20;
        w->resize(w->size() + clientPx - w->client()->size());
        QTRY_COMPARE(w->client()->size(), clientPx);
        QTRY_VERIFY(command(9)->isVisible());
    }
    void saveWithTip(const QString& name) {
        QImage shot = w->grab().toImage();
        if (QWidget* tip = tipWidget()) {
            QPainter p(&shot);
            p.drawPixmap(w->mapFromGlobal(tip->mapToGlobal(QPoint(0, 0))), tip->grab());
        }
        const QString path = mx::test::saveScreenshot(w, name);
        shot.save(path);
    }

private slots:
    void init() { beginCase(); }
    void cleanup() {
        QToolTip::hideText();
        endCase();
    }

    void readOutFollowsThePointer() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        hover(0.5, -0.25);
        QCOMPARE(label(21)->text(), QStringLiteral(".5000"));
        QCOMPARE(label(23)->text(), QStringLiteral("-.2500"));
        hover(-1.2345, 1.0);
        QCOMPARE(label(21)->text(), QStringLiteral("-1.2345"));
        QCOMPARE(label(23)->text(), QStringLiteral("1.0000"));
        // Scrolled, the read-out stays in drawing coordinates.
        bar("HScroll1")->setValue(1);
        hover(0.5, 0);
        QCOMPARE(label(21)->text(), QStringLiteral(".5000"));

        // A move over a text box keeps it; over a read-out label or the
        // window's own background it is emptied.
        auto moveOver = [](QWidget* target, QPoint at) {
            QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        moveOver(text(1), QPoint(3, 3));
        QCOMPARE(label(21)->text(), QStringLiteral(".5000"));
        moveOver(label(25), QPoint(2, 2));
        QCOMPARE(label(21)->text(), QString());
        QCOMPARE(label(23)->text(), QString());
        hover(0.5, 0);
        QVERIFY(!label(21)->text().isEmpty());
        QWidget* client = w->client();
        QPoint background;
        for (int y = client->height() - 1; y > 0 && background.isNull(); --y)
            for (int x = client->width() - 1; x > 0; --x)
                if (!client->childAt(x, y)) {
                    background = QPoint(x, y);
                    break;
                }
        QVERIFY(!background.isNull());
        moveOver(client, background);
        QCOMPARE(label(21)->text(), QString());
    }

    void hoverColoursAndTips_data() {
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPointF>("on");       // a drawing point on the entity
        QTest::addColumn<QPointF>("pointer");  // where the pointer finds it
        QTest::addColumn<QPointF>("missed");   // where it does not
        QTest::addColumn<QString>("tip");
        QTest::newRow("circle, inches") << false << "circle" << QPointF(1, 0) << QPointF(0.96, 0)
                                        << QPointF(0.94, 0)
                                        << "Circle  1  Diameter = 2.0000  X = .0000  Y = .0000";
        QTest::newRow("line, inches")
            << false << "line" << QPointF(1, 0.5) << QPointF(1, 0.52) << QPointF(1, 0.56)
            << "Line  1  Length= 2.2361 Start X= .0000, Start Y= .0000 - End X= 2.0000, End Y= "
               "1.0000, Angle=  26.565051177078";
        QTest::newRow("point, inches") << false << "point" << QPointF(-1.25, 0.5)
                                       << QPointF(-1.27, 0.54) << QPointF(-1.24, 0.5)
                                       << "Point  1  X = -1.2500 Y = .5000";
        QTest::newRow("circle, mm") << true << "circle" << QPointF(20, -5) << QPointF(19.6, -5)
                                    << QPointF(20.6, -5)
                                    << "Circle  1  Diameter = 20.0000  X = 10.0000  Y = -5.0000";
        QTest::newRow("line, mm")
            << true << "line" << QPointF(10, 5) << QPointF(10, 5) << QPointF(10, 6)
            << "Line  1  Length= 44.7214 Start X= -20.0000, Start Y= -10.0000 - End X= 20.0000, "
               "End Y= 10.0000, Angle=  26.565051177078";
        QTest::newRow("point, mm") << true << "point" << QPointF(10.4, 5) << QPointF(9.6, 5.3)
                                   << QPointF(10.6, 5) << "Point  1  X = 10.4000 Y = 5.0000";
    }
    void hoverColoursAndTips() {
        QFETCH(bool, millimetres);
        QFETCH(QString, kind);
        QFETCH(QPointF, on);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, missed);
        QFETCH(QString, tip);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        if (millimetres) item("MM")->trigger();
        if (kind == QLatin1String("circle")) {
            millimetres ? circle("20", "10", "-5") : circle("2", "0", "0");
        } else if (kind == QLatin1String("line")) {
            tool("Line")->trigger();
            millimetres ? line("-20", "-10", "20", "10") : line("0", "0", "2", "1");
        } else {
            tool("Point")->trigger();
            millimetres ? point("10.4", "5") : point("-1.25", ".5");
        }
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(familyAt(on.x(), on.y()), QStringLiteral("normal"));

        hover(missed.x(), missed.y());
        QCOMPARE(familyAt(on.x(), on.y()), QStringLiteral("normal"));
        QCOMPARE(picture()->toolTip(), QString());

        hover(pointer.x(), pointer.y());
        QCOMPARE(familyAt(on.x(), on.y()), QStringLiteral("hover"));
        QCOMPARE(picture()->toolTip(), tip);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        if (QTest::currentDataTag() == QLatin1String("circle, inches")) saveWithTip(QStringLiteral("geometry_hover_tip"));

        // Away again: the entity drawn last was the hovered one, so the tip
        // outlasts the first move; the second takes it away.
        hover(missed.x(), missed.y());
        QCOMPARE(familyAt(on.x(), on.y()), QStringLiteral("normal"));
        QCOMPARE(picture()->toolTip(), tip);
        hover(missed.x(), missed.y());
        QCOMPARE(picture()->toolTip(), QString());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void onlyTheFirstEntityUnderThePointerHovers() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Both circles pass through (0.96, 0); the point comes last in paint order.
        circle("2", "0", "0");
        circle("2", "1.92", "0");
        tool("Point")->trigger();
        point("0.96", "0");
        hover(0.96, 0);
        QCOMPARE(familyAt(-1, 0), QStringLiteral("hover"));
        QCOMPARE(familyAt(1.92, 1), QStringLiteral("normal"));
        QCOMPARE(familyAt(0.96 + 0.0884, 0.0884), QStringLiteral("normal"));
        QVERIFY(picture()->toolTip().startsWith(QStringLiteral("Circle  1 ")));
    }

    void horizontalLineHoversAtItsOwnHeight() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        line("-2", ".5", "1", ".5");
        // 0.04 above, two inches from the start: 1.1 degrees seen from the start,
        // yet within a tenth of the line.
        hover(0, 0.54);
        QCOMPARE(familyAt(-0.5, 0.5), QStringLiteral("hover"));
        QVERIFY(picture()->toolTip().startsWith(QStringLiteral("Line  1 ")));
        hover(0, 0.56);
        hover(0, 0.56);
        QCOMPARE(familyAt(-0.5, 0.5), QStringLiteral("normal"));
    }

    void removalWindow_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        // Around the middle circle (centre 0, 0) and the point (0, 0.8).
        QTest::newRow("down to the right") << QPointF(-0.7, 0.95) << QPointF(0.7, -0.7);
        QTest::newRow("up to the left") << QPointF(0.7, -0.7) << QPointF(-0.7, 0.95);
        QTest::newRow("down to the left") << QPointF(0.7, 0.95) << QPointF(-0.7, -0.7);
    }
    void removalWindow() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        tool("Point")->trigger();
        point("0", ".8");
        // A line whose midpoint (0.75, 0.5) lies outside though its start is inside.
        tool("Line")->trigger();
        line("0.5", "0.5", "1", "0.5");
        hover(from.x(), from.y());
        press(Qt::LeftButton, from.x(), from.y());
        dragTo(Qt::LeftButton, to.x(), to.y());
        // The red window is drawn; the caught entities are red, the others blue.
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QCOMPARE(familyAt(0, 0.8), QStringLiteral("remove"));
        QCOMPARE(familyAt(-1, 0), QStringLiteral("normal"));
        QCOMPARE(familyAt(2, 0), QStringLiteral("normal"));
        QCOMPARE(familyAt(0.9, 0.5), QStringLiteral("normal"));
        QCOMPARE(familyAt(0.2, to.y()), QStringLiteral("remove"));
        QVERIFY(command(2)->isVisible());
        QVERIFY(command(3)->isVisible());
        QVERIFY(!command(1)->isEnabled());
        QVERIFY(item("RemoveIt")->isEnabled());
        QVERIFY(tool("Delete")->isEnabled());
        if (QTest::currentDataTag() == QLatin1String("down to the right"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_removal_window"));
        release(Qt::LeftButton, to.x(), to.y());
        // The outline is gone, the caught entities stay red and offered.
        QCOMPARE(familyAt(0.2, to.y()), QStringLiteral("none"));
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(command(2)->isVisible());

        command(2)->click();
        QCOMPARE(w->store().arrays().circleCount, 8);
        QCOMPARE(w->store().arrays().pointCount, 0);
        QCOMPARE(w->store().arrays().lineCount, 5);
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 3 ", " 5 "}));
        const QByteArray work = fileBytes(kWork);
        QVERIFY(work.startsWith(" 1 "));
        QVERIFY(!work.contains("\n 2 "));
        QVERIFY(!work.contains("\n 4 "));
        QVERIFY(work.contains("\n 5 "));
        QVERIFY(!command(2)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
    }

    void windowEdgesCatchNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        // From the very left edge of the view: its corner stands on picture X 0.
        const QPointF leftEdge = picture()->toPicture(QPointF(0, 40));
        QCOMPARE(leftEdge.x(), 0.0);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(0, 40), picture()->mapToGlobal(QPoint(0, 40)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture(), &down);
        dragTo(Qt::LeftButton, 2.2, -1.1);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QVERIFY(!command(2)->isVisible());
        QVERIFY(command(1)->isEnabled());
        release(Qt::LeftButton, 2.2, -1.1);

        // A window whose edge passes a pixel short of a centre leaves it out;
        // a pixel beyond takes it in.
        const double pixel = picture()->scaleWidth() / picture()->width();
        drag(Qt::LeftButton, -1.5 + pixel, 0.8, 0.3, -0.8);
        QCOMPARE(familyAt(-1.0, 0), QStringLiteral("normal"));
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        drag(Qt::LeftButton, -1.5 - pixel, 0.8, 0.3, -0.8);
        QCOMPARE(familyAt(-1.0, 0), QStringLiteral("remove"));
    }

    void aFirstCircleOnTheLeftEdgeCountsAsNoDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Centred on picture X 0 exactly: minus half the view's single-precision width.
        circle("1", "-2.2374999523162841796875", "0");
        QCOMPARE(w->store().arrays().circleData[0], 0.0);
        circle("1", "0", "0");
        hover(-0.6, 0.6);
        press(Qt::LeftButton, -0.6, 0.6);
        dragTo(Qt::LeftButton, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QCOMPARE(familyAt(0.2, 0.6), QStringLiteral("none"));
        QVERIFY(!command(2)->isVisible());
        // The release still applies the window, yet makes no offer.
        release(Qt::LeftButton, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(!command(2)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        // A point drawn later makes the drawing count again.
        tool("Point")->trigger();
        point("1", "1");
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(command(2)->isVisible());
    }

    void dragOverAnEmptyDrawingOffersNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drag(Qt::LeftButton, -1, 1, 1, -1);
        QVERIFY(!command(2)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        // No window was drawn: nothing but the grey crosshairs.
        const QImage& image = picture()->image();
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                QVERIFY(family(image.pixelColor(x, y)) == QLatin1String("none"));
    }

    void removalThroughEachCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Remove button") << "Command2";
        QTest::newRow("Edit menu") << "RemoveIt";
        QTest::newRow("toolbar Delete") << "Delete";
    }
    void removalThroughEachCommand() {
        QFETCH(QString, command);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Lines 1 and 2, point 3 at (5, 5), circle 4, a tangent line 5 that
        // names 3 and 4, a tangent circle 6.
        loadDrawing(dataFile("tangents.dat"));
        // Wide enough a view to show (5, 5).
        for (int i = 0; i < 3; ++i) tool("UnZoom")->trigger();
        QCOMPARE(w->store().arrays().pointCount, 3);
        drag(Qt::LeftButton, 4.5, 5.5, 5.5, 4.5);
        QCOMPARE(familyAt(5, 5), QStringLiteral("remove"));
        QVERIFY(this->command(2)->isVisible());
        if (command == QLatin1String("Command2"))
            this->command(2)->click();
        else if (command == QLatin1String("RemoveIt"))
            item("RemoveIt")->trigger();
        else
            tool("Delete")->trigger();
        QVERIFY(platform->messages.isEmpty());
        // The point's record is gone and the tangent line's tail no longer names it.
        QCOMPARE(fileBytes(kWork), dataFile("tangents_without3.dat"));
        QCOMPARE(w->store().arrays().pointCount, 0);
        QCOMPARE(w->store().arrays().circleCount, 8);
        QCOMPARE(w->store().arrays().lineCount, 15);
        // The last number is kept with Auto Fit off.
        QCOMPARE(w->store().lastNumber(), 6);
        QVERIFY(!this->command(2)->isVisible());
        QVERIFY(!this->command(3)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(this->command(1)->isEnabled());
        // The lists of the ID panel no longer hold it.
        for (int i = 0; i < combo(3)->count(); ++i)
            QVERIFY(!combo(3)->itemText(i).startsWith(QStringLiteral(" 3 ")));
        QCOMPARE(combo(3)->count(), 5);
    }

    void removalWithoutAutoFitKeepsTheTopNumber() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        drag(Qt::LeftButton, 1.0, 0.6, 2.0, -0.6);
        command(2)->click();
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 2 "}));
        QCOMPARE(w->store().lastNumber(), 3);
        circle("1", "1.5", "0.5");
        QVERIFY(fileBytes(kWork).contains("\r\n 4 "));
        QVERIFY(!fileBytes(kWork).contains("\r\n 3 "));
    }

    void removalWithAutoFitGivesTheTopNumberOutAgain() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        item("AutoFit")->trigger();
        threeCircles();
        drag(Qt::LeftButton, 1.0, 0.6, 2.0, -0.6);
        command(2)->click();
        QCOMPARE(w->store().lastNumber(), 2);
        circle("1", "3", "0");
        QVERIFY(fileBytes(kWork).contains("\n 3 "));
    }

    void manyHoverPassesThenARemovalTakesOnlyTheCaught() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        // Hover passes over the outer circles, far more than the lists once held.
        for (int i = 0; i < 60; ++i) {
            hover(-1.04, 0);
            hover(1.96, 0);
        }
        QCOMPARE(familyAt(2.0, 0), QStringLiteral("hover"));
        // The middle circle caught by a window, then more passes over the first
        // circle while the offer stands: a scroll repaints with the pointer there.
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        hover(-1.04, 0);
        bar("HScroll1")->setValue(1);
        QCOMPARE(familyAt(-1.0, 0), QStringLiteral("hover"));
        for (int v : {0, 1, 0}) bar("HScroll1")->setValue(v);
        QVERIFY(item("RemoveIt")->isEnabled());
        item("RemoveIt")->trigger();
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 3 "}));
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}}) +
                     record({{1, " 3"}, {15, " 1"}, {43, "1.5"}, {71, "0"}, {99, "Circle"}}));
    }

    void caughtTwiceIsRemovedOnce() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        // The window is applied on every move and once more on release.
        hover(-2.2, 0.6);
        press(Qt::LeftButton, -2.2, 0.6);
        for (double x = -1.5; x <= 0.6; x += 0.3) dragTo(Qt::LeftButton, x, -0.6);
        release(Qt::LeftButton, 0.6, -0.6);
        command(2)->click();
        QCOMPARE(labelsShown(), QStringList{" 3 "});
        QCOMPARE(w->store().arrays().circleCount, 4);
        QCOMPARE(w->store().arrays().circleData[3], 3.0);
    }

    void failedWriteRemovesNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        const QByteArray before = fileBytes(kWork);
        const auto arraysBefore = w->store().arrays();
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        w->store().setWriter([](const QString&, const QStringList&, QString* error) {
            if (error) *error = QStringLiteral("No space left on device");
            return false;
        });
        command(2)->click();
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                            "geometry.dat: No space left on device")});
        QCOMPARE(fileBytes(kWork), before);
        QVERIFY(w->store().arrays() == arraysBefore);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        // Once the file can be written again, the same catch is taken out.
        w->store().setWriter([](const QString& path, const QStringList& lines, QString* error) {
            return mx::writeTextLines(path, lines, error);
        });
        command(2)->click();
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 3 "}));
    }

    void clickAndDoubleClick() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        // A click on a circle's line catches it (the release finds it under the pointer).
        hover(0.5, 0);
        QTest::mouseClick(picture(), Qt::LeftButton, {}, pixelOf(0.5, 0).toPoint());
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        // A drag catches and offers; a click on empty ground then withdraws the
        // offer but for "C&ancel", and removes nothing.
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QVERIFY(command(2)->isVisible());
        hover(0.3, -1.0);
        QTest::mouseClick(picture(), Qt::LeftButton, {}, pixelOf(0.3, -1.0).toPoint());
        QVERIFY(!command(2)->isVisible());
        QVERIFY(command(3)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(command(1)->isEnabled());
        QCOMPARE(w->store().arrays().circleCount, 12);

        // A drag with a click that follows keeps the offer.
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(command(2)->isVisible());
        // A double click withdraws everything and repaints in the normal colours.
        QTest::mouseDClick(picture(), Qt::LeftButton, {}, pixelOf(0.3, -1.0).toPoint());
        QVERIFY(!command(2)->isVisible());
        QVERIFY(!command(3)->isVisible());
        QVERIFY(!command(13)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(command(1)->isEnabled());
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QCOMPARE(w->store().arrays().circleCount, 12);
    }

    void removeLosingTheFocusLapsesTheOffer() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        w->activateWindow();
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        command(2)->setFocus();
        QTRY_VERIFY(command(2)->hasFocus());
        text(1)->setFocus();
        QTRY_VERIFY(!command(2)->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        // The menu item keeps its state and still removes.
        QVERIFY(item("RemoveIt")->isEnabled());
        item("RemoveIt")->trigger();
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 3 "}));
    }

    void rightDragPicksOnlyWithTheConnectPanel() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        // The Connect tool needs two entities; with one, nothing is picked.
        // (Its toolbar button is still disabled: the tool is taken as the
        // window's command.)
        w->toolbarClicked("Connect");
        QVERIFY(frame(4)->isVisible());
        drag(Qt::RightButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QVERIFY(text(12)->text().isEmpty());
        // Another tool: nothing either, and the canvas opens no menu.
        w->toolbarClicked("Circle");
        QVERIFY(frame(1)->isVisible());
        circle("1", "1.5", "0");
        drag(Qt::RightButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QCOMPARE(picture()->contextMenuPolicy(), Qt::PreventContextMenu);
        // Both buttons held: a hover.
        hover(0, -2);
        mouseEvent(QEvent::MouseMove, 0.46, 0, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("hover"));
    }

    // --- Connect by picking ---

    void connectPicks_data() {
        QTest::addColumn<int>("lines");       // lines drawn first, far from the rest
        QTest::addColumn<QString>("typed");   // "<option>:<text>" chosen and typed before
        QTest::addColumn<QStringList>("picks");  // circle 1, circle 2, point 3 (or 4, 5)
        QTest::addColumn<QStringList>("firstBoxes");   // Text12..Text14
        QTest::addColumn<QStringList>("secondBoxes");  // Text15..Text17
        QTest::addColumn<bool>("placeItEnabled");
        QTest::addColumn<bool>("cancelShown");
        QTest::addColumn<QStringList>("keep");  // Command4..Command7
        QTest::addColumn<QString>("message");
        const QStringList none{"", "", ""};
        const QStringList noKeep{"", "", "", ""};
        const QString self = QStringLiteral("Can't Connect an Entity to It's Self");
        const QString lines = QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
        QTest::newRow("first pick names the first entity")
            << 0 << "" << QStringList{"c1"} << QStringList{" 1", "", ""} << none << false << true
            << noKeep << "";
        QTest::newRow("second pick connects at once")
            << 0 << "" << QStringList{"c1", "c2"} << QStringList{" 1", "", ""}
            << QStringList{" 2", "", ""} << true << true << QStringList{" 4", " 5", " 6", " 7"} << "";
        QTest::newRow("the same circle twice")
            << 0 << "" << QStringList{"c1", "c1"} << QStringList{" 1", "", ""} << none << false << true
            << noKeep << self;
        QTest::newRow("a third pick after a refused second")
            << 0 << "" << QStringList{"c1", "c1", "c2"} << QStringList{" 1", "", ""}
            << QStringList{" 2", "", ""} << true << true << QStringList{" 4", " 5", " 6", " 7"} << self;
        QTest::newRow("point to circle")
            << 0 << "" << QStringList{"p3", "c1"} << QStringList{"", "", " 3"}
            << QStringList{" 1", "", ""} << true << true << QStringList{" 4", " 5", "", ""} << "";
        QTest::newRow("circle to point")
            << 0 << "" << QStringList{"c2", "p3"} << QStringList{" 2", "", ""}
            << QStringList{"", "", " 3"} << true << true << QStringList{" 4", " 5", "", ""} << "";
        QTest::newRow("typed second, picked first")
            << 0 << "4:2" << QStringList{"c1"} << QStringList{" 1", "", ""} << QStringList{"2", "", ""}
            << true << true << QStringList{" 4", " 5", " 6", " 7"} << "";
        QTest::newRow("typed second is the picked first")
            << 0 << "4:1" << QStringList{"c1"} << QStringList{" 1", "", ""} << none << false << true
            << noKeep << self;
        // Ten lines (50 elements) leave room for four more; eleven do not.
        QTest::newRow("ten lines, circle to circle")
            << 10 << "" << QStringList{"c1", "c2"} << QStringList{" 1", "", ""}
            << QStringList{" 2", "", ""} << true << true << QStringList{" 14", " 15", " 16", " 17"}
            << "";
        QTest::newRow("eleven lines, circle to circle")
            << 11 << "" << QStringList{"c1", "c2"} << none << none << true << false << noKeep << lines;
        // Two lines for a point and a circle: 65 + 10 > 70.
        QTest::newRow("thirteen lines, point to circle")
            << 13 << "" << QStringList{"p3", "c1"} << none << none << true << false << noKeep << lines;
        // The first pick is never measured against the lines.
        QTest::newRow("thirteen lines, first pick")
            << 13 << "" << QStringList{"p3"} << QStringList{"", "", " 3"} << none << false << true
            << noKeep << "";
    }
    void connectPicks() {
        QFETCH(int, lines);
        QFETCH(QString, typed);
        QFETCH(QStringList, picks);
        QFETCH(QStringList, firstBoxes);
        QFETCH(QStringList, secondBoxes);
        QFETCH(bool, placeItEnabled);
        QFETCH(bool, cancelShown);
        QFETCH(QStringList, keep);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        connectDrawing(false);
        tool("Line")->trigger();
        for (int i = 0; i < lines; ++i) {
            const QByteArray y = QByteArray::number(-0.3 - 0.05 * i);
            line("-2", y, "-1.9", y);
        }
        tool("Connect")->trigger();
        QVERIFY(frame(4)->isVisible());
        if (!typed.isEmpty()) {
            option(typed.section(QLatin1Char(':'), 0, 0).toInt())->click();
            text(15)->setText(typed.section(QLatin1Char(':'), 1));
        }
        for (const QString& p : picks) pickNamed(p);
        QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(platform->messages.first().style, 48);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(text(12 + i)->text(), firstBoxes[i]);
            QCOMPARE(text(15 + i)->text(), secondBoxes[i]);
        }
        QCOMPARE(command(1)->isEnabled(), placeItEnabled);
        QCOMPARE(command(3)->isVisible(), cancelShown);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(command(4 + i)->text(), keep[i]);
            QCOMPARE(command(4 + i)->isEnabled(), !keep[i].isEmpty());
        }
        QCOMPARE(command(13)->isVisible(), !keep.first().isEmpty());
        if (!keep.first().isEmpty()) {
            // A connection offered: the entries are locked, Delete and Remove withdrawn.
            for (int n = 12; n <= 17; ++n) QVERIFY(text(n)->isReadOnly());
            QVERIFY(!tool("Delete")->isEnabled());
            QVERIFY(!command(2)->isVisible());
        }
        if (message == QLatin1String("Sorry. Only 14 Lines Can Be Created!")) {
            // The whole pick is abandoned: nothing chosen, nothing shown.
            for (int n = 1; n <= 6; ++n) QVERIFY(!option(n)->isChecked());
            for (int n = 12; n <= 17; ++n) QVERIFY(!text(n)->isVisible());
            QCOMPARE(w->store().arrays().lineCount, lines * 5);
        }
    }

    void keepCaptionsForEachKindPair_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("keep");
        // Five entities: the candidates are numbered from 6.
        QTest::newRow("circle, circle") << "c1" << "c2" << QStringList{" 6", " 7", " 8", " 9"};
        QTest::newRow("line, circle") << "l5" << "c2" << QStringList{" 6", " 7", " 8", " 9"};
        QTest::newRow("circle, line") << "c1" << "l5" << QStringList{" 6", " 7", " 8", " 9"};
        QTest::newRow("point, circle") << "p3" << "c1" << QStringList{" 6", " 7", "", ""};
        QTest::newRow("circle, point") << "c2" << "p4" << QStringList{" 6", " 7", "", ""};
        QTest::newRow("point, line") << "p4" << "l5" << QStringList{" 6", " 7", "", ""};
        QTest::newRow("line, point") << "l5" << "p3" << QStringList{" 6", " 7", "", ""};
        QTest::newRow("point, point") << "p3" << "p4" << QStringList{" 6", "", "", ""};
    }
    void keepCaptionsForEachKindPair() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, keep);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        connectDrawing(true);
        tool("Connect")->trigger();
        pickNamed(first);
        pickNamed(second);
        QVERIFY2(platform->messages.isEmpty(), qPrintable(platform->messageTexts().join(u'|')));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(command(4 + i)->text(), keep[i]);
            QCOMPARE(command(4 + i)->isEnabled(), !keep[i].isEmpty());
        }
        QVERIFY(command(13)->isVisible());
        // The captions name the newest entities, the candidates just appended.
        const int count = 4 - static_cast<int>(keep.count(QString()));
        QCOMPARE(w->store().lastNumber(), 5 + count);
        for (int n = 12; n <= 17; ++n) QVERIFY(text(n)->isReadOnly());
        // Not enlarged: the mirror row stays out of sight.
        for (int n : {8, 10, 11, 12, 14, 15}) QVERIFY(!command(n)->isVisible());
        QVERIFY(!label(34)->isVisible());
        // Repaints leave the captions as they are.
        hover(0, -1.1);
        hover(0, -1.0);
        for (int i = 0; i < 4; ++i) QCOMPARE(command(4 + i)->text(), keep[i]);
    }

    void aRefusalOnReleaseLeavesTheNextDragWhole() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "-0.8", "0");
        circle("1", "0.8", "0");
        tool("Connect")->trigger();
        // Right clicks on the first circle's line: the release picks it, then
        // refuses it as its own partner.
        for (int i = 0; i < 2; ++i) {
            hover(-0.3, 0);
            press(Qt::RightButton, -0.3, 0);
            release(Qt::RightButton, -0.3, 0);
        }
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Can't Connect an Entity to It's Self")});
        QCOMPARE(text(12)->text(), QStringLiteral(" 1"));
        QCOMPARE(text(15)->text(), QString());
        // The next drag runs to its end and connects.
        pickAt(0.8, 0);
        QCOMPARE(text(15)->text(), QStringLiteral(" 2"));
        QCOMPARE(command(4)->text(), QStringLiteral(" 3"));
        QCOMPARE(platform->messages.size(), 1);
    }

    void aPickedFirstEntityIsGreenAndItsBoxLocked() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "-0.8", "0");
        circle("1", "0.8", "0");
        tool("Connect")->trigger();
        // The window during the drag is green, around the first circle picked.
        hover(-1.2, 0.4);
        press(Qt::RightButton, -1.2, 0.4);
        dragTo(Qt::RightButton, 1.2, -0.4);
        QCOMPARE(familyAt(0, 0.4), QStringLiteral("pick"));
        // Both circles lie inside; the first in slot order is picked, the other stays blue.
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        QCOMPARE(familyAt(1.3, 0), QStringLiteral("normal"));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_pick_window"));
        release(Qt::RightButton, 1.2, -0.4);
        QVERIFY(option(1)->isChecked());
        QCOMPARE(text(12)->text(), QStringLiteral(" 1"));
        QVERIFY(text(12)->isVisible());
        QVERIFY(text(12)->isReadOnly());
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        // Named in the panel, it stays green under the pointer.
        hover(-0.34, 0);
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        // A double click abandons the pick.
        hover(0, 1);
        QTest::mouseDClick(picture(), Qt::LeftButton, {}, pixelOf(0, 1).toPoint());
        QVERIFY(!command(3)->isVisible());
        QVERIFY(command(1)->isEnabled());
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("normal"));
        QVERIFY(!option(1)->isChecked());
    }

    // A point picked inside a circle: the two candidates are offered as
    // ever, and one warning follows once the pick has drawn them.
    void pickedConnectionWithoutTangentsWarns() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("2", "0", "0");
        tool("Point")->trigger();
        point(".3", ".2");
        tool("Connect")->trigger();
        QStringList drawnAtMessage;
        platform->onMessage = [&](const mx::test::ScriptedPlatform::Message&) {
            for (const auto& l : picture()->labels()) drawnAtMessage << l.text;
        };
        pickAt(0.3, 0.2);
        pickAt(0, 0);
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Some candidates are not tangent: the circles overlap, or the point "
                                            "lies inside the circle.")});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(command(4)->text(), QStringLiteral(" 3"));
        QCOMPARE(command(5)->text(), QStringLiteral(" 4"));
        QVERIFY(drawnAtMessage.contains(QStringLiteral(" 3 ")));
        QVERIFY(drawnAtMessage.contains(QStringLiteral(" 4 ")));
    }

    void connectPanelComesForwardUpToNinetyPercent_data() {
        QTest::addColumn<int>("screenExtra");  // pixels beyond the height that makes 90 per cent
        QTest::addColumn<bool>("forward");
        QTest::newRow("exactly 90 per cent") << 0 << true;
        QTest::newRow("a pixel more than 90 per cent") << -1 << false;
        QTest::newRow("a pixel less") << 1 << true;
    }
    void connectPanelComesForwardUpToNinetyPercent() {
        QFETCH(int, screenExtra);
        QFETCH(bool, forward);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "-0.8", "0");
        circle("1", "0.8", "0");
        tool("Connect")->trigger();
        // A window height of whole ninths, so that a whole screen height makes it 90 per cent.
        const int height = (w->frameGeometry().height() / 9 + 1) * 9;
        w->resize(w->width(), w->height() + (height - w->frameGeometry().height()));
        QTRY_COMPARE(w->frameGeometry().height(), height);
        platform->screenHeight = height / 9 * 10 + screenExtra;
        // The Circle panel shown beside Connect: a pick decides which stays.
        frame(1)->show();
        frame(1)->setEnabled(true);
        hover(-0.3, 0);
        press(Qt::RightButton, -0.3, 0);
        release(Qt::RightButton, -0.3, 0);
        QCOMPARE(text(12)->text(), QStringLiteral(" 1"));
        QCOMPARE(frame(1)->isVisible(), !forward);
        QVERIFY(frame(4)->isVisible());
    }

    void keepCaptionsAreMirroredWhenEnlarged() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        sizeNearScreen(*platform, 10.5, 7);
        circle("1", "-0.8", "0");
        tool("Point")->trigger();
        point("0.8", "0");
        tool("Connect")->trigger();
        command(9)->click();
        pickAt(-0.8, 0);
        pickAt(0.8, 0);
        QCOMPARE(command(4)->text(), QStringLiteral(" 3"));
        QCOMPARE(command(5)->text(), QStringLiteral(" 4"));
        QCOMPARE(command(8)->text(), QStringLiteral(" 3"));
        QCOMPARE(command(10)->text(), QStringLiteral(" 4"));
        for (int n : {8, 10, 14, 15}) QVERIFY(command(n)->isVisible());
        QVERIFY(label(34)->isVisible());
        QVERIFY(!command(11)->isVisible());
        QVERIFY(!command(12)->isVisible());
        // Keeping through the mirror keeps the candidate it shows.
        command(10)->click();
        QCOMPARE(command(10)->text(), QString());
        QVERIFY(fileBytes(kWork).contains("\r\n 4 "));
        QVERIFY(!fileBytes(kWork).contains("\r\n 3 "));
    }

    // --- The enlarged drawing area ---

    void enlargeAndShrink_data() {
        QTest::addColumn<QSizeF>("client");  // inches
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("row");
        // 4.825 / 0.5344507 = 9.028 > 8: the height follows from the width.
        QTest::newRow("8 x 5.5") << QSizeF(8, 5.5) << 7.825 << 4.27561 << 5.18361;
        // 8.092 <= 9.5: the height is the client's less the bar and the margin.
        QTest::newRow("9.5 x 5") << QSizeF(9.5, 5) << 7.91742 << 4.325 << 5.233;
    }
    void enlargeAndShrink() {
        QFETCH(QSizeF, client);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, row);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        sizeNearScreen(*platform, client.width(), client.height());
        QCOMPARE(command(9)->toolTip(), QStringLiteral("Maximize"));
        const QRect panelBefore = frame(1)->geometry();

        command(9)->click();
        QCOMPARE(command(9)->text(), QStringLiteral("-"));
        QCOMPARE(command(9)->toolTip(), QStringLiteral("Minumize"));
        const QRect p = picture()->geometry();
        QCOMPARE(p.topLeft(), QPoint(0, inchesToPx(0.633)));
        // Within the rounding of the bars' 0.175 in to whole pixels.
        QVERIFY2(qAbs(p.width() - width * 96) <= 2, qPrintable(QString::number(p.width())));
        QVERIFY2(qAbs(p.height() - height * 96) <= 2, qPrintable(QString::number(p.height())));
        QCOMPARE(bar("VScroll1")->geometry().left(), p.right() + 1);
        QCOMPARE(bar("VScroll1")->geometry().height(), p.height());
        QCOMPARE(bar("HScroll1")->geometry().top(), p.bottom() + 1);
        QCOMPARE(bar("HScroll1")->geometry().width(), p.width());
        QVERIFY2(qAbs(label(16)->y() - row * 96) <= 2, qPrintable(QString::number(label(16)->y())));
        QCOMPARE(label(21)->y(), inchesToPx(0.4335));
        QCOMPARE(command(9)->pos(), QPoint(bar("HScroll1")->geometry().right() + 1,
                                           bar("VScroll1")->geometry().bottom() + 1));
        QCOMPARE(frame(1)->y(), inchesToPx(1.583));
        QVERIFY(!command(1)->isVisible());
        QVERIFY(!command(1)->isEnabled());
        for (const char* k : {"Circle", "Line", "Point", "CircTan", "PotInt", "ID", "Connect"})
            QVERIFY2(!tool(k)->isEnabled(), k);
        QVERIFY(tool("Zoom")->isEnabled());
        // No candidates: no mirror.
        for (int n : {8, 10, 11, 12, 14, 15}) QVERIFY(!command(n)->isVisible());
        QVERIFY(!label(34)->isVisible());
        // Drawn again in the larger area, scale kept.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QVERIFY(qAbs(w->store().arrays().circleData[0] - 4.475f / 2) < 1e-6);

        command(9)->click();
        QCOMPARE(command(9)->text(), QStringLiteral("+"));
        QCOMPARE(command(9)->toolTip(), QStringLiteral("Maximize"));
        QCOMPARE(frame(1)->geometry(), panelBefore);
        QVERIFY(command(1)->isVisible());
        QVERIFY(command(1)->isEnabled());
        QVERIFY(tool("Circle")->isEnabled());
        // Connect follows the records again: one entity is not enough.
        QVERIFY(!tool("Connect")->isEnabled());
    }

    void mirrorsForward_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("firstKeep");
        QTest::newRow("Connect") << "Connect" << 4;
        QTest::newRow("CircTan") << "CircTan" << 17;
    }
    void mirrorsForward() {
        QFETCH(QString, key);
        QFETCH(int, firstKeep);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        circle("1", "1", "0");
        // A wide window, as a window nearly as tall as the screen is.
        sizeNearScreen(*platform, 10.5, 7);
        tool(qPrintable(key))->trigger();
        // Two candidates on offer.
        w->setKeepCaptions(key == QLatin1String("Connect") ? mx::GeometryWindow::KeepSet::Connect
                                                           : mx::GeometryWindow::KeepSet::AngleCircles,
                           7, 2);
        QCOMPARE(command(firstKeep)->text(), QStringLiteral(" 7"));
        QCOMPARE(command(firstKeep + 1)->text(), QStringLiteral(" 8"));
        command(9)->click();
        QVERIFY(tool(qPrintable(key))->isEnabled() == (key == QLatin1String("Connect")));
        QCOMPARE(command(8)->text(), QStringLiteral(" 7"));
        QCOMPARE(command(10)->text(), QStringLiteral(" 8"));
        for (int n : {8, 10, 14, 15}) QVERIFY(command(n)->isVisible());
        QVERIFY(label(34)->isVisible());
        QVERIFY(!command(11)->isVisible());
        QVERIFY(!command(12)->isVisible());
        // The row stands below the drawing, left to right after "Keep".
        QCOMPARE(command(8)->y(), label(16)->y());
        QVERIFY(command(8)->x() > label(34)->x());
        QVERIFY(command(10)->x() > command(8)->geometry().right());
        QVERIFY(command(15)->x() > command(14)->geometry().right());
        if (key == QLatin1String("Connect")) mx::test::saveScreenshot(w, QStringLiteral("geometry_enlarged_mirrors"));

        QSignalSpy keep(command(firstKeep + 1), &QPushButton::clicked);
        QSignalSpy other(command(key == QLatin1String("Connect") ? 18 : 5), &QPushButton::clicked);
        QSignalSpy keepAll(command(13), &QPushButton::clicked);
        QSignalSpy cancel(command(3), &QPushButton::clicked);
        command(10)->click();
        QCOMPARE(keep.count(), 1);
        QCOMPARE(other.count(), 0);
        QCOMPARE(command(10)->text(), QString());
        command(14)->click();
        QCOMPARE(keepAll.count(), 1);
        command(15)->click();
        QCOMPARE(cancel.count(), 1);
    }

    void mirrorWithNoKeepToolOnlyLosesItsCaption() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QSignalSpy connectKeep(command(4), &QPushButton::clicked);
        QSignalSpy circTanKeep(command(17), &QPushButton::clicked);
        command(8)->setText(QStringLiteral(" 3"));
        command(8)->click();
        QCOMPARE(command(8)->text(), QString());
        QCOMPARE(connectKeep.count() + circTanKeep.count(), 0);
    }

    void resizeWhileEnlargedShrinksFully() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        platform->screenHeight = w->frameGeometry().height() + 20;
        w->resize(w->width(), w->height() + 1);
        QTRY_VERIFY(command(9)->isVisible());
        tool("Connect")->setEnabled(true);
        tool("Connect")->trigger();
        w->setKeepCaptions(mx::GeometryWindow::KeepSet::Connect, 5, 1);
        command(9)->click();
        QVERIFY(command(8)->isVisible());
        w->resize(w->width() + 10, w->height() + 2);
        QTRY_COMPARE(command(9)->text(), QStringLiteral("+"));
        QCOMPARE(command(9)->toolTip(), QStringLiteral("Maximize"));
        for (int n : {8, 10, 11, 12, 14, 15}) QVERIFY(!command(n)->isVisible());
        QVERIFY(!label(34)->isVisible());
        QVERIFY(command(1)->isVisible());
    }
};

MENSUREX_TEST_MAIN(GeometryMouseTest)
#include "tst_geometrymouse.moc"
