// Tests of the oblique-triangle window's load and calculation: the controls,
// the nineteen combinations solved end to end, the second solution of the
// ambiguous case, and every message a calculation can end in.
#include <QClipboard>
#include <QGroupBox>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtMath>

#include "obliquetrianglewindowdriver.h"

using namespace mx::test;

namespace {

// A triangle given by its vertices; sides and angles from coordinates, so the
// expected values do not come from the laws the window uses.
struct Reference {
    // Keyed by exactly the six captions in kValueNames, case included, because combinationsSolved
    // looks up both the names knownNames derives and every name of kValueNames here; a key spelt
    // differently reads as 0.
    QHash<QString, double> values;  // "Angle A" .. "Side c"
};

// Sides come from the distance between the two vertices other than the one of the same letter, so
// side a is |BC|. For the acute triangle A(0,0), B(2.5,5.5), C(7,0): side a = hypot(4.5, 5.5) ≈
// 7.1063, side b = 7, side c = hypot(2.5, 5.5) ≈ 6.0415.
Reference fromVertices(QPointF A, QPointF B, QPointF C) {
    // The angle at p between the rays to q and r, as atan2(|cross|, dot). Taking the absolute
    // cross product keeps the result in 0..180 whichever way round the vertices run. For A in the
    // acute triangle: u = (2.5, 5.5), v = (7, 0), |cross| = 38.5, dot = 17.5, atan2 ≈ 65.56
    // degrees.
    auto angleAt = [](QPointF p, QPointF q, QPointF r) {
        const QPointF u = q - p, v = r - p;
        return qRadiansToDegrees(std::atan2(std::fabs(u.x() * v.y() - u.y() * v.x()), u.x() * v.x() + u.y() * v.y()));
    };
    Reference ref;
    ref.values[QStringLiteral("Side a")] = std::hypot(B.x() - C.x(), B.y() - C.y());
    ref.values[QStringLiteral("Side b")] = std::hypot(A.x() - C.x(), A.y() - C.y());
    ref.values[QStringLiteral("Side c")] = std::hypot(A.x() - B.x(), A.y() - B.y());
    ref.values[QStringLiteral("Angle A")] = angleAt(A, B, C);
    ref.values[QStringLiteral("Angle B")] = angleAt(B, A, C);
    ref.values[QStringLiteral("Angle C")] = angleAt(C, A, B);
    return ref;
}

// Built once, on first call, as a function-local static. Each obtuse triangle has a negative dot
// product at its named vertex. For example, at B of "obtuse B", (−3, −1.2)·(5, −1.2) = −13.56, so
// that angle is above 90 degrees.
const QHash<QString, Reference>& references() {
    static const QHash<QString, Reference> refs = {
        {QStringLiteral("acute"), fromVertices({0, 0}, {2.5, 5.5}, {7, 0})},
        {QStringLiteral("obtuse B"), fromVertices({0, 0}, {3, 1.2}, {8, 0})},
        {QStringLiteral("obtuse C"), fromVertices({0, 0}, {6.5, 3}, {5, 0})},
        {QStringLiteral("obtuse A"), fromVertices({0, 0}, {-1.5, 3}, {5, 0})},
    };
    // The hash is const, so callers indexing it with an unknown tag get an empty Reference back
    // rather than an inserted one, and every value read from it is 0.
    return refs;
}

// "Angle A, side a, side b" -> "Angle A", "Side a", "Side b".
QStringList knownNames(const QString& combination) {
    // Splits on ", " exactly, so a combination text with other spacing would give a single name.
    // Callers read the first three names by position, in the order the inputs take them.
    QStringList names = combination.split(QStringLiteral(", "));
    // Only the first character is raised. "side b" becomes "Side b" while its letter stays lower
    // case, which is how the captions tell a side from the angle of the same letter.
    for (QString& n : names) n[0] = n[0].toUpper();
    return names;
}

// The order the result boxes are checked in, and the key set every Reference must fill.
const QStringList kValueNames = {QStringLiteral("Angle A"), QStringLiteral("Angle B"), QStringLiteral("Angle C"),
                                 QStringLiteral("Side a"),  QStringLiteral("Side b"),  QStringLiteral("Side c")};

}  // namespace

// Each slot builds its own ObliqueTriangleDriver on top of the case_ fixture. Rows of data-driven
// slots take their columns from the matching _data slot through QFETCH.
class TestObliqueTriangleWindow : public QObject {
    Q_OBJECT

    ObliqueTriangleCase case_;
    // The records the checks read: messages with their text, style and title, a beep counter, and
    // clearRecords() to drop what a setup solve left behind.
    ScriptedPlatform& platform() { return case_.platform(); }

private slots:
    // QtTest calls init before, and cleanup after, each test function and each row of a
    // data-driven one, so no row sees another's window or records.
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void loadWithoutSettingsFile();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void combinationSetsUpInputs_data();
    void combinationSetsUpInputs();
    void combinationsSolved_data();
    void combinationsSolved();
    void secondSolutionToggles();
    void secondSolutionOfCombination15();
    void areaLine();
    void areaLineFigures_data();
    void areaLineFigures();
    void emptyInputAsked_data();
    void emptyInputAsked();
    void refusedSolution_data();
    void refusedSolution();
    void refusedSecondSolutionUnticks();
    void runtimeErrors_data();
    void runtimeErrors();
    void areaBeyondRangeIsAnError();
    void valuesBeyondRangeNeverShown_data();
    void valuesBeyondRangeNeverShown();
    void errorMessageTexts_data();
    void errorMessageTexts();
    void pickingEmptiesWindow();
    void pickWithSecondSolutionTickedDoesNotSolve();
    void unknownCombinationRefused();
    void degreesMinutesSecondsInputRewritten_data();
    void degreesMinutesSecondsInputRewritten();
    void keysRefusedInList();
    void inputKeyFilter();
    void calculateButtonIsDefault();
};

