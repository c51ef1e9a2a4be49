// The calculator window frame: menus, placement and caption, box behaviour,
// copy and paste, navigation, unit conversion, the settings file and the
// inputs file. The two print commands live in calculatorframe_print.cpp.
#include "widgets/calculatorframe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/globals.h"
#include "base/programsettings.h"
#include "base/qnumbertext.h"
#include "widgets/resultboxfit.h"
#include "base/textfile.h"
#include "widgets/twips.h"
#include "base/windowfiles.h"
#include "widgets/windows.h"

namespace mx {

namespace {

const QString kTitle = QStringLiteral("Mensurex");
// Marks the boxes the frame looks after (select all on focus, shortcuts first).
constexpr const char* kFrameBox = "mxFrameBox";
constexpr int kBoxMark = 1;   // a text box
constexpr int kListMark = 2;  // a choice list: no select all, no focusedBox
constexpr int kReportMark = 3;  // a multi-line report: focusedBox, no select all

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// A box the frame looks after (an input or a result box), or nullptr.
QLineEdit* frameBox(QObject* object) {
    auto* box = qobject_cast<QLineEdit*>(object);
    return box && box->property(kFrameBox).toInt() == kBoxMark ? box : nullptr;
}

// Clipboard text enters a box only up to its first line break, whichever way
// it comes: the box's own context menu, Shift+Insert, or (on X11) the middle
// button's paste of the selection. The inserted text replaces the selection,
// as the box's own paste would.
// Whether the box takes this text in place of its selection: never when it
// is locked; where its filter vets pasted text, only what could be typed.
bool admitsPastedText(const QLineEdit* box, const QString& text) {
    if (box->isReadOnly()) return false;
    const auto* filter = box->findChild<KeyFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return !filter || filter->admitsPaste(box, text);
}

void insertFirstLine(QLineEdit* box, QClipboard::Mode mode) {
    const QClipboard* clip = QGuiApplication::clipboard();
    if (!clip || box->isReadOnly()) return;
    const QString text = firstLine(clip->text(mode));
    if (!admitsPastedText(box, text)) {
        mx::beep();
        return;
    }
    box->insert(text);
}

// The box's usual context menu, its Paste cut at the first line break and
// offered only when the box would take the clipboard's text. The item is
// known by the caption the box gives it (before its shortcut hint).
void showBoxContextMenu(QLineEdit* box, const QPoint& globalPos) {
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption) continue;
        item->setObjectName(QStringLiteral("edit-paste"));
        if (item->isEnabled()) item->setEnabled(admitsPastedText(box, clipboardFirstLine()));
        QObject::disconnect(item, &QAction::triggered, box, nullptr);
        QObject::connect(item, &QAction::triggered, box,
                         [box] { insertFirstLine(box, QClipboard::Clipboard); });
    }
    menu->popup(globalPos);
}

void fileMessage(QWidget* parent, const QString& text) {
    mx::beep();
    showMessage(text, StyleWarning, kTitle, parent);
}

}  // namespace

CalculatorFrame::CalculatorFrame(const FrameSpec& spec, QWidget* parent)
    : QMainWindow(parent), spec_(spec) {
    setObjectName(spec_.formName);
    client_ = new QWidget(this);
    const QSize clientSize = twipsSize(spec_.clientWidthTwips, spec_.clientHeightTwips);
    if (!spec_.sizeable) client_->setFixedSize(clientSize);
    setCentralWidget(client_);
    buildMenus();
    checkSpecOverrides();
    if (spec_.sizeable) {
        resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    } else {
        // Controls at fixed twip places: the window keeps its size, with no
        // maximise button, exactly the menu bar over the client area.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
    }
}

CalculatorFrame::~CalculatorFrame() = default;

// --- Menus ---

QString CalculatorFrame::itemName(const QString& usual) const {
    return spec_.itemNames.value(usual, usual);
}

