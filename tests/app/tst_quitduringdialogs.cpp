// A quit that comes while one of the program's modal dialogs or message boxes
// is up, as a desktop's logout gives it: the program ends cleanly, neither
// crashing on a window unloaded under the code that waits for the dialog nor
// waiting for ever. Each case is the whole program (its start, its event loop
// and its end) with the real Qt dialogs, run in a child process whose crash
// or hang the test sees.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <type_traits>

#include <sys/stat.h>
#include <unistd.h>

#include "app/application.h"
#include "base/calculatorprograms.h"
#include "base/programsettings.h"
#include "widgets/platform.h"
#include "widgets/windownames.h"
#include "widgets/windows.h"
#include "support/cappedchild.h"
#include "testsupport.h"

using namespace mx;

namespace {

// How the quit comes. "answered" is no quit: the dialog is answered as a
// user answers it, then the program is left by the main menu's Exit.
const QString kQuit = QStringLiteral("quit");
const QString kExit = QStringLiteral("exit");
const QString kCloseAll = QStringLiteral("close all windows");
const QString kAnswered = QStringLiteral("answered");

// The control of this name in the window itself, not in a dialog it owns.
template <typename T>
T* named(QWidget* window, const QString& name) {
    if (!window) return nullptr;
    for (T* c : window->findChildren<T*>(name)) {
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (c->window() != window) continue;
        }
        return c;
    }
    return nullptr;
}

void trigger(QWidget* window, const QString& item) {
    if (auto* action = named<QAction>(window, item)) action->trigger();
}

void click(QWidget* window, const QString& button) {
    if (auto* b = named<QPushButton>(window, button)) {
        b->setFocus();
        b->click();
    }
}

void typeInto(QWidget* window, const QString& box, const QString& text) {
    if (auto* edit = named<QLineEdit>(window, box)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
}

// Picks the first item of a list whose text starts so, as a user picks it.
void pickStarting(QWidget* window, const QString& list, const QString& start) {
    auto* combo = named<QComboBox>(window, list);
    if (!combo) return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(start)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    }
}

// One of the program's dialogs: the window it belongs to, how the window is
// readied, how the dialog is opened (this runs its modal loop), how a user
// answers it, and what the window shows once it has gone on. Where the code
// goes on to show more after it, how a user answers each of those: every one
// is then recorded, after a quit too, where none should show.
struct DialogCase {
    QString window;
    std::function<void(QWidget*)> ready;
    std::function<void(QWidget*)> open;
    std::function<void(QDialog*)> answer;
    std::function<QString(QWidget*)> shown;
    std::function<void(QDialog*)> answerLater = {};
};

void cancel(QDialog* dialog) { dialog->reject(); }

// Yes where a message box asks, else its default button; any other dialog accepted.
void agree(QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) return dialog->accept();
    QAbstractButton* button = box->button(QMessageBox::Yes);
    if (!button) button = box->defaultButton();
    if (button)
        button->click();
    else
        box->reject();
}

QString boxText(QWidget* window, const QString& box) {
    auto* edit = named<QLineEdit>(window, box);
    return edit ? edit->text() : QStringLiteral("(no box)");
}

// Two places picked and OK.
void roundToTwo(QDialog* dialog) {
    if (auto* places = dialog->findChild<QComboBox*>(QStringLiteral("Combo1")))
        places->setCurrentIndex(places->findText(QStringLiteral("2")));
    click(dialog, QStringLiteral("Command1"));
}

// The default button of a message box, as Enter presses it.
void pressDefault(QDialog* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog); box && box->defaultButton())
        box->defaultButton()->click();
    else
        dialog->reject();
}

void sinePlateAt30(QWidget* w) {
    typeInto(w, QStringLiteral("Text1"), QStringLiteral("30"));
    click(w, QStringLiteral("Command1"));
}

// What the code after a dialog met, as it goes on to a message, a question
// and another dialog through the platform.
QString& sequenceOutcome() {
    static QString outcome;
    return outcome;
}

