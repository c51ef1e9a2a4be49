// Every box a window fills shows its value whole, or else from its first
// character: results, converted inputs, inputs opened from a file, values a
// dialog writes back. Each row opens a window, brings the longest value the
// box realistically gets through the window's own keys, menus, files and
// dialogs, and reads what the box shows.
#include <QDialog>
#include <QFontMetrics>
#include <QTest>
#include <functional>

#include "calculatorwindowdriver.h"
#include "testfiles.h"
#include "testsupport.h"

using mx::test::CalculatorWindowDriver;

namespace {

using Fill = std::function<void(CalculatorWindowDriver&)>;

// Shorthands for the driver's two checks, used by both tests below.
bool shownFromStart(QLineEdit* box) { return CalculatorWindowDriver::shownFromStart(box); }
bool shownWhole(const QLineEdit* box) { return CalculatorWindowDriver::shownWhole(box); }

// The shown siblings whose places meet the box's.
QStringList overlappedSiblings(const QLineEdit* box) {
    // Names of the shown, named sibling widgets whose rectangles meet the box's; a box with no
    // parent gives an empty list.
    QStringList names;
    if (!box->parentWidget()) return names;
    for (const QObject* o : box->parentWidget()->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // Skipped: the box itself, top-level windows, hidden widgets, and widgets without a name,
        // which could not be reported.
        if (!w || w == box || w->isWindow() || !w->isVisible() || w->objectName().isEmpty()) continue;
        if (w->geometry().intersects(box->geometry())) names << w->objectName();
    }
    // Sorted, so that the lists taken before and after filling compare equal whatever order the
    // parent keeps its children in.
    names.sort();
    return names;
}

// --- What the user does ---

void typeAndEnter(CalculatorWindowDriver& d, const QList<std::pair<QString, QString>>& values) {
    // Every value is typed first and Enter pressed once, so the window calculates with all its
    // inputs in place.
    for (const auto& [box, text] : values) d.type(box, text);
    d.pressEnter();
}

// Opens a file of these bytes through the window's Open item.
void openFile(CalculatorWindowDriver& d, const QString& name, const QByteArray& bytes) {
    // The file is written under the current directory, and its path is queued as the answer of the
    // next open-file dialog before Open is triggered.
    const QString path = QDir::current().filePath(name);
    mx::test::writeBytes(path, bytes);
    CalculatorWindowDriver::platform().openFileAnswers << path;
    d.trigger(QStringLiteral("OpenFile"));
}

// Ticks the check box that opens "Add Minutes And Seconds" and fills the dialog.
void addMinutesSeconds(CalculatorWindowDriver& d, const QString& check, const QString& degrees,
                       const QString& minutes, const QString& seconds) {
    // Scripted before the click, because ticking the check box opens the dialog modally and the
    // script must already be waiting.
    CalculatorWindowDriver::scriptNextDialog([=](QDialog& dialog) {
        const QList<std::pair<QString, QString>> values{{"Text1", degrees}, {"Text2", minutes}, {"Text3", seconds}};
        for (const auto& [name, text] : values) {
            QLineEdit* box = mx::test::child<QLineEdit>(&dialog, name);
            // Focus, select all, then type: each box's text is replaced the way a user replaces
            // it.
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(mx::test::child<QPushButton>(&dialog, QStringLiteral("Command1")), Qt::LeftButton);
    });
    d.click(check);
}

// The round-numbers dialog is answered with 15 places before the item that opens it is triggered.
void roundTo15(CalculatorWindowDriver& d, const QString& item) {
    CalculatorWindowDriver::scriptNextDialog(mx::test::chooseRoundNumbers(QStringLiteral("15")));
    d.trigger(item);
}

// The speeds and feeds of a long cut: 100 surface feet a minute, .004 a tooth,
// a half-inch cutter of two teeth, 100 cuts of 600 inches: 163 h 37 min 29 s.
void longCut(CalculatorWindowDriver& d) {
    // The values go in the order the comment above names them. By the usual formulas, 100 × 12 /
    // (π × .5) ≈ 763.9 rpm, × .004 × 2 ≈ 6.11 in/min, and 60000 in / 6.11 ≈ 9817.5 min = 163 h 37
    // min 29 s.
    typeAndEnter(d, {{"Text3", "100"}, {"Text4", ".004"}, {"Text5", ".5"}, {"Text6", "2"},
                     {"Text14", "600"}, {"Text15", "100"}});
}

// The largest figures of every result: a tiny cutter at a high speed with
// many teeth, a wide deep cut and a large power constant.
void largestFeeds(CalculatorWindowDriver& d) {
    typeAndEnter(d, {{"Text3", "2000"}, {"Text4", ".01"}, {"Text5", ".01"}, {"Text6", "8"}, {"Text7", "1.5"},
                     {"Text8", "2.5"}, {"Text9", "2.5"}, {"Text14", "1"}, {"Text15", "1"}});
}

// Two lines that would meet far to the left of both.
void farMeetingPoint(CalculatorWindowDriver& d) {
    d.trigger(QStringLiteral("Line"));
    // The first line runs from (0, 0) to (1, 0), along the x axis; the second stands upright at x
    // = -12345.678901, so they meet at X -12345.678901, Y 0, the row's expected text.
    for (const auto& line : {std::array<const char*, 4>{"0", "0", "1", "0"},
                             std::array<const char*, 4>{"-12345.678901", "1", "-12345.678901", "2"}}) {
        const char* names[] = {"Text6", "Text7", "Text8", "Text9"};
        for (int i = 0; i < 4; ++i) d.type(QString::fromLatin1(names[i]), QString::fromLatin1(line[std::size_t(i)]));
        // Command1 enters each line in turn before the meeting point is asked for.
        d.click(QStringLiteral("Command1"));
    }
    d.trigger(QStringLiteral("PotInt"));
}

// Two lines a hair from parallel, 1E+20 apart, meeting some 1E+26 down and
// to the left: a meeting point longer than its box can show even grown.
void fartherMeetingPoint(CalculatorWindowDriver& d) {
    d.trigger(QStringLiteral("Line"));
    // The second line climbs 10000010000 over 1E+10, a slope of 1.000001, from y = 1E+20; against
    // y = x that gives x = -1E+20 / .000001 = -1E+26.
    for (const auto& line : {std::array<const char*, 4>{"0", "0", "1", "1"},
                             std::array<const char*, 4>{"0", "100000000000000000000", "10000000000",
                                                        "100000000010000010000"}}) {
        const char* names[] = {"Text6", "Text7", "Text8", "Text9"};
        for (int i = 0; i < 4; ++i) d.type(QString::fromLatin1(names[i]), QString::fromLatin1(line[std::size_t(i)]));
        d.click(QStringLiteral("Command1"));
    }
    d.trigger(QStringLiteral("PotInt"));
}

}  // namespace

// Registered as a metatype so Fill can be a QTest data column.
Q_DECLARE_METATYPE(Fill)

class TestBoxesShownWhole : public QObject {
    Q_OBJECT

