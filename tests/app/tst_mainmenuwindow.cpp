// Tests of the main menu window: start-up checks, logo, clipboard, opening
// animation, buttons and the end of the program.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "app/application.h"
#include "app/mainmenuwindow.h"
#include "widgets/calculatorframe.h"
#include "base/globals.h"
#include "widgets/picturebox.h"
#include "base/atomicreplace.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "geometry/window/geometrywindow.h"
#include "otherrun.h"
#include "testsupport.h"

using namespace mx;
using mx::test::child;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {
const QString kRefusal = QStringLiteral(
    "Mensurex Will Not Function Properly\nIn Resolutions Less Than 800 x 600");
const QString kWarning = QStringLiteral(
    "This Program Is Best Viewed\nIn Resolutions Greater Than 800 x 600");

MainMenuWindow* loadMenu() { return qobject_cast<MainMenuWindow*>(Windows::get(QStringLiteral("Form11"))); }

// The user opens each window by its button (button, window) and comes back to the menu.
void visitAndComeBack(QWidget* menu, const QList<std::pair<const char*, const char*>>& visits) {
    for (const auto& [button, form] : visits) {
        QTest::mouseClick(child<QPushButton>(menu, QString::fromLatin1(button)), Qt::LeftButton);
        QWidget* window = Windows::ifLoaded(QString::fromLatin1(form));
        QVERIFY2(window && window->isVisible(), form);
        window->hide();
        menu->show();
    }
}

MainMenuWindow* showMenu() {
    MainMenuWindow* menu = loadMenu();
    if (!menu) return nullptr;
    menu->show();
    menu->activateWindow();
    if (!QTest::qWaitForWindowActive(menu)) qWarning("menu window never became active");
    return menu;
}

// Whether a process's main thread waits in a poll, as the event loop waits
// for the user: the program has shown its main menu. Until then its main
// thread runs, or waits only for the font configuration's thread to end.
bool waitsInItsEventLoop(qint64 pid) {
    QFile calls(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!calls.open(QIODevice::ReadOnly)) return false;
    bool isNumber = false;
    const long call = calls.readAll().split(' ').value(0).trimmed().toLong(&isNumber);
#ifdef SYS_poll
    if (isNumber && call == SYS_poll) return true;
#endif
    return isNumber && call == SYS_ppoll;
}

// How a program run ended, with what it said.
QString howItEnded(QProcess& run) {
    const QString end = run.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("ended by signal %1 (%2)")
                                  .arg(run.exitCode())
                                  .arg(QString::fromLocal8Bit(::strsignal(run.exitCode())))
                            : QStringLiteral("ended with status %1").arg(run.exitCode());
    const QString said = QString::fromLocal8Bit(run.readAll()).trimmed();
    return said.isEmpty() ? end : end + QStringLiteral("; it said: ") + said;
}

// The offscreen platform can neither shape nor raise windows and says so each
// time; the masks themselves are checked on the widget.
QtMessageHandler g_testLog = nullptr;
void quietAboutMasks(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support setting window masks")) ||
        text.contains(QLatin1String("does not support raise()")))
        return;
    g_testLog(type, context, text);
}

}  // namespace

class TestMainMenuWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { g_testLog = qInstallMessageHandler(quietAboutMasks); }
    void cleanupTestCase() { qInstallMessageHandler(g_testLog); }

    void init() {
        mx::test::freshCurrentDir();
        mx::test::resetProgramState();
        globals().titlePrefix.clear();
        globals().screenHeightPx = 0;
    }
    void cleanup() { mx::test::resetProgramState(); }

    // --- Start-up screen check ---
    void screenCheck_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");

        QTest::newRow("1024 x 480 refused") << 1024 << 480 << true << kRefusal;
        QTest::newRow("800 x 300 refused") << 800 << 300 << true << kRefusal;
        QTest::newRow("800 x 481 warned") << 800 << 481 << false << kWarning;
        QTest::newRow("800 x 599 warned") << 800 << 599 << false << kWarning;
        QTest::newRow("640 x 600 silent") << 640 << 600 << false << QString();
        QTest::newRow("1920 x 1080 silent") << 1920 << 1080 << false << QString();
    }
    void screenCheck() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        mx::test::PlatformScope platform;
        platform->screenWidth = width;
        platform->screenHeight = height;

        MainMenuWindow* menu = loadMenu();
        QVERIFY(menu);
        QCOMPARE(menu->refused(), refused);
        // The prefix's exact form, against the version the project declares.
        QCOMPARE(globals().titlePrefix, QStringLiteral("Mensurex " MENSUREX_PROJECT_VERSION "- "));
        if (message.isEmpty()) {
            QCOMPARE(platform->messages.size(), 0);
            QCOMPARE(platform->beeps, 0);
        } else {
            QCOMPARE(platform->messages.size(), 1);
            QCOMPARE(platform->messages[0].text, message);
            QCOMPARE(platform->messages[0].style, 0);
            QCOMPARE(platform->messages[0].title, QStringLiteral("Mensurex"));
            QCOMPARE(platform->beeps, 1);
        }
        // A refused start records no screen height and draws no logo.
        QCOMPARE(globals().screenHeightPx, refused ? 0 : height);
        QCOMPARE(menu->findChild<PictureBox*>(QStringLiteral("Picture1")) != nullptr, !refused);
        QVERIFY(!menu->isVisible());
    }

    void refusedStartShowsNoWindow() {
        mx::test::PlatformScope platform;
        platform->screenHeight = 480;
        QCOMPARE(startMainMenu(), nullptr);
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form11")), nullptr);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(platform->messageTexts(), QStringList{kRefusal});
        // Nothing of the end of the program ran.
        QVERIFY(platform->quitCodes.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("geometry.dat")));
    }

    void startShowsTheMenu() {
        mx::test::PlatformScope platform;
        QWidget* menu = startMainMenu();
        QVERIFY(menu);
        QCOMPARE(menu, Windows::ifLoaded(QStringLiteral("Form11")));
        QVERIFY(menu->isVisible());
        QVERIFY(platform->messages.isEmpty());
        // Closing any last window does not end the program behind the menu's back.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        // The desktop matches the windows to the installed entry (mensurex.desktop),
        // and they carry the program's own icon, not the placeholder: its blue
        // plate at the edge, the white triangle within, at any size.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("mensurex"));
        // The icon follows the menu's first paint.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        for (int size : {16, 48, 256}) {
            const QImage icon = menu->windowIcon().pixmap(size).toImage();
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(size)));
            QCOMPARE(icon.width(), size);
            QCOMPARE(QColor(icon.pixel(size / 10, size / 2)).name(), QStringLiteral("#24557f"));
            QCOMPARE(QColor(icon.pixel(size * 3 / 10, size * 4 / 10)).name(), QStringLiteral("#eef3f8"));
        }
    }

    // The built program, started as a shell's `ulimit -f 0` starts it, the
    // limit's signal left at its default, which ends a process: every file
    // it writes goes past the limit, the first of them before its main menu
    // shows (fontconfig's cache for a font folder that has none, written
    // while the program starts). It catches the signal first thing, so the
    // write fails and it comes to wait at its menu. The child's own fonts,
    // in a fresh folder that is its home and its settings' and caches' too:
    //   fonts.conf   <dir>fonts</dir> <cachedir>fontcache</cachedir>
    //   fonts/       a link to Liberation Sans, no cache of its own
    //   fontcache/   not there yet: made at the start, the cache refused in it
    //   home/, runtime/, run/   its home, its runtime folder, the folder it starts in
    void fileSizeLimitNeverEndsTheStart() {
        const QString program = QStringLiteral(MENSUREX_PROGRAM);
        if (!QFileInfo(program).isExecutable()) QSKIP(qPrintable(QStringLiteral("not built: ") + program));
        QString font;
        for (const char* folder : {"liberation", "liberation2"}) {
            const QString file =
                QStringLiteral("/usr/share/fonts/truetype/%1/LiberationSans-Regular.ttf").arg(QLatin1String(folder));
            if (font.isEmpty() && QFileInfo::exists(file)) font = file;
        }
        if (font.isEmpty()) QSKIP("no Liberation Sans (fonts-liberation) for the program's font folder");
        if (QFile calls(QStringLiteral("/proc/self/syscall"));
            !calls.open(QIODevice::ReadOnly) || calls.readAll().isEmpty())
            QSKIP("the system shows no process's waiting call (/proc/<pid>/syscall), so no wait at the menu is seen");

        const QDir here(QDir::currentPath());
        for (const char* folder : {"home", "runtime", "fonts", "run"}) QVERIFY(here.mkdir(QLatin1String(folder)));
        // Qt takes a runtime folder only where no other user may enter it.
        QVERIFY(QFile::setPermissions(here.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner |
                                                                                     QFile::ExeOwner));
        QVERIFY(QFile::link(font, here.filePath(QStringLiteral("fonts/LiberationSans-Regular.ttf"))));
        const QString cache = here.filePath(QStringLiteral("fontcache"));
        const QString config = here.filePath(QStringLiteral("fonts.conf"));
        QVERIFY(writeBytes(config, "<?xml version=\"1.0\"?>\n"
                                   "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                                   "  <dir>" + QFile::encodeName(here.filePath(QStringLiteral("fonts"))) + "</dir>\n"
                                   "  <cachedir>" + QFile::encodeName(cache) + "</cachedir>\n</fontconfig>\n"));
        const QString home = here.filePath(QStringLiteral("home"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), here.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);

        QProcess run;
        run.setProgram(program);
        run.setWorkingDirectory(here.filePath(QStringLiteral("run")));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        });
        run.start();
        QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
        const auto end = qScopeGuard([&run] {
            run.kill();
            run.waitForFinished();
        });
        // It waits there within a tenth of a second; the deadline is for a
        // loaded machine under the sanitizers.
        const QDeadlineTimer deadline(60000);
        while (run.state() == QProcess::Running && !waitsInItsEventLoop(run.processId())) {
            if (run.waitForFinished(10)) break;
            if (deadline.hasExpired()) QFAIL("the program never came to wait at its main menu");
        }
        if (run.state() != QProcess::Running)
            QFAIL(qPrintable(QStringLiteral("before its main menu waited, the program ") + howItEnded(run)));
        // The cache's write was tried, and the limit refused it: its folder
        // made, nothing left in it.
        if (!QFileInfo(cache).isDir()) QSKIP("the program wrote no font cache at its start, so met no limit");
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // --- The window ---
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("topTwips");

        QTest::newRow("Command1") << "Command1" << "&Right Triangles" << 240;
        QTest::newRow("Command2") << "Command2" << "&Oblique Triangles" << 600;
        QTest::newRow("Command3") << "Command3" << "&Bolt Circles" << 960;
        QTest::newRow("Command4") << "Command4" << "S&ine Plates" << 1320;
        QTest::newRow("Command6") << "Command6" << "Poly&gons" << 1680;
        QTest::newRow("Command8") << "Command8" << "Geometr&y" << 2040;
        QTest::newRow("Command7") << "Command7" << "&Speeds + Feeds" << 2400;
        QTest::newRow("Command9") << "Command9" << "&About Mensurex" << 2760;
        QTest::newRow("Command5") << "Command5" << "&Exit" << 3120;
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, topTwips);
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = loadMenu();
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), kTitlePrefix + QStringLiteral("Menu"));

        auto* frame = child<QFrame>(menu, QStringLiteral("Frame1"));
        auto* button = child<QPushButton>(frame, name);
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), frame);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), twipsRect(120, topTwips, 1572, 360));
        QVERIFY(!button->isDefault());
    }

    // No button is the default: Enter acts only on the button that has the
    // focus, and on the logo it does nothing.
    void enterPressesOnlyTheFocusedButton() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        auto* picture = child<PictureBox>(menu, QStringLiteral("Picture1"));
        QTRY_VERIFY(picture->hasFocus());
        QTest::keyClick(picture, Qt::Key_Return);
        QVERIFY(menu->isVisible());
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form8")), nullptr);

        auto* bolt = child<QPushButton>(menu, QStringLiteral("Command3"));
        bolt->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(bolt->hasFocus());
        QTest::keyClick(bolt, Qt::Key_Return);
        QWidget* window = Windows::ifLoaded(QStringLiteral("Form8"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!menu->isVisible());
        // Only that button: no other window was loaded by the same key.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form1")), nullptr);

        window->hide();
        menu->show();
        auto* exitButton = child<QPushButton>(menu, QStringLiteral("Command5"));
        exitButton->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(exitButton->hasFocus());
        QTest::keyClick(exitButton, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(platform->quitCodes, QList<int>{0});
    }

    void layoutAndTabOrder() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = loadMenu();
        QVERIFY(menu);
        QCOMPARE(menu->size(), twipsSize(6036, 4152));
        QCOMPARE(menu->minimumSize(), menu->maximumSize());
        QVERIFY(!(menu->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* picture = child<PictureBox>(menu, QStringLiteral("Picture1"));
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), twipsRect(360, 240, 3132, 3612));
        QCOMPARE(child<QFrame>(menu, QStringLiteral("Frame1"))->geometry(),
                 twipsRect(3876, 132, 1812, 3732));
        QCOMPARE(picture->drawFont().family(), QStringLiteral("Impact"));
        QVERIFY(picture->drawFont().bold());

        const QStringList expected = {"Picture1", "Command1", "Command2", "Command3", "Command4",
                                      "Command6", "Command8", "Command7", "Command9", "Command5"};
        QStringList order;
        QWidget* w = picture;
        for (int i = 0; i < expected.size(); ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order, expected);
        // Centred on the screen the platform reports.
        QCOMPARE(menu->pos(), QPoint((1024 - menu->width()) / 2, (768 - menu->height()) / 2));
    }

    void logo() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = loadMenu();
        QVERIFY(menu);
        auto* picture = child<PictureBox>(menu, QStringLiteral("Picture1"));
        QVERIFY(picture);
        const QStringList texts = {"M", "E", "N", "S", " U  R  E  X", " 3", ".", "0", ".", "2"};
        QCOMPARE(picture->texts(), texts);

        // Texts: top left corner, colour, size; lines: the right triangle.
        struct Expected { double x, y; int blue; double points; };
        const Expected places[] = {{144, 525, 31, 25.8},  {84, 1090, 62, 25.8},
                                   {204, 1608, 93, 25.8}, {144, 2100, 124, 25.8},
                                   {600, 2520, 155, 25.8}, {1100, 300, 51, 28},
                                   {1500, 540, 102, 28},  {1800, 840, 153, 28},
                                   {2100, 1080, 204, 28}, {2400, 1500, 255, 28}};
        QList<PictureBox::Op> lines, prints;
        for (const auto& op : picture->ops()) (op.kind == PictureBox::Op::Line ? lines : prints) << op;
        QCOMPARE(prints.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(prints[i].from, QPointF(places[i].x, places[i].y));
            QCOMPARE(prints[i].color, QColor(0, 0, places[i].blue));
            QCOMPARE(prints[i].font.pointSizeF(), places[i].points);
            QVERIFY(prints[i].font.bold());
        }
        QCOMPARE(lines.size(), 3);
        const QPointF corners[] = {{720, 660}, {720, 2460}, {2520, 2460}, {720, 660}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines[i].from, corners[i]);
            QCOMPARE(lines[i].to, corners[i + 1]);
            QCOMPARE(lines[i].color, QColor(0, 0, 255));
        }
    }

    void versionPieces_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("program's own") << kTitlePrefix
                                       << QStringList{QStringLiteral(" " MENSUREX_PROJECT_VERSION_MAJOR),
                                                      QStringLiteral(MENSUREX_PROJECT_VERSION_MINOR),
                                                      QStringLiteral(MENSUREX_PROJECT_VERSION_PATCH)};
        QTest::newRow("three numbers") << "Mensurex 3.0.2- " << QStringList{" 3", "0", "2"};
        QTest::newRow("two-digit pieces") << "Mensurex 10.11.12- " << QStringList{" 10", "11", "12"};
        QTest::newRow("one point only") << "Mensurex 3.0- " << QStringList();
        QTest::newRow("no version") << "Mensurex- " << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }
    void versionPieces() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, pieces);
        const auto got = logoVersionNumbers(prefix);
        QCOMPARE(got.has_value(), !pieces.isEmpty());
        if (got) QCOMPARE(*got, pieces);
    }

    void clipboardEmptiedAtStart() {
        mx::test::PlatformScope platform;
        QGuiApplication::clipboard()->setText(QStringLiteral("3.75"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3.75"));
        QVERIFY(loadMenu());
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    // --- The opening animation ---
    void animationAtFirstShowing() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        auto* picture = child<PictureBox>(menu, QStringLiteral("Picture1"));
        QTRY_VERIFY(picture->hasFocus());
        QCOMPARE(menu->shapeRuns(), 1);
        checkShapeSteps(menu);
        mx::test::saveScreenshot(menu, QStringLiteral("form11"));
    }

    void animationAgainWhenTheLogoIsClicked() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        QTRY_COMPARE(menu->shapeRuns(), 1);
        auto* button = child<QPushButton>(menu, QStringLiteral("Command3"));
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QCOMPARE(menu->shapeRuns(), 1);

        auto* picture = child<PictureBox>(menu, QStringLiteral("Picture1"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_VERIFY(picture->hasFocus());
        QCOMPARE(menu->shapeRuns(), 2);
        checkShapeSteps(menu);

        // Tabbing round onto the logo runs it too.
        button->setFocus(Qt::TabFocusReason);
        picture->setFocus(Qt::TabFocusReason);
        QCOMPARE(menu->shapeRuns(), 3);
    }

    // --- Buttons ---
    void buttonLeadsToItsWindowAndBack_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Right Triangles") << "Command1" << "Form1";
        QTest::newRow("Oblique Triangles") << "Command2" << "Form2";
        QTest::newRow("Bolt Circles") << "Command3" << "Form8";
        QTest::newRow("Sine Plates") << "Command4" << "Form12";
        QTest::newRow("Polygons") << "Command6" << "Form16";
        QTest::newRow("Geometry") << "Command8" << "Form17";
        QTest::newRow("Speeds + Feeds") << "Command7" << "Form19";
    }
    void buttonLeadsToItsWindowAndBack() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);

        QTest::mouseClick(child<QPushButton>(menu, button), Qt::LeftButton);
        QPointer<QWidget> target = Windows::ifLoaded(form);
        QVERIFY(target);
        QCOMPARE(target->objectName(), form);
        QVERIFY(target->isVisible());
        QVERIFY(!menu->isVisible());

        // Closing the calculator unloads it and brings the menu back.
        target->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(Windows::ifLoaded(form), nullptr);
        QVERIFY(platform->quitCodes.isEmpty());
    }

    void aboutIsModalOverTheVisibleMenu() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        bool sawAbout = false;
        platform->dialogScripts << [&](QDialog& dialog) {
            sawAbout = true;
            QCOMPARE(dialog.objectName(), QStringLiteral("Form7"));
            QCOMPARE(dialog.windowTitle(), kTitlePrefix + QStringLiteral("Contacts"));
            QVERIFY(menu->isVisible());
            QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("Command1")), Qt::LeftButton);
        };
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command9")), Qt::LeftButton);
        QVERIFY(sawAbout);
        QVERIFY(menu->isVisible());
        // The About window unloaded itself.
        QCOMPARE(Windows::ifLoaded(QStringLiteral("Form7")), nullptr);
    }

    // --- End of the program ---
    // The geometry window's work file at the end of a run: a run that can
    // take the work files' lock (no other live run holds it) deletes it,
    // whether or not it ever opened the window; while another run of the
    // program (a real process, with a temporary folder of its own) holds the
    // lock, the file is that run's drawing and stays byte for byte.
    void endOfProgram_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::addColumn<QString>("holder");  // "", "this run", "another run" or "a killed run"
        QTest::addColumn<bool>("workFileThere");
        QTest::addColumn<bool>("workFileKept");
        QTest::newRow("Exit, no work file") << true << QString() << false << false;
        QTest::newRow("Exit, stray work file, window never opened") << true << QString() << true << false;
        QTest::newRow("close box, stray work file, window never opened") << false << QString() << true << false;
        QTest::newRow("Exit, another run's drawing") << true << QStringLiteral("another run") << true << true;
        QTest::newRow("close box, another run's drawing") << false << QStringLiteral("another run") << true << true;
        QTest::newRow("Exit, a killed run's drawing") << true << QStringLiteral("a killed run") << true << false;
        QTest::newRow("Exit, this run's drawing") << true << QStringLiteral("this run") << true << false;
        QTest::newRow("close box, this run's drawing") << false << QStringLiteral("this run") << true << false;
    }
    void endOfProgram() {
        QFETCH(bool, byExitButton);
        QFETCH(QString, holder);
        QFETCH(bool, workFileThere);
        QFETCH(bool, workFileKept);
        mx::test::PlatformScope platform;
        const QString work = QStringLiteral("geometry.dat");
        const QByteArray drawing = "     1       1             1                           1                           Circle\r\n";
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        QTemporaryDir otherTemp;
        mx::test::OtherRun otherRun;
        otherRun.environment.insert(QStringLiteral("TMPDIR"), otherTemp.path());
        if (holder == QLatin1String("another run") || holder == QLatin1String("a killed run"))
            QCOMPARE(otherRun.start(QDir::currentPath(), QStringLiteral("load")), QStringLiteral("held"));
        if (holder == QLatin1String("this run")) {
            visitAndComeBack(menu, {{"Command8", "Form17"}});
            QVERIFY(platform->messages.isEmpty());
        }
        if (workFileThere) QVERIFY(mx::test::writeBytes(work, drawing));
        if (holder == QLatin1String("a killed run")) otherRun.kill();
        if (byExitButton)
            QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        else
            QVERIFY(menu->close());

        QCOMPARE(QFile::exists(work), workFileKept);
        if (workFileKept) QCOMPARE(fileBytes(work), drawing);
        QCOMPARE(platform->quitCodes, QList<int>{0});
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(!menu->isVisible());
        QVERIFY(Windows::ending());
        QCOMPARE(mx::test::entriesOf(otherTemp.path()), QStringList{});
    }

    // A link in the work file's place, planted by another user in a folder
    // anyone may write (as /tmp), or the user's own: the program never
    // follows it. Neither opening the geometry window nor ending the program
    // touches the file it leads to; the link goes as a name.
    void plantedWorkFileLink_data() {
        QTest::addColumn<bool>("othersLink");
        QTest::addColumn<bool>("openWindow");
        QTest::newRow("another user's link, program ended") << true << false;
        QTest::newRow("another user's link, geometry window opened and left") << true << true;
        QTest::newRow("this user's link, program ended") << false << false;
        QTest::newRow("this user's link, geometry window opened and left") << false << true;
    }
    void plantedWorkFileLink() {
        QFETCH(bool, othersLink);
        QFETCH(bool, openWindow);
        if (othersLink && ::geteuid() != 0) QSKIP("playing other users needs root");
        mx::test::PlatformScope platform;
        QTemporaryDir victimFolder;
        const QString victim = QDir(victimFolder.path()).filePath(QStringLiteral("thesis.txt"));
        const QByteArray precious = "a file of the user's own\r\n";
        QVERIFY(mx::test::writeBytes(victim, precious));
        QVERIFY(::chmod(".", 01777) == 0);
        QVERIFY(QFile::link(victim, QStringLiteral("geometry.dat")));
        if (othersLink) QVERIFY(::lchown("geometry.dat", mx::test::kNobody, mx::test::kNobody) == 0);
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        if (openWindow) {
            visitAndComeBack(menu, {{"Command8", "Form17"}});
            QVERIFY(platform->messages.isEmpty());
        }
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(fileBytes(victim), precious);
        QVERIFY(!QFileInfo(QStringLiteral("geometry.dat")).isSymLink());
        QCOMPARE(platform->quitCodes, QList<int>{0});
    }

    void endUnloadsEveryWindowAndSavesSettings() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        // The user visits three windows and comes back to the menu from each.
        visitAndComeBack(menu, {{"Command1", "Form1"}, {"Command3", "Form8"}, {"Command8", "Form17"}});
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form2")));  // loaded hidden by RightTriangleWindow
        QVERIFY(QFile::exists(QStringLiteral("geometry.dat")));  // the geometry window's work file

        // Changed since the windows loaded; only the end of the program writes them now.
        globals().rightTriangleRounding = QStringLiteral("7");
        globals().boltCircleRounding = QStringLiteral("9");
        for (const char* file : {"trigr.ini", "trigo.ini", "boltcirc.ini"})
            QFile::remove(QString::fromLatin1(file));

        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(platform->quitCodes, QList<int>{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* form : {"Form1", "Form2", "Form8", "Form17"})
            QVERIFY2(!Windows::ifLoaded(QString::fromLatin1(form)), form);
        QCOMPARE(fileBytes(QStringLiteral("trigr.ini")),
                 QByteArray("DMS=0\r\nShape=-1\r\nText=-1\r\nRounding=7\r\n"));
        QCOMPARE(fileBytes(QStringLiteral("trigo.ini")).count("\r\n"), 4);
        QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), QByteArray("Rounding=9\r\n"));
        QVERIFY(!QFile::exists(QStringLiteral("geometry.dat")));
        // The end does not bring the menu back: it stays hidden as the program ends.
        QVERIFY(!menu->isVisible());
    }

    // Settings files that cannot be written at the end are told in one
    // message naming each with its reason; the others are written as usual.
    void endTellsEverySettingsFileNotWrittenOnce_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("a folder in the file's place") << QStringLiteral("folder");
        QTest::newRow("a read-only current folder") << QStringLiteral("read-only");
    }
    void endTellsEverySettingsFileNotWrittenOnce() {
        QFETCH(QString, blocker);
        const bool readOnlyFolder = blocker == QLatin1String("read-only");
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QVERIFY(menu);
        visitAndComeBack(menu, {{"Command1", "Form1"}, {"Command3", "Form8"}});
        QVERIFY(Windows::ifLoaded(QStringLiteral("Form2")));  // loaded hidden by RightTriangleWindow
        QVERIFY(platform->messages.isEmpty());
        globals().boltCircleRounding = QStringLiteral("9");
        const QString here = QDir::currentPath();
        if (readOnlyFolder) {
            QFile::remove(QStringLiteral("boltcirc.ini"));
            QVERIFY(QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile probe(QStringLiteral("probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
        } else {
            for (const char* file : {"trigr.ini", "trigo.ini"}) {
                QVERIFY(QFile::remove(QString::fromLatin1(file)));
                QVERIFY(QDir().mkdir(QString::fromLatin1(file)));
            }
        }

        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        if (readOnlyFolder)
            QFile::setPermissions(here, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(platform->quitCodes, QList<int>{0});
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->beeps, 1);
        QCOMPARE(platform->messages[0].style, 48);
        const QStringList lines = platform->messages[0].text.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("These settings files could not be written:"));
        const QStringList files = readOnlyFolder ? QStringList{"trigr.ini", "trigo.ini", "boltcirc.ini"}
                                                 : QStringList{"trigr.ini", "trigo.ini"};
        QCOMPARE(lines.size(), 1 + files.size());
        for (int i = 0; i < files.size(); ++i) {
            // Each file named, with a reason after it.
            const QString head = QStringLiteral("\"%1\": ").arg(files[i]);
            QVERIFY2(lines[i + 1].startsWith(head), qPrintable(lines[i + 1]));
            QVERIFY2(lines[i + 1].size() > head.size(), qPrintable(lines[i + 1]));
        }
        // A file that could be written is, as usual.
        if (!readOnlyFolder) QCOMPARE(fileBytes(QStringLiteral("boltcirc.ini")), QByteArray("Rounding=9\r\n"));
    }

    // One settings file not written at the end is told as when leaving a window.
    void endTellsOneSettingsFileNotWritten() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command3")), Qt::LeftButton);
        QWidget* boltCircles = Windows::ifLoaded(QStringLiteral("Form8"));
        QVERIFY(boltCircles);
        boltCircles->hide();
        menu->show();
        QVERIFY(QFile::remove(QStringLiteral("boltcirc.ini")));
        QVERIFY(QDir().mkdir(QStringLiteral("boltcirc.ini")));
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.startsWith(
                     QStringLiteral("The settings file \"boltcirc.ini\" could not be written:\n")),
                 qPrintable(platform->messages[0].text));
    }

    // Leaving one window for another, a settings file not written is told at once.
    void leavingAWindowTellsItsSettingsFileAtOnce() {
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command1")), Qt::LeftButton);
        auto* right = qobject_cast<CalculatorFrame*>(Windows::ifLoaded(QStringLiteral("Form1")));
        QVERIFY(right);
        QVERIFY(QFile::remove(QStringLiteral("trigr.ini")));
        QVERIFY(QDir().mkdir(QStringLiteral("trigr.ini")));
        right->action(QStringLiteral("Menu"))->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.startsWith(
                     QStringLiteral("The settings file \"trigr.ini\" could not be written:\n")),
                 qPrintable(platform->messages[0].text));
        QVERIFY(menu->isVisible());
        QVERIFY(!Windows::ending());
    }

    // A settings file told when its window was left is not told again at the
    // end; one written meanwhile that fails again at the end is told there.
    void endDoesNotRetellASettingsFileAlreadyTold_data() {
        QTest::addColumn<bool>("writtenMeanwhile");
        QTest::addColumn<int>("toldAtEnd");
        QTest::newRow("still failing at the end") << false << 0;
        QTest::newRow("written meanwhile, failing again") << true << 1;
    }
    void endDoesNotRetellASettingsFileAlreadyTold() {
        QFETCH(bool, writtenMeanwhile);
        QFETCH(int, toldAtEnd);
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        auto* rightTriangles = child<QPushButton>(menu, QStringLiteral("Command1"));
        QTest::mouseClick(rightTriangles, Qt::LeftButton);
        auto* right = qobject_cast<CalculatorFrame*>(Windows::ifLoaded(QStringLiteral("Form1")));
        QVERIFY(right);
        QVERIFY(QFile::remove(QStringLiteral("trigr.ini")));
        QVERIFY(QDir().mkdir(QStringLiteral("trigr.ini")));
        right->action(QStringLiteral("Menu"))->trigger();
        QCOMPARE(platform->messages.size(), 1);
        if (writtenMeanwhile) {
            QVERIFY(QDir().rmdir(QStringLiteral("trigr.ini")));
            QTest::mouseClick(rightTriangles, Qt::LeftButton);
            QCOMPARE(Windows::ifLoaded(QStringLiteral("Form1")), right);
            right->action(QStringLiteral("Menu"))->trigger();
            QVERIFY(QFile::remove(QStringLiteral("trigr.ini")));  // written, so a file
            QVERIFY(QDir().mkdir(QStringLiteral("trigr.ini")));
            QCOMPARE(platform->messages.size(), 1);
        }
        QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(platform->quitCodes, QList<int>{0});
        QCOMPARE(platform->messages.size(), 1 + toldAtEnd);
        // Whatever else the end tells, trigr.ini is in it only when it is told anew.
        for (qsizetype i = 1; i < platform->messages.size(); ++i)
            QCOMPARE(platform->messages[i].text.contains(QStringLiteral("\"trigr.ini\"")), toldAtEnd == 1);
    }

    // A settings file whose folder takes no new file (a read-only folder)
    // blames the folder, both when leaving the window and at the end.
    void readOnlyFolderIsBlamedForTheSettingsFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("leaving the window") << "Command1" << "Form1" << "trigr.ini" << false;
        QTest::newRow("at the end") << "Command3" << "Form8" << "boltcirc.ini" << true;
    }
    void readOnlyFolderIsBlamedForTheSettingsFile() {
        QFETCH(QString, button);
        QFETCH(QString, form);
        QFETCH(QString, file);
        QFETCH(bool, atEnd);
        mx::test::PlatformScope platform;
        MainMenuWindow* menu = showMenu();
        QTest::mouseClick(child<QPushButton>(menu, button), Qt::LeftButton);
        auto* window = qobject_cast<CalculatorFrame*>(Windows::ifLoaded(form));
        QVERIFY(window);
        QVERIFY(QFile::remove(file));
        {
            InjectedReadOnlyFolder readOnly(EACCES);
            if (atEnd) {
                window->hide();
                menu->show();
                QTest::mouseClick(child<QPushButton>(menu, QStringLiteral("Command5")), Qt::LeftButton);
            } else {
                window->action(QStringLiteral("Menu"))->trigger();
            }
        }
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral("The settings file \"%1\" could not be written:\n"
                                "The folder \"%2\" is not writable (%3).")
                     .arg(file, QDir::toNativeSeparators(QDir::currentPath()),
                          QString::fromLocal8Bit(std::strerror(EACCES))));
        QVERIFY(!QFile::exists(file));
    }

