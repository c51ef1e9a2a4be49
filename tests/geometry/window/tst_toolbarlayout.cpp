// The geometry toolbar's arrangement on the offscreen platform: the designed
// toolbar on a first run, the customise dialog (from a double click and from
// the context menu) changing the toolbar and saving at once, the arrangement
// back after the window was unloaded and loaded again, the designed toolbar
// for anything unreadable or stored under another title prefix, and buttons
// acting by their keys wherever they stand.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/globals.h"
#include "base/programsettings.h"
#include "geometry/view/toolbararrangement.h"
#include "geometry/window/toolbarlayout.h"
#include "geometrywindowdriver.h"
#include "privatemounts.h"
#include "testusers.h"
#include "testfiles.h"

using namespace mx;
using namespace mx::test::geometrywindow;
using mx::test::child;

namespace {

// The user who plays another user's part, where the tests run as root.
using mx::test::kNobody;

const QString kKey = mx::kTitlePrefix + QStringLiteral("/Geometry/Toolbar1");
const QStringList kDesigned{"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID",
                            "|",      "Zoom", "UnZoom", "Fit",   "|",       "Delete"};

// What the toolbar shows, in order, separators as "|".
QStringList onToolbar(QToolBar* bar) {
    QStringList out;
    for (QAction* a : bar->actions()) out << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return out;
}

// Picks the entry of item in a list of the customise dialog.
void pick(QDialog& d, const char* list, const QString& item) {
    auto* l = child<QListWidget>(&d, QString::fromLatin1(list));
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->data(Qt::UserRole).toString() == item) {
            l->setCurrentRow(i);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("%1 not in %2").arg(item, QString::fromLatin1(list))));
}
void press(QDialog& d, const char* button) { child<QPushButton>(&d, QString::fromLatin1(button))->click(); }

}  // namespace

class ToolbarLayoutTest : public GeometryWindowDriver {
    Q_OBJECT

    ToolbarLayout* layout() { return w->toolbarLayout(); }
    // The arrangement is restored by Timer1's one tick, started at the show:
    // waited for until it has run, however busy the machine.
    bool restored() {
        auto* timer = child<QTimer>(w, QStringLiteral("Timer1"));
        return QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000);
    }
    bool openRestored() { return open() && restored(); }
    // Reset pressed in the customise dialog, then Close: the designed toolbar shown.
    void resetInTheDialog(mx::test::ScriptedPlatform& platform) {
        platform.dialogScripts << [](QDialog& d) {
            press(d, "Reset");
            press(d, "Close");
        };
        layout()->customize();
        QVERIFY(platform.dialogScripts.isEmpty());
        QCOMPARE(onToolbar(toolbar()), kDesigned);
    }
    // Unloaded and loaded anew.
    bool reload() {
        w->close();
        return openRestored();
    }

