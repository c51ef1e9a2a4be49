// The key filters of the calculator windows' boxes: which typed characters a
// box admits, the beeps and messages for the refused ones.
#include "widgets/keyfilters.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "base/cp1252text.h"
#include "widgets/writtentext.h"

namespace mx {

namespace {

// Backspace's character code. It is below '0', so each filter names it apart to keep it admitted
// alongside the digits.
constexpr int kBackspace = 8;

const QString kTitle = QStringLiteral("Mensurex");

// The message's parent is the box's window, or none for a null box. Every caller then sets the key
// to 0 and returns before resetUnits, so a key that ends in this message leaves the unit menus as
// they are.
void onlyOneInstance(QLineEdit* box, QChar mark, int style) {
    mx::beep();
    showMessage(QStringLiteral("Only one instance of \"%1\" allowed").arg(mark), style, kTitle,
                box ? box->window() : nullptr);
}

// The text is wholly selected when the selection is as long as the text.
bool wholly(const QLineEdit* box) {
    // An empty box counts as wholly selected (0 == 0), as does a full selection. The typed key
    // then replaces everything, so the callers skip their duplicate checks.
    return box->selectedText().length() == box->text().length();
}

// An unset function is skipped, so the options may leave it empty.
void resetUnits(const KeyFilterOptions& options) {
    if (options.resetUnitMenus) options.resetUnitMenus();
}

// The character code a key press carries for the filters, or -1 for a key the
// filters let through untouched (Enter, Tab, Esc, arrows, Delete, function keys).
int characterCode(const QKeyEvent* event) {
    // Key codes come first, so Backspace and the passing keys are decided before any text is read.
    const int key = event->key();
    if (key == Qt::Key_Backspace) return kBackspace;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Delete)
        return -1;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ctrl+A gives 1 and Ctrl+C gives 3. The digit and decimal filters refuse these like any other
    // code below '0', but FileText lets them through.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;  // the control character of Ctrl+letter
    const QString text = event->text();
    if (text.isEmpty()) return -1;
    const char16_t c = text.at(0).unicode();
    // DEL and control characters other than Backspace return -1, so no filter sees them.
    if (c == 0x7F) return -1;
    if (c < 0x20) return c == kBackspace ? kBackspace : -1;
    return c;
}

}  // namespace

QString firstLine(const QString& text) {
    // The pattern is built once. For example, "12\r\n34" is cut at index 2 to "12", and text with
    // no break comes back whole.
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
    const qsizetype cut = text.indexOf(lineBreak);
    return cut < 0 ? text : text.left(cut);
}

QString clipboardFirstLine() {
    const QClipboard* clip = QGuiApplication::clipboard();
    // With no clipboard object the result is an empty string.
    return clip ? firstLine(clip->text()) : QString();
}

void filterDecimalKey(QLineEdit* box, int& key, const KeyFilterOptions& options) {
    const QString text = box->text();
    // If the text is "1.5" and only part of it is selected, a typed '.' is swallowed with the
    // message.
    if (text.contains(QLatin1Char('.')) && key == '.' && !wholly(box)) {
        key = 0;
        onlyOneInstance(box, QLatin1Char('.'), options.messageStyle);
        return;
    }
    // Only Backspace, '.' and '0'..'9' survive this test. '-' (45) falls below '0' and 'a' lies
    // above '9'. With rejectedKeyPaste set, the clipboard's first line first replaces the whole
    // text.
    if ((key != kBackspace && key < '0' && key != '.') || key > '9') {
        if (options.rejectedKeyPaste) pasteBoxText(box, clipboardFirstLine(), PasteOver::WholeText);
        key = 0;
        mx::beep();
    }
    resetUnits(options);
}

