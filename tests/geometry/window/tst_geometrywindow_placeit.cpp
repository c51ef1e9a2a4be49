// The geometry window driven by its controls' names on the offscreen
// platform: the state after loading, the tools, Place It for circles, lines
// and points with their messages and records, capacity, and a work file that
// cannot be written.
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

class GeometryPlaceItTest : public GeometryWindowDriver {
    Q_OBJECT

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    void stateAfterLoad() {
        mx::test::PlatformScope platform;
        writeBytes(kWork, "left over\r\n");
        writeBytes(QStringLiteral("aaaa.tmp"), "left over\r\n");
        QVERIFY(open());
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(QFile::exists(QStringLiteral("aaaa.tmp")));
        QCOMPARE(fileBytes(QStringLiteral("aaaa.tmp")), QByteArray());
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + QStringLiteral("Geometry"));
        QCOMPARE(w->client()->size(), twipsSize(7452, 6672));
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
        for (int n : {4, 5, 6, 7, 17, 18, 19, 20}) QVERIFY(!command(n)->isEnabled());
        QVERIFY(child<QRadioButton>(w, QStringLiteral("Option7"))->isChecked());
        QVERIFY(child<QRadioButton>(w, QStringLiteral("Option9"))->isChecked());
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(!combo(n)->isEditable());
            QCOMPARE(combo(n)->currentIndex(), -1);
            QCOMPARE(combo(n)->currentText(), QString());
        }
        for (int n = 1; n <= 17; ++n) QVERIFY(text(n));
        for (int n = 1; n <= 20; ++n) QVERIFY(command(n));
        for (int n = 1; n <= 11; ++n) QVERIFY(child<QRadioButton>(w, QStringLiteral("Option%1").arg(n)));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check1")));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("Check2")));
        for (const char* m : {"File", "Edit", "Units"}) QVERIFY(child<QMenu>(w, QString::fromLatin1(m)));
        for (const char* a : {"NewGeo", "OpenIt", "SaveAs", "Exit", "RemoveIt"}) QVERIFY(item(a));
        QCOMPARE(picture()->scaleWidth(), 4.475f);
        QCOMPARE(picture()->scaleHeight(), -2.391667f);
        // The crosshairs are the only drawing.
        QVERIFY(picture()->labels().isEmpty());
        QVERIFY(platform->messages.isEmpty());
        mx::test::saveScreenshot(w, QStringLiteral("geometry_empty"));
    }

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
        for (int n : {1, 2, 3, 4, 8, 10, 12}) {
            QCOMPARE(frame(n)->isVisible(), n == panel);
            QCOMPARE(frame(n)->isEnabled(), n == panel);
        }
        QVERIFY(button->isChecked());
        QCOMPARE(command(1)->text(), caption);
        QVERIFY(!tool("Delete")->isEnabled());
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
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 1.5"}, {43, "2"}, {71, "-3"}, {99, "Circle"}}));
        // Drawn and numbered at the left end of its horizontal diameter.
        QCOMPARE(labelsShown(), QStringList{" 1 "});
        const auto& l = picture()->labels().first();
        QVERIFY(qAbs(l.at.x() - (2 - 0.75 + 4.475f / 2)) < 1e-6);
        QVERIFY(qAbs(l.at.y() - (-3 + -2.391667f / 2)) < 1e-6);
        QVERIFY(item("SaveAs")->isEnabled());
        QVERIFY(tool("Zoom")->isEnabled());
        // The boxes keep their texts: a second circle needs only a new centre.
        QCOMPARE(text(3)->text(), QStringLiteral("1.50"));
        fill({{1, "-1"}});
        command(1)->click();
        QCOMPARE(w->store().lastNumber(), 2);
        QVERIFY(tool("Connect")->isEnabled());
    }

    void radiusMode() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        auto* check2 = child<QCheckBox>(w, QStringLiteral("Check2"));
        check2->click();
        QCOMPARE(label(4)->text(), QStringLiteral("Radius:"));
        circle("1", "0", "0");
        QCOMPARE(w->store().arrays().circleData[2], 1.0);
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}));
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
        QTest::newRow("no diameter") << "" << "1" << "1" << "What is the Diameter?" << 32 << "";
        QTest::newRow("diameter 0") << "0" << "1" << "1" << "What is the Diameter?" << 32 << "";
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
        circle("0.002", "-1.5", "0");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork),
                 record({{1, " 1"}, {15, " .002"}, {43, "-1.5"}, {71, "0"}, {99, "Circle"}}));
    }

    void lineRefusals_data() {
        QTest::addColumn<int>("empty");
        QTest::addColumn<QString>("message");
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
        QCOMPARE(text(empty)->text(), QStringLiteral("3."));
        QCOMPARE(fileBytes(kWork), QByteArray());
    }

    void lineChainAndIntersections() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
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
        fill({{6, "5"}, {7, "0"}, {8, "6"}, {9, "0"}});
        command(1)->click();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(combo(1)->count(), 1);
        QVERIFY(combo(1)->itemText(0).startsWith(QStringLiteral(" 1  ,  2 ")));
        // Line 3 (y = 0) meets line 1 at the origin and line 2 at (2, 0), outside 3.
        QCOMPARE(combo(2)->count(), 2);
        QCOMPARE(combo(2)->currentIndex(), 0);
        QVERIFY(!text(5)->text().isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("aaaa.tmp")));
    }

    void check1WaitsForCompleteBoxes() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        tool("Line")->trigger();
        w->activateWindow();
        fill({{6, "0"}, {7, "0"}, {8, "2"}});
        auto* check1 = child<QCheckBox>(w, QStringLiteral("Check1"));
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
        point("", "1");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is X at?")});
        platform->clearRecords();
        point("1", "-");
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Where is Y at?")});
        platform->clearRecords();
        point("1", "-1");
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(kWork), record({{1, " 1"}, {15, "1"}, {43, "-1"}, {71, "Point"}}));
        QCOMPARE(labelsShown(), QStringList{" 1 "});
    }

    void capacity_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("emptied");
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
        for (int n : emptied) QCOMPARE(text(n)->text(), QString());
        QCOMPARE(fileBytes(kWork), before);
        QCOMPARE(w->store().lastNumber(), count);
    }

    void unwritableWorkFileStoresNothing() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        w->store().setWriter([](const QString&, const QStringList&, QString* error) {
            if (error) *error = QStringLiteral("No space left on device");
            return false;
        });
        circle("1", "0", "0");
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                                            "geometry.dat: No space left on device")});
        QCOMPARE(platform->messages.first().style, 48);
        QVERIFY(picture()->labels().isEmpty());
        QCOMPARE(w->store().lastNumber(), 0);
        QCOMPARE(w->store().arrays().circleCount, 0);
        QCOMPARE(fileBytes(kWork), QByteArray());
        QVERIFY(!item("SaveAs")->isEnabled());
    }
};

MENSUREX_TEST_MAIN(GeometryPlaceItTest)
#include "tst_geometrywindow_placeit.moc"
