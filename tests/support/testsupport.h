// Shared test support: a scripted platform (messages, beeps, file and printer
// dialogs, modal dialogs, screen size, links, programs, quit) and a main that
// runs each test program on the offscreen platform in a fresh temporary
// current directory with isolated settings.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "testfiles.h"
#include "widgets/platform.h"

namespace mx::test {

class ScriptedPlatform : public mx::Platform {
public:
    struct Message {
        QString text;  // line breaks as "\n"
        int style = 0;
        QString title;
    };

    // Recorded.
    QList<Message> messages;
    int beeps = 0;
    QList<QUrl> openedUrls;
    QStringList startedPrograms;
    QList<int> quitCodes;
    int printDialogs = 0;
    QStringList fileFilters;  // the filter each file dialog was shown with, in order

    // Scripted answers, consumed in order.
    QList<MessageAnswer> answers;       // default Ok (No for Yes/No boxes)
    QStringList openFileAnswers;        // "" or none left: Cancel
    QStringList saveFileAnswers;        // "" or none left: Cancel
    // Runs while a modal dialog is "shown": it may type and click; none left:
    // the dialog is rejected.
    QList<std::function<void(QDialog&)>> dialogScripts;
    // Sets up the printer (for example a PDF file and copies); none: Cancel.
    std::function<bool(QPrinter&)> printerScript;
    // Called for every message as it is shown (a message inside a dialog script).
    std::function<void(const Message&)> onMessage;

    int screenWidth = 1024;
    int screenHeight = 768;
    QStringList startablePrograms;  // programs startDetached succeeds for

    MessageAnswer message(QWidget* parent, const QString& text, int style,
                          const QString& title) override;
    void beep() override { ++beeps; }
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    int execDialog(QDialog& dialog) override;
    int screenWidthPx() override { return screenWidth; }
    int screenHeightPx() override { return screenHeight; }
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program) override;
    void quit(int exitCode) override { quitCodes << exitCode; }

    // The texts of the messages shown so far.
    QStringList messageTexts() const;
    void clearRecords();
};

// Installs a fresh ScriptedPlatform for the life of the object (use one per test).
class PlatformScope {
public:
    PlatformScope();
    ~PlatformScope();
    ScriptedPlatform& operator*() { return platform_; }
    ScriptedPlatform* operator->() { return &platform_; }

private:
    ScriptedPlatform platform_;
};

// Makes a new empty directory under the test program's temporary folder the
// current directory and returns its path.
QString freshCurrentDir();

// Unloads every window and resets the shared globals (call in cleanup()).
void resetProgramState();

// Saves a picture of the widget as <name>.png in the screenshot folder
// (MENSUREX_SCREENSHOTS, else "screenshots" in the build folder) and returns the path.
QString saveScreenshot(QWidget* widget, const QString& name);

// Thrown when a test cannot go on (a control it needs is missing): the test
// program records the failure, stops and exits with a failure status, rather
// than crashing later on a null pointer.
struct MissingControl {};

// Finds a child by objectName and type; a missing one fails the test at once.
template <typename T>
T* child(QObject* parent, const QString& name) {
    T* c = parent ? parent->findChild<T*>(name) : nullptr;
    if (!c) {
        const QString owner = parent ? parent->objectName() : QStringLiteral("(nothing)");
        QTest::qFail(qPrintable(QStringLiteral("%1 has no %2 named \"%3\"")
                                    .arg(owner, QString::fromLatin1(T::staticMetaObject.className()), name)),
                     __FILE__, __LINE__);
        throw MissingControl{};
    }
    return c;
}

// Sets up the process for a test program: offscreen platform, temporary
// current directory, isolated settings, window registry and fonts.
int runTestProgram(int argc, char** argv, const std::function<int(int, char**)>& run);

}  // namespace mx::test

#define MENSUREX_TEST_MAIN(TestObject)                                          \
    int main(int argc, char** argv) {                                           \
        return mx::test::runTestProgram(argc, argv, [](int c, char** v) {       \
            TestObject tc;                                                       \
            return QTest::qExec(&tc, c, v);                                      \
        });                                                                      \
    }
