// The speeds-and-feeds window, standing in until its calculator is built:
// placement, caption and navigation.
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class Form19 : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement and the caption with the machine "Mill".
    explicit Form19(QWidget* parent = nullptr);
};

}  // namespace mx
