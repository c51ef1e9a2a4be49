// The mouse on the geometry drawing, driven offscreen with mouse events at
// points given in drawing coordinates: the position read-out, hovering with
// its colours and tooltips, the removal window and the removal through its
// three commands, click and double click, the loss of focus of "&Remove".
#include "base/atomicreplace.h"
#include "geometrymousefixture.h"

class GeometryMouseHoverTest : public GeometryMouseFixture {
    Q_OBJECT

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
        QCOMPARE(pointerXLabel()->text(), QStringLiteral(".5000"));
        QCOMPARE(pointerYLabel()->text(), QStringLiteral("-.2500"));
        hover(-1.2345, 1.0);
        QCOMPARE(pointerXLabel()->text(), QStringLiteral("-1.2345"));
        QCOMPARE(pointerYLabel()->text(), QStringLiteral("1.0000"));
        // Scrolled, the read-out stays in drawing coordinates.
        bar("HScroll1")->setValue(1);
        hover(0.5, 0);
        QCOMPARE(pointerXLabel()->text(), QStringLiteral(".5000"));

        // A move over a text box keeps it; over a read-out label or the
        // window's own background it is emptied.
        auto moveOver = [](QWidget* target, QPoint at) {
            QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        moveOver(circleXBox(), QPoint(3, 3));
        QCOMPARE(pointerXLabel()->text(), QStringLiteral(".5000"));
        moveOver(scaleCaption(), QPoint(2, 2));
        QCOMPARE(pointerXLabel()->text(), QString());
        QCOMPARE(pointerYLabel()->text(), QString());
        hover(0.5, 0);
        QVERIFY(!pointerXLabel()->text().isEmpty());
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
        QCOMPARE(pointerXLabel()->text(), QString());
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
        QVERIFY(removeButton()->isVisible());
        QVERIFY(cancelButton()->isVisible());
        QVERIFY(!placeItButton()->isEnabled());
        QVERIFY(item("RemoveIt")->isEnabled());
        QVERIFY(tool("Delete")->isEnabled());
        if (QTest::currentDataTag() == QLatin1String("down to the right"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_removal_window"));
        release(Qt::LeftButton, to.x(), to.y());
        // The outline is gone, the caught entities stay red and offered.
        QCOMPARE(familyAt(0.2, to.y()), QStringLiteral("none"));
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(removeButton()->isVisible());

        removeButton()->click();
        QCOMPARE(w->store().arrays().circleCount, 8);
        QCOMPARE(w->store().arrays().pointCount, 0);
        QCOMPARE(w->store().arrays().lineCount, 5);
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 3 ", " 5 "}));
        const QByteArray work = fileBytes(kWork);
        QVERIFY(work.startsWith(" 1 "));
        QVERIFY(!work.contains("\n 2 "));
        QVERIFY(!work.contains("\n 4 "));
        QVERIFY(work.contains("\n 5 "));
        QVERIFY(!removeButton()->isVisible());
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
        QVERIFY(!removeButton()->isVisible());
        QVERIFY(placeItButton()->isEnabled());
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
        QVERIFY(!removeButton()->isVisible());
        // The release still applies the window, yet makes no offer.
        release(Qt::LeftButton, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(!removeButton()->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        // A point drawn later makes the drawing count again.
        tool("Point")->trigger();
        point("1", "1");
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(removeButton()->isVisible());
    }

    void dragOverAnEmptyDrawingOffersNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drag(Qt::LeftButton, -1, 1, 1, -1);
        QVERIFY(!removeButton()->isVisible());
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
        QVERIFY(removeButton()->isVisible());
        if (command == QLatin1String("Command2"))
            removeButton()->click();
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
        QVERIFY(!removeButton()->isVisible());
        QVERIFY(!cancelButton()->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(placeItButton()->isEnabled());
        // The lists of the ID panel no longer hold it.
        for (int i = 0; i < entityLists()[0]->count(); ++i)
            QVERIFY(!entityLists()[0]->itemText(i).startsWith(QStringLiteral(" 3 ")));
        QCOMPARE(entityLists()[0]->count(), 5);
    }

    void removalWithoutAutoFitKeepsTheTopNumber() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        drag(Qt::LeftButton, 1.0, 0.6, 2.0, -0.6);
        removeButton()->click();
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
        removeButton()->click();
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
        removeButton()->click();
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
        w->store().setWriter([](const QString&, const QStringList&) {
            return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
        });
        removeButton()->click();
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                            "geometry.dat: No space left on device")});
        QCOMPARE(fileBytes(kWork), before);
        QVERIFY(w->store().arrays() == arraysBefore);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        // Once the file can be written again, the same catch is taken out.
        w->store().setWriter([](const QString& path, const QStringList& lines) {
            return mx::writeTextLines(path, lines);
        });
        removeButton()->click();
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
        QVERIFY(removeButton()->isVisible());
        hover(0.3, -1.0);
        QTest::mouseClick(picture(), Qt::LeftButton, {}, pixelOf(0.3, -1.0).toPoint());
        QVERIFY(!removeButton()->isVisible());
        QVERIFY(cancelButton()->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(placeItButton()->isEnabled());
        QCOMPARE(w->store().arrays().circleCount, 12);

        // A drag with a click that follows keeps the offer.
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("remove"));
        QVERIFY(removeButton()->isVisible());
        // A double click withdraws everything and repaints in the normal colours.
        QTest::mouseDClick(picture(), Qt::LeftButton, {}, pixelOf(0.3, -1.0).toPoint());
        QVERIFY(!removeButton()->isVisible());
        QVERIFY(!cancelButton()->isVisible());
        QVERIFY(!keepAllButton()->isVisible());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(placeItButton()->isEnabled());
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QCOMPARE(w->store().arrays().circleCount, 12);
    }

    void removeLosingTheFocusLapsesTheOffer() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        threeCircles();
        w->activateWindow();
        drag(Qt::LeftButton, -0.6, 0.6, 0.6, -0.6);
        removeButton()->setFocus();
        QTRY_VERIFY(removeButton()->hasFocus());
        circleXBox()->setFocus();
        QTRY_VERIFY(!removeButton()->isVisible());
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
        QVERIFY(connectPanel()->isVisible());
        drag(Qt::RightButton, -0.6, 0.6, 0.6, -0.6);
        QCOMPARE(familyAt(0.5, 0), QStringLiteral("normal"));
        QVERIFY(firstCircleBox()->text().isEmpty());
        // Another tool: nothing either, and the canvas opens no menu.
        w->toolbarClicked("Circle");
        QVERIFY(circlePanel()->isVisible());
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
};

MENSUREX_TEST_MAIN(GeometryMouseHoverTest)
#include "tst_geometrymouse_hover.moc"
