// Tests of window capture and printing: pictures fitted to the page, the
// frame's "&Window" and "&Picture" commands printed to PDF files through the
// printer seam, and the files checked with poppler's tools.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>
#include <functional>

#include "base/globals.h"
#include "widgets/appearance.h"
#include "widgets/calculatorframe.h"
#include "widgets/picturebox.h"
#include "widgets/printing.h"
#include "widgets/twips.h"
#include "pdfinspect.h"
#include "testsupport.h"

using namespace mx;
using namespace mx::test::pdf;
using mx::test::keepPrint;

namespace {

// --- A calculator window with a figure and result boxes on it ---

class FigureWindow : public CalculatorFrame {
public:
    static FrameSetup frameSetup(int widthTwips, int heightTwips) {
        FrameSetup s;
        s.formName = QStringLiteral("FormPrintTest");
        s.title = QStringLiteral("Test Figures");
        s.clientWidthTwips = widthTwips;
        s.clientHeightTwips = heightTwips;
        return s;
    }

    FigureWindow(int widthTwips, int heightTwips) : CalculatorFrame(frameSetup(widthTwips, heightTwips)) {
        placeWindow(QStringLiteral("Test Figures"));
        picture = new PictureBox(client());
        picture->setObjectName(QStringLiteral("Picture1"));
        placeTwips(picture, 360, 600, 6000, 3000);
        // A frame round the figure, 100 twips in, and a printed value.
        picture->line(100, 100, 5900, 100, Qt::black);
        picture->lineTo(5900, 2900, Qt::black);
        picture->lineTo(100, 2900, Qt::black);
        picture->lineTo(100, 100, Qt::black);
        picture->setCurrentXY(600, 300);
        picture->print(QStringLiteral("B=30") + QChar(0x00B0));

        sideA = resultBox(QStringLiteral("Text3"), QStringLiteral("12.3456"), 3000, 1200);
        sideB = resultBox(QStringLiteral("Text4"), QStringLiteral("7.891"), 3000, 2000);
        hiddenBox = resultBox(QStringLiteral("Text5"), QStringLiteral("999.111"), 600, 2000);
        hiddenBox->hide();
        area = new QLabel(QStringLiteral("Area=48.75"), picture);
        area->setObjectName(QStringLiteral("Label2"));
        moveTwips(area, 600, 1200);
        area->adjustSize();
    }

    QLineEdit* resultBox(const QString& name, const QString& text, int l, int t) {
        auto* box = new QLineEdit(text, picture);
        box->setObjectName(name);
        placeTwips(box, l, t, 1500, 288);
        return box;
    }

    struct Placement {
        QWidget* parent;
        QRect geometry;
        bool hidden;
        bool operator==(const Placement&) const = default;
    };
    QList<Placement> placements() const {
        QList<Placement> out;
        for (QWidget* w : figureControls()) out << Placement{w->parentWidget(), w->geometry(), w->isHidden()};
        return out;
    }

    bool result = true;
    PictureBox* picture = nullptr;
    QLineEdit* sideA = nullptr;
    QLineEdit* sideB = nullptr;
    QLineEdit* hiddenBox = nullptr;
    QLabel* area = nullptr;

protected:
    bool hasPrintableResult() const override { return result; }
    PictureBox* figure() const override { return picture; }
    QList<QWidget*> figureControls() const override { return {sideA, hiddenBox, sideB, area}; }
};

// How an item is chosen.
enum class Choice {
    Clicks,         // a click on its menu's title, on each submenu, on the item
    PressedInMenu,  // its menus opened so, then the item pressed as the
                    // accessibility interface presses it, its menus still open
    Alone,          // the item triggered with no menu open
    AfterEscape,    // its menu opened and closed again by Esc, which leaves
                    // the menu's title lit, then the item by its shortcut
};

enum class Command { Window, Picture };

void print(FigureWindow& w, Command c) {
    if (c == Command::Window)
        w.printWindowCommand();
    else
        w.printPictureCommand();
}

}  // namespace

