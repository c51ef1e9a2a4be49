// The polygon window driven by its controls' names: load state, the worked
// examples through the window, the parity handling and the sides limits, what
// each change empties, the figure and its overlay, the conversion of the
// dimension, .pgf files both ways, Save As failures, printing and screenshots.
#include <QClipboard>
#include <QDir>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <numbers>

#include "base/globals.h"
#include "widgets/picturebox.h"
#include "pdfinspect.h"
#include "controlsnapshot.h"
#include "polygonwindowdriver.h"

using mx::PictureBox;
using mx::test::fileBytes;
using mx::test::PolygonDriver;
using Given = PolygonDriver::Given;
using Wanted = PolygonDriver::Wanted;
using mx::test::writeBytes;

namespace {

const QColor kBlue(0, 0, 255);
// The recorded picture operations are filtered by colour: red for the dimension line and
// arrowheads, black for the overlay circle.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The tolerance is an absolute 1e-6 in twips, the units of the picture coordinates.
bool near(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }

}  // namespace

class TestPolygonWindow : public QObject {
    Q_OBJECT

private:
    // case_ is begun before each test and ended after it. begin returns the directory the test
    // writes its files in, and the platform collects the message boxes, beeps and dialog answers
    // of that test only.
    mx::test::ShopCase case_;
    mx::test::ScriptedPlatform& platform() { return case_.platform(); }
    QString dir_;

private slots:
    void init() { dir_ = case_.begin(); }
    void cleanup() { case_.end(); }

    void loadState();
    void optionsStayInTheirFrames_data();
    void optionsStayInTheirFrames();
    void workedExamples_data();
    void workedExamples();
    void outlines_data();
    void outlines();
    void overlay_data();
    void overlay();
    void parity();
    void sidesLimits_data();
    void sidesLimits();
    void whatChangesEmpty();
    void dimensionMissing();
    void tooLargeToCalculate_data();
    void tooLargeToCalculate();
    void units();
    void keyFilters();
    void saveBytes();
    void shortFiles();
    void openShowsTheDimensionFromItsStart_data();
    void openShowsTheDimensionFromItsStart();
    void typingAfterAPasteFollowsIt_data();
    void typingAfterAPasteFollowsIt();
    void refusedFiles_data();
    void refusedFiles();
    void saveAsRefusedAndFailing();
    void printWindow();
    void editedDimensionLeavesNothingToPrint();
    void unitsPopup();
    void screenshots();
};

void TestPolygonWindow::loadState()
{
    PolygonDriver w;
    QVERIFY(w.window);
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Polygons");
    QCOMPARE(w.combo()->currentText(), QString("6"));
    // The list holds 34 entries, one for each count from 3 to 36.
    QCOMPARE(w.combo()->count(), 34);
    QCOMPARE(w.combo()->itemText(0), QString("3"));
    QCOMPARE(w.combo()->itemText(33), QString("36"));
    QVERIFY(w.acrossFlatsOption()->isChecked() && w.acrossFlatsOption()->isEnabled());
    QVERIFY(!w.flatToCornerOption()->isEnabled());
    QVERIFY(w.inscribedOption()->isChecked());
    QCOMPARE(w.dimensionBox()->text(), QString());
    QCOMPARE(w.diameterBox()->text(), QString());
    QVERIFY(w.enabled("Inch2") && w.enabled("Mill2"));
    // The hexagon, corners straight up and down.
    QCOMPARE(w.outline().size(), 6);
    // The figure is centred at (1842, 1842) with corners on a 1200-twip circle. A hexagon has a
    // corner at 642 (1842 − 1200) and one at 3042 (1842 + 1200).
    bool up = false, down = false;
    for (const auto& op : w.outline()) {
        up = up || (near(op.to.x(), 1842) && near(op.to.y(), 642));
        down = down || (near(op.to.x(), 1842) && near(op.to.y(), 3042));
    }
    QVERIFY(up && down);
    // Each menu action must exist under its object name; the failure message names the missing
    // one.
    for (const char* name : {"OpenFile", "SaveFileAs", "Print", "ExitPgm", "Copy", "Paste", "Inch2MM", "MM2Inch",
                             "RIght", "Oblique", "Bolt", "Sine", "Geometry", "SpdFd", "WinCalc", "Menu", "About"})
        QVERIFY2(w.action(name), name);
    for (const char* name : {"Units", "Inch2", "Mill2"})
        QVERIFY2(w.menu(name), name);
    QCOMPARE(w.action("Menu")->shortcut(), QKeySequence("Ctrl+M"));
    QCOMPARE(w.action("Print")->shortcut(), QKeySequence("Ctrl+P"));
    QVERIFY(w.get<QWidget>("Picture2")->isHidden());
    // The focus leaving the sides box for the dimension picks nothing.
    QCOMPARE(w.focusName(), QString("Combo1"));
    w.type(w.dimensionBox(), "1");
    w.pressEnter();
    QCOMPARE(w.dimensionBox()->text(), QString("1"));
    QCOMPARE(w.diameterBox()->text(), QString("1.1547"));
}