// A window's FrameSpec that renames, recaptions or rekeys an item the frame
// does not build would otherwise be ignored without a word.
void CalculatorFrame::checkSpecOverrides() const {
    QStringList unknown;
    auto check = [&](const QString& usual) {
        if (!builtItems_.contains(usual)) unknown << usual;
    };
    for (auto it = spec_.itemNames.cbegin(); it != spec_.itemNames.cend(); ++it) check(it.key());
    for (auto it = spec_.itemCaptions.cbegin(); it != spec_.itemCaptions.cend(); ++it) check(it.key());
    for (auto it = spec_.itemShortcuts.cbegin(); it != spec_.itemShortcuts.cend(); ++it)
        check(it.key());
    QStringList windows;
    for (const NavigateEntry& e : Windows::catalogue().navigate)
        if (e.window != spec_.formName) windows << e.window;
    for (auto it = spec_.navigateItemNames.cbegin(); it != spec_.navigateItemNames.cend(); ++it)
        if (!windows.contains(it.key())) unknown << it.key();
    if (!unknown.isEmpty())
        throw std::logic_error(QStringLiteral("The frame of %1 has no item %2")
                                   .arg(spec_.formName, unknown.join(QStringLiteral(", ")))
                                   .toStdString());
}

QAction* CalculatorFrame::addAction(QMenu* menu, const QString& name, const QString& caption,
                                    const QKeySequence& shortcut) {
    return addMenuItem(menu, name, caption, shortcut);
}

QAction* CalculatorFrame::addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                                      const QKeySequence& shortcut, QAction* before) {
    // Usual items may carry another name, caption or shortcut in this window.
    builtItems_.insert(name);
    const QString finalName = itemName(name);
    auto* a = new QAction(spec_.itemCaptions.value(name, caption), this);
    a->setObjectName(finalName);
    const QKeySequence keys = spec_.itemShortcuts.value(name, shortcut);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (before)
        menu->insertAction(before, a);
    else
        menu->addAction(a);
    actions_.insert(finalName, a);
    return a;
}

QMenu* CalculatorFrame::addWindowMenu(const QString& name, const QString& caption,
                                      const QString& beforeMenu) {
    const QString finalName = itemName(name);
    auto* m = new QMenu(spec_.itemCaptions.value(name, caption), this);
    m->setObjectName(finalName);
    m->menuAction()->setObjectName(finalName);
    QMenu* anchor = menu(beforeMenu.isEmpty() ? itemName(QStringLiteral("Hlp")) : beforeMenu);
    if (anchor)
        menuBar()->insertMenu(anchor->menuAction(), m);
    else
        menuBar()->addMenu(m);
    menus_.insert(finalName, m);
    actions_.insert(finalName, m->menuAction());
    return m;
}

QAction* CalculatorFrame::action(const QString& name) const { return actions_.value(name); }

QMenu* CalculatorFrame::menu(const QString& name) const { return menus_.value(name); }

bool CalculatorFrame::isChecked(const QString& name) const {
    const QAction* a = action(name);
    return a && a->isChecked();
}

