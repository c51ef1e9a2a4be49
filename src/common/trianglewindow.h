// What the two triangle windows share beyond the frame: the display switches
// and decimal places kept in their settings file, and the decimal-places
// dialog bound to those places.
#pragma once

#include <QString>

#include "common/calculatorframe.h"
#include "common/roundnumbersdialog.h"

namespace mx {

class TriangleWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The Edit items that hold the display switches, by object name.
    struct SwitchItems {
        QString dms;     // "Display in Degrees/Minutes/Seconds"
        QString shape;   // "Show Shape"
        QString textOn;  // "Text On"
    };

    // rounding: the program-wide decimal places of this window ("1".."15").
    TriangleWindow(const FrameSpec& spec, SwitchItems items, QString& rounding,
                   QWidget* parent = nullptr);

protected:
    // Sets the switches and the places from the settings file (created empty
    // first); anything missing or invalid takes its default.
    void loadSettings();
    QStringList settingsLines() const override;

    int places() const;
    DecimalPlacesBinding decimalPlaces();
    const SwitchItems& switchItems() const { return items_; }

private:
    SwitchItems items_;
    QString& rounding_;
};

}  // namespace mx