// An option whose caption its given width cuts short is widened, but never
// past the frame that holds it, however large the font the system gives.
void TestPolygonWindow::optionsStayInTheirFrames_data()
{
    QTest::addColumn<int>("fontPixels");  // 0: the program's own font
    QTest::newRow("the program's font") << 0;
    QTest::newRow("a font too large for the frames") << 30;
}

void TestPolygonWindow::optionsStayInTheirFrames()
{
    QFETCH(int, fontPixels);
    const QFont programFont = QApplication::font();
    // The guard restores the font even when a QVERIFY returns early, so the large font cannot leak
    // into later tests.
    const auto restore = qScopeGuard([&] { QApplication::setFont(programFont); });
    if (fontPixels > 0) {
        QFont large = programFont;
        large.setPixelSize(fontPixels);
        QApplication::setFont(large);
    }
    PolygonDriver w;
    int cutShort = 0;
    const auto options = w.window->findChildren<QRadioButton*>();
    // Five radio buttons: three given kinds and two wanted circles.
    QCOMPARE(options.size(), 5);
    for (QRadioButton* option : options) {
        // The room is the parent frame's contents rectangle; each option's right edge must stay
        // inside it.
        const QRect room = option->parentWidget()->contentsRect();
        QVERIFY2(option->geometry().right() <= room.right(),
                 qPrintable(QStringLiteral("%1 reaches %2 in a frame whose room ends at %3")
                                .arg(option->objectName())
                                .arg(option->geometry().right())
                                .arg(room.right())));
        // An option narrower than its size hint has its caption cut short.
        cutShort += option->width() < option->sizeHint().width();
    }
    // The large font leaves some caption wider than its option can be.
    if (fontPixels > 0) QVERIFY(cutShort > 0);
}

void TestPolygonWindow::workedExamples_data()
{
    QTest::addColumn<QString>("sides");
    QTest::addColumn<Given>("given");  // the option of the given kind
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QString>("inscribed");
    QTest::addColumn<QString>("circumscribed");
    QTest::addColumn<QString>("area");
    QTest::newRow("hexagon across flats") << "6" << Given::AcrossFlats << "1" << "1.1547" << "1.0000" << "Area= .86603";
    QTest::newRow("square one flat") << "4" << Given::OneFlat << "1" << "1.4142" << "1.0000" << "Area= 1.00000";
    QTest::newRow("triangle flat to corner") << "3" << Given::FlatToCorner << "1.5" << "2.0000" << "1.0000" << "Area= 1.29904";
    QTest::newRow("triangle one flat") << "3" << Given::OneFlat << "1" << "1.1547" << ".5774" << "Area= .43301";
    QTest::newRow("pentagon flat to corner") << "5" << Given::FlatToCorner << "1" << "1.1056" << ".8944" << "Area= .72654";
    QTest::newRow("36 sides one flat") << "36" << Given::OneFlat << "10" << "114.7371" << "114.3005" << "Area= 10287.04707";
    QTest::newRow("hexagon 0") << "6" << Given::AcrossFlats << "0" << ".0000" << ".0000" << "Area= .00000";
}

void TestPolygonWindow::workedExamples()
{
    QFETCH(QString, sides);
    QFETCH(Given, given);
    QFETCH(QString, dimension);
    QFETCH(QString, inscribed);
    QFETCH(QString, circumscribed);
    QFETCH(QString, area);
    PolygonDriver w;
    // The driver sets the sides, the two options and the dimension and calculates; no message box
    // may follow.
    w.solve(sides, given, Wanted::Inscribed, dimension);
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.diameterBox()->text(), inscribed);
    QCOMPARE(w.areaLabel()->text(), area);
    // After a calculation the focus sits on Text2 with all of its text selected.
    QCOMPARE(w.focusName(), QString("Text2"));
    QVERIFY(w.focusWhollySelected());
    // Circumscribed: the option's change recalculates with the dimension kept.
    w.circumscribedOption()->click();
    // Clicking the other wanted option recalculates at once, keeping the dimension, and the area
    // does not change.
    QCOMPARE(w.dimensionBox()->text(), dimension);
    QCOMPARE(w.diameterBox()->text(), circumscribed);
    QCOMPARE(w.areaLabel()->text(), area);
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Polygons");
}

void TestPolygonWindow::outlines_data()
{
    QTest::addColumn<int>("sides");
    for (int n : {3, 4, 5, 6, 7, 12, 36})
        QTest::addRow("%d", n) << n;
}

