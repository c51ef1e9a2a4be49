// Every multi-line box of figures breaks a row only where a blank stands:
// never inside a number, never between a sign or a point and its digits, and
// never between a label and its number; and each row holds as much as fits. Each
// row of the table fills a report box through its window, then reads every
// row of it as the box lays it out. The program runs at the screen scales
// ctest gives it (QT_SCALE_FACTOR), since the rows fall differently at each.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <functional>

#include "base/atomicreplace.h"
#include "calculatorwindowdriver.h"
#include "geometry/window/geometryreportwindow.h"
#include "testfiles.h"
#include "testsupport.h"
#include "widgets/reportrows.h"

using mx::test::CalculatorWindowDriver;

namespace {

using Fill = std::function<QPlainTextEdit*(CalculatorWindowDriver*&)>;

bool isBlank(QChar c) { return c == QLatin1Char(' '); }

// The rows of the box as it lays them out, each block's rows laid out as
// the box lays out the block it paints or scrolls to.
QList<QStringList> rowsOf(QPlainTextEdit* box) {
    QList<QStringList> blocks;
    QTextDocument* doc = box->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block);
        QStringList rows;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            rows << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        blocks << rows;
    }
    return blocks;
}

// A label ("Y=", "Chordal Distance:") and the number after it, with the
// blanks between them.
bool endsLabel(const QString& row) {
    const QString inked = row.trimmed();
    return inked.endsWith(QLatin1Char('=')) || inked.endsWith(QLatin1Char(':'));
}
bool startsNumber(const QString& row) {
    const QString inked = row.trimmed();
    return !inked.isEmpty() && (inked[0].isDigit() || QStringLiteral(".-+").contains(inked[0]));
}

// Where a row may end inside a text: after a blank, not between a label and
// its number.
bool mayEndBefore(const QString& text, int at) {
    return at > 0 && at < text.size() && isBlank(text[at - 1]) && !isBlank(text[at]) &&
           !(endsLabel(text.left(at)) && startsNumber(text.mid(at)));
}

// Rows that end where a row may not: in the middle of a run of non-blank
// characters (when the row is not one run wider than the whole row), or
// between a label and its number.
QStringList rowsEndingBadly(const QList<QStringList>& blocks) {
    QStringList bad;
    for (const QStringList& rows : blocks)
        for (int i = 0; i + 1 < rows.size(); ++i) {
            const QString& row = rows[i];
            const bool endsAtBlank = !row.isEmpty() && isBlank(row.back());
            const bool oneRun = !row.trimmed().contains(QLatin1Char(' '));
            const bool splitsLabel = endsLabel(row) && startsNumber(rows[i + 1]);
            if ((!endsAtBlank && !oneRun) || splitsLabel) bad << QStringLiteral("'%1' | '%2'").arg(row, rows[i + 1]);
        }
    return bad;
}

// Rows that end sooner than they must: the next row's text up to its first
// place a row may end (its blanks there hang at the row's end) would have
// fitted the row's width too. Measured as the box measures its text, with
// half a pixel for rounding.
QStringList rowsEndingEarly(const QList<QStringList>& blocks, QPlainTextEdit* box) {
    const QFontMetricsF metrics(box->document()->defaultFont(), box->viewport());
    // The box lays its text out across its viewport, less the document's margins.
    const qreal room = box->viewport()->width() - 2 * box->document()->documentMargin();
    QStringList early;
    for (const QStringList& rows : blocks)
        for (int i = 0; i + 1 < rows.size(); ++i) {
            const QString& next = rows[i + 1];
            int end = 1;
            while (end < next.size() && !mayEndBefore(next, end)) ++end;
            QString piece = next.left(end);
            while (!piece.isEmpty() && isBlank(piece.back())) piece.chop(1);
            const qreal width = metrics.horizontalAdvance(rows[i] + piece);
            if (width <= room - 0.5)
                early << QStringLiteral("'%1' | '%2': %3 of %4 pixels").arg(rows[i], next).arg(width).arg(room);
        }
    return early;
}

QPlainTextEdit* boltCircle(CalculatorWindowDriver*& d, const QStringList& inputs, bool anglesOnly, const QString& places,
                           bool millimetres = false) {
    d = new CalculatorWindowDriver(QStringLiteral("Form8"));
    const char* names[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};
    for (int i = 0; i < 5; ++i) d->type(QString::fromLatin1(names[i]), inputs[i]);
    d->pressEnter();
    if (anglesOnly) d->click(QStringLiteral("Check1"));  // calculates at once
    CalculatorWindowDriver::scriptNextDialog(mx::test::chooseRoundNumbers(places));
    d->trigger(QStringLiteral("RoundNumbers"));  // calculates again
    if (millimetres) d->trigger(QStringLiteral("Inches2Millimeters"));  // and again, in millimetres
    return d->get<QPlainTextEdit>(QStringLiteral("Text6"));
}

