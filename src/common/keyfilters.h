// The key filters of the calculator windows' boxes. They act on every key
// press that carries a character (printable keys, Backspace, Ctrl+letter
// control characters that are not menu shortcuts); Enter, Tab and Esc pass.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <functional>

#include "common/platform.h"

class QLineEdit;

namespace mx {

enum class KeyFilterKind {
    Decimal,        // digits, Backspace and one "."
    SignedDecimal,  // digits, Backspace, one "." and one leading "-"
    Digit,          // digits and Backspace
    PickOnly,       // every key refused (a list that can only be picked from)
};

struct KeyFilterOptions {
    bool rejectedKeyPaste = false;  // a refused key replaces the text with the clipboard's
                                    // (DecimalKeyFilter only)
    std::function<void()> resetUnitMenus;  // run for every key not ended by a message
    int messageStyle = StyleWarning;       // style of the "Only one instance" messages
};

// A one-line box takes text from the clipboard only up to its first carriage
// return or line feed, so a box never holds a line break.
QString firstLine(const QString& text);
// The clipboard's text cut so ("" when the clipboard holds no text).
QString clipboardFirstLine();

// The filters as functions of the box's text, selection and the typed
// character: key is the character code in and out (0 swallows the key).
// They beep and show their messages through the platform.
void DecimalKeyFilter(QLineEdit* box, int& key, const KeyFilterOptions& options);
void SignedDecimalKeyFilter(QLineEdit* box, int& key, const KeyFilterOptions& options);
void DigitKeyFilter(QLineEdit* box, int& key, const KeyFilterOptions& options);
void PickOnlyKeyFilter(int& key);

// An event filter that applies one of the filters to a watched box or list.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(KeyFilterKind kind, KeyFilterOptions options, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilterKind kind_;
    KeyFilterOptions options_;
};

}  // namespace mx