void TestPolygonWindow::outlines()
{
    QFETCH(int, sides);
    PolygonDriver w;
    // Picking the count redraws the outline with no dimension, so only its shape is checked.
    w.pickSides(QString::number(sides));
    const auto outline = w.outline();
    QCOMPARE(outline.size(), sides);
    // A closed outline of equal sides, every corner on the circle of 1200 twips.
    for (int k = 0; k < sides; ++k) {
        const auto& op = outline[k];
        // Each corner must lie 1200 twips from the centre (1842, 1842).
        QVERIFY(near(std::hypot(op.to.x() - 1842, op.to.y() - 1842), 1200));
        // Each side is the chord 2 × 1200 × sin(π/n); for a square that is 1697.06.
        QVERIFY(near(std::hypot(op.to.x() - op.from.x(), op.to.y() - op.from.y()),
                     2400 * std::sin(std::numbers::pi / sides)));
        // Each side starts where the previous one ended. The index (k + sides − 1) % sides takes k
        // = 0 back to the last side, which checks that the outline is closed.
        QVERIFY(near(op.from.x(), outline[(k + sides - 1) % sides].to.x()));
    }
    double top = 1e9, left = 1e9, right = -1e9;
    for (const auto& op : outline) {
        top = std::min(top, op.to.y());
        left = std::min(left, op.to.x());
        right = std::max(right, op.to.x());
    }
    if (sides % 2 == 1) {
        // A corner straight up.
        QVERIFY(near(top, 642));
    } else {
        // Vertical flats left and right, across flats on the dimension line.
        QVERIFY(near(left, 1842 - 1200 * std::cos(std::numbers::pi / sides)));
        QVERIFY(near(right, 1842 + 1200 * std::cos(std::numbers::pi / sides)));
    }
}

void TestPolygonWindow::overlay_data()
{
    QTest::addColumn<QString>("sides");
    QTest::addColumn<Wanted>("wanted");
    QTest::addColumn<double>("radius");
    QTest::newRow("inscribed") << "6" << Wanted::Inscribed << 1200.0;
    QTest::newRow("circumscribed triangle") << "3" << Wanted::Circumscribed << 600.0;
    // For a square, 1200 × cos 45° = 848.53.
    QTest::newRow("circumscribed square") << "4" << Wanted::Circumscribed << 1200 * std::cos(std::numbers::pi / 4);
}

void TestPolygonWindow::overlay()
{
    QFETCH(QString, sides);
    QFETCH(Wanted, wanted);
    QFETCH(double, radius);
    PolygonDriver w;
    // A one-flat dimension of 2 works for both parities, so the rows differ only in the sides and
    // the wanted circle.
    w.solve(sides, Given::OneFlat, wanted, "2");
    const auto circles = w.ops(PictureBox::Op::Circle, kBlack);
    QCOMPARE(circles.size(), 1);
    QVERIFY(near(circles.first().radius, radius));
    QVERIFY(near(circles.first().from.x(), 1842) && near(circles.first().from.y(), 1842));
    // The dimension line and two closed arrowheads with their tips on the circle.
    const auto red = w.ops(PictureBox::Op::Line, kRed);
    QCOMPARE(red.size(), 7);
    // The line stops 150 twips short of the circle at each end, where the arrowheads begin.
    QVERIFY(near(red[0].from.x(), 1842 - radius + 150) && near(red[0].to.x(), 1842 + radius - 150));
    QVERIFY(near(red[1].from.x(), 1842 - radius) && near(red[1].to.y(), 1902));
    QVERIFY(near(red[2].to.x(), 1842 - radius + 150) && near(red[2].to.y(), 1782));
    QVERIFY(near(red[3].to.x(), 1842 - radius) && near(red[3].to.y(), 1842));
    QVERIFY(near(red[4].from.x(), 1842 + radius) && near(red[6].to.x(), 1842 + radius));
    // Calculating again draws the same overlay over itself.
    w.pressEnter();
    QCOMPARE(w.ops(PictureBox::Op::Circle, kBlack).size(), 2);
}

void TestPolygonWindow::parity()
{
    PolygonDriver w;
    // Five sides with Across Flats: flat to corner is taken, the dimension emptied.
    w.type(w.dimensionBox(), "2");
    w.pickSides("5");
    // Five sides cannot use across flats, so flat to corner is checked and enabled, and focus goes
    // to the dimension box, Text1.
    QVERIFY(w.flatToCornerOption()->isChecked() && w.flatToCornerOption()->isEnabled());
    QVERIFY(!w.acrossFlatsOption()->isChecked() && !w.acrossFlatsOption()->isEnabled());
    QCOMPARE(w.dimensionBox()->text(), QString());
    QCOMPARE(w.focusName(), QString("Text1"));
    // Back to an even number.
    w.pickSides("8");
    QVERIFY(w.acrossFlatsOption()->isChecked() && w.acrossFlatsOption()->isEnabled() && !w.flatToCornerOption()->isEnabled());
    // Across 1 Flat stays for either parity; only the flags change.
    w.oneFlatOption()->click();
    w.pickSides("7");
    QVERIFY(w.oneFlatOption()->isChecked());
    QVERIFY(!w.acrossFlatsOption()->isEnabled() && w.flatToCornerOption()->isEnabled());
    w.pickSides("10");
    QVERIFY(w.oneFlatOption()->isChecked());
    QVERIFY(w.acrossFlatsOption()->isEnabled() && !w.flatToCornerOption()->isEnabled());
}

