// The right-triangle window: the user picks which two values of a right
// triangle are known, types them, and sees every side and angle on a figure.
#pragma once

#include <QPointer>

#include <optional>
#include <string_view>

#include "triangles/common/trianglewindow.h"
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
    void showInDegreesMinutesSeconds();
    void showInDecimalDegrees();

    // The figure (all coordinates in twips of the figure box).
    void drawTriangle();
    // The letters beside the triangle, for the layout without result boxes.
    void placeOutsideLetters();
    // The letters inside the triangle, for the layout with result boxes.
    void placeInsideLetters();
    // The solved triangle to scale over the reference one (or wiped again
    // when "Display Shape" is off).
    void drawScaledTriangle();
    // The typed values echoed, bold red, in the result boxes they stand for.
    void echoInputs();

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
    void pairPicked();
    void minutesSecondsTicked(bool ticked);
    void calculate();
    void inputChanged();
    void dmsToggled();
    void textOnToggled();
    void roundNumbersChosen();
    void shapeToggled();

    // The input captions of the pair picked last.
    void showPairCaptions();
    bool solvedInputsStand() const;
    // The pair the list shows now (which the calculation solves), its item
    // text, and the list row of a pair.
    std::optional<right::Pair> pickedPair() const;
    QString pickedPairName() const;
    static int listIndex(right::Pair pair);
    // The calculation's two stops: an empty box, and values that are refused.
    void emptyInputStop(bool first);
    void rejectedValuesStop();
    // Cleared figure, reference triangle and the letters of the current layout.
    void drawReferenceFigure();
    void showResults();
    // Degrees/minutes/seconds (dms) or decimal degrees: false, with nothing
    // shown, when a value would not be finite after display rounding.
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

    // The controls; their given names are in the names table beside buildControls.
    QGroupBox* knownValuesFrame_ = nullptr;
    QComboBox* pairList_ = nullptr;
    QLabel* firstInputCaption_ = nullptr;
    QLineEdit* firstInputBox_ = nullptr;
    QLabel* secondInputCaption_ = nullptr;
    QLineEdit* secondInputBox_ = nullptr;
    QCheckBox* minutesSecondsCheck_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    PictureBox* figureBox_ = nullptr;
    QLineEdit* angleABox_ = nullptr;
    QLineEdit* angleBBox_ = nullptr;
    QLineEdit* angleCBox_ = nullptr;
    QLineEdit* sideABox_ = nullptr;
    QLineEdit* sideBBox_ = nullptr;
    QLineEdit* sideCBox_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QLabel* areaLabel_ = nullptr;

    // The decimal-places dialog, loaded hidden with the window; its close box
    // unloads it, so it is loaded again when next needed.
    QPointer<RoundNumbersDialog> roundNumbersDialog_;

    // The pair picked last: which values are given.
    right::Pair pair_ = right::Pair::SideASideB;
    // An area line stands for a solved triangle, which Save As and printing need.
    bool hasResult_ = false;

    // The triangle as solved and then as the display rounded it; the figure's
    // to-scale drawing and the area line read these.
    double sideA_ = 0, sideB_ = 0, sideC_ = 0, angleB_ = 0, angleC_ = 0;
    // Degrees/minutes/seconds texts of the last such display.
    QString dmsTextB_, dmsTextC_;
};

}  // namespace mx