Q_DECLARE_METATYPE(Choice)

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void init() {
        mx::test::resetProgramState();
        dir_ = mx::test::freshCurrentDir();
    }
    void cleanup() { mx::test::resetProgramState(); }

    void copyFileNames_data();
    void copyFileNames();
    void pictureFittedToThePage_data();
    void pictureFittedToThePage();
    void captureIsTheWholeWindow();
    void titleBarHasRoomAroundItsCaption_data();
    void titleBarHasRoomAroundItsCaption();
    void windowPrintOneDocumentPerCopy_data();
    void windowPrintOneDocumentPerCopy();
    void windowPrintShowsNoOpenMenu_data();
    void windowPrintShowsNoOpenMenu();
    void picturePrintHeadingAndFigure();
    void picturePrintCopies();
    void nothingToPrint_data();
    void nothingToPrint();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void printerError_data();
    void printerError();
    void linesRunOntoNewPages();
    void textKeepsOffThePaperEdge_data();
    void textKeepsOffThePaperEdge();
    void imageAtItsPlace();
    void imageOnAFailedPrinter();

private:
    QString dir_;
};

void TestPrinting::copyFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first copy keeps the name") << "/tmp/a/Triangle.pdf" << 1 << "/tmp/a/Triangle.pdf";
    QTest::newRow("second copy") << "/tmp/a/Triangle.pdf" << 2 << "/tmp/a/Triangle-2.pdf";
    QTest::newRow("last dot only") << "/tmp/x.y/tri.angle.pdf" << 12 << "/tmp/x.y/tri.angle-12.pdf";
    QTest::newRow("no extension") << "/tmp/x.y/triangle" << 3 << "/tmp/x.y/triangle-3";
    QTest::newRow("dot file") << "/tmp/.pdf" << 2 << "/tmp/.pdf-2";
}

void TestPrinting::copyFileNames() {
    QFETCH(QString, name);
    QFETCH(int, copy);
    QFETCH(QString, expected);
    QCOMPARE(copyOutputFileName(name, copy), expected);
}

void TestPrinting::pictureFittedToThePage_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("square: portrait") << QSize(300, 300) << false;
    QTest::newRow("taller than wide: portrait") << QSize(200, 900) << false;
    QTest::newRow("a little wider: landscape, fills the height") << QSize(400, 300) << true;
    QTest::newRow("much wider: landscape, fills the width") << QSize(900, 200) << true;
    // The ratio of the printable area itself: fills both (size set in the test).
    QTest::newRow("same ratio as the page") << QSize() << false;
}