    mx::test::CalculatorWindowCase case_;

private slots:
    // begin and end bracket every test function and every data row alike.
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void filledBoxes_data();
    void filledBoxes();
    void typedBoxKeepsTheUsersScroll();
};

void TestBoxesShownWhole::filledBoxes_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<Fill>("fill");
    // The value the row must have written (so that it is a long one): exactly,
    // or, when empty, at least minLength characters.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("minLength");
    // A result box the layout leaves room for: it must show its value whole.
    QTest::addColumn<bool>("whole");

    // 600 inches at 25.4 mm each, written with 15 decimals; side c's 12700 is 500 × 25.4 in the
    // same way.
    const QString mm600 = QStringLiteral("15240.000000000000000");

    // --- Speeds and feeds ---
    QTest::newRow("feeds: time in cut of 163 hours") << "Form19" << "Text13" << Fill(longCut) << "163:37:29" << 0 << true;
    QTest::newRow("feeds: length of cut, 600 inches converted")
        << "Form19" << "Text14" << Fill([](CalculatorWindowDriver& d) {
               longCut(d);
               d.trigger(QStringLiteral("ConvDat"));
           })
        << "15240.0000" << 0 << false;
    // The four largest feed results have no fixed text here, only a length of at least 7, and must
    // fit whole.
    for (const char* box : {"Text10", "Text11", "Text12", "Text16"})
        QTest::addRow("feeds: largest %s", box) << "Form19" << box << Fill(largestFeeds) << "" << 7 << true;