void TestPolygonWindow::sidesLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<QString>("message");
    QTest::newRow("37 typed") << "37" << false << "Can Not Exceed 36 Sides!";
    QTest::newRow("2 at Calculate") << "2" << true << "The Number of Sides Must Be Greater Than 2!";
    QTest::newRow("0 at Calculate") << "0" << true << "The Number of Sides Must Be Greater Than 2!";
    QTest::newRow("empty at Calculate") << "" << true << "The Number of Sides Must Be Greater Than 2!";
}

void TestPolygonWindow::sidesLimits()
{
    QFETCH(QString, typed);
    QFETCH(bool, calculate);
    QFETCH(QString, message);
    PolygonDriver w;
    w.circumscribedOption()->click();
    // Only the first character is typed through the list. For 37 that draws a triangle; the 7 then
    // makes 37, which is refused at once without Calculate.
    w.typeInList(typed.left(1));
    if (typed == "37") {
        // After the "3" the triangle is drawn.
        QCOMPARE(w.outline().size(), 3);
        QTest::keyClicks(w.combo()->lineEdit(), typed.mid(1));
    } else {
        if (typed.size() > 1)
            QTest::keyClicks(w.combo()->lineEdit(), typed.mid(1));
        // Two sides or fewer: no figure, the options as they were.
        QVERIFY(w.picture()->ops().isEmpty());
        QVERIFY(w.acrossFlatsOption()->isChecked() && w.circumscribedOption()->isChecked());
        // The dimension is filled in, so at Calculate only the sides can fail.
        w.dimensionBox()->setText("1");
        mx::globals().focusedBox.clear();
    }
    if (calculate)
        w.pressEnter();
    // Exactly one message, of style 0, with at least one beep.
    QCOMPARE(platform().messageTexts(), QStringList{message});
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(platform().messages.first().title, QString("Mensurex"));
    QVERIFY(platform().beeps >= 1);
    // After the refusal the window is back to its start: six sides, a hexagon, empty boxes and
    // focus in Combo1.
    QCOMPARE(w.combo()->currentText(), QString("6"));
    QCOMPARE(w.outline().size(), 6);
    QCOMPARE(w.dimensionBox()->text(), QString());
    QCOMPARE(w.diameterBox()->text(), QString());
    QCOMPARE(w.focusName(), QString("Combo1"));
    // QTRY_VERIFY polls, since the whole-text selection may only settle after queued events.
    QTRY_VERIFY(w.focusWhollySelected());
    QVERIFY(w.enabled("Inch2") && w.enabled("Mill2"));
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Polygons");
}

void TestPolygonWindow::whatChangesEmpty()
{
    PolygonDriver w;
    w.solve("6", Given::AcrossFlats, Wanted::Inscribed, "1");
    QVERIFY(!w.areaLabel()->text().isEmpty());
    QCOMPARE(w.ops(PictureBox::Op::Circle, kBlack).size(), 1);
    // An edited dimension: result, area and overlay go.
    w.type(w.dimensionBox(), "12");
    QCOMPARE(w.diameterBox()->text(), QString());
    QCOMPARE(w.areaLabel()->text(), QString());
    QVERIFY(w.ops(PictureBox::Op::Circle, kBlack).isEmpty());
    QCOMPARE(w.outline().size(), 6);
    w.pressEnter();
    // 12 × 2 / √3 = 13.8564. The area is √3 / 2 × 144 = 124.7077, shown in full in the tooltip
    // with a leading space.
    QCOMPARE(w.diameterBox()->text(), QString("13.8564"));
    QCOMPARE(w.areaLabel()->toolTip(), QString(" 124.707658144959"));
    // A new number of sides empties the dimension too.
    w.typeInList("8");
    QCOMPARE(w.dimensionBox()->text(), QString());
    QCOMPARE(w.diameterBox()->text(), QString());
    QCOMPARE(w.outline().size(), 8);
    // Leaving the sides box for the dimension is no pick from the list.
    w.type(w.dimensionBox(), "2");
    w.pressEnter();
    QCOMPARE(w.dimensionBox()->text(), QString("2"));
    // 2 / cos 22.5° = 2.1648.
    QCOMPARE(w.diameterBox()->text(), QString("2.1648"));
}

void TestPolygonWindow::dimensionMissing()
{
    PolygonDriver w;
    w.pickSides("4");
    // Enter with no dimension: one message, one beep, and focus in the dimension box.
    w.pressEnter();
    QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(platform().beeps, 1);
    QCOMPARE(w.focusName(), QString("Text1"));
}

