// Shared test support.
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "widgets/appearance.h"
#include "base/globals.h"
#include "widgets/windows.h"

namespace mx::test {

namespace {
// Points at the temporary folder that runTestProgram owns while it runs, and is null otherwise;
// freshCurrentDir reads it, so it works only inside a run.
QTemporaryDir* g_root = nullptr;
// Numbers the case folders so each name is new: the first call makes "case1", the next "case2".
int g_dirCount = 0;
}  // namespace

// Records the message and calls onMessage before taking an answer, so a handler sees the message
// even when no answer is queued.
MessageAnswer ScriptedPlatform::message(QWidget*, const QString& text, int style,
                                        const QString& title) {
    Message m{text, style, title};
    messages << m;
    if (onMessage) onMessage(m);
    if (!answers.isEmpty()) return answers.takeFirst();
    // With no scripted answer left, a Yes/No box gets No and every other style gets Ok.
    return style == StyleYesNoCritical || style == StyleYesNoWarning ? MessageAnswer::No : MessageAnswer::Ok;
}

QString ScriptedPlatform::openFileName(QWidget*, const QString& filter) {
    fileFilters << filter;
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QString ScriptedPlatform::saveFileName(QWidget*, const QString& filter) {
    fileFilters << filter;
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

bool ScriptedPlatform::printDialog(QWidget*, QPrinter& printer) {
    ++printDialogs;
    return printerScript ? printerScript(printer) : false;
}

int ScriptedPlatform::execDialog(QDialog& dialog) {
    // A script that never closes the dialog leaves this result, so the call returns Rejected.
    dialog.setResult(QDialog::Rejected);
    if (dialogScripts.isEmpty()) {
        dialog.reject();
        return QDialog::Rejected;
    }
    auto script = dialogScripts.takeFirst();
    // A script that waits may let a closed dialog delete itself: its result
    // is kept as it finishes, and the dialog is not read once gone.
    const QPointer<QDialog> guard(&dialog);
    int result = QDialog::Rejected;
    const QMetaObject::Connection finished =
        QObject::connect(&dialog, &QDialog::finished, [&result](int r) { result = r; });
    dialog.show();
    // Handles the events the show queued before the script starts typing and clicking.
    QCoreApplication::processEvents();
    script(dialog);
    if (!guard) return result;
    // The lambda holds a reference to a local, so the connection must not outlive this call.
    QObject::disconnect(finished);
    return dialog.result();
}

bool ScriptedPlatform::openUrl(const QUrl& url) {
    // A refused link is not recorded and reports failure.
    if (!mx::isOpenableUrl(url)) return false;
    openedUrls << url;
    return true;
}

bool ScriptedPlatform::startDetached(const QString& program) {
    startedPrograms << program;
    // Every attempt is recorded, but only programs listed in startablePrograms report success.
    return startablePrograms.contains(program);
}

QStringList ScriptedPlatform::messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

// Leaves fileFilters and every queue of scripted answers untouched.
void ScriptedPlatform::clearRecords() {
    messages.clear();
    beeps = 0;
    openedUrls.clear();
    startedPrograms.clear();
    quitCodes.clear();
    printDialogs = 0;
}

// The destructor sets the platform to null rather than restoring an earlier one, so only one scope
// should be alive at a time.
PlatformScope::PlatformScope() { mx::Platform::set(&platform_); }

PlatformScope::~PlatformScope() { mx::Platform::set(nullptr); }

QString freshCurrentDir() {
    const QString path = QDir(g_root->path()).filePath(QStringLiteral("case%1").arg(++g_dirCount));
    QDir().mkpath(path);
    QDir::setCurrent(path);
    return path;
}

void resetProgramState() {
    mx::resetProgramState();
    // Matches ScriptedPlatform's default screenHeight.
    mx::globals().titlePrefix = mx::kTitlePrefix;
    mx::globals().screenHeightPx = 768;
    // Deletes the objects queued with deleteLater now, so unloaded windows are gone before the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString saveScreenshot(QWidget* widget, const QString& name) {
    const QString path = QDir(keptFilesDir()).filePath(name + QStringLiteral(".png"));
    widget->grab().save(path);
    return path;
}

int runTestProgram(int argc, char** argv, const std::function<int(int, char**)>& run) {
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    g_root = &root;
    // Settings go to this program's temporary folder, never to the user's
    // nor to a folder that test programs running at once would share (Qt's
    // test mode would put them all in ~/.qttest/config, whatever the
    // variable says).
    qputenv("XDG_CONFIG_HOME", QDir(root.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    // Created after both variables are set, so the platform and the settings folder come from
    // them.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mensurex"));
    QApplication::setApplicationName(QStringLiteral("Mensurex"));
    mx::installAppearance();
    mx::registerAllWindows();
    freshCurrentDir();
    resetProgramState();
    // Stays a failure status unless run returns.
    int rc = 1;
    try {
        rc = run(argc, argv);
    } catch (const MissingControl&) {
        // Already reported as the failure of the test that met it.
        rc = 1;
    }
    resetProgramState();
    g_root = nullptr;
    return rc;
}

}  // namespace mx::test
