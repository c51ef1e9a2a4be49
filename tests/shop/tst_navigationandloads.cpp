// Tests of how the calculator windows lead to one another and what their
// loads and unloads keep: the sine-plate and polygon windows' captions, sizes
// and menus, every Navigate item there and back through the main menu, About,
// Print without a result, the sine plates' rounding at each load, the geometry
// work file, and closing back to the menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "widgets/calculatorframe.h"
#include "base/globals.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "testsupport.h"

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {

// Returns null when the named window is not a CalculatorFrame, and only then skips waiting for it
// to become active; a window that never activates only logs a warning, so later checks report the
// real failure.
CalculatorFrame* showFrame(const QString& name) {
    auto* w = qobject_cast<CalculatorFrame*>(Windows::show(name));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

// Lists a menu's actions by object name, with "-" for each separator, so a whole menu layout can
// be compared with one QStringList from the data rows.
QStringList itemNames(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

}  // namespace

// Each test runs in a fresh current directory with program state reset before and after, so files
// such as geometry.dat, loaded windows and globals do not carry over from one test to the next.
class TestNavigationAndLoads : public QObject {
    Q_OBJECT

private slots:
    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
    }
    void cleanup() { mx::test::resetProgramState(); }

    void windows_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QStringList>("menuBar");
        QTest::addColumn<QStringList>("navigate");
        QTest::addColumn<QString>("helpMenu");
        QTest::addColumn<QString>("aboutItem");

        // The client size is given in twips and turned into pixels by twipsSize; the Navigate
        // names are each window's own object names, and they differ between the two windows.
        QTest::newRow("sine plates")
            << "Form12" << mx::kTitlePrefix + "Solutions To Sine Plates" << twipsSize(7008, 3672)
            << QStringList{"File", "Edit", "Navigate", "Units", "Help"}
            << QStringList{"RightTri", "Oblique", "BoltCirc", "Poly", "Geometry", "SpdFd",
                           "WinCalc", "-", "Menu"}
            << "Help" << "About";
        QTest::newRow("polygons")
            << "Form16" << mx::kTitlePrefix + "Solutions To Polygons" << twipsSize(8292, 4332)
            << QStringList{"File", "Edit", "Navigate", "Units", "Help"}
            << QStringList{"RIght", "Oblique", "Bolt", "Sine", "Geometry", "SpdFd", "WinCalc",
                           "-", "Menu"}
            << "Help" << "About";
    }
    void windows() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QStringList, menuBar);
        QFETCH(QStringList, navigate);
        QFETCH(QString, helpMenu);
        QFETCH(QString, aboutItem);
        // The scope lasts the whole test, so its message record covers the showing of the window
        // as well as the later checks.
        mx::test::PlatformScope platform;
        CalculatorFrame* w = showFrame(form);
        QVERIFY(w);
        QCOMPARE(w->objectName(), form);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->client()->size(), client);
        // Controls at fixed places: a fixed size, no maximise button.
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An equal minimum and maximum size keeps the window from being resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(itemNames(w->menuBar()->actions()), menuBar);
        QCOMPARE(itemNames(w->menu("Navigate")->actions()), navigate);
        QCOMPARE(itemNames(w->menu(helpMenu)->actions()), QStringList{aboutItem});
        QCOMPARE(w->action(aboutItem)->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QVERIFY(platform->messages.isEmpty());
        mx::test::saveScreenshot(w, QStringLiteral("navigation_") + form);
        QMenu* nav = w->menu("Navigate");
        // The popup opens asynchronously, so QTRY_VERIFY waits for it before the screenshot is
        // taken.
        nav->popup(w->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(nav->isVisible());
        mx::test::saveScreenshot(nav, QStringLiteral("navigation_") + form + QStringLiteral("_navigate"));
        nav->close();
    }

    // Every Navigate item leads to its window (one window shown at a time), and
    // that window's Men&u to the main menu.
    void everyItemLeadsSomewhereAndBack_data() {
        QTest::addColumn<QString>("form");
        for (const char* f : {"Form8", "Form12", "Form16", "Form17", "Form19"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void everyItemLeadsSomewhereAndBack() {
        QFETCH(QString, form);
        mx::test::PlatformScope platform;
        // Form11, the main menu, is added to this list in the scan below, so the menu item's own
        // target is counted as a shown window too.
        const QStringList targets = {"Form1", "Form2", "Form8", "Form12", "Form16", "Form17",
                                     "Form19"};
        CalculatorFrame* w = showFrame(form);
        const QList<QAction*> items = w->menu("Navigate")->actions();
        int visited = 0;
        for (QAction* item : items) {
            // For Form12 the menu has nine entries: seven named windows, a separator and Menu;
            // skipping the separator and WinCalc leaves seven, which is the count checked at the
            // end.
            if (item->isSeparator() || item->objectName() == QLatin1String("WinCalc")) continue;
            // The window is shown again on each pass because the previous item hid it.
            w = showFrame(form);
            item->trigger();
            QVERIFY2(!w->isVisible(), qPrintable(item->objectName()));
            QWidget* shown = nullptr;
            // Exactly one of the known windows may be visible after the item runs; a second one
            // fails the test at once.
            for (const QString& t : targets + QStringList{QStringLiteral("Form11")}) {
                QWidget* c = Windows::ifLoaded(t);
                if (c && c->isVisible()) {
                    QVERIFY2(!shown, "two windows shown at once");
                    shown = c;
                }
            }
            QVERIFY2(shown, qPrintable(item->objectName()));
            QVERIFY(shown != w);
            // Back to the menu from there, which is then left for the next item.
            if (auto* frame = qobject_cast<CalculatorFrame*>(shown)) {
                frame->action(QStringLiteral("Menu"))->trigger();
                QVERIFY(!frame->isVisible());
            }
            QWidget* menu = Windows::ifLoaded(QStringLiteral("Form11"));
            QVERIFY(menu && menu->isVisible());
            // The menu is hidden so that the next item starts with only the calculator showing.
            menu->hide();
            ++visited;
        }
        QCOMPARE(visited, 7);  // six other calculators and the menu
    }

    void polygonsReturnToTheMenuWithCtrlM() {
        mx::test::PlatformScope platform;
        CalculatorFrame* w = showFrame(QStringLiteral("Form16"));
        QCOMPARE(w->action("Menu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        // A real key press is sent, so the shortcut is checked as it works in use and not only as
        // it is declared.
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
    }

    void aboutShowsTheAboutWindowExceptInSpeedsAndFeeds_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("shows");
        QTest::newRow("sine plates") << "Form12" << true;
        QTest::newRow("speeds and feeds") << "Form19" << false;
    }

    void aboutShowsTheAboutWindowExceptInSpeedsAndFeeds() {
        QFETCH(QString, form);
        QFETCH(bool, shows);
        mx::test::PlatformScope platform;
        bool shown = false;
        // The queued script handles the next dialog that runs: it records whether that dialog is
        // Form7 and rejects it so that the test does not block.
        platform->dialogScripts << [&](QDialog& d) {
            shown = d.objectName() == QLatin1String("Form7");
            d.reject();
        };
        CalculatorFrame* w = showFrame(form);
        w->action(QStringLiteral("About"))->trigger();
        QCOMPARE(shown, shows);
        // When no dialog runs, as in speeds and feeds, the script is never used and stays in the
        // queue, so the size is still 1.
        QCOMPARE(platform->dialogScripts.size(), shows ? 0 : 1);
    }

    void printItemsRefuseWithoutResult_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("item");
        QTest::newRow("polygon window") << "Form16" << "Print";
    }
    void printItemsRefuseWithoutResult() {
        QFETCH(QString, form);
        QFETCH(QString, item);
        mx::test::PlatformScope platform;
        CalculatorFrame* w = showFrame(form);
        QVERIFY(w->action(item));
        // The print item must have a keyboard shortcut as well as refuse to print.
        QCOMPARE(w->action(item)->shortcut().isEmpty(), false);
        w->action(item)->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{QStringLiteral("Nothing to Print!")});
        QCOMPARE(platform->printDialogs, 0);
    }

    // --- Sine plates: sinePlateRounding back to 4 at every load ---
    void sinePlateRoundingResetAtLoad() {
        mx::test::PlatformScope platform;
        // The value is set to 9 before loading, so a result of 4 shows that the load itself reset
        // it.
        globals().sinePlateRounding = 9;
        CalculatorFrame* w = showFrame(QStringLiteral("Form12"));
        QCOMPARE(globals().sinePlateRounding, 4);
        globals().sinePlateRounding = 2;
        w->action("Menu")->trigger();
        showFrame(QStringLiteral("Form12"));
        // The second show reuses the window that was only hidden, so no new load runs and the
        // value 2 set afterwards stays.
        QCOMPARE(globals().sinePlateRounding, 2);  // only hidden: no new load
        // Because the directory starts empty, any file here would have to come from the sine-plate
        // window.
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());  // nothing saved
    }

    // --- Geometry: the work file ---
    void geometryWorkFile() {
        mx::test::PlatformScope platform;
        // The leftover text shows that loading the window empties an existing file rather than
        // keeping it.
        writeBytes(QStringLiteral("geometry.dat"), "left over from another run\r\n");
        CalculatorFrame* w = showFrame(QStringLiteral("Form17"));
        QVERIFY(QFile::exists(QStringLiteral("geometry.dat")));
        QCOMPARE(fileBytes(QStringLiteral("geometry.dat")), QByteArray());
        // Navigating away keeps it.
        w->action("Polygons")->trigger();
        QVERIFY(QFile::exists(QStringLiteral("geometry.dat")));
        // Exit deletes it and only hides the window.
        w = showFrame(QStringLiteral("Form17"));
        w->action("Exit")->trigger();
        QVERIFY(!QFile::exists(QStringLiteral("geometry.dat")));
        QVERIFY(!w->isVisible());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        // After Exit the same window object is still registered as loaded.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form17")), static_cast<QWidget*>(w));
        // Closing deletes it and unloads; the next use creates it again.
        w = showFrame(QStringLiteral("Form17"));
        writeBytes(QStringLiteral("geometry.dat"), "x\r\n");
        // Closing, unlike Exit, both deletes the work file and removes the window from the loaded
        // set.
        QVERIFY(w->close());
        QVERIFY(!QFile::exists(QStringLiteral("geometry.dat")));
        QVERIFY(!Windows::ifLoaded(QStringLiteral("Form17")));
        showFrame(QStringLiteral("Form17"));
        QCOMPARE(fileBytes(QStringLiteral("geometry.dat")), QByteArray());
        QVERIFY(platform->messages.isEmpty());
    }

    void closingShowsTheMenuAndReloads_data() {
        QTest::addColumn<QString>("form");
        for (const char* f : {"Form8", "Form12", "Form16", "Form17", "Form19"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void closingShowsTheMenuAndReloads() {
        QFETCH(QString, form);
        mx::test::PlatformScope platform;
        // A QPointer becomes null once the frame is destroyed, which shows whether closing really
        // freed it.
        QPointer<CalculatorFrame> w = showFrame(form);
        QVERIFY(w->close());
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form11"))->isVisible());
        QVERIFY(!Windows::ifLoaded(form));
        // Deferred deletions are carried out here, so a window left for deleteLater is gone before
        // the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        // Showing the window again must then build a new one.
        QVERIFY(showFrame(form));
    }
};

MENSUREX_TEST_MAIN(TestNavigationAndLoads)
#include "tst_navigationandloads.moc"