// A complete form whose result or area a double cannot hold: refused as too
// large, never shown as a number nor blamed on the form.
void TestPolygonWindow::tooLargeToCalculate_data()
{
    QTest::addColumn<QString>("sides");
    QTest::addColumn<Given>("given");
    QTest::addColumn<Wanted>("wanted");
    QTest::addColumn<QString>("dimension");
    // Across flats 1E+200: corners 1.15E+200 apart, but the area is 8.7E+399.
    QTest::newRow("hexagon 1e200 inscribed") << "6" << Given::AcrossFlats << Wanted::Inscribed << "1e200";
    QTest::newRow("hexagon 1e200 circumscribed") << "6" << Given::AcrossFlats << Wanted::Circumscribed << "1e200";
    QTest::newRow("hexagon 1e308") << "6" << Given::AcrossFlats << Wanted::Inscribed << "1e308";
    // R = 1e200 / (2 sin 36°) = 8.5e199, so the area is about 1.7e400.
    QTest::newRow("pentagon one flat 1e200") << "5" << Given::OneFlat << Wanted::Inscribed << "1e200";
    QTest::newRow("digits beyond a double") << "6" << Given::AcrossFlats << Wanted::Inscribed << "1" + QString(400, '0');
}

void TestPolygonWindow::tooLargeToCalculate()
{
    QFETCH(QString, sides);
    QFETCH(Given, given);
    QFETCH(Wanted, wanted);
    QFETCH(QString, dimension);
    PolygonDriver w;
    w.pickSides(sides);
    w.option(given)->click();
    w.option(wanted)->click();
    // The Paste action writes into the box named in focusedBox, here the dimension box Text1, as
    // the next check confirms.
    mx::globals().focusedBox = "Text1";
    QGuiApplication::clipboard()->setText(dimension);
    w.action("Paste")->trigger();
    QCOMPARE(w.dimensionBox()->text(), dimension);
    // The records are cleared so that only Enter's message and beep are counted.
    platform().clearRecords();
    w.pressEnter();
    QCOMPARE(platform().messageTexts(), QStringList{"The value is too large to calculate."});
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(platform().messages.first().title, QString("Mensurex"));
    QCOMPARE(platform().beeps, 1);
    // Both result fields stay empty and focus returns to the dimension box.
    QCOMPARE(w.diameterBox()->text(), QString());
    QCOMPARE(w.areaLabel()->text(), QString());
    QCOMPARE(w.focusName(), QString("Text1"));
    // The next dimension is worked out as usual.
    platform().clearRecords();
    w.solve("6", Given::AcrossFlats, Wanted::Inscribed, "1");
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.diameterBox()->text(), QString("1.1547"));
}

void TestPolygonWindow::units()
{
    PolygonDriver w;
    // Converting before any calculation asks for a complete form.
    w.action("Inch2MM")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    QCOMPARE(platform().messages.first().style, 0);
    platform().clearRecords();

    w.solve("6", Given::AcrossFlats, Wanted::Inscribed, "1");
    w.action("Inch2MM")->trigger();
    // 1 inch is 25.4 mm, written with fifteen decimals. The Inch2 menu is then disabled, so it
    // cannot convert twice.
    QCOMPARE(w.dimensionBox()->text(), QString("25.400000000000000"));
    QCOMPARE(w.figureUnitLabel()->text(), QString("Millimeters"));
    // The unit label is laid out at least as wide as its text needs.
    QVERIFY(w.figureUnitLabel()->width() >= w.figureUnitLabel()->sizeHint().width());
    QVERIFY(!w.enabled("Inch2") && w.enabled("Mill2"));
    // 25.4 x 2 / sqrt 3.
    QCOMPARE(w.diameterBox()->text(), QString("29.3294"));
    w.action("MM2Inch")->trigger();
    // Converting back restores 1 inch and its 1.1547, and the menu states swap.
    QCOMPARE(w.dimensionBox()->text(), QString("1.000000000000000"));
    QCOMPARE(w.figureUnitLabel()->text(), QString("Inches"));
    QVERIFY(w.enabled("Inch2") && !w.enabled("Mill2"));
    QCOMPARE(w.diameterBox()->text(), QString("1.1547"));
    // One more digit: the dimension counts as typed again.
    w.dimensionBox()->setFocus();
    w.dimensionBox()->end(false);
    QTest::keyClicks(w.dimensionBox(), "5");
    // Any typed digit makes the dimension a plain typed value: the unit label is emptied and both
    // menus are enabled again.
    QCOMPARE(w.figureUnitLabel()->text(), QString());
    QVERIFY(w.enabled("Inch2") && w.enabled("Mill2"));
    QVERIFY(platform().messages.isEmpty());
}

