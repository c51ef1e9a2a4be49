// The geometry window driven by its controls' names on the offscreen
// platform: the state after loading, the tools, Place It for circles, lines
// and points with their messages and records, capacity, the view (Auto Fit,
// zoom, fit, scrolling, resizing), New, the unit switch, Exit, the entry
// filters, and the refusals of pasted junk and of a work file that cannot be
// written.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLockFile>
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

// Each case starts with beginCase and ends with endCase. open(), w and the named-control helpers
// come from the driver base or its namespace.
class GeometryWindowTest : public GeometryWindowDriver {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void stateAfterLoad() {
        mx::test::PlatformScope platform;
        // A work file and aaaa.tmp are written with leftover text before loading. Loading empties
        // both and leaves aaaa.tmp in place.
        writeBytes(kWork, "left over\r\n");
        writeBytes(QStringLiteral("aaaa.tmp"), "left over\r\n");
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(QFile::exists(QStringLiteral("aaaa.tmp")));
        QCOMPARE(fileBytes(QStringLiteral("aaaa.tmp")), QByteArray());
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + QStringLiteral("Geometry"));
        // The client area is 7452 by 6672 twips, as converted by twipsSize.
        QCOMPARE(w->client()->size(), twipsSize(7452, 6672));
        // Only frame 1 is visible at first; it is the panel the Circle tool shows.
        QVERIFY(frame(1)->isVisible());
        for (int n : {2, 3, 4, 8, 10, 12}) QVERIFY(!frame(n)->isVisible());
        QVERIFY(tool("Circle")->isChecked());
        QVERIFY(!tool("Connect")->isEnabled());
        QVERIFY(!tool("Delete")->isEnabled());
        for (const char* k : {"Line", "Point", "CircTan", "PotInt", "ID", "Zoom", "UnZoom", "Fit"})
            QVERIFY2(tool(k)->isEnabled(), k);
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(!item("SaveAs")->isEnabled());
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QVERIFY(!item("AutoFit")->isChecked());
        QVERIFY(!item("NoNums")->isChecked());
        for (const char* n : {"AutoFit", "NoNums", "InchTo", "MM"}) QVERIFY(item(n)->isCheckable());
        // Labels 13 and 14 show the horizontal and vertical scroll values, label 16 the zoom count
        // and label 26 the unit name; they start at 0, 0, 0 and Inches.
        QCOMPARE(label(13)->text(), QStringLiteral("0"));
        QCOMPARE(label(14)->text(), QStringLiteral("0"));
        QCOMPARE(label(16)->text(), QStringLiteral("0"));
        QCOMPARE(label(26)->text(), QStringLiteral("Inches"));
        QCOMPARE(command(1)->text(), QStringLiteral("&Place It"));
        QVERIFY(command(1)->isDefault() || command(1)->isVisible());
        QCOMPARE(command(2)->text(), QStringLiteral("&Remove"));
        QCOMPARE(command(3)->text(), QStringLiteral("C&ancel"));
        QCOMPARE(command(13)->text(), QStringLiteral("&Keep All"));
        for (int n : {2, 3, 8, 9, 10, 11, 12, 13, 14, 15}) QVERIFY(!command(n)->isVisible());
        // Commands 4 to 7 and 17 to 20 start disabled, the same resting state newDrawing requires
        // after New.
        for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) QVERIFY(!command(n)->isEnabled());
        QVERIFY(child<QRadioButton>(w, QStringLiteral("Option7"))->isChecked());
        QVERIFY(child<QRadioButton>(w, QStringLiteral("Option9"))->isChecked());
        // No combo box is editable or has a current item: each has currentIndex -1 and an empty
        // text.
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(!combo(n)->isEditable());
            QCOMPARE(combo(n)->currentIndex(), -1);
            QCOMPARE(combo(n)->currentText(), QString());
        }
        // Each numbered control must exist under its name: Text1 to Text17, Command1 to Command20,
        // Option1 to Option11, plus the two check boxes, the three menus and the five actions.
        for (int n = 1; n <= 17; ++n) QVERIFY(text(n));
        for (int n = 1; n <= 20; ++n) QVERIFY(command(n));
        for (int n = 1; n <= 11; ++n) QVERIFY(child<QRadioButton>(w, QStringLiteral("Option%1").arg(n)));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check1")));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check2")));
        for (const char* m : {"File", "Edit", "Units"}) QVERIFY(child<QMenu>(w, QString::fromLatin1(m)));
        for (const char* a : {"NewGeo", "OpenIt", "SaveAs", "Exit", "RemoveIt"}) QVERIFY(item(a));
        // The view starts 4.475 units wide and -2.391667 high. The negative height puts high Y at
        // the top, which the scrolling cases rely on.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(picture()->scaleHeight(), -2.391667f);
        // The crosshairs are the only drawing.
        QVERIFY(picture()->labels().isEmpty());
        QVERIFY(platform->messages.isEmpty());
        mx::test::saveScreenshot(w, QStringLiteral("geometry_empty"));
    }

    // Each row gives the tool, the frame it shows, the caption Command1 then carries, and the box
    // that should get focus. ID, whose caption is &Show, has no focus check.
    void toolsShowTheirPanel_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Circle") << "Circle" << 1 << "&Place It" << "Text3";
        QTest::newRow("Line") << "Line" << 2 << "&Place It" << "Text6";
        QTest::newRow("Point") << "Point" << 3 << "&Place It" << "Text10";
        QTest::newRow("CircTan") << "CircTan" << 8 << "&Place It" << "Text4";
        QTest::newRow("PotInt") << "PotInt" << 10 << "&Place It" << "Combo2";
        QTest::newRow("ID") << "ID" << 12 << "&Show" << "";
    }
    void toolsShowTheirPanel() {
        QFETCH(QString, key);
        QFETCH(int, panel);
        QFETCH(QString, caption);
        QFETCH(QString, focus);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QAction* button = tool(qPrintable(key));
        QVERIFY(button);
        button->trigger();
        // Among the frames listed, only the tool's own panel is both visible and enabled.
        for (int n : {1, 2, 3, 4, 8, 10, 12}) {
            QCOMPARE(frame(n)->isVisible(), n == panel);
            QCOMPARE(frame(n)->isEnabled(), n == panel);
        }
        QVERIFY(button->isChecked());
        QCOMPARE(command(1)->text(), caption);
        QVERIFY(!tool("Delete")->isEnabled());
        // The focus check runs only when the application has a focus widget at all.
        if (!focus.isEmpty() && QApplication::focusWidget())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A view button turns the caption back to "&Place It"; the panel stays.
        tool("Fit")->trigger();
        QCOMPARE(command(1)->text(), QStringLiteral("&Place It"));
        QVERIFY(frame(panel)->isVisible());
    }

    void circleRecordAndDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1.50", "2", "-3");
        QVERIFY(platform->messages.isEmpty());
        // The record holds the size first, then X and Y. The size is reformatted, so 1.50 is
        // stored as " 1.5", while X and Y keep their typed text.
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1.5"}, {43, "2"}, {71, "-3"}, {99, "Circle"}}));
        // Drawn and numbered at the left end of its horizontal diameter.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        const auto& l = picture()->labels().first();
        // Picture coordinates are the drawing's coordinates plus half the view. The label sits at
        // X 2 - 0.75 + 4.475 / 2 = 3.4875 (centre less radius) and at Y -3 + -2.391667 / 2, about
        // -4.1958.
        QVERIFY(qAbs(l.at.x() - (2 - 0.75 + 4.475f / 2)) < 1e-6);
        QVERIFY(qAbs(l.at.y() - (-3 + -2.391667f / 2)) < 1e-6);
        QVERIFY(item("SaveAs")->isEnabled());
        QVERIFY(tool("Zoom")->isEnabled());
        // The boxes keep their texts: a second circle needs only a new centre.
        QCOMPARE(text(3)->text(), QStringLiteral("1.50"));
        // Only X changes, to -1. Clicking Place It again stores circle 2 with the kept size and Y,
        // and with two entities Connect becomes enabled.
        fill({{1, "-1"}});
        command(1)->click();
        QCOMPARE(w->store().lastNumber(), 2);
        QVERIFY(tool("Connect")->isEnabled());
    }

    void radiusMode() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        auto* check2 = child<QCheckBox>(w, QStringLiteral("Check2"));
        // Check2 turns the size box into a radius box. A radius of 1 is recorded as the diameter
        // 2, while circleData[2] holds 1.
        check2->click();
        QCOMPARE(label(4)->text(), QStringLiteral("Radius:"));
        circle("1", "0", "0");
        QCOMPARE(w->store().arrays().circleData[2], 1.0);
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}));
        // Clicking Check2 again switches the label back to Diameter.
        check2->click();
        QCOMPARE(label(4)->text(), QStringLiteral("Diameter:"));
    }

    void circleRefusals_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("sizeAfter");
        // Each row gives size, X and Y, then the single message expected, its style, and what the
        // size box holds afterwards. The size box is emptied when the size itself is refused and
        // kept when X or Y is refused.
        QTest::newRow("no diameter") << "" << "1" << "1" << "What is the Diameter?" << 32 << "";
        QTest::newRow("diameter 0") << "0" << "1" << "1" << "What is the Diameter?" << 32 << "";
        QTest::newRow("ends in a point")
            << "5." << "1" << "1" << "The Form Has Not Been Completed#" << 16 << "";
        // A lone minus is not a position, so X is refused while the valid size 1 stays in its box.
        QTest::newRow("X a lone minus") << "1" << "-" << "1" << "Where is X located?" << 32 << "1";
        QTest::newRow("Y empty") << "1" << "1" << "" << "Where is Y located?" << 32 << "1";
        // 0.001 is below the .002 floor; smallestDiameterAccepted shows that .002 itself is
        // accepted.
        QTest::newRow("too small")
            << "0.001" << "1" << "1" << "No Diameter less than .002 Allowed!" << 48 << "";
        // Pasted junk of legal characters is refused with the box's own message.
        QTest::newRow("pasted size junk")
            << "1.2.3" << "1" << "1" << "The Form Has Not Been Completed#" << 16 << "";
        QTest::newRow("pasted X junk") << "1" << "1-2" << "1" << "Where is X located?" << 32 << "1";
    }
    void circleRefusals() {
        QFETCH(QString, size);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, sizeAfter);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        text(3)->setText(size);
        text(1)->setText(x);
        text(2)->setText(y);
        command(1)->click();
        // Exactly one message, under the program's title, with one beep. The X box keeps its text,
        // and nothing is written, drawn or numbered.
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, style);
        QCOMPARE(platform->messages.first().title, QStringLiteral("Mensurex"));
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(text(3)->text(), sizeAfter);
        QCOMPARE(text(1)->text(), x);
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(picture()->labels().isEmpty());
        QCOMPARE(w->store().lastNumber(), 0);
    }

    void smallestDiameterAccepted() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // .002 itself is accepted and is stored as " .002", without the leading zero.
        circle("0.002", "-1.5", "0");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " .002"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}}));
    }

    void lineRefusals_data() {
        QTest::addColumn<int>("empty");
        QTest::addColumn<QString>("message");
        // Each row makes one of the four line boxes read "3.", a number ending in a point, while
        // the other boxes hold valid numbers; the message names that box.
        QTest::newRow("start X") << 6 << "Where does X start?";
        QTest::newRow("start Y") << 7 << "Where does Y start?";
        QTest::newRow("end X") << 8 << "Where does X end?";
        QTest::newRow("end Y") << 9 << "Where does Y end?";
    }
    void lineRefusals() {
        QFETCH(int, empty);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        fill({{6, "1"}, {7, "1"}, {8, "2"}, {9, "2"}});
        text(empty)->setText(QStringLiteral("3."));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 32);
        // Unlike the circle's size box, the refused box keeps its text.
        QCOMPARE(text(empty)->text(), QStringLiteral("3."));
        QCOMPARE(fileBytes(kWork), QByteArray());
    }

    void lineChainAndIntersections() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        // With Check1 set, a placed line's end becomes the next line's start: Text6 and Text7 take
        // 2 and 1, and the end boxes are cleared.
        child<QCheckBox>(w, QStringLiteral("Check1"))->setChecked(true);
        line("0", "0", "2", "1");
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "2"}, {99, "1"}, {127, "Line"}}));
        QCOMPARE(text(6)->text(), QStringLiteral("2"));
        QCOMPARE(text(7)->text(), QStringLiteral("1"));
        QCOMPARE(text(8)->text(), QString());
        QCOMPARE(text(9)->text(), QString());
        // Number at the midpoint.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        QVERIFY(qAbs(picture()->labels().first().at.x() - (1 + 4.475f / 2)) < 1e-6);
        // A second segment from (2, 1) down to (2, -1) touches the first at (2, 1).
        fill({{8, "2"}, {9, "-1"}});
        command(1)->click();
        // The third line, from (5, 0) to (6, 0), is typed in full and touches neither earlier
        // line.
        fill({{6, "5"}, {7, "0"}, {8, "6"}, {9, "0"}});
        command(1)->click();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(combo(1)->count(), 1);
        QVERIFY(combo(1)->itemText(0).startsWith(QStringLiteral(" 1  ,  2 ")));
        // Line 3 (y = 0) meets line 1 at the origin and line 2 at (2, 0), outside 3.
        QCOMPARE(combo(2)->count(), 2);
        QCOMPARE(combo(2)->currentIndex(), 0);
        QVERIFY(!text(5)->text().isEmpty());
        // No aaaa.tmp remains in the working directory after these placements.
        QVERIFY(!QFile::exists(QStringLiteral("aaaa.tmp")));
    }

    void check1WaitsForCompleteBoxes() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        w->activateWindow();
        fill({{6, "0"}, {7, "0"}, {8, "2"}});
        auto* check1 = child<QCheckBox>(w, QStringLiteral("Check1"));
        // Check1 is clicked while the end Y box is still empty. Nothing is carried over or
        // cleared, no message appears, and where focus is tracked it goes to Text9, the empty box.
        check1->click();
        QVERIFY(check1->isChecked());
        QCOMPARE(text(6)->text(), QStringLiteral("0"));
        QCOMPARE(text(8)->text(), QStringLiteral("2"));
        QVERIFY(platform->messages.isEmpty());
        if (QApplication::focusWidget()) QCOMPARE(QApplication::focusWidget(), text(9));
    }

    void pointRefusalsAndMarker() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        // A missing X and a lone minus for Y are each refused with their own message. clearRecords
        // is called between steps so each comparison sees a single message.
        point("", "1");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is X at?")});
        platform->clearRecords();
        point("1", "-");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is Y at?")});
        platform->clearRecords();
        point("1", "-1");
        QVERIFY(platform->messages.isEmpty());
        // A point record has its number, X, Y and kind at columns 1, 15, 43 and 71.
        QCOMPARE(fileBytes(kWork), record({{1, " 1"}, {15, "1"}, {43, "-1"}, {71, "Point"}}));
        QCOMPARE(labelsShown(), QStringList{" 1 "});
    }

    void capacity_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("emptied");
        // Each row gives the tool, its capacity (12 circles, 14 lines, 14 points), the refusal
        // text, and the panel's boxes that the refusal empties.
        QTest::newRow("circles") << "Circle" << 12 << "Sorry. Only 12 Circles Can Be Created!"
                                 << QList<int>{1, 2, 3};
        QTest::newRow("lines") << "Line" << 14 << "Sorry. Only 14 Lines Can Be Created!"
                               << QList<int>{6, 7, 8, 9};
        QTest::newRow("points") << "Point" << 14 << "Sorry. Only 14 Points Can Be Created!"
                                << QList<int>{10, 11};
    }
    void capacity() {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, message);
        QFETCH(QList<int>, emptied);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool(qPrintable(key))->trigger();
        // Places count entities at positions 0 to count - 1, which fills the store exactly with
        // none refused.
        for (int i = 0; i < count; ++i) {
            const QByteArray v = QByteArray::number(i);
            if (key == QLatin1String("Circle")) circle("1", v, "0");
            if (key == QLatin1String("Line")) line(v, "0", v, "1");
            if (key == QLatin1String("Point")) point(v, "0");
        }
        QVERIFY(platform->messages.isEmpty());
        const QByteArray before = fileBytes(kWork);
        // Full: reported even with the panel's boxes incomplete.
        for (int n : emptied) text(n)->setText(QStringLiteral("7."));
        command(1)->click();
        QCOMPARE(platform->messageTexts(), QStringList{message});
        QCOMPARE(platform->messages.first().style, 48);
        // The refusal empties every box of the panel, and the file and the numbering stay as they
        // were at capacity.
        for (int n : emptied) QCOMPARE(text(n)->text(), QString());
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), count);
    }

    void unwritableWorkFileStoresNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The writer is replaced by one that fails and sets an error text; the message then joins
        // the work file's name and that text.
        w->store().setWriter([](const QString&, const QStringList&, QString* error) {
            if (error) *error = QStringLiteral("No space left on device");
            return false;
        });
        circle("1", "0", "0");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                            "geometry.dat: No space left on device")});
        QCOMPARE(platform->messages.first().style, 48);
        // A failed write leaves nothing behind in memory either: no label, no number, no circle,
        // and Save As stays disabled.
        QVERIFY(picture()->labels().isEmpty());
        QCOMPARE(w->store().lastNumber(), 0);
        QCOMPARE(w->store().arrays().circleCount, 0);
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(!item("SaveAs")->isEnabled());
    }

    void autoFit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // A circle of diameter 2 at (0.5, 0.5) is placed while AutoFit is still off.
        circle("2", "0.5", "0.5");
        // Not checked: the scale stays.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        item("AutoFit")->trigger();
        QVERIFY(item("AutoFit")->isChecked());
        // Toggling changes nothing at once.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        // The boxes still hold the last circle, so this places a second one, and that placement
        // fits the view.
        command(1)->click();
        // Fitted from the default view: h = w = 2, so the width is 2 * 1.87108004.
        QVERIFY(qAbs(picture()->scaleWidth() - 3.74216008f) < 1e-5f);
        QVERIFY(qAbs(picture()->scaleHeight() + 2.0f) < 1e-5f);
        // Both scroll bars return to 0 when the view is fitted.
        QCOMPARE(bar("HScroll1")->value(), 0);
        QCOMPARE(bar("VScroll1")->value(), 0);
        // One zoom after a fit shows " 2x" and a zoom factor of 2. The next placement under
        // AutoFit fits again and resets both to 0.
        tool("Zoom")->trigger();
        QCOMPARE(label(16)->text(), QStringLiteral(" 2x"));
        QCOMPARE(w->zoomFactor(), 2.f);
        command(1)->click();
        QCOMPARE(w->zoomFactor(), 0.f);
        QCOMPARE(label(16)->text(), QStringLiteral("0"));
        QVERIFY(platform->messages.isEmpty());
    }

    void zoomLimits() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Each Zoom halves the view width and adds 2 to the read-out, so eleven zooms reach "
        // 22x". A twelfth is refused with "Maximum Zoom!" and changes nothing.
        for (int i = 0; i < 11; ++i) tool("Zoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(label(16)->text(), QStringLiteral(" 22x"));
        tool("Zoom")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Maximum Zoom!")});
        QCOMPARE(platform->messages.first().style, 0);
        QCOMPARE(label(16)->text(), QStringLiteral(" 22x"));
        platform->clearRecords();
        // From 22x, eleven UnZooms return to 0 and the twelfth shows "-2x". Eleven more reach
        // "-24x", the lowest level.
        for (int i = 0; i < 12; ++i) tool("UnZoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(label(16)->text(), QStringLiteral("-2x"));
        for (int i = 0; i < 11; ++i) tool("UnZoom")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(label(16)->text(), QStringLiteral("-24x"));
        tool("UnZoom")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Minimum UnZoom!")});
        // Twelve doublings from 4.475 give 4.475 * 4096 = 18329.6, the view width at the minimum.
        QVERIFY(qAbs(picture()->scaleWidth() - 18329.6f) < 0.1f);
    }

    void zoomKeepsTheCentreAndReloads() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        // Places a point at (0.3, 0.2), then zooms twice, to a quarter of the starting width.
        point("0.3", "0.2");
        tool("Zoom")->trigger();
        tool("Zoom")->trigger();
        // Picture coordinates follow the new half scale.
        QVERIFY(qAbs(w->store().arrays().pointData[0] - (0.3 + 4.475f / 8)) < 1e-6);
        // The left edge stays 0, so the view keeps its centre. One UnZoom brings the read-out back
        // to " 2x".
        QCOMPARE(picture()->scaleLeft(), 0.f);
        tool("UnZoom")->trigger();
        QCOMPARE(label(16)->text(), QStringLiteral(" 2x"));
        mx::test::saveScreenshot(w, QStringLiteral("geometry_zoomed"));
    }

    void fit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Fit on an empty drawing: scale unchanged, read-out "0".
        tool("Zoom")->trigger();
        tool("Fit")->trigger();
        QCOMPARE(picture()->scaleWidth(), 4.475f / 2);
        QCOMPARE(label(16)->text(), QStringLiteral("0"));
        // A drawing far to the right: the view is centred on it.
        tool("Line")->trigger();
        // A line from (30, 10) to (45, 12) has its centre at (37.5, 11) and a width of 15.
        line("30", "10", "45", "12");
        tool("Fit")->trigger();
        QCOMPARE(bar("HScroll1")->value(), 38);  // 37.5 to even
        QCOMPARE(bar("VScroll1")->value(), 11);
        QCOMPARE(label(13)->text(), QStringLiteral("38"));
        QCOMPARE(label(14)->text(), QStringLiteral("11"));
        QCOMPARE(picture()->scaleLeft(), 38.f);
        QCOMPARE(picture()->scaleTop(), 11.f);
        QVERIFY(qAbs(picture()->scaleWidth() - 15.f) < 1e-4f);
        // The horizontal range stretches to 45, the line's right end.
        QCOMPARE(bar("HScroll1")->maximum(), 45);
        QVERIFY(platform->messages.isEmpty());
    }

    void failedFitKeepsTheDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        item("AutoFit")->trigger();
        const float width = picture()->scaleWidth();
        // With AutoFit on, a second circle at X 40000 cannot be fitted. The warning appears and
        // the scale stays, but the circle is still stored and written.
        circle("1", "40000", "0");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("Cannot fit the view to the drawing.")});
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(picture()->scaleWidth(), width);
        QCOMPARE(w->store().arrays().circleCount, 8);
        QCOMPARE(w->store().lastNumber(), 2);
        // The horizontal bar's maximum stays within 32767 despite X 40000.
        QVERIFY(bar("HScroll1")->maximum() <= 32767);
        QVERIFY(!fileBytes(kWork).isEmpty());
    }

    void scrolling() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Point")->trigger();
        // A point at (0, 30) stretches the vertical range up to 30, from the default of -20 to 20.
        point("0", "30");
        // The vertical bar reaches the point above (its high end at the top).
        QCOMPARE(bar("VScroll1")->maximum(), 30);
        QCOMPARE(bar("VScroll1")->minimum(), -20);
        QVERIFY(bar("VScroll1")->invertedAppearance());
        // Setting a bar moves the view edge and its read-out at once.
        bar("VScroll1")->setValue(30);
        QCOMPARE(picture()->scaleTop(), 30.f);
        QCOMPARE(label(14)->text(), QStringLiteral("30"));
        bar("HScroll1")->setValue(-5);
        QCOMPARE(picture()->scaleLeft(), -5.f);
        QCOMPARE(label(13)->text(), QStringLiteral("-5"));
        // Scrolling does not reload: the point keeps its picture coordinates.
        QVERIFY(qAbs(w->store().arrays().pointData[1] - (30 - 2.391667f / 2)) < 1e-6);
        // The point is in view near the top centre of the area, 5 units right of it.
        const QPointF px = picture()->toPixel(w->store().arrays().pointData[0],
                                              w->store().arrays().pointData[1]);
        QVERIFY(px.y() > 0 && px.y() < picture()->height());
    }

    // A part of a scroll bar as its style lays it out with the thumb at value.
    static QRect barPart(QScrollBar* b, QStyle::SubControl part, int value) {
        // Fills a style option with the bar's range, steps, orientation and inverted look, with
        // the thumb at value. The rectangle therefore comes from the same style layout the bar
        // paints; scrollWays uses it to find where to click and where the thumb sits.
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
        // The bar range is -20 to 20, starting at 0. Page keys and track clicks move 20, which
        // reaches an end; line steps move 1; a wheel notch of 120 moves 3. On the vertical bar
        // Home reaches +20, on the horizontal bar -20, and on the horizontal bar a -120 notch
        // raises X.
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
        // A circle at (1, 1) sets both ranges to -20 to 20 with the value 0, as the next checks
        // require.
        circle("1", "1", "1");
        QScrollBar* b = bar(barName.toLatin1().constData());
        QCOMPARE(b->value(), 0);
        QCOMPARE(b->minimum(), -20);
        QCOMPARE(b->maximum(), 20);
        const bool vertical = b->orientation() == Qt::Vertical;
        // Key events go to the focused bar.
        b->setFocus();
        // A way is "key", "click" or "wheel", followed by its argument after a space.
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
            // The part must have a non-empty rectangle in this style; otherwise the click row
            // would prove nothing.
            QVERIFY2(!area.isEmpty(), qPrintable(way));
            const QRect thumb = barPart(b, QStyle::SC_ScrollBarSlider, b->value());
            // towardsEnd is true for the add parts. The next check confirms the style places them
            // past the thumb: below it on the vertical bar, right of it on the horizontal bar.
            const bool towardsEnd = control == QStyle::SC_ScrollBarAddLine || control == QStyle::SC_ScrollBarAddPage;
            // The part pressed lies on the side of the thumb its name says.
            if (vertical)
                QVERIFY(towardsEnd ? area.center().y() > thumb.bottom() : area.center().y() < thumb.top());
            else
                QVERIFY(towardsEnd ? area.center().x() > thumb.right() : area.center().x() < thumb.left());
            QTest::mouseClick(b, Qt::LeftButton, {}, area.center());
        } else {
            // Builds a vertical angle delta and sends it straight to the bar at its centre, with
            // no pixel delta and no scroll phase.
            const QPoint delta(0, parts[1].toInt());
            const QPointF at = QRectF(b->rect()).center();
            QWheelEvent wheel(at, b->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(b, &wheel);
        }
        // The bar's value is checked first; then the read-out (label 14 or 13) and the view's top
        // or left edge must equal it.
        QCOMPARE(b->value(), value);
        // The read-out and the view follow the bar.
        QCOMPARE(label(vertical ? 14 : 13)->text(), QString::number(value));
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
        const int labelTop = label(16)->y();
        // Adds 96 pixels of height. The picture grows 96 pixels taller and 96 / 0.5344507, about
        // 179.6, wider, within 2 pixels, so its proportions hold. The horizontal bar and label 16
        // move down 96, and the vertical bar stays against the picture's right edge.
        w->resize(w->width(), w->height() + 96);
        QTRY_COMPARE(picture()->height(), before.height() + 96);
        QVERIFY(qAbs(picture()->width() - (before.width() + 96 / 0.5344507)) <= 2);
        QCOMPARE(bar("HScroll1")->y(), hBarTop + 96);
        QCOMPARE(label(16)->y(), labelTop + 96);
        QCOMPARE(bar("VScroll1")->x(), picture()->geometry().right() + 1);
        // The scale stays; the circle is drawn again in the larger box.
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        mx::test::saveScreenshot(w, QStringLiteral("geometry_resized_tall"));
    }

    void maximiseButtonNearScreenHeight() {
        mx::test::PlatformScope platform;
        // The platform's screen is 1000 pixels high. At 950 the window is close to that, and
        // Command9 appears with the caption +.
        platform->screenHeight = 1000;
        QVERIFY(open());
        QVERIFY(!command(9)->isVisible());
        w->resize(w->width(), 950);
        QTRY_VERIFY(command(9)->isVisible());
        QCOMPARE(command(9)->text(), QStringLiteral("+"));
    }

    void noNumbers() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        // NoNums hides every number at once.
        item("NoNums")->trigger();
        QVERIFY(picture()->labels().isEmpty());
        // A new entity shows its number until the next full repaint.
        fill({{1, "1"}});
        command(1)->click();
        QCOMPARE(labelsShown(), QStringList{" 2 "});
        item("NoNums")->trigger();
        // Unchecking NoNums draws both numbers again.
        QCOMPARE(labelsShown(), (QStringList{" 1 ", " 2 "}));
    }

    void newDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // This sets up AutoFit, the Line panel, two lines, Text4, a zoom and a scroll, to show
        // what New resets and what it keeps.
        item("AutoFit")->trigger();
        tool("Line")->trigger();
        line("0", "0", "3", "3");
        line("0", "3", "3", "0");
        text(4)->setText(QStringLiteral("1.25"));
        tool("Zoom")->trigger();
        bar("HScroll1")->setValue(4);
        // New empties the file and the numbering and returns the zoom read-out, unit, scroll range
        // and scale to their starting values; Save As and Remove It are disabled again.
        item("NewGeo")->trigger();
        QCOMPARE(fileBytes(kWork), QByteArray());
        QCOMPARE(w->store().lastNumber(), 0);
        QCOMPARE(w->store().arrays().lineCount, 0);
        QCOMPARE(label(16)->text(), QStringLiteral("0"));
        QCOMPARE(label(26)->text(), QStringLiteral("Inches"));
        QCOMPARE(label(13)->text(), QStringLiteral("0"));
        QCOMPARE(bar("HScroll1")->minimum(), -20);
        QCOMPARE(bar("HScroll1")->maximum(), 20);
        QVERIFY(!item("SaveAs")->isEnabled());
        QVERIFY(!item("RemoveIt")->isEnabled());
        QVERIFY(command(1)->isEnabled());
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        // Every listed box is emptied except Text4, which keeps 1.25, and all eight combo boxes
        // lose their items.
        for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) QCOMPARE(text(n)->text(), QString());
        QCOMPARE(text(4)->text(), QStringLiteral("1.25"));
        for (int n = 1; n <= 8; ++n) QCOMPARE(combo(n)->count(), 0);
        // Check marks and the chosen panel stay.
        QVERIFY(item("AutoFit")->isChecked());
        QVERIFY(frame(2)->isVisible());
        // The Keep panels are at rest.
        for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) {
            QCOMPARE(command(n)->text(), QString());
            QVERIFY(!command(n)->isEnabled());
        }
        QVERIFY(!command(13)->isVisible());
        QVERIFY(!label(34)->isVisible());
        // The first placement after New is numbered 1 again.
        line("1", "1", "2", "2");
        QCOMPARE(fileBytes(kWork).left(2), QByteArray(" 1"));
    }

    void unitSwitch() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "2", "-3");
        tool("Zoom")->trigger();
        // Switching to millimetres rewrites each value times 25.4: 1, 2 and -3 become 25.4, 50.8
        // and -76.2.
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QVERIFY(!item("InchTo")->isChecked());
        QCOMPARE(label(26)->text(), QStringLiteral("Millimeters"));
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 25.4"}, {43, " 50.8"}, {71, "-76.2"}, {99, "Circle"}}));
        // Fitted to the circle of diameter 25.4; the zoom count is kept.
        QVERIFY(qAbs(picture()->scaleWidth() - 25.4f * 1.87108004f) < 1e-3f);
        QCOMPARE(label(16)->text(), QStringLiteral("0"));
        QCOMPARE(w->zoomFactor(), 2.f);
        // The bars centre on the circle: 50.8 rounds to 51 and -76.2 to -76.
        QCOMPARE(bar("HScroll1")->value(), 51);
        QCOMPARE(bar("VScroll1")->value(), -76);
        mx::test::saveScreenshot(w, QStringLiteral("geometry_millimeters"));
        // The unit already in force does nothing.
        const QByteArray mm = fileBytes(kWork);
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QCOMPARE(fileBytes(kWork), mm);
        // Back in inches the record reads 1, 2, -3 again, with a leading space before each
        // non-negative value.
        item("InchTo")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QCOMPARE(label(26)->text(), QStringLiteral("Inches"));
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1"}, {43, " 2"}, {71, "-3"}, {99, "Circle"}}));
        QVERIFY(platform->messages.isEmpty());
    }

    void unitSwitchRefusedByAnEmptyLine() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        // An extra empty line at the end of the work file makes the switch fail without any
        // message; the unit, its label and the file are unchanged.
        QByteArray bytes = fileBytes(kWork) + "\r\n";
        writeBytes(kWork, bytes);
        item("MM")->trigger();
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QCOMPARE(label(26)->text(), QStringLiteral("Inches"));
        QCOMPARE(fileBytes(kWork), bytes);
        QVERIFY(platform->messages.isEmpty());
    }

    void unitSwitchThatCannotWriteKeepsTheUnit() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "2", "-3");
        const QByteArray inches = fileBytes(kWork);
        // With a failing writer, the switch shows one warning and leaves the unit, the scale, the
        // file and the drawn circle as they were.
        w->store().setWriter([](const QString&, const QStringList&, QString* error) {
            if (error) *error = QStringLiteral("geometry.dat: Permission denied");
            return false;
        });
        item("MM")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().style, 48);
        QVERIFY(item("InchTo")->isChecked());
        QVERIFY(!item("MM")->isChecked());
        QCOMPARE(label(26)->text(), QStringLiteral("Inches"));
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(fileBytes(kWork), inches);
        QCOMPARE(labelsShown(), QStringList{" 1 "});
    }

    void unitSwitchCreatesAMissingFile() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // After the work file is removed, switching units creates it empty, and the scale becomes
        // 4.475 * 25.4 = 113.665.
        QFile::remove(kWork);
        item("MM")->trigger();
        QVERIFY(item("MM")->isChecked());
        QVERIFY(QFile::exists(kWork));
        QCOMPARE(fileBytes(kWork), QByteArray());
        QCOMPARE(picture()->scaleWidth(), 113.665f);
        QVERIFY(platform->messages.isEmpty());
    }

    void exitAndCloseDeleteTheWorkFile() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        item("NoNums")->trigger();
        circle("1", "0", "0");
        // Exit deletes the work file, hides the window and shows Form11, all without any message.
        item("Exit")->trigger();
        QVERIFY(!QFile::exists(kWork));
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        QVERIFY(platform->messages.isEmpty());
        // Shown again: empty, check marks kept, no work file until a placement.
        QCOMPARE(Windows::show(QStringLiteral("Form17")), static_cast<QWidget*>(w));
        QVERIFY(!QFile::exists(kWork));
        QCOMPARE(w->store().arrays().circleCount, 0);
        QVERIFY(item("NoNums")->isChecked());
        circle("1", "0", "0");
        QCOMPARE(fileBytes(kWork).left(2), QByteArray(" 1"));
        // Closing deletes the work file too and unloads Form17, so Windows::ifLoaded finds
        // nothing.
        w->close();
        QVERIFY(!QFile::exists(kWork));
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form17")));
    }

    void navigationKeepsTheDrawing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        circle("1", "0", "0");
        tool("Zoom")->trigger();
        tool("Point")->trigger();
        // The Menu item hides the window without clearing it. When shown again, the zoom read-out,
        // the Point panel and the work file are as they were.
        item("Menu")->trigger();
        QVERIFY(!w->isVisible());
        QCOMPARE(Windows::show(QStringLiteral("Form17")), static_cast<QWidget*>(w));
        QCOMPARE(label(16)->text(), QStringLiteral(" 2x"));
        QVERIFY(frame(3)->isVisible());
        QVERIFY(!fileBytes(kWork).isEmpty());
    }

    void enterPlacesIt() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // X and Y are filled first, then the size is typed into Text3; Return there places circle
        // 1 just as Place It would.
        fill({{1, "0"}, {2, "0"}});
        text(3)->setFocus();
        QTest::keyClicks(text(3), QStringLiteral("2"));
        QTest::keyClick(text(3), Qt::Key_Return);
        QCOMPARE(w->store().lastNumber(), 1);
    }

    void keyFilters_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("beeps");
        // Each row gives the box, its starting text, whether all of it is selected (otherwise the
        // cursor sits after the first character), the keys, the text afterwards, the expected
        // message with its style, and the beep count. A minus typed inside the text moves to the
        // front with one beep; a minus over a full selection replaces the text silently.
        QTest::newRow("minus prefixes") << 6 << "12" << false << "-" << "-12" << "" << 0 << 1;
        QTest::newRow("second minus") << 6 << "-12" << false << "-" << "-12"
                                      << "Only one instance of \"-\" allowed" << 0 << 1;
        // A second minus is refused with the same message in Text6 and Text1, but with a different
        // style in each.
        QTest::newRow("second minus in Text1") << 1 << "-12" << false << "-" << "-12"
                                               << "Only one instance of \"-\" allowed" << 48 << 1;
        QTest::newRow("minus over a selection") << 6 << "12" << true << "-" << "-" << "" << 0 << 0;
        // The size box Text3 takes one point and no minus. Text12 takes no point at all, and
        // letters are refused everywhere.
        QTest::newRow("second point in size") << 3 << "1.5" << false << "." << "1.5"
                                              << "Only one instance of \".\" allowed" << 0 << 1;
        QTest::newRow("minus in size") << 3 << "1.5" << false << "-" << "1.5" << "" << 0 << 1;
        QTest::newRow("point in an entity box") << 12 << "1" << false << "." << "1" << "" << 0 << 1;
        QTest::newRow("letter") << 10 << "1" << false << "a" << "1" << "" << 0 << 1;
        // "-1.5" typed into an empty Text11 enters whole, without a beep.
        QTest::newRow("digits") << 11 << "" << false << "-1.5" << "-1.5" << "" << 0 << 0;
    }
    void keyFilters() {
        QFETCH(int, box);
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(int, beeps);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The panel is picked from the box number: 1 to 3 is the circle panel, 4 to 9 the line
        // panel, 10 and 11 the point panel. Boxes above 11 open no panel.
        const char* panelTool = box <= 3 ? "Circle" : box <= 9 ? "Line" : "Point";
        if (box <= 11) tool(panelTool)->trigger();
        QLineEdit* b = text(box);
        // The box is made writable so the typed keys reach its filter.
        b->setReadOnly(false);
        b->setText(start);
        if (selectAll)
            b->selectAll();
        else
            b->setCursorPosition(1);
        QTest::keyClicks(b, keys);
        QCOMPARE(b->text(), after);
        QCOMPARE(platform->beeps, beeps);
        if (message.isEmpty()) {
            QVERIFY(platform->messages.isEmpty());
        } else {
            QCOMPARE(platform->messageTexts(), QStringList{message});
            QCOMPARE(platform->messages.first().style, style);
        }
    }

    void boxesLimitTheirLength() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // The X and size boxes take 26 characters, Text12 only five.
        QCOMPARE(text(1)->maxLength(), 26);
        QCOMPARE(text(3)->maxLength(), 26);
        QCOMPARE(text(12)->maxLength(), 5);
        // Illegal characters never enter, whatever way they come.
        text(1)->setFocus();
        // Inserting "1a" leaves the box empty: the whole insertion is refused, not just the
        // letter.
        text(1)->insert(QStringLiteral("1a"));
        QCOMPARE(text(1)->text(), QString());
    }

    void boxesSelectAllOnFocusWithoutBecomingTheFocusedBox() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // focusedBox is first set to another box's name, to show that tabbing into Text3 selects
        // its text without writing focusedBox.
        globals().focusedBox = QStringLiteral("Text7");
        text(3)->setText(QStringLiteral("12"));
        text(1)->setFocus(Qt::TabFocusReason);
        text(3)->setFocus(Qt::TabFocusReason);
        QVERIFY(text(3)->hasFocus());
        QCOMPARE(text(3)->selectedText(), QStringLiteral("12"));
        QCOMPARE(globals().focusedBox, QStringLiteral("Text7"));
        // The next digit replaces the whole text.
        QTest::keyClicks(text(3), QStringLiteral("4"));
        QCOMPARE(text(3)->text(), QStringLiteral("4"));
    }

    void workFilesHeldElsewhereKeepTheWindowShut() {
        mx::test::PlatformScope platform;
        QLockFile other(GeometryWindow::workFilesLockPath());
        // A lock on the work files' lock path is taken first. Showing Form17 then fails with one
        // warning and leaves the existing work file untouched.
        QVERIFY(other.tryLock(0));
        writeBytes(kWork, "another run's drawing\r\n");
        QVERIFY(!Windows::show(QStringLiteral("Form17")));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages.first().text.contains(QStringLiteral("in use by another run")));
        QCOMPARE(platform->messages.first().style, 48);
        QCOMPARE(fileBytes(kWork), QByteArray("another run's drawing\r\n"));
        // Once the lock is released, the window opens and empties the work file as usual.
        other.unlock();
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
        // The lock lies outside the working directory.
        QVERIFY(!GeometryWindow::workFilesLockPath().startsWith(QDir::currentPath()));
    }

    void uncreatableWorkFileKeepsTheWindowShut() {
        mx::test::PlatformScope platform;
        // A directory with the work file's name makes creating the file fail, so the window stays
        // shut and its one message begins with the creation error.
        QVERIFY(QDir().mkdir(kWork));
        QVERIFY(!Windows::show(QStringLiteral("Form17")));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages.first().text.startsWith(
            QStringLiteral("The work file \"geometry.dat\" could not be created:")));
    }

    void ctrlVInABoxBeepsWhileSaveAsIsDisabled() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // With "123" on the clipboard, Ctrl+V in Text1 leaves "5" and beeps. No drawing exists, so
        // Save As is disabled.
        QGuiApplication::clipboard()->setText(QStringLiteral("123"));
        text(1)->setText(QStringLiteral("5"));
        text(1)->setFocus();
        QTest::keyClick(text(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(1)->text(), QStringLiteral("5"));
        QCOMPARE(platform->beeps, 1);
    }

    void connectFollowsTheRecordsAfterALayout() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // One circle leaves Connect disabled; a second circle enables it.
        circle("1", "0", "0");
        QVERIFY(!tool("Connect")->isEnabled());
        fill({{1, "1"}});
        command(1)->click();
        QVERIFY(tool("Connect")->isEnabled());
        // After New, a 15-pixel resize follows, and the test polls until Connect is disabled
        // again, matching the emptied records.
        item("NewGeo")->trigger();
        w->resize(w->width(), w->height() + 15);
        QTRY_VERIFY(!tool("Connect")->isEnabled());
    }

    void fullDrawingScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // AutoFit is turned on, then 12 circles, 14 lines and 14 points fill every capacity: 40
        // entities, each with its number label.
        item("AutoFit")->trigger();
        // The circles grow from diameter 0.5 in steps of 0.1 on a grid of four columns by three
        // rows, two units apart.
        for (int i = 0; i < 12; ++i)
            circle(QByteArray::number(0.5 + 0.1 * i).constData(), QByteArray::number(i % 4 * 2).constData(),
                   QByteArray::number(i / 4 * 2).constData());
        tool("Line")->trigger();
        // Every line runs from X -1 to X 7; start Y rises by 0.4 per line and end Y falls from 5
        // by 0.3 per line.
        for (int i = 0; i < 14; ++i)
            line(QByteArray::number(-1).constData(), QByteArray::number(i * 0.4).constData(), "7",
                 QByteArray::number(5 - i * 0.3).constData());
        tool("Point")->trigger();
        // The points lie every 0.5 along Y -1.
        for (int i = 0; i < 14; ++i)
            point(QByteArray::number(i * 0.5).constData(), "-1");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->store().lastNumber(), 40);
        QCOMPARE(picture()->labels().size(), 40);
        mx::test::saveScreenshot(w, QStringLiteral("geometry_full"));
    }
};

MENSUREX_TEST_MAIN(GeometryWindowTest)
#include "tst_geometrywindow.moc"
