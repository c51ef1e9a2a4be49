// The sine-plate window, standing in until its calculator is built: the
// frame with its menus and navigation.
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class SinePlateWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement, caption, RoundingS back to 4.
    explicit SinePlateWindow(QWidget* parent = nullptr);
};

}  // namespace mx