private:
    void checkShapeSteps(MainMenuWindow* menu) {
        const QList<int> diameters = {295, 551, 807, 1063, 1319};
        QCOMPARE(menu->shapeRects().size(), 5);
        QCOMPARE(menu->shapeMasks().size(), 5);
        const QPoint frameOffset = menu->geometry().topLeft() - menu->frameGeometry().topLeft();
        for (int i = 0; i < 5; ++i) {
            const QRect r = menu->shapeRects()[i];
            QCOMPARE(r.width(), diameters[i]);
            QCOMPARE(r.height(), diameters[i]);
            // Every circle is centred at (185.5, 185.5) of the whole window.
            QCOMPARE(2 * r.x() + r.width(), 371);
            QCOMPARE(2 * r.y() + r.height(), 371);
            const QRect bounds = menu->shapeMasks()[i].boundingRect();
            QVERIFY2(qAbs(bounds.width() - diameters[i]) <= 1, qPrintable(QString::number(bounds.width())));
            QVERIFY(qAbs(bounds.center().x() + frameOffset.x() - 185) <= 1);
        }
        // The first circle shows only part of the window; at the end it is whole.
        QVERIFY(!QRegion(menu->rect()).subtracted(menu->shapeMasks()[0]).isEmpty());
        QVERIFY(menu->mask().isEmpty() || QRegion(menu->rect()).subtracted(menu->mask()).isEmpty());
    }
};

MENSUREX_TEST_MAIN(TestMainMenuWindow)
#include "tst_mainmenuwindow.moc"
