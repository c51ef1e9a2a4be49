// The geometry window driven by its controls' names on the offscreen
// platform: the state after loading, the tools, Place It for circles, lines
// and points with their messages and records, capacity, and a work file that
// cannot be written.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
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

// Qt Test case for the geometry window: each private slot is a test, and the slots ending in _data
// fill a table whose rows run the slot of the same name once each, with init called before every
// test and cleanup after it.
class GeometryPlaceItTest : public GeometryWindowDriver {
    Q_OBJECT

private slots:
    // Each test starts from beginCase() and ends with endCase(), so no test sees another's files
    // or window state.
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // Both work files are seeded with a leftover line before open(), so the checks below prove
    // that loading empties them rather than merely finding them missing.
    void stateAfterLoad() {
        mx::test::PlatformScope platform;
        writeBytes(kWork, "left over\r\n");
        writeBytes(QStringLiteral("aaaa.tmp"), "left over\r\n");
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(QFile::exists(QStringLiteral("aaaa.tmp")));
        QCOMPARE(fileBytes(QStringLiteral("aaaa.tmp")), QByteArray());
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + QStringLiteral("Geometry"));
        // The expected client size is given in twips (7452 by 6672) and converted by twipsSize, so
        // the check holds whatever the pixel scaling is.
        QCOMPARE(w->client()->size(), twipsSize(7452, 6672));
        QVERIFY(circlePanel()->isVisible());
        // Exactly one panel may be visible after loading: the circle panel. Every other panel in
        // toolPanels() must be hidden.
        for (QGroupBox* p : toolPanels()) QCOMPARE(p->isVisible(), p == circlePanel());
        QVERIFY(tool("Circle")->isChecked());
        QVERIFY(!tool("Connect")->isEnabled());
        QVERIFY(!tool("Delete")->isEnabled());
        // QVERIFY2 passes the key as the failure text, so a failing row names its tool.
        for (const char* k : {"Line", "Point", "CircTan", "PotInt", "ID", "Zoom", "UnZoom", "Fit"})
            QVERIFY2(tool(k)->isEnabled(), k);
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(!item("SaveAs")->isEnabled());
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QVERIFY(!item("AutoFit")->isChecked());
        QVERIFY(!item("NoNums")->isChecked());
        for (const char* n : {"AutoFit", "NoNums", "InchTo", "MM"}) QVERIFY(item(n)->isCheckable());
        QCOMPARE(scrollXLabel()->text(), QStringLiteral("0"));
        QCOMPARE(scrollYLabel()->text(), QStringLiteral("0"));
        QCOMPARE(zoomLabel()->text(), QStringLiteral("0"));
        QCOMPARE(unitLabel()->text(), QStringLiteral("Inches"));
        QCOMPARE(placeItButton()->text(), QStringLiteral("&Place It"));
        QVERIFY(placeItButton()->isDefault() || placeItButton()->isVisible());
        QCOMPARE(removeButton()->text(), QStringLiteral("&Remove"));
        QCOMPARE(cancelButton()->text(), QStringLiteral("C&ancel"));
        QCOMPARE(keepAllButton()->text(), QStringLiteral("&Keep All"));
        // The Remove, Cancel, Enlarge and Keep All buttons, and the mirror row, start hidden
        // together.
        for (QPushButton* b : QList<QPushButton*>{removeButton(), cancelButton(), enlargeButton(), keepAllButton()} +
                                  mirrorRowButtons())
            QVERIFY(!b->isVisible());
        for (QPushButton* b : connectKeepButtons() + angleKeepButtons()) QVERIFY(!b->isEnabled());
        QVERIFY(diameterOption()->isChecked());
        QVERIFY(showOnlyOption()->isChecked());
        for (QComboBox* c : everyList()) {
            QVERIFY(!c->isEditable());
            // An index of -1 with empty text means that no entry is chosen in any list.
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
        }
        // Every control answers to its given name.
        for (int n = 1; n <= 17; ++n) QVERIFY(child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)));
        for (int n = 1; n <= 20; ++n) QVERIFY(child<QPushButton>(w, QStringLiteral("Command%1").arg(n)));
        for (int n = 1; n <= 11; ++n) QVERIFY(child<QRadioButton>(w, QStringLiteral("Option%1").arg(n)));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check1")));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check2")));
        for (const char* m : {"File", "Edit", "Units"}) QVERIFY(child<QMenu>(w, QString::fromLatin1(m)));
        for (const char* a : {"NewGeo", "OpenIt", "SaveAs", "Exit", "RemoveIt"}) QVERIFY(item(a));
        // These two scale values are also the offsets used below: each label position is tested
        // against half of them.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(picture()->scaleHeight(), -2.391667f);
        // The crosshairs are the only drawing.
        QVERIFY(picture()->labels().isEmpty());
        // The messages list records every message box the window raised, so an empty list means
        // loading was silent.
        QVERIFY(platform->messages.isEmpty());
        mx::test::saveScreenshot(w, QStringLiteral("geometry_empty"));
    }

    void toolsShowTheirPanel_data() {
        QTest::addColumn<QString>("key");
        // Each row gives the tool's key, the objectName of the panel that must be the only one
        // shown and enabled, the Place It button's caption, and the name of the widget expected to
        // hold focus. An empty focus name skips the focus check.
        QTest::addColumn<QString>("shown");  // the given name of the panel shown
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Circle") << "Circle" << "Frame1" << "&Place It" << "Text3";
        QTest::newRow("Line") << "Line" << "Frame2" << "&Place It" << "Text6";
        QTest::newRow("Point") << "Point" << "Frame3" << "&Place It" << "Text10";
        QTest::newRow("CircTan") << "CircTan" << "Frame8" << "&Place It" << "Text4";
        QTest::newRow("PotInt") << "PotInt" << "Frame10" << "&Place It" << "Combo2";
        QTest::newRow("ID") << "ID" << "Frame12" << "&Show" << "";
    }
    void toolsShowTheirPanel() {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        QFETCH(QString, focus);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QAction* button = tool(qPrintable(key));
        QVERIFY(button);
        button->trigger();
        for (QGroupBox* p : toolPanels()) {
            QCOMPARE(p->isVisible(), p->objectName() == shown);
            QCOMPARE(p->isEnabled(), p->objectName() == shown);
        }
        QVERIFY(button->isChecked());
        QCOMPARE(placeItButton()->text(), caption);
        QVERIFY(!tool("Delete")->isEnabled());
        // The focus check runs only when the row names a widget and the application has a focus
        // widget at all.
        if (!focus.isEmpty() && QApplication::focusWidget())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A view button turns the caption back to "&Place It"; the panel stays.
        tool("Fit")->trigger();
        QCOMPARE(placeItButton()->text(), QStringLiteral("&Place It"));
        QVERIFY(panel(qPrintable(shown))->isVisible());
    }

    void circleRecordAndDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The size is typed as "1.50" but stored as " 1.5", while the centre texts "2" and "-3"
        // are stored as typed.
        circle("1.50", "2", "-3");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1.5"}, {43, "2"}, {71, "-3"}, {99, "Circle"}}));
        // Drawn and numbered at the left end of its horizontal diameter.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        const auto& l = picture()->labels().first();
        // Worked example: the circle of diameter 1.5 centred at (2, -3) has its left end at x =
        // 1.25. Adding half of 4.475 gives 3.4875 for the label's x. Its y is -3 plus half of
        // -2.391667, which is about -4.19583.
        QVERIFY(qAbs(l.at.x() - (2 - 0.75 + 4.475f / 2)) < 1e-6);
        QVERIFY(qAbs(l.at.y() - (-3 + -2.391667f / 2)) < 1e-6);
        QVERIFY(item("SaveAs")->isEnabled());
        QVERIFY(tool("Zoom")->isEnabled());
        // The boxes keep their texts: a second circle needs only a new centre.
        QCOMPARE(circleSizeBox()->text(), QStringLiteral("1.50"));
        // Only X changes. The size and Y boxes keep 1.50 and -3, so this click places circle
        // number 2. With two circles placed, Connect becomes enabled.
        fill({{circleXBox(), "-1"}});
        placeItButton()->click();
        QCOMPARE(w->store().lastNumber(), 2);
        QVERIFY(tool("Connect")->isEnabled());
    }

    // Check2 switches the size box to radius. A radius of 1 is written to the record as diameter
    // 2, while circleData[2] holds the typed 1.0.
    void radiusMode() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        auto* check2 = child<QCheckBox>(w, QStringLiteral("Check2"));
        check2->click();
        QCOMPARE(sizeLabel()->text(), QStringLiteral("Radius:"));
        circle("1", "0", "0");
        QCOMPARE(w->store().arrays().circleData[2], 1.0);
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}));
        check2->click();
        QCOMPARE(sizeLabel()->text(), QStringLiteral("Diameter:"));
    }

    void circleRefusals_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // sizeAfter shows that refusals about the size empty the size box, while refusals about X
        // or Y keep the size as typed.
        QTest::addColumn<QString>("sizeAfter");
        QTest::newRow("no diameter") << "" << "1" << "1" << "What is the Diameter?" << 32 << "";
        QTest::newRow("diameter 0") << "0" << "1" << "1" << "What is the Diameter?" << 32 << "";
        // "5." ends in a point, so the form counts as incomplete, with a message and style of its
        // own, different from the empty or zero size.
        QTest::newRow("ends in a point")
            << "5." << "1" << "1" << "The Form Has Not Been Completed#" << 16 << "";
        QTest::newRow("X a lone minus") << "1" << "-" << "1" << "Where is X located?" << 32 << "1";
        QTest::newRow("Y empty") << "1" << "1" << "" << "Where is Y located?" << 32 << "1";
        QTest::newRow("too small")
            << "0.001" << "1" << "1" << "No Diameter less than .002 Allowed!" << 48 << "";
        // Pasted junk of legal characters is refused with the box's own message.
        QTest::newRow("pasted size junk")
            << "1.2.3" << "1" << "1" << "The Form Has Not Been Completed#" << 16 << "";
        QTest::newRow("pasted X junk") << "1" << "1-2" << "1" << "Where is X located?" << 32 << "1";
    }
    // Whatever the fault, a refusal must raise exactly one message titled "Mensurex" and one beep.
    // It writes nothing, draws no label, and leaves the last number at 0. The X box keeps its text
    // in every row.
    void circleRefusals() {
        QFETCH(QString, size);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, sizeAfter);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circleSizeBox()->setText(size);
        circleXBox()->setText(x);
        circleYBox()->setText(y);
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(circleSizeBox()->text(), sizeAfter);
        QCOMPARE(circleXBox()->text(), x);
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(picture()->labels().isEmpty());
        QCOMPARE(w->store().lastNumber(), 0);
    }

    // This is the boundary of the "too small" row: .002 is accepted where .001 is refused, and it
    // is stored without its leading zero.
    void smallestDiameterAccepted() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("0.002", "-1.5", "0");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " .002"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}}));
    }

    void lineRefusals_data() {
        // Each row names the one box overwritten with "3.", which ends in a point and so is
        // incomplete. The message must name that box, and the box keeps its text.
        QTest::addColumn<QString>("empty");  // the given name of the box left wanting
        QTest::addColumn<QString>("message");
        QTest::newRow("start X") << "Text6" << "Where does X start?";
        QTest::newRow("start Y") << "Text7" << "Where does Y start?";
        QTest::newRow("end X") << "Text8" << "Where does X end?";
        QTest::newRow("end Y") << "Text9" << "Where does Y end?";
    }
    void lineRefusals() {
        QFETCH(QString, empty);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        fill({{lineStartXBox(), "1"}, {lineStartYBox(), "1"}, {lineEndXBox(), "2"}, {lineEndYBox(), "2"}});
        // The named box is overwritten after fill() so that exactly one box is incomplete while
        // the other three stay valid.
        box(qPrintable(empty))->setText(QStringLiteral("3."));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 32);
        QCOMPARE(box(qPrintable(empty))->text(), QStringLiteral("3."));
        QCOMPARE(fileBytes(kWork), QByteArray());
    }

    void lineChainAndIntersections() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        // With Check1 ticked, each placed line's end becomes the next line's start and the end
        // boxes are emptied, as checked below.
        child<QCheckBox>(w, QStringLiteral("Check1"))->setChecked(true);
        line("0", "0", "2", "1");
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "2"}, {99, "1"}, {127, "Line"}}));
        QCOMPARE(lineStartXBox()->text(), QStringLiteral("2"));
        QCOMPARE(lineStartYBox()->text(), QStringLiteral("1"));
        QCOMPARE(lineEndXBox()->text(), QString());
        QCOMPARE(lineEndYBox()->text(), QString());
        // Number at the midpoint.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        // The label sits at the segment's midpoint x of 1, plus half of 4.475, which gives 3.2375.
        QVERIFY(qAbs(picture()->labels().first().at.x() - (1 + 4.475f / 2)) < 1e-6);
        // A second segment from (2, 1) down to (2, -1) touches the first at (2, 1).
        fill({{lineEndXBox(), "2"}, {lineEndYBox(), "-1"}});
        placeItButton()->click();
        fill({{lineStartXBox(), "5"}, {lineStartYBox(), "0"}, {lineEndXBox(), "6"}, {lineEndYBox(), "0"}});
        placeItButton()->click();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(crossingList()->count(), 1);
        QVERIFY(crossingList()->itemText(0).startsWith(QStringLiteral(" 1  ,  2 ")));
        // Line 3 (y = 0) meets line 1 at the origin and line 2 at (2, 0), outside 3.
        QCOMPARE(potentialList()->count(), 2);
        QCOMPARE(potentialList()->currentIndex(), 0);
        QVERIFY(!meetingPointBox()->text().isEmpty());
        // Once the window has worked out which lines meet, the pairing scratch file aaaa.tmp no
        // longer exists.
        QVERIFY(!QFile::exists(QStringLiteral("aaaa.tmp")));
    }

    // Ticking Check1 while the end Y box is empty places nothing and raises no message. The boxes
    // keep their texts, and focus, where the platform gives any, goes to the missing end Y box.
    void check1WaitsForCompleteBoxes() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        w->activateWindow();
        fill({{lineStartXBox(), "0"}, {lineStartYBox(), "0"}, {lineEndXBox(), "2"}});
        auto* check1 = child<QCheckBox>(w, QStringLiteral("Check1"));
        check1->click();
        QVERIFY(check1->isChecked());
        QCOMPARE(lineStartXBox()->text(), QStringLiteral("0"));
        QCOMPARE(lineEndXBox()->text(), QStringLiteral("2"));
        QVERIFY(platform->messages.isEmpty());
        if (QApplication::focusWidget()) QCOMPARE(QApplication::focusWidget(), lineEndYBox());
    }

    void pointRefusalsAndMarker() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        point("", "1");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is X at?")});
        // The records are cleared between attempts, so each compare sees only the message of its
        // own refusal.
        platform->clearRecords();
        point("1", "-");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is Y at?")});
        platform->clearRecords();
        point("1", "-1");
        QVERIFY(platform->messages.isEmpty());
        // A point record has the point's number, X, Y and the word "Point", so it ends at the
        // column where a circle's Y would stand.
        QCOMPARE(fileBytes(kWork), record({{1, " 1"}, {15, "1"}, {43, "-1"}, {71, "Point"}}));
        QCOMPARE(labelsShown(), QStringList{" 1 "});
    }

    void capacity_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("emptied");  // the given names of the panel's boxes
        // The limits are 12 circles, 14 lines and 14 points. Each row lists the boxes of its
        // panel, which must come back empty after the refusal.
        QTest::newRow("circles") << "Circle" << 12 << "Sorry. Only 12 Circles Can Be Created!"
                                 << QStringList{"Text1", "Text2", "Text3"};
        QTest::newRow("lines") << "Line" << 14 << "Sorry. Only 14 Lines Can Be Created!"
                               << QStringList{"Text6", "Text7", "Text8", "Text9"};
        QTest::newRow("points") << "Point" << 14 << "Sorry. Only 14 Points Can Be Created!"
                                << QStringList{"Text10", "Text11"};
    }
    void capacity() {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, message);
        QFETCH(QStringList, emptied);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool(qPrintable(key))->trigger();
        // Each placement uses i as a coordinate, so no two entities are the same. All of them must
        // go through without a message.
        for (int i = 0; i < count; ++i) {
            const QByteArray v = QByteArray::number(i);
            if (key == QLatin1String("Circle")) circle("1", v, "0");
            if (key == QLatin1String("Line")) line(v, "0", v, "1");
            if (key == QLatin1String("Point")) point(v, "0");
        }
        QVERIFY(platform->messages.isEmpty());
        const QByteArray before = fileBytes(kWork);
        // Full: reported even with the panel's boxes incomplete.
        for (const QString& n : emptied) box(qPrintable(n))->setText(QStringLiteral("7."));
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        for (const QString& n : emptied) QCOMPARE(box(qPrintable(n))->text(), QString());
        // The refused press leaves the work file byte for byte as it was and leaves the last
        // number at the limit.
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), count);
    }

    void unwritableWorkFileStoresNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The store's writer is replaced with one that always fails with ENOSPC, so every write of
        // the work file fails while everything else runs normally.
        w->store().setWriter([](const QString&, const QStringList&) {
            return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
        });
        circle("1", "0", "0");
        // The message names the work file and passes on the writer's reason.
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                            "geometry.dat: No space left on device")});
        QCOMPARE(platform->messages.first().style, 48);
        // A failed write leaves nothing behind in memory either: no label, no number taken, no
        // circle counted. Save As stays disabled as if nothing had been placed.
        QVERIFY(picture()->labels().isEmpty());
        QCOMPARE(w->store().lastNumber(), 0);
        QCOMPARE(w->store().arrays().circleCount, 0);
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(!item("SaveAs")->isEnabled());
    }
};

MENSUREX_TEST_MAIN(GeometryPlaceItTest)
#include "tst_geometrywindow_placeit.moc"