void TestPrinting::pictureFittedToThePage() {
    QFETCH(QSize, picture);
    QFETCH(bool, landscape);
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed");
    const QRectF area = printableArea(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!picture.isValid()) picture = (area.size() * 2).toSize();
    QPixmap pixmap(picture);
    pixmap.fill(Qt::black);

    const QString file = QDir(dir_).filePath(QStringLiteral("fitted.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);  // overridden
    printer.setOutputFileName(file);
    PrinterDocument document(printer);
    QVERIFY(printPictureFitted(document, pixmap));
    QVERIFY(document.endDoc());

    QCOMPARE(pdfPages(file), 1);
    const QSizeF page = pdfPageSize(file);
    QCOMPARE(page.width() > page.height(), landscape);

    const QRect ink = inkBox(renderPage(file));
    QVERIFY(!ink.isNull());
    // At the top left corner of the printable area...
    QVERIFY2(qAbs(ink.left() - area.left()) <= 1.5, qPrintable(QStringLiteral("left %1 vs %2").arg(ink.left()).arg(area.left())));
    QVERIFY2(qAbs(ink.top() - area.top()) <= 1.5, qPrintable(QStringLiteral("top %1 vs %2").arg(ink.top()).arg(area.top())));
    // ...inside it, with its own shape...
    QVERIFY(ink.right() <= area.right() + 1.5 && ink.bottom() <= area.bottom() + 1.5);
    const double inkRatio = double(ink.width()) / ink.height();
    const double pictureRatio = double(picture.width()) / picture.height();
    QVERIFY2(qAbs(inkRatio / pictureRatio - 1) < 0.02, qPrintable(QStringLiteral("%1 vs %2").arg(inkRatio).arg(pictureRatio)));
    // ...as large as the area allows: it spans the width or the height.
    const bool spansWidth = qAbs(ink.width() - area.width()) <= 2;
    const bool spansHeight = qAbs(ink.height() - area.height()) <= 2;
    QVERIFY2(spansWidth || spansHeight, qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(ink.width()).arg(ink.height())
                                                        .arg(area.width()).arg(area.height())));
    if (QTest::currentDataTag() == QLatin1String("same ratio as the page")) QVERIFY(spansWidth && spansHeight);
}

void TestPrinting::captureIsTheWholeWindow() {
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    const QPixmap whole = captureWholeWindow(&w);
    // A title bar drawn above the window, as wide as the window.
    const QPixmap bar = drawnTitleBar(&w);
    QCOMPARE(bar.deviceIndependentSize().toSize().width(), w.width());
    const int barHeight = bar.deviceIndependentSize().toSize().height();
    QVERIFY2(barHeight >= w.fontMetrics().height(), qPrintable(QString::number(barHeight)));
    // As tall as the window's style draws a title bar.
    QStyleOptionTitleBar titleOption;
    titleOption.initFrom(&w);
    const int styleHeight = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleOption, &w);
    QVERIFY2(barHeight >= styleHeight, qPrintable(QStringLiteral("%1 of %2").arg(barHeight).arg(styleHeight)));
    QCOMPARE(whole.deviceIndependentSize().toSize(), QSize(w.width(), w.height() + barHeight));
    QVERIFY(w.height() > twipsToPx(4000));  // the menu bar is part of the window
    const QImage wholeImage = whole.toImage();
    QCOMPARE(wholeImage.copy(0, 0, bar.width(), bar.height()), bar.toImage().convertToFormat(wholeImage.format()));
    // Below it the window as it is drawn, from its top left corner.
    QCOMPARE(wholeImage.pixel(0, barHeight), w.grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0));
    const QPixmap client = captureWindowArea(&w, true, 0, 0, 100, 50);
    QCOMPARE(client.deviceIndependentSize().toSize(), QSize(100, 50));
    // The client area's corner is the client's, below the menu bar.
    QCOMPARE(client.toImage().pixel(0, 0), w.client()->grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0));
    // The bar holds the caption: another caption draws another bar.
    const QImage captioned = bar.toImage();
    w.setWindowTitle(QString());
    QVERIFY(drawnTitleBar(&w).toImage() != captioned);
    w.setWindowTitle(QStringLiteral("Another Caption"));
    QVERIFY(drawnTitleBar(&w).toImage() != captioned);
    mx::test::saveScreenshot(&w, QStringLiteral("printing_fixture"));
    whole.save(QDir(mx::test::keptFilesDir()).filePath(QStringLiteral("printing_whole_window.png")));
}

// The drawn title bar leaves 4 pixels above and below its caption, however
// tall the caption's font, and is never lower than the style's own bar.
void TestPrinting::titleBarHasRoomAroundItsCaption_data() {
    QTest::addColumn<int>("fontPixels");  // 0: the window's own font
    QTest::newRow("the window's own font") << 0;
    QTest::newRow("a font taller than the style's bar") << 40;
}

void TestPrinting::titleBarHasRoomAroundItsCaption() {
    QFETCH(int, fontPixels);
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    if (fontPixels > 0) {
        QFont font = w.font();
        font.setPixelSize(fontPixels);
        w.setFont(font);
    }
    w.show();
    const int captionHeight = w.fontMetrics().height();
    QStyleOptionTitleBar titleOption;
    titleOption.initFrom(&w);
    const int styleHeight = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleOption, &w);
    if (fontPixels > 0) QVERIFY2(captionHeight > styleHeight, "the font is no taller than the style's bar");
    const int barHeight = drawnTitleBar(&w).deviceIndependentSize().toSize().height();
    QVERIFY2(barHeight >= captionHeight + 8, qPrintable(QStringLiteral("%1 for a caption %2 high").arg(barHeight).arg(captionHeight)));
    QVERIFY(barHeight >= styleHeight);
    // The window is printed under a bar of that height.
    QCOMPARE(captureWholeWindow(&w).deviceIndependentSize().toSize().height(), w.height() + barHeight);
}

void TestPrinting::windowPrintOneDocumentPerCopy_data() {
    QTest::addColumn<QSize>("clientTwips");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("wide window, one copy") << QSize(7000, 4000) << 1 << true;
    QTest::newRow("wide window, two copies") << QSize(7000, 4000) << 2 << true;
    QTest::newRow("tall window, three copies") << QSize(6400, 8000) << 3 << false;
}

