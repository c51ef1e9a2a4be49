// The settings files that Qt's own code reads, met as files no reader of the
// program may take: the program's settings store (Mensurex.conf), read by
// the geometry toolbar, the About window and the Windows Calculator menu, and
// the file dialogs' state (QtProject.conf), read by every file dialog. A
// sparse file of 1 TiB, a named pipe, a folder and a line longer than a text
// box holds are each named once in a message, the program goes on with its
// defaults, and the file is left exactly as it was.
//
// The calculator windows' own settings files (trigr.ini, trigo.ini,
// boltcirc.ini) that a window cannot read are named once in a run and left
// as they are: neither leaving the window nor the end of the program writes
// the window's defaults over them.
//
// Each case runs in a child process allowed only 512 MiB more memory and 30
// seconds, so that a reader that reads a huge file whole fails at once rather
// than swapping, and one that waits on a pipe fails instead of hanging the
// tests.
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QToolBar>
#include <QToolButton>

#include <grp.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "app/aboutwindow.h"
#include "base/globals.h"
#include "base/programsettings.h"
#include "base/boundedread.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/window/toolbarlayout.h"
#include "widgets/calculatorframe.h"
#include "widgets/printing.h"
#include "widgets/settingsstore.h"
#include "widgets/windownames.h"
#include "widgets/windows.h"
#include "support/cappedchild.h"
#include "support/otherrun.h"
#include "support/privatemounts.h"
#include "support/testusers.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;

namespace {

const QStringList kDesignedToolbar{"Circle", "Line", "Point", "Connect", "CircTan", "PotInt", "ID",
                                   "|",      "Zoom", "UnZoom", "Fit",   "|",       "Delete"};
const QStringList kDefaultCalculators{"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                      "qalculate-gtk", "xcalc"};

// The kinds of file no reader takes, and one any reader takes.
const QString kSparse = QStringLiteral("a sparse file of 1 TiB");
const QString kPipe = QStringLiteral("a named pipe");
const QString kFolder = QStringLiteral("a folder");
const QString kLongLine = QStringLiteral("a line longer than a text box holds");
const QString kUtf16 = QStringLiteral("a file saved as UTF-16");

// Makes path a file of the kind; an empty answer when it could, else why not.
QString makeRefusedFile(const QString& kind, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    if (kind == kSparse) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(1) << 40))
            return QStringLiteral("This file system makes no sparse 1 TiB file: ") + file.errorString();
        return {};
    }
    if (kind == kPipe) return ::mkfifo(native.constData(), 0600) == 0 ? QString() : QStringLiteral("no pipe");
    if (kind == kFolder) return QDir().mkdir(path) ? QString() : QStringLiteral("no folder");
    if (kind == kUtf16) {
        // The store's own form, as an editor saves it in UTF-16: Qt would read
        // nothing of it and write it back as neither encoding.
        const QString text = QStringLiteral("[General]\r\nCalculators=xcalc\r\n");
        mx::test::writeBytes(path, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                                       text.size() * 2));
        return {};
    }
    // The settings store's own form, with one line too long for any reader.
    mx::test::writeBytes(path, "[General]\nCalculators=" + QByteArray(kMaxTextLineLength + 1, 'x') + "\n");
    return {};
}

// What a file is, by its status and (for a small regular file) its bytes:
// equal before and after means it was neither read into a new file nor
// written nor replaced.
QString fileState(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("missing");
    QString state = QStringLiteral("mode %1 inode %2 size %3 modified %4.%5")
                        .arg(info.st_mode, 0, 8)
                        .arg(info.st_ino)
                        .arg(info.st_size)
                        .arg(info.st_mtim.tv_sec)
                        .arg(info.st_mtim.tv_nsec);
    // Its bytes where this user may read them (a file of mode 200 is read by root alone).
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxTextFileBytes &&
        ::access(QFile::encodeName(path).constData(), R_OK) == 0)
        state += QStringLiteral(" bytes ") + QString::fromLatin1(mx::test::fileBytes(path).toHex());
    if (S_ISDIR(info.st_mode))
        state += QStringLiteral(" holding ") +
                 QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u',');
    return state;
}

// The same of a link and of what it leads to.
QString fileAndTargetState(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return fileState(path);
    return fileState(path) + QStringLiteral(", leading to ") + fileState(info.symLinkTarget());
}

