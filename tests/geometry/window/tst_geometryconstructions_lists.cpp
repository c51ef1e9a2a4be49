// Extend in the geometry window, and the Show, Hide and Delete panel with its
// lists and its filter on the drawing; each with its work-file bytes.
#include "geometryconstructionsfixture.h"

// Each case opens the window, loads a drawing through the fixture, drives the toolbar and the
// panel, and then checks the recorded messages, the work-file bytes and the store's arrays.
class GeometryExtendAndListsTest : public GeometryConstructionsFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and cleanup after it, so each case starts from
    // the fixture's fresh state and no choice or filter carries over.
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // Extend: both lines rewritten to their meeting point, the lists rebuilt.
    void extend() {
        // The scope records each message box, which messageTexts and messages read back below.
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "0"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "2"}, {43, "1"}, {71, "2"}, {99, "2"}, {127, "Line"}}));
        w->toolbarClicked(QStringLiteral("PotInt"));
        QCOMPARE(items(potentialList()), QStringList{QStringLiteral(" 1  ,  2 ") + QString(15, QLatin1Char(' ')) +
                                       QStringLiteral("/ 2\\ 0")});
        // A zero prints with no leading digit, as ".000000".
        QCOMPARE(meetingPointBox()->text(), QStringLiteral("X 2.000000, Y .000000"));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 0"}, {43, " 0"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}) +
                     record({{1, " 2"}, {15, " 2"}, {43, " 2"}, {71, " 2"}, {99, " 0"}, {127, "Line"}}));
        // Once extended, the pair has met, so it leaves the potential list and shows up as the
        // single crossing.
        QCOMPARE(items(potentialList()), QStringList());
        QCOMPARE(items(crossingList()).size(), 1);
        QCOMPARE(meetingPointBox()->text(), QString());
        const double* slot = w->store().arrays().lineData.data();
        // near allows for rounding, because the offsets are float literals widened to double.
        QVERIFY(near(slot[2], 2.0 + 4.475f / 2) && near(slot[7], 2.0 + 4.475f / 2) && near(slot[8], 0 + -2.391667f / 2));
        // The lengthened line is drawn.
        QVERIFY(colourNear(1.5, 0, kBlue));
        placeItButton()->click();
        // A second press finds the potential list empty and only reports it; the message must
        // carry style 48.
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
        // The arrays are copied before writes fail, so that the == check below proves the failed
        // press left the store untouched.
        const auto arrays = w->store().arrays();
        // This comes after the drawing is loaded and PotInt has run, so those setup writes still
        // succeed.
        failWrites();
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), bytes);
        QVERIFY(w->store().arrays() == arrays);
        // The pair stays listed, so the press can be repeated once writes work again.
        QCOMPARE(items(potentialList()).size(), 1);
    }
    // One item per numbered record, in file order; a choice leaves the other
    // lists; Reset brings every item back with nothing chosen.
    void idListsStayDisjoint() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The numbers 1, 2, 5 and 7 have gaps. Record 7 is a "Line Tangent" whose tail names 2 and
        // 5, yet the lists show it as a plain Line.
        drawing(record({{1, " 1"}, {15, " 1"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "1"}, {127, "Line"}}) +
                record({{1, " 5"}, {15, "1"}, {43, "1"}, {71, "Point"}}) +
                record({{1, " 7"}, {15, "0"}, {43, "0"}, {71, "1"}, {99, "1"}, {127, "Line Tangent"}, {141, "2"}, {155, "5"}}));
        w->toolbarClicked(QStringLiteral("ID"));
        // Fifteen spaces separate an entry's number from its "/kind".
        const QString gap(15, QLatin1Char(' '));
        const QStringList all = {" 1" + gap + "/Circle", " 2" + gap + "/Line", " 5" + gap + "/Point", " 7" + gap + "/Line"};
        for (QComboBox* c : entityLists()) {
            QCOMPARE(items(c), all);
            // An index of -1 means no entry is selected.
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
        }
        // After 2 is chosen in the first list, that list keeps all four entries and every other
        // list loses 2.
        choose(entityLists()[0], QStringLiteral(" 2 "));
        QCOMPARE(items(entityLists()[0]), all);
        for (QComboBox* c : entityLists().mid(1)) QCOMPARE(items(c), (QStringList{all[0], all[2], all[3]}));
        // Choosing 5 in the second list removes 5 from the first list, which still shows its own
        // choice of 2.
        choose(entityLists()[1], QStringLiteral(" 5 "));
        QCOMPARE(items(entityLists()[0]), (QStringList{all[0], all[1], all[3]}));
        QCOMPARE(entityLists()[0]->currentText(), all[1]);
        QCOMPARE(entityLists()[1]->currentText(), all[2]);
        // The later lists lack both chosen entries and stay unselected.
        for (QComboBox* c : entityLists().mid(2)) {
            QCOMPARE(items(c), (QStringList{all[0], all[3]}));
            QCOMPARE(c->currentIndex(), -1);
        }
        // Reset refills every list with all four entries and clears every choice.
        resetButton()->click();
        for (QComboBox* c : entityLists()) {
            QCOMPARE(items(c), all);
            QCOMPARE(c->currentText(), QString());
        }
        QCOMPARE(platform->messageTexts(), QStringList());
    }

    void idNothingChosen_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "No Entities Exist.";
        // kSixEntities comes from the fixture and holds records but no choice, so the press asks
        // for one instead of reporting an empty drawing.
        QTest::newRow("entities") << kSixEntities << "Choose Entity From A Dropdown List.";
    }
    void idNothingChosen() {
        QFETCH(QByteArray, drawing);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        this->drawing(drawing);
        w->toolbarClicked(QStringLiteral("ID"));
        // Show Only, Hide Only and Delete all refuse in the same way and leave the work file byte
        // for byte as loaded.
        for (QRadioButton* option : {showOnlyOption(), hideOnlyOption(), deleteOption()}) {
            option->click();
            // Clearing the records makes messages.first() belong to this press alone.
            platform->clearRecords();
            placeItButton()->click();
            QCOMPARE(platform->messageTexts(), QStringList{message});
            QCOMPARE(platform->messages.first().style, 48);
            QCOMPARE(fileBytes(kWork), drawing);
        }
    }

    // Show Only and Hide Only: the chosen entities alone, or all but them,
    // drawn and numbered, until a new choice turns the filter off.
    void showAndHide_data() {
        QTest::addColumn<bool>("showOnly");  // Show Only, or else Hide Only
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("drawn");  // circles, then lines, then points
        QTest::newRow("show only") << true << "&Show" << QList<int>{3, 2};
        QTest::newRow("hide only") << false << "H&ide" << QList<int>{1, 5, 4};
    }
    void showAndHide() {
        QFETCH(bool, showOnly);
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
        // Before any filter, all five entities are inked at their listed points.
        for (int n = 1; n <= 5; ++n) QVERIFY2(colourNear(at[n].x(), at[n].y(), kBlue), qPrintable(QString::number(n)));
        w->toolbarClicked(QStringLiteral("ID"));
        (showOnly ? showOnlyOption() : hideOnlyOption())->click();
        // The caption carries the "&" that sets its keyboard mnemonic.
        QCOMPARE(placeItButton()->text(), caption);
        // Nothing chosen: only the caption changes.
        QCOMPARE(labelsShown().size(), 5);
        // The chosen lists need not be next to each other; the filter takes the choices from every
        // list.
        choose(entityLists()[0], QStringLiteral(" 2 "));
        choose(entityLists()[3], QStringLiteral(" 3 "));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        QStringList labels;
        for (int n : drawn) labels << QStringLiteral(" %1 ").arg(n);
        QCOMPARE(labelsShown(), labels);
        // Each entity is inked exactly when it is in the expected set.
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(colourNear(at[n].x(), at[n].y(), kBlue) == drawn.contains(n), qPrintable(QString::number(n)));
        if (showOnly) mx::test::saveScreenshot(w, QStringLiteral("geometry_show_only"));
        // A repaint keeps the filter; a new choice turns it off.
        w->paintAll();
        QCOMPARE(labelsShown(), labels);
        // Choosing 4 in the second list turns the filter off, so the repaint shows all five again.
        choose(entityLists()[1], QStringLiteral(" 4 "));
        w->paintAll();
        QCOMPARE(labelsShown().size(), 5);
        // The option turns it on again with the lists as they are.
        (showOnly ? hideOnlyOption() : showOnlyOption())->click();
        QCOMPARE(labelsShown().size(), showOnly ? 2 : 3);
        resetButton()->click();
        QCOMPARE(labelsShown().size(), 5);
        // Filtering only changes what is drawn: the work file still holds five lines.
        QCOMPARE(fileBytes(kWork).count('\n'), 5);
    }

    // The list item's number is all of the text before "/".
    void filterOnNumbersFrom1000() {
        // A match on " 100" or on a prefix would also catch 1000 or 1001. Only the whole text
        // before "/" may match.
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(record({{1, " 100"}, {15, " .5"}, {43, "-1"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 1000"}, {15, " .5"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                record({{1, " 1001"}, {15, " .5"}, {43, "1"}, {71, "0"}, {99, "Circle"}}));
        w->toolbarClicked(QStringLiteral("ID"));
        showOnlyOption()->click();
        choose(entityLists()[0], QStringLiteral(" 1000 "));
        placeItButton()->click();
        QCOMPARE(labelsShown(), QStringList{QStringLiteral(" 1000 ")});
        // The points at X -1 and X 1 are where circles 100 and 1001 would be inked.
        QVERIFY(colourNear(0, 0.25, kBlue));
        QVERIFY(!colourNear(-1, 0.25, kBlue));
        QVERIFY(!colourNear(1, 0.25, kBlue));
        // Switching the option applies it at once to the choice already made, leaving 100 and
        // 1001.
        hideOnlyOption()->click();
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
        // Record 6 is a "Line Tangent" whose tail names circles 1 and 3.
        drawing(circle1 + line2 + circle3 + line5 +
                record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line Tangent"}, {141, "1"}, {155, "3"}}));
        w->toolbarClicked(QStringLiteral("PotInt"));
        w->toolbarClicked(QStringLiteral("ID"));
        QVERIFY(!items(crossingList()).isEmpty());
        deleteOption()->click();
        QCOMPARE(placeItButton()->text(), QStringLiteral("&Delete"));
        choose(entityLists()[0], QStringLiteral(" 1 "));
        choose(entityLists()[3], QStringLiteral(" 2 "));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(fileBytes(kWork),
                 circle3 + line5 +
                     record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line Tangent"}, {141, " , 3 "}}));
        // Deleting does not renumber, so the last number stays 6 and the survivors keep 3, 5 and
        // 6.
        QCOMPARE(w->store().lastNumber(), 6);
        QCOMPARE(w->store().arrays().circleCount, 4);
        QCOMPARE(w->store().arrays().lineCount, 10);
        const QString gap(15, QLatin1Char(' '));
        // The lists are refilled with the three survivors and no choice, and record 6 is still
        // listed as a Line.
        for (QComboBox* c : entityLists()) {
            QCOMPARE(items(c), (QStringList{" 3" + gap + "/Circle", " 5" + gap + "/Line", " 6" + gap + "/Line"}));
            QCOMPARE(c->currentText(), QString());
        }
        for (QComboBox* list : {crossingList(), potentialList()})
            for (const QString& pair : items(list)) QVERIFY2(!pair.left(9).contains(QStringLiteral(" 2 ")), qPrintable(pair));
        QCOMPARE(labelsShown(), (QStringList{" 3 ", " 5 ", " 6 "}));
        // RemoveIt is disabled after the delete.
        QVERIFY(!item("RemoveIt")->isEnabled());
        // Deleting the other connected entity cuts the tail after "Line".
        choose(entityLists()[0], QStringLiteral(" 3 "));
        placeItButton()->click();
        // With circle 3 deleted, record 6 names no entity any more, so its kind becomes plain
        // "Line" and the tail is cut.
        QCOMPARE(fileBytes(kWork),
                 line5 + record({{1, " 6"}, {15, "-1.5"}, {43, " .3"}, {71, " 1"}, {99, " .8"}, {127, "Line"}}));
        // With nothing chosen after the refill the next press asks for a choice.
        placeItButton()->click();
        // The refill cleared every choice, so this press only asks for one and changes nothing.
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Choose Entity From A Dropdown List.")});
    }

    // On a failed write, the file, the store and the chosen entry must all stay as they were, so
    // the delete can be tried again.
    void deleteWriteFailure() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(kSixEntities);
        w->toolbarClicked(QStringLiteral("ID"));
        deleteOption()->click();
        choose(entityLists()[0], QStringLiteral(" 3 "));
        const auto arrays = w->store().arrays();
        failWrites();
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{workFileMessage()});
        QCOMPARE(fileBytes(kWork), kSixEntities);
        QVERIFY(w->store().arrays() == arrays);
        // Only the number part is compared, because the entry's full text includes the gap and the
        // kind.
        QCOMPARE(entityLists()[0]->currentText().left(3), QStringLiteral(" 3 "));
    }
};

MENSUREX_TEST_MAIN(GeometryExtendAndListsTest)
#include "tst_geometryconstructions_lists.moc"
