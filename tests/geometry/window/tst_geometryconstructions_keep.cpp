// The four circles in an angle in the geometry window, and the Keep buttons
// with "&Keep All" and "C&ancel": records, captions, tails, write failures.
#include "geometryconstructionsfixture.h"

// These slots use the same fixture as the Connect tests. Two sets of candidates can be offered:
// circles numbered after an angle's pair, and connection lines.
class GeometryAngleCirclesAndKeepTest : public GeometryConstructionsFixture {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // The three refusals before the construction, each with its message and focus.
    void circTanRefusals_data() {
        QTest::addColumn<int>("circles");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("left");
        // Without lines there is no angle, and the typed size stays in the box. In every other row
        // the refusal empties the box and focuses Text4.
        QTest::newRow("no angles") << 0 << false << "1" << "No Angles Exist!" << 48 << "1";
        QTest::newRow("no size") << 0 << true << "" << "Enter Circle Diameter\nOr Radius!" << 48 << "";
        QTest::newRow("incomplete size") << 0 << true << "1." << "The Form Has Not Been Completed#" << 16 << "";
        QTest::newRow("too small") << 0 << true << ".001" << "No Diameter less than .002 Allowed!" << 48 << "";
        // Nine circles plus four candidates make 13, one more than the 12 allowed.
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
        // Each circle has diameter 1 and is centred at (i, 4).
        for (int i = 1; i <= circles; ++i)
            bytes += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, " 1"},
                             {43, qPrintable(QString::number(i))}, {71, "4"}, {99, "Circle"}});
        if (lines)
            bytes += record({{1, " 20"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                     record({{1, " 21"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}});
        drawing(bytes);
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(angleCircleSizeBox(), size);
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(angleCircleSizeBox()->text(), left);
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
        // Lines along the axes meet at a right angle. A radius of .5 puts the centres at (plus or
        // minus .5, plus or minus .5).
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
        QCOMPARE(crossingList()->count(), 1);
        const QString item = crossingList()->currentText();
        QVERIFY(item.startsWith(QStringLiteral(" 1  ,  2 ")));
        if (radius) radiusOption()->click();
        QTest::keyClicks(angleCircleSizeBox(), size);
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // The size box is emptied once the circles are built.
        QCOMPARE(angleCircleSizeBox()->text(), QString());

        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 6);
        QCOMPARE(w->store().lastNumber(), 6);
        // Each circle fills four values, so four circles fill 16.
        QCOMPARE(w->store().arrays().circleCount, 16);
        // The expected values are given to four decimals, so the tolerance is half of the last
        // place.
        auto near4 = [](double a, double b) { return qAbs(a - b) < 5e-5; };
        for (int i = 0; i < 4; ++i) {
            const QString rec = all.at(2 + i);
            QCOMPARE(geometry::recordNumber(rec), 3 + i);
            // Both rows record diameter 1: one types 1 as a diameter, the other types .5 as a
            // radius.
            QCOMPARE(geometry::recordValue(rec, 1), 1.0);  // the diameter
            QVERIFY2(near4(geometry::recordValue(rec, 2), centres[i].x()), qPrintable(rec));
            QVERIFY2(near4(geometry::recordValue(rec, 3), centres[i].y()), qPrintable(rec));
            QVERIFY(rec.contains(QStringLiteral("Circle Tangent")));
            QVERIFY(rec.contains(item));
            // The tangent points after their markers.
            const QString tail = rec.mid(rec.indexOf(QLatin1Char('#')));
            // The four markers split the tail into the tangent point on the first line (x, y) and
            // the point on the second line (x, y).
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
        QCOMPARE(keepCaptions(angleKeepButtons()), (QStringList{" 3", " 4", " 5", " 6"}));
        for (QPushButton* b : angleKeepButtons()) QVERIFY(b->isEnabled());
        QCOMPARE(mirrorCaptions(), (QStringList{" 3", " 4", " 5", " 6"}));
        for (QPushButton* b : mirrorKeepButtons()) QVERIFY(!b->isVisible());
        QVERIFY(keepAllButton()->isVisible());
        QVERIFY(cancelButton()->isVisible());
        // The Connect set stays empty while circles are on offer.
        QCOMPARE(keepCaptions(connectKeepButtons()), QStringList(4, QString()));
        if (!radius) mx::test::saveScreenshot(w, QStringLiteral("geometry_circles_in_angle"));
    }

    // A size left in the box waits for a pair, and the next rebuild of the
    // lists builds it, whatever ran it (here a new line).
    void circTanSizeBuiltByALaterLine() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}));
        // The size is set before the tool is chosen. With only one line there is no pair, so
        // nothing is built.
        angleCircleSizeBox()->setText(QStringLiteral("1"));
        w->toolbarClicked(QStringLiteral("CircTan"));
        QCOMPARE(crossingList()->count(), 0);
        QCOMPARE(angleCircleSizeBox()->text(), QStringLiteral("1"));
        QCOMPARE(lines(fileBytes(kWork)).size(), 1);
        w->toolbarClicked(QStringLiteral("Line"));
        line("0", "0", "3", "3");
        QCOMPARE(platform->messageTexts(), QStringList());
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 6);
        for (int i = 0; i < 4; ++i) QVERIFY(all.at(2 + i).contains(QStringLiteral("Circle Tangent")));
        QCOMPARE(angleCircleSizeBox()->text(), QString());
        QCOMPARE(keepCaptions(angleKeepButtons()), (QStringList{" 3", " 4", " 5", " 6"}));
    }

    // A rebuild started elsewhere than Place It refuses four circles that
    // would not fit, with Place It's message, and drops the size.
    void circTanSizeWithoutRoom() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        QByteArray bytes;
        // Nine circles of diameter .2 leave room for only three more.
        for (int i = 1; i <= 9; ++i)
            bytes += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, " .2"},
                             {43, qPrintable(QString::number(i * .2))}, {71, "-1"}, {99, "Circle"}});
        bytes += record({{1, " 10"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}});
        drawing(bytes);
        angleCircleSizeBox()->setText(QStringLiteral("1"));
        w->toolbarClicked(QStringLiteral("Line"));
        line("0", "0", "3", "3");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Sorry. Only 12 Circles Can Be Created!\nThis Operation Would\n"
                                            " Require  13 Circles.")});
        QCOMPARE(angleCircleSizeBox()->text(), QString());
        QCOMPARE(lines(fileBytes(kWork)).size(), 11);
        // Only the nine circles are stored: 9 × 4 = 36 values.
        QCOMPARE(w->store().arrays().circleCount, 36);
        verifyNothingOffered();
    }

    void circTanWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        angleDrawing();
        const QByteArray before = fileBytes(kWork);
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(angleCircleSizeBox(), QStringLiteral("1"));
        // Writes fail only after the size is typed, so the refusal comes from writing the circles.
        failWrites();
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().arrays().circleCount, 0);
        QCOMPARE(w->store().lastNumber(), 2);
        verifyNothingOffered();
        QVERIFY(!cancelButton()->isVisible());
        // (-1.2071, -0.25) is the midpoint of the first red radius in the 45-degree case above.
        // Its colour shows whether anything was drawn.
        QVERIFY(!colourNear(-1.2071, -0.25, kRed));
    }

    // Keeping one candidate, all of them, or none, for both sets.
    void keepAndCancel_data() {
        QTest::addColumn<bool>("circles");
        QTest::addColumn<QString>("press");  // the given name of a Keep button, Keep All or Cancel
        QTest::addColumn<QList<int>>("kept");
        // Command5 and Command7 are the second and fourth Connect Keep buttons, Command19 is the
        // third circle Keep button, Command13 is Keep All, and Command3 is Cancel.
        QTest::newRow("connect keep second") << false << "Command5" << QList<int>{8};
        QTest::newRow("connect keep last") << false << "Command7" << QList<int>{10};
        QTest::newRow("connect keep all") << false << "Command13" << QList<int>{7, 8, 9, 10};
        QTest::newRow("connect cancel") << false << "Command3" << QList<int>{};
        QTest::newRow("circles keep third") << true << "Command19" << QList<int>{5};
        QTest::newRow("circles keep all") << true << "Command13" << QList<int>{3, 4, 5, 6};
        QTest::newRow("circles cancel") << true << "Command3" << QList<int>{};
    }
    void keepAndCancel() {
        QFETCH(bool, circles);
        QFETCH(QString, press);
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
            connectTyped(Kind::Circle, "1", Kind::Circle, "2");
            base = kSixEntities;
        }
        QCOMPARE(platform->messageTexts(), QStringList());
        const int first = circles ? 3 : 7;
        const QStringList offered = lines(fileBytes(kWork)).mid(circles ? 2 : 6);
        QCOMPARE(offered.size(), 4);
        QPushButton* pressed = button(qPrintable(press));
        pressed->click();
        QCOMPARE(platform->messageTexts(), QStringList());

        QByteArray expected = base;
        // The file should hold the base plus each kept record in its original text, each ended by
        // CR LF.
        for (int n : kept) expected += offered.at(n - first).toLatin1() + "\r\n";
        QCOMPARE(fileBytes(kWork), expected);
        // The last number falls back to the last one kept, or to the one before the candidates
        // when none are kept.
        const int last = kept.isEmpty() ? first - 1 : kept.last();
        QCOMPARE(w->store().lastNumber(), last);
        // The connect case keeps circles 1 and 2 (8 values); the circle case keeps two lines (10
        // values).
        QCOMPARE(w->store().arrays().circleCount, circles ? 4 * kept.size() : 8);
        QCOMPARE(w->store().arrays().lineCount, circles ? 10 : 10 + 5 * kept.size());
        verifyNothingOffered();
        QVERIFY(!cancelButton()->isVisible());
        for (QLineEdit* b : connectEntityBoxes()) QVERIFY(!b->isVisible());
        for (QRadioButton* o : connectKindOptions()) QVERIFY(!o->isChecked());
        QVERIFY(placeItButton()->isEnabled());
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        // Keep All does not repaint: the radius lines stay until the next clear.
        if (circles) QCOMPARE(colourNear(-1.2071, -0.25, kRed), pressed == keepAllButton());
        if (pressed != keepAllButton()) {
            // Repainted without the discarded candidates.
            for (int n = first; n < first + 4; ++n)
                QCOMPARE(labelsShown().contains(QStringLiteral(" %1 ").arg(n)), kept.contains(n));
        }
        // The numbers of discarded candidates are given out again.
        if (!circles) {
            // Points 5 and 6 give one candidate, numbered one past the last kept entity. For
            // example, keeping only 8 makes it 9.
            connectTyped(Kind::Point, "5", Kind::Point, "6");
            QCOMPARE(geometry::recordNumber(lines(fileBytes(kWork)).last()), last + 1);
        }
    }

    // A Keep button without a caption does nothing; Cancel with nothing on
    // offer changes no file.
    void keepWithoutCaptionAndBareCancel() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        connectTyped(Kind::Point, "5", Kind::Circle, "1");
        QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 7", " 8", "", ""}));
        const QByteArray offered = fileBytes(kWork);
        // Index 2 has no caption after a point-circle connection, which offers only 7 and 8.
        w->keepClicked(mx::GeometryWindow::KeepSet::Connect, 2);
        QCOMPARE(fileBytes(kWork), offered);
        QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 7", " 8", "", ""}));
        // Keep All writes nothing new, because the candidates already stand in the file.
        keepAllButton()->click();
        QCOMPARE(fileBytes(kWork), offered);
        // Choosing a kind shows Cancel. With nothing on offer, Cancel only hides it again.
        firstCircleOption()->click();
        QVERIFY(cancelButton()->isVisible());
        cancelButton()->click();
        QCOMPARE(fileBytes(kWork), offered);
        QVERIFY(!cancelButton()->isVisible());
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
        QTest::keyClicks(angleCircleSizeBox(), QStringLiteral(".2"));
        connectTyped(Kind::Line, "3", Kind::Line, "4");
        QCOMPARE(platform->messageTexts(), QStringList());
        QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 14);
        for (int i = 10; i < 14; ++i) QVERIFY(all.at(i).contains(QStringLiteral(" 3  ,  7 ")));
        QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 7", " 8", " 9", " 10"}));
        connectKeepButtons()[1]->click();  // keeps 8: 7, 9 and 10 go
        all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 11);
        QCOMPARE(geometry::recordNumber(all.at(6)), 8);
        for (int i = 7; i < 11; ++i) {
            const QString rec = all.at(i);
            QCOMPARE(geometry::recordNumber(rec), 4 + i);
            // Line 3 stays named, the comma marks the side that is gone, and
            // only the tangent point on line 3 is kept.
            const qsizetype kind = rec.indexOf(QStringLiteral("Circle Tangent"));
            // The 14 columns after "Circle Tangent" are blank, and the pair text that follows
            // begins " 3  ,".
            QVERIFY2(kind > 0 && rec.mid(kind + 14, 14).trimmed().isEmpty() &&
                         rec.mid(kind + 28).startsWith(QStringLiteral(" 3  ,")),
                     qPrintable(rec));
            QVERIFY(!rec.contains(QLatin1Char('/')));
            QVERIFY(rec.contains(QLatin1Char('#')) && rec.contains(QLatin1Char('$')));
            QVERIFY(!rec.contains(QLatin1Char('^')) && !rec.contains(QLatin1Char('&')));
        }
        // The lists name no discarded line.
        for (QComboBox* list : {crossingList(), potentialList()})
            for (const QString& pair : items(list))
                for (const char* gone : {" 7 ", " 9 ", " 10"})
                    QVERIFY2(!pair.left(9).contains(QString::fromLatin1(gone)), qPrintable(pair));
    }

    void keepWriteFailureKeepsTheOffer() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        connectTyped(Kind::Circle, "1", Kind::Circle, "2");
        const QByteArray offered = fileBytes(kWork);
        failWrites();
        // Both the Keep and the Cancel write fail, giving one message each. The offer, the numbers
        // and the stored values stay as they were.
        connectKeepButtons()[0]->click();
        cancelButton()->click();
        QCOMPARE(platform->messageTexts(), (QStringList{workFileMessage(), workFileMessage()}));
        QCOMPARE(fileBytes(kWork), offered);
        QCOMPARE(w->store().lastNumber(), 10);
        // The drawing's two lines and the four candidates fill 6 × 5 = 30 values.
        QCOMPARE(w->store().arrays().lineCount, 30);
        QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 7", " 8", " 9", " 10"}));
        QVERIFY(keepAllButton()->isVisible());
    }

    // Four tangents between two circles on offer.
    void tangentCandidatesScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Circles of diameter 1.2 at (-1, 0) and .6 at (1.2, .3) lie apart, so all four tangents
        // exist.
        drawing(record({{1, " 1"}, {15, " 1.2"}, {43, "-1"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 2"}, {15, " .6"}, {43, "1.2"}, {71, ".3"}, {99, "Circle"}}));
        connectTyped(Kind::Circle, "1", Kind::Circle, "2");
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 3", " 4", " 5", " 6"}));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_tangent_candidates"));
    }
};

MENSUREX_TEST_MAIN(GeometryAngleCirclesAndKeepTest)
#include "tst_geometryconstructions_keep.moc"
