// The program's one seam to the outside world: message boxes, beeps, file and
// printer dialogs, modal dialogs, the screen size, links, starting another
// program and ending the process. The program itself uses QtPlatform, which
// shows the real Qt dialogs; a test installs a scripted subclass.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "base/programsettings.h"

class QDialog;
class QPrinter;
class QUrl;
class QWidget;

namespace mx {

// Message box styles as the windows give them.
enum MessageStyle : int {
    StylePlain = 0,
    StyleCritical = 16,
    StyleQuestion = 32,
    StyleWarning = 48,
    StyleYesNoCritical = 276,  // Yes/No buttons, critical icon, No the default
    StyleYesNoWarning = 308,   // Yes/No buttons, warning icon, No the default
};

// What a message box answered.
enum class MessageAnswer { Ok, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // The platform in force; QtPlatform until a test installs another.
    static Platform& get();
    // Installs p (not owned); nullptr restores the Qt platform.
    static void set(Platform* p);

    virtual MessageAnswer message(QWidget* parent, const QString& text, int style,
                                  const QString& title) = 0;
    virtual void beep() = 0;

    // File dialogs: an empty result means Cancel. filter is written Qt's way,
    // "Right Triangle Files (*.rgt)". The save dialog does not ask before a
    // file is replaced: Save As first refuses the program's own files, then
    // asks about any other (askReplaceFile).
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter) = 0;

    // The printer dialog; false means Cancel. On true the printer is set up
    // (printer, output file, number of copies).
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;

    // Runs a modal dialog (QDialog::exec for the program).
    virtual int execDialog(QDialog& dialog) = 0;

    virtual int screenWidthPx() = 0;
    virtual int screenHeightPx() = 0;

    // Opens an http, https or mailto address; anything else is refused.
    virtual bool openUrl(const QUrl& url) = 0;

    // Starts a program found on the PATH, with no shell; false when it did not start.
    virtual bool startDetached(const QString& program) = 0;

    // Ends the process's event loop with this exit status.
    virtual void quit(int exitCode) = 0;
};

// The program's own platform: real Qt dialogs and services.
class QtPlatform : public Platform {
public:
    MessageAnswer message(QWidget* parent, const QString& text, int style,
                          const QString& title) override;
    void beep() override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    int execDialog(QDialog& dialog) override;
    int screenWidthPx() override;
    int screenHeightPx() override;
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program) override;
    void quit(int exitCode) override;
};

// The program's end, as its main menu runs it (set once at start-up). A quit,
// or a close of one of the program's windows, that comes while a modal dialog
// or message box of the Qt platform is up ends nothing there: the windows
// whose code waits for that dialog to return would be unloaded under it. The
// dialogs up are cancelled instead, any other the program then asks for is
// cancelled at once without showing, no program is started, and once the
// last of them has returned the end runs from the event loop, as if the quit
// had come then.
void setProgramEnd(std::function<void()> end);

// Shows a message box through the platform. A carriage return, alone or with a
// line feed, is a line break.
MessageAnswer showMessage(const QString& text, int style = StylePlain,
                          const QString& title = QStringLiteral("Mensurex"),
                          QWidget* parent = nullptr);
void beep();

// Save As about to replace a file that is there asks first, as a save
// dialog does: "<name> already exists.\nDo you want to replace it?" (title
// "Save As", Yes/No, No the default). True when there is no such file (a
// folder of that name is none) or the answer is Yes.
bool askReplaceFile(QWidget* parent, const QString& path);

}  // namespace mx
