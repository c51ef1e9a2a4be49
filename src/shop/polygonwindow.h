// The polygon window: from one dimension of a regular polygon of 3 to 36
// sides, the diameter through its corners or of its inscribed circle, and its
// area, dimensioned on a sketch of the polygon.
#pragma once

#include "common/calculatorframe.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mx {

class PictureBox;

class PolygonWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: controls, the list of 3 to 36 sides, Across Flats and
    // Inscribed selected, the hexagon drawn.
    explicit PolygonWindow(QWidget* parent = nullptr);
    ~PolygonWindow() override;

    // Units: the dimension alone is converted; an empty one is refused.
    void ConvertUnits(Unit target) override;

    // The figure: the outline of the polygon of the listed sides, with the
    // given-dimension options kept to its parity; the circle of the result
    // with its red dimension line (radius in twips).
    void DrawPolygon();
    void DrawDimensionCircle(double radius);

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
    void Calculate();
    void SidesChange();
    void SidesPick();
    void OptionChange();
    void DimensionChange();

    // Empties the result, area and unit label and puts the unit items back.
    void clearResults();
    void refuseSides(const QString& message);

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    PictureBox* Picture2 = nullptr;
};

}  // namespace mx
