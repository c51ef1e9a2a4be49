// A modal dialog on which Esc does nothing: it closes only by its own buttons
// or its close box, so a stray Esc never throws away a choice half made.
#pragma once

#include <QDialog>
#include <QKeyEvent>

namespace mx {

class NoEscapeDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

}  // namespace mx
