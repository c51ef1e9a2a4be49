// What the two triangle windows share beyond the frame: the display switches
// and decimal places kept in their settings file, and the decimal-places
// dialog bound to those places.
#pragma once

#include <string>

#include <QString>

#include "widgets/calculatorframe.h"
#include "widgets/roundnumbersdialog.h"

class QLabel;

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

    // What the display switches hold; the Edit items' check marks show it.
    struct DisplaySwitches {
        bool dms = false;
        bool shape = true;
        bool textOn = true;
    };

    // rounding: the program-wide decimal places of this window ("1".."15").
    TriangleWindow(const FrameSetup& setup, SwitchItems items, QString& rounding,
                   QWidget* parent = nullptr);

protected:
    // Sets the switches and the places from the settings file (created empty
    // first); anything missing or invalid takes its default. Called once, after
    // the Edit items are added: from then on the items' toggles keep the switches.
    void loadSettings();
    QStringList settingsLines() const override;

    int places() const;

    // The area line over the figure: "Area= " and the value at (left, top),
    // its tooltip the full value. A line whose right edge would reach
    // `limit` is moved left by its overshoot and a little more, so it
    // stays clear of the figure's border.
    struct AreaLinePlace {
        double left;
        double top;
        double limit;
    };
    static void placeAreaLine(QLabel* label, const AreaLinePlace& place, const std::string& text,
                              const std::string& tip);
    DecimalPlacesBinding decimalPlaces();
    const SwitchItems& switchItems() const { return items_; }
    const DisplaySwitches& switches() const { return switches_; }

private:
    SwitchItems items_;
    DisplaySwitches switches_;
    QString& rounding_;
};

}  // namespace mx
