// The geometry window's view: Auto Fit, zoom, fit, scrolling, resizing,
// the maximise button and the numbers.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "base/globals.h"
#include "widgets/twips.h"
#include "geometrywindowdriver.h"

using namespace mx;
using mx::test::child;
using namespace mx::test::geometrywindow;

class GeometryViewTest : public GeometryWindowDriver {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void autoFit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("2", "0.5", "0.5");
        // Not checked: the scale stays.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        item("AutoFit")->trigger();
        QVERIFY(item("AutoFit")->isChecked());
        // Toggling changes nothing at once.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        placeItButton()->click();
        // Fitted from the default view: the centre (.5, .5) is taken to (0, 0),
        // from which the circle reaches 1.5 up, which with the least room
        // kept above gives the height, h = 1.5 / (.5 - room / area's height),
        // and the width h * 1.87108004 (without room, 3 and 5.61324012).
        const double h = 1.5 / (0.5 - geometry::kFitEdgePixels / picture()->height());
        QVERIFY2(qAbs(picture()->scaleHeight() + h) < 1e-5, qPrintable(QString::number(picture()->scaleHeight())));
        QVERIFY(qAbs(picture()->scaleWidth() - h * 1.87108004) < 1e-4);
        QCOMPARE(bar("HScroll1")->value(), 0);
        QCOMPARE(bar("VScroll1")->value(), 0);
        tool("Zoom")->trigger();
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 2x"));
        QCOMPARE(w->zoomFactor(), 2.f);
        placeItButton()->click();
        QCOMPARE(w->zoomFactor(), 0.f);
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        QVERIFY(platform->messages.isEmpty());
    }

    void zoomLimits() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        for (int i = 0; i < 11; ++i) tool("Zoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 22x"));
        tool("Zoom")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Maximum Zoom!")});
        QCOMPARE(platform->messages.first().style, 0);
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 22x"));
        platform->clearRecords();
        for (int i = 0; i < 12; ++i) tool("UnZoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(zoomLabel()->text(), QStringLiteral("-2x"));
        for (int i = 0; i < 11; ++i) tool("UnZoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(zoomLabel()->text(), QStringLiteral("-24x"));
        tool("UnZoom")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Minimum UnZoom!")});
        QVERIFY(qAbs(picture()->scaleWidth() - 18329.6f) < 0.1f);
    }

    void zoomKeepsTheCentreAndReloads() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        point("0.3", "0.2");
        tool("Zoom")->trigger();
        tool("Zoom")->trigger();
        // Picture coordinates follow the new half scale.
        QVERIFY(qAbs(w->store().arrays().pointData[0] - (0.3 + 4.475f / 8)) < 1e-6);
        QCOMPARE(picture()->scaleLeft(), 0.f);
        tool("UnZoom")->trigger();
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 2x"));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_zoomed"));
    }

    void fit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Fit on an empty drawing: scale unchanged, read-out "0".
        tool("Zoom")->trigger();
        tool("Fit")->trigger();
        QCOMPARE(picture()->scaleWidth(), 4.475f / 2);
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        // A drawing far to the right: the view is centred on it.
        tool("Line")->trigger();
        line("30", "10", "45", "12");
        tool("Fit")->trigger();
        QCOMPARE(bar("HScroll1")->value(), 38);  // 37.5 to even
        QCOMPARE(bar("VScroll1")->value(), 11);
        QCOMPARE(scrollXLabel()->text(), QStringLiteral("38"));
        QCOMPARE(scrollYLabel()->text(), QStringLiteral("11"));
        QCOMPARE(picture()->scaleLeft(), 38.f);
        QCOMPARE(picture()->scaleTop(), 11.f);
        // 8 from the centre to the line's left end, with the least room kept
        // to the left: 8 / (.5 - room / area's width) wide (16 without room).
        QVERIFY(qAbs(picture()->scaleWidth() - 8 / (0.5 - geometry::kFitEdgePixels / picture()->width())) < 1e-4);
        QCOMPARE(bar("HScroll1")->maximum(), 45);
        QVERIFY(platform->messages.isEmpty());
    }

    // A circle of 2 at the origin and one of 1 at (4, 0): their middle, 1.75
    // across, is taken to the whole unit 2, and the view is wide enough that
    // the first circle's left side at -1, 3 from the centre, stays in it with
    // the least room kept (6 wide without room). Every way the view is fitted
    // shows both circles whole.
    //
    // The drawing area is 445 pixels wide. A side reach units from the centre
    // sits room pixels inside its edge in a view reach / (.5 - room / 445)
    // wide. On the left the room is 3 pixels: 3 / (.5 - 3 / 445) =
    // 3 / .493258427 = 6.08200456. On the right it is 3 pixels and the room
    // of the number " 2", a blank and the widest digit of the area's font
    // (3.046875 and 6.109375 pixels in Liberation Sans at 8 points, the
    // offscreen platform's face for the area's font): 70.3 / (.5 - 12.15625 /
    // 445) = 70.3 / .472682584 = 148.725598.
    void fitShowsEveryCircleWhole_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("centreX");
        QTest::addColumn<double>("reach");       // from the centre to the side that decides
        QTest::addColumn<bool>("rightDecides");  // which keeps room for the numbers too
        QTest::addColumn<double>("viewWidth");   // worked by hand above
        QTest::newRow("Fit") << "Fit" << 2 << 3.0 << false << 6.08200456;
        QTest::newRow("Auto Fit") << "Auto Fit" << 2 << 3.0 << false << 6.08200456;
        QTest::newRow("Open") << "Open" << 2 << 3.0 << false << 6.08200456;
        // In millimetres X runs from -25.4 to 114.3 about 44.45, taken to 44:
        // 70.3 to the right side (140.6 wide without room), which keeps room
        // for the numbers as well.
        QTest::newRow("unit switch") << "Millimetres" << 44 << 70.3 << true << 148.725598;
    }
    void fitShowsEveryCircleWhole() {
        QFETCH(QString, way);
        QFETCH(int, centreX);
        QFETCH(double, reach);
        QFETCH(bool, rightDecides);
        QFETCH(double, viewWidth);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        if (way == QLatin1String("Open")) {
            writeBytes("two.geo", "I\r\n" + record({{1, " 1"}, {15, " 2"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}}) +
                                      record({{1, " 2"}, {15, " 1"}, {43, " 4"}, {71, " 0"}, {99, "Circle"}}));
            platform->openFileAnswers << QStringLiteral("two.geo");
            item("OpenIt")->trigger();
        } else {
            if (way == QLatin1String("Auto Fit")) item("AutoFit")->trigger();
            circle("2", "0", "0");
            circle("1", "4", "0");
            if (way == QLatin1String("Fit")) tool("Fit")->trigger();
            if (way == QLatin1String("Millimetres")) item("MM")->trigger();
        }
        if (way == QLatin1String("Fit")) mx::test::saveScreenshot(w, QStringLiteral("geometry_fit_two_circles"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(bar("HScroll1")->value(), centreX);
        QCOMPARE(bar("VScroll1")->value(), 0);
        // Each circle's leftmost, rightmost, highest and lowest points fall on
        // the drawing area (half a pixel's rounding allowed).
        const geometry::EntityArrays& a = w->store().arrays();
        QCOMPARE(a.circleCount, 2 * geometry::kCircleSlot);
        const QRectF area = QRectF(picture()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (int i = 0; i < a.circleCount; i += geometry::kCircleSlot) {
            const double x = a.circleData[i], y = a.circleData[i + 1], r = a.circleData[i + 2];
            for (const QPointF& at : {picture()->toPixel(x - r, y), picture()->toPixel(x + r, y),
                                      picture()->toPixel(x, y + r), picture()->toPixel(x, y - r)})
                QVERIFY2(area.contains(at), qPrintable(QStringLiteral("circle %1 reaches (%2, %3) of %4 by %5")
                                                           .arg(i / geometry::kCircleSlot + 1)
                                                           .arg(at.x()).arg(at.y())
                                                           .arg(picture()->width()).arg(picture()->height())));
        }
        // The room on the right holds the widest number, " 2" in the area's
        // font, which is the face the figures were worked for.
        QCOMPARE(picture()->width(), 445);
        requireTheAreasFace();
        // The figure agrees with the sides' reach and room it was worked from.
        QVERIFY(qAbs(reach / (0.5 - (rightDecides ? 12.15625 : 3.0) / 445) - viewWidth) < 1e-6);
        QVERIFY2(qAbs(picture()->scaleWidth() - viewWidth) < 1e-4,
                 qPrintable(QStringLiteral("%1, not %2").arg(picture()->scaleWidth(), 0, 'g', 9).arg(viewWidth, 0, 'g', 9)));
    }

    void failedFitKeepsTheDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        item("AutoFit")->trigger();
        const float width = picture()->scaleWidth();
        circle("1", "40000", "0");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Cannot fit the view to the drawing.")});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(picture()->scaleWidth(), width);
        QCOMPARE(w->store().arrays().circleCount, 8);
        QCOMPARE(w->store().lastNumber(), 2);
        QVERIFY(bar("HScroll1")->maximum() <= 32767);
        QVERIFY(!fileBytes(kWork).isEmpty());
    }

    void scrolling() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        point("0", "30");
        // The vertical bar reaches the point above (its high end at the top).
        QCOMPARE(bar("VScroll1")->maximum(), 30);
        QCOMPARE(bar("VScroll1")->minimum(), -20);
        QVERIFY(bar("VScroll1")->invertedAppearance());
        bar("VScroll1")->setValue(30);
        QCOMPARE(picture()->scaleTop(), 30.f);
        QCOMPARE(scrollYLabel()->text(), QStringLiteral("30"));
        bar("HScroll1")->setValue(-5);
        QCOMPARE(picture()->scaleLeft(), -5.f);
        QCOMPARE(scrollXLabel()->text(), QStringLiteral("-5"));
        // Scrolling does not reload: the point keeps its picture coordinates.
        QVERIFY(qAbs(w->store().arrays().pointData[1] - (30 - 2.391667f / 2)) < 1e-6);
        // The point is in view near the top centre of the area, 5 units right of it.
        const QPointF px = picture()->toPixel(w->store().arrays().pointData[0],
                                              w->store().arrays().pointData[1]);
        QVERIFY(px.y() > 0 && px.y() < picture()->height());
    }

    // A part of a scroll bar as its style lays it out with the thumb at value.
    static QRect barPart(QScrollBar* b, QStyle::SubControl part, int value) {
        QStyleOptionSlider opt;
        opt.initFrom(b);
        opt.subControls = QStyle::SC_All;
        opt.orientation = b->orientation();
        opt.minimum = b->minimum();
        opt.maximum = b->maximum();
        opt.sliderPosition = opt.sliderValue = value;
        opt.singleStep = b->singleStep();
        opt.pageStep = b->pageStep();
        opt.upsideDown = b->invertedAppearance();
        return b->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, b);
    }

    // Every way of moving a bar moves its thumb and the view the same way:
    // the vertical bar's top end is high Y, the horizontal bar's right end high X.
    void scrollWays_data() {
        QTest::addColumn<QString>("barName");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("value");
        const QString v = QStringLiteral("VScroll1"), h = QStringLiteral("HScroll1");
        QTest::newRow("Down key") << v << QStringLiteral("key Down") << -1;
        QTest::newRow("Up key") << v << QStringLiteral("key Up") << 1;
        QTest::newRow("Page Down key") << v << QStringLiteral("key PageDown") << -20;
        QTest::newRow("Page Up key") << v << QStringLiteral("key PageUp") << 20;
        QTest::newRow("Home key") << v << QStringLiteral("key Home") << 20;
        QTest::newRow("End key") << v << QStringLiteral("key End") << -20;
        QTest::newRow("lower arrow") << v << QStringLiteral("click add-line") << -1;
        QTest::newRow("upper arrow") << v << QStringLiteral("click sub-line") << 1;
        QTest::newRow("track below the thumb") << v << QStringLiteral("click add-page") << -20;
        QTest::newRow("track above the thumb") << v << QStringLiteral("click sub-page") << 20;
        QTest::newRow("wheel towards the user") << v << QStringLiteral("wheel -120") << -3;
        QTest::newRow("wheel away from the user") << v << QStringLiteral("wheel 120") << 3;
        QTest::newRow("Right key") << h << QStringLiteral("key Right") << 1;
        QTest::newRow("Left key") << h << QStringLiteral("key Left") << -1;
        QTest::newRow("Home key on the horizontal bar") << h << QStringLiteral("key Home") << -20;
        QTest::newRow("right arrow") << h << QStringLiteral("click add-line") << 1;
        QTest::newRow("left arrow") << h << QStringLiteral("click sub-line") << -1;
        QTest::newRow("track right of the thumb") << h << QStringLiteral("click add-page") << 20;
        QTest::newRow("track left of the thumb") << h << QStringLiteral("click sub-page") << -20;
        QTest::newRow("wheel on the horizontal bar") << h << QStringLiteral("wheel -120") << 3;
    }
    void scrollWays() {
        QFETCH(QString, barName);
        QFETCH(QString, way);
        QFETCH(int, value);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "1", "1");
        QScrollBar* b = bar(barName.toLatin1().constData());
        QCOMPARE(b->value(), 0);
        QCOMPARE(b->minimum(), -20);
        QCOMPARE(b->maximum(), 20);
        const bool vertical = b->orientation() == Qt::Vertical;
        b->setFocus();
        const QStringList parts = way.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("key")) {
            static const QHash<QString, Qt::Key> keys = {
                {QStringLiteral("Down"), Qt::Key_Down}, {QStringLiteral("Up"), Qt::Key_Up},
                {QStringLiteral("PageDown"), Qt::Key_PageDown}, {QStringLiteral("PageUp"), Qt::Key_PageUp},
                {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End},
                {QStringLiteral("Right"), Qt::Key_Right}, {QStringLiteral("Left"), Qt::Key_Left}};
            QTest::keyClick(b, keys.value(parts[1]));
        } else if (parts[0] == QLatin1String("click")) {
            static const QHash<QString, QStyle::SubControl> controls = {
                {QStringLiteral("add-line"), QStyle::SC_ScrollBarAddLine},
                {QStringLiteral("sub-line"), QStyle::SC_ScrollBarSubLine},
                {QStringLiteral("add-page"), QStyle::SC_ScrollBarAddPage},
                {QStringLiteral("sub-page"), QStyle::SC_ScrollBarSubPage}};
            // The part of the bar as the style lays it out: the arrow at the
            // bottom (right) end, or the track between the thumb and that end.
            const QStyle::SubControl control = controls.value(parts[1]);
            const QRect area = barPart(b, control, b->value());
            QVERIFY2(!area.isEmpty(), qPrintable(way));
            const QRect thumb = barPart(b, QStyle::SC_ScrollBarSlider, b->value());
            const bool towardsEnd = control == QStyle::SC_ScrollBarAddLine || control == QStyle::SC_ScrollBarAddPage;
            // The part pressed lies on the side of the thumb its name says.
            if (vertical)
                QVERIFY(towardsEnd ? area.center().y() > thumb.bottom() : area.center().y() < thumb.top());
            else
                QVERIFY(towardsEnd ? area.center().x() > thumb.right() : area.center().x() < thumb.left());
            QTest::mouseClick(b, Qt::LeftButton, {}, area.center());
        } else {
            const QPoint delta(0, parts[1].toInt());
            const QPointF at = QRectF(b->rect()).center();
            QWheelEvent wheel(at, b->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(b, &wheel);
        }
        QCOMPARE(b->value(), value);
        // The read-out and the view follow the bar.
        QCOMPARE((vertical ? scrollYLabel() : scrollXLabel())->text(), QString::number(value));
        QCOMPARE(vertical ? picture()->scaleTop() : picture()->scaleLeft(), float(value));
        // The thumb moved the way the bar's value says: a higher Y nearer the top.
        const QRect thumbAfter = barPart(b, QStyle::SC_ScrollBarSlider, b->value());
        const QRect thumbBefore = barPart(b, QStyle::SC_ScrollBarSlider, 0);
        if (vertical)
            QVERIFY((thumbAfter.top() < thumbBefore.top()) == (value > 0));
        else
            QVERIFY((thumbAfter.left() > thumbBefore.left()) == (value > 0));
    }

    void resizeTaller() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        const QRect before = picture()->geometry();
        const int hBarTop = bar("HScroll1")->y();
        const int labelTop = zoomLabel()->y();
        // Wide enough that the height decides.
        w->resize(w->width() + 200, w->height() + 96);
        QTRY_COMPARE(picture()->height(), before.height() + 96);
        QVERIFY(qAbs(picture()->width() - (before.width() + 96 / 0.5344507)) <= 2);
        QCOMPARE(bar("HScroll1")->y(), hBarTop + 96);
        QCOMPARE(zoomLabel()->y(), labelTop + 96);
        QCOMPARE(bar("VScroll1")->x(), picture()->geometry().right() + 1);
        // The scale stays; the circle is drawn again in the larger box.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        mx::test::saveScreenshot(w, QStringLiteral("geometry_resized_tall"));
    }

    // The drawing area keeps its shape, height over width .5344507, and
    // takes the larger size that fits both the height and the width of the
    // client area (given here without the menu bar): left at 27 pixels
    // (.278 inch), top at 168 (1.75 inches), the vertical bar (17 pixels)
    // to its right. From the height alone it is 207.2 pixels shorter than
    // the client area (1.75 inches above, .408333 below): 682 gives
    // 474.8, 475 high and 474.8 / .5344507 = 888.4, 888 wide, whose bar ends
    // at 27 + 888 + 17 = 932. A client area that wide or wider keeps that;
    // a narrower one leaves the width 932 - 44 less, and the height follows
    // it: 800 leaves 756, 756 * .5344507 = 404.04, 404 high; 931 leaves 887,
    // 474.06, 474 high.
    void layoutFollowsTheWindowsShape_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("drawing");
        QTest::addColumn<bool>("allInside");  // the lower read-outs too
        QTest::newRow("narrow, 800 by 682") << QSize(800, 682) << QRect(27, 168, 756, 404) << true;
        QTest::newRow("a pixel too narrow, 931 by 682") << QSize(931, 682) << QRect(27, 168, 887, 474) << false;
        QTest::newRow("just wide enough, 932 by 682") << QSize(932, 682) << QRect(27, 168, 888, 475) << false;
        QTest::newRow("wide, 1000 by 682") << QSize(1000, 682) << QRect(27, 168, 888, 475) << false;
        // 600 high: 392.8, 393 high and 735.3, 735 wide, its bar ending at 779.
        QTest::newRow("wide, 800 by 600") << QSize(800, 600) << QRect(27, 168, 735, 393) << false;
    }
    void layoutFollowsTheWindowsShape() {
        QFETCH(QSize, client);
        QFETCH(QRect, drawing);
        QFETCH(bool, allInside);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        QWidget* area = w->client();
        w->resize(client.width(), client.height() + w->height() - area->height());
        QTRY_COMPARE(area->size(), client);
        QTRY_COMPARE(picture()->geometry(), drawing);
        const QRect p = picture()->geometry();
        QVERIFY(std::abs(p.height() - p.width() * 0.5344507) <= 0.5);
        // The bars, the corner button and the read-outs round it.
        QCOMPARE(bar("VScroll1")->geometry(), QRect(p.right() + 1, p.top(), 17, p.height()));
        QCOMPARE(bar("HScroll1")->geometry(), QRect(p.left(), p.bottom() + 1, p.width(), 17));
        QCOMPARE(enlargeButton()->geometry(), QRect(p.right() + 1, p.bottom() + 1, 17, 17));
        QList<QWidget*> placed{picture(), bar("VScroll1"), bar("HScroll1"), enlargeButton()};
        // The read-outs above stand at 1.583 inches (the pointer's X, 19
        // pixels high, reaches 3 pixels down into the area, as designed).
        for (const char* name : {"Label20", "Label21", "Label22", "Label23", "Label25", "Label26"}) {
            QCOMPARE(caption(name)->y(), 152);
            QVERIFY2(area->rect().contains(caption(name)->geometry()), name);
        }
        for (const char* name : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16"}) {
            placed << caption(name);
            QCOMPARE(caption(name)->y(), p.bottom() + 1 + 26);  // .275 inch below
        }
        // All of it lies inside the client area, but for the lower
        // read-outs where the drawing takes nearly the designed height: as
        // designed, they stand a few pixels past the bottom edge then.
        for (QWidget* c : placed)
            if (allInside || !c->objectName().startsWith(QLatin1String("Label1")))
                QVERIFY2(area->rect().contains(c->geometry()), qPrintable(c->objectName()));
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                         qPrintable(placed[i]->objectName() + QStringLiteral(" over ") + placed[j]->objectName()));
        // The scale stays; the circle is drawn again in the area's new size.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        if (QTest::currentDataTag() == QLatin1String("narrow, 800 by 682"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_narrow"));
        if (QTest::currentDataTag() == QLatin1String("wide, 1000 by 682"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_wide"));
    }

    void maximiseButtonNearScreenHeight() {
        mx::test::PlatformScope platform;
        platform->screenHeight = 1000;
        QVERIFY(open());
        QVERIFY(!enlargeButton()->isVisible());
        w->resize(w->width(), 950);
        QTRY_VERIFY(enlargeButton()->isVisible());
        QCOMPARE(enlargeButton()->text(), QStringLiteral("+"));
    }

    void noNumbers() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        item("NoNums")->trigger();
        QVERIFY(picture()->labels().isEmpty());
        // A new entity shows its number until the next full repaint.
        fill({{circleXBox(), "1"}});
        placeItButton()->click();
        QCOMPARE(labelsShown(), QStringList{" 2 "});
        item("NoNums")->trigger();
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 2 "}));
    }
};

MENSUREX_TEST_MAIN(GeometryViewTest)
#include "tst_geometrywindow_view.moc"