    // --- Right triangles ---
    const Fill rightInMillimetres = [](CalculatorWindowDriver& d) {
        d.pick(QStringLiteral("Side b and side c"));
        typeAndEnter(d, {{"Text1", "600"}, {"Text2", "500"}});
        d.trigger(QStringLiteral("Inches2Millimeters"));
    };
    QTest::newRow("right triangle: side b converted") << "Form1" << "Text1" << rightInMillimetres << mm600 << 0 << false;
    QTest::newRow("right triangle: side c converted")
        << "Form1" << "Text2" << rightInMillimetres << "12700.000000000000000" << 0 << false;
    // Rounding to 15 places is chosen before the inputs are typed, so side a, about 99534, is
    // calculated with 15 decimals, some 21 characters.
    QTest::newRow("right triangle: side a at 15 places") << "Form1" << "Text6" << Fill([](CalculatorWindowDriver& d) {
        roundTo15(d, QStringLiteral("RN"));
        d.pick(QStringLiteral("Side b and side c"));
        typeAndEnter(d, {{"Text1", "98765.4321"}, {"Text2", "12345.6789"}});
    }) << "" << 16 << true;
    QTest::newRow("right triangle: inputs from a file") << "Form1" << "Text2" << Fill([](CalculatorWindowDriver& d) {
        // The file holds the chosen pair on its first line, then the values one per line with CR
        // LF breaks; Text2 gets the second value.
        openFile(d, QStringLiteral("long.rgt"), "Side b and side c\r\n12345.6789012345\r\n98765.4321098765\r\n");
    }) << "98765.4321098765" << 0 << false;
    QTest::newRow("right triangle: angle from minutes and seconds")
        << "Form1" << "Text2" << Fill([](CalculatorWindowDriver& d) {
               d.pick(QStringLiteral("Angle B and side a"));
               d.type(QStringLiteral("Text1"), QStringLiteral("10"));
               d.type(QStringLiteral("Text2"), QStringLiteral("45"));
               // 45° 59' 59.999999" is 45 + 59/60 + 59.999999/3600 = 45.9999999997222, the value
               // expected in Text2.
               addMinutesSeconds(d, QStringLiteral("Check1"), QStringLiteral("45"), QStringLiteral("59"),
                                 QStringLiteral("59.999999"));
           })
        << "45.9999999997222" << 0 << false;

    // --- Oblique triangles ---
    QTest::newRow("oblique triangle: side converted") << "Form2" << "Text3" << Fill([](CalculatorWindowDriver& d) {
        d.pick(QStringLiteral("Side a, side b, side c"));
        typeAndEnter(d, {{"Text1", "500"}, {"Text2", "400"}, {"Text3", "600"}});
        d.trigger(QStringLiteral("Inches2Millimeters"));
    }) << mm600 << 0 << false;
    QTest::newRow("oblique triangle: inputs from a file") << "Form2" << "Text2" << Fill([](CalculatorWindowDriver& d) {
        openFile(d, QStringLiteral("long.obl"),
                 "Side a, side b, side c\r\n12345.6789012345\r\n11111.1111111111\r\n9876.54321098765\r\n");
    }) << "11111.1111111111" << 0 << false;

