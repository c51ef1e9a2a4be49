// The program's windows by name ("Form1", "Form11", ...). Each is a single
// instance created on first use: creating it runs its load (the constructor);
// closing it unloads it, so its next use loads it afresh.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

namespace mx {

// One calculator window as the Navigate menus list it.
struct NavigateEntry {
    QString window;   // the window's name ("Form1")
    QString item;     // the usual name of its Navigate item ("TriR")
    QString caption;  // "&Right Triangles"
    Qt::Key key;      // with Ctrl, window-wide
    bool saves;       // the save step runs before leaving for this window
};

// Which windows the program has, handed to the frame by the program's start:
// the frame itself knows no window by name.
struct WindowCatalogue {
    QString mainMenu;
    QString about;
    QList<NavigateEntry> navigate;  // in the Navigate menus' fixed order
};

class Windows {
public:
    using Factory = std::function<QWidget*()>;

    // Tells the registry how to load the window of this name.
    static void registerWindow(const QString& name, Factory factory);
    static void setCatalogue(const WindowCatalogue& catalogue);
    static const WindowCatalogue& catalogue();

    // The loaded window, loading it (hidden) first when it is not loaded.
    static QWidget* get(const QString& name);
    // The loaded window, or nullptr.
    static QWidget* ifLoaded(const QString& name);
    // Loads when needed, then shows the window modeless and activates it.
    static QWidget* show(const QString& name);
    // A window announces that it is being unloaded; its next use loads it afresh.
    static void forget(QWidget* window);
    // Unloads the window: it is closed (its unload runs) and deleted.
    static void unload(const QString& name);
    // Unloads every loaded window but the main menu, in the order they were loaded.
    static void unloadAllExceptMainMenu();
    // True while the program ends: windows that unload then only save.
    static bool ending();
    // Starting the end forgets what an earlier end left untold.
    static void setEnding(bool ending);
    // What the windows unloading at the end could not save ("trigr.ini" and
    // why), told together in one message once they have all unloaded.
    static void noteNotSavedAtEnd(const QString& file, const QString& reason);
    static QList<QPair<QString, QString>> takeNotSavedAtEnd();
    // A settings file not written when its window was left or closed, and
    // told then: the end does not tell it again unless a later write of it
    // succeeded (told false) and it failed anew.
    static void setNotSavedTold(const QString& file, bool told);
    static bool notSavedTold(const QString& file);
    // Deletes every loaded window at once (tests, between cases).
    static void destroyAll();
};

}  // namespace mx
