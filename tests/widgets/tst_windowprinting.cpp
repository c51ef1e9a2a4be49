// Printing the two triangle windows after a solve, as a user does it: the
// "&Window" and "&Picture" items print to PDF files through the printer seam,
// and the files are checked with poppler's tools (and kept to be looked at).
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "base/globals.h"
#include "widgets/calculatorframe.h"
#include "widgets/picturebox.h"
#include "widgets/windows.h"
#include "pdfinspect.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;
using mx::test::keepPrint;
using namespace mx::test::pdf;

namespace {

// The page size comes from the PDF; a page counts as landscape only when strictly wider than tall,
// so a square page counts as portrait.
bool pdfLandscape(const QString& file) {
    const QSizeF page = pdfPageSize(file);
    return page.width() > page.height();
}

// One of the triangle windows, driven by its controls' names.
struct Window {
    // Null when the widget that Windows::show returns is not a CalculatorFrame; each test checks
    // it before going on.
    CalculatorFrame* frame = nullptr;
    QStringList results;  // the result boxes' names
    QString area;         // the area label, tested by both print commands

    // Form1 gets its own control names, and any other form name gets the Form2 set, which starts
    // one box later (Text4 to Text9) and has a different area label.
    explicit Window(const QString& form) {
        frame = qobject_cast<CalculatorFrame*>(Windows::show(form));
        if (form == QLatin1String("Form1")) {
            results = {QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text5"),
                       QStringLiteral("Text6"), QStringLiteral("Text7"), QStringLiteral("Text8")};
            area = QStringLiteral("Label2");
        } else {
            results = {QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6"),
                       QStringLiteral("Text7"), QStringLiteral("Text8"), QStringLiteral("Text9")};
            area = QStringLiteral("Label5");
        }
    }
    QLineEdit* box(const QString& name) const { return child<QLineEdit>(frame, name); }

    // Returns at once if the frame is already active; a timeout only logs a warning, so a test
    // goes on and fails later on what it checks.
    void activate() const {
        if (frame->isActiveWindow()) return;
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame)) qWarning("%s did not become active", qPrintable(frame->objectName()));
    }

    // Choose the solve type, type each input, then press Return in Text1. A choice missing from
    // Combo1 fails the test and ends only this helper; the caller's check of the area label then
    // reports the unsolved triangle.
    void solve(const QString& choice, const QStringList& inputs) const {
        auto* list = child<QComboBox>(frame, QStringLiteral("Combo1"));
        const int index = list->findText(choice);
        QVERIFY2(index >= 0, qPrintable(choice));
        list->setCurrentIndex(index);
        // setCurrentIndex emits only currentIndexChanged, not activated, so the signal a user's
        // pick would send is emitted here by hand.
        emit list->activated(index);
        // Inputs map to boxes by position: inputs[0] goes to Text1 and inputs[2] to Text3.
        // selectAll makes the typed text replace what was in the box.
        for (int i = 0; i < inputs.size(); ++i) {
            QLineEdit* input = box(QStringLiteral("Text%1").arg(i + 1));
            input->setFocus();
            input->selectAll();
            QTest::keyClicks(input, inputs[i]);
        }
        activate();
        QTest::keyClick(box(QStringLiteral("Text1")), Qt::Key_Return);
    }

    // trigger() toggles the checkable action, so it is called only when the current state differs;
    // calling it twice with the same value leaves it unchanged.
    void setTextOn(bool on) const {
        QAction* item = frame->action(QStringLiteral("TextOn"));
        if (item->isChecked() != on) item->trigger();
    }

    // A snapshot of one result box's parent, geometry and hidden flag. The defaulted == lets a
    // whole list be compared before and after printing.
    struct Placement {
        QWidget* parent;
        QRect geometry;
        bool hidden;
        bool operator==(const Placement&) const = default;
    };
    // One entry per result box, in the order of results, so two lists compare entry by entry.
    QList<Placement> placements() const {
        QList<Placement> out;
        for (const QString& name : results) {
            QWidget* w = box(name);
            out << Placement{w->parentWidget(), w->geometry(), w->isHidden()};
        }
        return out;
    }
};

}  // namespace

class TestWindowPrinting : public QObject {
    Q_OBJECT
private slots:
    // Each data row starts from reset program state and a new current directory; dir_ is where the
    // printer script writes its PDFs.
    void init() {
        mx::test::resetProgramState();
        dir_ = mx::test::freshCurrentDir();
    }
    void cleanup() { mx::test::resetProgramState(); }

    void nothingToPrintBeforeAResult_data();
    void nothingToPrintBeforeAResult();
    void printsAfterASolve_data();
    void printsAfterASolve();

private:
    QString dir_;
};

// Both print commands on both forms, each run before any solve.
void TestWindowPrinting::nothingToPrintBeforeAResult_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("item");
    QTest::newRow("Form1 window") << "Form1" << "PrntWin";
    QTest::newRow("Form1 picture") << "Form1" << "PrntPic";
    QTest::newRow("Form2 window") << "Form2" << "PrntWin";
    QTest::newRow("Form2 picture") << "Form2" << "PrntPic";
}

