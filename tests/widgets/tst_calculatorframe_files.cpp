// Tests of the calculator window frame's files on a small calculator window:
// the settings file and the inputs file, saved and opened.
#include "base/atomicreplace.h"
#include "base/boundedread.h"
#include "calculatorframefixture.h"
#include "support/cappedchild.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <optional>
#include <utility>

namespace {

// What another user does right after the program made the file named
// g_madeName, run once while set: the moment between making a missing
// settings file and reading it.
const char* g_madeName = "form1.ini";
void (*g_afterMade)() = nullptr;

}  // namespace

// The program's opens come here first (this test's own definition stands
// before the system's) and are done as the system does them; the one that
// makes g_madeName (O_CREAT and O_EXCL) then runs g_afterMade.
extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    const int fd = static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL) && g_afterMade && std::strcmp(name, g_madeName) == 0) {
        const int code = errno;
        std::exchange(g_afterMade, nullptr)();
        errno = code;
    }
    return fd;
}

class TestCalculatorFrameFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerTestWindows(); }
    void init() { beginCase(); }
    void cleanup() { mx::test::resetProgramState(); }

    // --- Settings file ---
    void settingsRead_data() {
        QTest::addColumn<QByteArray>("bytes");  // "-": no file
        QTest::addColumn<QStringList>("values");
        QTest::newRow("four lines") << QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n")
                                    << QStringList{"-1", "0", "-1", "6"};
        QTest::newRow("no file") << QByteArray("-") << QStringList{"", "", "", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", ""};
        QTest::newRow("short file") << QByteArray("DMS=0\r\nShape=-1\r\n")
                                    << QStringList{"0", "-1", "", ""};
        QTest::newRow("empty line ends the reading")
            << QByteArray("DMS=-1\r\n\r\nText=0\r\nRounding=9\r\n") << QStringList{"-1", "", "", ""};
        QTest::newRow("later group overrides")
            << QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\nDMS=0\r\nShape=-1\r\n")
            << QStringList{"0", "-1", "-1", "6"};
        QTest::newRow("keys are not compared") << QByteArray("ABC=7\r\nXYZABC8\r\n")
                                               << QStringList{"7", "8", "", ""};
        QTest::newRow("line no longer than its key") << QByteArray("DM\r\nShape=\r\n")
                                                     << QStringList{"", "", "", ""};
        QTest::newRow("bare line feeds") << QByteArray("DMS=0\nShape=0\nText=0\nRounding=12\n")
                                         << QStringList{"0", "0", "0", "12"};
        QTest::newRow("value keeps its blanks") << QByteArray("DMS= -1 \r\n")
                                                << QStringList{" -1 ", "", "", ""};
    }
    void settingsRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        if (bytes != "-") writeBytes(QStringLiteral("form1.ini"), bytes);
        TestWindow* w = loadWindow();
        QCOMPARE(w->settings, values);
        // The file exists afterwards, created empty when it was missing.
        QVERIFY(QFile::exists(QStringLiteral("form1.ini")));
        if (bytes == "-") QCOMPARE(fileBytes(QStringLiteral("form1.ini")), QByteArray());
    }

    // A save killed before its rename leaves its new file beside the
    // settings file, which no lock guards: the window's load removes this
    // user's leftover once it has been untouched for a minute, and leaves a
    // fresh one, another user's and a file of the user's own of another
    // name. Another run's save in progress, stalled past the minute, holds
    // the system's lock on its new file, and the load leaves it too. The
    // settings are read as ever.
    void settingsLeftoversOfAKilledSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("anotherUsers");
        QTest::addColumn<bool>("held");  // by a live run's save
        QTest::addColumn<bool>("removed");
        const QString leftover = QStringLiteral("form1.ini.saving-Ab3dE9");
        QTest::newRow("this user's leftover, two minutes old") << leftover << 120 << false << false << true;
        QTest::newRow("this user's leftover, a minute old") << leftover << 61 << false << false << true;
        QTest::newRow("this user's leftover, 59 seconds old") << leftover << 59 << false << false << false;
        QTest::newRow("this user's leftover, just made") << leftover << 0 << false << false << false;
        QTest::newRow("another user's leftover, two minutes old") << leftover << 120 << true << false << false;
        QTest::newRow("form1.ini.backup, two minutes old") << "form1.ini.backup" << 120 << false << false << false;
        QTest::newRow("another run's save in progress, two minutes old") << leftover << 120 << false << true << false;
    }
    void settingsLeftoversOfAKilledSave() {
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, anotherUsers);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        if (anotherUsers && ::geteuid() != 0) QSKIP("playing other users needs root");
        writeBytes(QStringLiteral("form1.ini"), "DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n");
        writeBytes(name, "DMS=0\r\nSha");
        const QByteArray leftover = QFile::encodeName(name);
        // The other run holds its new file as a save does while it writes,
        // until told to go on.
        std::optional<mx::test::ForkedProcess> saving;
        if (held) {
            saving.emplace([&](mx::test::ForkedProcess& self) {
                const int fd = ::open(leftover.constData(), O_WRONLY | O_CLOEXEC);
                if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 1;
                self.say('h');
                self.hear();
                return 0;
            });
            QCOMPARE(saving->hear(), 'h');
        }
        if (anotherUsers) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) QSKIP("no user \"nobody\" to leave the file");
            QVERIFY(::chown(leftover.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
        // Aged from the time the file system stamped it with as it was written.
        struct stat written {};
        QVERIFY(::stat(leftover.constData(), &written) == 0);
        timespec then[2] = {written.st_mtim, written.st_mtim};
        then[0].tv_sec = then[1].tv_sec = written.st_mtim.tv_sec - ageSeconds;
        QVERIFY(::utimensat(AT_FDCWD, leftover.constData(), then, 0) == 0);
        TestWindow* w = loadWindow();
        QCOMPARE(w->settings, (QStringList{"-1", "0", "-1", "6"}));
        QCOMPARE(QFile::exists(name), !removed);
        if (saving) {
            QVERIFY(saving->say('g'));
            QCOMPARE(saving->finish(), 0);
        }
    }

    void settingsWriteReplacesTheWholeFile() {
        writeBytes(QStringLiteral("form1.ini"),
                   "DMS=0\r\nShape=0\r\nText=0\r\nRounding=6\r\nDMS=0\r\nextra\r\n");
        TestWindow* w = loadWindow();
        globals().rightTriangleRounding = QStringLiteral("11");
        w->saveSettingsFile();
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                 QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=11\r\n"));
    }

    // The settings file through the user's own links: written where the
    // system's walk of the path lands (".." taken after the link it
    // follows), the link staying a link; a file beside it of the same name
    // as the text would give stays byte for byte.
    void settingsThroughTheUsersLinks_data() {
        QTest::addColumn<QByteArray>("linkText");
        QTest::addColumn<QString>("written");
        QTest::newRow("a link into another folder") << QByteArray("other/machines/form1.ini")
                                                    << "other/machines/form1.ini";
        QTest::newRow("a link with .. after a linked folder") << QByteArray("sub/../trig.cfg") << "other/trig.cfg";
    }
    void settingsThroughTheUsersLinks() {
        QFETCH(QByteArray, linkText);
        QFETCH(QString, written);
        QVERIFY(QDir().mkpath(QStringLiteral("other/machines")));
        QVERIFY(QFile::link(QStringLiteral("other/machines"), QStringLiteral("sub")));
        const QByteArray unrelated = "the user's own trig.cfg\r\n";
        QVERIFY(writeBytes(QStringLiteral("trig.cfg"), unrelated));
        QVERIFY(writeBytes(written, "DMS=0\r\nShape=0\r\nText=0\r\nRounding=6\r\n"));
        QVERIFY(::symlink(linkText.constData(), "form1.ini") == 0);
        TestWindow* w = loadWindow();
        globals().rightTriangleRounding = QStringLiteral("11");
        w->saveSettingsFile();
        QCOMPARE(fileBytes(written), QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=11\r\n"));
        QVERIFY(QFileInfo(QStringLiteral("form1.ini")).isSymLink());
        QCOMPARE(fileBytes(QStringLiteral("trig.cfg")), unrelated);
    }

    // A missing settings file is made empty on loading where its name
    // stands; a link of the user's to a file not made yet stays a link and
    // its file is not made then (nothing is in it to load): the window starts
    // with its defaults without a word, and leaving writes the settings where
    // the link leads.
    void settingsMissingMadeOnlyAsItsOwnName_data() {
        QTest::addColumn<QByteArray>("linkText");  // empty: no link, no file
        QTest::addColumn<QString>("written");
        QTest::newRow("no file") << QByteArray() << "form1.ini";
        QTest::newRow("a link to a file not made yet") << QByteArray("other/form1.ini") << "other/form1.ini";
        QTest::newRow("a link to another name not made yet") << QByteArray("trig.cfg") << "trig.cfg";
    }
    void settingsMissingMadeOnlyAsItsOwnName() {
        QFETCH(QByteArray, linkText);
        QFETCH(QString, written);
        mx::test::PlatformScope platform;
        QVERIFY(QDir().mkdir(QStringLiteral("other")));
        if (!linkText.isEmpty()) QVERIFY(::symlink(linkText.constData(), "form1.ini") == 0);
        TestWindow* w = showWindow();
        QVERIFY(w);
        QCOMPARE(w->settings, QStringList(4, QString()));
        QCOMPARE(QFileInfo(QStringLiteral("form1.ini")).isSymLink(), !linkText.isEmpty());
        if (linkText.isEmpty())
            QCOMPARE(fileBytes(written), QByteArray());
        else
            QVERIFY2(!QFileInfo::exists(written), "the link's file was made on loading");
        w->action("Menu")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(fileBytes(written), QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
        QCOMPARE(QFileInfo(QStringLiteral("form1.ini")).isSymLink(), !linkText.isEmpty());
    }

    // The settings file made on loading is the file read: a link put in its
    // place before the read (as another user who may write the folder could)
    // is not read through; the window names the file and starts with its
    // defaults, and the file the link leads to stays byte for byte.
    void settingsMadeIsTheFileRead_data() {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("made and read") << false;
        QTest::newRow("a link put in its place before the read") << true;
    }
    void settingsMadeIsTheFileRead() {
        QFETCH(bool, swapped);
        mx::test::PlatformScope platform;
        static const QByteArray planted = "DMS=-1\r\nShape=-1\r\nText=0\r\nRounding=9\r\n";
        QVERIFY(QDir().mkdir(QStringLiteral("other")));
        QVERIFY(writeBytes(QStringLiteral("other/planted.ini"), planted));
        static bool made = false;
        made = false;
        g_afterMade = [] { made = true; };
        if (swapped)
            g_afterMade = [] {
                made = ::unlink("form1.ini") == 0 && ::symlink("other/planted.ini", "form1.ini") == 0;
            };
        TestWindow* w = showWindow();
        g_afterMade = nullptr;
        QVERIFY(w);
        QVERIFY2(made, "the settings file was not made, or no link put in its place");
        QCOMPARE(w->settings, QStringList(4, QString()));
        w->action("Menu")->trigger();
        QCOMPARE(fileBytes(QStringLiteral("other/planted.ini")), planted);
        if (!swapped) {
            QCOMPARE(platform->messageTexts(), QStringList());
            QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                     QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
            return;
        }
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The settings file \"form1.ini\" could not be read:\nIt is a link, and "
                                            "Mensurex reads this file only as the file itself.\nThe window starts "
                                            "with its default settings and leaves the file as it is.")});
        QVERIFY(QFileInfo(QStringLiteral("form1.ini")).isSymLink());
    }

    void settingsWriteFailureIsReported() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        QVERIFY(platform->messages.isEmpty());
        {
            // The folder takes no new file by the time the window is left.
            InjectedReadOnlyFolder readOnly(EACCES);
            w->action("Menu")->trigger();
        }
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("form1.ini")));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        // The window still leaves.
        QVERIFY(!w->isVisible());
    }

    // A full disk or a file-size limit met while the settings are written on
    // leaving: the old file stays whole and the reason is given.
    void settingsWriteOnFullDiskKeepsTheOldFile() {
        mx::test::PlatformScope platform;
        writeBytes(QStringLiteral("form1.ini"), "DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n");
        TestWindow* w = showWindow();
        {
            InjectedWriteFailure fault(ENOSPC);
            w->action("Menu")->trigger();
        }
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")),
                 QByteArray("DMS=-1\r\nShape=0\r\nText=-1\r\nRounding=6\r\n"));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("\"form1.ini\"")));
        QVERIFY(platform->messages[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QVERIFY(!w->isVisible());
    }

    // Settings saved on leaving whose folder the disk did not confirm: the
    // file holds them, and the message says so rather than "could not be
    // written"; the same save confirmed says nothing.
    void settingsTheDiskDidNotConfirm() {
        mx::test::PlatformScope platform;
        showWindow()->action("Menu")->trigger();
        QVERIFY(platform->messages.isEmpty());
        const QByteArray confirmed = fileBytes(QStringLiteral("form1.ini"));
        QVERIFY(!confirmed.isEmpty());
        QVERIFY(QFile::remove(QStringLiteral("form1.ini")));
        TestWindow* w = showWindow();
        {
            InjectedFolderSyncFailure failing(EIO);
            w->action("Menu")->trigger();
        }
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The settings file \"form1.ini\" was saved:\nThe change was stored, but "
                                            "the disk did not confirm it (%1); it may not survive a power cut.")
                                 .arg(QString::fromLocal8Bit(std::strerror(EIO)))});
        QCOMPARE(fileBytes(QStringLiteral("form1.ini")), confirmed);
        QVERIFY(!w->isVisible());
    }

    // Settings files the frame refuses to read: the window loads with its
    // defaults, names the file once, however often it is loaded, and leaves
    // it as it is, on leaving and on closing. A file it reads is written back.
    void settingsReadRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");  // empty: read
        QTest::newRow("too large") << "large" << "It holds more than 4 MiB";
        QTest::newRow("line too long") << "long line" << "Line 1 holds more than 32767 characters";
        QTest::newRow("named pipe") << "fifo" << "It is not a regular file.";
        QTest::newRow("a folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
        // Read as Windows-1252 these would give no value, and the window
        // would write its defaults over them without a word.
        QTest::newRow("saved as UTF-16")
            << "utf16" << "It was saved as UTF-16 (it begins with a byte-order mark); save it as Windows-1252 text.";
        QTest::newRow("a NUL byte") << "nul" << "Line 2 holds a NUL byte, which no text file holds; save it as "
                                                "Windows-1252 text.";
        QTest::newRow("an ordinary file") << "ordinary" << QString();
    }
    void settingsReadRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        mx::test::PlatformScope platform;
        const QString file = QStringLiteral("form1.ini");
        if (kind == "large")
            writeBytes(file, QByteArray("DMS=-1\r\n").repeated(kMaxTextFileBytes / 8 + 1));
        else if (kind == "long line")
            writeBytes(file, "DMS=" + QByteArray(kMaxTextLineLength, '1') + "\r\n");
        else if (kind == "utf16")
            writeBytes(file, QByteArray("\xFF\xFE") +
                                 QByteArray::fromRawData(reinterpret_cast<const char*>(u"DMS=-1\r\nShape=0\r\n"), 32));
        else if (kind == "nul")
            writeBytes(file, QByteArray("DMS=-1\r\nShape", 14) + '\0' + QByteArray("=0\r\n"));
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            writeBytes(file, "DMS=-1\nShape=0\nText=0\nRounding=6\n");
        // What the file is: its kind, inode and time of change, and its bytes.
        const auto state = [&file] {
            struct stat info {};
            if (::lstat(QFile::encodeName(file).constData(), &info) != 0) return QByteArray("missing");
            QByteArray out = QByteArray::number(info.st_mode, 8) + ' ' + QByteArray::number(qulonglong(info.st_ino)) +
                             ' ' + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                             QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
            if (S_ISREG(info.st_mode)) out += ' ' + fileBytes(file).toHex();
            return out;
        };
        const QByteArray before = state();
        TestWindow* w = showWindow();
        QVERIFY(w);
        if (reason.isEmpty()) {
            QCOMPARE(w->settings, (QStringList{"-1", "0", "0", "6"}));
            w->action("Menu")->trigger();
            QVERIFY(platform->messages.isEmpty());
            QCOMPARE(fileBytes(file), QByteArray("DMS=0\r\nShape=0\r\nText=-1\r\nRounding=4\r\n"));
            return;
        }
        QCOMPARE(w->settings, QStringList(4, QString()));
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.startsWith(QStringLiteral("The settings file \"form1.ini\" could not be read:\n") +
                                                       reason),
                 qPrintable(platform->messages[0].text));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        // Left, closed (unloaded) and loaded again: neither written nor named anew.
        w->action("Menu")->trigger();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = showWindow();
        QVERIFY(w);
        w->action("Menu")->trigger();
        QCOMPARE(state(), before);
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.endsWith(
                     QStringLiteral("\nThe window starts with its default settings and leaves the file as it is.")),
                 qPrintable(platform->messages[0].text));
    }

    // --- Inputs file: Save As ---
    void saveAsRefusedWithoutResult() {
        mx::test::PlatformScope platform;
        platform->saveFileAnswers = {QDir::current().filePath(QStringLiteral("out.tst"))};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->action("SaveFileAs")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList{kIncomplete});
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        QCOMPARE(platform->beeps, 1);
        QVERIFY(!QFile::exists(QStringLiteral("out.tst")));
        QCOMPARE(platform->saveFileAnswers.size(), 1);  // no dialog was shown
    }

    void saveAsWritesTheValuesAndShowsThePathOnce() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("out.tst"));
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Combo1->setCurrentIndex(1);
        w->Text1->setText(QStringLiteral("25.400000000000000"));
        w->Text2->setText(QStringLiteral(".5"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QCOMPARE(fileBytes(path), QByteArray("Angle B and side a\r\n25.400000000000000\r\n.5\r\n"));
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->dialogFileName(), path);
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + path);
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    void saveAsCancelChangesNothing() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->dialogFileName(), QString());
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{QStringLiteral("form1.ini")});
    }

    void saveAsFailureIsReportedAndNotShown() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("missing/out.tst"));
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("1"));
        w->Text2->setText(QStringLiteral("2"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(path));
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        QCOMPARE(w->dialogFileName(), QString());
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
    }

    // A write that fails where only the flush or the sync can tell (a full
    // disk, a file-size limit): the old file stays whole, the reason is
    // given, the caption does not show the path as saved.
    void saveAsFailureKeepsTheOldFile_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("no space left") << ENOSPC;
        QTest::newRow("file too large") << EFBIG;
    }
    void saveAsFailureKeepsTheOldFile() {
        QFETCH(int, code);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("kept.tst"));
        writeBytes(path, "Sides a and b\r\n1\r\n2\r\n");
        platform->saveFileAnswers = {path};
        platform->answers = {MessageAnswer::Yes};  // replace it
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("4"));
        w->pressCalculate();
        {
            InjectedWriteFailure fault(code);
            w->action("SaveFileAs")->trigger();
        }
        QCOMPARE(fileBytes(path), QByteArray("Sides a and b\r\n1\r\n2\r\n"));
        QCOMPARE(platform->messageTexts(),
                 (QStringList{QStringLiteral("kept.tst already exists.\nDo you want to replace it?"),
                              QStringLiteral("The file \"%1\" could not be saved:\n%2")
                                  .arg(path, QString::fromLocal8Bit(std::strerror(code)))}));
        QCOMPARE(w->dialogFileName(), QString());
        w->pressCalculate();
        QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("form1.ini"), QStringLiteral("kept.tst")}));
    }

    // A Save As whose new file took its place, though the disk did not confirm
    // the folder, says just that, and the file is the window's from then on;
    // the same save confirmed says nothing.
    void saveAsTheDiskDidNotConfirm() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("4"));
        w->pressCalculate();
        const QString confirmed = QDir::current().filePath(QStringLiteral("confirmed.tst"));
        platform->saveFileAnswers = {confirmed};
        w->action("SaveFileAs")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->dialogFileName(), confirmed);
        const QString doubted = QDir::current().filePath(QStringLiteral("doubted.tst"));
        platform->saveFileAnswers = {doubted};
        {
            InjectedFolderSyncFailure failing(EIO);
            w->action("SaveFileAs")->trigger();
        }
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" was saved:\nThe change was stored, but the disk did not "
                                            "confirm it (%2); it may not survive a power cut.")
                                 .arg(doubted, QString::fromLocal8Bit(std::strerror(EIO)))});
        QCOMPARE(fileBytes(doubted), fileBytes(confirmed));
        QCOMPARE(w->dialogFileName(), doubted);
    }

    // Save As onto a file that is there asks first, once the program's own
    // files are refused: Yes replaces it, No saves nothing.
    void saveAsAsksBeforeReplacing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("there");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        const QString question = QStringLiteral("out.tst already exists.\nDo you want to replace it?");
        QTest::newRow("a new file") << "out.tst" << false << false << QStringList() << true;
        QTest::newRow("a file that is there, Yes") << "out.tst" << true << true << QStringList{question} << true;
        QTest::newRow("a file that is there, No") << "out.tst" << true << false << QStringList{question} << false;
        QTest::newRow("a settings file")
            << "trigo.ini" << true << true
            << QStringList{QStringLiteral("The file \"%1\" is a settings file of Mensurex; choose another name.")}
            << false;
    }
    void saveAsAsksBeforeReplacing() {
        QFETCH(QString, name);
        QFETCH(bool, there);
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(name);
        const QByteArray kept("Sides a and b\r\n1\r\n2\r\n");
        if (there) writeBytes(path, kept);
        platform->saveFileAnswers = {path};
        platform->answers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
        TestWindow* w = showWindow();
        w->Combo1->setCurrentIndex(1);
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("4"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        for (QString& m : messages) m = m.arg(path);
        QCOMPARE(platform->messageTexts(), messages);
        if (!messages.isEmpty()) {
            const bool question = name == QLatin1String("out.tst");
            QCOMPARE(platform->messages[0].style, question ? int(StyleYesNoWarning) : int(StyleWarning));
            QCOMPARE(platform->messages[0].title, question ? QStringLiteral("Save As") : QStringLiteral("Mensurex"));
        }
        QCOMPARE(fileBytes(path), saved ? QByteArray("Angle B and side a\r\n3\r\n4\r\n") : there ? kept : QByteArray());
        QCOMPARE(w->dialogFileName(), saved ? path : QString());
    }

    // A Save As killed before its rename leaves its new file beside the
    // file chosen, which no lock guards: the next Save As to that name
    // removes the user's own leftover once it is a minute old and held by
    // no live run, as a settings file's load does. Another run's Save As in
    // progress, stalled past the minute, holds its new file and keeps it,
    // and its save then ends in place; another user's leftover stays, and
    // so does a fresh one.
    void saveAsLeftoversOfAKilledSaveAs_data() {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("killed");
        QTest::addColumn<bool>("anotherUsers");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed Save As's leftover, two minutes old") << 120 << true << false << true;
        QTest::newRow("a killed Save As's leftover, just made") << 0 << true << false << false;
        QTest::newRow("another user's leftover, two minutes old") << 120 << true << true << false;
        QTest::newRow("another run's Save As in progress, two minutes old") << 120 << false << false << false;
    }
    void saveAsLeftoversOfAKilledSaveAs() {
        QFETCH(int, ageSeconds);
        QFETCH(bool, killed);
        QFETCH(bool, anotherUsers);
        QFETCH(bool, removed);
        if (anotherUsers && ::geteuid() != 0) QSKIP("playing other users needs root");
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("out.tst"));
        const QByteArray other("Sides a and b\r\n1\r\n2\r\n");
        // The other run's Save As of the same name, stopped once its new file
        // is written, until told to go on or to die where it stands.
        mx::test::ForkedProcess saving([&](mx::test::ForkedProcess& self) {
            const InjectedBeforeRename stopped([&] {
                self.say('w');
                if (self.hear() != 'g') ::raise(SIGKILL);
            });
            return writeTextLines(path, {QStringLiteral("Sides a and b"), QStringLiteral("1"), QStringLiteral("2")})
                           .confirmed()
                       ? 0
                       : 1;
        });
        QVERIFY(saving.started());
        QCOMPARE(saving.hear(), 'w');
        QStringList entries = QDir::current().entryList(QDir::Files | QDir::Hidden);
        entries.removeOne(QStringLiteral("form1.ini"));
        QCOMPARE(entries.size(), 1);
        const QByteArray leftover = QFile::encodeName(entries.first());
        if (killed) {
            QVERIFY(saving.say('k'));
            QCOMPARE(saving.finish(), -1);
        }
        if (anotherUsers) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) QSKIP("no user \"nobody\" to leave the file");
            QVERIFY(::chown(leftover.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
        struct stat written {};
        QVERIFY(::stat(leftover.constData(), &written) == 0);
        timespec then[2] = {written.st_mtim, written.st_mtim};
        then[0].tv_sec = then[1].tv_sec = written.st_mtim.tv_sec - ageSeconds;
        QVERIFY(::utimensat(AT_FDCWD, leftover.constData(), then, 0) == 0);
        platform->saveFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("4"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("Sides a and b\r\n3\r\n4\r\n"));
        QCOMPARE(QFile::exists(QFile::decodeName(leftover)), !removed);
        if (!killed) {
            QVERIFY(saving.say('g'));
            QCOMPARE(saving.finish(), 0);
            QCOMPARE(fileBytes(path), other);
            QVERIFY(!QFile::exists(QFile::decodeName(leftover)));
        }
    }

    // --- Inputs file: Open ---
    void open_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("refused");  // message, nothing changed

        QTest::newRow("one group") << QByteArray("Angle B and side a\r\n2.5\r\n30\r\n") << 1
                                   << "2.5" << "30" << 1 << false;
        QTest::newRow("bare line feeds") << QByteArray("Angle B and side a\n2.5\n30\n") << 1
                                         << "2.5" << "30" << 1 << false;
        QTest::newRow("later group wins")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n3\r\n4\r\n") << 0
            << "3" << "4" << 1 << false;
        QTest::newRow("second line empty") << QByteArray("Angle B and side a\r\n\r\n7\r\n") << 1
                                           << "old1" << "old2" << 1 << false;
        QTest::newRow("partial group ended by an empty line")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n9\r\n\r\n") << 0
            << "9" << "30" << 1 << false;
        QTest::newRow("cut short") << QByteArray("Angle B and side a\r\n2.5\r\n") << 0 << "old1"
                                   << "old2" << 0 << true;
        QTest::newRow("cut short after a whole group")
            << QByteArray("Angle B and side a\r\n2.5\r\n30\r\nSides a and b\r\n") << 0 << "old1"
            << "old2" << 0 << true;
        QTest::newRow("unknown choice") << QByteArray("Three angles\r\n1\r\n2\r\n") << 0 << "old1"
                                        << "old2" << 0 << true;
        QTest::newRow("unknown choice in a later group")
            << QByteArray("Sides a and b\r\n3\r\n4\r\nNonsense\r\n1\r\n2\r\n") << 0 << "old1"
            << "old2" << 0 << true;
    }
    void open() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, choice);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, presses);
        QFETCH(bool, refused);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("in.tst"));
        writeBytes(path, bytes);
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("old1"));
        w->Text2->setText(QStringLiteral("old2"));
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Combo1->currentIndex(), choice);
        QCOMPARE(w->Text1->text(), text1);
        QCOMPARE(w->Text2->text(), text2);
        QCOMPARE(w->presses, presses);
        if (refused) {
            QCOMPARE(platform->messages.size(), 1);
            QVERIFY(platform->messages[0].text.contains(path));
            QCOMPARE(platform->messages[0].style, int(StyleWarning));
            QCOMPARE(w->windowTitle(), mx::kTitlePrefix + kTitle);
        } else {
            QVERIFY(platform->messages.isEmpty());
            // The calculation showed the path once.
            QCOMPARE(w->captionsAtPress.value(1), mx::kTitlePrefix + path);
        }
    }

    void openMissingFileIsReported() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("nowhere.tst"));
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->action("OpenFile")->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(path));
        QCOMPARE(w->presses, 0);
        QCOMPARE(w->dialogFileName(), QString());
    }

    // A file of many groups, just within the size limit: only the groups that
    // decide what the window holds are placed, so Open does not keep the
    // window busy with every one of them.
    void manyGroupsPlaceOnlyTheLast_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<int>("placed");
        QTest::newRow("whole last group") << QByteArray("Angle B and side a\r\n7\r\n8\r\n") << 1 << "7" << "8" << 1;
        QTest::newRow("partial group after it")
            << QByteArray("Angle B and side a\r\n7\r\n8\r\nSides a and b\r\n9\r\n\r\n") << 0 << "9" << "8" << 2;
    }
    void manyGroupsPlaceOnlyTheLast() {
        QFETCH(QByteArray, tail);
        QFETCH(int, choice);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(int, placed);
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("many.tst"));
        const QByteArray group("Sides a and b\r\n3\r\n4\r\n");
        writeBytes(path, group.repeated((kMaxTextFileBytes - tail.size()) / group.size()) + tail);
        QVERIFY(QFileInfo(path).size() > kMaxTextFileBytes - group.size());
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->action("OpenFile")->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->groupsPlaced, placed);
        QCOMPARE(w->Combo1->currentIndex(), choice);
        QCOMPARE(w->Text1->text(), text1);
        QCOMPARE(w->Text2->text(), text2);
        QCOMPARE(w->presses, 1);
    }

    // Files Open refuses whole, naming them: nothing is read into the window.
    void openRefusesUnboundedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too large") << "large" << "It holds more than 4 MiB; Mensurex reads no file that large.";
        QTest::newRow("line too long, not cut")
            << "long line" << "Line 2 holds more than 32767 characters, more than a text box holds.";
        QTest::newRow("named pipe") << "fifo" << "It is not a regular file.";
        QTest::newRow("device") << "/dev/zero" << "It is not a regular file.";
    }
    void openRefusesUnboundedFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        mx::test::PlatformScope platform;
        QString path = QDir::current().filePath(QStringLiteral("in.tst"));
        if (kind == "large")
            writeBytes(path, QByteArray("Sides a and b\r\n3\r\n4\r\n").repeated(kMaxTextFileBytes / 21 + 1));
        else if (kind == "long line")
            writeBytes(path, "Sides a and b\r\n" + QByteArray(kMaxTextLineLength + 1, '3') + "\r\n4\r\n");
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = kind;
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("old1"));
        w->action("OpenFile")->trigger();
        QCOMPARE(platform->messageTexts(),
                 QStringList{QStringLiteral("The file \"%1\" could not be opened:\n%2").arg(path, reason)});
        QCOMPARE(platform->messages[0].style, int(StyleWarning));
        QCOMPARE(w->Text1->text(), QStringLiteral("old1"));
        QCOMPARE(w->presses, 0);
        QCOMPARE(w->dialogFileName(), QString());
    }

    // The real message box shows its text as it is: a file name is never markup.
    void messagesArePlainText() {
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            format = box->textFormat();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) shown = label->text();
            box->accept();
        });
        showMessage(QStringLiteral("The file \"<h1>x.rgt\" could not be opened:\r\nNo such file or directory"),
                    StyleWarning);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QStringLiteral("The file \"<h1>x.rgt\" could not be opened:\nNo such file or directory"));
    }

    void openCancelChangesNothing() {
        mx::test::PlatformScope platform;
        TestWindow* w = showWindow();
        w->Text1->setText(QStringLiteral("5"));
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Text1->text(), QStringLiteral("5"));
        QCOMPARE(w->presses, 0);
        QVERIFY(platform->messages.isEmpty());
    }

    void saveThenOpenRoundTrip() {
        mx::test::PlatformScope platform;
        const QString path = QDir::current().filePath(QStringLiteral("trip.tst"));
        platform->saveFileAnswers = {path};
        platform->openFileAnswers = {path};
        TestWindow* w = showWindow();
        w->Combo1->setCurrentIndex(1);
        w->Text1->setText(QStringLiteral("12.75"));
        w->Text2->setText(QStringLiteral("41"));
        w->pressCalculate();
        w->action("SaveFileAs")->trigger();
        w->Combo1->setCurrentIndex(0);
        w->Text1->clear();
        w->Text2->clear();
        w->action("OpenFile")->trigger();
        QCOMPARE(w->Combo1->currentIndex(), 1);
        QCOMPARE(w->Text1->text(), QStringLiteral("12.75"));
        QCOMPARE(w->Text2->text(), QStringLiteral("41"));
        QCOMPARE(w->Text3->text(), QStringLiteral("53.75"));
    }
};

MENSUREX_TEST_MAIN(TestCalculatorFrameFiles)
#include "tst_calculatorframe_files.moc"
