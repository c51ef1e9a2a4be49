// The polygon window, standing in until its calculator is built: the frame
// with its menus and navigation.
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class PolygonWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement and caption.
    explicit PolygonWindow(QWidget* parent = nullptr);
};

}  // namespace mx
