// The behaviour of the calculator frame's boxes: the whole text selected on
// focus, the tooltip that repeats the text, the key filters, the window's menu
// shortcuts before a box's own, pasting only the clipboard's first line, Copy
// and Paste of the focused box with the Paste item's enabling, and Enter
// pressing the calculate button from anywhere in the window. Apart from the
// menus and files because it is all about what a box does with keys, mouse
// and clipboard.
#include "widgets/calculatorframe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "base/globals.h"
#include "widgets/reportrows.h"
#include "widgets/resultboxfit.h"
#include "widgets/writtentext.h"

namespace mx {

namespace {

// Marks the boxes the frame looks after (select all on focus, shortcuts first).
constexpr const char* kFrameBox = "mxFrameBox";
constexpr int kBoxMark = 1;   // a text box
constexpr int kListMark = 2;  // a choice list: no select all, no focusedBox
constexpr int kReportMark = 3;  // a multi-line report: focusedBox, no select all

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
    pasteBoxText(box, text, PasteOver::Selection);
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

}  // namespace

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
    keepWrittenTextAtStart(box);
    // Text dragged from elsewhere would bring its line breaks with it.
    box->setAcceptDrops(false);
    if (!setup_.tooltipsFollowText) return;
    box->setToolTip(box->text());
    connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        box->setToolTip(text);
    });
}

void CalculatorFrame::setupReportBox(QPlainTextEdit* box) {
    box->setProperty(kFrameBox, kReportMark);
    box->installEventFilter(this);
    // A report of figures never splits a number over two rows.
    breakRowsOnlyAtBlanks(box);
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
        if (setup_.recordsFocusedBox) globals().focusedBox = box->objectName();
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
        selectWholeText(edit);
    else if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
        selectWholeText(list->lineEdit());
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
        pasteBoxText(box, firstLine(clip->text()), PasteOver::WholeText);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        pasteBoxText(edit, clip->text());
    }
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        pasteBoxText(rich, clip->text());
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
}  // namespace mx