void TestWindowPrinting::nothingToPrintBeforeAResult() {
    QFETCH(QString, form);
    QFETCH(QString, item);
    mx::test::PlatformScope platform;
    // A printer script is set so that a print that went ahead would leave a PDF in dir_. The last
    // check finds none, and printDialogs stays 0.
    platform->printerScript = printToPdf(QDir(dir_).filePath(QStringLiteral("none.pdf")), 1);
    Window w(form);
    QVERIFY(w.frame);
    w.frame->action(item)->trigger();
    QCOMPARE(platform->beeps, 1);
    QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Nothing to Print!")});
    QCOMPARE(platform->messages[0].style, int(StylePlain));
    QCOMPARE(platform->printDialogs, 0);
    QVERIFY(QDir(dir_).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

void TestWindowPrinting::printsAfterASolve_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("textOn");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");  // a computed value worked out by hand
    // 3-4-5: side c is 4, angle B = asin(3/5) = 36.8699 degrees at four places.
    QTest::newRow("Form1 boxes") << "Form1" << "Side a and side b" << QStringList{"5", "3"} << true
                                 << "Solutions To Right Triangles" << "36.8699";
    QTest::newRow("Form1 text on the figure") << "Form1" << "Side a and side b" << QStringList{"5", "3"}
                                              << false << "Solutions To Right Triangles" << "36.8699";
    // Sides 3, 4, 5: angle C is the right angle, angle A = asin(3/5).
    QTest::newRow("Form2 boxes") << "Form2" << "Side a, side b, side c" << QStringList{"3", "4", "5"}
                                 << true << "Solutions To Oblique Triangles" << "36.8699";
    QTest::newRow("Form2 text on the figure") << "Form2" << "Side a, side b, side c"
                                              << QStringList{"3", "4", "5"} << false
                                              << "Solutions To Oblique Triangles" << "36.8699";
}

void TestWindowPrinting::printsAfterASolve() {
    QFETCH(QString, form);
    QFETCH(QString, choice);
    QFETCH(QStringList, inputs);
    QFETCH(bool, textOn);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // pdfPages and pdfWordList need poppler's tools, so without them every row is skipped and not
    // failed.
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext) not installed");
    mx::test::PlatformScope platform;
    Window w(form);
    QVERIFY(w.frame);
    w.setTextOn(textOn);
    w.solve(choice, inputs);
    QVERIFY2(!child<QLabel>(w.frame, w.area)->text().isEmpty(), "the triangle was not solved");
    QVERIFY(platform->messages.isEmpty());
    // Taken after the solve so that only changes made by printing show up in the final comparison.
    const auto before = w.placements();
    // The data tag with spaces made into underscores, for example "Form1 boxes" becomes
    // "Form1_boxes", names the kept copies.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));

    // "&Window", two copies: two documents of one page, landscape, the window fitted.
    const QString windowFile = QDir(dir_).filePath(QStringLiteral("window.pdf"));
    // With two copies the script writes window.pdf and then window-2.pdf; the loop below checks
    // both.
    platform->printerScript = printToPdf(windowFile, 2);
    w.frame->action(QStringLiteral("PrntWin"))->trigger();
    keepPrint(windowFile, QStringLiteral("windowprint_") + tag);
    const QString secondCopy = QDir(dir_).filePath(QStringLiteral("window-2.pdf"));
    for (const QString& file : {windowFile, secondCopy}) {
        QCOMPARE(pdfPages(file), 1);
        QVERIFY(pdfLandscape(file));  // the window is wider than tall
    }

    // "&Picture", two copies: the caption as heading, the figure and its values.
    const QString pictureFile = QDir(dir_).filePath(QStringLiteral("picture.pdf"));
    platform->printerScript = printToPdf(pictureFile, 2);
    w.frame->action(QStringLiteral("PrntPic"))->trigger();
    keepPrint(pictureFile, QStringLiteral("pictureprint_") + tag);
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(platform->beeps, 0);
    const QString pictureSecond = QDir(dir_).filePath(QStringLiteral("picture-2.pdf"));
    for (const QString& file : {pictureFile, pictureSecond}) {
        QCOMPARE(pdfPages(file), 1);
        // Unlike the window print, the picture page must not be landscape.
        QVERIFY(!pdfLandscape(file));
        const QString words = pdfWordList(file).join(QLatin1Char(' '));
        // The first words on the page must be kTitlePrefix followed by the form's title.
        QVERIFY2(words.startsWith(mx::kTitlePrefix + title), qPrintable(words));
        QVERIFY2(words.contains(expected), qPrintable(words));
        // Every value the window shows is on the page, in its box or on the figure.
        for (const QString& name : w.results) {
            const QString value = w.box(name)->text().trimmed();
            QVERIFY2(words.contains(value), qPrintable(name + QStringLiteral(": ") + value + QStringLiteral(" in ") + words));
        }
        // Only the first space-separated word of the area label is looked for, not the whole label
        // text.
        QVERIFY(words.contains(child<QLabel>(w.frame, w.area)->text().trimmed().split(QLatin1Char(' ')).first()));
    }
    // With Text On off the boxes are hidden: their values come from the figure's own text.
    if (!textOn) {
        for (const QString& name : w.results) QVERIFY(w.box(name)->isHidden());
        const QStringList drawn = child<PictureBox>(w.frame, QStringLiteral("Picture1"))->texts();
        const QStringList words = pdfWordList(pictureFile);
        for (const QString& text : drawn)
            for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(words.contains(part), qPrintable(part));
    }
    // Printing must leave every result box with its parent, geometry and visibility as they were
    // before, including in the Text On off rows.
    QVERIFY(w.placements() == before);
    // One print dialog for each of the two print commands, each asked for two copies.
    QCOMPARE(platform->printDialogs, 2);
}

MENSUREX_TEST_MAIN(TestWindowPrinting)
#include "tst_windowprinting.moc"