void CalculatorFrame::buildMenus() {
    const bool full = spec_.menus == FrameSpec::Menus::Full;
    auto newMenu = [this](QWidget* owner, const QString& usual, const QString& caption) {
        builtItems_.insert(usual);
        const QString finalName = itemName(usual);
        auto* m = new QMenu(spec_.itemCaptions.value(usual, caption), owner);
        m->setObjectName(finalName);
        m->menuAction()->setObjectName(finalName);
        menus_.insert(finalName, m);
        actions_.insert(finalName, m->menuAction());
        return m;
    };

    // File
    QMenu* file = newMenu(this, spec_.fileMenuName, QStringLiteral("&File"));
    menuBar()->addMenu(file);
    if (full) {
        connect(addAction(file, QStringLiteral("OpenFile"), QStringLiteral("Open"),
                          ctrl(Qt::Key_Z)),
                &QAction::triggered, this, [this] { openInputsFile(); });
        connect(addAction(file, QStringLiteral("SaveFileAs"), QStringLiteral("Save As"),
                          ctrl(Qt::Key_V)),
                &QAction::triggered, this, [this] { saveInputsFileAs(); });
        file->addSeparator();
        if (spec_.printItems != FrameSpec::PrintItems::WindowOnly) {
            QMenu* print = newMenu(file, spec_.printMenuName, QStringLiteral("Print"));
            file->addMenu(print);
            if (spec_.printItems == FrameSpec::PrintItems::WindowAndPicture)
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
    connect(addAction(file, spec_.exitItemName, QStringLiteral("&Exit"), ctrl(Qt::Key_E)),
            &QAction::triggered, this, [this] { exitRequested(); });

    // Edit
    if (full) {
        QMenu* edit = newMenu(this, QStringLiteral("Edit"), QStringLiteral("&Edit"));
        menuBar()->addMenu(edit);
        connect(edit, &QMenu::aboutToShow, this, [this] { enablePasteIfText(); });
        connect(addAction(edit, QStringLiteral("Copy"), QStringLiteral("Copy")),
                &QAction::triggered, this, [this] { copyFocusedBox(); });
        connect(addAction(edit, QStringLiteral("Paste"), QStringLiteral("Paste")),
                &QAction::triggered, this, [this] { pasteFocusedBox(); });
        editItemsAnchor_ = edit->addSeparator();
    }

    // Navigate
    QMenu* navigate = newMenu(this, QStringLiteral("Navigate"), QStringLiteral("&Navigate"));
    menuBar()->addMenu(navigate);
    // The fixed order of the program's calculator windows; each window leaves
    // out its own entry.
    for (const NavigateEntry& e : Windows::catalogue().navigate) {
        if (e.window == spec_.formName) continue;
        const QString name = spec_.navigateItemNames.value(e.window, e.item);
        const QString target = e.window;
        const bool saves = e.saves;
        QAction* a = addAction(navigate, name, e.caption, ctrl(e.key));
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
    if (spec_.aboutShowsWindow) connect(about, &QAction::triggered, this, [this] { showAbout(); });
}

QAction* CalculatorFrame::addEditItem(const QString& name, const QString& caption,
                                      const QKeySequence& shortcut, bool checkable) {
    QMenu* edit = menu(itemName(QStringLiteral("Edit")));
    if (!edit) return nullptr;
    QAction* a = addMenuItem(edit, name, caption, shortcut);
    a->setCheckable(checkable);
    return a;
}

bool CalculatorFrame::isWindowShortcut(const QKeySequence& keys) const {
    for (QAction* a : actions_) {
        if (a->menu() || !a->isEnabled()) continue;
        if (a->shortcut() == keys) return true;
    }
    return false;
}

void selectWholeText(QLineEdit* box) {
    const int n = int(box->text().size());
    box->setSelection(n, -n);
}

// --- Placement and caption ---

void CalculatorFrame::placeWindow(const QString& title) {
    if (globals().screenHeightPx < 600) {
        move(0, 0);
    } else {
        Platform& p = Platform::get();
        move((p.screenWidthPx() - width()) / 2, (p.screenHeightPx() - height()) / 2);
    }
    setWindowTitle(globals().titlePrefix + title);
}

void CalculatorFrame::showFileNameOnce(const QString& title) {
    if (!dialogFileName_.isEmpty())
        setWindowTitle(globals().titlePrefix + dialogFileName_);
    else
        setWindowTitle(globals().titlePrefix + title);
    dialogFileName_.clear();
}

// --- Boxes ---

void CalculatorFrame::setupInputBox(QLineEdit* box, KeyFilterKind kind,
                                    const KeyFilterOptions& options) {
    setupBox(box);
    box->installEventFilter(new KeyFilter(kind, options, box));
}

void CalculatorFrame::setupResultBox(QLineEdit* box) {
    setupBox(box);
    fitTextToResultBox(box);
}

void CalculatorFrame::setupBox(QLineEdit* box) {
    box->setProperty(kFrameBox, kBoxMark);
    box->installEventFilter(this);
    // Text dragged from elsewhere would bring its line breaks with it.
    box->setAcceptDrops(false);
    if (!spec_.tooltipsFollowText) return;
    box->setToolTip(box->text());
    connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        box->setToolTip(text);
    });
}

void CalculatorFrame::setupReportBox(QPlainTextEdit* box) {
    box->setProperty(kFrameBox, kReportMark);
    box->installEventFilter(this);
    // The report is read, not typed in: Tab moves on as from any other box.
    box->setTabChangesFocus(true);
}

void CalculatorFrame::makeTypedList(QComboBox* list) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
}

void CalculatorFrame::setupList(QComboBox* list, KeyFilterKind kind) {
    list->setProperty(kFrameBox, kListMark);
    list->installEventFilter(this);
    list->installEventFilter(new KeyFilter(kind, {}, list));
    if (QLineEdit* edit = list->lineEdit()) {
        edit->setProperty(kFrameBox, kListMark);
        edit->installEventFilter(this);
        edit->installEventFilter(new KeyFilter(kind, {}, edit));
    }
}

