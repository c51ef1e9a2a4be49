// "Add Minutes And Seconds": whole degrees, minutes and seconds turned into
// decimal degrees in the angle box of the window that opened it. One class for
// the four copies, each bound to its owner's controls.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "widgets/noescapedialog.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace mx {

enum class MinutesSecondsCopy {
    RightTriangle,   // right-triangle window: refuses a sum of 90 or more
    ObliqueTriangle,   // oblique-triangle window
    SinePlate,  // sine-plate window
    BoltCircle,  // bolt-circle window: caption "Degrees", any number of "." in the seconds
};

// One angle box of the owner as the owner describes it: the box the dialog
// reads at load and writes on OK, the caption that names it, whether its
// check box is ticked, and that check box, which the dialog only unticks when
// it closes. The owner tells; the dialog reads none of the owner's captions or
// check marks.
struct MinutesSecondsTarget {
    QPointer<QCheckBox> check;
    QString caption;  // shown beside the degrees; the bolt-circle copy shows "Degrees"
    QPointer<QLineEdit> angleBox;
    bool ticked = false;  // with several boxes, only the ticked ones are served
};

class MinutesSecondsDialog : public NoEscapeDialog {
    Q_OBJECT
public:
    // The load: shows the served target's caption and reads its angle box.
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