void TestPrinting::windowPrintOneDocumentPerCopy() {
    QFETCH(QSize, clientTwips);
    QFETCH(int, copies);
    QFETCH(bool, landscape);
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed");
    mx::test::PlatformScope platform;
    FigureWindow w(clientTwips.width(), clientTwips.height());
    w.show();
    const QString file = QDir(dir_).filePath(QStringLiteral("window.pdf"));
    platform->printerScript = printToPdf(file, copies);
    w.printWindowCommand();
    keepPrint(file, QStringLiteral("printing_window_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(','));

    QCOMPARE(platform->printDialogs, 1);
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(platform->beeps, 0);
    QStringList expected{QStringLiteral("window.pdf")};
    for (int c = 2; c <= copies; ++c) expected << QStringLiteral("window-%1.pdf").arg(c);
    expected.sort();
    QCOMPARE(pdfFilesIn(dir_), expected);

    const QRectF area = printableArea(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The window under its drawn title bar.
    const int barHeight = drawnTitleBar(&w).deviceIndependentSize().toSize().height();
    const double windowRatio = double(w.width()) / (w.height() + barHeight);
    for (const QString& name : expected) {
        const QString path = QDir(dir_).filePath(name);
        QCOMPARE(pdfPages(path), 1);
        const QSizeF page = pdfPageSize(path);
        QCOMPARE(page.width() > page.height(), landscape);
        // The window's picture, fitted: its shape, from the top left of the printable area.
        const QRect ink = inkBox(renderPage(path));
        QVERIFY(qAbs(ink.left() - area.left()) <= 1.5 && qAbs(ink.top() - area.top()) <= 1.5);
        QVERIFY2(qAbs(double(ink.width()) / ink.height() / windowRatio - 1) < 0.03,
                 qPrintable(QStringLiteral("%1x%2 for %3").arg(ink.width()).arg(ink.height()).arg(windowRatio)));
        QVERIFY(qAbs(ink.width() - area.width()) <= 2 || qAbs(ink.height() - area.height()) <= 2);
        // The page's top band is the title bar: the bar's own colours, the
        // menu bar's below it.
        const QImage printedPage = renderPage(path);
        const double scale = double(ink.width()) / w.width();
        const QImage bar = drawnTitleBar(&w).toImage();
        const QColor barColour = bar.pixelColor(bar.width() - bar.width() / 3, bar.height() / 2);
        const QPoint inBar(ink.left() + qRound(ink.width() * 2.0 / 3), ink.top() + qRound(barHeight * scale / 2));
        const QColor printed = printedPage.pixelColor(inBar);
        QVERIFY2(qAbs(printed.red() - barColour.red()) + qAbs(printed.green() - barColour.green()) +
                         qAbs(printed.blue() - barColour.blue()) < 40,
                 qPrintable(QStringLiteral("%1 printed, %2 drawn").arg(printed.name(), barColour.name())));
        QVERIFY(barColour != w.palette().color(QPalette::Window));
    }
}

namespace {

// The menus from the menu bar down to the item, or nothing when the item is
// in no menu of the bar.
QList<QMenu*> menusHolding(QMenuBar* bar, QAction* item) {
    std::function<bool(QMenu*, QList<QMenu*>&)> find = [&](QMenu* menu, QList<QMenu*>& path) {
        path << menu;
        for (QAction* a : menu->actions())
            if (a == item || (a->menu() && find(a->menu(), path))) return true;
        path.removeLast();
        return false;
    };
    QList<QMenu*> path;
    for (QAction* top : bar->actions())
        if (top->menu() && find(top->menu(), path)) return path;
    return {};
}

// Chooses the item from the window's menus.
void choose(QMainWindow& window, QAction* item, Choice choice) {
    if (choice == Choice::Alone) {
        item->trigger();
        return;
    }
    QMenuBar* bar = window.menuBar();
    const QList<QMenu*> path = menusHolding(bar, item);
    QVERIFY(!path.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path.first()->menuAction()).center());
    QTRY_VERIFY(path.first()->isVisible());
    if (choice == Choice::AfterEscape) {
        QTest::keyClick(path.first(), Qt::Key_Escape);
        QTRY_VERIFY(!path.first()->isVisible());
        QCOMPARE(bar->activeAction(), path.first()->menuAction());
        QTest::keySequence(&window, item->shortcut());
        return;
    }
    for (int i = 0; i < path.size(); ++i) {
        QMenu* menu = path[i];
        QAction* next = i + 1 < path.size() ? path[i + 1]->menuAction() : item;
        if (next == item && choice == Choice::PressedInMenu) {
            item->trigger();
            return;
        }
        QTest::mouseMove(menu, menu->actionGeometry(next).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
        if (i + 1 < path.size()) QTRY_VERIFY(path[i + 1]->isVisible());
    }
}

// The pixels of a band of two pictures of the same size that differ in
// colour by more than a little (the sum over red, green and blue).
int differingPixels(const QImage& a, const QImage& b, const QRect& band) {
    int differing = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 60) ++differing;
        }
    return differing;
}

}  // namespace

// The picture of the window is taken once the menu that printed it has
// closed: its menu bar looks as it does with no menu open, however the item
// was chosen.
void TestPrinting::windowPrintShowsNoOpenMenu_data() {
    QTest::addColumn<Choice>("choice");
    QTest::newRow("clicked in the File menu") << Choice::Clicks;
    QTest::newRow("pressed while the File menu is open") << Choice::PressedInMenu;
    QTest::newRow("the item alone, no menu open") << Choice::Alone;
    QTest::newRow("the item's shortcut, its menu's title lit") << Choice::AfterEscape;
}

void TestPrinting::windowPrintShowsNoOpenMenu() {
    QFETCH(Choice, choice);
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed");
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The page as printed with no menu ever opened.
    const QString plainFile = QDir(dir_).filePath(QStringLiteral("plain.pdf"));
    platform->printerScript = printToPdf(plainFile, 1);
    w.printWindowCommand();
    const QString file = QDir(dir_).filePath(QStringLiteral("window.pdf"));
    // Whether a menu's title was still lit when the window was printed.
    bool titleLit = false;
    platform->printerScript = [&, print = printToPdf(file, 1)](QPrinter& printer) {
        titleLit = w.menuBar()->activeAction() != nullptr;
        return print(printer);
    };
    choose(w, w.action(QStringLiteral("PrntWin")), choice);
    QVERIFY(!QTest::currentTestFailed());
    keepPrint(file, QStringLiteral("printing_window_chosen_%1").arg(int(choice)));
    QCOMPARE(platform->printDialogs, 2);
    QVERIFY(platform->messages.isEmpty());

    const QImage plain = renderPage(plainFile);
    const QImage page = renderPage(file);
    QCOMPARE(page.size(), plain.size());
    const QRect ink = inkBox(plain);
    const double scale = double(ink.width()) / w.width();
    const int barHeight = drawnTitleBar(&w).deviceIndependentSize().toSize().height();
    // The menu bar's band on the page, below the drawn title bar.
    const QRect menuBand(ink.left(), ink.top() + qCeil(barHeight * scale), ink.width(),
                         qFloor(w.menuBar()->height() * scale));
    QVERIFY(menuBand.height() > 10);
    const int differing = differingPixels(page, plain, menuBand);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels of the menu bar differ").arg(differing)));
    QVERIFY(!titleLit);
    // The rest of the window too, but where Esc left the focus in the menu
    // bar: the box that had it shows no focus frame then.
    if (choice != Choice::AfterEscape) QCOMPARE(differingPixels(page, plain, ink), 0);
    // And the menus are closed.
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w.menuBar()->activeAction());
}

