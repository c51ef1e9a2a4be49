// What the program writes into a box shows from its first character; what
// it pastes leaves the caret after it.
#include "widgets/writtentext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "widgets/windowchildren.h"

namespace mx {

namespace {

// Marks a box, or a window, already watched.
constexpr const char* kWatchedBox = "mxWrittenTextAtStart";
constexpr const char* kWatchedWindow = "mxWrittenTextAtStartWindow";

// One per box. Qt tells the user's editing apart by emitting textEdited just
// before textChanged, with the same text; any other change is the program's.
class WrittenTextWatch : public QObject {
public:
    explicit WrittenTextWatch(QLineEdit* box) : QObject(box), box_(box) {
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            edited_ = text;
            editPending_ = true;
        });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
    }

private:
    void changed(const QString& text) {
        if (editPending_ && text == edited_) {
            // The user's own change: the caret and the scroll stay theirs.
            editPending_ = false;
            edited_.clear();
            return;
        }
        // A change the program made (also one made from a handler of the
        // user's change, which leaves the user's change pending).
        box_->setCursorPosition(0);
    }

    QLineEdit* box_;
    QString edited_;
    bool editPending_ = false;
};

void watchBoxesOf(QWidget* window) {
    const QList<QLineEdit*> boxes = window->findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        if (box->property(kWatchedBox).toBool()) continue;
        keepWrittenTextAtStart(box);
        // Written before it was watched (while the window was being built).
        if (!box->hasFocus() && !box->hasSelectedText()) box->setCursorPosition(0);
    }
}

}  // namespace

void keepWrittenTextAtStart(QLineEdit* box) {
    if (!box || box->property(kWatchedBox).toBool()) return;
    box->setProperty(kWatchedBox, true);
    new WrittenTextWatch(box);
}

void keepWrittenTextAtStart(QWidget* window) {
    watchChildrenOnShow(window, kWatchedWindow, watchBoxesOf);
}

void writeBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    // A changed text has its caret at the start already (where the box is
    // watched); the same text again has it at the end.
    box->setCursorPosition(0);
}

void writeBoxText(QComboBox* list, const QString& text) {
    list->setEditText(text);
    if (QLineEdit* edit = list->lineEdit()) edit->setCursorPosition(0);
}

void pasteBoxText(QLineEdit* box, const QString& text, PasteOver over) {
    if (over == PasteOver::Selection) {
        // The box's own insert: the user's edit as the watch tells it, the
        // caret left after the inserted text.
        box->insert(text);
        return;
    }
    // A changed text is the program's to the watch, which puts the caret at
    // the start; it goes after what the box took (a box may take fewer
    // characters than it is given).
    box->setText(text);
    box->setCursorPosition(int(box->text().size()));
}

namespace {

template <typename TextBox>
void pasteWholeText(TextBox* box, const QString& text) {
    box->setPlainText(text);
    box->moveCursor(QTextCursor::End);
}

}  // namespace

void pasteBoxText(QPlainTextEdit* box, const QString& text) { pasteWholeText(box, text); }
void pasteBoxText(QTextEdit* box, const QString& text) { pasteWholeText(box, text); }

}  // namespace mx
