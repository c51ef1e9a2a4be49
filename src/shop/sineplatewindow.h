// The sine-plate window: the gauge-block buildup under a sine plate for one
// angle, or for the two plates of a compound sine plate, in inches or
// millimetres at the decimal places chosen with "Round Numbers".
#pragma once

#include "common/calculatorframe.h"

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
    // The load: controls, Regular layout, spacing 5", RoundingS back to 4.
    explicit SinePlateWindow(QWidget* parent = nullptr);

    // Units: the results are shown times 25.4 or as they are; no input changes.
    void ConvertUnits(Unit target) override;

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
    void Calculate();
    void RegularLayout();
    void CompoundLayout();
    void InputChange();
    void AddMinutesAndSeconds(bool ticked);
    void RoundNumbers_Click();

    void EnableRoundNumbersIfComplete();
    // Copy and Paste act on the boxes shown (a hidden box is never filled).
    void updateClipboardBoxes();
    void showResults(bool compound);
    void hideResults();
    sine::Inputs inputs() const;
    // A message of the calculation and the box that gets the focus after it.
    void refuse(const QString& message, QWidget* focus);

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text4 = nullptr;
};

}  // namespace mx