// Checks the window as first shown: the settings file it leaves behind, the menu ticks, the list
// and captions for the first combination, the empty results and the tab order.
void TestObliqueTriangleWindow::loadWithoutSettingsFile() {
    ObliqueTriangleDriver d;
    QCOMPARE(d.window->objectName(), QStringLiteral("Form2"));
    QCOMPARE(QApplication::focusWidget(), d.combinationList());
    QCOMPARE(d.window->windowTitle(), mx::kTitlePrefix + QStringLiteral("Solutions To Oblique Triangles"));
    // Controls at fixed places: a fixed size, no maximise button.
    QVERIFY(!(d.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what pin the window to one size.
    QCOMPARE(d.window->minimumSize(), d.window->maximumSize());
    QCOMPARE(d.window->height(), d.window->menuBar()->height() + d.window->client()->height());
    // After load the settings file exists but holds no bytes.
    QVERIFY(QFile::exists(QStringLiteral("trigo.ini")));
    QCOMPARE(fileBytes(QStringLiteral("trigo.ini")), QByteArray());
    QVERIFY(!d.checked("DIDMSO"));
    QVERIFY(d.checked("TextOn"));
    // Show Shape is present and ticked, yet disabled and hidden, so it cannot be changed from the
    // menu.
    QAction* shape = d.action("ShapeO");
    QVERIFY(shape->isChecked());
    QVERIFY(!shape->isEnabled());
    QVERIFY(!shape->isVisible());
    QCOMPARE(shape->text(), QStringLiteral("Show Shape"));
    // The rounding setting is a string in the globals, not a number.
    QCOMPARE(mx::globals().obliqueTriangleRounding, QStringLiteral("4"));

    QStringList items;
    // Item texts are compared in order against kCombinations. Test rows number items from 1, so
    // item n is kCombinations[n − 1].
    for (int i = 0; i < d.combinationList()->count(); ++i) items << d.combinationList()->itemText(i);
    QCOMPARE(items, kCombinations);
    QCOMPARE(d.combinationList()->currentText(), kCombinations.first());
    // The first combination gives two angles and a side, so both degree/minute/second ticks show
    // and the second-solution box stays hidden.
    QCOMPARE(d.firstInputCaption()->text(), QStringLiteral("Angle A"));
    QCOMPARE(d.secondInputCaption()->text(), QStringLiteral("Angle B"));
    QCOMPARE(d.thirdInputCaption()->text(), QStringLiteral("Side a"));
    QVERIFY(d.firstMinutesSecondsCheck()->isVisible());
    QVERIFY(d.secondMinutesSecondsCheck()->isVisible());
    QVERIFY(!d.secondSolutionCheck()->isVisible());
    QCOMPARE(d.secondSolutionCheck()->text(), QStringLiteral("Try Second Solution (Ambiguous)"));
    QCOMPARE(d.secondSolutionCheck()->toolTip(), QStringLiteral("For the ambiguous case"));
    for (QLineEdit* box : d.resultBoxes()) {
        QVERIFY(box->isVisible());
        QVERIFY(box->text().isEmpty());
    }
    QVERIFY(d.unitLabel()->text().isEmpty());
    QVERIFY(d.areaLabel()->text().isEmpty());
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
    QVERIFY(d.calculateButton()->isDefault());
    QCOMPARE(d.calculateButton()->text(), QStringLiteral("Calculate!"));
    // The reference triangle with its letters inside, for the result boxes.
    QCOMPARE(d.lines().size(), 3);
    // These are the "inside" letter positions of emptyInputAsked, which TextOn, ticked by default,
    // selects.
    QCOMPARE(d.textsAt(850, 2175), QStringList{QStringLiteral("A")});
    QCOMPARE(d.textsAt(1412, 1275), QStringList{QStringLiteral("c")});
    // The Edit menu's own items, in order, after Copy and Paste.
    QCOMPARE(d.action("DIDMSO")->text(), QStringLiteral("Display in Degrees/&Minutes/Seconds"));
    QCOMPARE(d.action("DIDMSO")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    QCOMPARE(d.action("TextOn")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(d.action("RNO")->text(), QStringLiteral("Round &Numbers"));
    QCOMPARE(d.action("RNO")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QVERIFY(d.action("TriO") && d.action("PRNTO") && d.action("Ext2"));
    QVERIFY(d.action("TriR"));
    QVERIFY(!d.has<QAction>(QStringLiteral("Obl")));
    // Tab order: the list first, then the inputs and their check boxes.
    QWidget* w = d.combinationList();
    // Walks the focus chain, skipping hidden widgets, widgets without tab focus, unnamed ones and
    // the result boxes inside the picture. The hidden Check3 therefore drops out, and eight steps
    // come back round to the list.
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        while (w && (!w->isVisibleTo(d.window) || !(w->focusPolicy() & Qt::TabFocus) ||
                     w->objectName().isEmpty() || w->parentWidget() == d.picture()))
            w = w->nextInFocusChain();
    }
    // Combo1 shows twice because the walk wraps: after Command1 focus returns to the list,
    // although the list sits below the inputs in Frame1.
    QCOMPARE(order, (QStringList{"Combo1", "Text1", "Check1", "Text2", "Check2", "Text3", "Command1", "Combo1"}));
    // Loading raises no message box.
    QCOMPARE(platform().messages.size(), 0);
}

// Rows give each control's place in twips relative to its container. An empty container means the
// window's client area. Each data tag is the control's name.
void TestObliqueTriangleWindow::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    auto row = [](const char* n, const char* c, int l, int t, int w, int h) {
        QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(c) << QRect(l, t, w, h);
    };
    row("Frame1", "", 240, 120, 5532, 1692);
    row("Label1", "Frame1", 120, 360, 1212, 252);
    row("Text1", "Frame1", 1560, 360, 1092, 288);
    row("Check1", "Frame1", 2880, 360, 2412, 252);
    row("Label2", "Frame1", 120, 840, 1212, 252);
    row("Text2", "Frame1", 1560, 840, 1092, 288);
    row("Check2", "Frame1", 2880, 840, 2292, 252);
    row("Label3", "Frame1", 120, 1320, 1212, 252);
    row("Text3", "Frame1", 1560, 1320, 1092, 288);
    row("Combo1", "Frame1", 2880, 1320, 2412, 288);
    row("Command1", "", 5880, 240, 1212, 372);
    row("Check3", "", 5880, 960, 1212, 852);
    row("Picture1", "", 240, 1920, 6852, 3132);
    row("Text8", "Picture1", 120, 2520, 1536, 288);
    row("Text4", "Picture1", 1750, 120, 1536, 288);
    row("Text6", "Picture1", 3000, 2520, 1536, 288);
    row("Text5", "Picture1", 2520, 1200, 936, 288);
    row("Text7", "Picture1", 1800, 2520, 936, 288);
    row("Text9", "Picture1", 240, 1200, 936, 288);
}

// Twips are turned to pixels by mx::twipsRect before comparing, so the rows stay in the units the
// layout is given in. The client size is rechecked on every row.
void TestObliqueTriangleWindow::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    ObliqueTriangleDriver d;
    QWidget* w = d.get<QWidget>(name);
    QVERIFY(w);
    if (container.isEmpty())
        QCOMPARE(w->parentWidget(), d.window->client());
    else
        QCOMPARE(w->parentWidget()->objectName(), container);
    QCOMPARE(w->geometry(), mx::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(d.window->client()->size(), mx::twipsSize(7392, 5352));
}

// Item 19 (three sides) has no angle input, so no first tick. Items 1–9 give two angles, so both
// ticks show. The second-solution box shows only for the six ambiguous items, 10, 11, 13, 15, 17
// and 18.
void TestObliqueTriangleWindow::combinationSetsUpInputs_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("firstTickShown");
    QTest::addColumn<bool>("secondTickShown");
    QTest::addColumn<bool>("secondSolutionShown");
    for (int i = 1; i <= 19; ++i) {
        const bool ambiguous = QList<int>{10, 11, 13, 15, 17, 18}.contains(i);
        QTest::addRow("%d", i) << i << (i <= 18) << (i <= 9) << ambiguous;
    }
}

// Captions come from the combination text through knownNames, so list texts and captions must stay
// in step.
void TestObliqueTriangleWindow::combinationSetsUpInputs() {
    QFETCH(int, item);
    QFETCH(bool, firstTickShown);
    QFETCH(bool, secondTickShown);
    QFETCH(bool, secondSolutionShown);
    ObliqueTriangleDriver d;
    d.pick(kCombinations[item - 1]);
    const QStringList names = knownNames(kCombinations[item - 1]);
    QCOMPARE(d.firstInputCaption()->text(), names[0]);
    QCOMPARE(d.secondInputCaption()->text(), names[1]);
    QCOMPARE(d.thirdInputCaption()->text(), names[2]);
    QCOMPARE(d.firstMinutesSecondsCheck()->isVisible(), firstTickShown);
    QCOMPARE(d.secondMinutesSecondsCheck()->isVisible(), secondTickShown);
    QCOMPARE(d.secondSolutionCheck()->isVisible(), secondSolutionShown);
    // Picking never leaves the second solution ticked.
    QVERIFY(!d.secondSolutionCheck()->isChecked());
}

void TestObliqueTriangleWindow::combinationsSolved_data() {
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("second");
    // Every combination is solved against the acute triangle, with its three known values read
    // from the reference by caption; all angles there are below 90 degrees, so the first solution
    // is the right one.
    for (const QString& c : kCombinations)
        QTest::addRow("%s", qPrintable(c)) << c << QStringLiteral("acute") << false;
    // The ambiguous combinations whose angle found by its sine is obtuse: the
    // second solution gives the triangle back.
    QTest::newRow("second 10") << kCombinations[9] << QStringLiteral("obtuse B") << true;
    QTest::newRow("second 11") << kCombinations[10] << QStringLiteral("obtuse C") << true;
    QTest::newRow("second 13") << kCombinations[12] << QStringLiteral("obtuse A") << true;
    QTest::newRow("second 15") << kCombinations[14] << QStringLiteral("obtuse C") << true;
    QTest::newRow("second 17") << kCombinations[16] << QStringLiteral("obtuse A") << true;
    QTest::newRow("second 18") << kCombinations[17] << QStringLiteral("obtuse B") << true;
    // Without the tick the same inputs give the acute solution, not the triangle.
    QTest::newRow("first 10 of obtuse B") << kCombinations[9] << QStringLiteral("obtuse B") << false;
}

// Types the reference's own values for the known names, solves, then checks all six boxes, which
// are marked given, against the reference.
void TestObliqueTriangleWindow::combinationsSolved() {
    QFETCH(QString, combination);
    QFETCH(QString, reference);
    QFETCH(bool, second);
    ObliqueTriangleDriver d;
    const Reference& ref = references()[reference];
    const QStringList known = knownNames(combination);
    d.pick(combination);
    // Fifteen significant digits carry the coordinate-derived values close enough for the 1e-9
    // checks on the stored triangle.
    for (int i = 0; i < 3; ++i) d.type(d.inputBoxes().at(i), QString::number(ref.values[known[i]], 'g', 15));
    if (second) QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);  // solves at once
    else d.pressEnter();
    // A correct solve raises no message at all.
    QCOMPARE(platform().messageTexts(), QStringList());

    // Only the "first 10 of obtuse B" row takes this branch. In item 10 Angle B is the angle found
    // by its sine, so the acute answer must differ from the reference's obtuse B.
    const bool obtuseKnownAngle = reference != QLatin1String("acute");
    if (!second && obtuseKnownAngle) {
        // The acute solution differs from the reference triangle in the angle found.
        QVERIFY(d.result(QStringLiteral("Angle B"))->text() != shown(ref.values[QStringLiteral("Angle B")]) + kDegree);
        return;
    }
    for (const QString& name : kValueNames) {
        QLineEdit* box = d.result(name);
        // Angles carry the degree sign and sides do not; shown() is the expected display form of a
        // number.
        const QString expected = shown(ref.values[name]) + (name.startsWith(QLatin1String("Angle")) ? kDegree : QString());
        QCOMPARE(box->text(), expected);
        const bool given = known.contains(name);
        // Given values are bold and red, found values plain and black, one box at a time.
        QCOMPARE(ObliqueTriangleDriver::isBold(box), given);
        QCOMPARE(ObliqueTriangleDriver::textColor(box), given ? kRed : kBlack);
    }
    // The full-precision copies are the triangle itself.
    const mx::oblique::Triangle& full = mx::oblique::results().full;
    QVERIFY(std::fabs(full.a - ref.values[QStringLiteral("Side a")]) < 1e-9);
    QVERIFY(std::fabs(full.B - ref.values[QStringLiteral("Angle B")]) < 1e-9);
    QVERIFY(std::fabs(full.C - ref.values[QStringLiteral("Angle C")]) < 1e-9);
    // Text1 holds the focus with its text selected, ready for the next value.
    QCOMPARE(d.firstInputBox()->selectedText(), d.firstInputBox()->text());
    // The to-scale triangle is drawn beside the reference triangle.
    QCOMPARE(d.lines().size(), 6);
}

// A = 30, a = 6, b = 10 gives sin B = 10 · 0.5 / 6 ≈ 0.8333, so B ≈ 56.44, C ≈ 93.56 and c = 6 sin
// C / 0.5 ≈ 11.98. The second solution has B ≈ 123.56, C ≈ 26.44 and c ≈ 5.34.
void TestObliqueTriangleWindow::secondSolutionToggles() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    // The expected B is worked here with asin, independently of the window.
    const double B = qRadiansToDegrees(std::asin(10 * 0.5 / 6));
    QVERIFY(B > 56 && B < 57);
    QCOMPARE(d.result(QStringLiteral("Angle B"))->text(), shown(B) + kDegree);
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), shown(150 - B) + kDegree);
    const double c = 6 * std::sin(qDegreesToRadians(150 - B)) / 0.5;
    QCOMPARE(d.result(QStringLiteral("Side c"))->text(), shown(c));

    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QVERIFY(d.secondSolutionCheck()->isChecked());
    QCOMPARE(d.result(QStringLiteral("Angle B"))->text(), shown(180 - B) + kDegree);
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), shown(B - 30) + kDegree);
    const double c2 = 6 * std::sin(qDegreesToRadians(B - 30)) / 0.5;
    QCOMPARE(d.result(QStringLiteral("Side c"))->text(), shown(c2));
    // The stored full-precision triangle follows the tick, not just the boxes.
    QVERIFY(std::fabs(mx::oblique::results().full.B - (180 - B)) < 1e-9);

    // Unticking solves again and brings the first solution back.
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    QCOMPARE(d.result(QStringLiteral("Angle B"))->text(), shown(B) + kDegree);
    QCOMPARE(platform().messages.size(), 0);
}

