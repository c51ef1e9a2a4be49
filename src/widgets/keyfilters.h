// The key filters of the calculator windows' boxes. They act on every key
// press that carries a character (printable keys, Backspace, Ctrl+letter
// control characters that are not menu shortcuts); Enter, Tab and Esc pass.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <functional>

#include "widgets/platform.h"

class QLineEdit;

namespace mx {

enum class KeyFilterKind {
    Decimal,        // digits, Backspace and one "."
    SignedDecimal,  // digits, Backspace, one "." and one leading "-"
    Digit,          // digits and Backspace
    DigitOrPoint,   // digits, Backspace and any number of "."
    PickOnly,       // every key refused (a list that can only be picked from)
    WholeRange,     // a range of whole numbers: digits, Backspace and one "-"
    DecimalRange,   // a range of decimals: digits, Backspace, one "-", one "." each side of it
    FileText,       // any character the program's files (Windows-1252) can hold
};

struct KeyFilterOptions {
    bool rejectedKeyPaste = false;  // a refused key replaces the text with the clipboard's
                                    // (filterDecimalKey only)
    std::function<void()> resetUnitMenus;  // run for every key not ended by a message
    int messageStyle = StyleWarning;       // style of the "Only one instance" messages
    // Text pasted into the box must obey the filter's rules too; a paste that
    // does not is refused with a beep.
    bool filterPaste = false;
};

// A one-line box takes text from the clipboard only up to its first carriage
// return or line feed, so a box never holds a line break.
QString firstLine(const QString& text);
// The clipboard's text cut so ("" when the clipboard holds no text).
QString clipboardFirstLine();

// The filters as functions of the box's text, selection and the typed
// character: key is the character code in and out (0 swallows the key).
// They beep and show their messages through the platform.
void filterDecimalKey(QLineEdit* box, int& key, const KeyFilterOptions& options);
void filterSignedDecimalKey(QLineEdit* box, int& key, const KeyFilterOptions& options);
void filterDigitKey(QLineEdit* box, int& key, const KeyFilterOptions& options);
// filterDigitKey that also admits "." however many the text holds.
void filterDigitOrPointKey(QLineEdit* box, int& key, const KeyFilterOptions& options);
void filterPickOnlyKey(int& key);
// A range box, "lo-hi" or one value. Unlocked, a second "-" (and with decimals
// a second "." on the same side of the "-") is refused with a message; locked
// or not, digits, "-", Backspace (and "." with decimals) pass, anything else
// beeps.
void filterRangeKey(QLineEdit* box, int& key, bool decimals, const KeyFilterOptions& options);

// An event filter that applies one of the filters to a watched box or list.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(KeyFilterKind kind, KeyFilterOptions options, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the box may take this text in place of its selection (always
    // true unless the options ask for pasted text to be filtered).
    bool admitsPaste(const QLineEdit* box, const QString& text) const;

private:
    KeyFilterKind kind_;
    KeyFilterOptions options_;
};

}  // namespace mx
