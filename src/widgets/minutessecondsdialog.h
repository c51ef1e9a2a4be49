// "Add Minutes And Seconds": whole degrees, minutes and seconds turned into
// decimal degrees in the angle box of the window that opened it. One class for
// the four copies, each bound to its owner's controls.
#pragma once

#include <QList>
#include <QPointer>

#include "widgets/noescapedialog.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mx {

enum class MinutesSecondsCopy {
    RightTriangle,   // right-triangle window: refuses a sum of 90 or more
    ObliqueTriangle,   // oblique-triangle window
    SinePlate,  // sine-plate window
    BoltCircle,  // bolt-circle window: caption "Degrees", any number of "." in the seconds
};

// One angle box of the owner, with the check box that opens the dialog for it
// and the label whose caption names it.
struct MinutesSecondsTarget {
    QPointer<QCheckBox> check;
    QPointer<QLabel> caption;  // null for the bolt-circle copy
    QPointer<QLineEdit> angleBox;
};

class MinutesSecondsDialog : public NoEscapeDialog {
    Q_OBJECT
public:
    // The load: reads the ticked target's caption and angle box.
    MinutesSecondsDialog(MinutesSecondsCopy copy, const QList<MinutesSecondsTarget>& targets,
                         QWidget* owner);

    // Loads the copy afresh, shows it modally through the platform and unloads it.
    static void run(MinutesSecondsCopy copy, const QList<MinutesSecondsTarget>& targets,
                    QWidget* owner);

private:
    void ok();
    void cancel();
    void untickOwner();

    MinutesSecondsCopy copy_;
    QList<MinutesSecondsTarget> targets_;
    QLineEdit* degrees_ = nullptr;
    QLineEdit* minutes_ = nullptr;
    QLineEdit* seconds_ = nullptr;
};

}  // namespace mx