QString dialogResult(int result) { return result == QDialog::Accepted ? QStringLiteral("Accepted") : QStringLiteral("Rejected"); }

QString answerName(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok: return QStringLiteral("Ok");
    case MessageAnswer::Yes: return QStringLiteral("Yes");
    case MessageAnswer::No: return QStringLiteral("No");
    }
    return {};
}

// A dialog, then a message, a Yes/No question and a second dialog, each
// shown once the one before it has returned.
void dialogThenMore(QWidget* w) {
    QDialog first(w);
    first.setObjectName(QStringLiteral("First"));
    const int firstResult = Platform::get().execDialog(first);
    const MessageAnswer told = showMessage(QStringLiteral("The first dialog has gone."), StylePlain,
                                           QStringLiteral("Mensurex"), w);
    const MessageAnswer asked = showMessage(QStringLiteral("Go on to the second?"), StyleYesNoWarning,
                                            QStringLiteral("Mensurex"), w);
    QDialog second(w);
    second.setObjectName(QStringLiteral("Second"));
    const int secondResult = Platform::get().execDialog(second);
    sequenceOutcome() = QStringList{dialogResult(firstResult), answerName(told), answerName(asked),
                                    dialogResult(secondResult)}
                            .join(QStringLiteral(", "));
}

const QHash<QString, DialogCase>& dialogCases() {
    static const QHash<QString, DialogCase> cases = [] {
        QHash<QString, DialogCase> c;
        const auto item = [](const QString& name) { return [name](QWidget* w) { trigger(w, name); }; };
        const auto tick = [](const QString& name) {
            return [name](QWidget* w) {
                if (auto* check = named<QCheckBox>(w, name)) check->click();
            };
        };
        const auto calculate = [](QWidget* w) { click(w, QStringLiteral("Command1")); };
        const auto nothing = [](QWidget*) {};
        const auto box = [](const QString& name) { return [name](QWidget* w) { return boxText(w, name); }; };
        const auto none = [](QWidget*) { return QString(); };

        c.insert(QStringLiteral("sine plate Round Numbers"),
                 {WindowName::SinePlate, sinePlateAt30, item(QStringLiteral("RoundNumbers")), roundToTwo,
                  box(QStringLiteral("Text3"))});
        c.insert(QStringLiteral("sine plate minutes and seconds"),
                 {WindowName::SinePlate, nothing, tick(QStringLiteral("Check1")), cancel,
                  [](QWidget* w) { return QString::number(named<QCheckBox>(w, QStringLiteral("Check1"))->isChecked()); }});
        c.insert(QStringLiteral("sine plate message"), {WindowName::SinePlate, nothing, calculate, pressDefault, none});
        c.insert(QStringLiteral("sine plate open file"),
                 {WindowName::SinePlate, nothing, item(QStringLiteral("OpenFile")), cancel, none});
        c.insert(QStringLiteral("sine plate print"),
                 {WindowName::SinePlate, sinePlateAt30, item(QStringLiteral("PrintSine")), cancel, none});
        c.insert(QStringLiteral("sine plate About"),
                 {WindowName::SinePlate, nothing, item(QStringLiteral("About")), cancel, none});

        const auto rightAngle = [](QWidget* w) { pickStarting(w, QStringLiteral("Combo1"), QStringLiteral("Angle")); };
        const auto rightSolved = [](QWidget* w) {
            pickStarting(w, QStringLiteral("Combo1"), QStringLiteral("Side a and side b"));
            typeInto(w, QStringLiteral("Text1"), QStringLiteral("5"));
            typeInto(w, QStringLiteral("Text2"), QStringLiteral("3"));
            click(w, QStringLiteral("Command1"));
        };
        c.insert(QStringLiteral("right triangle Round Numbers"),
                 {WindowName::RightTriangle, rightSolved, item(QStringLiteral("RN")), roundToTwo,
                  box(QStringLiteral("Text8"))});
        c.insert(QStringLiteral("right triangle minutes and seconds"),
                 {WindowName::RightTriangle, rightAngle, tick(QStringLiteral("Check1")), cancel, none});
        c.insert(QStringLiteral("right triangle message"),
                 {WindowName::RightTriangle, nothing, calculate, pressDefault, none});
        c.insert(QStringLiteral("right triangle save as"),
                 {WindowName::RightTriangle, rightSolved, item(QStringLiteral("SaveFileAs")), cancel, none});

        const auto obliqueSolved = [](QWidget* w) {
            pickStarting(w, QStringLiteral("Combo1"), QStringLiteral("Side a, side b"));
            typeInto(w, QStringLiteral("Text1"), QStringLiteral("3"));
            typeInto(w, QStringLiteral("Text2"), QStringLiteral("4"));
            typeInto(w, QStringLiteral("Text3"), QStringLiteral("5"));
            click(w, QStringLiteral("Command1"));
        };
        const auto obliqueAngle = [](QWidget* w) { pickStarting(w, QStringLiteral("Combo1"), QStringLiteral("Angle")); };
        c.insert(QStringLiteral("oblique triangle Round Numbers"),
                 {WindowName::ObliqueTriangle, obliqueSolved, item(QStringLiteral("RNO")), roundToTwo,
                  box(QStringLiteral("Text8"))});
        c.insert(QStringLiteral("oblique triangle minutes and seconds"),
                 {WindowName::ObliqueTriangle, obliqueAngle, tick(QStringLiteral("Check1")), cancel, none});
        c.insert(QStringLiteral("oblique triangle message"),
                 {WindowName::ObliqueTriangle, nothing, calculate, pressDefault, none});

        const auto boltSolved = [](QWidget* w) {
            typeInto(w, QStringLiteral("Text1"), QStringLiteral("0"));
            typeInto(w, QStringLiteral("Text2"), QStringLiteral("0"));
            typeInto(w, QStringLiteral("Text5"), QStringLiteral("0"));
            typeInto(w, QStringLiteral("Text3"), QStringLiteral("4"));
            typeInto(w, QStringLiteral("Text4"), QStringLiteral("6"));
            click(w, QStringLiteral("Command1"));
        };
        c.insert(QStringLiteral("bolt circle Round Numbers"),
                 {WindowName::BoltCircle, boltSolved, item(QStringLiteral("RoundNumbers")), roundToTwo, none});
        c.insert(QStringLiteral("bolt circle minutes and seconds"),
                 {WindowName::BoltCircle, nothing, tick(QStringLiteral("Check2")), cancel, none});
        c.insert(QStringLiteral("bolt circle message"), {WindowName::BoltCircle, nothing, calculate, pressDefault, none});

        c.insert(QStringLiteral("polygon message"), {WindowName::Polygon, nothing, calculate, pressDefault, none});
        // A feed typed without the surface feet: "How Many Surface Feet?"
        const auto feedOnly = [](QWidget* w) { typeInto(w, QStringLiteral("Text4"), QStringLiteral(".004")); };
        c.insert(QStringLiteral("speeds and feeds message"),
                 {WindowName::SpeedsFeeds, feedOnly, calculate, pressDefault, none});

        c.insert(QStringLiteral("geometry report"),
                 {WindowName::Geometry, nothing, item(QStringLiteral("GeoRpt")), cancel, none});
        c.insert(QStringLiteral("geometry toolbar"),
                 {WindowName::Geometry, nothing, item(QStringLiteral("CustomizeToolbar")), cancel, none});
        c.insert(QStringLiteral("geometry open file"),
                 {WindowName::Geometry, nothing, item(QStringLiteral("OpenIt")), cancel, none});

        c.insert(QStringLiteral("main menu About"),
                 {WindowName::MainMenu, nothing, [](QWidget* w) { click(w, QStringLiteral("Command9")); }, cancel, none});

        // The file dialogs' guard names a refused state file first: its
        // message is the first dialog, OK its answer, and the file or printer
        // dialog after it is cancelled.
        c.insert(QStringLiteral("sine plate open file, state refused"),
                 {WindowName::SinePlate, nothing, item(QStringLiteral("OpenFile")), pressDefault, none, cancel});
        c.insert(QStringLiteral("sine plate print, state refused"),
                 {WindowName::SinePlate, sinePlateAt30, item(QStringLiteral("PrintSine")), pressDefault, none, cancel});
        c.insert(QStringLiteral("right triangle save as, state refused"),
                 {WindowName::RightTriangle, rightSolved, item(QStringLiteral("SaveFileAs")), pressDefault, none,
                  cancel});
        // Mensurex.conf refused or unreadable: its message comes before any
        // calculator is started.
        c.insert(QStringLiteral("right triangle Windows Calculator"),
                 {WindowName::RightTriangle, nothing, item(QStringLiteral("WinCalc")), pressDefault, none});
        c.insert(QStringLiteral("dialog, message, question, dialog"),
                 {WindowName::MainMenu, nothing, dialogThenMore, agree, [](QWidget*) { return sequenceOutcome(); },
                  agree});
        return c;
    }();
    return cases;
}