// Item 15 takes Angle B = 30, b = 6, c = 10. C ≈ 56.44 and A ≈ 93.56; ticked, C ≈ 123.56, A ≈
// 26.44 and a = 6 sin A / 0.5 ≈ 5.34.
void TestObliqueTriangleWindow::secondSolutionOfCombination15() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[14], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    const double C = qRadiansToDegrees(std::asin(10 * 0.5 / 6));
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), shown(C) + kDegree);
    QCOMPARE(d.result(QStringLiteral("Angle A"))->text(), shown(150 - C) + kDegree);
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), shown(180 - C) + kDegree);
    QCOMPARE(d.result(QStringLiteral("Angle A"))->text(), shown(C - 30) + kDegree);
    const double a = 6 * std::sin(qDegreesToRadians(C - 30)) / 0.5;
    QCOMPARE(d.result(QStringLiteral("Side a"))->text(), shown(a));
    // With an input emptied the tick changes nothing.
    d.type(d.secondInputBox(), QString());
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    QCOMPARE(platform().messages.size(), 0);
    QVERIFY(std::fabs(mx::oblique::results().full.C - (180 - C)) < 1e-9);
}

// The area line's text, tooltip, place and growth to the left for long figures.
void TestObliqueTriangleWindow::areaLine() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    // Five decimals in the label; the tooltip is the plain figure with a leading space.
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= 6.00000"));
    QCOMPARE(d.areaLabel()->toolTip(), QStringLiteral(" 6"));
    QCOMPARE(d.areaLabel()->pos(), mx::twipsPoint(5160, 2760));
    QCOMPARE(d.result(QStringLiteral("Angle C"))->text(), QStringLiteral(" 90") + kDegree);

    // From the rounded values: sides and angle C as shown.
    d.solve(kCombinations[0], QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"));
    const double b = d.result(QStringLiteral("Side b"))->text().toDouble();
    const double a = 10;
    const double area = 0.5 * a * b * std::sin(qDegreesToRadians(70.0));
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= ") + QString::number(area, 'f', 5));

    // An area below 1 has no digit before the point.
    d.solve(kCombinations[18], QStringLiteral(".5"), QStringLiteral(".5"), QStringLiteral(".5"));
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= .10825"));

    // A long area is moved left so that it ends at 6774 twips.
    d.solve(kCombinations[18], QStringLiteral("3000000"), QStringLiteral("4000000"), QStringLiteral("5000000"));
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= 6000000000000.00000"));
    // QRect::right() is the last pixel inside, so adding 1 gives the edge just past the label. The
    // 15-twip tolerance absorbs pixel rounding.
    const double end = mx::pxToTwips(d.areaLabel()->geometry().right() + 1);
    QVERIFY2(std::fabs(end - 6774) <= 15, qPrintable(QString::number(end)));
    // Moving left leaves the label's height on screen unchanged.
    QCOMPARE(d.areaLabel()->y(), mx::twipsToPx(2760));
}