bool CalculatorFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab, the usual way out of a multi-line box, leaves the report too.
        if (watched->property(kFrameBox).toInt() == kReportMark &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return true;
        }
        // A paste key the window's menus do not claim (Shift+Insert).
        if (QLineEdit* box = frameBox(watched); box && key->matches(QKeySequence::Paste)) {
            insertFirstLine(box, QClipboard::Clipboard);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        QLineEdit* box = frameBox(watched);
        const QClipboard* clip = QGuiApplication::clipboard();
        if (!box || static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || !clip ||
            !clip->supportsSelection())
            break;
        // The press put the caret where the selection goes in.
        box->deselect();
        insertFirstLine(box, QClipboard::Selection);
        return true;
    }
    case QEvent::ContextMenu:
        if (QLineEdit* box = frameBox(watched)) {
            showBoxContextMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::ShortcutOverride: {
        if (watched->property(kFrameBox).toInt() == 0) break;
        // A box claims Ctrl+C, Ctrl+V, Ctrl+Z and the like for itself; the
        // window's menu shortcuts come first.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence keys(key->keyCombination());
        if (isWindowShortcut(keys)) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        if (watched->property(kFrameBox).toInt() == kReportMark) {
            globals().focusedBox = watched->objectName();
            break;
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->property(kFrameBox).toInt() != kBoxMark) break;
        // SelectAllOnFocus: the whole text selected, the box's name remembered.
        if (spec_.recordsFocusedBox) globals().focusedBox = box->objectName();
        selectWholeText(box);
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // The click that brought the focus would place the caret afterwards.
            QPointer<QLineEdit> guard(box);
            QTimer::singleShot(0, box, [guard] {
                if (guard) selectWholeText(guard);
            });
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CalculatorFrame::focusWholeText(QWidget* box) {
    box->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

void CalculatorFrame::copyFocusedBox() {
    const QString name = globals().focusedBox;
    if (name.isEmpty() || !copyBoxes_.contains(name)) return;
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    QWidget* w = client_->findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        clip->setText(box->text());
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        clip->setText(edit->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                                 QLatin1Char('\n')));
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        clip->setText(rich->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                                 QLatin1Char('\n')));
}

void CalculatorFrame::pasteFocusedBox() {
    const QString name = globals().focusedBox;
    if (name.isEmpty() || !pasteBoxes_.contains(name)) return;
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    QWidget* w = client_->findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setText(firstLine(clip->text()));
        box->setCursorPosition(0);  // a value longer than its box shows its start
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setPlainText(clip->text());
    }
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(clip->text());
}

void CalculatorFrame::enablePasteIfText() {
    QAction* paste = action(itemName(QStringLiteral("Paste")));
    if (!paste) return;
    const QClipboard* clip = QGuiApplication::clipboard();
    const QMimeData* data = clip ? clip->mimeData() : nullptr;
    paste->setEnabled(data && data->hasText());
}

// --- Calculation ---

// Enter is caught as it reaches any widget of a calculator window and handed
// to that window. A shortcut would not do: an open list closes on the Enter
// that picks from it, and the window's shortcut would then fire for that same
// key. One filter serves every window.
class EnterKeyRouter : public QObject {
public:
    using QObject::QObject;

    static void install() {
        static QPointer<EnterKeyRouter> router;
        if (router || !qApp) return;
        router = new EnterKeyRouter(qApp);
        qApp->installEventFilter(router);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* frame = widget ? qobject_cast<CalculatorFrame*>(widget->window()) : nullptr;
        return frame && frame->pressCalculateFromKeyboard(watched, static_cast<QKeyEvent*>(event));
    }
};

void CalculatorFrame::setCalculateButton(QPushButton* button) {
    calculateButton_ = button;
    if (button) button->setDefault(true);
    EnterKeyRouter::install();
}

bool CalculatorFrame::pressCalculateFromKeyboard(QObject* receiver, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != this || !calculateButton_) return false;
    // Enter belongs to an open pop-up list or dialog, not to the window.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    if (calculateButton_->isEnabled()) pressCalculate();
    return true;
}

void CalculatorFrame::pressCalculate() {
    if (calculateButton_) calculateButton_->click();
}

// --- Navigation ---

void CalculatorFrame::navigateTo(const QString& targetForm, bool save) {
    if (save && !spec_.settingsFile.isEmpty()) saveSettingsFile();
    hide();
    // A window that cannot be loaded leaves this one on screen rather than none.
    if (!Windows::show(targetForm)) show();
}