void removeAnyFile(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

using mx::test::ChildRun;

// Runs the case in a forked child with its memory and time capped, and gives
// what it reported.
ChildRun runInCappedChild(const std::function<QVariantMap()>& work) { return mx::test::runInCappedChild(work, 30); }

// What the windows' settings files are made of for a case: a kind of file
// no window may read, or one it reads.
const QString kWindowUtf16 = QStringLiteral("saved as UTF-16");
const QString kWindowUtf8Mark = QStringLiteral("a UTF-8 mark");
const QString kWindowNul = QStringLiteral("a NUL byte");
const QString kWindowUnreadable = QStringLiteral("mode 200");
const QString kWindowTooLarge = QStringLiteral("too large");
const QString kWindowPipeLink = QStringLiteral("a link to a pipe");
const QString kWindowDeviceLink = QStringLiteral("a link to a device");
const QString kWindowFolder = QStringLiteral("a folder");
const QString kWindowOrdinary = QStringLiteral("ordinary");
const QString kWindowMissing = QStringLiteral("missing");

// The settings file of each calculator window that has one, and the lines
// it writes: the window's own defaults, in its own order.
QString settingsFileOf(const QString& window) {
    if (window == WindowName::BoltCircle) return QStringLiteral("boltcirc.ini");
    return window == WindowName::RightTriangle ? QStringLiteral("trigr.ini") : QStringLiteral("trigo.ini");
}

// An ordinary file of the window's, its lines ended by bare line feeds, and
// the same settings as the window writes them back (CR LF).
QByteArray ordinarySettings(const QString& window) {
    if (window == WindowName::BoltCircle) return "Rounding=6\n";
    return "DMS=-1\nShape=0\nText=0\nRounding=7\n";
}
QByteArray ordinarySettingsWritten(const QString& window) {
    if (window == WindowName::BoltCircle) return "Rounding=6\r\n";
    return "DMS=-1\r\nShape=0\r\nText=0\r\nRounding=7\r\n";
}
QByteArray defaultSettingsWritten(const QString& window) {
    if (window == WindowName::BoltCircle) return "Rounding=4\r\n";
    return "DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=4\r\n";
}

// Makes the window's settings file of the kind in the current folder; an
// empty answer when it could, else why not (a system that makes no device).
QString makeWindowSettings(const QString& window, const QString& kind) {
    const QString file = settingsFileOf(window);
    const QByteArray native = QFile::encodeName(file);
    const QString failed = QStringLiteral("could not make ") + file;
    bool made = true;
    if (kind == kWindowUtf16) {
        const QString text = QStringLiteral("Rounding=6\r\n");
        made = mx::test::writeBytes(file, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                                               text.size() * 2));
    } else if (kind == kWindowUtf8Mark) {
        made = mx::test::writeBytes(file, "\xEF\xBB\xBF" + ordinarySettingsWritten(window));
    } else if (kind == kWindowNul) {
        made = mx::test::writeBytes(file, ordinarySettingsWritten(window) + QByteArray("\0\r\n", 3));
    } else if (kind == kWindowUnreadable) {
        made = mx::test::writeBytes(file, ordinarySettingsWritten(window)) && ::chmod(native.constData(), 0200) == 0;
    } else if (kind == kWindowTooLarge) {
        const QByteArray lines = ordinarySettingsWritten(window);
        made = mx::test::writeBytes(file, lines.repeated(kMaxTextFileBytes / lines.size() + 1)) &&
               QFileInfo(file).size() > kMaxTextFileBytes;
    } else if (kind == kWindowPipeLink) {
        made = ::mkfifo("pipe", 0600) == 0 && QFile::link(QStringLiteral("pipe"), file);
    } else if (kind == kWindowDeviceLink) {
        // Root may replace anything a link leads to: its device is one of
        // the case's own (the null device's numbers), never the system's.
        QString device = QStringLiteral("/dev/null");
        if (::geteuid() == 0) {
            device = QStringLiteral("device");
            if (::mknod("device", S_IFCHR | 0666, ::makedev(1, 3)) != 0)
                return QStringLiteral("skip: no device can be made here");
        }
        made = QFile::link(device, file);
    } else if (kind == kWindowFolder) {
        made = QDir().mkdir(file);
    } else if (kind == kWindowOrdinary) {
        made = mx::test::writeBytes(file, ordinarySettings(window));
    } else {
        made = kind == kWindowMissing;
    }
    return made ? QString() : failed;
}

// What the geometry toolbar shows, in order, separators as "|".
QStringList onToolbar(GeometryWindow* w) {
    QStringList out;
    for (QAction* a : child<QToolBar>(w, QStringLiteral("Toolbar1"))->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return out;
}

// Opens the geometry window and waits for its toolbar's arrangement to be
// restored (Timer1's one tick after the show).
GeometryWindow* openGeometry() {
    auto* w = qobject_cast<GeometryWindow*>(Windows::show(WindowName::Geometry));
    if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
    auto* timer = child<QTimer>(w, QStringLiteral("Timer1"));
    return QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000) ? w : nullptr;
}

// The scripted platform, but with the real Qt file dialogs, each closed as
// soon as it shows: what Qt reads and writes around a file dialog is what
// is tested.
class RealFileDialogPlatform : public mx::test::ScriptedPlatform {
public:
    int dialogsShown = 0;
    bool browsedFromPrintDialog = false;
    // Done while each file dialog shows, before it is closed.
    std::function<void()> whileShown;
    // The real printer dialog: its file browser (for printing to a file)
    // pressed once, then the dialog cancelled.
    bool printDialog(QWidget* parent, QPrinter& printer) override {
        closeWhenShown();
        auto* browse = new QTimer;
        QObject::connect(browse, &QTimer::timeout, [this, browse] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            browse->deleteLater();
            auto* button = dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            if (button && button->isEnabled()) {
                browsedFromPrintDialog = true;
                button->click();
            }
            dialog->reject();
        });
        browse->start(20);
        return qt_.printDialog(parent, printer);
    }
    QString openFileName(QWidget* parent, const QString& filter) override {
        closeWhenShown();
        return qt_.openFileName(parent, filter);
    }
    QString saveFileName(QWidget* parent, const QString& filter) override {
        closeWhenShown();
        return qt_.saveFileName(parent, filter);
    }

