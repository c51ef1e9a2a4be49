// The bolt-circle window: centre, diameter, number of holes and start angle
// in, the chord, the spacing and every hole (coordinates or angles) out, in
// the hole report and on the drawn pattern; its decimal places in
// "boltcirc.ini", its inputs in ".bcf" files, and three print commands.
#pragma once

#include <QPointer>
#include <QString>

#include "common/calculatorframe.h"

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

    // The report of the last calculation, lines ended by CR LF; what the print
    // commands print, whatever the report box shows.
    QString BoltReport;
    // "." and as many "0" as the decimal places.
    QString BoltMask;

    void PrintPictureCommand() override;  // "&Picture"
    void PrintReportCommand();            // "Repor&t"
    void PrintBothCommand();              // "&Both"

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
    enum class PrintedParts { Picture, Report, Both };

    void buildControls();
    void Calculate();
    void InputChanged(QLineEdit* box);
    void Check1_Click();
    void Check2_Click();
    void RoundNumbers_Click();
    // Clears the figure back to the empty dash-dot circle.
    void DrawCircle();
    void drawEmptyCircle();
    void drawPattern(const bolt::Solution& solution);
    // Focus from code: the whole text selected.
    void focusBox(QLineEdit* box);
    void failCheck(const QString& message, QLineEdit* focus);
    void printParts(PrintedParts parts);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;  // the unit, on the figure
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPlainTextEdit* Text6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command1 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QPointer<RoundNumbersDialog> roundNumbersDialog_;
};

}  // namespace mx
