// The settings files that Qt's own code reads, met as files no reader of the
// program may take: the program's settings store (Mensurex.conf), read by
// the geometry toolbar, the About window and the Windows Calculator menu, and
// the file dialogs' state (QtProject.conf), read by every file dialog. A
// sparse file of 1 TiB, a named pipe, a folder and a line longer than a text
// box holds are each named once in a message, the program goes on with its
// defaults, and the file is left exactly as it was.
//
// Each case runs in a child process allowed only 512 MiB more memory and 30
// seconds, so that a reader that reads a huge file whole fails at once rather
// than swapping, and one that waits on a pipe fails instead of hanging the
// tests.
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include "app/aboutwindow.h"
#include "base/globals.h"
#include "base/programsettings.h"
#include "base/textfile.h"
#include "geometry/window/geometrywindow.h"
#include "geometry/window/toolbarlayout.h"
#include "widgets/calculatorframe.h"
#include "widgets/printing.h"
#include "widgets/windownames.h"
#include "widgets/windows.h"
#include "support/cappedchild.h"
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
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxTextFileBytes)
        state += QStringLiteral(" bytes ") + QString::fromLatin1(mx::test::fileBytes(path).toHex());
    if (S_ISDIR(info.st_mode))
        state += QStringLiteral(" holding ") +
                 QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u',');
    return state;
}

void removeAnyFile(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// What a case found in its child process; ran is false when the child ran
// out of memory or time, or crashed, before it reported.
struct ChildRun {
    bool ran = false;
    QVariantMap report;
};

// Runs the case in a forked child with its memory and time capped, and gives
// what it reported.
ChildRun runInCappedChild(const std::function<QVariantMap()>& work) {
    ChildRun result;
    const auto bytes = mx::test::runInCappedChild(
        [&work] {
            QByteArray out;
            QDataStream stream(&out, QIODevice::WriteOnly);
            stream << work();
            return out;
        },
        30);
    if (!bytes) return result;
    result.ran = true;
    QDataStream in(*bytes);
    in >> result.report;
    return result;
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