void TestPolygonWindow::keyFilters()
{
    PolygonDriver w;
    // x and . are refused in the sides list with one beep each and no message, leaving 12.
    w.typeInList("1x.2");
    QCOMPARE(w.combo()->currentText(), QString("12"));
    QCOMPARE(platform().beeps, 2);
    QVERIFY(platform().messages.isEmpty());
    w.type(w.dimensionBox(), "1.5");
    // A second decimal point is refused with a message of style 0, and the text stays 1.5.
    QTest::keyClicks(w.dimensionBox(), ".");
    QCOMPARE(platform().messageTexts(), QStringList{"Only one instance of \".\" allowed"});
    QCOMPARE(platform().messages.first().style, 0);
    QCOMPARE(w.dimensionBox()->text(), QString("1.5"));
}

void TestPolygonWindow::saveBytes()
{
    const QString path = QDir(dir_).filePath("poly.pgf");
    {
        PolygonDriver w;
        w.solve("5", Given::FlatToCorner, Wanted::Circumscribed, "1");
        QCOMPARE(w.diameterBox()->text(), QString(".8944"));
        // The save dialog takes the queued path; the V shortcut saves without any other prompt.
        platform().saveFileAnswers << path;
        w.shortcut(Qt::Key_V);
        // The file has seven CRLF lines: sides; inscribed, circumscribed, across flats, one flat
        // and flat to corner as truth values; then the dimension.
        QCOMPARE(fileBytes(path), QByteArray("5\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1\r\n"));
        w.window->close();
        // Deferred deletions are run so the closed window is gone before the next driver builds
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PolygonDriver w;
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(w.combo()->currentText(), QString("5"));
    QVERIFY(w.circumscribedOption()->isChecked() && w.flatToCornerOption()->isChecked());
    QCOMPARE(w.dimensionBox()->text(), QString("1"));
    QCOMPARE(w.diameterBox()->text(), QString(".8944"));
    // After an open the title shows the file's path. A calculation puts the usual title back.
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + path);
    w.pressEnter();
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Polygons");

    // Truth values in any case or as numbers.
    writeBytes(path, "8\r\n-1\r\n0\r\ntrue\r\nFALSE\r\nfalse\r\n2\n");
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QVERIFY(w.inscribedOption()->isChecked() && w.acrossFlatsOption()->isChecked());
    // 2 / cos 22.5.
    QCOMPARE(w.diameterBox()->text(), QString("2.1648"));
}

void TestPolygonWindow::shortFiles()
{
    // An empty line ends the reading; what came before is placed and calculated.
    PolygonDriver w;
    const QString path = QDir(dir_).filePath("short.pgf");
    // The empty fourth line ends the reading. Unlike a file cut short at its end, which
    // refusedFiles shows is refused, the lines before it are kept.
    writeBytes(path, "4\r\nFalse\r\nTrue\r\n\r\nFalse\r\n");
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QCOMPARE(w.combo()->currentText(), QString("4"));
    QVERIFY(w.circumscribedOption()->isChecked());
    QCOMPARE(w.dimensionBox()->text(), QString());
    // The calculation asks for the dimension.
    QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + path);
}

// A converted dimension, longer than its box, saved and opened into the
// window: each time the box shows it from its first figures, also when the
// file gives it the very text it holds (opened right after saving, or again).
void TestPolygonWindow::openShowsTheDimensionFromItsStart_data()
{
    // When the dimension is typed anew, the box holds other text before the open; otherwise it
    // already holds the very text the file gives.
    QTest::addColumn<bool>("typedAnew");  // the inch dimension typed again and calculated before opening
    QTest::addColumn<int>("opens");
    QTest::newRow("over another dimension") << true << 1;
    QTest::newRow("over the same dimension") << false << 1;
    QTest::newRow("opened again") << true << 2;
}

void TestPolygonWindow::openShowsTheDimensionFromItsStart()
{
    QFETCH(bool, typedAnew);
    QFETCH(int, opens);
    PolygonDriver w;
    // 2.375 inches becomes 60.325000000000000 mm after the conversion, eighteen characters, too
    // long for the box.
    w.solve("8", Given::AcrossFlats, Wanted::Inscribed, "2.375");
    w.action("Inch2MM")->trigger();
    const QString path = QDir(dir_).filePath("octagon.pgf");
    platform().saveFileAnswers << path;
    w.action("SaveFileAs")->trigger();
    QVERIFY(QFile::exists(path));
    if (typedAnew) {
        w.type(w.dimensionBox(), "2.375");
        w.pressEnter();
    }
    for (int i = 0; i < opens; ++i) {
        platform().openFileAnswers << path;
        w.action("OpenFile")->trigger();
    }
    QVERIFY(platform().messages.isEmpty());
    QLineEdit* box = w.dimensionBox();
    // 2.375 inches in millimetres, to fifteen decimals.
    QCOMPARE(box->text(), QString("60.325000000000000"));
    // The text does not fit, so the caret at 0 and a view from the start are both needed.
    QVERIFY(!PolygonDriver::shownWhole(box));
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(PolygonDriver::shownFromStart(box));
}