// Areas worked by hand, ab sin(C) / 2: large enough that every digit of pi
// the area is worked with shows in its five places.
void TestObliqueTriangleWindow::areaLineFigures_data() {
    QTest::addColumn<int>("combination");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("area");
    // 3 * 4 / 2, a right angle at C.
    QTest::newRow("3, 4, 5") << 18 << QStringList{"3", "4", "5"} << QStringLiteral("Area= 6.00000");
    // 10000 * 10000 * (sqrt(3) / 2) / 2 = 43301270.189221932...
    QTest::newRow("a = b = 10000, C = 60") << 15 << QStringList{"60", "10000", "10000"}
                                           << QStringLiteral("Area= 43301270.18922");
    // 20000 * 10000 * (1 / 2) / 2, C = 30 degrees.
    QTest::newRow("a = 20000, b = 10000, C = 30") << 15 << QStringList{"30", "20000", "10000"}
                                                  << QStringLiteral("Area= 50000000.00000");
}

// Each row solves its inputs and compares the whole area line, text included.
void TestObliqueTriangleWindow::areaLineFigures() {
    QFETCH(int, combination);
    QFETCH(QStringList, inputs);
    QFETCH(QString, area);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[combination], inputs[0], inputs[1], inputs[2]);
    QCOMPARE(d.areaLabel()->text(), area);
}

