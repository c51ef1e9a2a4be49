// The mouse on the geometry drawing: Connect by picking with its captions and
// refusals, and the enlarged drawing area with its mirror row.
#include "geometrymousefixture.h"

class GeometryMousePicksTest : public GeometryMouseFixture {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() {
        QToolTip::hideText();
        endCase();
    }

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

MENSUREX_TEST_MAIN(GeometryMousePicksTest)
#include "tst_geometrymouse_picks.moc"