// The Edit menu's Paste leaves the caret after what it put in, so the keys
// typed next follow it; a dimension opened from a file shows from its start,
// also when the file is opened a second time.
void TestPolygonWindow::typingAfterAPasteFollowsIt_data()
{
    QTest::addColumn<QString>("how");  // "paste" over 2.5, or "open twice"
    QTest::addColumn<QString>("value");  // pasted; or the inch dimension saved as millimetres
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("dimension");  // the box's text then
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<QString>("diameter");  // after Enter ("": not asked)
    // A hexagon across flats, its circle through the corners: 2 / sqrt(3) times the dimension.
    QTest::newRow("a paste of 3, then 1") << "paste" << "3" << "1" << "31" << 2 << true << "35.7957";
    QTest::newRow("a paste of 2.5, then 1") << "paste" << "2.5" << "1" << "2.51" << 4 << true << "2.8983";
    // A paste longer than the box leaves the caret at its end, 18, so the view scrolls away from
    // the start. 60.325 × 1.1547 = 69.6573.
    QTest::newRow("a paste longer than the box")
        << "paste" << "60.325000000000000" << "" << "60.325000000000000" << 18 << false << "69.6573";
    QTest::newRow("a second Open") << "open twice" << "2.375" << "" << "60.325000000000000" << 0 << true << "";
}

void TestPolygonWindow::typingAfterAPasteFollowsIt()
{
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(QString, dimension);
    QFETCH(int, caret);
    QFETCH(bool, fromStart);
    QFETCH(QString, diameter);
    PolygonDriver w;
    QLineEdit* box = w.dimensionBox();
    if (how == "paste") {
        w.solve("6", Given::AcrossFlats, Wanted::Inscribed, "2.5");
        w.paste("Text1", value);
        QTest::keyClicks(box, typed);
        QVERIFY(!mx::test::saveScreenshot(w.window, PolygonDriver::screenshotName("polygon-paste-")).isEmpty());
    } else {
        w.solve("6", Given::AcrossFlats, Wanted::Inscribed, value);
        w.action("Inch2MM")->trigger();
        const QString path = QDir(dir_).filePath("hexagon.pgf");
        platform().saveFileAnswers << path;
        w.action("SaveFileAs")->trigger();
        // Two queued answers, one for each Open.
        platform().openFileAnswers << path << path;
        w.action("OpenFile")->trigger();
        w.action("OpenFile")->trigger();
    }
    QVERIFY(platform().messages.isEmpty());
    QCOMPARE(box->text(), dimension);
    QCOMPARE(box->cursorPosition(), caret);
    QCOMPARE(PolygonDriver::shownFromStart(box), fromStart);
    if (diameter.isEmpty()) return;
    w.pressEnter();
    QCOMPARE(w.diameterBox()->text(), diameter);
}

void TestPolygonWindow::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // %1: the file
    // Both messages name the file through %1 and are checked with style 48, unlike the style 0 of
    // form messages.
    const QString cut = "The file \"%1\" is incomplete: its last group of 7 lines is cut short.\nNothing was changed.";
    const QString bad = "The file \"%1\" holds values this window cannot use.\nNothing was changed.";
    QTest::newRow("fewer than seven lines") << QByteArray("4\r\nFalse\r\nTrue\r\n") << cut;
    QTest::newRow("no truth value") << QByteArray("9\r\nMaybe\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1\r\n") << bad;
    // Thirty-seven sides is beyond the window's limit, so a well-formed file is still refused.
    QTest::newRow("37 sides") << QByteArray("37\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n1\r\n") << bad;
    QTest::newRow("escape in the dimension")
        << QByteArray("6\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n\x1b[1\r\n") << bad;
}

// A refused file leaves the sides, the options, the dimension, the result
// and the area as they were.
void TestPolygonWindow::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    PolygonDriver w;
    w.solve("8", Given::AcrossFlats, Wanted::Inscribed, "2");
    QCOMPARE(w.diameterBox()->text(), QString("2.1648"));
    // The snapshot of all controls before the open must equal the one after it.
    const QStringList before = mx::test::controlsSnapshot(w.window);
    const QString path = QDir(dir_).filePath("refused.pgf");
    writeBytes(path, bytes);
    platform().clearRecords();
    platform().openFileAnswers << path;
    w.action("OpenFile")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{message.arg(path)});
    QCOMPARE(platform().messages.first().style, 48);
    QCOMPARE(platform().beeps, 1);
    QCOMPARE(mx::test::controlsSnapshot(w.window), before);
    // The title never took the refused path, so a calculation leaves the usual title.
    w.pressEnter();
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + "Solutions To Polygons");
}