// Each row names the box to empty and the caption the question must quote. The last row repeats
// one box with TextOn unticked.
void TestObliqueTriangleWindow::emptyInputAsked_data() {
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("textOn");
    QTest::newRow("Text1") << "Text1" << QStringLiteral("Angle A") << true;
    QTest::newRow("Text2") << "Text2" << QStringLiteral("Angle B") << true;
    QTest::newRow("Text3") << "Text3" << QStringLiteral("Side a") << true;
    QTest::newRow("Text2, Text On off") << "Text2" << QStringLiteral("Angle B") << false;
}

// A solve, then one input emptied and Enter: one question naming the caption, a beep, focus on
// that box, and the stored triangle kept.
void TestObliqueTriangleWindow::emptyInputAsked() {
    QFETCH(QString, empty);
    QFETCH(QString, caption);
    QFETCH(bool, textOn);
    ObliqueTriangleDriver d;
    // TextOn starts ticked, so one trigger unticks it.
    if (!textOn) d.trigger("TextOn");
    d.solve(kCombinations[0], QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("7"));
    const mx::oblique::Triangle before = mx::oblique::results().full;
    // Drops the setup solve's records so the counts below are only the Enter's.
    platform().clearRecords();
    d.type(empty, QString());
    d.pressEnter();
    QCOMPARE(platform().messages.size(), 1);
    QCOMPARE(platform().messages[0].text, QStringLiteral("What is ") + caption);
    // The question's style differs from the 48 of refusals and errors, and from the 0 of the key
    // filter's note.
    QCOMPARE(platform().messages[0].style, 32);
    QCOMPARE(platform().messages[0].title, QStringLiteral("Mensurex"));
    QCOMPARE(platform().beeps, 1);
    QCOMPARE(QApplication::focusWidget(), d.box(empty));
    QCOMPARE(mx::oblique::results().full.B, before.B);
    // The check starts on a cleared figure: the reference triangle with the
    // letters outside it, whatever the layout. After the question the triangle
    // and the letters of the layout are drawn again over it; nothing to scale.
    const QList<QPointF> reference = {{750, 2350.5}, {1850, 445.5}, {2950, 2350.5}, {750, 2350.5}};
    const auto lines = d.lines();
    QCOMPARE(lines.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(lines[i].from, reference[i % 3]);
        QCOMPARE(lines[i].to, reference[i % 3 + 1]);
        QCOMPARE(lines[i].color, kBlue);
    }
    const QStringList letters = {"A", "B", "C", "a", "b", "c"};
    const QList<QPointF> outside = {{200, 2400}, {1750, 200}, {3200, 2400}, {2500, 1125}, {1750, 2700}, {775, 1400}};
    const QList<QPointF> inside = {{850, 2175}, {1775, 600}, {2700, 2175}, {2200, 1275}, {1775, 2175}, {1412, 1275}};
    const auto texts = d.texts();
    // Twelve texts: the first six draw the letters of the cleared figure, the next six those of
    // the layout.
    QCOMPARE(texts.size(), 12);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(texts[i].text, letters[i]);
        QCOMPARE(texts[i].from, outside[i]);
        QCOMPARE(texts[6 + i].text, letters[i]);
        QCOMPARE(texts[6 + i].from, textOn ? inside[i] : outside[i]);
    }
    // "Angle A, Angle B, side a": A, B and a given.
    for (int i : {0, 1, 3, 6, 7, 9}) QCOMPARE(texts[i].color, kRed);
    for (int i : {2, 4, 5, 8, 10, 11}) QCOMPARE(texts[i].color, kBlack);
    // The data tag becomes a file-name suffix: lower case, with each run of other characters
    // turned into one hyphen, so "Text2, Text On off" gives "text2-text-on-off".
    QString tag = QString::fromLatin1(QTest::currentDataTag()).toLower();
    tag.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    saveScreenshot(d.window, QStringLiteral("form2-empty-input-") + tag);
}

// Row inputs that admit no triangle. Item 10 with A = 30, a = 3, b = 10 needs sin B = 10 · 0.5 / 3
// = 5/3. A ratio of exactly 1 is refused too. Two angles summing to 180 or more leave nothing for
// the third.
void TestObliqueTriangleWindow::refusedSolution_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("t3");
    QTest::newRow("no triangle, ratio 5/3") << 10 << "30" << "3" << "10";
    QTest::newRow("ratio exactly 1") << 10 << "90" << "10" << "10";
    QTest::newRow("two right angles") << 1 << "90" << "90" << "5";
    QTest::newRow("angles above 180") << 2 << "100" << "90" << "5";
    QTest::newRow("zero side between angles") << 4 << "40" << "60" << "0";
    QTest::newRow("negative side pasted") << 19 << "-3" << "4" << "5";
}

// A prior 3-4-5 solve gives stored values that must survive the refusal. The refusal empties the
// inputs, puts focus on Text1 and beeps once.
void TestObliqueTriangleWindow::refusedSolution() {
    QFETCH(int, item);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, t3);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    const mx::oblique::Triangle before = mx::oblique::results().full;
    platform().clearRecords();
    d.pick(kCombinations[item - 1]);
    const QStringList inputs = {t1, t2, t3};
    for (int n = 1; n <= 3; ++n) {
        // The key filter admits no minus sign; only a paste brings one in.
        if (inputs[n - 1].startsWith(QLatin1Char('-'))) d.paste(d.inputBoxes().at(n - 1), inputs[n - 1]);
        else d.type(d.inputBoxes().at(n - 1), inputs[n - 1]);
    }
    d.pressEnter();
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("Sorry, Mensurex Does Not Calculate Negative Values.")});
    QCOMPARE(platform().messages[0].style, 48);
    QCOMPARE(platform().beeps, 1);
    for (QLineEdit* box : d.inputBoxes()) QVERIFY(box->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d.firstInputBox());
    QCOMPARE(mx::oblique::results().full.a, before.a);
    QCOMPARE(mx::oblique::results().full.C, before.C);
    // Left as the emptied inputs leave it: reference figure, no area, no unit.
    QCOMPARE(d.lines().size(), 3);
    QVERIFY(d.areaLabel()->text().isEmpty());
    for (QLineEdit* box : d.resultBoxes()) QVERIFY(box->text().isEmpty());
}