void TestPrinting::picturePrintHeadingAndFigure() {
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed");
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    const auto before = w.placements();
    const QString file = QDir(dir_).filePath(QStringLiteral("picture.pdf"));
    platform->printerScript = printToPdf(file, 1);
    w.printPictureCommand();
    keepPrint(file, QStringLiteral("printing_picture"));

    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(pdfFilesIn(dir_), QStringList{QStringLiteral("picture.pdf")});
    QCOMPARE(pdfPages(file), 1);
    const QSizeF page = pdfPageSize(file);
    QVERIFY(page.height() > page.width());  // the picture print keeps the printer's portrait page

    const QString text = pdfText(file);
    QVERIFY2(text.contains(mx::kTitlePrefix + QStringLiteral("Test Figures")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("12.3456")));
    QVERIFY(text.contains(QStringLiteral("7.891")));
    QVERIFY(text.contains(QStringLiteral("Area=48.75")));
    QVERIFY(text.contains(QStringLiteral("B=30") + QChar(0x00B0)));
    QVERIFY(!text.contains(QStringLiteral("999.111")));  // a hidden result box does not print
    // The heading comes first.
    QVERIFY(text.indexOf(QStringLiteral("Test Figures")) < text.indexOf(QStringLiteral("12.3456")));

    // Places on the page (points): the figure's top left corner at 1000, 1500 twips
    // from the printable area's corner; the heading at column 5 after two empty lines.
    const QRectF area = printableArea(QPageLayout::Portrait);
    const QPointF figure = area.topLeft() + QPointF(1000 / 20.0, 1500 / 20.0);
    const QList<Word> words = pdfWords(file);
    const QRectF heading = wordBox(words, QStringLiteral("Mensurex"));
    QVERIFY(heading.isValid());
    QVERIFY2(heading.left() > area.left() + 15 && heading.left() < area.left() + 45,
             qPrintable(QString::number(heading.left() - area.left())));
    QVERIFY2(heading.top() > area.top() + 25 && heading.top() < area.top() + 50,
             qPrintable(QString::number(heading.top() - area.top())));
    QVERIFY(heading.bottom() < figure.y());
    QVERIFY(heading.height() > 12);  // 16 points, not the 8 that follow

    const QRectF printed = wordBox(words, QStringLiteral("B=30") + QChar(0x00B0));
    QVERIFY(printed.isValid());
    QVERIFY2(qAbs(printed.left() - (figure.x() + 600 / 20.0)) < 3, qPrintable(QString::number(printed.left() - figure.x())));
    QVERIFY2(qAbs(printed.top() - (figure.y() + 300 / 20.0)) < 4, qPrintable(QString::number(printed.top() - figure.y())));

    // A result box prints inside its own rectangle on the figure.
    const QRectF side = wordBox(words, QStringLiteral("12.3456"));
    const QRectF boxRect(figure + QPointF(3000 / 20.0, 1200 / 20.0), QSizeF(1500 / 20.0, 288 / 20.0));
    QVERIFY2(boxRect.contains(side), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(side.left() - figure.x())
                                                    .arg(side.top() - figure.y()).arg(side.width()).arg(side.height())));

    // The drawing's frame line lies 100 twips inside the figure's corner.
    const QImage image = renderPage(file);
    const QRect frame = inkBox(image, QRect(QPoint(int(figure.x()) - 2, int(figure.y()) - 2), QSize(320, 160)));
    QVERIFY2(qAbs(frame.left() - (figure.x() + 5)) <= 1.5 && qAbs(frame.top() - (figure.y() + 5)) <= 1.5,
             qPrintable(QStringLiteral("%1,%2").arg(frame.left() - figure.x()).arg(frame.top() - figure.y())));

    // The result boxes never left the window.
    QVERIFY(w.placements() == before);
    QVERIFY(w.sideA->isVisible());

    const QString fonts = runTool(QStringLiteral("pdffonts"), {file});
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("Serif[-A-Za-z]*Bold"))), qPrintable(fonts));
}

