// The speeds-and-feeds window: cutting data for the mill in inch or metric
// units, checked against the ranges of an operation from the mill's operations
// data file, which the window also adds to and deletes from; the layout keeps
// its proportions when the window is resized.
//
// The code is in three files by idea: speedsfeedswindow.cpp builds the
// controls and menus and lays them out; speedsfeedspicks.cpp fills the lists
// from the operations file and adds and deletes operations; speedsfeedscalc.cpp
// runs the calculation, the modes and the unit systems with the conversion.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "widgets/calculatorframe.h"
#include "feeds/cuttingdata.h"
#include "feeds/operationsfile.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mx {

class SpeedsFeedsWindow : public CalculatorFrame {
    Q_OBJECT
public:
    // The load: placement, the machine "Mill" chosen, caption, the data file.
    explicit SpeedsFeedsWindow(QWidget* parent = nullptr);
    ~SpeedsFeedsWindow() override;

    // The chosen speed and feed against the ranges; false (and the refusal
    // said) when one is outside its range.
    bool checkRanges();
    // Whether the last range check refused the chosen values.
    bool rangesRejected() const { return rangesRejected_; }
    // The chosen speed and feed proposed from the ranges, then the focus to
    // the diameter; a range that gives no number leaves its box as it is.
    void proposeChosenValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void bindControls();
    void setUpControls();
    void buildMenus();

    // Handlers.
    void calculatePressed();
    void machinePicked();
    void toolPicked();
    void toolMaterialPicked();
    void materialPicked();
    void enterDataToggled();
    // Either unit item switches to the other system.
    void unitItemChosen();
    void convertPressed();
    void deletePressed();
    void nameBoxEdited(QLineEdit* box, QComboBox* list);
    // What the three name picks share: the box over the list takes the name,
    // what depended on the old one is emptied, and the lists below narrow.
    void namePicked(QLineEdit* box, QComboBox* list, const QList<QComboBox*>& staleLists,
                    const QList<QLineEdit*>& staleBoxes);

    // Empties every box, shows the name boxes, disables the conversion.
    void clearAll();
    // The tool list of the current units; the lists below keep the names in use.
    void fillLists();
    // The three lists as the file holds them now, each name in use chosen
    // where the file still has it; the boxes stay as they are.
    void listFileAsItIs();
    // The tool-material and material lists for the names in use, and the
    // ranges and power constant of a full match.
    void narrowLists();
    // The captions and check marks of the current units.
    void showUnits();
    // The single values and the ranges carried into the other system.
    void convertValues(feeds::Conversion direction);
    void convertRanges(feeds::Conversion direction);
    // The layout's fractions (once per run) and their use at the current size.
    void takeLayoutFractions();
    void applyLayout();

    // Steps of a press: the checks of a new operation, the calculation, the save.
    bool checkNewOperation();
    bool runCalculation();
    bool saveOperation();

    QString unitLetter() const;
    // The conversion the Edit menu offers: into the system not in use.
    feeds::Conversion conversionOffered() const;
    // The data file of the machine in use; nullptr for a machine not in the table.
    const feeds::OperationsFile* operationsFile() const;
    // Its operations as the file holds them now; a file that cannot be read
    // lists none, and is named with the reason once.
    const feeds::OperationsIndex& operations();
    bool ensureDataFile();
    feeds::OperationRecord recordOnScreen() const;
    // The three names and both ranges all given.
    bool operationFilled() const;
    // The cutting data, inputs and results (what a new name makes stale), and
    // the three name boxes.
    QList<QLineEdit*> dataBoxes() const;
    QList<QLineEdit*> nameBoxes() const;
    // The list a name box is laid over; nullptr for any other object.
    QComboBox* listBeneath(QObject* box) const;
    // After the three names changed by a list: the delete item when all is filled.
    void enableDeleteWhenFilled();

    // The message of a save or delete that left the file as it was.
    void changeFailed(const QString& what, feeds::ChangeFailure failure, const QString& reason);
    // A list opened from the keys starts on the name in use, or on the first
    // name when none is.
    void openList(QComboBox* list);

    // A message after a beep; the box then gets the focus with its text selected.
    void stop(const QString& text, int style, QLineEdit* focus);
    void focusBox(QLineEdit* box);
    QLineEdit* cuttingBox(feeds::CuttingBox which) const;
    void setBoxText(QLineEdit* box, const QString& text);
    // A list emptied and given its items in one go, the name in use chosen.
    void fillList(QComboBox* list, const feeds::ListItems& items);

    // The operation: its names (each laid over its list) and ranges.
    QLineEdit* toolBox_ = nullptr;
    QLineEdit* toolMaterialBox_ = nullptr;
    QLineEdit* materialBox_ = nullptr;
    QLineEdit* speedRangeBox_ = nullptr;
    QLineEdit* feedRangeBox_ = nullptr;
    // The inputs of the calculation.
    QLineEdit* surfaceSpeedBox_ = nullptr;
    QLineEdit* feedPerToothBox_ = nullptr;
    QLineEdit* toolDiameterBox_ = nullptr;
    QLineEdit* teethBox_ = nullptr;
    QLineEdit* depthOfCutBox_ = nullptr;
    QLineEdit* widthOfCutBox_ = nullptr;
    QLineEdit* powerConstantBox_ = nullptr;
    QLineEdit* lengthOfCutBox_ = nullptr;
    QLineEdit* numberOfCutsBox_ = nullptr;
    // The results.
    QLineEdit* spindleSpeedBox_ = nullptr;
    QLineEdit* feedRateBox_ = nullptr;
    QLineEdit* removalRateBox_ = nullptr;
    QLineEdit* timeInCutBox_ = nullptr;
    QLineEdit* powerBox_ = nullptr;

    QComboBox* machineList_ = nullptr;
    QComboBox* toolList_ = nullptr;
    QComboBox* toolMaterialList_ = nullptr;
    QComboBox* materialList_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;

    // The captions that follow the units or the mode.
    QGroupBox* operationsFrame_ = nullptr;
    QGroupBox* requiredDataFrame_ = nullptr;
    QGroupBox* powerFrame_ = nullptr;
    QLabel* speedRangeLabel_ = nullptr;
    QLabel* feedRangeLabel_ = nullptr;
    QLabel* surfaceSpeedLabel_ = nullptr;
    QLabel* feedPerToothLabel_ = nullptr;
    QLabel* toolDiameterLabel_ = nullptr;
    QLabel* teethLabel_ = nullptr;
    QLabel* widthOfCutLabel_ = nullptr;
    QLabel* powerConstantLabel_ = nullptr;
    QLabel* spindleSpeedLabel_ = nullptr;
    QLabel* feedRateLabel_ = nullptr;
    QLabel* removalRateLabel_ = nullptr;
    QLabel* powerLabel_ = nullptr;

    QAction* convertAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* inchAction_ = nullptr;
    QAction* metricAction_ = nullptr;
    QAction* enterDataAction_ = nullptr;

    // The state the menus and captions are rendered from.
    LengthUnit units_ = LengthUnit::Inches;
    bool enteringData_ = false;  // the Operations mode: ENTER DATA, else SAFE
    bool converting_ = false;    // while the values are carried into the other system
    bool rangesRejected_ = false;
    // Whether the last press ran its calculation to the end.
    bool calculated_ = false;
    // While the program refills the lists: a pick it makes does not narrow them.
    bool fillingLists_ = false;
    QString machineName_;

    // The data file, kept with what was read of it.
    mutable std::optional<feeds::OperationsFile> dataFile_;

    // Every control in the order of the layout, for the fractions.
    QList<QWidget*> controls_;
};

}  // namespace mx