    // --- Bolt circles ---
    QTest::newRow("bolt circle: diameter converted") << "Form8" << "Text3" << Fill([](CalculatorWindowDriver& d) {
        typeAndEnter(d, {{"Text1", "1"}, {"Text2", "2"}, {"Text3", "600"}, {"Text4", "8"}, {"Text5", "10"}});
        d.trigger(QStringLiteral("Inches2Millimeters"));
    }) << mm600 << 0 << false;
    QTest::newRow("bolt circle: centre from a file") << "Form8" << "Text1" << Fill([](CalculatorWindowDriver& d) {
        // A bolt circle file holds six lines, the centre's first value first.
        openFile(d, QStringLiteral("long.bcf"),
                 "-12345.6789012345\r\n12345.6789012345\r\n600.123456789012\r\n8\r\n22.5\r\n 0 \r\n");
    }) << "-12345.6789012345" << 0 << false;
    QTest::newRow("bolt circle: start angle from minutes and seconds")
        << "Form8" << "Text5" << Fill([](CalculatorWindowDriver& d) {
               d.type(QStringLiteral("Text5"), QStringLiteral("22"));
               addMinutesSeconds(d, QStringLiteral("Check2"), QStringLiteral("22"), QStringLiteral("59"),
                                 QStringLiteral("59.999999"));
           })
        << "22.9999999997222" << 0 << false;

    // --- Sine plates ---
    QTest::newRow("sine plate: buildup at 15 places") << "Form12" << "Text3" << Fill([](CalculatorWindowDriver& d) {
        d.type(QStringLiteral("Text1"), QStringLiteral("44.999"));
        roundTo15(d, QStringLiteral("RoundNumbers"));
    }) << "" << 16 << true;
    QTest::newRow("sine plate: angle from a file") << "Form12" << "Text1" << Fill([](CalculatorWindowDriver& d) {
        openFile(d, QStringLiteral("long.sin"), "5\"\r\nTrue\r\nFalse\r\n45.9999999997222\r\n\r\n");
    }) << "45.9999999997222" << 0 << false;
    QTest::newRow("sine plate: angle from minutes and seconds")
        << "Form12" << "Text1" << Fill([](CalculatorWindowDriver& d) {
               d.type(QStringLiteral("Text1"), QStringLiteral("30"));
               addMinutesSeconds(d, QStringLiteral("Check1"), QStringLiteral("30"), QStringLiteral("59"),
                                 QStringLiteral("59.999999"));
           })
        << "30.9999999997222" << 0 << false;

    // --- Polygons ---
    QTest::newRow("polygon: diameter") << "Form16" << "Text2" << Fill([](CalculatorWindowDriver& d) {
        typeAndEnter(d, {{"Text1", "98765.4321"}});
    }) << "" << 10 << true;
    QTest::newRow("polygon: dimension converted") << "Form16" << "Text1" << Fill([](CalculatorWindowDriver& d) {
        typeAndEnter(d, {{"Text1", "600"}});
        d.trigger(QStringLiteral("Inch2MM"));
    }) << mm600 << 0 << false;
    QTest::newRow("polygon: dimension from a file") << "Form16" << "Text1" << Fill([](CalculatorWindowDriver& d) {
        openFile(d, QStringLiteral("long.pgf"), "5\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n9876.54321098765\r\n");
    }) << "9876.54321098765" << 0 << false;

