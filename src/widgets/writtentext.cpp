// What the program writes into a box shows from its first character.
#include "widgets/writtentext.h"

#include <QComboBox>
#include <QLineEdit>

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

}  // namespace mx