void CalculatorFrame::returnToMainMenu(bool save) {
    navigateTo(Windows::catalogue().mainMenu, save);
}

void CalculatorFrame::closeEvent(QCloseEvent* event) {
    if (!spec_.settingsFile.isEmpty()) saveSettingsFile();
    if (!Windows::ending()) {
        hide();
        Windows::show(Windows::catalogue().mainMenu);
    }
    event->accept();
    // Unloaded: the next use of this window loads it afresh.
    Windows::forget(this);
    deleteLater();
}

void CalculatorFrame::startDesktopCalculator() {
    const QStringList programs = calculatorPrograms();
    for (const QString& program : programs)
        if (Platform::get().startDetached(program)) return;
    showMessage(QStringLiteral("No calculator program could be started.\r\n"
                               "Mensurex looked for: %1.")
                    .arg(programs.isEmpty() ? QStringLiteral("(none listed)")
                                            : programs.join(QStringLiteral(", "))),
                StyleWarning, kTitle, this);
}

void CalculatorFrame::showAbout() {
    const QString name = Windows::catalogue().about;
    QPointer<QDialog> about = qobject_cast<QDialog*>(Windows::get(name));
    if (!about) return;
    Platform::get().execDialog(*about);
    if (Windows::ifLoaded(name)) Windows::unload(name);
}

// --- Units ---

void CalculatorFrame::popUpUnitsMenu(Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) return;
    // A window that turns its Units menu off has no pop-up either.
    QMenu* units = menu(itemName(QStringLiteral("Units")));
    if (units && units->menuAction()->isEnabled()) units->popup(globalPos);
}

QString CalculatorFrame::convertedText(double value, LengthUnit target) const {
    return qt::patternText(convertLength(value, target), QStringLiteral(".000000000000000"));
}

void CalculatorFrame::convertUnits(LengthUnit target) {
    bool filled = true;
    for (QLineEdit* box : unitInputs())
        if (box && box->text().isEmpty()) filled = false;
    if (filled) {
        const QList<QLineEdit*> boxes = unitConvertedInputs();
        // A value too large to convert stops the conversion before any box changes.
        for (QLineEdit* box : boxes) {
            const double value = qt::leadingNumber(box->text());
            if (!std::isfinite(convertLength(value, target))) {
                mx::beep();
                showMessage(QStringLiteral("The value in a box is too large to convert."),
                            StyleWarning, kTitle, this);
                return;
            }
        }
        for (QLineEdit* box : boxes) {
            box->setText(convertedText(qt::leadingNumber(box->text()), target));
            box->setCursorPosition(0);  // fifteen decimals are longer than a box: show the start
        }
        setUnitMenuState(target == LengthUnit::Millimeters ? UnitMenuState::ConvertedToMillimeters
                                                           : UnitMenuState::ConvertedToInches);
        setUnitCaption(target);
    }
    pressCalculate();
}

UnitMenuState CalculatorFrame::unitMenuState() const { return unitMenuState_; }

void CalculatorFrame::setUnitCaption(std::optional<LengthUnit> unit) {
    unitCaption_ = unit;
    if (!unitLabel_) return;
    if (!unit)
        unitLabel_->clear();
    else
        unitLabel_->setText(lengthUnitName(*unit));
}

void CalculatorFrame::setUnitMenuState(UnitMenuState state) {
    unitMenuState_ = state;
    if (QMenu* inches = menu(itemName(QStringLiteral("Inches"))))
        inches->menuAction()->setEnabled(state != UnitMenuState::ConvertedToMillimeters);
    if (QMenu* mm = menu(itemName(QStringLiteral("Millimeters"))))
        mm->menuAction()->setEnabled(state != UnitMenuState::ConvertedToInches);
}

// --- Settings file ---

