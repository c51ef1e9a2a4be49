// Connect Two Entities in the geometry window, by typed numbers: every kind
// pair, the options, the entry checks and capacity refusals, candidates without
// tangents, constructions out of range, and a work file that cannot be written.
#include "geometryconstructionsfixture.h"

class GeometryConnectTest : public GeometryConstructionsFixture {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // Every kind pair through typed numbers: the candidates' records with
    // the typed texts in their tails, and the Keep captions that offer them.
    void connectEveryKindPair_data() {
        QTest::addColumn<Kind>("firstKind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<Kind>("secondKind");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("count");
        // The joining constructions write the values they read as number
        // text: their records are known to the byte.
        QTest::addColumn<QByteArray>("appended");
        // An empty appended array skips the exact byte comparison. The circle rows are judged only
        // by the geometric checks in the test body, with 4 candidates for two circles or a circle
        // and a line, and 2 for a circle and a point.
        QTest::newRow("circle-circle") << Kind::Circle << "1" << Kind::Circle << "2" << 4 << QByteArray();
        QTest::newRow("circle-point") << Kind::Circle << "1" << Kind::Point << "5" << 2 << QByteArray();
        QTest::newRow("point-circle") << Kind::Point << "5" << Kind::Circle << "1" << 2 << QByteArray();
        QTest::newRow("circle-line") << Kind::Circle << "1" << Kind::Line << "3" << 4 << QByteArray();
        QTest::newRow("line-circle") << Kind::Line << "3" << Kind::Circle << "1" << 4 << QByteArray();
        // A single candidate joins point 5 at (6, 3) to point 6 at (-2, 3). It is numbered 7, and
        // its tail holds the two numbers as they were typed.
        QTest::newRow("point-point") << Kind::Point << "5" << Kind::Point << "6" << 1
                                     << record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, "-2"}, {99, " 3"},
                                                {127, "Line Tangent"}, {141, "5"}, {155, "6"}});
        QTest::newRow("line-line")
            << Kind::Line << "3" << Kind::Line << "04" << 4
            << record({{1, " 7"}, {15, " 0"}, {43, " 3"}, {71, " 0"}, {99, " 5"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 8"}, {15, " 0"}, {43, " 3"}, {71, " 2"}, {99, " 6"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 9"}, {15, " 2"}, {43, " 3"}, {71, " 0"}, {99, " 5"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}}) +
                   record({{1, " 10"}, {15, " 2"}, {43, " 3"}, {71, " 2"}, {99, " 6"}, {127, "Line Tangent"}, {141, "3"}, {155, "04"}});
        QTest::newRow("point-line")
            << Kind::Point << "5" << Kind::Line << "3" << 2
            << record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, " 0"}, {99, " 3"}, {127, "Line Tangent"}, {141, "5"}, {155, "3"}}) +
                   record({{1, " 8"}, {15, " 6"}, {43, " 3"}, {71, " 2"}, {99, " 3"}, {127, "Line Tangent"}, {141, "5"}, {155, "3"}});
        QTest::newRow("line-point")
            << Kind::Line << "3" << Kind::Point << "5" << 2
            << record({{1, " 7"}, {15, " 0"}, {43, " 3"}, {71, " 6"}, {99, " 3"}, {127, "Line Tangent"}, {141, "3"}, {155, "5"}}) +
                   record({{1, " 8"}, {15, " 2"}, {43, " 3"}, {71, " 6"}, {99, " 3"}, {127, "Line Tangent"}, {141, "3"}, {155, "5"}});
    }
    void connectEveryKindPair() {
        QFETCH(Kind, firstKind);
        QFETCH(QString, first);
        QFETCH(Kind, secondKind);
        QFETCH(QString, second);
        QFETCH(int, count);
        QFETCH(QByteArray, appended);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        connectTyped(firstKind, qPrintable(first), secondKind, qPrintable(second));
        // An empty message list shows that the connection ran without a refusal or a warning.
        QCOMPARE(platform->messageTexts(), QStringList());
        if (!appended.isEmpty()) QCOMPARE(fileBytes(kWork), kSixEntities + appended);

        const QStringList all = lines(fileBytes(kWork));
        // The candidates follow the six entities, so point-point gives 7 records and every other
        // pair 8 or 10.
        QCOMPARE(all.size(), 6 + count);
        QCOMPARE(w->store().lastNumber(), 6 + count);
        // The two lines of the drawing fill 10 values, and each candidate adds five more.
        // Point-point, for example, gives 10 + 5 = 15.
        QCOMPARE(w->store().arrays().lineCount, 10 + 5 * count);
        // The values of the two entities, in drawing coordinates.
        struct Entity {
            char kind;
            double a, b, c, d;
        };
        const QHash<QString, Entity> entities = {{"1", {'C', 0, 0, 1, 0}}, {"2", {'C', 4, 0, 1, 0}},
                                                 {"3", {'L', 0, 3, 2, 3}}, {"4", {'L', 0, 5, 2, 6}},
                                                 {"5", {'P', 6, 3, 0, 0}}, {"6", {'P', -2, 3, 0, 0}}};
        // The typed text goes through toInt before the lookup, so "04" becomes 4 and then "4",
        // which matches the table key. The tail check below still uses the text as typed.
        const Entity one = entities.value(QString::number(first.toInt()));
        const Entity two = entities.value(QString::number(second.toInt()));
        // An end touches its entity: on a circle where the candidate is
        // tangent, at a point, at one of a line's two ends.
        auto touches = [](const Entity& e, const Seg& s, bool firstEnd) {
            const double x = firstEnd ? s.x1 : s.x2, y = firstEnd ? s.y1 : s.y2;
            if (e.kind == 'C')
                return near(qHypot(x - e.a, y - e.b), e.c) && near(distanceToLine(s, e.a, e.b), e.c);
            if (e.kind == 'P') return near(x, e.a) && near(y, e.b);
            // For a line, either end of the line will do, since each end is paired with the other
            // entity.
            return (near(x, e.a) && near(y, e.b)) || (near(x, e.c) && near(y, e.d));
        };
        QSet<QString> distinct;
        for (int i = 0; i < count; ++i) {
            const QString rec = all.at(6 + i);
            QCOMPARE(geometry::recordNumber(rec), 7 + i);
            // simplified folds runs of spaces, so the check ignores the field padding but still
            // needs the typed texts in order at the end of the record.
            QVERIFY2(rec.simplified().endsWith(QStringLiteral("Line Tangent %1 %2").arg(first, second).simplified()),
                     qPrintable(rec));
            // The "Line Tangent" text must start on the same 14-column grid as index 126, whatever
            // padding the number fields before it take.
            QCOMPARE(rec.indexOf(QStringLiteral("Line Tangent")) % 14, 126 % 14);
            const Seg s = segmentOf(rec);
            QVERIFY2(touches(one, s, true), qPrintable(rec));
            QVERIFY2(touches(two, s, false), qPrintable(rec));
            // Dropping the leading 13 characters removes the record number, so two candidates with
            // the same values and tail collapse into one entry. The size check after the loop
            // catches that.
            distinct.insert(rec.mid(13));
            // Its slot in picture coordinates.
            const double* slot = w->store().arrays().lineData.data() + 10 + 5 * i;
            // In picture coordinates the values are shifted by fixed amounts from drawing
            // coordinates. One x and one y are checked, and the fifth value is the entity number.
            QVERIFY(near(slot[0], s.x1 + 4.475f / 2) && near(slot[3], s.y2 + -2.391667f / 2));
            QCOMPARE(slot[4], 7.0 + i);
        }
        QCOMPARE(distinct.size(), count);

        // Offered on the Keep buttons, oldest first; a single line is not offered.
        QStringList expected(4, QString());
        if (count > 1)
            for (int i = 0; i < count; ++i) expected[i] = QStringLiteral(" %1").arg(7 + i);
        QCOMPARE(keepCaptions(connectKeepButtons()), expected);
        // Each Keep button is enabled only when it has a caption.
        for (int i = 0; i < 4; ++i) QCOMPARE(connectKeepButtons()[i]->isEnabled(), !expected[i].isEmpty());
        QCOMPARE(mirrorCaptions(), expected);
        // The mirror buttons carry the same captions but stay hidden.
        for (QPushButton* b : mirrorKeepButtons()) QVERIFY(!b->isVisible());
        QCOMPARE(keepAllButton()->isVisible(), count > 1);
        // The Circle Tangent set of Keep buttons is left untouched by a connection.
        QCOMPARE(keepCaptions(angleKeepButtons()), QStringList(4, QString()));
        // The candidates are drawn and numbered with the rest.
        for (int i = 0; i < count; ++i)
            QVERIFY(labelsShown().contains(QStringLiteral(" %1 ").arg(7 + i)));
    }

    // Choosing a kind shows its box, unlocked and focused, and empties and
    // hides the row's other boxes; choosing it again runs nothing.
    void connectOptionsShowTheirBoxes() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        drawing(kSixEntities);
        // Opening Connect leaves every kind unchosen and Cancel hidden until a kind is picked.
        w->toolbarClicked(QStringLiteral("Connect"));
        for (QRadioButton* o : connectKindOptions()) QVERIFY(!o->isChecked());
        QVERIFY(!cancelButton()->isVisible());
        firstCircleOption()->click();
        QVERIFY(firstCircleBox()->isVisible() && !firstCircleBox()->isReadOnly());
        QCOMPARE(focusName(), QStringLiteral("Text12"));
        QVERIFY(!firstLineBox()->isVisible() && !firstPointBox()->isVisible());
        QVERIFY(cancelButton()->isVisible());
        QTest::keyClicks(firstCircleBox(), QStringLiteral("1"));
        // Switching the first entity from circle to point empties the circle box, so the "1" typed
        // there is lost.
        firstPointOption()->click();
        QVERIFY(!firstCircleOption()->isChecked() && firstPointOption()->isChecked());
        QVERIFY(firstPointBox()->isVisible() && !firstCircleBox()->isVisible());
        QCOMPARE(firstCircleBox()->text(), QString());
        QTest::keyClicks(firstPointBox(), QStringLiteral("5"));
        secondPointOption()->click();
        QVERIFY(firstPointOption()->isChecked() && secondPointOption()->isChecked());
        QTest::keyClicks(secondPointBox(), QStringLiteral("6"));
        // Focus is moved to the first point box before the checked option is clicked again. The
        // unchanged focus and the kept "6" show that re-choosing does nothing.
        firstPointBox()->setFocus();
        secondPointOption()->click();
        QVERIFY(secondPointOption()->isChecked());
        QCOMPARE(secondPointBox()->text(), QStringLiteral("6"));
        QCOMPARE(focusName(), QStringLiteral("Text14"));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Two points give a single line, so the six records become seven.
        QCOMPARE(lines(fileBytes(kWork)).size(), 7);
    }

    // Each entry fault: its message, the box that gets the focus, and nothing built or offered.
    void connectEntryFaults_data() {
        QTest::addColumn<Kind>("firstKind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<Kind>("secondKind");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("focus");
        const QString self = QStringLiteral("Can Not Connect an Entity To It's Self.");
        QTest::newRow("same circle") << Kind::Circle << "1" << Kind::Circle << "1" << self << 48 << "Text12";
        // "03" names the same entity as "3", so the different texts are still refused as a
        // self-connection.
        QTest::newRow("same line") << Kind::Line << "3" << Kind::Line << "03" << self << 48 << "Text13";
        QTest::newRow("same point") << Kind::Point << "5" << Kind::Point << "5" << self << 48 << "Text14";
        QTest::newRow("circle is a line") << Kind::Circle << "3" << Kind::Circle << "2" << "Entity 3 Is A Line." << 48 << "Text12";
        QTest::newRow("circle is a point") << Kind::Circle << "5" << Kind::Circle << "2" << "Entity 5 Is A Point." << 48 << "Text12";
        QTest::newRow("line is a circle") << Kind::Line << "1" << Kind::Line << "4" << "Entity 1 Is A Circle." << 48 << "Text13";
        QTest::newRow("line is a point") << Kind::Line << "6" << Kind::Line << "4" << "Entity 6 Is A Point." << 48 << "Text13";
        QTest::newRow("point is a line") << Kind::Point << "4" << Kind::Point << "5" << "Entity 4 Is A Line." << 48 << "Text14";
        QTest::newRow("point is a circle") << Kind::Point << "2" << Kind::Point << "5" << "Entity 2 Is A Circle." << 48 << "Text14";
        QTest::newRow("first missing") << Kind::Circle << "99" << Kind::Circle << "2" << "Entity 99 Does Not Exist." << 48 << "Text12";
        // A fault in the second number puts the focus on the second-kind box: Text15 for a circle
        // and Text17 for a point in these rows.
        QTest::newRow("second missing") << Kind::Circle << "1" << Kind::Circle << "99" << "Entity 99 Does Not Exist." << 48 << "Text15";
        QTest::newRow("second is a circle") << Kind::Circle << "1" << Kind::Point << "2" << "Entity 2 Is A Circle." << 48 << "Text17";
        QTest::newRow("second is a line") << Kind::Point << "5" << Kind::Circle << "4" << "Entity 4 Is A Line." << 48 << "Text15";
        QTest::newRow("zero") << Kind::Circle << "0" << Kind::Circle << "2" << "Entity 0 Does Not Exist." << 48 << "Text12";
        // A number too large to hold takes a different message and style from an unknown entity
        // number.
        QTest::newRow("beyond 16 bits") << Kind::Circle << "99999" << Kind::Circle << "2" << "The Form Has Not Been Completed#" << 16
                                        << "Text12";
        // With an empty entry, no box gets the focus check.
        QTest::newRow("no second") << Kind::Circle << "1" << Kind::Circle << "" << "Nothing to Connect." << 16 << "";
        QTest::newRow("no first") << Kind::Circle << "" << Kind::Circle << "2" << "Nothing to Connect." << 16 << "";
    }
    void connectEntryFaults() {
        QFETCH(Kind, firstKind);
        QFETCH(QString, first);
        QFETCH(Kind, secondKind);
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
        connectTyped(Kind::Line, "3", Kind::Line, "4");
        QCOMPARE(keepCaptions(connectKeepButtons()).first(), QStringLiteral(" 7"));
        const QByteArray before = fileBytes(kWork);
        // Clearing the records here means only the refusal's message and its single beep are
        // counted.
        platform->clearRecords();
        // All boxes are emptied so that no number from the earlier connection is carried into this
        // one.
        for (QLineEdit* b : connectEntityBoxes()) b->clear();
        // An empty entry is passed as null, and its box is cleared again afterwards so that it is
        // empty when Place It is pressed.
        name(firstKind, first.isEmpty() ? nullptr : qPrintable(first), secondKind,
             second.isEmpty() ? nullptr : qPrintable(second));
        if (first.isEmpty()) firstEntityBox(firstKind)->clear();
        if (second.isEmpty()) secondEntityBox(secondKind)->clear();
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        if (!focus.isEmpty()) QCOMPARE(focusName(), focus);
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), 10);
        verifyNothingOffered();
    }

    // The three capacity refusals reset the panel and offer nothing.
    void connectCapacity_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QString>("message");
        // Each drawing fills one kind to capacity: 12 circles, 14 points, or 10 lines plus two
        // circles.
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
        // With twelve circles already drawn, connecting circles 1 and 2 is refused with the circle
        // limit.
        QTest::newRow("twelve circles") << circles << "Sorry. Only 12 Circles Can Be Created!";
        QTest::newRow("fourteen points") << points << "Sorry. Only 14 Points Can Be Created!";
        // Ten lines leave room for the four tangents of two circles; the
        // next connection, even of two points, is refused.
        const QByteArray two = record({{1, " 11"}, {15, " 1"}, {43, "0"}, {71, "5"}, {99, "Circle"}}) +
                               record({{1, " 12"}, {15, " 1"}, {43, "3"}, {71, "5"}, {99, "Circle"}});
        // Circles 11 and 12 first take the room left for four tangents: 10 + 4 = 14 lines, filling
        // 70 values. Connecting them again would need 14 + 4 = 18 lines.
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
            connectTyped(Kind::Circle, "11", Kind::Circle, "12");
            QCOMPARE(platform->messageTexts(), QStringList());
            QCOMPARE(keepCaptions(connectKeepButtons()), (QStringList{" 13", " 14", " 15", " 16"}));
            QCOMPARE(w->store().arrays().lineCount, 70);
        }
        // The snapshot is taken after any first connection, so a refusal must leave the file as
        // the first connection left it.
        const QByteArray before = fileBytes(kWork);
        const int last = w->store().lastNumber();
        connectTyped(Kind::Circle, message.contains(QLatin1String("Lines")) ? "11" : "1", Kind::Circle,
                     message.contains(QLatin1String("Lines")) ? "12" : "2");
        // On the points drawing, entities 1 and 2 are points, so the circle attempt fails with a
        // different message. The records are cleared so that only the point connection's message
        // is compared.
        if (message.contains(QLatin1String("Points"))) {
            platform->clearRecords();
            connectTyped(Kind::Point, "1", Kind::Point, "2");
        }
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        // A capacity refusal writes nothing, yet it still withdraws any offer and resets the
        // panel's boxes, options and Cancel.
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), last);
        verifyNothingOffered();
        for (QLineEdit* b : connectEntityBoxes()) {
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->isVisible());
        }
        for (QRadioButton* o : connectKindOptions()) QVERIFY(!o->isChecked());
        QVERIFY(!cancelButton()->isVisible());
    }

    // Connecting through connectTwo directly, as a pick does: the numbers
    // go into the tails as number text.
    void connectByKindAndNumber() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        w->toolbarClicked(QStringLiteral("Connect"));
        // connectTwo returns the number of candidates written, and 0 when it refuses.
        QCOMPARE(w->connectTwo(geometry::EntityKind::Point, 5, geometry::EntityKind::Point, 6), 1);
        // The tails here hold " 5" and " 6" in number text. Typed entries keep the text as it was
        // typed, as in the point-point row above.
        QCOMPARE(fileBytes(kWork), kSixEntities + record({{1, " 7"}, {15, " 6"}, {43, " 3"}, {71, "-2"}, {99, " 3"},
                                                          {127, "Line Tangent"}, {141, " 5"}, {155, " 6"}}));
        // A construction with no Place It offers nothing by itself.
        verifyNothingOffered();

        // With the Connect panel hidden the room for four lines is still asked.
        QByteArray eleven;
        for (int i = 1; i <= 11; ++i)
            eleven += record({{1, qPrintable(QStringLiteral(" %1").arg(i))}, {15, "0"},
                              {43, qPrintable(QString::number(i))}, {71, "1"},
                              {99, qPrintable(QString::number(i))}, {127, "Line"}});
        // Eleven lines and two points: any connection, even one with a single candidate, asks for
        // room for four lines, so 11 + 4 = 15 is refused.
        eleven += record({{1, " 12"}, {15, "1"}, {43, "0"}, {71, "Point"}}) +
                  record({{1, " 13"}, {15, "2"}, {43, "0"}, {71, "Point"}});
        drawing(eleven);
        w->toolbarClicked(QStringLiteral("Circle"));
        // The Circle tool is active, so the Connect panel is hidden while connectTwo is called.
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
        connectTyped(Kind::Circle, "1", Kind::Circle, "2");
        const QByteArray offered = fileBytes(kWork);
        // Changing the tool withdraws the offer but leaves candidates 7 to 10 as ordinary records.
        w->toolbarClicked(QStringLiteral("Point"));
        QCOMPARE(fileBytes(kWork), offered);
        verifyNothingOffered();
        QCOMPARE(w->store().lastNumber(), 10);
        point("1", "1");
        // The next entity takes number 11, after the abandoned candidates.
        QCOMPARE(geometry::recordNumber(lines(fileBytes(kWork)).last()), 11);
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    // Entities with no such tangents: the candidates are written, drawn and
    // offered as for any connection, then one warning says so.
    void connectWithoutTangentsWarns_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Kind>("secondKind");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("warned");
        // The first circle is read with diameter 2 and centre (0, 0), so its radius is 1.
        const QByteArray circle1 = record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}});
        // A circle of diameter 1 centred at (.2, 0) lies inside: .2 + .5 is less than 1. The
        // concentric row puts it at the centre.
        QTest::newRow("nested circles")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, ".2"}, {71, "0"}, {99, "Circle"}}) << Kind::Circle << 4 << true;
        QTest::newRow("concentric circles")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) << Kind::Circle << 4 << true;
        QTest::newRow("a point inside") << circle1 + record({{1, " 2"}, {15, ".3"}, {43, ".2"}, {71, "Point"}}) << Kind::Point
                                        << 2 << true;
        QTest::newRow("a point on the circle") << circle1 + record({{1, " 2"}, {15, "1"}, {43, "0"}, {71, "Point"}})
                                               << Kind::Point << 2 << true;
        // A circle of diameter 1 at (3, 0) lies apart, since 3 is more than 1 + .5. It gets its
        // four candidates without a warning.
        QTest::newRow("circles apart")
            << circle1 + record({{1, " 2"}, {15, " 1"}, {43, "3"}, {71, "0"}, {99, "Circle"}}) << Kind::Circle << 4 << false;
        QTest::newRow("a point outside") << circle1 + record({{1, " 2"}, {15, "3"}, {43, "1"}, {71, "Point"}}) << Kind::Point
                                         << 2 << false;
    }
    void connectWithoutTangentsWarns() {
        QFETCH(QByteArray, bytes);
        QFETCH(Kind, secondKind);
        QFETCH(int, count);
        QFETCH(bool, warned);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(bytes);
        QStringList drawnAtMessage;
        // The handler records the labels on screen at the moment the warning comes, which proves
        // the candidates were drawn before it.
        platform->onMessage = [&](const mx::test::ScriptedPlatform::Message&) { drawnAtMessage = labelsShown(); };
        connectTyped(Kind::Circle, "1", secondKind, "2");
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 2 + count);
        QStringList captions;
        // Candidates are numbered 3 onwards and stand at index n - 1 of the file lines.
        for (int n = 3; n <= 2 + count; ++n) {
            QVERIFY(all[n - 1].contains(QStringLiteral("Line Tangent")));
            QCOMPARE(geometry::recordNumber(all[n - 1]), n);
            captions << geometry::numberText(n);
        }
        QCOMPARE(keepCaptions(connectKeepButtons()).mid(0, count), captions);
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
        // Lines from (0, 0) to (2E+300, 2E+300) and from (0, 2E+300) to (2E+300, 0) cross at
        // (1E+300, 1E+300). The circle centres there cannot be told apart.
        QTest::newRow("circles in a far-off angle") << farAngle << "CircTan" << outOfRange;
        // The second line is numbered 32765, so four circles would need numbers 32766 to 32769.
        const QByteArray lastAngle =
            record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
            record({{1, " 32765"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}});
        QTest::newRow("circles in an angle numbered past 32767") << lastAngle << "CircTan" << usedUp;
        // Circle 32764 makes the four tangents 32765 to 32768, and the last of these is past
        // 32767.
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
        // The crossing and potential lists, and the entity arrays, are captured before Place It so
        // that the refusal can be shown to change none of them.
        const QStringList lists = items(crossingList()) + items(potentialList());
        const geometry::EntityArrays arrays = w->store().arrays();
        if (tool == QLatin1String("CircTan")) {
            QTest::keyClicks(angleCircleSizeBox(), QStringLiteral(".5"));
            placeItButton()->click();
        } else if (tool == QLatin1String("Connect")) {
            name(Kind::Circle, "1", Kind::Circle, "32764");
            placeItButton()->click();
        } else {
            point("2", "2");
        }
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(fileBytes(kWork), bytes);
        QVERIFY(w->store().arrays() == arrays);
        QCOMPARE(items(crossingList()) + items(potentialList()), lists);
        verifyNothingOffered();
    }

    // Lines at 1E+300 through the origin cross at (0, 0), listed so.
    void farOffLinesCrossAtTheOrigin() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The two lines run between opposite corners at plus or minus 1E+300, so both pass through
        // the origin.
        drawing(record({{1, " 1"}, {15, "-1E+300"}, {43, "-1E+300"}, {71, "1E+300"}, {99, "1E+300"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "-1E+300"}, {43, "1E+300"}, {71, "1E+300"}, {99, "-1E+300"}, {127, "Line"}}));
        w->toolbarClicked(QStringLiteral("CircTan"));
        QCOMPARE(items(crossingList()), QStringList{geometry::intersectionItem(1, 2, 0, 0)});
        QTest::keyClicks(angleCircleSizeBox(), QStringLiteral(".5"));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Four distinct circles, every value of their records a number.
        const QStringList all = lines(fileBytes(kWork));
        QCOMPARE(all.size(), 6);
        // Four distinct centres show that the circles near the origin were not merged.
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
        // From here on, writes to the work file fail. The connection must then leave the file, the
        // numbers, the arrays and the drawing as they were.
        failWrites();
        connectTyped(Kind::Circle, "1", Kind::Circle, "2");
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), 6);
        // Ten values remain, which are the two lines of the drawing only.
        QCOMPARE(w->store().arrays().lineCount, 10);
        verifyNothingOffered();
        QVERIFY(!labelsShown().contains(QStringLiteral(" 7 ")));
    }
};

MENSUREX_TEST_MAIN(GeometryConnectTest)
#include "tst_geometryconstructions_connect.moc"