void TestPrinting::picturePrintCopies() {
    if (!havePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed");
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    const QString file = QDir(dir_).filePath(QStringLiteral("pic.pdf"));
    platform->printerScript = printToPdf(file, 3);
    w.printPictureCommand();
    QCOMPARE(pdfFilesIn(dir_), (QStringList{QStringLiteral("pic-2.pdf"), QStringLiteral("pic-3.pdf"),
                                            QStringLiteral("pic.pdf")}));
    for (const QString& name : pdfFilesIn(dir_)) {
        const QString path = QDir(dir_).filePath(name);
        QCOMPARE(pdfPages(path), 1);
        const QString text = pdfText(path);
        QCOMPARE(text.count(QStringLiteral("Test Figures")), 1);
        QCOMPARE(text.count(QStringLiteral("12.3456")), 1);
    }
}

void TestPrinting::nothingToPrint_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("window") << int(Command::Window);
    QTest::newRow("picture") << int(Command::Picture);
}

void TestPrinting::nothingToPrint() {
    QFETCH(int, command);
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    w.result = false;
    platform->printerScript = printToPdf(QDir(dir_).filePath(QStringLiteral("none.pdf")), 1);
    print(w, Command(command));
    QCOMPARE(platform->beeps, 1);
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].text, QStringLiteral("Nothing to Print!"));
    QCOMPARE(platform->messages[0].style, int(StylePlain));
    QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
    QCOMPARE(platform->printDialogs, 0);
    QVERIFY(pdfFilesIn(dir_).isEmpty());
}

