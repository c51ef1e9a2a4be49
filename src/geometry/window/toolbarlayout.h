// The user's arrangement of a toolbar: which of its buttons stand on it and in
// which order. Kept in the settings store under <group>/<section>/<name>
// ("Mensurex 3.0.2- " / "Geometry" / "Toolbar1"), restored once right after
// the window is first shown, saved at every change. A missing or unreadable
// arrangement gives the designed toolbar, silently. The user changes it in a
// small dialog opened from the toolbar's context menu or by a double click on
// the toolbar; its Reset brings back the designed toolbar. The buttons are the same actions in any arrangement, so they
// keep acting by their keys.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QTimer;
class QToolBar;

namespace mx {

class ToolbarLayout : public QObject {
    Q_OBJECT
public:
    struct Location {
        QString group;    // the program's title prefix, exactly
        QString section;  // "Geometry"
        QString name;     // "Toolbar1"
    };

    // buttons: the toolbar's actions by key; designed: the keys in their
    // designed order, geometry::kToolbarSeparator for a separator. The
    // toolbar is laid out as designed at once.
    ToolbarLayout(QToolBar* toolbar, const QHash<QString, QAction*>& buttons,
                  const QStringList& designed, const Location& location);

    QStringList arrangement() const { return shown_; }
    QStringList designed() const { return designed_; }
    // A change by the user: the toolbar laid out anew and the arrangement saved.
    void change(const QStringList& arrangement);
    // The stored arrangement, or the designed one when none can be read.
    void restore();
    // The customise dialog, shown modally.
    void customize();
    // The toolbar's context menu (its one item opens the customise dialog).
    QMenu* contextMenu() const { return menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut(const QStringList& arrangement);
    void save() const;
    QString settingsKey() const;

    QToolBar* toolbar_;
    QHash<QString, QAction*> buttons_;
    QStringList keys_;  // every button's key, in designed order
    QStringList designed_;
    QStringList shown_;
    Location location_;
    QMenu* menu_ = nullptr;
    QTimer* restoreTimer_ = nullptr;
    bool restoreStarted_ = false;
};

}  // namespace mx
