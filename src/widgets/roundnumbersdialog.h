// "Round Numbers": the decimal places of a calculator window, 1 to 15, picked
// from a list. One class for the four copies, each bound to its owner's value.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "widgets/noescapedialog.h"

class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QPushButton;

namespace mx {

enum class RoundNumbersCopy {
    RightTriangle,   // right-triangle window, rightTriangleRounding
    ObliqueTriangle,   // oblique-triangle window, obliqueTriangleRounding
    BoltCircle,   // bolt-circle window, boltCircleRounding
    SinePlate,  // sine-plate window, sinePlateRounding
};

// The owner's decimal places as the dialog reads and stores them ("1".."15").
struct DecimalPlacesBinding {
    std::function<QString()> read;
    std::function<void(const QString&)> store;
};

class RoundNumbersDialog : public NoEscapeDialog {
    Q_OBJECT
public:
    // The load: the list and the box's text from the owner's value.
    RoundNumbersDialog(RoundNumbersCopy copy, QWidget* owner, DecimalPlacesBinding places);

    // Shows the dialog modally through the platform; returns when it hides.
    // OK stores the choice in the owner's value, Cancel stores nothing.
    void showModal();

    // The owner's Round Numbers item: loads the copy into dialog when it is not
    // loaded, shows it modally, and forgets it when its close box unloaded it.
    static void showCopy(QPointer<RoundNumbersDialog>& dialog, RoundNumbersCopy copy,
                         QWidget* owner, const DecimalPlacesBinding& places);

    QComboBox* placesList() const { return placesList_; }

protected:
    // The close box unloads the copy without storing anything.
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void ok();

    RoundNumbersCopy copy_;
    DecimalPlacesBinding places_;
    QComboBox* placesList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool unloaded_ = false;      // closed by its close box: the next showing loads afresh
};

}  // namespace mx
