// The speeds-and-feeds window, standing in until its calculator is built:
// placement, caption and navigation.
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class SpeedsFeedsWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement and the caption with the machine "Mill".
    explicit SpeedsFeedsWindow(QWidget* parent = nullptr);
};

}  // namespace mx
