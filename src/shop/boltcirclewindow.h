// The bolt-circle window, standing in until its calculator is built: the
// frame with its menus and navigation, and its decimal places in "boltcirc.ini".
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class BoltCircleWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement, caption, "Rounding=" read from "boltcirc.ini".
    explicit BoltCircleWindow(QWidget* parent = nullptr);

protected:
    QStringList settingsLines() const override;
};

}  // namespace mx