using mx::test::ChildRun;

// The whole program in a child: started, the case's window shown and readied,
// its dialog opened from the event loop, then quit (or answered) as soon as
// the dialog is up. A PATH given is the child's.
ChildRun runCase(const QString& caseName, QString how, const QByteArray& path = {}) {
    return mx::test::runInCappedChild(
        [&]() -> QVariantMap {
            if (!path.isNull()) qputenv("PATH", path);
            QVariantMap report;
            const DialogCase& dialogCase = dialogCases()[caseName];
            // The real dialogs and their modal loops.
            Platform::set(nullptr);
            QWidget* menu = startMainMenu();
            report[QStringLiteral("started")] = menu != nullptr;
            if (menu) {
                QTimer watch;
                watch.setInterval(20);
                bool opening = false;
                bool seen = false;
                QStringList unexpected;
                QStringList later;
                QPointer<QDialog> answered;
                QObject::connect(&watch, &QTimer::timeout, [&] {
                    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!dialog || !dialog->isVisible()) return;
                    if (seen) {
                        // One shown after the first: recorded and answered, once.
                        if (dialog == answered) return;
                        answered = dialog;
                        later << (dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                                 : dialog->objectName());
                        report[QStringLiteral("later")] = later;
                        dialogCase.answerLater(dialog);
                        return;
                    }
                    if (!opening) {
                        // A dialog while the window was readied: the case went wrong.
                        unexpected << dialog->metaObject()->className();
                        if (auto* box = qobject_cast<QMessageBox*>(dialog)) unexpected << box->text();
                        dialog->reject();
                        return;
                    }
                    seen = true;
                    answered = dialog;
                    if (!dialogCase.answerLater) watch.stop();
                    report[QStringLiteral("dialog")] = dialog->objectName().isEmpty()
                                                           ? QString::fromLatin1(dialog->metaObject()->className())
                                                           : dialog->objectName();
                    if (auto* box = qobject_cast<QMessageBox*>(dialog)) report[QStringLiteral("text")] = box->text();
                    if (how == kQuit)
                        QCoreApplication::quit();
                    else if (how == kExit)
                        QCoreApplication::exit(0);
                    else if (how == kCloseAll)
                        QApplication::closeAllWindows();
                    else
                        dialogCase.answer(dialog);
                });
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] {
                    // Whether the program's end ran: it unloads every window but the menu.
                    report[QStringLiteral("unloaded")] = Windows::ifLoaded(dialogCase.window) == nullptr ||
                                                         dialogCase.window == QLatin1String(WindowName::MainMenu);
                });
                QTimer::singleShot(0, [&] {
                    QWidget* w = menu;
                    if (dialogCase.window != QLatin1String(WindowName::MainMenu)) {
                        menu->hide();
                        w = Windows::show(dialogCase.window);
                        if (!QTest::qWaitForWindowExposed(w)) unexpected << QStringLiteral("not shown");
                    }
                    watch.start();
                    dialogCase.ready(w);
                    report[QStringLiteral("unexpected")] = unexpected;
                    opening = true;
                    QPointer<QWidget> window = w;
                    dialogCase.open(w);
                    // None came: the program is left as a user leaves it.
                    if (!seen) how = kAnswered;
                    // The window's code went on after its dialog.
                    report[QStringLiteral("shown")] = window ? dialogCase.shown(window) : QStringLiteral("(gone)");
                    if (how == kAnswered) {
                        // Left as a user leaves it.
                        if (window && window != menu) window->close();
                        menu->close();
                    }
                });
                report[QStringLiteral("status")] = runEventLoop();
            }
            return report;
        },
        20);
}

}  // namespace

