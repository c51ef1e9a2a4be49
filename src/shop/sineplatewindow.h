// The sine-plate window: the gauge-block buildup under a sine plate for one
// angle, or for the two plates of a compound sine plate, in inches or
// millimetres at the decimal places chosen with "Round Numbers".
#pragma once

#include "widgets/calculatorframe.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mx {

namespace sine {
struct Inputs;
}

class SinePlateWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: controls, Regular layout, spacing 5", sinePlateRounding back to 4.
    explicit SinePlateWindow(QWidget* parent = nullptr);

    // Units: the results are shown in millimetres or in inches; no input changes.
    void convertUnits(LengthUnit target) override;

protected:
    QStringList inputsFileValues() const override;
    bool acceptsInputsGroup(const QStringList& group) const override;
    void applyInputsGroup(const QStringList& group) override;
    bool hasSaveableResult() const override;
    // The window is printed with or without results.
    bool hasPrintableResult() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    // Handlers.
    void calculate();
    void showRegularLayout();
    void showCompoundLayout();
    void angleChanged();
    void addMinutesAndSeconds(bool ticked);
    void roundNumbersPicked();

    void enableRoundNumbersIfComplete();
    // Which results the window shows: none, the buildup, or both plates' buildups.
    enum class Results { None, Buildup, BothBuildups };
    // Shows the rows the layout and the results call for, and offers Paste only
    // to the boxes shown (a hidden box is never filled).
    void showRows(Results results);
    void updateClipboardBoxes();
    sine::Inputs inputs() const;
    // A message of the calculation and the box that gets the focus after it.
    void refuse(const QString& message, QWidget* focus);
    // The unit the next results are shown in; the Units submenu of that unit
    // is turned off.
    void setResultUnit(LengthUnit unit);
    // "Required Angle:" in the regular layout, "Bottom Angle:" in the compound one.
    QString firstAngleCaption() const;

    // The compound layout's top-angle row is shown.
    bool compoundShown_ = false;
    bool hasBuildup_ = false;  // a buildup stands in its box
    Results resultsShown_ = Results::None;
    LengthUnit resultUnit_ = LengthUnit::Inches;

    QGroupBox* spacingFrame_ = nullptr;
    QComboBox* spacingList_ = nullptr;
    QGroupBox* angleTypeFrame_ = nullptr;
    QRadioButton* regularOption_ = nullptr;
    QRadioButton* compoundOption_ = nullptr;
    // "Required Angle:" in the regular layout, "Bottom Angle:" in the compound one.
    QLabel* firstAngleLabel_ = nullptr;
    QLineEdit* firstAngleBox_ = nullptr;
    QCheckBox* firstAngleDmsCheck_ = nullptr;
    QLabel* topAngleLabel_ = nullptr;
    QLineEdit* topAngleBox_ = nullptr;
    QCheckBox* topAngleDmsCheck_ = nullptr;
    // The unit the results are shown in.
    QLabel* resultUnitLabel_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QLabel* buildupLabel_ = nullptr;
    QLineEdit* buildupBox_ = nullptr;
    QLabel* topBuildupLabel_ = nullptr;
    QLineEdit* topBuildupBox_ = nullptr;
};

}  // namespace mx