void CalculatorFrame::saveSettingsFile() {
    const QString& file = spec_.settingsFile;
    if (file.isEmpty()) return;
    QString error;
    if (writeTextLines(file, settingsLines(), &error)) {
        Windows::setNotSavedTold(file, false);
        return;
    }
    // A folder that takes no new file is to blame, not the file: say so.
    QString folderError;
    if (!folderTakesNewFiles(file, &folderError))
        error = QStringLiteral("The folder \"%1\" is not writable (%2).")
                    .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()), folderError);
    // At the end of the program every loaded window saves in turn: what they
    // could not write is told once, after the last (reportSettingsNotSavedAtEnd),
    // except a file already told when its window was left or closed.
    if (Windows::ending()) {
        if (!Windows::notSavedTold(file)) Windows::noteNotSavedAtEnd(file, error);
        return;
    }
    Windows::setNotSavedTold(file, true);
    fileMessage(this, QStringLiteral("The settings file \"%1\" could not be written:\r\n%2").arg(file, error));
}

void reportSettingsNotSavedAtEnd(QWidget* parent) {
    const auto notSaved = Windows::takeNotSavedAtEnd();
    if (notSaved.isEmpty()) return;
    if (notSaved.size() == 1) {
        fileMessage(parent, QStringLiteral("The settings file \"%1\" could not be written:\r\n%2")
                                .arg(notSaved.first().first, notSaved.first().second));
        return;
    }
    QStringList lines{QStringLiteral("These settings files could not be written:")};
    for (const auto& [file, reason] : notSaved) lines << QStringLiteral("\"%1\": %2").arg(file, reason);
    fileMessage(parent, lines.join(QStringLiteral("\r\n")));
}

QStringList CalculatorFrame::loadWindowSettings(const QStringList& keys) {
    if (spec_.settingsFile.isEmpty() || keys.isEmpty()) return settingsValues({}, keys);
    touchFile(spec_.settingsFile);
    QString error;
    ReadFailure failure = ReadFailure::None;
    const auto lines = readTextLines(spec_.settingsFile, &error, &failure);
    if (!lines) {
        // Unreadable: every value takes its default. A file refused for its
        // kind or size is named, since the window will replace it on leaving.
        if (failure != ReadFailure::CannotOpen)
            fileMessage(this, QStringLiteral("The settings file \"%1\" could not be read:\r\n%2\r\n"
                                             "The window starts with its default settings.")
                                  .arg(spec_.settingsFile, error));
        return settingsValues({}, keys);
    }
    return settingsValues(*lines, keys);
}

// --- Inputs file ---

void CalculatorFrame::openInputsFile() {
    const QString path = Platform::get().openFileName(this, spec_.inputsFilter);
    if (path.isEmpty()) return;
    QString error;
    const auto lines = readTextLines(path, &error);
    if (!lines) {
        fileMessage(this, QStringLiteral("The file \"%1\" could not be opened:\r\n%2").arg(path, error));
        return;
    }
    const InputsFileGroups read = inputsFileGroups(*lines, spec_.inputsFileLines);
    if (read.cutShort) {
        fileMessage(this, QStringLiteral("The file \"%1\" is incomplete: its last group of "
                                         "%2 lines is cut short.\r\nNothing was changed.")
                              .arg(path)
                              .arg(spec_.inputsFileLines));
        return;
    }
    const QList<QStringList>& groups = read.groups;
    for (const QStringList& g : groups) {
        if (!acceptsInputsGroup(g)) {
            fileMessage(this, QStringLiteral("The file \"%1\" holds values this window cannot "
                                             "use.\r\nNothing was changed.")
                                  .arg(path));
            return;
        }
    }
    // Later groups override earlier ones, so what the window holds afterwards
    // is the last whole group and a partial one that an empty line ended
    // after it: only those are placed. Placing each of the many groups a
    // large file may hold would keep the window busy for as long.
    qsizetype first = groups.size() - 1;
    if (first > 0 && groups.last().size() < spec_.inputsFileLines) --first;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < groups.size(); ++i) applyInputsGroup(groups[i]);
    dialogFileName_ = path;
    pressCalculate();
}

void CalculatorFrame::saveInputsFileAs() {
    if (!hasSaveableResult()) {
        mx::beep();
        showMessage(QStringLiteral("The Form Has Not Been Completed!"), spec_.incompleteMessageStyle,
                    kTitle, this);
        return;
    }
    const QString path = Platform::get().saveFileName(this, spec_.inputsFilter);
    if (path.isEmpty()) return;
    QString error;
    if (!writeTextLines(path, inputsFileValues(), &error)) {
        fileMessage(this, QStringLiteral("The file \"%1\" could not be saved:\r\n%2").arg(path, error));
        return;
    }
    dialogFileName_ = path;
}

}  // namespace mx