void filterSignedDecimalKey(QLineEdit* box, int& key, const KeyFilterOptions& options) {
    const QString text = box->text();
    const bool hasDot = text.contains(QLatin1Char('.'));
    const bool hasMinus = text.contains(QLatin1Char('-'));
    const bool whole = wholly(box);
    // hasMinus and the other flags are read before the move. This stops the moved minus from also
    // raising the second-instance message below. For example, "12" with '-' becomes "-12" with the
    // caret at 3. In an empty box the '-' is kept and inserted as usual.
    if (!hasMinus && !text.isEmpty() && key == '-' && !whole) {
        // A minus typed anywhere goes to the front of the number; the caret
        // goes to the end, where the typing goes on.
        key = 0;
        const QString signedText = QLatin1Char('-') + text;
        box->setText(signedText);
        box->setCursorPosition(signedText.length());
    }
    if (hasMinus && key == '-' && !whole) {
        key = 0;
        onlyOneInstance(box, QLatin1Char('-'), options.messageStyle);
        return;
    }
    if (hasDot && key == '.' && !whole) {
        key = 0;
        onlyOneInstance(box, QLatin1Char('.'), options.messageStyle);
        return;
    }
    // After the minus was moved, key is 0 here: that move beeps once.
    if ((key != kBackspace && key < '0' && key != '-' && key != '.') || key > '9') {
        key = 0;
        mx::beep();
    }
    resetUnits(options);
}

void filterDigitKey(QLineEdit* box, int& key, const KeyFilterOptions& options) {
    Q_UNUSED(box);
    // Only Backspace and '0'..'9' are kept; the box is not consulted.
    if ((key != kBackspace && key < '0') || key > '9') {
        key = 0;
        mx::beep();
    }
    resetUnits(options);
}

void filterDigitOrPointKey(QLineEdit* box, int& key, const KeyFilterOptions& options) {
    // A '.' skips the digit test but still resets the unit menus.
    if (key == '.') {
        resetUnits(options);
        return;
    }
    filterDigitKey(box, key, options);
}

void filterPickOnlyKey(int& key) {
    // Every character, Backspace included, is swallowed, and the unit menus are not reset.
    key = 0;
    mx::beep();
}

void filterRangeKey(QLineEdit* box, int& key, bool decimals, const KeyFilterOptions& options) {
    const QString text = box->text();
    // Read-only or wholly selected boxes skip the duplicate checks and go straight to the
    // character test.
    if (!box->isReadOnly() && !wholly(box)) {
        if (key == '-' && text.contains(QLatin1Char('-'))) {
            key = 0;
            onlyOneInstance(box, QLatin1Char('-'), options.messageStyle);
            return;
        }
        if (decimals && key == '.' && text.contains(QLatin1Char('.'))) {
            // One "." on each side of the "-".
            const qsizetype dash = text.indexOf(QLatin1Char('-'));
            // Only the text after the first '-' is searched. "1.5-2" admits a second '.', while
            // "1.5-2.5" and "1.5" (no dash) refuse it.
            if (dash < 0 || text.indexOf(QLatin1Char('.'), dash + 1) >= 0) {
                key = 0;
                onlyOneInstance(box, QLatin1Char('.'), options.messageStyle);
                return;
            }
        }
    }
    // This runs for read-only boxes too, so a refused key still beeps there.
    const bool admitted = key == kBackspace || (key >= '0' && key <= '9') || key == '-' ||
                          (decimals && key == '.');
    if (!admitted) {
        key = 0;
        mx::beep();
    }
    resetUnits(options);
}

