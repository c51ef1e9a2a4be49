// The mouse on the geometry drawing: Connect by picking with its captions and
// refusals, and the enlarged drawing area with its mirror row.
#include "geometrymousefixture.h"

// Each test function starts from the fixture's beginCase and ends with endCase; between them it
// drives the window's picture through fixture helpers such as hover, press, dragTo, release,
// pickAt and pickNamed.
class GeometryMousePicksTest : public GeometryMouseFixture {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    // The tooltip is hidden before endCase, so a tip shown by one case is no longer visible when
    // the next case starts.
    void cleanup() {
        QToolTip::hideText();
        endCase();
    }

    // Each row names its picks by the fixture's tags (c1, c2 and p3 for circle 1, circle 2 and
    // point 3) and gives the panel state expected after the last pick. With 0 lines the three
    // entities put the Keep captions at " 4" to " 7"; ten extra lines make thirteen entities, so
    // the captions move to " 14" to " 17".
    void connectPicks_data() {
        QTest::addColumn<int>("lines");       // lines drawn first, far from the rest
        QTest::addColumn<QString>("typed");   // "<given option name>:<text>" chosen, and typed in the second circle box
        QTest::addColumn<QStringList>("picks");  // circle 1, circle 2, point 3 (or 4, 5)
        QTest::addColumn<QStringList>("firstBoxes");   // the first circle, line and point boxes
        QTest::addColumn<QStringList>("secondBoxes");  // the second circle, line and point boxes
        QTest::addColumn<bool>("placeItEnabled");
        QTest::addColumn<bool>("cancelShown");
        QTest::addColumn<QStringList>("keep");  // the Connect panel's Keep buttons
        QTest::addColumn<QString>("message");
        // Empty texts for the three entity boxes of one side and for the four Keep buttons, used
        // where a side names nothing or no connection is offered.
        const QStringList none{"", "", ""};
        const QStringList noKeep{"", "", "", ""};
        const QString self = QStringLiteral("Can't Connect an Entity to It's Self");
        const QString lines = QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
        // One pick fills only the first circle box, so Place It stays disabled and C&ancel is
        // shown.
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
        // Typed text is compared as typed, "2" without the leading space that a pick puts before
        // the number.
        QTest::newRow("typed second, picked first")
            << 0 << "Option4:2" << QStringList{"c1"} << QStringList{" 1", "", ""} << QStringList{"2", "", ""}
            << true << true << QStringList{" 4", " 5", " 6", " 7"} << "";
        // The typed second equals the first pick, so the pick is refused as a connection to
        // itself.
        QTest::newRow("typed second is the picked first")
            << 0 << "Option4:1" << QStringList{"c1"} << QStringList{" 1", "", ""} << none << false << true
            << noKeep << self;
        // Ten lines (50 elements) leave room for four more; eleven do not.
        QTest::newRow("ten lines, circle to circle")
            << 10 << "" << QStringList{"c1", "c2"} << QStringList{" 1", "", ""}
            << QStringList{" 2", "", ""} << true << true << QStringList{" 14", " 15", " 16", " 17"}
            << "";
        // 11 lines are 55 elements, and four more lines would make 75, above the 70 that fourteen
        // lines allow, so the pick is refused before any box is filled.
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
    // Builds the drawing and the extra lines, opens Connect, optionally types a second entity,
    // runs the picks, and then checks the messages, the six entity boxes, the buttons and, on a
    // refusal for the line limit, that nothing changed.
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
        // Each extra line is 0.1 long at its own height, from y = -0.3 down in steps of 0.05 (i =
        // 10 gives -0.8), so it is kept apart from the circles and the point.
        for (int i = 0; i < lines; ++i) {
            const QByteArray y = QByteArray::number(-0.3 - 0.05 * i);
            line("-2", y, "-1.9", y);
        }
        tool("Connect")->trigger();
        QVERIFY(connectPanel()->isVisible());
        if (!typed.isEmpty()) {
            // The text before the colon names the radio button to click; the text after it goes
            // into the second circle box.
            radio(qPrintable(typed.section(QLatin1Char(':'), 0, 0)))->click();
            secondCircleBox()->setText(typed.section(QLatin1Char(':'), 1));
        }
        for (const QString& p : picks) pickNamed(p);
        // Either no message at all or exactly the one expected; a second message would fail here.
        QCOMPARE(platform->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(platform->messages.first().style, 48);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(firstEntityBoxes()[i]->text(), firstBoxes[i]);
            QCOMPARE(secondEntityBoxes()[i]->text(), secondBoxes[i]);
        }
        QCOMPARE(placeItButton()->isEnabled(), placeItEnabled);
        QCOMPARE(cancelButton()->isVisible(), cancelShown);
        // A Keep button is enabled exactly when it carries a caption, so the data's empty captions
        // also prove disabled buttons.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(connectKeepButtons()[i]->text(), keep[i]);
            QCOMPARE(connectKeepButtons()[i]->isEnabled(), !keep[i].isEmpty());
        }
        // Keep All shows only when at least the first candidate is offered.
        QCOMPARE(keepAllButton()->isVisible(), !keep.first().isEmpty());
        if (!keep.first().isEmpty()) {
            // A connection offered: the entries are locked, Delete and Remove withdrawn.
            for (QLineEdit* b : connectEntityBoxes()) QVERIFY(b->isReadOnly());
            QVERIFY(!tool("Delete")->isEnabled());
            QVERIFY(!removeButton()->isVisible());
        }
        // The refusal clears every kind option and hides every entity box. The line count stays at
        // five elements per drawn line, so no candidate was stored.
        if (message == QLatin1String("Sorry. Only 14 Lines Can Be Created!")) {
            // The whole pick is abandoned: nothing chosen, nothing shown.
            for (QRadioButton* o : connectKindOptions()) QVERIFY(!o->isChecked());
            for (QLineEdit* b : connectEntityBoxes()) QVERIFY(!b->isVisible());
            QCOMPARE(w->store().arrays().lineCount, lines * 5);
        }
    }

    // connectDrawing(true) gives five entities (c1, c2, p3, p4, l5), so candidates are numbered
    // from 6. Circle or line pairs give four, a point with a circle or line gives two, and two
    // points give one.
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
            QCOMPARE(connectKeepButtons()[i]->text(), keep[i]);
            QCOMPARE(connectKeepButtons()[i]->isEnabled(), !keep[i].isEmpty());
        }
        QVERIFY(keepAllButton()->isVisible());
        // The captions name the newest entities, the candidates just appended.
        const int count = 4 - static_cast<int>(keep.count(QString()));
        QCOMPARE(w->store().lastNumber(), 5 + count);
        for (QLineEdit* b : connectEntityBoxes()) QVERIFY(b->isReadOnly());
        // Not enlarged: the mirror row stays out of sight.
        for (QPushButton* b : mirrorRowButtons()) QVERIFY(!b->isVisible());
        QVERIFY(!mirrorKeepLabel()->isVisible());
        // Repaints leave the captions as they are.
        hover(0, -1.1);
        hover(0, -1.0);
        for (int i = 0; i < 4; ++i) QCOMPARE(connectKeepButtons()[i]->text(), keep[i]);
    }

    // Circle 1 has diameter 1 centred at -0.8, so x = -0.3 lies on its line. The first right click
    // names it; the second picks it again and is refused.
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
        // Only one message for the two clicks, because the first pick raises none.
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Can't Connect an Entity to It's Self")});
        QCOMPARE(firstCircleBox()->text(), QStringLiteral(" 1"));
        QCOMPARE(secondCircleBox()->text(), QString());
        // The next drag runs to its end and connects.
        pickAt(0.8, 0);
        QCOMPARE(secondCircleBox()->text(), QStringLiteral(" 2"));
        QCOMPARE(connectKeepButtons()[0]->text(), QStringLiteral(" 3"));
        QCOMPARE(platform->messages.size(), 1);
    }

    // The right drag from (-1.2, 0.4) to (1.2, -0.4) puts both centres, at x = -0.8 and 0.8,
    // inside the window. Only the circle first in slot order turns green.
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
        // (0, 0.4) lies on the window's top edge, so its colour is the window's own.
        QCOMPARE(familyAt(0, 0.4), QStringLiteral("pick"));
        // Both circles lie inside; the first in slot order is picked, the other stays blue.
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        // x = 1.3 is the right side of circle 2 (0.8 + 0.5), still in the normal colour.
        QCOMPARE(familyAt(1.3, 0), QStringLiteral("normal"));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_pick_window"));
        release(Qt::RightButton, 1.2, -0.4);
        QVERIFY(firstCircleOption()->isChecked());
        QCOMPARE(firstCircleBox()->text(), QStringLiteral(" 1"));
        QVERIFY(firstCircleBox()->isVisible());
        QVERIFY(firstCircleBox()->isReadOnly());
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        // Named in the panel, it stays green under the pointer.
        hover(-0.34, 0);
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("pick"));
        // A double click abandons the pick.
        hover(0, 1);
        // (0, 1) is clear of both circles; the double click there resets the pick, the option and
        // the colours.
        QTest::mouseDClick(picture(), Qt::LeftButton, {}, pixelOf(0, 1).toPoint());
        QVERIFY(!cancelButton()->isVisible());
        QVERIFY(placeItButton()->isEnabled());
        QCOMPARE(familyAt(-0.3, 0), QStringLiteral("normal"));
        QVERIFY(!firstCircleOption()->isChecked());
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
        // The hook copies the picture's labels at the moment the message is raised. The asserts on
        // " 3 " and " 4 " then show that both candidates were drawn before the warning.
        platform->onMessage = [&](const mx::test::ScriptedPlatform::Message&) {
            for (const auto& l : picture()->labels()) drawnAtMessage << l.text;
        };
        pickAt(0.3, 0.2);
        pickAt(0, 0);
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Some candidates are not tangent: the circles overlap, or the point "
                                            "lies inside the circle.")});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(connectKeepButtons()[0]->text(), QStringLiteral(" 3"));
        QCOMPARE(connectKeepButtons()[1]->text(), QStringLiteral(" 4"));
        QVERIFY(drawnAtMessage.contains(QStringLiteral(" 3 ")));
        QVERIFY(drawnAtMessage.contains(QStringLiteral(" 4 ")));
    }

    // screenExtra shifts the screen height from the exact value at which the frame is 90 per cent
    // of the screen; negative makes the frame a larger share.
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
        // resize sets the inner height, so the difference between the target and the frame height
        // is added to it.
        w->resize(w->width(), w->height() + (height - w->frameGeometry().height()));
        QTRY_COMPARE(w->frameGeometry().height(), height);
        // 504 / 9 × 10 = 560, and 504 is 90 per cent of it. Extra -1 gives 559, where 504 is above
        // 90 per cent and Connect does not come forward. Extra +1 gives 561.
        platform->screenHeight = height / 9 * 10 + screenExtra;
        // The Circle panel shown beside Connect: a pick decides which stays.
        circlePanel()->show();
        circlePanel()->setEnabled(true);
        hover(-0.3, 0);
        press(Qt::RightButton, -0.3, 0);
        release(Qt::RightButton, -0.3, 0);
        QCOMPARE(firstCircleBox()->text(), QStringLiteral(" 1"));
        QCOMPARE(circlePanel()->isVisible(), !forward);
        QVERIFY(connectPanel()->isVisible());
    }

    void keepCaptionsAreMirroredWhenEnlarged() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The window is sized through the fixture from 10.5 by 7, large enough for the enlarged
        // area with its mirror row.
        sizeNearScreen(*platform, 10.5, 7);
        circle("1", "-0.8", "0");
        tool("Point")->trigger();
        point("0.8", "0");
        tool("Connect")->trigger();
        enlargeButton()->click();
        // A circle and a point, two entities, give two candidates numbered 3 and 4, so mirror
        // buttons 2 and 3 stay hidden.
        pickAt(-0.8, 0);
        pickAt(0.8, 0);
        QCOMPARE(connectKeepButtons()[0]->text(), QStringLiteral(" 3"));
        QCOMPARE(connectKeepButtons()[1]->text(), QStringLiteral(" 4"));
        QCOMPARE(mirrorKeepButtons()[0]->text(), QStringLiteral(" 3"));
        QCOMPARE(mirrorKeepButtons()[1]->text(), QStringLiteral(" 4"));
        for (QPushButton* b : {mirrorKeepButtons()[0], mirrorKeepButtons()[1], mirrorKeepAllButton(), mirrorCancelButton()})
            QVERIFY(b->isVisible());
        QVERIFY(mirrorKeepLabel()->isVisible());
        QVERIFY(!mirrorKeepButtons()[2]->isVisible());
        QVERIFY(!mirrorKeepButtons()[3]->isVisible());
        // Keeping through the mirror keeps the candidate it shows.
        mirrorKeepButtons()[1]->click();
        QCOMPARE(mirrorKeepButtons()[1]->text(), QString());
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
        QCOMPARE(enlargeButton()->toolTip(), QStringLiteral("Maximize"));
        const QRect panelBefore = circlePanel()->geometry();

        // Enlarging puts the picture at 0.633 in from the top and the scroll bars flush against
        // its right and bottom edges, with the enlarge button in the corner they leave.
        enlargeButton()->click();
        QCOMPARE(enlargeButton()->text(), QStringLiteral("-"));
        QCOMPARE(enlargeButton()->toolTip(), QStringLiteral("Minumize"));
        const QRect p = picture()->geometry();
        QCOMPARE(p.topLeft(), QPoint(0, inchesToPx(0.633)));
        // Within the rounding of the bars' 0.175 in to whole pixels.
        QVERIFY2(qAbs(p.width() - width * 96) <= 2, qPrintable(QString::number(p.width())));
        QVERIFY2(qAbs(p.height() - height * 96) <= 2, qPrintable(QString::number(p.height())));
        QCOMPARE(bar("VScroll1")->geometry().left(), p.right() + 1);
        QCOMPARE(bar("VScroll1")->geometry().height(), p.height());
        QCOMPARE(bar("HScroll1")->geometry().top(), p.bottom() + 1);
        QCOMPARE(bar("HScroll1")->geometry().width(), p.width());
        QVERIFY2(qAbs(zoomLabel()->y() - row * 96) <= 2, qPrintable(QString::number(zoomLabel()->y())));
        QCOMPARE(pointerXLabel()->y(), inchesToPx(0.4335));
        QCOMPARE(enlargeButton()->pos(), QPoint(bar("HScroll1")->geometry().right() + 1,
                                           bar("VScroll1")->geometry().bottom() + 1));
        QCOMPARE(circlePanel()->y(), inchesToPx(1.583));
        QVERIFY(!placeItButton()->isVisible());
        QVERIFY(!placeItButton()->isEnabled());
        // While enlarged, every drawing tool is disabled and only Zoom is checked as still
        // enabled.
        for (const char* k : {"Circle", "Line", "Point", "CircTan", "PotInt", "ID", "Connect"})
            QVERIFY2(!tool(k)->isEnabled(), k);
        QVERIFY(tool("Zoom")->isEnabled());
        // No candidates: no mirror.
        for (QPushButton* b : mirrorRowButtons()) QVERIFY(!b->isVisible());
        QVERIFY(!mirrorKeepLabel()->isVisible());
        // Drawn again in the larger area, scale kept.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        // The scale is unchanged. circleData[0] holds the centre in picture coordinates, so
        // drawing x 0 stays at 4.475 / 2 = 2.2375.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QVERIFY(qAbs(w->store().arrays().circleData[0] - 4.475f / 2) < 1e-6);

        // Shrinking restores the Circle panel's earlier geometry and re-enables Place It and
        // Circle.
        enlargeButton()->click();
        QCOMPARE(enlargeButton()->text(), QStringLiteral("+"));
        QCOMPARE(enlargeButton()->toolTip(), QStringLiteral("Maximize"));
        QCOMPARE(circlePanel()->geometry(), panelBefore);
        QVERIFY(placeItButton()->isVisible());
        QVERIFY(placeItButton()->isEnabled());
        QVERIFY(tool("Circle")->isEnabled());
        // Connect follows the records again: one entity is not enough.
        QVERIFY(!tool("Connect")->isEnabled());
    }

    void mirrorsForward_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Connect") << "Connect";
        QTest::newRow("CircTan") << "CircTan";
    }
    void mirrorsForward() {
        QFETCH(QString, key);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The panel's own Keep buttons, and the other panel's.
        const bool connect = key == QLatin1String("Connect");
        // keeps are the Keep buttons of the active tool's panel and others those of the second
        // panel; the spies below show which set a mirror click reaches.
        const QList<QPushButton*> keeps = connect ? connectKeepButtons() : angleKeepButtons();
        const QList<QPushButton*> others = connect ? angleKeepButtons() : connectKeepButtons();
        circle("1", "0", "0");
        circle("1", "1", "0");
        // A wide window, as a window nearly as tall as the screen is.
        sizeNearScreen(*platform, 10.5, 7);
        tool(qPrintable(key))->trigger();
        // Two candidates on offer.
        w->setKeepCaptions(key == QLatin1String("Connect") ? mx::GeometryWindow::KeepSet::Connect
                                                           : mx::GeometryWindow::KeepSet::AngleCircles,
                           7, 2);
        QCOMPARE(keeps[0]->text(), QStringLiteral(" 7"));
        QCOMPARE(keeps[1]->text(), QStringLiteral(" 8"));
        enlargeButton()->click();
        // After enlarging, only Connect stays enabled; CircTan is disabled like the other drawing
        // tools.
        QVERIFY(tool(qPrintable(key))->isEnabled() == (key == QLatin1String("Connect")));
        QCOMPARE(mirrorKeepButtons()[0]->text(), QStringLiteral(" 7"));
        QCOMPARE(mirrorKeepButtons()[1]->text(), QStringLiteral(" 8"));
        for (QPushButton* b : {mirrorKeepButtons()[0], mirrorKeepButtons()[1], mirrorKeepAllButton(), mirrorCancelButton()})
            QVERIFY(b->isVisible());
        QVERIFY(mirrorKeepLabel()->isVisible());
        QVERIFY(!mirrorKeepButtons()[2]->isVisible());
        QVERIFY(!mirrorKeepButtons()[3]->isVisible());
        // The row stands below the drawing, left to right after "Keep".
        QCOMPARE(mirrorKeepButtons()[0]->y(), zoomLabel()->y());
        QVERIFY(mirrorKeepButtons()[0]->x() > mirrorKeepLabel()->x());
        QVERIFY(mirrorKeepButtons()[1]->x() > mirrorKeepButtons()[0]->geometry().right());
        QVERIFY(mirrorCancelButton()->x() > mirrorKeepAllButton()->geometry().right());
        if (key == QLatin1String("Connect")) mx::test::saveScreenshot(w, QStringLiteral("geometry_enlarged_mirrors"));

        // A mirror click must click the matching button of the active panel once, and the other
        // panel's button not at all. Keep All and Cancel forward the same way.
        QSignalSpy keep(keeps[1], &QPushButton::clicked);
        QSignalSpy other(others[1], &QPushButton::clicked);
        QSignalSpy keepAll(keepAllButton(), &QPushButton::clicked);
        QSignalSpy cancel(cancelButton(), &QPushButton::clicked);
        mirrorKeepButtons()[1]->click();
        QCOMPARE(keep.count(), 1);
        QCOMPARE(other.count(), 0);
        QCOMPARE(mirrorKeepButtons()[1]->text(), QString());
        mirrorKeepAllButton()->click();
        QCOMPARE(keepAll.count(), 1);
        mirrorCancelButton()->click();
        QCOMPARE(cancel.count(), 1);
    }

    // With no keep tool active, the mirror button's caption is set by hand. Clicking it empties
    // the caption and clicks neither panel's Keep button.
    void mirrorWithNoKeepToolOnlyLosesItsCaption() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QSignalSpy connectKeep(connectKeepButtons()[0], &QPushButton::clicked);
        QSignalSpy circTanKeep(angleKeepButtons()[0], &QPushButton::clicked);
        mirrorKeepButtons()[0]->setText(QStringLiteral(" 3"));
        mirrorKeepButtons()[0]->click();
        QCOMPARE(mirrorKeepButtons()[0]->text(), QString());
        QCOMPARE(connectKeep.count() + circTanKeep.count(), 0);
    }

    void resizeWhileEnlargedShrinksFully() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The screen is made 20 pixels taller than the frame; after the window is made a pixel
        // taller, the test waits until the enlarge button shows.
        platform->screenHeight = w->frameGeometry().height() + 20;
        w->resize(w->width(), w->height() + 1);
        QTRY_VERIFY(enlargeButton()->isVisible());
        // Connect is enabled by hand because the empty drawing leaves it disabled; one candidate
        // gives the caption " 5".
        tool("Connect")->setEnabled(true);
        tool("Connect")->trigger();
        w->setKeepCaptions(mx::GeometryWindow::KeepSet::Connect, 5, 1);
        enlargeButton()->click();
        QVERIFY(mirrorKeepButtons()[0]->isVisible());
        // A resize while enlarged must undo the whole enlargement: "+" with its tooltip, the
        // mirror row hidden and Place It shown again.
        w->resize(w->width() + 10, w->height() + 2);
        QTRY_COMPARE(enlargeButton()->text(), QStringLiteral("+"));
        QCOMPARE(enlargeButton()->toolTip(), QStringLiteral("Maximize"));
        for (QPushButton* b : mirrorRowButtons()) QVERIFY(!b->isVisible());
        QVERIFY(!mirrorKeepLabel()->isVisible());
        QVERIFY(placeItButton()->isVisible());
    }
};

MENSUREX_TEST_MAIN(GeometryMousePicksTest)
#include "tst_geometrymouse_picks.moc"
