// The toolbar's arrangement: laying it out, storing it, and the customise dialog.
#include "geometry/window/toolbarlayout.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/platform.h"
#include "base/programsettings.h"
#include "widgets/settingsstore.h"
#include "geometry/view/toolbararrangement.h"

namespace mx {

using geometry::kToolbarSeparator;

namespace {

// The two lists of the customise dialog and its buttons; every button changes
// the toolbar at once, as the user watches it.
class CustomizeDialog : public QDialog {
public:
    // Holds the layout by reference but copies the button table and key list; every button goes
    // through layout_.change, so the toolbar and the stored arrangement move together while the
    // dialog is open. Both lists are filled last, with no toolbar row chosen and the first
    // available item selected.
    CustomizeDialog(ToolbarLayout& layout, const QHash<QString, QAction*>& buttons,
                    const QStringList& keys, QWidget* parent)
        : QDialog(parent), layout_(layout), buttons_(buttons), keys_(keys) {
        setObjectName(QStringLiteral("CustomizeToolbar"));
        setWindowTitle(QStringLiteral("Customize Toolbar"));
        available_ = list(QStringLiteral("Available"));
        shown_ = list(QStringLiteral("Shown"));
        auto* add = button(QStringLiteral("Add"), QStringLiteral("&Add ->"));
        auto* remove = button(QStringLiteral("Remove"), QStringLiteral("<- &Remove"));
        auto* up = button(QStringLiteral("Up"), QStringLiteral("Move &Up"));
        auto* down = button(QStringLiteral("Down"), QStringLiteral("Move &Down"));
        auto* close = button(QStringLiteral("Close"), QStringLiteral("&Close"));
        auto* reset = button(QStringLiteral("Reset"), QStringLiteral("R&eset"));
        close->setDefault(true);

        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("Available buttons:"), this), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Toolbar buttons:"), this), 0, 2);
        grid->addWidget(available_, 1, 0);
        auto* middle = new QVBoxLayout;
        middle->addStretch();
        middle->addWidget(add);
        middle->addWidget(remove);
        middle->addStretch();
        grid->addLayout(middle, 1, 1);
        grid->addWidget(shown_, 1, 2);
        auto* right = new QVBoxLayout;
        right->addWidget(close);
        right->addWidget(reset);
        right->addStretch();
        right->addWidget(up);
        right->addWidget(down);
        right->addStretch();
        grid->addLayout(right, 1, 3);

