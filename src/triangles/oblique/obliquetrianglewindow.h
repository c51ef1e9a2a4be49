// The oblique-triangle window: the user picks which three of the six values of
// a triangle are known, types them, and sees all six, the area and a figure.
#pragma once

#include <QPointer>

#include <array>
#include <optional>

#include "triangles/common/trianglewindow.h"
#include "triangles/oblique/obliquesolver.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mx {

class PictureBox;
class RoundNumbersDialog;

class ObliqueTriangleWindow : public TriangleWindow {
    Q_OBJECT
public:
    // The window's load: controls, settings from "trigo.ini", the list of
    // combinations and the reference figure.
    explicit ObliqueTriangleWindow(QWidget* parent = nullptr);
    ~ObliqueTriangleWindow() override;

    // The message of a calculation that failed with a run-time error: the
    // three lines separated by lone carriage returns, or the unknown-error text.
    static QString calculationErrorMessage(oblique::Outcome outcome);

    // Show the last solve again with the current places, angles in decimal
    // degrees or in degrees, minutes and seconds; a value that would not be
    // finite takes the "OVERFLOW" path instead.
    void showInDecimalDegrees();
    void showInDegreesMinutesSeconds();

    // The figure (all coordinates in twips of the figure box).
    void drawTriangle();
    // The letters beside the triangle, for the layout without result boxes.
    void placeOutsideLetters();
    // The letters inside the triangle, for the layout with result boxes.
    void placeInsideLetters();
    // The solved triangle to scale beside the reference one.
    void drawScaledTriangle();
    // The typed values echoed, bold red, in the result boxes they stand for.
    void echoInputs();

protected:
    QList<QLineEdit*> unitInputs() const override;
    QList<QLineEdit*> unitConvertedInputs() const override;
    QString convertedText(double value, LengthUnit target) const override;
    QStringList inputsFileValues() const override;
    bool acceptsInputsGroup(const QStringList& group) const override;
    void applyInputsGroup(const QStringList& group) override;
    bool hasSaveableResult() const override;
    bool hasPrintableResult() const override;
    PictureBox* figure() const override;
    QList<QWidget*> figureControls() const override;

private:
    void buildControls();

    // Handlers.
    void combinationPicked();
    void minutesSecondsTicked(bool ticked);
    void secondSolutionToggled();
    void calculate();
    void inputChanged();
    void dmsToggled();
    void textOnToggled();
    void roundNumbersChosen();

    // The input captions of the combination picked last.
    void showCombinationCaptions();
    // The combination the list shows now (which the calculation solves), 1..19.
    std::optional<int> pickedCombination() const;
    // The captions of the combination picked last, in input order.
    QString inputCaption(int input) const;

    // The calculation's stops: an empty box, a refused solution, a run-time error.
    void emptyInputStop(int input);
    void runTimeErrorStop(oblique::Outcome outcome);
    void clearInputsAfterFailure();
    // Cleared figure, reference triangle and the letters of the current layout.
    void drawReferenceFigure();
    // The display after a solve or a toggle, then the to-scale triangle.
    void showResults();
    // Degrees/minutes/seconds (dms) or decimal degrees: false, with nothing
    // shown, when a value would not be finite after display rounding.
    bool presentStored(bool dms);
    // The area line from the shown values; false when the area is beyond the
    // range of a double (nothing is written then).
    bool showAreaLine();

    // Display rounding to the window's places.
    QString rounded(double x) const;
    // Whether the value of this name ("Angle A" .. "Side c") is one the user gave.
    bool isGiven(const QString& name) const;
    void presentValue(int index, const QString& text);
    void showInBox(QLineEdit* box, const QString& text, bool given);
    void printLetters(bool inside);
    bool allInputsFilled() const;
    bool inputHoldsAngle(int input) const;
    QList<QLineEdit*> resultBoxes() const;

    // The controls; their given names are in the names table beside buildControls.
    QGroupBox* knownValuesFrame_ = nullptr;
    std::array<QLabel*, 3> inputCaptions_{};
    std::array<QLineEdit*, 3> inputBoxes_{};
    // Beside the first two inputs, shown while they hold an angle.
    std::array<QCheckBox*, 2> minutesSecondsChecks_{};
    QComboBox* combinationList_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QCheckBox* secondSolutionCheck_ = nullptr;
    PictureBox* figureBox_ = nullptr;
    // In the figure's order of values: angles A, B, C, sides a, b, c.
    std::array<QLineEdit*, 6> valueBoxes_{};
    QLabel* unitLabel_ = nullptr;
    QLabel* areaLabel_ = nullptr;

    // The decimal-places dialog, loaded at its first use and kept.
    QPointer<RoundNumbersDialog> roundNumbersDialog_;

    // The combination picked last (1..19): which values are given.
    int combination_ = 1;
    // An area line stands for a solved triangle, which Save As and printing need.
    bool hasResult_ = false;
    void clearAreaLine();
};

}  // namespace mx