void TestPrinting::cancelChangesNothing_data() { nothingToPrint_data(); }

void TestPrinting::cancelChangesNothing() {
    QFETCH(int, command);
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    const auto before = w.placements();
    const QString title = w.windowTitle();
    print(w, Command(command));  // no printer script: the dialog is cancelled
    QCOMPARE(platform->printDialogs, 1);
    QVERIFY(platform->messages.isEmpty());
    QCOMPARE(platform->beeps, 0);
    QVERIFY(QDir(dir_).entryList(QDir::Files).isEmpty());
    QVERIFY(w.placements() == before);
    QCOMPARE(w.windowTitle(), title);
}

void TestPrinting::printerError_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("copies");
    QTest::newRow("picture") << int(Command::Picture) << 1;
    QTest::newRow("picture, three copies: one report") << int(Command::Picture) << 3;
    QTest::newRow("window") << int(Command::Window) << 2;
}

void TestPrinting::printerError() {
    QFETCH(int, command);
    QFETCH(int, copies);
    mx::test::PlatformScope platform;
    FigureWindow w(7000, 4000);
    w.show();
    const auto before = w.placements();
    // A file in a folder that does not exist: the printer cannot start the document.
    const QString file = QDir(dir_).filePath(QStringLiteral("missing-folder/out.pdf"));
    platform->printerScript = printToPdf(file, copies);
    print(w, Command(command));
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].title, QStringLiteral("Printer Error!"));
    QCOMPARE(platform->messages[0].style, int(StylePlain));
    QVERIFY2(platform->messages[0].text.contains(QStringLiteral("out.pdf")) &&
                 platform->messages[0].text.contains(QStringLiteral("folder does not exist")),
             qPrintable(platform->messages[0].text));
    QCOMPARE(platform->beeps, 0);
    QVERIFY(!QFileInfo::exists(file));
    // The failure leaves the result boxes where they were.
    QVERIFY(w.placements() == before);
    QVERIFY(w.sideA->isVisible() && w.sideB->isVisible() && w.area->isVisible());
}

// Text longer than a page goes on over the next pages, every line printed
// once, in order, none below the foot of a page.
void TestPrinting::linesRunOntoNewPages() {
    if (!mx::test::pdf::havePoppler()) QSKIP("poppler's tools are not installed");
    const QString file = QDir(dir_).filePath("lines.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    {
        mx::PrinterDocument document(printer);
        document.setFont(mx::namedFont(QStringLiteral("Times New Roman"), 10, true));
        for (int n = 1; n <= 200; ++n) document.printLine(QStringLiteral("line%1").arg(n));
        QVERIFY(document.endDoc());
    }
    QVERIFY(mx::test::pdf::pdfPages(file) >= 3);
    const QSizeF page = mx::test::pdf::pdfPageSize(file);
    int next = 1;
    for (const auto& word : mx::test::pdf::pdfWords(file)) {
        QCOMPARE(word.text, QStringLiteral("line%1").arg(next));
        QVERIFY(word.box.bottom() <= page.height());
        ++next;
    }
    QCOMPARE(next, 201);
}

// Text never starts nearer than a quarter inch (18 points) to the paper's
// edge, whatever margins the printer reports, and never outside them: a line
// that would is moved in, a line already inside stays where it is. Margins
// in points; the words' boxes are read back from the PDF file.
void TestPrinting::textKeepsOffThePaperEdge_data() {
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("firstLeft");  // where column-1 text starts
    QTest::addColumn<double>("firstTop");   // the top of the first line, printed first
    QTest::newRow("PDF's own 10-point margins") << 10.0 << 18.0 << 18.0;
    QTest::newRow("no margins") << 0.0 << 18.0 << 18.0;
    QTest::newRow("half-inch margins: nothing moves") << 36.0 << 36.0 << 36.0;
}