        // A double click on a row does what the button beside its list does: an available item is
        // added, a toolbar item is removed.
        connect(add, &QPushButton::clicked, this, [this] { addItem(); });
        connect(available_, &QListWidget::itemDoubleClicked, this, [this] { addItem(); });
        connect(remove, &QPushButton::clicked, this, [this] { removeItem(); });
        connect(shown_, &QListWidget::itemDoubleClicked, this, [this] { removeItem(); });
        connect(up, &QPushButton::clicked, this, [this] { moveItem(-1); });
        connect(down, &QPushButton::clicked, this, [this] { moveItem(1); });
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        // The designed toolbar back, in one step, saved like any change.
        connect(reset, &QPushButton::clicked, this, [this] {
            layout_.change(layout_.designed());
            fill(-1, 0);
        });
        fill(-1, 0);
    }

private:
    // Each list is a child of the dialog, which deletes it; only one row at a time can be
    // selected, which addItem, removeItem and moveItem rely on through currentRow.
    QListWidget* list(const QString& name) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setIconSize({24, 24});
        l->setMinimumSize(220, 260);
        return l;
    }
    QPushButton* button(const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Not auto-default, so focus on another button does not take over Return from Close, the
        // one default button.
        b->setAutoDefault(false);
        return b;
    }
    // The key is kept in UserRole so addItem reads it back whatever the shown text; a key that is
    // neither the separator nor in the button table still gets a row, with no text or icon.
    void addEntry(QListWidget* list, const QString& item) {
        auto* entry = new QListWidgetItem(list);
        entry->setData(Qt::UserRole, item);
        if (item == kToolbarSeparator) {
            entry->setText(QStringLiteral("Separator"));
        } else if (QAction* a = buttons_.value(item)) {
            entry->setText(a->toolTip());
            entry->setIcon(a->icon());
        }
    }
    // Both lists anew, with these rows selected.
    void fill(int shownRow, int availableRow) {
        // The arrangement is read back from the layout rather than kept in the dialog, so the
        // lists always show what the toolbar holds after the last change.
        const QStringList shown = layout_.arrangement();
        shown_->clear();
        available_->clear();
        for (const QString& item : shown) addEntry(shown_, item);
        for (const QString& item : geometry::availableToolbarItems(shown, keys_)) addEntry(available_, item);
        // A row of -1, or one past a list that has just shrunk, leaves the toolbar list with no
        // current row.
        if (shownRow >= 0 && shownRow < shown_->count()) shown_->setCurrentRow(shownRow);
        // Clamped to the last item: with 3 items and row 5 asked, row 2 is chosen; with none left,
        // min gives -1 and nothing is selected.
        availableRow = std::min(availableRow, available_->count() - 1);
        if (availableRow >= 0) available_->setCurrentRow(availableRow);
    }
    // The chosen available item goes before the chosen toolbar button, or last.
    void addItem() {
        const int from = available_->currentRow();
        if (from < 0) return;
        QStringList shown = layout_.arrangement();
        // With no toolbar row chosen, at is the list's size and the item is appended; with row 2
        // chosen it goes in at 2 and the old row 2 moves down.
        const int at = shown_->currentRow() >= 0 ? shown_->currentRow() : shown.size();
        // When insertToolbarItem refuses, nothing is saved and both lists stay as they are.
        if (!geometry::insertToolbarItem(shown, available_->item(from)->data(Qt::UserRole).toString(), at, keys_))
            return;
        layout_.change(shown);
        // The inserted item becomes the toolbar list's current row, and the available list is
        // asked for the same row index as before.
        fill(at, from);
    }
    void removeItem() {
        const int row = shown_->currentRow();
        if (row < 0) return;
        QStringList shown = layout_.arrangement();
        shown.removeAt(row);
        layout_.change(shown);
        // After removing the last row the selection moves to the new last row; removing the only
        // row gives -1, so no row is selected.
        fill(std::min<int>(row, shown.size() - 1), available_->currentRow());
    }
    void moveItem(int step) {
        const int row = shown_->currentRow();
        QStringList shown = layout_.arrangement();
        // Moving row 0 up, the last row down, or with no row chosen, changes nothing.
        if (row < 0 || row + step < 0 || row + step >= shown.size()) return;
        // With a step of 1 or -1 this swaps neighbours, and fill selects the item at its new row.
        shown.move(row, row + step);
        layout_.change(shown);
        fill(row + step, available_->currentRow());
    }

    // The dialog keeps only a reference, so the layout must outlive it; customize creates the
    // dialog on its stack and runs it to the end.
    ToolbarLayout& layout_;
    const QHash<QString, QAction*> buttons_;
    const QStringList keys_;
    QListWidget* available_ = nullptr;
    QListWidget* shown_ = nullptr;
};

}  // namespace

