// Single-instance bookkeeping of the windows.
#include "widgets/windows.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <utility>

namespace mx {

namespace {
// Shared state of the window bookkeeping: the factories by name, the loaded windows in load order
// (each QPointer turns null when its widget is deleted elsewhere), and the end-of-run flag with
// the files not saved at the end.
struct Registry {
    QHash<QString, Windows::Factory> factories;
    QList<QPair<QString, QPointer<QWidget>>> loaded;  // in load order
    WindowCatalogue catalogue;
    bool ending = false;
    QList<QPair<QString, QString>> notSavedAtEnd;
    QSet<QString> notSavedTold;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Only the first entry of the name is looked at; one whose widget is gone is dropped here and
// counts as not loaded.
int indexOf(const QString& name) {
    auto& loaded = registry().loaded;
    for (int i = 0; i < loaded.size(); ++i) {
        if (loaded[i].first == name) {
            if (loaded[i].second.isNull()) {
                loaded.removeAt(i);
                return -1;
            }
            return i;
        }
    }
    return -1;
}
}  // namespace

void Windows::registerWindow(const QString& name, Factory factory) {
    registry().factories.insert(name, std::move(factory));
}

void Windows::setCatalogue(const WindowCatalogue& catalogue) { registry().catalogue = catalogue; }

const WindowCatalogue& Windows::catalogue() { return registry().catalogue; }

QWidget* Windows::ifLoaded(const QString& name) {
    const int i = indexOf(name);
    return i < 0 ? nullptr : registry().loaded[i].second.data();
}

QWidget* Windows::get(const QString& name) {
    if (QWidget* w = ifLoaded(name)) return w;
    auto it = registry().factories.constFind(name);
    if (it == registry().factories.constEnd()) return nullptr;
    // Record the window before its load finishes, so a load that loads other
    // windows (or asks for itself) finds it.
    const int slot = registry().loaded.size();
    registry().loaded.append({name, nullptr});
    QWidget* w = (*it)();
    if (slot < registry().loaded.size() && registry().loaded[slot].first == name)
        registry().loaded[slot].second = w;
    else
        registry().loaded.append({name, w});
    // A name the factory set itself is kept; only an unnamed window takes the registered name.
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    return w;
}

QWidget* Windows::show(const QString& name) {
    QWidget* w = get(name);
    if (!w) return nullptr;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Windows::forget(QWidget* window) {
    auto& loaded = registry().loaded;
    // Backwards, so removeAt does not skip the next entry; dead entries are swept out as well.
    for (int i = loaded.size() - 1; i >= 0; --i) {
        if (loaded[i].second == window || loaded[i].second.isNull()) loaded.removeAt(i);
    }
}

void Windows::unload(const QString& name) {
    QWidget* w = ifLoaded(name);
    if (!w) return;
    w->close();  // runs the window's unload, which forgets it
    forget(w);
    delete w;
}

void Windows::unloadAllExceptMainMenu() {
    // A copy, since each unload removes entries from the list being walked.
    const auto loaded = registry().loaded;
    for (const auto& entry : loaded) {
        if (entry.first == registry().catalogue.mainMenu) continue;
        unload(entry.first);
    }
}

bool Windows::ending() { return registry().ending; }

void Windows::setEnding(bool ending) {
    registry().ending = ending;
    // Each new ending starts with an empty list of files not saved.
    if (ending) registry().notSavedAtEnd.clear();
}

void Windows::noteNotSavedAtEnd(const QString& file, const QString& reason) {
    registry().notSavedAtEnd.append({file, reason});
}

QList<QPair<QString, QString>> Windows::takeNotSavedAtEnd() {
    // Hands over the list and leaves it empty, so each file is reported once.
    return std::exchange(registry().notSavedAtEnd, {});
}

void Windows::setNotSavedTold(const QString& file, bool told) {
    if (told)
        registry().notSavedTold.insert(file);
    else
        registry().notSavedTold.remove(file);
}

bool Windows::notSavedTold(const QString& file) { return registry().notSavedTold.contains(file); }

void Windows::destroyAll() {
    const auto loaded = registry().loaded;
    // The registry is emptied before any window is deleted; a null QPointer gives delete nullptr,
    // which does nothing.
    registry().loaded.clear();
    for (const auto& entry : loaded) delete entry.second.data();
    registry().ending = false;
    registry().notSavedAtEnd.clear();
    registry().notSavedTold.clear();
}

}  // namespace mx