    // --- Geometry ---
    QTest::newRow("geometry: line start from the line's end") << "Form17" << "Text6" << Fill([](CalculatorWindowDriver& d) {
        // Text6 ends up holding the value typed into Text8, which the row checks.
        d.trigger(QStringLiteral("Line"));
        d.click(QStringLiteral("Check1"));
        for (const auto& [box, text] : {std::pair{"Text6", "0"}, std::pair{"Text7", "0"},
                                        std::pair{"Text8", "-12345.6789012345"}, std::pair{"Text9", "9876.54321098765"}})
            d.type(QString::fromLatin1(box), QString::fromLatin1(text));
        d.click(QStringLiteral("Command1"));
    }) << "-12345.6789012345" << 0 << false;
    QTest::newRow("geometry: far meeting point") << "Form17" << "Text5" << Fill(farMeetingPoint)
                                                 << "X -12345.678901, Y .000000" << 0 << true;
    // At 1E+26 the meeting point needs at least 30 characters; it cannot fit whole, so only its
    // start is checked.
    QTest::newRow("geometry: meeting point too long for its box")
        << "Form17" << "Text5" << Fill(fartherMeetingPoint) << "" << 30 << false;
}

void TestBoxesShownWhole::filledBoxes() {
    QFETCH(QString, form);
    QFETCH(QString, boxName);
    QFETCH(Fill, fill);
    QFETCH(QString, value);
    QFETCH(int, minLength);
    QFETCH(bool, whole);

    CalculatorWindowDriver d(form);
    QLineEdit* box = d.box(boxName);
    // Taken before filling, so a box grown for its value that comes to meet a new neighbour is
    // caught.
    const QStringList overlappedBefore = overlappedSiblings(box);
    fill(d);

    // The failure text includes the messages the platform was asked to show, which tells a refused
    // input apart from a short result.
    if (!value.isEmpty())
        QVERIFY2(box->text() == value, qPrintable(QStringLiteral("'%1', messages: %2").arg(box->text(), CalculatorWindowDriver::platform().messageTexts().join('|'))));
    else
        QVERIFY2(box->text().size() >= minLength, qPrintable(box->text()));
    QVERIFY2(box->isVisible(), "the box is hidden");
    // The description is built before the checks, for their failure texts: the value, its width in
    // pixels against the box's room, the caret, focus and selection.
    const QString shown = QStringLiteral("'%1' %2 px in %3 px, caret at %4%5%6")
                              .arg(box->text())
                              .arg(QFontMetrics(box->font()).horizontalAdvance(box->text()))
                              .arg(CalculatorWindowDriver::textRoom(box))
                              .arg(box->cursorPosition())
                              .arg(box->hasFocus() ? QStringLiteral(", focused") : QString(),
                                   box->hasSelectedText() ? QStringLiteral(", selected") : QString());
    // The screenshot is saved before the checks, so a failing row still leaves one.
    mx::test::saveScreenshot(d.widget(), CalculatorWindowDriver::screenshotName(QStringLiteral("boxes_")));
    QVERIFY2(shownFromStart(box), qPrintable(QStringLiteral("not shown from its start: ") + shown));
    if (whole) QVERIFY2(shownWhole(box), qPrintable(QStringLiteral("not shown whole: ") + shown));
    // A box grown for its value stays inside what holds it, clear of its neighbours.
    QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
    // Growing must not make the box meet siblings it did not meet before.
    QCOMPARE(overlappedSiblings(box), overlappedBefore);
}

// The user typing a value longer than the box sees its end, where the caret is.
void TestBoxesShownWhole::typedBoxKeepsTheUsersScroll() {
    CalculatorWindowDriver d(QStringLiteral("Form1"));
    // 27 characters, wider than the box.
    const QString typed = QStringLiteral("12345678901234567890.123456");
    d.type(QStringLiteral("Text1"), typed);
    QLineEdit* box = d.box(QStringLiteral("Text1"));
    QCOMPARE(box->text(), typed);
    QVERIFY(!shownWhole(box));
    // The caret stays after the last typed character, position 27, so the box shows the end of the
    // value, not its start.
    QCOMPARE(box->cursorPosition(), typed.size());
    QVERIFY(!shownFromStart(box));
}

MENSUREX_TEST_MAIN(TestBoxesShownWhole)
#include "tst_boxesshownwhole.moc"