// A = 30, a = 12, b = 10 gives sin B = 10 · 0.5 / 12 ≈ 0.417 and B ≈ 24.62. Its supplement,
// 155.38, plus 30 passes 180, so the tick is refused and cleared while the stored first solution
// stays.
void TestObliqueTriangleWindow::refusedSecondSolutionUnticks() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("10"));
    QCOMPARE(platform().messages.size(), 0);
    const mx::oblique::Triangle first = mx::oblique::results().full;
    // a > b: only one triangle; its supplement leaves no room for C.
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("Sorry, Mensurex Does Not Calculate Negative Values.")});
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    QVERIFY(d.firstInputBox()->text().isEmpty());
    QCOMPARE(mx::oblique::results().full.B, first.B);
}

// Each row ends in an error message whose last word is kind. 1, 2, 3 is a flat triangle and 1, 2,
// 4 breaks the sum of the two shorter sides. "1" with 200 zeros is 1e200, whose square is past the
// largest double, about 1.8e308.
void TestObliqueTriangleWindow::runtimeErrors_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("t3");
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero angle A") << 1 << false << "0" << "60" << "5" << "DIVISION BY ZERO";
    QTest::newRow("1, 2, 3") << 19 << false << "1" << "2" << "3" << "DIVISION BY ZERO";
    QTest::newRow("1, 2, 4") << 19 << false << "1" << "2" << "4" << "ILLEGAL FUNCTION CALL";
    const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    QTest::newRow("sides beyond range") << 19 << false << huge << huge << huge << "OVERFLOW";
    // The tick of the second solution stays through an error.
    QTest::newRow("zero angle, second solution: 0 / 0") << 10 << true << "0" << "6" << "10" << "OVERFLOW";
}

// The second solution of item 10 is stored first, so "before" differs from a first solution and
// the unchanged checks mean something. The error empties the inputs, keeps the tick as it was and
// leaves the reference figure.
void TestObliqueTriangleWindow::runtimeErrors() {
    QFETCH(int, item);
    QFETCH(bool, tick);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, t3);
    QFETCH(QString, kind);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    const mx::oblique::Triangle before = mx::oblique::results().full;
    platform().clearRecords();
    d.pick(kCombinations[item - 1]);
    // The pick unticks the box; with tick set, this click ticks it again without solving.
    if (tick) QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);  // the inputs are empty: nothing solved
    QCOMPARE(platform().messages.size(), 0);
    d.type(d.firstInputBox(), t1);
    d.type(d.secondInputBox(), t2);
    d.type(d.thirdInputBox(), t3);
    d.pressEnter();
    QCOMPARE(platform().messages.size(), 1);
    QCOMPARE(platform().messages[0].text,
             QStringLiteral("These Values Are Not Valid For Calculating\nSolutions To An Oblique Triangle.\nError: ") + kind);
    QCOMPARE(platform().messages[0].style, 48);
    QCOMPARE(platform().messages[0].title, QStringLiteral("Mensurex"));
    QCOMPARE(platform().beeps, 1);
    for (QLineEdit* box : d.inputBoxes()) QVERIFY(box->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d.firstInputBox());
    QCOMPARE(d.secondSolutionCheck()->isChecked(), tick);
    QCOMPARE(mx::oblique::results().full.B, before.B);
    QCOMPARE(mx::oblique::results().full.c, before.c);
    QCOMPARE(d.lines().size(), 3);
    QVERIFY(d.areaLabel()->text().isEmpty());
}

void TestObliqueTriangleWindow::areaBeyondRangeIsAnError() {
    ObliqueTriangleDriver d;
    // TextOn off puts the letters outside, which is why six texts stay after the error rather than
    // twelve.
    d.trigger("TextOn");
    // A = 30, B = 60, a = 1e300: C = 90, b = a sqrt(3), c = 2a, every side a
    // double; the area a b / 2 (about 8.7e599) is not.
    const QString a = QStringLiteral("1") + QString(300, QLatin1Char('0'));
    // Item 1 with A = 30, B = 60, a = 1e300.
    d.solve(kCombinations[0], QStringLiteral("30"), QStringLiteral("60"), a);
    QCOMPARE(platform().messages.size(), 1);
    QCOMPARE(platform().messages[0].text,
             QStringLiteral("These Values Are Not Valid For Calculating\nSolutions To An Oblique Triangle.\nError: OVERFLOW"));
    QCOMPARE(platform().messages[0].style, 48);
    QCOMPARE(platform().beeps, 1);
    for (QLineEdit* box : d.inputBoxes()) QVERIFY(box->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d.firstInputBox());
    QVERIFY(d.areaLabel()->text().isEmpty());
    QVERIFY(d.areaLabel()->toolTip().isEmpty());
    // The inputs' change handling leaves the reference figure with its letters.
    QCOMPARE(d.lines().size(), 3);
    QCOMPARE(d.texts().size(), 6);
    // The solve itself had succeeded: it is the stored triangle.
    const mx::oblique::Triangle& full = mx::oblique::results().full;
    // Exact comparisons: the stored values come from a solve that finished before the area failed.
    QCOMPARE(full.a, 1e300);
    QCOMPARE(full.c, 2e300);
    QCOMPARE(full.C, 90.0);
}

