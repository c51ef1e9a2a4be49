// The polygon window: from one dimension of a regular polygon of 3 to 36
// sides, the diameter through its corners or of its inscribed circle, and its
// area, dimensioned on a sketch of the polygon.
#pragma once

#include "widgets/calculatorframe.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mx {

class PictureBox;
namespace polygon { enum class Check; }

class PolygonWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: controls, the list of 3 to 36 sides, Across Flats and
    // Inscribed selected, the hexagon drawn.
    explicit PolygonWindow(QWidget* parent = nullptr);
    ~PolygonWindow() override;

    // Units: the dimension alone is converted; an empty one is refused.
    void convertUnits(LengthUnit target) override;

    // The figure: the outline of the polygon of the listed sides, with the
    // given-dimension options kept to its parity; the circle of the result
    // with its red dimension line (radius in twips).
    void drawPolygon();
    void drawDimensionCircle(double radius);

protected:
    QList<QLineEdit*> unitInputs() const override;
    QList<QLineEdit*> unitConvertedInputs() const override;
    QStringList inputsFileValues() const override;
    bool acceptsInputsGroup(const QStringList& group) const override;
    void applyInputsGroup(const QStringList& group) override;
    bool hasSaveableResult() const override;
    bool hasPrintableResult() const override;
    PictureBox* figure() const override;

private:
    void buildControls();

    // Handlers.
    void calculate();
    void sidesEdited();
    void sidesPicked();
    void optionChanged();
    void dimensionChanged();

    // Empties the result, area and unit label and puts the unit items back.
    void clearResults();
    void showDiameter(const QString& text);
    // Refuses too few or too many sides and puts the hexagon back.
    void refuseSides(polygon::Check refusal);
    // An odd polygon is measured flat to corner, an even one across flats:
    // only the option of the sides' parity is offered.
    void offerOddSidesOptions(bool odd);

    // Flat to corner is offered (the sides last drawn were odd).
    bool oddSidesOffered_ = false;
    bool hasDiameter_ = false;  // a diameter stands in its box

    QGroupBox* sidesFrame_ = nullptr;
    QComboBox* sidesList_ = nullptr;
    // Which circle is wanted: inscribed or circumscribed.
    QGroupBox* wantedFrame_ = nullptr;
    QRadioButton* inscribedOption_ = nullptr;
    QRadioButton* circumscribedOption_ = nullptr;
    // How the given dimension is measured, and the dimension itself.
    QGroupBox* dimensionFrame_ = nullptr;
    QRadioButton* acrossFlatsOption_ = nullptr;
    QRadioButton* flatCornerOption_ = nullptr;
    QRadioButton* oneFlatOption_ = nullptr;
    QLabel* dimensionLabel_ = nullptr;
    QLineEdit* dimensionBox_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    // The sketch, with the wanted diameter, the unit and the area on it.
    PictureBox* sketch_ = nullptr;
    QLineEdit* diameterBox_ = nullptr;
    QLabel* figureUnitLabel_ = nullptr;
    QLabel* areaLabel_ = nullptr;
    // Receives the window's picture for printing; never shown.
    PictureBox* printPicture_ = nullptr;
};

}  // namespace mx