KeyFilter::KeyFilter(KeyFilterKind kind, KeyFilterOptions options, QObject* parent)
    : QObject(parent), kind_(kind), options_(std::move(options)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // The cast is sound because the type was checked above.
    int key = characterCode(static_cast<QKeyEvent*>(event));
    if (key < 0) return false;
    // PickOnly decides before the watched object is looked at, so it also covers lists without a
    // line edit.
    if (kind_ == KeyFilterKind::PickOnly) {
        filterPickOnlyKey(key);
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) {
        // A list that is not editable has no line edit; its keys then pass untouched.
        if (auto* combo = qobject_cast<QComboBox*>(watched)) box = combo->lineEdit();
    }
    if (!box) return false;
    if (kind_ == KeyFilterKind::FileText) {
        // Backspace and the Ctrl keys go on as usual; a locked box takes nothing anyway.
        if (key < 0x20 || box->isReadOnly()) return false;
        if (holdsInCp1252(static_cast<QKeyEvent*>(event)->text())) return false;
        mx::beep();
        return true;
    }
    switch (kind_) {
    case KeyFilterKind::Decimal:
        filterDecimalKey(box, key, options_);
        break;
    case KeyFilterKind::SignedDecimal:
        filterSignedDecimalKey(box, key, options_);
        break;
    case KeyFilterKind::Digit:
        filterDigitKey(box, key, options_);
        break;
    case KeyFilterKind::WholeRange:
        filterRangeKey(box, key, false, options_);
        break;
    case KeyFilterKind::DecimalRange:
        filterRangeKey(box, key, true, options_);
        break;
    case KeyFilterKind::DigitOrPoint:
        filterDigitOrPointKey(box, key, options_);
        break;
    case KeyFilterKind::PickOnly:
    case KeyFilterKind::FileText:
        break;
    }
    // A key the filter kept goes on to the box, which inserts it as usual.
    return key == 0;
}

bool KeyFilter::admitsPaste(const QLineEdit* box, const QString& text) const {
    // Without filterPaste every paste is admitted, whatever the kind.
    if (!options_.filterPaste) return true;
    QString allowed;
    switch (kind_) {
    case KeyFilterKind::Digit:
        allowed = QStringLiteral("0123456789");
        break;
    case KeyFilterKind::Decimal:
        allowed = QStringLiteral("0123456789.");
        break;
    case KeyFilterKind::SignedDecimal:
        allowed = QStringLiteral("0123456789.-");
        break;
    case KeyFilterKind::WholeRange:
        allowed = QStringLiteral("0123456789-");
        break;
    case KeyFilterKind::DecimalRange:
        allowed = QStringLiteral("0123456789.-");
        break;
    case KeyFilterKind::DigitOrPoint:
        allowed = QStringLiteral("0123456789.");
        break;
    case KeyFilterKind::PickOnly:
        return false;
    case KeyFilterKind::FileText:
        return holdsInCp1252(text);
    }
    // Each pasted character must come from the kind's set. An empty paste passes this loop.
    for (QChar ch : text)
        if (!allowed.contains(ch)) return false;

    // The text the box would hold, its selection replaced.
    QString result = box->text();
    if (box->hasSelectedText())
        result.replace(box->selectionStart(), box->selectedText().length(), text);
    else
        result.insert(box->cursorPosition(), text);
    const qsizetype dash = result.indexOf(QLatin1Char('-'));
    switch (kind_) {
    case KeyFilterKind::Decimal:
    case KeyFilterKind::SignedDecimal:
        // For example, pasting ".5" at the end of "1.2" gives "1.2.5". That holds two dots, so the
        // paste is refused.
        return result.count(QLatin1Char('.')) <= 1 && result.count(QLatin1Char('-')) <= 1;
    case KeyFilterKind::WholeRange:
        return result.count(QLatin1Char('-')) <= 1;
    case KeyFilterKind::DecimalRange:
        // The dots are counted on each side of the first '-'. "1.5-2.5" passes, while "1.5.5-2"
        // fails on its left side.
        return result.count(QLatin1Char('-')) <= 1 && result.left(dash < 0 ? result.size() : dash).count(QLatin1Char('.')) <= 1 &&
               (dash < 0 || result.mid(dash + 1).count(QLatin1Char('.')) <= 1);
    // Digit and DigitOrPoint accept any count of their characters once the set check has passed.
    default:
        return true;
    }
}

}  // namespace mx