// Items are one-based here. In the first row t2 is "." then 299 zeros then "1", which is 1e-300,
// and t3 is 1e305. In the second, 17 digits followed by 292 zeros give 1.7976931348623157e308, the
// largest double.
void TestObliqueTriangleWindow::valuesBeyondRangeNeverShown_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("t3");
    QTest::addColumn<bool>("refused");
    // A = 1, B = 1e-300, a = 1e305: C is 179 degrees, so c = a sin C / sin A
    // is about a; scaling c by 2200 / a must not multiply first (2.2e308).
    QTest::newRow("needle with far sides is drawn")
        << 1 << "1" << "." + QString(299, QLatin1Char('0')) + "1" << "1" + QString(305, QLatin1Char('0')) << false;
    // a = the largest double: solved, but shown at 15 digits it is
    // 1.79769313486232E+308, beyond the range.
    QTest::newRow("side rounds past the largest double")
        << 1 << "90" << "1" << "17976931348623157" + QString(292, QLatin1Char('0')) << true;
}

// Checks every line edit, label and printed text for "inf" or "nan" in any case, and every line
// end for a finite coordinate, whether or not the solve was refused.
void TestObliqueTriangleWindow::valuesBeyondRangeNeverShown() {
    QFETCH(int, item);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, t3);
    QFETCH(bool, refused);
    ObliqueTriangleDriver d;
    d.solve(kCombinations[item - 1], t1, t2, t3);

    // No box, label or printed text shows an infinite or undefined number.
    QStringList shown;
    for (const QLineEdit* box : d.window->findChildren<QLineEdit*>()) shown << box->text();
    for (const QLabel* label : d.window->findChildren<QLabel*>()) shown << label->text();
    for (const auto& op : d.texts()) shown << op.text;
    for (const QString& text : shown)
        QVERIFY2(!text.contains(QStringLiteral("inf"), Qt::CaseInsensitive) &&
                     !text.contains(QStringLiteral("nan"), Qt::CaseInsensitive),
                 qPrintable(text));
    const auto lines = d.lines();
    for (const auto& line : lines)
        QVERIFY(std::isfinite(line.from.x()) && std::isfinite(line.from.y()) && std::isfinite(line.to.x()) &&
                std::isfinite(line.to.y()));

    // The driver is fresh, so a refused solve leaves the stored side a at 0.
    if (refused) {
        QCOMPARE(platform().messageTexts(),
                 QStringList{"These Values Are Not Valid For Calculating\nSolutions To An Oblique Triangle.\nError: OVERFLOW"});
        QCOMPARE(mx::oblique::results().full.a, 0.0);  // nothing stored
        QCOMPARE(lines.size(), 3);
        return;
    }
    QVERIFY2(platform().messages.isEmpty(), qPrintable(platform().messageTexts().join('|')));
    QCOMPARE(lines.size(), 6);
    // The to-scale triangle: its longest side 2200 twips, its base on the reference base.
    double longest = 0;
    for (int i = 3; i < 6; ++i)
        longest = std::max(longest, std::hypot(lines[i].to.x() - lines[i].from.x(), lines[i].to.y() - lines[i].from.y()));
    QVERIFY2(std::fabs(longest - 2200) < 0.01, qPrintable(QString::number(longest)));
    QCOMPARE(lines[3].from.y(), 2350.5);
    QCOMPARE(lines[3].to.y(), 2350.5);
}

void TestObliqueTriangleWindow::errorMessageTexts_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    // calculationErrorMessage is called directly here and joins its lines with \r. The messages
    // recorded in runtimeErrors are compared with \n.
    const QString head = QStringLiteral("These Values Are Not Valid For Calculating\rSolutions To An Oblique Triangle.\rError: ");
    QTest::newRow("overflow") << int(mx::oblique::Outcome::Overflow) << head + "OVERFLOW";
    QTest::newRow("illegal") << int(mx::oblique::Outcome::IllegalFunctionCall) << head + "ILLEGAL FUNCTION CALL";
    QTest::newRow("division") << int(mx::oblique::Outcome::DivisionByZero) << head + "DIVISION BY ZERO";
    QTest::newRow("unknown") << int(mx::oblique::Outcome::Unknown) << QStringLiteral("An Unknown Error Has Ocurred");
}

// The Outcome travels through the table as an int and is cast back before the call.
void TestObliqueTriangleWindow::errorMessageTexts() {
    QFETCH(int, outcome);
    QFETCH(QString, text);
    const QString message = mx::ObliqueTriangleWindow::calculationErrorMessage(mx::oblique::Outcome(outcome));
    QCOMPARE(message, text);
    // The lines are separated by lone carriage returns.
    QVERIFY(!message.contains(QLatin1Char('\n')));
}

// Switching to millimetres disables Inches. Picking then empties every box, the unit and the area,
// enables both units again and draws only the reference figure, yet keeps the stored triangle.
void TestObliqueTriangleWindow::pickingEmptiesWindow() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    d.trigger("Inches2Millimeters");
    QCOMPARE(d.unitLabel()->text(), QStringLiteral("Millimeters"));
    QVERIFY(!d.unitsEnabled("Inches"));
    const mx::oblique::Triangle before = mx::oblique::results().full;
    d.pick(kCombinations[3]);
    for (QLineEdit* box : d.allBoxes()) QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QVERIFY(d.unitLabel()->text().isEmpty());
    QVERIFY(d.areaLabel()->text().isEmpty());
    QVERIFY(d.areaLabel()->toolTip().isEmpty());
    QVERIFY(d.unitsEnabled("Inches"));
    QVERIFY(d.unitsEnabled("Millimeters"));
    QCOMPARE(d.lines().size(), 3);
    QCOMPARE(mx::oblique::results().full.a, before.a);
    QCOMPARE(platform().messages.size(), 0);
}