private:
    // Closes the next file dialog as soon as it shows, from a timer of its
    // own, so that a file dialog opened inside another dialog is closed too.
    void closeWhenShown() {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++dialogsShown;
                if (whileShown) whileShown();
                dialog->reject();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    QtPlatform qt_;
};

}  // namespace

class TestSettingsFilesRefused : public QObject {
    Q_OBJECT

    QString settingsFile_;
    QString dialogStateFile_;

private slots:
    void initTestCase() {
        settingsFile_ = programSettingsPath();
        dialogStateFile_ = fileDialogStatePath();
        // Both in this test program's own settings folder, never the user's.
        QVERIFY2(settingsFile_.startsWith(QDir::tempPath() + u'/'), qPrintable(settingsFile_));
        QVERIFY2(dialogStateFile_.startsWith(QDir::tempPath() + u'/'), qPrintable(dialogStateFile_));
    }
    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
        removeAnyFile(settingsFile_);
        removeAnyFile(dialogStateFile_);
    }
    void cleanup() {
        mx::test::resetProgramState();
        removeAnyFile(settingsFile_);
        removeAnyFile(dialogStateFile_);
    }

    // The program's store is the file Qt's settings store keeps for it.
    void storeIsQtsOwnFile() {
        QCOMPARE(QSettings().fileName(), settingsFile_);
        QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), dialogStateFile_);
    }

    void geometryWindowOpensOnDefaults_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file") << QString();
        for (const QString& kind : {kSparse, kPipe, kFolder, kLongLine, kUtf16}) QTest::newRow(qPrintable(kind)) << kind;
    }
    // Choosing Geometry with the settings file refused opens the window on
    // the designed toolbar, names the file, and neither the restore nor a
    // change of the toolbar by the user writes over it.
    void geometryWindowOpensOnDefaults() {
        QFETCH(QString, kind);
        const QStringList stored{"Zoom", "|", "Circle", "Line"};
        if (kind.isEmpty()) {
            QSettings settings;
            settings.setValue(kTitlePrefix + QStringLiteral("/Geometry/Toolbar1"), stored);
        } else if (const QString why = makeRefusedFile(kind, settingsFile_); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        const QString before = fileState(settingsFile_);
        const ChildRun run = runInCappedChild([] {
            mx::test::PlatformScope platform;
            QVariantMap report;
            GeometryWindow* w = openGeometry();
            report[QStringLiteral("opened")] = w != nullptr;
            if (!w) return report;
            report[QStringLiteral("toolbar")] = onToolbar(w);
            w->toolbarLayout()->change({QStringLiteral("Point"), QStringLiteral("Circle")});
            report[QStringLiteral("changed")] = onToolbar(w);
            report[QStringLiteral("messages")] = platform->messageTexts();
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed: it read the settings file whole or "
                          "waited on it");
        QVERIFY(run.report.value(QStringLiteral("opened")).toBool());
        QCOMPARE(run.report.value(QStringLiteral("toolbar")).toStringList(), kind.isEmpty() ? stored : kDesignedToolbar);
        QCOMPARE(run.report.value(QStringLiteral("changed")).toStringList(), (QStringList{"Point", "Circle"}));
        const QStringList messages = run.report.value(QStringLiteral("messages")).toStringList();
        if (kind.isEmpty()) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(QSettings().value(kTitlePrefix + QStringLiteral("/Geometry/Toolbar1")).toStringList(),
                     (QStringList{"Point", "Circle"}));
            return;
        }
        QCOMPARE(fileState(settingsFile_), before);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("The settings file \"%1\" could not be read:\n").arg(settingsFile_)),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].endsWith(
                     QStringLiteral("\nMensurex goes on with its default settings and leaves the file as it is.")),
                 qPrintable(messages[0]));
        // Nothing beside it either: no lock, no temporary file of a save.
        QCOMPARE(QDir(QFileInfo(settingsFile_).absolutePath())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Mensurex.conf"});
    }

    // Every reader of the store meets the refusal, but the file is named once
    // in a run: the About window shows its default addresses and Windows
    // Calculator tries the default programs.
    void namedOncePerRun() {
        if (const QString why = makeRefusedFile(kPipe, settingsFile_); !why.isEmpty()) QSKIP(qPrintable(why));
        const QString before = fileState(settingsFile_);
        const ChildRun run = runInCappedChild([] {
            mx::test::PlatformScope platform;
            QVariantMap report;
            report[QStringLiteral("opened")] = openGeometry() != nullptr;
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            right->action(QStringLiteral("WinCalc"))->trigger();
            report[QStringLiteral("started")] = platform->startedPrograms;
            auto* about = qobject_cast<AboutWindow*>(Windows::get(WindowName::About));
            report[QStringLiteral("webPage")] = child<QLabel>(about, QStringLiteral("Label1"))->text();
            report[QStringLiteral("messages")] = platform->messageTexts();
            return report;
        });
        QVERIFY2(run.ran, "the child waited on the settings file");
        QVERIFY(run.report.value(QStringLiteral("opened")).toBool());
        // None starts here: every default was tried, in order.
        QCOMPARE(run.report.value(QStringLiteral("started")).toStringList(), kDefaultCalculators);
        QCOMPARE(run.report.value(QStringLiteral("webPage")).toString(), defaultAboutLinks().webPage);
        const QStringList messages = run.report.value(QStringLiteral("messages")).toStringList();
        // The settings file's message, then the calculator's own naming the defaults it tried.
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].startsWith(QStringLiteral("The settings file \"%1\"").arg(settingsFile_)));
        QCOMPARE(messages[1], QStringLiteral("No calculator program could be started.\nMensurex looked for: %1.")
                                  .arg(kDefaultCalculators.join(QStringLiteral(", "))));
        QCOMPARE(fileState(settingsFile_), before);
    }

    // Windows Calculator starts the programs Mensurex.conf names only when
    // the file is the user's own (or root's), no other user may write it,
    // and no other user could have put it at its name: the user's own file
    // is in his settings folder (0755), reached through folders kept from
    // other users, as in a home under root's /home. Another user's file in
    // the settings folder (anyone may write it, with the sticky bit) is
    // named once in a run with its owner, and the default calculators are
    // tried in its stead, at every use.
    void calculatorsFromTheirOwnersFile_data() {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the user's own file") << int(::geteuid()) << true;
        QTest::newRow("another user's file in a sticky folder") << mx::test::kNobody << false;
    }
    void calculatorsFromTheirOwnersFile() {
        QFETCH(int, owner);
        QFETCH(bool, taken);
        if (owner != int(::geteuid()) && ::geteuid() != 0) QSKIP("playing other users needs root");
        const QString folder = QFileInfo(settingsFile_).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), taken ? 0755 : 01777) == 0);
        const auto restoreMode = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        QVERIFY(mx::test::writeBytes(settingsFile_, "[General]\nCalculators=shop-calc\n"));
        QVERIFY(::chmod(QFile::encodeName(settingsFile_).constData(), 0644) == 0);
        QVERIFY(::chown(QFile::encodeName(settingsFile_).constData(), uid_t(owner), gid_t(owner)) == 0);
        // The folder that holds the settings folder's own, below the system's temporary folder.
        const QString top = QFileInfo(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))).path();
        const ChildRun run = runInCappedChild([&top] {
            QVariantMap report;
            if (!mx::test::enterPrivateMounts() || !mx::test::keepFromOthers(top)) {
                report[QStringLiteral("kept")] = false;
                return report;
            }
            mx::test::PlatformScope platform;
            platform->startablePrograms = {QStringLiteral("shop-calc"), QStringLiteral("xcalc")};
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            if (!right) return report;
            right->action(QStringLiteral("WinCalc"))->trigger();
            right->action(QStringLiteral("WinCalc"))->trigger();
            report[QStringLiteral("started")] = platform->startedPrograms;
            report[QStringLiteral("messages")] = platform->messageTexts();
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed");
        if (!run.report.value(QStringLiteral("kept"), true).toBool())
            QSKIP("this system lets the tests keep no folder from other users");
        const QStringList started = run.report.value(QStringLiteral("started")).toStringList();
        const QStringList messages = run.report.value(QStringLiteral("messages")).toStringList();
        if (taken) {
            QCOMPARE(started, (QStringList{"shop-calc", "shop-calc"}));
            QCOMPARE(messages, QStringList());
            return;
        }
        // Every default tried up to the one that starts here (xcalc, the last), at each use.
        QCOMPARE(started, kDefaultCalculators + kDefaultCalculators);
        QCOMPARE(messages, QStringList{QStringLiteral("The settings file \"%1\" belongs to nobody. Mensurex starts "
                                                      "only the programs named in its user's own settings file or in "
                                                      "one of root's, so it tries its default calculators.")
                                           .arg(settingsFile_)});
    }

    // A window's settings file that the window cannot read, met as a user
    // meets it: the window is opened, left, closed (unloaded), opened again,
    // and the program ends with it loaded. The file is named once, in the
    // first load's message, and is as it was after every step; the window
    // runs on its defaults. Another window's ordinary file beside it is read
    // and written back, and a missing file is made and written, as always.
    void windowSettingsLeftAsTheyAre_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");  // empty: the window reads the file
        const QString windows1252 = QStringLiteral("save it as Windows-1252 text.");
        const QString notRegular = QStringLiteral("It is not a regular file.");
        const QString right = WindowName::RightTriangle, oblique = WindowName::ObliqueTriangle,
                      bolt = WindowName::BoltCircle;
        QTest::newRow("boltcirc.ini saved as UTF-16")
            << bolt << kWindowUtf16
            << QStringLiteral("It was saved as UTF-16 (it begins with a byte-order mark); ") + windows1252;
        QTest::newRow("trigr.ini with a UTF-8 mark")
            << right << kWindowUtf8Mark
            << QStringLiteral("It was saved as UTF-8 (it begins with a byte-order mark); ") + windows1252;
        QTest::newRow("trigo.ini with a NUL byte")
            << oblique << kWindowNul << QStringLiteral("Line 5 holds a NUL byte, which no text file holds; ") + windows1252;
        QTest::newRow("trigr.ini unreadable") << right << kWindowUnreadable << QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("boltcirc.ini too large")
            << bolt << kWindowTooLarge << QStringLiteral("It holds more than 4 MiB; Mensurex reads no file that large.");
        QTest::newRow("trigr.ini a link to a pipe") << right << kWindowPipeLink << notRegular;
        QTest::newRow("trigo.ini a link to a device") << oblique << kWindowDeviceLink << notRegular;
        QTest::newRow("boltcirc.ini a folder") << bolt << kWindowFolder << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("trigr.ini ordinary") << right << kWindowOrdinary << QString();
        QTest::newRow("boltcirc.ini ordinary") << bolt << kWindowOrdinary << QString();
        QTest::newRow("trigo.ini missing") << oblique << kWindowMissing << QString();
        QTest::newRow("boltcirc.ini missing") << bolt << kWindowMissing << QString();
    }
    void windowSettingsLeftAsTheyAre() {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Root reads a file of mode 200: another user plays the one who cannot.
        const bool asAnotherUser = kind == kWindowUnreadable && ::geteuid() == 0;
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        const QString folder = QDir(base.path()).filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QDir::setCurrent(folder));
        const QString beside = window == WindowName::BoltCircle ? QString(WindowName::RightTriangle)
                                                                : QString(WindowName::BoltCircle);
        if (const QString why = makeWindowSettings(window, kind); why.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(why.mid(6)));
        else
            QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(makeWindowSettings(beside, kWindowOrdinary).isEmpty());
        if (asAnotherUser) {
            for (const QString& name : QStringList{QStringLiteral(".")} + mx::test::entriesOf(folder))
                QCOMPARE(::lchown(QFile::encodeName(name).constData(), mx::test::kNobody, mx::test::kNobody), 0);
        }
        const QString file = settingsFileOf(window);
        const QString before = fileAndTargetState(file);

        const ChildRun run = runInCappedChild([&] {
            QVariantMap report;
            if (asAnotherUser && !mx::test::playUser(mx::test::kNobody)) return report;
            mx::test::PlatformScope platform;
            QStringList states{fileAndTargetState(file)};
            for (int load = 0; load < 2; ++load) {
                auto* w = qobject_cast<CalculatorFrame*>(Windows::show(window));
                if (!w) return report;
                w->action(QStringLiteral("Menu"))->trigger();
                states << fileAndTargetState(file);
                w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                states << fileAndTargetState(file);
            }
            auto* other = qobject_cast<CalculatorFrame*>(Windows::show(beside));
            if (!other) return report;
            other->action(QStringLiteral("Menu"))->trigger();
            Windows::show(window);
            // The end of the program: every window unloads and saves.
            Windows::get(WindowName::MainMenu)->close();
            states << fileAndTargetState(file);
            report[QStringLiteral("states")] = states;
            report[QStringLiteral("messages")] = platform->messageTexts();
            report[QStringLiteral("ended")] = platform->quitCodes == QList<int>{0};
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed: it read the settings file whole or "
                          "waited on it");
        QVERIFY2(!run.report.isEmpty(), "the child could not play another user or open the windows");
        QVERIFY(run.report.value(QStringLiteral("ended")).toBool());
        // The window beside it read its file and wrote it back in its own form.
        QCOMPARE(mx::test::fileBytes(settingsFileOf(beside)), ordinarySettingsWritten(beside));
        const QStringList messages = run.report.value(QStringLiteral("messages")).toStringList();
        const QStringList states = run.report.value(QStringLiteral("states")).toStringList();
        QCOMPARE(states.size(), 6);
        if (reason.isEmpty()) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(mx::test::fileBytes(file),
                     kind == kWindowMissing ? defaultSettingsWritten(window) : ordinarySettingsWritten(window));
            return;
        }
        // As it was after leaving, closing, the second load and the end.
        for (qsizetype i = 1; i < states.size(); ++i) QCOMPARE(states[i], states[0]);
        QCOMPARE(fileAndTargetState(file), before);
        QCOMPARE(messages, QStringList{QStringLiteral("The settings file \"%1\" could not be read:\n%2\n"
                                                      "The window starts with its default settings and leaves the "
                                                      "file as it is.")
                                           .arg(file, reason)});
        // Nothing was left beside it either: no temporary file of a save.
        QCOMPARE(mx::test::entriesOf(folder).filter(QRegularExpression(u'^' + QRegularExpression::escape(file))),
                 QStringList{file});
    }

    void fileDialogGivesBackTheSettingsFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file") << QString();
        QTest::newRow(qPrintable(kUtf16)) << kUtf16;
    }
    // Qt's settings are kept in the user's settings folder: a file dialog
    // that kept its state elsewhere, its state file refused or not, gives
    // that folder back as it was.
    void fileDialogGivesBackTheSettingsFolder() {
        QFETCH(QString, kind);
        if (!kind.isEmpty()) QVERIFY(makeRefusedFile(kind, dialogStateFile_).isEmpty());
        // A file dialog starts threads of its own: it shows in a child, as
        // every other case here, so that no later child is forked from them.
        const ChildRun run = runInCappedChild([] {
            const auto folderInForce = [] {
                return QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject-check")).fileName())
                    .absolutePath();
            };
            RealFileDialogPlatform platform;
            Platform::set(&platform);
            QVariantMap report;
            report[QStringLiteral("before")] = folderInForce();
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            if (!right) return report;
            right->action(QStringLiteral("OpenFile"))->trigger();
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            report[QStringLiteral("messages")] = platform.messageTexts().size();
            report[QStringLiteral("after")] = folderInForce();
            Platform::set(nullptr);
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed");
        const QString settingsFolder = QFileInfo(dialogStateFile_).absolutePath();
        QCOMPARE(run.report.value(QStringLiteral("before")).toString(), settingsFolder);
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), 1);
        QCOMPARE(run.report.value(QStringLiteral("messages")).toInt(), kind.isEmpty() ? 0 : 1);
        QCOMPARE(run.report.value(QStringLiteral("after")).toString(), settingsFolder);
    }

    // The file dialogs' state file in a settings folder another user may
    // write (with the sticky bit): while a file dialog is open (after the
    // program read the file, before the dialog's state is saved) that user
    // swaps it for a link to the user's notes. The notes are never written,
    // and the link stays a link. Beside it, the file left in its place gets
    // the dialog's state, its other keys kept.
    void fileDialogStateSwappedForALink_data() {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("left in its place") << false;
        QTest::newRow("swapped for another user's link while the dialog is open") << true;
    }
    void fileDialogStateSwappedForALink() {
        QFETCH(bool, swapped);
        if (swapped && ::geteuid() != 0) QSKIP("playing other users needs root");
        const QString folder = QFileInfo(dialogStateFile_).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const auto restoreMode = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        const QString notes = QDir::current().filePath(QStringLiteral("notes.txt"));
        const QByteArray noteBytes = "Call the supplier about the 3/8 end mills.\n";
        QVERIFY(mx::test::writeBytes(notes, noteBytes));
        {
            QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
            settings.setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
        }
        const QString file = dialogStateFile_;
        const ChildRun run = runInCappedChild([&] {
            RealFileDialogPlatform platform;
            if (swapped)
                platform.whileShown = [&] {
                    QFile::remove(file);
                    QFile::link(notes, file);
                    ::lchown(QFile::encodeName(file).constData(), mx::test::kNobody, mx::test::kNobody);
                };
            Platform::set(&platform);
            QVariantMap report;
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            right->action(QStringLiteral("OpenFile"))->trigger();
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            Platform::set(nullptr);
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed");
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), 1);
        QCOMPARE(mx::test::fileBytes(notes), noteBytes);
        QCOMPARE(QFileInfo(file).isSymLink(), swapped);
        if (swapped) return;
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        QVERIFY(settings.contains(QStringLiteral("FileDialog/lastVisited")));
        QCOMPARE(settings.value(QStringLiteral("FileDialog/viewMode")).toString(), QStringLiteral("Detail"));
    }

    // The folder a file dialog was last in is remembered in its state file,
    // whether the key is new there or holds the folder of a dialog before:
    // the next dialog opens where the last one was left. Where Qt's lock
    // refuses the save (held by another Qt program past the wait, or a pipe
    // at its name) it is not saved, and the user is told why; where another
    // refusal stops it (a read-only settings folder), it is not saved
    // either, without a word, as Qt's own dialogs say nothing.
    void fileDialogRemembersItsLastFolder_data() {
        QTest::addColumn<QString>("remembered");  // in the state file before ("" none)
        QTest::addColumn<QStringList>("folders");  // where each dialog is left, in turn
        QTest::addColumn<QString>("refusal");      // "held", "pipe", "read-only"; "" none
        QTest::newRow("one dialog, no folder remembered") << QString() << QStringList{"first"} << "";
        QTest::newRow("two dialogs, the second left in another folder") << QString()
                                                                        << QStringList{"first", "second"} << "";
        QTest::newRow("one dialog, another folder remembered") << QStringLiteral("first")
                                                                << QStringList{"second"} << "";
        QTest::newRow("one dialog, Qt's lock held by another Qt program") << QStringLiteral("first")
                                                                           << QStringList{"second"} << "held";
        QTest::newRow("one dialog, a pipe at Qt's lock name") << QStringLiteral("first") << QStringList{"second"}
                                                              << "pipe";
        QTest::newRow("one dialog, a read-only settings folder") << QStringLiteral("first")
                                                                 << QStringList{"second"} << "read-only";
    }
    void fileDialogRemembersItsLastFolder() {
        QFETCH(QString, remembered);
        QFETCH(QStringList, folders);
        QFETCH(QString, refusal);
        mx::IniSettingsFile::setLockWaitMs(300);
        const auto waitBack = qScopeGuard([] { mx::IniSettingsFile::setLockWaitMs(0); });
        const QDir here = QDir::current();
        for (const QString& name : QStringList{QStringLiteral("first"), QStringLiteral("second")})
            QVERIFY(here.mkdir(name));
        const auto urlOf = [&here](const QString& name) {
            return QUrl::fromLocalFile(here.filePath(name)).toString();
        };
        if (!remembered.isEmpty()) {
            QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
            settings.setValue(QStringLiteral("FileDialog/lastVisited"), urlOf(remembered));
        }
        // The dialog's state is then not saved, and the user is told why.
        const QString state = fileDialogStatePath();
        QVERIFY(QDir().mkpath(QFileInfo(state).absolutePath()));
        QLockFile qtProgram(state + QStringLiteral(".lock"));
        if (refusal == QLatin1String("held")) QVERIFY(qtProgram.tryLock(0));
        const QByteArray lockName = QFile::encodeName(state + QStringLiteral(".lock"));
        if (refusal == QLatin1String("pipe")) QVERIFY(::mkfifo(lockName.constData(), 0600) == 0);
        auto pipeGone = qScopeGuard([&] {
            if (refusal == QLatin1String("pipe")) ::unlink(lockName.constData());
        });
        if (refusal == QLatin1String("read-only") && ::geteuid() != 0) QSKIP("mounting needs root");
        const ChildRun run = runInCappedChild([&] {
            QVariantMap report;
            if (refusal == QLatin1String("read-only")) {
                // The settings folder mounted read-only over itself, in a
                // mount namespace of the child's own.
                const QByteArray folder = QFile::encodeName(QFileInfo(state).absolutePath());
                if (!mx::test::enterPrivateMounts() ||
                    ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
                    ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                    report[QStringLiteral("unmounted")] = true;
                    return report;
                }
            }
            RealFileDialogPlatform platform;
            QStringList leftIn = folders;
            platform.whileShown = [&] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    dialog && !leftIn.isEmpty())
                    dialog->setDirectory(here.filePath(leftIn.takeFirst()));
            };
            Platform::set(&platform);
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            for (qsizetype i = 0; i < folders.size(); ++i) right->action(QStringLiteral("OpenFile"))->trigger();
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            report[QStringLiteral("messages")] = platform.messageTexts();
            Platform::set(nullptr);
            return report;
        });
        qtProgram.unlock();
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed");
        if (run.report.value(QStringLiteral("unmounted")).toBool()) QSKIP("this system lets the tests mount nothing");
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), folders.size());
        QStringList told;
        if (refusal == QLatin1String("held"))
            told << QStringLiteral("The settings file \"%1\" could not be written:\nAnother program is changing it: "
                                   "Qt's lock \"%1.lock\" was not freed within 0.3 seconds. Try again in a moment.")
                        .arg(state);
        if (refusal == QLatin1String("pipe"))
            told << QStringLiteral("The settings file \"%1\" could not be written:\nQt's lock \"%1.lock\" could not be "
                                   "made: it is not a regular file.")
                        .arg(state);
        QCOMPARE(run.report.value(QStringLiteral("messages")).toStringList(), told);
        pipeGone.dismiss();
        if (refusal == QLatin1String("pipe")) QVERIFY(::unlink(lockName.constData()) == 0);
        QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).value("FileDialog/lastVisited").toString(),
                 urlOf(refusal.isEmpty() ? folders.last() : remembered));
    }

    // Qt's settings are never asked where they keep the user's settings by
    // opening a file there: a named pipe with no writer at a name of the
    // settings folder that no settings of anyone's use would stop Save As for
    // good. Save As shows its dialog, and the pipe is left as it was.
    void saveAsBesideAPipeInTheSettingsFolder_data() {
        QTest::addColumn<QString>("pipe");  // its name in the settings folder ("" none)
        QTest::newRow("no pipe") << QString();
        QTest::newRow("a pipe named as the folder's old probe") << QStringLiteral("Mensurex-folder-probe.conf");
    }
    void saveAsBesideAPipeInTheSettingsFolder() {
        QFETCH(QString, pipe);
        const QString folder = QFileInfo(dialogStateFile_).absolutePath();
        const QString pipePath = QDir(folder).filePath(pipe);
        if (!pipe.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);
        }
        const auto removePipe = qScopeGuard([&] {
            if (!pipe.isEmpty()) QFile::remove(pipePath);
        });
        const QString before = pipe.isEmpty() ? QString() : fileState(pipePath);
        const ChildRun run = runInCappedChild([] {
            RealFileDialogPlatform platform;
            Platform::set(&platform);
            QVariantMap report;
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            if (!right) return report;
            // Two sides given and solved: there is something to save.
            auto* given = child<QComboBox>(right, QStringLiteral("Combo1"));
            given->setCurrentIndex(given->findText(QStringLiteral("Side a and side b"), Qt::MatchStartsWith));
            emit given->activated(given->currentIndex());
            child<QLineEdit>(right, QStringLiteral("Text1"))->setText(QStringLiteral("5"));
            child<QLineEdit>(right, QStringLiteral("Text2"))->setText(QStringLiteral("3"));
            child<QPushButton>(right, QStringLiteral("Command1"))->click();
            right->action(QStringLiteral("SaveFileAs"))->trigger();
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            report[QStringLiteral("messages")] = platform.messageTexts();
            Platform::set(nullptr);
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of time or crashed: Save As waited on the pipe");
        QCOMPARE(run.report.value(QStringLiteral("messages")).toStringList(), QStringList());
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), 1);
        if (!pipe.isEmpty()) QCOMPARE(fileState(pipePath), before);
    }

    // A file dialog keeps what it works on in one temporary folder of the
    // run's, the state file's text and the dialogs' own state alike, and
    // leaves none behind.
    void fileDialogMakesOneTemporaryFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file") << QString();
        QTest::newRow("no state file yet") << QStringLiteral("missing");
        QTest::newRow(qPrintable(kFolder)) << kFolder;
    }
    void fileDialogMakesOneTemporaryFolder() {
        QFETCH(QString, kind);
        if (kind.isEmpty()) {
            QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
            settings.setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
        } else if (kind == kFolder) {
            QVERIFY(makeRefusedFile(kind, dialogStateFile_).isEmpty());
        }
        const QString temporary = QDir::current().filePath(QStringLiteral("temporary"));
        QVERIFY(QDir().mkdir(temporary));
        const ChildRun run = runInCappedChild([&] {
            qputenv("TMPDIR", QFile::encodeName(temporary));
            RealFileDialogPlatform platform;
            QStringList whileShown;
            platform.whileShown = [&] { whileShown = mx::test::entriesOf(temporary); };
            Platform::set(&platform);
            QVariantMap report;
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            right->action(QStringLiteral("OpenFile"))->trigger();
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            report[QStringLiteral("whileShown")] = whileShown;
            report[QStringLiteral("after")] = mx::test::entriesOf(temporary);
            Platform::set(nullptr);
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed");
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), 1);
        const QStringList whileShown = run.report.value(QStringLiteral("whileShown")).toStringList();
        QVERIFY2(whileShown.size() == 1, qPrintable(whileShown.join(u',')));
        QCOMPARE(run.report.value(QStringLiteral("after")).toStringList(), QStringList());
    }

    void fileDialogOpensWithoutItsState_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file") << QString();
        for (const QString& kind : {kSparse, kPipe, kFolder, kLongLine, kUtf16}) QTest::newRow(qPrintable(kind)) << kind;
    }
    // File > Open with the file dialogs' state file refused: the file is
    // named, the dialog shows all the same, and the file is left as it was;
    // the next Open names it no more, nor does the printer dialog's own file
    // browser (for printing to a file).
    void fileDialogOpensWithoutItsState() {
        QFETCH(QString, kind);
        if (kind.isEmpty()) {
            QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
            settings.setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
        } else if (const QString why = makeRefusedFile(kind, dialogStateFile_); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        const QString before = fileState(dialogStateFile_);
        const ChildRun run = runInCappedChild([] {
            RealFileDialogPlatform platform;
            Platform::set(&platform);
            QVariantMap report;
            auto* right = qobject_cast<CalculatorFrame*>(Windows::show(WindowName::RightTriangle));
            right->action(QStringLiteral("OpenFile"))->trigger();
            right->action(QStringLiteral("OpenFile"))->trigger();
            // The printer dialog's own file dialog, for printing to a file.
            report[QStringLiteral("printed")] = printCopies(right, [](PrinterDocument&) { return true; });
            report[QStringLiteral("browsed")] = platform.browsedFromPrintDialog;
            report[QStringLiteral("dialogs")] = platform.dialogsShown;
            report[QStringLiteral("messages")] = platform.messageTexts();
            // The user's settings folder is Qt's again after the dialogs.
            report[QStringLiteral("folder")] =
                QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject-check")).fileName()).absolutePath();
            Platform::set(nullptr);
            return report;
        });
        QVERIFY2(run.ran, "the child ran out of memory or time, or crashed: the file dialog read its state file "
                          "whole or waited on it");
        QCOMPARE(run.report.value(QStringLiteral("printed")).toBool(), false);
        const bool browsed = run.report.value(QStringLiteral("browsed")).toBool();
        if (!browsed) qWarning("The printer dialog offers no file browser here: only File > Open is tried.");
        QCOMPARE(run.report.value(QStringLiteral("dialogs")).toInt(), browsed ? 3 : 2);
        QCOMPARE(run.report.value(QStringLiteral("folder")).toString(), QFileInfo(dialogStateFile_).absolutePath());
        const QStringList messages = run.report.value(QStringLiteral("messages")).toStringList();
        if (kind.isEmpty()) {
            QCOMPARE(messages, QStringList());
            // The dialog kept its state in its own file, as Qt does.
            QVERIFY(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).contains("FileDialog/lastVisited"));
            return;
        }
        QCOMPARE(fileState(dialogStateFile_), before);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("The settings file \"%1\" could not be read:\n").arg(dialogStateFile_)),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].endsWith(QStringLiteral(
                     "\nThe file dialog starts in its default folder and leaves the file as it is.")),
                 qPrintable(messages[0]));
    }
};

MENSUREX_TEST_MAIN(TestSettingsFilesRefused)
#include "tst_settingsfilesrefused.moc"