// A child of the toolbar, so it is deleted with it. keys_ takes each designed key but separators,
// in designed order; the dialog offers these keys and the stored arrangement is read against them.
ToolbarLayout::ToolbarLayout(QToolBar* toolbar, const QHash<QString, QAction*>& buttons,
                             const QStringList& designed, const Location& location)
    : QObject(toolbar), toolbar_(toolbar), buttons_(buttons), designed_(designed), location_(location) {
    for (const QString& item : designed)
        if (item != kToolbarSeparator) keys_ << item;
    layOut(designed_);

    // The menu's objectName is the toolbar's with "Menu" added, e.g. Toolbar1 gives Toolbar1Menu.
    menu_ = new QMenu(toolbar);
    menu_->setObjectName(toolbar->objectName() + QStringLiteral("Menu"));
    QAction* customizeItem = menu_->addAction(QStringLiteral("&Customize Toolbar..."));
    customizeItem->setObjectName(QStringLiteral("CustomizeToolbar"));
    connect(customizeItem, &QAction::triggered, this, [this] { customize(); });
    // With CustomContextMenu a right click emits customContextMenuRequested with a point in
    // toolbar coordinates, mapped to the screen for the popup.
    toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(toolbar_->mapToGlobal(at)); });

    // The restore waits for the window's first show, then for one tick.
    restoreTimer_ = new QTimer(this);
    restoreTimer_->setObjectName(QStringLiteral("Timer1"));
    restoreTimer_->setSingleShot(true);
    restoreTimer_->setInterval(1);
    connect(restoreTimer_, &QTimer::timeout, this, [this] { restore(); });

    // Two filters: the toolbar's for its double clicks, its top-level window's for the first Show
    // that starts the restore.
    toolbar->installEventFilter(this);
    toolbar->window()->installEventFilter(this);
}

// restoreStarted_ is set and never cleared in this class, so a later hide and show does not reload
// the stored arrangement over the user's changes.
bool ToolbarLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolbar_->window() && event->type() == QEvent::Show && !restoreStarted_) {
        // Once the window is on the screen, once per load.
        restoreStarted_ = true;
        restoreTimer_->start();
    } else if (watched == toolbar_ && event->type() == QEvent::MouseButtonDblClick) {
        // After the double click has been handled: the dialog is modal.
        QTimer::singleShot(0, this, [this] { customize(); });
        // True stops the toolbar from handling the double click as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString ToolbarLayout::settingsKey() const {
    // For section Geometry and name Toolbar1 the key ends in "/Geometry/Toolbar1"; QSettings
    // treats each slash as a nested group.
    return location_.group + QLatin1Char('/') + location_.section + QLatin1Char('/') + location_.name;
}

void ToolbarLayout::layOut(const QStringList& arrangement) {
    // Separators are the toolbar's own; the buttons stay the same actions.
    for (QAction* a : toolbar_->actions()) {
        toolbar_->removeAction(a);
        if (a->isSeparator()) delete a;
    }
    // A key with no action in the table is skipped, so the toolbar may show fewer items than the
    // arrangement lists.
    for (const QString& item : arrangement) {
        if (item == kToolbarSeparator)
            toolbar_->addSeparator();
        else if (QAction* a = buttons_.value(item))
            toolbar_->addAction(a);
    }
    // shown_ keeps the arrangement exactly as passed, skipped keys included; arrangement() and
    // save() both return it.
    shown_ = arrangement;
}

void ToolbarLayout::change(const QStringList& arrangement) {
    // Laid out before saving, so save writes the shown_ just set.
    layOut(arrangement);
    save();
}

void ToolbarLayout::restore() {
    // With no settings store, or when readToolbarArrangement gives nullopt for the value against
    // keys_, the designed toolbar is laid out instead.
    const auto settings = programSettingsStore(toolbar_->window());
    QVariant value = settings ? settings->values().value(settingsKey()) : QVariant();
    // Qt's settings write a list of none as "@Invalid()", which reads back
    // as no value at all: the key there without a value is an emptied toolbar.
    if (settings && !value.isValid() && settings->values().contains(settingsKey())) value = QStringList();
    const auto stored = settings ? geometry::readToolbarArrangement(value, keys_) : std::nullopt;
    layOut(stored ? *stored : designed_);
}

void ToolbarLayout::save() const {
    // A failed save is not reported, but for Qt's lock: the next change tries
    // again. A settings file that cannot be read is not written over either.
    if (const auto settings = programSettingsStore(toolbar_->window()))
        changeSettings(*settings, [this](QSettings& values) { values.setValue(settingsKey(), shown_); },
                       toolbar_->window());
}

void ToolbarLayout::customize() {
    // The dialog is a child of the toolbar's window and lives until execDialog returns; each
    // change it made is saved by then.
    CustomizeDialog dialog(*this, buttons_, keys_, toolbar_->window());
    Platform::get().execDialog(dialog);
}

}  // namespace mx