// A drawing of far-off entities, the geometry report shown for it.
QPlainTextEdit* geometryReport(CalculatorWindowDriver*& d) {
    auto field = [](QString line, int column, const QString& text) { return line.leftJustified(column - 1, ' ') + text; };
    QStringList lines;
    for (int n = 1; n <= 12; ++n) {
        const QString v = QStringLiteral("-%1.123456789012").arg(12345 + n);
        lines << field(field(field(field(QStringLiteral(" %1").arg(n), 15, v), 43, QStringLiteral(" 9876.54321098765")),
                             71, QStringLiteral(" 1234.5678901234")),
                       99, QStringLiteral("Circle"));
    }
    mx::writeTextLines(QStringLiteral("geometry.dat"), lines);
    mx::GeometryReportSource source;
    source.unit = mx::LengthUnit::Inches;
    auto* window = new mx::GeometryReportWindow(source);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) qWarning("the report window was never shown");
    d = new CalculatorWindowDriver(window);
    return d->get<QPlainTextEdit>(QStringLiteral("Text1"));
}

}  // namespace

Q_DECLARE_METATYPE(Fill)

class TestReportRows : public QObject {
    Q_OBJECT

    mx::test::CalculatorWindowCase case_;

private slots:
    void init() { case_.begin(); }
    void cleanup() { case_.end(); }

    void screenAtItsScale() {
        const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        CalculatorWindowDriver d(QStringLiteral("Form8"));
        QCOMPARE(d.widget()->devicePixelRatioF(), scale);
    }

    void rowsBreakAtBlanks_data();
    void rowsBreakAtBlanks();
    void blockStartingWithBlanks_data();
    void blockStartingWithBlanks();
};

void TestReportRows::rowsBreakAtBlanks_data() {
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<bool>("wraps");  // some row of the report is wider than the box
    const QStringList smallCircle{"1", "2", "4", "150", "15"};
    QTest::newRow("bolt circle: 150 holes at 15 places")
        << Fill([=](CalculatorWindowDriver*& d) { return boltCircle(d, smallCircle, false, "15"); }) << true;
    QTest::newRow("bolt circle: 150 holes at 15 places, angles only")
        << Fill([=](CalculatorWindowDriver*& d) { return boltCircle(d, smallCircle, true, "15"); }) << true;
    QTest::newRow("bolt circle: far-off centre, 150 holes at 15 places") << Fill([](CalculatorWindowDriver*& d) {
        return boltCircle(d, {"-12345.6789", "-9876.54321", "1000.5", "150", "7.5"}, false, "15");
    }) << true;
    QTest::newRow("bolt circle: 40 holes at 6 places") << Fill([](CalculatorWindowDriver*& d) {
        return boltCircle(d, {"0", "0", "10", "40", "0"}, false, "6");
    }) << true;
    QTest::newRow("bolt circle: 4 holes at 4 places, rows that fit")
        << Fill([](CalculatorWindowDriver*& d) { return boltCircle(d, {"0", "0", "10", "4", "45"}, false, "4"); })
        << false;
    // Centre (1.5, 1.5), diameter 1: in millimetres "Hole 2: X=  42.0245 ,
    // Y=  50.1784" is a little wider than the box, and its second row would
    // hold the number alone; in inches every row fits.
    const QStringList offCentre{"1.5", "1.5", "1", "5", "0"};
    QTest::newRow("bolt circle in millimetres: 5 holes at 4 places")
        << Fill([=](CalculatorWindowDriver*& d) { return boltCircle(d, offCentre, false, "4", true); }) << true;
    QTest::newRow("bolt circle in inches: 5 holes at 4 places, rows that fit")
        << Fill([=](CalculatorWindowDriver*& d) { return boltCircle(d, offCentre, false, "4"); }) << false;
    // "Diameter Of Circle: 3.14159265358979" is wider than the box: its first
    // row ends in "Of", whose "f" reaches past its advance.
    QTest::newRow("bolt circle: a diameter of 15 figures") << Fill([](CalculatorWindowDriver*& d) {
        return boltCircle(d, {"0", "0", "3.14159265358979", "4", "0"}, false, "15");
    }) << true;
    QTest::newRow("geometry report: far-off circles") << Fill(geometryReport) << false;
}