class TestQuitDuringDialogs : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { mx::test::resetProgramState(); }

    void programEndsCleanly_data() {
        QTest::addColumn<QString>("dialogCase");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("dialog");  // the dialog up when the quit came
        QTest::addColumn<QString>("shown");   // what the window shows after, when it matters ("" not checked)
        const struct {
            const char* dialogCase;
            const char* dialog;
        } cases[] = {
            {"sine plate Round Numbers", "Form14"},
            {"sine plate minutes and seconds", "Form13"},
            {"sine plate message", "QMessageBox"},
            {"sine plate open file", "QFileDialog"},
            {"sine plate print", "QPrintDialog"},
            {"sine plate About", "Form7"},
            {"right triangle Round Numbers", "Form5"},
            {"right triangle minutes and seconds", "Form3"},
            {"right triangle message", "QMessageBox"},
            {"right triangle save as", "QFileDialog"},
            {"oblique triangle Round Numbers", "Form6"},
            {"oblique triangle minutes and seconds", "Form4"},
            {"oblique triangle message", "QMessageBox"},
            {"bolt circle Round Numbers", "Form9"},
            {"bolt circle minutes and seconds", "Form15"},
            {"bolt circle message", "QMessageBox"},
            {"polygon message", "QMessageBox"},
            {"speeds and feeds message", "QMessageBox"},
            {"geometry report", "Form18"},
            {"geometry toolbar", "CustomizeToolbar"},
            {"geometry open file", "QFileDialog"},
            {"main menu About", "Form7"},
        };
        for (const auto& c : cases) {
            for (const QString& how : {kQuit, kAnswered}) {
                // The sine plate calculates again once its Round Numbers has
                // returned: at the 4 places it offers when cancelled by the
                // quit, at the 2 picked when answered.
                QString shown;
                if (c.dialogCase == QLatin1String("sine plate Round Numbers"))
                    shown = how == kQuit ? QStringLiteral("2.5000") : QStringLiteral("2.50");
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.dialogCase), how)))
                    << QString::fromLatin1(c.dialogCase) << how << QString::fromLatin1(c.dialog) << shown;
            }
        }
        // The other ways a quit comes, and what the window goes on to show.
        for (const QString& how : {kExit, kCloseAll})
            QTest::newRow(qPrintable(QStringLiteral("sine plate Round Numbers, ") + how))
                << QStringLiteral("sine plate Round Numbers") << how << QStringLiteral("Form14") << QString();
        QTest::newRow("geometry report, close all windows")
            << QStringLiteral("geometry report") << kCloseAll << QStringLiteral("Form18") << QString();
        QTest::newRow("right triangle message, close all windows")
            << QStringLiteral("right triangle message") << kCloseAll << QStringLiteral("QMessageBox") << QString();
    }
    void programEndsCleanly() {
        QFETCH(QString, dialogCase);
        QFETCH(QString, how);
        QFETCH(QString, dialog);
        QFETCH(QString, shown);
        const ChildRun run = runCase(dialogCase, how);
        QVERIFY2(run.ran, "the program crashed or never ended");
        QVERIFY(run.report.value(QStringLiteral("started")).toBool());
        const QStringList unexpected = run.report.value(QStringLiteral("unexpected")).toStringList();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        QCOMPARE(run.report.value(QStringLiteral("dialog")).toString(), dialog);
        QCOMPARE(run.report.value(QStringLiteral("status")).toInt(), 0);
        // The window whose code waited for the dialog was still there when it went on.
        QVERIFY(run.report.contains(QStringLiteral("shown")));
        QVERIFY2(run.report.value(QStringLiteral("shown")).toString() != QLatin1String("(gone)"),
                 "the window was unloaded under the code that waited for its dialog");
        if (!shown.isEmpty()) QCOMPARE(run.report.value(QStringLiteral("shown")).toString(), shown);
        // A quit the program heard ran its end: every window unloaded and saved.
        if (how != kExit) QVERIFY(run.report.value(QStringLiteral("unloaded")).toBool());
    }

    // The code that waited for a dialog goes on to show more: after a quit
    // nothing more shows, each message is answered at once (No where it asks
    // Yes or No) and each dialog is rejected unseen. Among them the file
    // dialogs' own guard, whose message names a refused state file (a folder
    // in its place) before the file or printer dialog: a quit during that
    // message ends the program with no dialog after it. Answered instead,
    // everything after it shows as always.
    void nothingShowsAfterTheQuit_data() {
        QTest::addColumn<QString>("dialogCase");
        QTest::addColumn<bool>("stateRefused");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("dialog");     // the first that showed
        QTest::addColumn<QStringList>("later");  // every one that showed after it
        QTest::addColumn<QString>("shown");      // what the code met ("" not checked)
        const QString box = QStringLiteral("QMessageBox");
        const struct {
            const char* dialogCase;
            const char* dialog;
        } guarded[] = {{"sine plate open file, state refused", "QFileDialog"},
                       {"right triangle save as, state refused", "QFileDialog"},
                       {"sine plate print, state refused", "QPrintDialog"}};
        for (const auto& c : guarded) {
            QTest::newRow(qPrintable(QStringLiteral("%1, quit").arg(QLatin1String(c.dialogCase))))
                << QString::fromLatin1(c.dialogCase) << true << kQuit << box << QStringList() << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1, answered").arg(QLatin1String(c.dialogCase))))
                << QString::fromLatin1(c.dialogCase) << true << kAnswered << box
                << QStringList{QString::fromLatin1(c.dialog)} << QString();
        }
        const QString sequence = QStringLiteral("dialog, message, question, dialog");
        QTest::newRow("dialog, message, question, dialog, quit")
            << sequence << false << kQuit << QStringLiteral("First") << QStringList()
            << QStringLiteral("Rejected, Ok, No, Rejected");
        QTest::newRow("dialog, message, question, dialog, close all windows")
            << sequence << false << kCloseAll << QStringLiteral("First") << QStringList()
            << QStringLiteral("Rejected, Ok, No, Rejected");
        QTest::newRow("dialog, message, question, dialog, answered")
            << sequence << false << kAnswered << QStringLiteral("First")
            << QStringList{box, box, QStringLiteral("Second")} << QStringLiteral("Accepted, Ok, Yes, Accepted");
    }
    void nothingShowsAfterTheQuit() {
        QFETCH(QString, dialogCase);
        QFETCH(bool, stateRefused);
        QFETCH(QString, how);
        QFETCH(QString, dialog);
        QFETCH(QStringList, later);
        QFETCH(QString, shown);
        const QString state = fileDialogStatePath();
        if (stateRefused) {
            // (The file dialogs of the rows before may have saved their state there.)
            QFile::remove(state);
            QVERIFY(QDir().mkpath(state));
        }
        const ChildRun run = runCase(dialogCase, how);
        if (stateRefused) QVERIFY(QDir(state).removeRecursively());
        QVERIFY2(run.ran, "the program crashed or never ended");
        QVERIFY(run.report.value(QStringLiteral("started")).toBool());
        const QStringList unexpected = run.report.value(QStringLiteral("unexpected")).toStringList();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        QCOMPARE(run.report.value(QStringLiteral("dialog")).toString(), dialog);
        QCOMPARE(run.report.value(QStringLiteral("later")).toStringList(), later);
        QCOMPARE(run.report.value(QStringLiteral("status")).toInt(), 0);
        QVERIFY(run.report.contains(QStringLiteral("shown")));
        QVERIFY2(run.report.value(QStringLiteral("shown")).toString() != QLatin1String("(gone)"),
                 "the window was unloaded under the code that waited for its dialog");
        if (!shown.isEmpty()) QCOMPARE(run.report.value(QStringLiteral("shown")).toString(), shown);
        if (how != kAnswered) QVERIFY(run.report.value(QStringLiteral("unloaded")).toBool());
    }

    // Windows Calculator meets a Mensurex.conf it may not take the programs
    // of (one anyone may write) or cannot read at all (a folder in its
    // place): its message comes first, then the default calculators are
    // tried. A quit during that message ends the program with no calculator
    // started; answered, the first default starts as always. The first
    // default is a script of the test's own, the only program on the PATH,
    // that leaves its name in a mark file.
    void nothingStartsAfterTheQuit_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");  // a piece of the message's text
        QTest::addColumn<bool>("started");
        const QString writable = QStringLiteral("anyone may write it");
        const QString unreadable = QStringLiteral("a folder in its place");
        const struct {
            QString settings;
            QString message;
        } files[] = {{writable, QStringLiteral("but other users may write it")},
                     {unreadable, QStringLiteral("could not be read")}};
        for (const auto& f : files) {
            for (const QString& how : {kQuit, kCloseAll, kAnswered})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(f.settings, how)))
                    << f.settings << how << f.message << (how == kAnswered);
        }
    }
    void nothingStartsAfterTheQuit() {
        QFETCH(QString, settings);
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(bool, started);
        const QString file = programSettingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        if (settings == QLatin1String("a folder in its place")) {
            QVERIFY(QDir().mkpath(file));
        } else {
            // It names a program that is not there: only a default can start.
            QVERIFY(mx::test::writeBytes(file, "[General]\nCalculators=shop-calc\n"));
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        }
        const auto removeFile = qScopeGuard([&] {
            QDir(file).removeRecursively();
            QFile::remove(file);
        });
        QTemporaryDir programs;
        QVERIFY(programs.isValid());
        const QString mark = programs.filePath(QStringLiteral("started"));
        const QString calculator = programs.filePath(defaultCalculatorPrograms().first());
        QVERIFY(mx::test::writeBytes(calculator,
                                     "#!/bin/sh\necho \"${0##*/}\" >> '" + QFile::encodeName(mark) + "'\n"));
        QCOMPARE(::chmod(QFile::encodeName(calculator).constData(), 0755), 0);
        // A program started inherits this pipe's end and holds it until it
        // has ended: read to its end, it tells that the script is done.
        int held[2];
        QCOMPARE(::pipe(held), 0);
        const ChildRun run =
            runCase(QStringLiteral("right triangle Windows Calculator"), how, QFile::encodeName(programs.path()));
        ::close(held[1]);
        char byte;
        while (::read(held[0], &byte, 1) > 0) {
        }
        ::close(held[0]);
        QVERIFY2(run.ran, "the program crashed or never ended");
        QVERIFY(run.report.value(QStringLiteral("started")).toBool());
        const QStringList unexpected = run.report.value(QStringLiteral("unexpected")).toStringList();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        QCOMPARE(run.report.value(QStringLiteral("dialog")).toString(), QStringLiteral("QMessageBox"));
        const QString text = run.report.value(QStringLiteral("text")).toString();
        QVERIFY2(text.contains(message) && text.contains(file), qPrintable(text));
        QCOMPARE(run.report.value(QStringLiteral("later")).toStringList(), QStringList());
        QCOMPARE(run.report.value(QStringLiteral("status")).toInt(), 0);
        if (how != kAnswered) QVERIFY(run.report.value(QStringLiteral("unloaded")).toBool());
        if (started)
            QCOMPARE(mx::test::fileBytes(mark), defaultCalculatorPrograms().first().toUtf8() + '\n');
        else
            QVERIFY2(!QFile::exists(mark), "a calculator was started after the quit");
    }
};

MENSUREX_TEST_MAIN(TestQuitDuringDialogs)
#include "tst_quitduringdialogs.moc"
