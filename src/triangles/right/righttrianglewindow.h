// The right-triangle window: the user picks which two values of a right
// triangle are known, types them, and sees every side and angle on a figure.
#pragma once

#include <QPointer>

#include <string_view>

#include "common/trianglewindow.h"
#include "triangles/right/rightdisplay.h"
#include "triangles/right/rightsolver.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mx {

class PictureBox;
class RoundNumbersDialog;

class RightTriangleWindow : public TriangleWindow {
    Q_OBJECT
public:
    // The window's load: controls, settings from "trigr.ini", the oblique
    // window and the decimal-places dialog loaded hidden, the reference figure.
    explicit RightTriangleWindow(QWidget* parent = nullptr);
    ~RightTriangleWindow() override;

    // Show the last solve's results again with the current places, in
    // degrees/minutes/seconds or in decimal degrees; a value that would not be
    // finite takes the window's "not valid" path instead.
    void Degrees();
    void NotDegrees();

    // The figure (all coordinates in twips of Picture1).
    void DrawTriangle();
    void PlaceLetters();
    void PlaceLetters2();
    void SmallTriangle();
    void TransferText();

protected:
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
    void buildControls();

    // Handlers.
    void Combo1_Click();
    void Check1_Click(bool ticked);
    void Calculate();
    void InputChanged();
    void DIDMS_Click();
    void TextOn_Click();
    void RN_Click();
    void ShapeR_Click();

    // The calculation's two stops: an empty box, and values that are refused.
    void emptyInputStop(int box);
    void rejectedValuesStop();
    // Cleared figure, reference triangle and the letters of the current layout.
    void drawReferenceFigure();
    void showResults();
    // Degrees (dms) or NotDegrees: false, with nothing shown, when a value
    // would not be finite after display rounding.
    bool showStoredResults(bool dms);
    // The six values, in boxes or printed, then the triangle; dms: angles as
    // degrees/minutes/seconds texts.
    void showValues(bool dms);
    void showAreaLine(const right::Shown& shown);
    void clearUnitCaption();
    void clearAreaLine();

    // Whether a value is one the user gave (bold red) or a computed one.
    bool givenFirst(std::string_view label) const;
    bool givenSecond(std::string_view label) const;
    bool givenB() const;
    bool givenC() const;
    bool givenSideA() const;
    bool givenSideB() const;
    bool givenSideC() const;
    void printLetter(double x, double y, const QString& text, bool given);

    QList<QLineEdit*> resultBoxes() const;

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* InputLabel1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* InputLabel2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLineEdit* Text3 = nullptr;  // angle A
    QLineEdit* Text4 = nullptr;  // angle B
    QLineEdit* Text5 = nullptr;  // angle C
    QLineEdit* Text6 = nullptr;  // side a
    QLineEdit* Text7 = nullptr;  // side b
    QLineEdit* Text8 = nullptr;  // side c
    QLabel* Label1 = nullptr;    // the unit label
    QLabel* Label2 = nullptr;    // the area line

    // The decimal-places dialog, loaded hidden with the window; its close box
    // unloads it, so it is loaded again when next needed.
    QPointer<RoundNumbersDialog> roundNumbersDialog_;

    // The pair picked last: which values are given.
    right::Pair pair_ = right::Pair::SideASideB;
    // An area line stands for a solved triangle, which Save As and printing need.
    bool hasResult_ = false;

    // The triangle as solved and then as the display rounded it; the figure's
    // to-scale drawing and the area line read these.
    double SideA = 0, SideB = 0, SideC = 0, AngleB = 0, AngleC = 0;
    // Degrees/minutes/seconds texts of the last Degrees display.
    QString DmsTextB, DmsTextC;
};

}  // namespace mx