void TestReportRows::rowsBreakAtBlanks() {
    QFETCH(Fill, fill);
    QFETCH(bool, wraps);
    CalculatorWindowDriver* d = nullptr;
    QPlainTextEdit* box = fill(d);
    std::unique_ptr<CalculatorWindowDriver> driver(d);
    QVERIFY(box->isVisible());
    const QString text = box->toPlainText();
    QVERIFY(text.size() > 100);
    box->grab();  // painted, as the user sees it

    const QList<QStringList> blocks = rowsOf(box);
    const QStringList bad = rowsEndingBadly(blocks);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("\n"))));
    const QStringList early = rowsEndingEarly(blocks, box);
    QVERIFY2(early.isEmpty(), qPrintable(early.join(QStringLiteral("\n"))));
    int wrapped = 0;
    for (const QStringList& rows : blocks) wrapped += rows.size() > 1;
    QCOMPARE(wrapped > 0, wraps);
    // The rows are the text as it stands, nothing added or taken away.
    QStringList joined;
    for (const QStringList& rows : blocks) joined << rows.join(QString());
    QCOMPARE(joined.join(QLatin1Char('\n')), text);

    if (QTest::currentDataTag() == QLatin1String("bolt circle: 150 holes at 15 places")) {
        const int percent = qRound(box->devicePixelRatioF() * 100);
        mx::test::saveScreenshot(d->widget(), QStringLiteral("report_rows_%1").arg(percent));
    }

    // What the box holds is what is copied: only the characters of the report.
    for (const QChar c : text)
        QVERIFY2(c == QLatin1Char('\n') || (c.unicode() >= 0x20 && c.unicode() < 0x7F) || c.unicode() == 0xB0,
                 qPrintable(QString::number(c.unicode(), 16)));
    box->setFocus();
    box->selectAll();
    box->copy();
    QCOMPARE(QApplication::clipboard()->text(), text);

    if (qobject_cast<mx::GeometryReportWindow*>(d->widget())) delete d->widget();
}

// A block whose text begins with blanks: the run after them goes to a row
// of its own when it fits one, and is broken where the row is full when it
// is wider than any row. The box is 40 digits wide; the rows are given as
// runs of digits ("d10" ten digits) and blanks ("b4" four blanks).
void TestReportRows::blockStartingWithBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    const auto digits = [](int n) { return QStringLiteral("1234567890").repeated(10).left(n); };
    const QString blanks = QStringLiteral("    ");
    QTest::newRow("blanks, then a run wider than a row")
        << blanks + digits(50) << QStringList{blanks, digits(40), digits(50).mid(40)};
    QTest::newRow("blanks, then a run that fits a row of its own")
        << blanks + digits(38) << QStringList{blanks, digits(38)};
    QTest::newRow("blanks, then a run and the row fits both")
        << blanks + digits(20) << QStringList{blanks + digits(20)};
    QTest::newRow("a run wider than a row, no blanks before it")
        << digits(50) << QStringList{digits(40), digits(50).mid(40)};
    QTest::newRow("blanks, then two runs")
        << blanks + digits(30) + QStringLiteral(" ") + digits(30)
        << QStringList{blanks + digits(30) + QStringLiteral(" "), digits(30)};
}

void TestReportRows::blockStartingWithBlanks() {
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QPlainTextEdit box;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    box.setFont(font);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mx::breakRowsOnlyAtBlanks(&box);
    // Forty digits and a little, less than forty-one.
    const QFontMetricsF metrics(box.document()->defaultFont(), box.viewport());
    const qreal digit = metrics.horizontalAdvance(QStringLiteral("0"));
    QVERIFY(QFontInfo(box.document()->defaultFont()).fixedPitch());
    const int frame = box.width() - box.viewport()->width();
    box.resize(qCeil(40.5 * digit + 2 * box.document()->documentMargin()) + frame, 200);
    box.setPlainText(text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.grab();  // painted, as the user sees it
    QCOMPARE(rowsOf(&box), QList<QStringList>{rows});
}

int main(int argc, char** argv) {
    return mx::test::runTestProgram(argc, argv, [](int c, char** v) {
        TestReportRows tc;
        return QTest::qExec(&tc, c, v);
    });
}
#include "tst_reportrows.moc"