void TestPrinting::textKeepsOffThePaperEdge() {
    if (!havePoppler()) QSKIP("poppler's tools are not installed");
    QFETCH(double, margin);
    QFETCH(double, firstLeft);
    QFETCH(double, firstTop);
    const QString file = QDir(dir_).filePath(QStringLiteral("edge.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(printToPdf(file, 1)(printer));
    QVERIFY(printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
    double secondTop = 0;
    {
        PrinterDocument document(printer);
        document.setFont(mx::namedFont(QStringLiteral("Times New Roman"), 12, false));
        document.printLine(QStringLiteral("First"));
        // Two empty lines, then a line well inside the area, at column 30.
        document.printLine();
        document.printLine();
        secondTop = document.currentY() * 72.0 / printer.resolution();
        document.printLine(QStringLiteral("Inside"), 30);
        for (int n = 1; n <= 120; ++n) document.printLine(QStringLiteral("line%1").arg(n));
        QVERIFY(document.endDoc());
    }
    const QSizeF page = pdfPageSize(file);
    const auto words = pdfWords(file);
    QCOMPARE(words.size(), 122);
    const QRectF first = wordBox(words, QStringLiteral("First"));
    // A glyph box starts a little right of and below the pen's corner.
    QVERIFY2(first.left() >= firstLeft - 0.01 && first.left() < firstLeft + 2, qPrintable(QString::number(first.left())));
    QVERIFY2(first.top() >= firstTop - 0.01 && first.top() < firstTop + 4, qPrintable(QString::number(first.top())));
    // The line inside stays at its place: where the document's next line
    // stood before it was printed, below the area's top.
    const QRectF inside = wordBox(words, QStringLiteral("Inside"));
    QVERIFY2(inside.top() >= margin + secondTop - 0.01 && inside.top() < margin + secondTop + 4,
             qPrintable(QStringLiteral("%1 for %2").arg(inside.top()).arg(margin + secondTop)));
    QVERIFY(inside.left() > margin + 50);
    for (const auto& word : words) {
        QVERIFY2(word.box.left() >= std::max(margin, 18.0) - 0.01 && word.box.top() >= std::max(margin, 18.0) - 0.5 &&
                     word.box.bottom() <= page.height() - std::max(margin, 18.0) + 0.5,
                 qPrintable(QStringLiteral("%1 at %2,%3-%4").arg(word.text).arg(word.box.left()).arg(word.box.top()).arg(word.box.bottom())));
    }
}

// A picture printed at a place in twips, at its size on the screen (a pixel
// is 15 twips, three quarters of a point).
void TestPrinting::imageAtItsPlace() {
    if (!havePoppler()) QSKIP("poppler's tools are not installed");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawRect(0, 0, 199, 99);
    const QString file = QDir(dir_).filePath(QStringLiteral("image.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(printToPdf(file, 1)(printer));
    {
        PrinterDocument document(printer);
        QVERIFY(printPictureAt(document, picture, 1000, 1500));
        QVERIFY(document.endDoc());
    }
    QCOMPARE(pdfPages(file), 1);
    const QRectF area = printableArea(QPageLayout::Portrait);
    const QRect ink = inkBox(renderPage(file));
    QVERIFY2(qAbs(ink.left() - (area.left() + 50)) <= 1 && qAbs(ink.top() - (area.top() + 75)) <= 1 &&
                 qAbs(ink.width() - 150) <= 2 && qAbs(ink.height() - 75) <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
}

void TestPrinting::imageOnAFailedPrinter() {
    mx::test::PlatformScope platform;
    const QString file = QDir(dir_).filePath(QStringLiteral("missing-folder/image.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(printToPdf(file, 1)(printer));
    PrinterDocument document(printer);
    QImage picture(10, 10, QImage::Format_RGB32);
    QVERIFY(!printPictureAt(document, picture, 1000, 1500));
    QCOMPARE(platform->messages.size(), 1);
    QCOMPARE(platform->messages[0].title, QStringLiteral("Printer Error!"));
    QVERIFY(!QFileInfo::exists(file));
}

MENSUREX_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
