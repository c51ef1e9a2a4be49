// The oblique-triangle window: the user picks which three of the six values of
// a triangle are known, types them, and sees all six, the area and a figure.
#pragma once

#include <QPointer>

#include "common/trianglewindow.h"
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
    void NotDegreesO();
    void DegreesO();

    // The figure (all coordinates in twips of Picture1).
    void DrawOblique();
    void DoLetters();
    void DoLetters2();
    void SmallObl();
    void TransferText();

protected:
    QList<QLineEdit*> unitInputs() const override;
    QList<QLineEdit*> unitConvertedInputs() const override;
    QString convertedText(double value, Unit target) const override;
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
    void Combo1_Click();
    void AddMinutesAndSeconds_Click(bool ticked);
    void Check3_Click();
    void Calculate();
    void InputChanged();
    void DIDMSO_Click();
    void TextOn_Click();
    void RNO_Click();

    // The calculation's stops: an empty box, a refused solution, a run-time error.
    void emptyInputStop(QLineEdit* box, QLabel* caption);
    void runTimeErrorStop(oblique::Outcome outcome);
    void clearInputsAfterFailure();
    // Cleared figure, reference triangle and the letters of the current layout.
    void drawReferenceFigure();
    // The display after a solve or a toggle, then the to-scale triangle.
    void showResults();
    // DegreesO (dms) or NotDegreesO: false, with nothing shown, when a value
    // would not be finite after display rounding.
    bool presentStored(bool dms);
    // The area line from the shown values; false when the area is beyond the
    // range of a double (nothing is written then).
    bool showAreaLine();

    // Display rounding to the window's places.
    QString Round(double x) const;
    // Whether the value of this name ("Angle A" .. "Side c") is one the user gave.
    bool isGiven(const QString& name) const;
    void presentValue(int index, const QString& text);
    void showInBox(QLineEdit* box, const QString& text, bool given);
    void printLetters(bool inside);
    bool allInputsFilled() const;
    bool inputHoldsAngle(const QLabel* caption) const;
    QList<QLineEdit*> resultBoxes() const;
    QLineEdit* resultBox(const QString& name) const;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* Check3 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLineEdit* Text8 = nullptr;  // angle A
    QLineEdit* Text4 = nullptr;  // angle B
    QLineEdit* Text6 = nullptr;  // angle C
    QLineEdit* Text5 = nullptr;  // side a
    QLineEdit* Text7 = nullptr;  // side b
    QLineEdit* Text9 = nullptr;  // side c
    QLabel* Label4 = nullptr;    // the unit label
    QLabel* Label5 = nullptr;    // the area line

    // The decimal-places dialog, loaded at its first use and kept.
    QPointer<RoundNumbersDialog> roundNumbersDialog_;

    // The combination picked last (1..19): which values are given.
    int combination_ = 1;
    // An area line stands for a solved triangle, which Save As and printing need.
    bool hasResult_ = false;
    void clearAreaLine();
};

}  // namespace mx