void TestPolygonWindow::saveAsRefusedAndFailing()
{
    PolygonDriver w;
    // Typed but not calculated: refused.
    w.type(w.dimensionBox(), "1");
    // The path lies in a folder that does not exist, so the save itself fails after the refusal
    // case.
    mx::test::checkSaveAsFailures(w, platform(), QDir(dir_).filePath("no/such/poly.pgf"), "Solutions To Polygons");
}

void TestPolygonWindow::printWindow()
{
    PolygonDriver w;
    w.action("Print")->trigger();
    // Before any calculation Print only shows a message and opens no print dialog.
    QCOMPARE(platform().messageTexts(), QStringList{"Nothing to Print!"});
    QCOMPARE(platform().printDialogs, 0);
    // The page is read back with poppler's tools; without them the rest is skipped.
    if (!mx::test::pdf::havePoppler())
        QSKIP("poppler's tools are needed to read the printed pages");
    w.solve("6", Given::AcrossFlats, Wanted::Circumscribed, "1");
    const QString file = QDir(dir_).filePath("poly.pdf");
    platform().printerScript = mx::test::pdf::printToPdf(file, 1);
    w.action("Print")->trigger();
    QCOMPARE(mx::test::pdf::pdfPages(file), 1);
    mx::test::keepPrint(file, "polygon-print");
    const QImage page = mx::test::pdf::renderPage(file);
    const QRect ink = mx::test::pdf::inkBox(page);
    QVERIFY(!ink.isEmpty());
    // Ink that touches neither side edge means the drawing fits the page's width.
    QVERIFY(ink.left() > 0 && ink.right() < page.width() - 1);
}

// The diameter that stood before the dimension changed is gone: printing and
// saving refuse again, as before the first calculation.
void TestPolygonWindow::editedDimensionLeavesNothingToPrint()
{
    PolygonDriver w;
    w.solve("6", Given::AcrossFlats, Wanted::Circumscribed, "1");
    QVERIFY(!w.diameterBox()->text().isEmpty());
    // Typing a new dimension drops the diameter, so both Print and Save As refuse.
    w.type(w.dimensionBox(), "2");
    QVERIFY(w.diameterBox()->text().isEmpty());
    platform().clearRecords();
    w.action("Print")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{"Nothing to Print!"});
    QCOMPARE(platform().printDialogs, 0);
    platform().clearRecords();
    w.action("SaveFileAs")->trigger();
    QCOMPARE(platform().messageTexts(), QStringList{"The Form Has Not Been Completed!"});
    // No file filters are recorded, so no save dialog was opened.
    QVERIFY(platform().fileFilters.isEmpty());
}

void TestPolygonWindow::unitsPopup()
{
    PolygonDriver w;
    // A right-button release over the picture must pop up the Units menu.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(10, 200), w.picture()->mapToGlobal(QPointF(10, 200)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.picture(), &event);
    // QTRY_VERIFY waits for the popup to show; it is closed again so it does not stay open.
    QTRY_VERIFY(w.menu("Units")->isVisible());
    w.menu("Units")->close();
}

void TestPolygonWindow::screenshots()
{
    struct Shot {
        const char* sides;
        Given given;
        Wanted wanted;
        const char* dimension;
        const char* name;
    };
    // One shot is taken for each wanted circle of a triangle, a hexagon and 36 sides, each solved
    // without a message.
    for (const Shot& s : {Shot{"3", Given::FlatToCorner, Wanted::Inscribed, "1.5", "polygon-3-inscribed"}, Shot{"3", Given::OneFlat, Wanted::Circumscribed, "1", "polygon-3-circumscribed"},
                          Shot{"6", Given::AcrossFlats, Wanted::Inscribed, "1", "polygon-6-inscribed"}, Shot{"6", Given::AcrossFlats, Wanted::Circumscribed, "1", "polygon-6-circumscribed"},
                          Shot{"36", Given::OneFlat, Wanted::Inscribed, "10", "polygon-36-inscribed"},
                          Shot{"36", Given::OneFlat, Wanted::Circumscribed, "10", "polygon-36-circumscribed"}}) {
        PolygonDriver w;
        w.solve(s.sides, s.given, s.wanted, s.dimension);
        QVERIFY(platform().messages.isEmpty());
        QVERIFY(!mx::test::saveScreenshot(w.window, s.name).isEmpty());
    }
    PolygonDriver w;
    w.solve("6", Given::AcrossFlats, Wanted::Inscribed, "1");
    // A last shot shows the hexagon after its conversion to millimetres.
    w.action("Inch2MM")->trigger();
    QVERIFY(!mx::test::saveScreenshot(w.window, "polygon-6-millimeters").isEmpty());
}

MENSUREX_TEST_MAIN(TestPolygonWindow)
#include "tst_polygonwindow.moc"