// The second solution of 30, 6, 10 has B ≈ 123.56, above 90, which is what second.B > 90 confirms.
void TestObliqueTriangleWindow::pickWithSecondSolutionTickedDoesNotSolve() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[9], QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("10"));
    QTest::mouseClick(d.secondSolutionCheck(), Qt::LeftButton);
    const mx::oblique::Triangle second = mx::oblique::results().full;
    QVERIFY(second.B > 90);
    // Under "Side a, side b, side c" the old inputs 30, 6, 10 are no triangle;
    // the pick must neither solve them nor complain.
    d.pick(kCombinations[18]);
    QCOMPARE(platform().messages.size(), 0);
    QCOMPARE(platform().beeps, 0);
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    QVERIFY(!d.secondSolutionCheck()->isVisible());
    const mx::oblique::Triangle after = mx::oblique::results().full;
    QCOMPARE(after.a, second.a);
    QCOMPARE(after.B, second.B);
    QCOMPARE(after.c, second.c);
    // Picking an ambiguous combination again starts on its first solution.
    d.pick(kCombinations[9]);
    QVERIFY(d.secondSolutionCheck()->isVisible());
    QVERIFY(!d.secondSolutionCheck()->isChecked());
    // Stored results are still shown again by a display item.
    d.type(d.firstInputBox(), QStringLiteral("30"));
    d.type(d.secondInputBox(), QStringLiteral("6"));
    d.type(d.thirdInputBox(), QStringLiteral("10"));
    // Two triggers leave TextOn as it was but redisplay. Angle B then shows the stored
    // second-solution B even though the tick is now off, so the display reads the stored triangle
    // rather than solving the inputs.
    d.trigger("TextOn");
    d.trigger("TextOn");
    QCOMPARE(d.result(QStringLiteral("Angle B"))->text(), shown(second.B) + kDegree);
}

// With no current item the Enter gives the same refusal as an impossible triangle, empties Text1
// and keeps the stored side c.
void TestObliqueTriangleWindow::unknownCombinationRefused() {
    ObliqueTriangleDriver d;
    d.solve(kCombinations[18], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    const mx::oblique::Triangle before = mx::oblique::results().full;
    platform().clearRecords();
    // A list showing no combination at all: the values are not solved under
    // any earlier one.
    d.combinationList()->setCurrentIndex(-1);
    d.type(d.firstInputBox(), QStringLiteral("3"));
    d.type(d.secondInputBox(), QStringLiteral("4"));
    d.type(d.thirdInputBox(), QStringLiteral("6"));
    d.pressEnter();
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("Sorry, Mensurex Does Not Calculate Negative Values.")});
    QVERIFY(d.firstInputBox()->text().isEmpty());
    QCOMPARE(mx::oblique::results().full.c, before.c);
    QVERIFY(d.areaLabel()->text().isEmpty());
}

// One row for each input box, the side box Text3 included.
void TestObliqueTriangleWindow::degreesMinutesSecondsInputRewritten_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("Text1") << "Text1";
    QTest::newRow("Text2") << "Text2";
    QTest::newRow("Text3") << "Text3";
}

void TestObliqueTriangleWindow::degreesMinutesSecondsInputRewritten() {
    QFETCH(QString, box);
    ObliqueTriangleDriver d;
    d.pick(kCombinations[0]);
    const QStringList plain = {QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("7")};
    for (int n = 1; n <= 3; ++n) d.type(d.inputBoxes().at(n - 1), plain[n - 1]);
    // A value copied from a result box shown in degrees, minutes and seconds.
    QApplication::clipboard()->setText(QStringLiteral(" 30") + kDegree + QStringLiteral("  30'  0\""));
    d.box(box)->setFocus();
    // The focused box's name is kept in the globals, and that is where the Paste item puts the
    // clipboard text.
    QCOMPARE(mx::globals().focusedBox, box);
    d.trigger("Paste");
    QCOMPARE(d.box(box)->text(), QStringLiteral(" 30") + kDegree + QStringLiteral("  30'  0\""));
    d.pressEnter();
    // Enter rewrites the box as decimal degrees, 30 + 30/60 = 30.5, keeping the leading space. The
    // other two inputs stay valid, so no message follows.
    QCOMPARE(d.box(box)->text(), QStringLiteral(" 30.5"));
    QCOMPARE(platform().messages.size(), 0);
}

// A list would normally jump to an item starting with the typed letter. Here the key beeps and the
// first combination stays selected.
void TestObliqueTriangleWindow::keysRefusedInList() {
    ObliqueTriangleDriver d;
    d.combinationList()->setFocus();
    QTest::keyClicks(d.combinationList(), QStringLiteral("S"));
    QCOMPARE(platform().beeps, 1);
    QCOMPARE(d.combinationList()->currentText(), kCombinations.first());
}

// No clearRecords here, so the beep count runs from the start of the test: two by the end, after
// the refused "." and "x".
void TestObliqueTriangleWindow::inputKeyFilter() {
    ObliqueTriangleDriver d;
    d.type(d.thirdInputBox(), QStringLiteral("12.5"));
    QTest::keyClicks(d.thirdInputBox(), QStringLiteral("."));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("12.5"));
    // The second point is refused with a note of style 0, and the text stays 12.5.
    QCOMPARE(platform().messageTexts(), QStringList{QStringLiteral("Only one instance of \".\" allowed")});
    QCOMPARE(platform().messages[0].style, 0);
    // A refused key puts the clipboard's text in its place.
    QApplication::clipboard()->setText(QStringLiteral("3.75"));
    QTest::keyClicks(d.thirdInputBox(), QStringLiteral("x"));
    QCOMPARE(d.thirdInputBox()->text(), QStringLiteral("3.75"));
    QCOMPARE(platform().beeps, 2);
}

// A click solves 3, 4, 5. Changing an input clears the area. Enter in another input then solves 3,
// 4, 6 again, which only works because the Calculate button is the default.
void TestObliqueTriangleWindow::calculateButtonIsDefault() {
    ObliqueTriangleDriver d;
    d.pick(kCombinations[18]);
    d.type(d.firstInputBox(), QStringLiteral("3"));
    d.type(d.secondInputBox(), QStringLiteral("4"));
    d.type(d.thirdInputBox(), QStringLiteral("5"));
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    QCOMPARE(d.areaLabel()->text(), QStringLiteral("Area= 6.00000"));
    d.type(d.thirdInputBox(), QStringLiteral("6"));
    QVERIFY(d.areaLabel()->text().isEmpty());
    QTest::keyClick(d.firstInputBox(), Qt::Key_Enter);
    QVERIFY(!d.areaLabel()->text().isEmpty());
}

// The test class is declared in this source file, so its meta-object code comes from the .moc file
// included after this line.
MENSUREX_TEST_MAIN(TestObliqueTriangleWindow)
#include "tst_obliquetrianglewindow.moc"
