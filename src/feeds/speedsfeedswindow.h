// The speeds-and-feeds window: cutting data for the mill in inch or metric
// units, checked against the ranges of an operation from the mill's operations
// data file, which the window also adds to and deletes from; the layout keeps
// its proportions when the window is resized.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "common/calculatorframe.h"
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

    // The chosen speed and feed against the ranges; sets ChkErr.
    void CheckItAll();
    // The chosen speed and feed from the ranges, then the focus to the diameter.
    void FlTxt();
    // Empties every box, shows the name boxes, disables the conversion.
    void ClearAll();
    // The tool list of the checked units; the lists below keep the names in use.
    void FilCmbos();
    // The tool-material and material lists for the names in use, and the
    // ranges and power constant of a full match.
    void SortItOut();
    // The captions of the checked unit system.
    void ChkMach();
    // The single values and the ranges carried into the other system.
    void ConvertData();
    void ConvTxt();
    // The layout's fractions (once per run) and their use at the current size.
    void GetSizes();
    void UseSizes();

    bool ChkErr = false;
    bool Filling = false;
    QString MachName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();

    // Handlers.
    void Command1_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void DataOp_Click();
    void InchTo_Click();
    void MMTo_Click();
    // What both unit items do after setting the marks.
    void unitsSwitched();
    void ConvDat_Click();
    void DelDat_Click();
    void NameBoxChanged(QLineEdit* box, QComboBox* list);

    // Steps of a press: the checks of a new operation, the calculation, the save.
    bool checkNewOperation();
    bool runCalculation();
    bool saveOperation();

    feeds::UnitSystem units() const;
    QString unitLetter() const;
    // The data file of the machine in use; nullptr for a machine not in the table.
    const feeds::OperationsFile* operationsFile() const;
    // Its operations as the file holds them now; a file that cannot be read
    // lists none, and is named with the reason once.
    const feeds::OperationsIndex& operations();
    bool ensureDataFile();
    feeds::OpsRecord recordOnScreen() const;
    // The list a name box is laid over; nullptr for any other object.
    QComboBox* listBeneath(QObject* box) const;
    // After the three names changed by a list: the delete item when all is filled.
    void enableDeleteWhenFilled();

    // A message after a beep; the box then gets the focus with its text selected.
    void stop(const QString& text, int style, QLineEdit* focus);
    void focusBox(QLineEdit* box);
    QLineEdit* cuttingBox(feeds::CuttingBox which) const;
    void setBoxText(QLineEdit* box, const QString& text);
    // A list emptied and given its items in one go, the name in use chosen.
    void fillList(QComboBox* list, const feeds::ListItems& items);

    // Text1..Text19 by number (index 0 unused).
    QLineEdit* Text(int n) const { return texts_[n]; }

    std::array<QLineEdit*, 20> texts_{};
    std::array<QLabel*, 21> labels_{};
    std::array<QGroupBox*, 7> frames_{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QAction* ConvDat = nullptr;
    QAction* DelDat = nullptr;
    QAction* InchTo = nullptr;
    QAction* MMTo = nullptr;
    QAction* DataOp = nullptr;

    // The data file, kept with what was read of it.
    mutable std::optional<feeds::OperationsFile> dataFile_;

    // Every control in the order of the layout, for the fractions.
    QList<QWidget*> controls_;
};

}  // namespace mx
