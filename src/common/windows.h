// The program's windows by name ("Form1", "Form11", ...). Each is a single
// instance created on first use: creating it runs its load (the constructor);
// closing it unloads it, so its next use loads it afresh.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mx {

class Windows {
public:
    using Factory = std::function<QWidget*()>;

    // Tells the registry how to load the window of this name.
    static void registerWindow(const QString& name, Factory factory);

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
    static void setEnding(bool ending);
    // Deletes every loaded window at once (tests, between cases).
    static void destroyAll();
};

}  // namespace mx
