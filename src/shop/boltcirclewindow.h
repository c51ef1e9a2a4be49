// The bolt-circle window: centre, diameter, number of holes and start angle
// in, the chord, the spacing and every hole (coordinates or angles) out, in
// the hole report and on the drawn pattern; its decimal places in
// "boltcirc.ini", its inputs in ".bcf" files, and three print commands.
#pragma once

#include <QPointer>
#include <QString>
#include <array>

#include "widgets/calculatorframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mx {

class PictureBox;
class RoundNumbersDialog;
namespace bolt { struct Solution; }

class BoltCircleWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement, caption, "Rounding=" read from "boltcirc.ini", the
    // decimal-places pattern and the empty circle.
    explicit BoltCircleWindow(QWidget* parent = nullptr);
    ~BoltCircleWindow() override;

    void printPictureCommand() override;  // "&Picture"
    void printReport();                   // "Repor&t"
    void printBoth();                     // "&Both"

protected:
    QStringList settingsLines() const override;
    QList<QLineEdit*> unitInputs() const override;
    QList<QLineEdit*> unitConvertedInputs() const override;
    QStringList inputsFileValues() const override;
    bool acceptsInputsGroup(const QStringList& group) const override;
    void applyInputsGroup(const QStringList& group) override;
    bool hasSaveableResult() const override;
    bool hasPrintableResult() const override;
    PictureBox* figure() const override;
    QList<QWidget*> figureControls() const override;

private:
    enum class PrintedContent { Picture, Report, Both };

    void buildControls();
    // The five inputs in the order the calculation and the ".bcf" file take them.
    std::array<QLineEdit*, 5> inputBoxes() const;

    // Handlers.
    void calculate();
    void inputChanged(QLineEdit* box);
    void anglesOnlyToggled();
    void addDmsToggled();
    void roundNumbersPicked();

    // Clears the figure back to the empty dash-dot circle.
    void clearPattern();
    void drawEmptyCircle();
    void drawPattern(const bolt::Solution& solution);
    // Focus from code: the whole text selected.
    void focusBox(QLineEdit* box);
    void failCheck(const QString& message, QLineEdit* focus);
    void printContent(PrintedContent content);

    // The report of the last calculation, lines ended by CR LF; what the print
    // commands print, whatever the report box shows.
    QString report_;
    // "." and as many "0" as the decimal places.
    QString roundingMask_;

    QLabel* centreXLabel_ = nullptr;
    QLabel* centreYLabel_ = nullptr;
    QLabel* diameterLabel_ = nullptr;
    QLabel* holesLabel_ = nullptr;
    QLabel* startAngleLabel_ = nullptr;
    QLineEdit* centreXBox_ = nullptr;
    QLineEdit* centreYBox_ = nullptr;
    QLineEdit* diameterBox_ = nullptr;
    QLineEdit* holesBox_ = nullptr;
    QLineEdit* startAngleBox_ = nullptr;
    QCheckBox* addDmsCheck_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    // The drawn pattern; the unit the inputs were converted to shows on it.
    PictureBox* pattern_ = nullptr;
    QLabel* figureUnitLabel_ = nullptr;
    // Only for printing, in the place of the figure; never shown.
    PictureBox* printPicture_ = nullptr;
    QCheckBox* anglesOnlyCheck_ = nullptr;
    QPlainTextEdit* reportBox_ = nullptr;
    QPointer<RoundNumbersDialog> roundNumbersDialog_;
};

}  // namespace mx