private slots:
    void init() {
        beginCase();
        QSettings().clear();
    }
    void cleanup() { endCase(); }

    void designedOnAFirstRun() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        // Its one tick came after the show, and it stays stopped.
        auto* timer = child<QTimer>(w, QStringLiteral("Timer1"));
        QVERIFY(restored());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1);
        QVERIFY(!timer->isActive());
        QCOMPARE(onToolbar(toolbar()), kDesigned);
        QCOMPARE(layout()->arrangement(), kDesigned);
        // The headless description that the settings' fuzz target checks against.
        QCOMPARE(geometry::designedGeometryToolbar(), kDesigned);
        QCOMPARE(geometry::geometryToolbarSettingsKey(globals().titlePrefix), kKey);
        // Restoring writes nothing.
        QVERIFY(!QSettings().contains(kKey));
        QVERIFY(platform->messages.isEmpty());
    }

    void customisedSavedAndRestoredAfterAReload() {
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        QStringList seenInDialog;
        platform->dialogScripts << [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("CustomizeToolbar"));
            pick(d, "Shown", "Delete");
            press(d, "Remove");
            // Saved with each change, while the dialog is still open.
            seenInDialog = QSettings().value(kKey).toStringList();
            pick(d, "Shown", "Fit");
            press(d, "Up");
            press(d, "Up");
            pick(d, "Shown", "Circle");
            press(d, "Down");
            pick(d, "Available", "Delete");
            pick(d, "Shown", "Circle");
            press(d, "Add");  // before the chosen button
            pick(d, "Shown", "Connect");
            press(d, "Remove");
            pick(d, "Shown", "Zoom");
            press(d, "Remove");
            press(d, "Close");
        };
        QTest::mouseDClick(toolbar(), Qt::LeftButton, {}, QPoint(toolbar()->width() - 5, 5));
        QTRY_VERIFY(platform->dialogScripts.isEmpty());
        QTest::qWait(5);
        QStringList expected{"Line", "Delete", "Circle", "Point", "CircTan", "PotInt", "ID",
                             "|",    "Fit",    "UnZoom", "|"};
        QCOMPARE(seenInDialog, QStringList(kDesigned.mid(0, 12)));
        QCOMPARE(onToolbar(toolbar()), expected);
        QCOMPARE(QSettings().value(kKey).toStringList(), expected);

        // Buttons off the toolbar keep their state and still act by key.
        QVERIFY(!tool("Delete")->isEnabled());
        QVERIFY(tool("Zoom") && !toolbar()->actions().contains(tool("Zoom")));

        // Loaded again: designed at first, the user's arrangement once the window is up.
        w->close();
        w = qobject_cast<GeometryWindow*>(Windows::show(QStringLiteral("Form17")));
        QVERIFY(w);
        QCOMPARE(onToolbar(toolbar()), kDesigned);
        QTRY_COMPARE(onToolbar(toolbar()), expected);
        QCOMPARE(layout()->arrangement(), expected);
        QVERIFY(platform->messages.isEmpty());
    }

    // Reset in the dialog: the designed toolbar back, saved at once, and
    // the dialog's lists showing it; whatever the user had done before.
    void resetGivesTheDesignedToolbar_data() {
        QTest::addColumn<QStringList>("before");
        QTest::newRow("buttons removed") << QStringList{"Zoom", "|", "Circle"};
        QTest::newRow("reordered, separators added") << QStringList{"Delete", "|", "|", "Circle", "Line", "Point",
                                                                    "Connect", "CircTan", "PotInt", "ID", "Zoom",
                                                                    "UnZoom", "|", "Fit"};
        QTest::newRow("emptied") << QStringList{};
        QTest::newRow("already designed") << kDesigned;
    }
    void resetGivesTheDesignedToolbar() {
        QFETCH(QStringList, before);
        mx::test::PlatformScope platform;
        QSettings().setValue(kKey, before);
        QVERIFY(openRestored());
        QCOMPARE(onToolbar(toolbar()), before);
        QStringList shownInDialog, availableInDialog;
        platform->dialogScripts << [&](QDialog& d) {
            press(d, "Reset");
            for (const char* name : {"Shown", "Available"}) {
                auto* l = child<QListWidget>(&d, QString::fromLatin1(name));
                QStringList& out = name[0] == 'S' ? shownInDialog : availableInDialog;
                for (int i = 0; i < l->count(); ++i) out << l->item(i)->data(Qt::UserRole).toString();
            }
            press(d, "Close");
        };
        layout()->customize();
        QVERIFY(platform->dialogScripts.isEmpty());
        QCOMPARE(onToolbar(toolbar()), kDesigned);
        QCOMPARE(QSettings().value(kKey).toStringList(), kDesigned);
        QCOMPARE(shownInDialog, kDesigned);
        QCOMPARE(availableInDialog, QStringList{"|"});
        // And so after the next load.
        QVERIFY(reload());
        QCOMPARE(onToolbar(toolbar()), kDesigned);
        QVERIFY(platform->messages.isEmpty());
    }

    // A change of the toolbar refused for Qt's lock, held by another Qt
    // program past the wait or not made (a pipe at its name): the change is
    // not saved, and the user is told so, naming the file and the lock. One
    // refused for another reason (a read-only settings folder) is not saved
    // either, without a word: the next change tries again. With the lock
    // free it is saved without a word.
    void changeToldWhenQtsLockRefusesIt_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("told");  // empty: nothing told; %1: the settings file
        QTest::newRow("Qt's lock free") << "" << "";
        QTest::newRow("Qt's lock held by another Qt program past the wait")
            << "held"
            << "The settings file \"%1\" could not be written:\nAnother program is changing it: Qt's lock "
               "\"%1.lock\" was not freed within 0.3 seconds. Try again in a moment.";
        QTest::newRow("Qt's lock not made: a pipe at its name")
            << "pipe"
            << "The settings file \"%1\" could not be written:\nQt's lock \"%1.lock\" could not be made: it is not a "
               "regular file.";
        QTest::newRow("a read-only settings folder") << "read-only" << "";
    }
    void changeToldWhenQtsLockRefusesIt() {
        QFETCH(QString, refusal);
        QFETCH(QString, told);
        mx::IniSettingsFile::setLockWaitMs(300);
        const auto waitBack = qScopeGuard([] { mx::IniSettingsFile::setLockWaitMs(0); });
        const QStringList before{"Zoom", "|", "Circle"};
        QSettings().setValue(kKey, before);
        QSettings().sync();
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        const QString file = programSettingsPath();
        const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
        QLockFile qtProgram(file + QStringLiteral(".lock"));
        if (refusal == QLatin1String("held")) QVERIFY(qtProgram.tryLock(0));
        const QByteArray lockName = QFile::encodeName(file + QStringLiteral(".lock"));
        if (refusal == QLatin1String("pipe")) QVERIFY(::mkfifo(lockName.constData(), 0600) == 0);
        const auto pipeGone = qScopeGuard([&] {
            if (refusal == QLatin1String("pipe")) ::unlink(lockName.constData());
        });
        bool mounted = false;
        if (refusal == QLatin1String("read-only")) {
            // The folder mounted read-only over itself, seen by this test's
            // thread alone, in a mount namespace of its own.
            if (::geteuid() != 0 || !mx::test::enterPrivateMounts()) QSKIP("this system lets the tests mount nothing");
            QVERIFY(::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0);
            mounted = true;
            QVERIFY(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0);
        }
        const auto unmount = qScopeGuard([&] {
            if (mounted) ::umount2(folder.constData(), MNT_DETACH);
        });
        resetInTheDialog(*platform);
        if (QTest::currentTestFailed()) return;
        qtProgram.unlock();
        QCOMPARE(QSettings().value(kKey).toStringList(), refusal.isEmpty() ? kDesigned : before);
        if (told.isEmpty()) {
            QVERIFY(platform->messages.isEmpty());
            return;
        }
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().text, told.arg(file));
    }

    // Reset with the settings file in a folder another user may write (with
    // the sticky bit, as the attacker has it): that user swaps the
    // file for a link to the user's notes between the program's read of it
    // and its write. The notes are never written, and the link stays a link.
    // Beside it, an ordinary file read and saved as Qt's settings wrote it
    // before, byte for byte: the other keys kept, the section of the title
    // prefix escaped, one line feed to a line, Qt's own UTF-8 mark read
    // and not written back.
    void resetWithTheFileSwappedForALink_data() {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<bool>("swapped");
        QTest::newRow("an ordinary file") << QByteArray() << false;
        QTest::newRow("an ordinary file with Qt's UTF-8 mark") << QByteArray("\xEF\xBB\xBF") << false;
        QTest::newRow("swapped for another user's link before the write") << QByteArray() << true;
    }
    void resetWithTheFileSwappedForALink() {
        QFETCH(QByteArray, mark);
        QFETCH(bool, swapped);
        if (swapped && ::geteuid() != 0) QSKIP("playing other users needs root");
        const QString file = programSettingsPath();
        const QString folder = QFileInfo(file).absolutePath();
        const QString notes = QDir::current().filePath(QStringLiteral("notes.txt"));
        const QByteArray noteBytes = "Call the supplier about the 3/8 end mills.\n";
        QVERIFY(mx::test::writeBytes(notes, noteBytes));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        // The next case's folder as it was, whatever this one came to.
        const auto restore = qScopeGuard([&] {
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            QFile::remove(QDir(folder).filePath(QStringLiteral(".Mensurex.conf.lock")));
            QFile::remove(file);
        });
        const QByteArray other = "[General]\n"
                                 "Calculators=kcalc, xcalc\n"
                                 "WebPageAddress=https://shop.example.org/\n"
                                 "\n";
        QVERIFY(mx::test::writeBytes(file, mark + other +
                                               "[Mensurex%203.0.2-%20]\n"
                                               "Geometry\\Toolbar1=Zoom, |, Circle\n"));
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        QCOMPARE(onToolbar(toolbar()), (QStringList{"Zoom", "|", "Circle"}));
        mx::InjectedBeforeSettingsWrite swap([&] {
            if (!swapped) return;
            // The other user's link, in the file's place.
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::link(notes, file));
            QVERIFY(::lchown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        });
        resetInTheDialog(*platform);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(mx::test::fileBytes(notes), noteBytes);
        QCOMPARE(QFileInfo(notes).isSymLink(), false);
        QCOMPARE(QFileInfo(file).isSymLink(), swapped);
        if (!swapped)
            QCOMPARE(mx::test::fileBytes(file),
                     other + "[Mensurex%203.0.2-%20]\n"
                             "Geometry\\Toolbar1=Circle, Line, Point, Connect, CircTan, PotInt, ID, |, Zoom, UnZoom, "
                             "Fit, |, Delete\n");
        // Nothing left beside it: no lock, no new file of a save.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Mensurex.conf")});
    }

    // A stored arrangement with 10,000 separators (as many as the settings
    // file's line holds within the read bounds): the toolbar keeps the first
    // twelve (one in each gap its eleven buttons leave) and every button in
    // its order, and the window is drawn at once.
    void storedSeparatorsAreBounded() {
        mx::test::PlatformScope platform;
        QStringList stored{"Fit"};
        for (int i = 0; i < 5000; ++i) stored << "|";
        stored << "Circle";
        for (int i = 0; i < 5000; ++i) stored << "|";
        stored << "Zoom";
        QSettings().setValue(kKey, stored);
        QVERIFY(openRestored());
        const QStringList expected = QStringList{"Fit"} + QStringList(12, QStringLiteral("|")) + QStringList{"Circle", "Zoom"};
        QCOMPARE(onToolbar(toolbar()), expected);
        QCOMPARE(layout()->arrangement(), expected);
        // The dialog offers no more separators.
        platform->dialogScripts << [&](QDialog& d) {
            auto* available = child<QListWidget>(&d, QStringLiteral("Available"));
            for (int i = 0; i < available->count(); ++i)
                QVERIFY(available->item(i)->data(Qt::UserRole).toString() != QLatin1String("|"));
            press(d, "Close");
        };
        layout()->customize();
        QVERIFY(platform->dialogScripts.isEmpty());
        QVERIFY(platform->messages.isEmpty());
    }

    void contextMenuOpensTheDialog() {
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        platform->dialogScripts << [&](QDialog& d) {
            pick(d, "Available", "|");
            pick(d, "Shown", "Circle");
            press(d, "Add");
            press(d, "Close");
        };
        emit toolbar()->customContextMenuRequested(QPoint(5, 5));
        auto* menu = child<QMenu>(toolbar(), QStringLiteral("Toolbar1Menu"));
        QTRY_VERIFY(menu->isVisible());
        mx::test::saveScreenshot(menu, QStringLiteral("geometry_toolbar_menu"));
        child<QAction>(menu, QStringLiteral("CustomizeToolbar"))->trigger();
        menu->hide();
        QCOMPARE(onToolbar(toolbar()), QStringList{"|"} + kDesigned);
        QCOMPARE(QSettings().value(kKey).toStringList(), QStringList{"|"} + kDesigned);
    }

    void emptiedToolbarStaysEmpty() {
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        layout()->change({});
        QCOMPARE(onToolbar(toolbar()), QStringList());
        QVERIFY(reload());
        QCOMPARE(onToolbar(toolbar()), QStringList());
    }

    // The arrangement as Qt's settings write it in the file, read by a later
    // run: a toolbar emptied by the user is written as "@Invalid()" (a key
    // without a value), and stays empty; beside it, one button (written as
    // a plain text) and three.
    void storedInTheFile_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("emptied") << QByteArray("Geometry\\Toolbar1=@Invalid()") << QStringList{};
        QTest::newRow("one button") << QByteArray("Geometry\\Toolbar1=Zoom") << QStringList{"Zoom"};
        QTest::newRow("three items") << QByteArray("Geometry\\Toolbar1=Zoom, |, Circle")
                                     << QStringList{"Zoom", "|", "Circle"};
    }
    void storedInTheFile() {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, shown);
        mx::test::PlatformScope platform;
        QVERIFY(QDir().mkpath(QFileInfo(programSettingsPath()).absolutePath()));
        QVERIFY(mx::test::writeBytes(programSettingsPath(), "[Mensurex%203.0.2-%20]\n" + line + "\n"));
        QVERIFY(openRestored());
        QCOMPARE(onToolbar(toolbar()), shown);
        QVERIFY(platform->messages.isEmpty());
    }

    void unreadableGivesTheDesignedToolbar_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("unknown key") << kKey << QVariant(QStringList{"Zoom", "Erase"});
        QTest::newRow("a key twice") << kKey << QVariant(QStringList{"Zoom", "Zoom"});
        QTest::newRow("a number") << kKey << QVariant(7);
        QTest::newRow("empty text") << kKey << QVariant(QString());
        // Another version's title prefix is another program's arrangement.
        QTest::newRow("other prefix") << QStringLiteral("Mensurex 0.9.9- /Geometry/Toolbar1")
                                      << QVariant(QStringList{"Zoom", "Fit"});
        QTest::newRow("prefix without its blank") << mx::kTitlePrefix.trimmed() + QStringLiteral("/Geometry/Toolbar1")
                                                  << QVariant(QStringList{"Zoom", "Fit"});
    }
    void unreadableGivesTheDesignedToolbar() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        mx::test::PlatformScope platform;
        QSettings().setValue(key, stored);
        QVERIFY(openRestored());
        QCOMPARE(onToolbar(toolbar()), kDesigned);
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(platform->beeps, 0);
    }

    void buttonsActByKeyWhereverTheyStand() {
        mx::test::PlatformScope platform;
        QSettings().setValue(kKey, QStringList{"Zoom", "Circle", "|", "Point"});
        QVERIFY(open());
        QTRY_COMPARE(onToolbar(toolbar()), (QStringList{"Zoom", "Circle", "|", "Point"}));
        auto* first = qobject_cast<QToolButton*>(toolbar()->widgetForAction(toolbar()->actions().first()));
        QVERIFY(first);
        first->click();
        QCOMPARE(zoomLabel()->text(), QStringLiteral(" 2x"));
        qobject_cast<QToolButton*>(toolbar()->widgetForAction(tool("Point")))->click();
        QVERIFY(pointPanel()->isVisible());
        QVERIFY(tool("Point")->isChecked());
        // Restored once per load: hiding and showing again keeps what the user did.
        layout()->change({"Point"});
        item("Menu")->trigger();
        QVERIFY(Windows::show(QStringLiteral("Form17")));
        QVERIFY(!child<QTimer>(w, QStringLiteral("Timer1"))->isActive());
        QTest::qWait(20);
        QCOMPARE(onToolbar(toolbar()), QStringList{"Point"});
    }

    void dialogScreenshot() {
        mx::test::PlatformScope platform;
        QVERIFY(openRestored());
        platform->dialogScripts << [&](QDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            pick(d, "Shown", "Fit");
            mx::test::saveScreenshot(&d, QStringLiteral("geometry_toolbar_customize"));
        };
        layout()->customize();
        QVERIFY(platform->dialogScripts.isEmpty());
    }
};

MENSUREX_TEST_MAIN(ToolbarLayoutTest)
#include "tst_toolbarlayout.moc"
