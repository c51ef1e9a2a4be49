// The geometry window, standing in until its construction canvas is built:
// placement, caption, navigation and the work file "geometry.dat".
#pragma once

#include "common/calculatorframe.h"

namespace mx {

class GeometryWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: caption, placement, "geometry.dat" left existing and empty.
    explicit GeometryWindow(QWidget* parent = nullptr);

protected:
    // Closing deletes "geometry.dat" before the frame returns to the main menu.
    void closeEvent(QCloseEvent* event) override;
    // File > "&Exit": "geometry.dat" deleted, the window hidden, the main menu shown.
    void exitRequested() override;

private:
    static void deleteWorkFile();
};

}  // namespace mx
