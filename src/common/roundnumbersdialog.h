// "Round Numbers": the decimal places of a calculator window, 1 to 15, picked
// from a list. One class for the four copies, each bound to its owner's global.
#pragma once

#include <QDialog>

class QComboBox;

namespace mx {

enum class RoundNumbersCopy {
    Form5,   // right-triangle window, RoundingR
    Form6,   // oblique-triangle window, RoundingO
    Form9,   // bolt-circle window, RoundingB
    Form14,  // sine-plate window, RoundingS
};

class RoundNumbersDialog : public QDialog {
    Q_OBJECT
public:
    // The load: the list and the box's text from the owner's global.
    RoundNumbersDialog(RoundNumbersCopy copy, QWidget* owner);

    // Shows the dialog modally through the platform; returns when it hides.
    // OK stores the choice in the owner's global, Cancel stores nothing.
    void showModal();

    QComboBox* list() const { return list_; }

private:
    RoundNumbersCopy copy_;
    QComboBox* list_ = nullptr;  // Combo1
};

}  // namespace mx
