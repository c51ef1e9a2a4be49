// The calculator frame's menus: the five menus built from the window's
// FrameSetup (or File, Navigate and Help only), the item names, captions and
// shortcuts a window overrides and the check that each override names an item
// the frame builds, the lookup of any menu or item by name, the window's own
// items of the Edit menu and the pop-up of the Units menu. Apart from the
// frame's other code because it is the one place that knows the menus' shape.
#include "widgets/calculatorframe.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

#include "widgets/windows.h"

namespace mx {

namespace {

// Every default shortcut of the menus is Ctrl plus one key, e.g. ctrl(Qt::Key_P) gives Ctrl+P.
QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

// --- Menus ---

QString CalculatorFrame::itemName(const QString& usual) const {
    // The window's name for a usual item, or the usual name when the window overrides none; menus
    // and items are registered under this final name, so lookups through action() and menu() must
    // pass through it.
    return setup_.itemNames.value(usual, usual);
}

// A window's FrameSetup that renames, recaptions or rekeys an item the frame
// does not build would otherwise be ignored without a word.
void CalculatorFrame::checkSetupOverrides() const {
    // builtItems_ is filled by addMenuItem and by buildMenus's newMenu, so the check sees only the
    // items built before it is called.
    QStringList unknown;
    auto check = [&](const QString& usual) {
        if (!builtItems_.contains(usual)) unknown << usual;
    };
    // Names, captions and shortcuts are all keyed by the usual name; a key overridden in two of
    // the maps is listed twice.
    for (auto it = setup_.itemNames.cbegin(); it != setup_.itemNames.cend(); ++it) check(it.key());
    for (auto it = setup_.itemCaptions.cbegin(); it != setup_.itemCaptions.cend(); ++it) check(it.key());
    for (auto it = setup_.itemShortcuts.cbegin(); it != setup_.itemShortcuts.cend(); ++it)
        check(it.key());
    // buildMenus skips the window's own catalogue entry, so a rename of that entry counts as
    // unknown too.
    QStringList windows;
    for (const NavigateEntry& e : Windows::catalogue().navigate)
        if (e.window != setup_.formName) windows << e.window;
    for (auto it = setup_.navigateItemNames.cbegin(); it != setup_.navigateItemNames.cend(); ++it)
        if (!windows.contains(it.key())) unknown << it.key();
    // All unknown names go into one error, e.g. "The frame of X has no item A, B".
    if (!unknown.isEmpty())
        throw std::logic_error(QStringLiteral("The frame of %1 has no item %2")
                                   .arg(setup_.formName, unknown.join(QStringLiteral(", ")))
                                   .toStdString());
}

// Appends at the end of the menu; addMenuItem is the one that can insert before another item.
QAction* CalculatorFrame::addAction(QMenu* menu, const QString& name, const QString& caption,
                                    const QKeySequence& shortcut) {
    return addMenuItem(menu, name, caption, shortcut);
}

QAction* CalculatorFrame::addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                                      const QKeySequence& shortcut, QAction* before) {
    // Usual items may carry another name, caption or shortcut in this window.
    builtItems_.insert(name);
    // builtItems_ keeps the usual name for checkSetupOverrides, while the object name and the
    // actions_ key use the final name.
    const QString finalName = itemName(name);
    auto* a = new QAction(setup_.itemCaptions.value(name, caption), this);
    a->setObjectName(finalName);
    // An override holding an empty sequence removes the default shortcut, since value() returns
    // the override whenever its key is present.
    const QKeySequence keys = setup_.itemShortcuts.value(name, shortcut);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        // Window context makes the key work from any widget of the window; the boxes' event filter
        // gives way to these keys by searching actions_ through isWindowShortcut.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (before)
        menu->insertAction(before, a);
    else
        menu->addAction(a);
    // Registered by final name, which is what action() and isWindowShortcut look through.
    actions_.insert(finalName, a);
    return a;
}

QMenu* CalculatorFrame::addWindowMenu(const QString& name, const QString& caption,
                                      const QString& beforeMenu) {
    // The menu's own name goes through itemName, but beforeMenu is looked up as given, so callers
    // pass a final name.
    const QString finalName = itemName(name);
    auto* m = new QMenu(setup_.itemCaptions.value(name, caption), this);
    m->setObjectName(finalName);
    // The menu's action carries the same name, so action() finds the menu entry as well as menu()
    // does.
    m->menuAction()->setObjectName(finalName);
    // By default the new menu goes before Help, whose name may be overridden; with no anchor found
    // it is appended at the end of the bar.
    QMenu* anchor = menu(beforeMenu.isEmpty() ? itemName(QStringLiteral("Hlp")) : beforeMenu);
    if (anchor)
        menuBar()->insertMenu(anchor->menuAction(), m);
    else
        menuBar()->addMenu(m);
    menus_.insert(finalName, m);
    actions_.insert(finalName, m->menuAction());
    return m;
}

// Null when no item was built under that name.
QAction* CalculatorFrame::action(const QString& name) const { return actions_.value(name); }

QMenu* CalculatorFrame::menu(const QString& name) const { return menus_.value(name); }

void CalculatorFrame::buildMenus() {
    // Full builds File, Edit, Navigate, Units and Help; any other setting leaves only File (with
    // just Exit), Navigate and Help.
    const bool full = setup_.menus == FrameSetup::Menus::Full;
    // owner is the window for bar menus and the parent menu for submenus; the caller adds the menu
    // to its place, the lambda only creates and registers it.
    auto newMenu = [this](QWidget* owner, const QString& usual, const QString& caption) {
        builtItems_.insert(usual);
        const QString finalName = itemName(usual);
        auto* m = new QMenu(setup_.itemCaptions.value(usual, caption), owner);
        m->setObjectName(finalName);
        m->menuAction()->setObjectName(finalName);
        menus_.insert(finalName, m);
        actions_.insert(finalName, m->menuAction());
        return m;
    };

    // File
    QMenu* file = newMenu(this, setup_.fileMenuName, QStringLiteral("&File"));
    menuBar()->addMenu(file);
    if (full) {
        connect(addAction(file, QStringLiteral("OpenFile"), QStringLiteral("Open"),
                          ctrl(Qt::Key_Z)),
                &QAction::triggered, this, [this] { openInputsFile(); });
        connect(addAction(file, QStringLiteral("SaveFileAs"), QStringLiteral("Save As"),
                          ctrl(Qt::Key_V)),
                &QAction::triggered, this, [this] { saveInputsFileAs(); });
        file->addSeparator();
        // WindowOnly gives one Print Window item on Ctrl+P; any other setting gives a Print
        // submenu whose Picture takes Ctrl+P, with Window on Ctrl+W added only for
        // WindowAndPicture.
        if (setup_.printItems != FrameSetup::PrintItems::WindowOnly) {
            QMenu* print = newMenu(file, setup_.printMenuName, QStringLiteral("Print"));
            file->addMenu(print);
            if (setup_.printItems == FrameSetup::PrintItems::WindowAndPicture)
                connect(addAction(print, QStringLiteral("PrntWin"), QStringLiteral("&Window"),
                                  ctrl(Qt::Key_W)),
                        &QAction::triggered, this, [this] { printWindowCommand(); });
            connect(addAction(print, QStringLiteral("PrntPic"), QStringLiteral("&Picture"),
                              ctrl(Qt::Key_P)),
                    &QAction::triggered, this, [this] { printPictureCommand(); });
        } else {
            connect(addAction(file, QStringLiteral("PrntWin"), QStringLiteral("&Print Window"),
                              ctrl(Qt::Key_P)),
                    &QAction::triggered, this, [this] { printWindowCommand(); });
        }
        file->addSeparator();
    }
    // Exit is built in both layouts, under the name the setup gives it.
    connect(addAction(file, setup_.exitItemName, QStringLiteral("&Exit"), ctrl(Qt::Key_E)),
            &QAction::triggered, this, [this] { exitRequested(); });

    // Edit
    if (full) {
        QMenu* edit = newMenu(this, QStringLiteral("Edit"), QStringLiteral("&Edit"));
        menuBar()->addMenu(edit);
        // Paste is enabled afresh each time the menu opens, by whether the clipboard holds text at
        // that moment.
        connect(edit, &QMenu::aboutToShow, this, [this] { enablePasteIfText(); });
        connect(addAction(edit, QStringLiteral("Copy"), QStringLiteral("Copy")),
                &QAction::triggered, this, [this] { copyFocusedBox(); });
        connect(addAction(edit, QStringLiteral("Paste"), QStringLiteral("Paste")),
                &QAction::triggered, this, [this] { pasteFocusedBox(); });
        // addEditItem appends the window's own items at the end of this menu, after this
        // separator.
        editItemsAnchor_ = edit->addSeparator();
    }

    // Navigate
    QMenu* navigate = newMenu(this, QStringLiteral("Navigate"), QStringLiteral("&Navigate"));
    menuBar()->addMenu(navigate);
    // The fixed order of the program's calculator windows; each window leaves
    // out its own entry.
    for (const NavigateEntry& e : Windows::catalogue().navigate) {
        if (e.window == setup_.formName) continue;
        // A window may rename the item of a target window; the override is keyed by the target
        // window's name.
        const QString name = setup_.navigateItemNames.value(e.window, e.item);
        const QString target = e.window;
        const bool saves = e.saves;
        QAction* a = addAction(navigate, name, e.caption, ctrl(e.key));
        // target and saves are copied into the lambda, so each item keeps its own entry after the
        // loop moves on.
        connect(a, &QAction::triggered, this, [this, target, saves] { navigateTo(target, saves); });
    }
    connect(addAction(navigate, QStringLiteral("WinCalc"), QStringLiteral("Windows &Calculator"),
                      ctrl(Qt::Key_C)),
            &QAction::triggered, this, [this] { startDesktopCalculator(); });
    navigate->addSeparator();
    connect(addAction(navigate, QStringLiteral("Menu"), QStringLiteral("Men&u"), ctrl(Qt::Key_U)),
            &QAction::triggered, this, [this] { returnToMainMenu(true); });

    // Units
    if (full) {
        QMenu* units = newMenu(this, QStringLiteral("Units"), QStringLiteral("&Units"));
        menuBar()->addMenu(units);
        // Submenus are created with the names Inches and Millimeters, so a window can override
        // them like any other item.
        QMenu* inches = newMenu(units, QStringLiteral("Inches"), QStringLiteral("Inches To"));
        units->addMenu(inches);
        connect(addAction(inches, QStringLiteral("Inches2Millimeters"),
                          QStringLiteral("Millimeters")),
                &QAction::triggered, this, [this] { convertUnits(LengthUnit::Millimeters); });
        units->addSeparator();
        QMenu* mm = newMenu(units, QStringLiteral("Millimeters"), QStringLiteral("Millimeters To"));
        units->addMenu(mm);
        connect(addAction(mm, QStringLiteral("Millimeters2Inches"), QStringLiteral("Inches")),
                &QAction::triggered, this, [this] { convertUnits(LengthUnit::Inches); });
    }

    // Help
    QMenu* help = newMenu(this, QStringLiteral("Hlp"), QStringLiteral("&Help"));
    menuBar()->addMenu(help);
    QAction* about = addAction(help, QStringLiteral("About"), QStringLiteral("&About"), ctrl(Qt::Key_A));
    // About is always built, so its Ctrl+A shortcut exists, but it does nothing unless
    // aboutShowsWindow is set.
    if (setup_.aboutShowsWindow) connect(about, &QAction::triggered, this, [this] { showAbout(); });
}

QAction* CalculatorFrame::addEditItem(const QString& name, const QString& caption,
                                      const QKeySequence& shortcut, bool checkable) {
    QMenu* edit = menu(itemName(QStringLiteral("Edit")));
    // Windows built without the full menus have no Edit menu, so callers get nullptr and must
    // check for it.
    if (!edit) return nullptr;
    QAction* a = addMenuItem(edit, name, caption, shortcut);
    a->setCheckable(checkable);
    return a;
}

// --- Units ---

void CalculatorFrame::popUpUnitsMenu(Qt::MouseButton button, const QPoint& globalPos) {
    // Only the right button pops the menu up; other buttons are ignored.
    if (button != Qt::RightButton) return;
    // A window that turns its Units menu off has no pop-up either.
    if (!unitsMenuOffered_) return;
    // The pop-up appears at the given screen position, and only when a Units menu was built.
    if (QMenu* units = menu(itemName(QStringLiteral("Units")))) units->popup(globalPos);
}

void CalculatorFrame::setUnitsMenuOffered(bool offered) {
    unitsMenuOffered_ = offered;
    // The menu's entry on the bar is disabled along with the pop-up; without a Units menu only the
    // flag changes.
    if (QMenu* units = menu(itemName(QStringLiteral("Units")))) units->menuAction()->setEnabled(offered);
}
}  // namespace mx
