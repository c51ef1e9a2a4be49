// The speeds-and-feeds window's press: the checks of a new operation, the
// calculation against the operation's ranges and the save; the two modes;
// the unit systems and the conversion of the values on screen.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/platform.h"
#include "widgets/writtentext.h"
#include "feeds/newoperation.h"
#include "feeds/speedsfeedswindow.h"

namespace mx {

namespace {

using feeds::CuttingBox;

// The convert action's caption, picked by showUnits from the conversion offered for the current
// system.
const QString kToMetric = QStringLiteral("CONVERT To Metric Data");
const QString kToInch = QStringLiteral("CONVERT To Inch Data");

}  // namespace

// A one-character string from the first char that feeds::unitLetter gives for units_, the unit
// letter an operation record is stored and listed under.
QString SpeedsFeedsWindow::unitLetter() const { return QString::fromLatin1(feeds::unitLetter(units_).data(), 1); }

// Only the conversion away from the current system is offered: inches gives ToMetric, any other
// unit ToInch.
feeds::Conversion SpeedsFeedsWindow::conversionOffered() const {
    return units_ == LengthUnit::Inches ? feeds::Conversion::ToMetric : feeds::Conversion::ToInch;
}

// Maps a box named in a check's result to its edit. None, or any value not listed, gives nullptr,
// which is then passed to stop as the box.
QLineEdit* SpeedsFeedsWindow::cuttingBox(CuttingBox which) const {
    switch (which) {
    case CuttingBox::SpeedRange: return speedRangeBox_;
    case CuttingBox::FeedRange: return feedRangeBox_;
    case CuttingBox::SurfaceSpeed: return surfaceSpeedBox_;
    case CuttingBox::FeedPerTooth: return feedPerToothBox_;
    case CuttingBox::ToolDiameter: return toolDiameterBox_;
    case CuttingBox::Teeth: return teethBox_;
    case CuttingBox::None: break;
    }
    return nullptr;
}

// --- The press ---

void SpeedsFeedsWindow::calculatePressed() {
    // Cleared first so that every early return leaves it false; convertPressed reads it to tell
    // whether this press recalculated the figures.
    calculated_ = false;
    // In enter-data mode the new operation is checked before anything else, and a refusal ends the
    // press.
    if (enteringData_ && !checkNewOperation()) return;
    // Only with some cutting data given: an operation may be stored without.
    const bool anyData = !surfaceSpeedBox_->text().isEmpty() || !feedPerToothBox_->text().isEmpty() ||
                         !toolDiameterBox_->text().isEmpty() || !teethBox_->text().isEmpty();
    // A refused or failed calculation ends the press before any save, so no operation is stored
    // from values the checks refused.
    if (anyData && !runCalculation()) return;
    calculated_ = anyData;
    // A save needs a machine chosen and operationFilled true. A save that fails ends the press
    // before convert is enabled, unless changeMade says the change reached the file.
    if (enteringData_ && !machineList_->currentText().isEmpty() && operationFilled() && !saveOperation()) return;
    // Convert is offered only after a press that got through every step; clearAll disables it
    // again.
    convertAction_->setEnabled(true);
}

bool SpeedsFeedsWindow::checkNewOperation() {
    // The refusal names the field it concerns; the switch maps that field to its box so the
    // message can point at it.
    const auto refusal = feeds::checkNewOperation(recordOnScreen());
    if (!refusal) return true;
    QLineEdit* box = nullptr;
    switch (refusal->field) {
    case feeds::OperationField::Tool: box = toolBox_; break;
    case feeds::OperationField::ToolMaterial: box = toolMaterialBox_; break;
    case feeds::OperationField::Material: box = materialBox_; break;
    case feeds::OperationField::SpeedRange: box = speedRangeBox_; break;
    case feeds::OperationField::FeedRange: box = feedRangeBox_; break;
    case feeds::OperationField::PowerConstant: box = powerConstantBox_; break;
    }
    stop(refusal->text, StyleCritical, box);
    return false;
}

bool SpeedsFeedsWindow::runCalculation() {
    feeds::CuttingInputs in;
    in.surfaceSpeed = surfaceSpeedBox_->text().toStdString();
    in.feedPerTooth = feedPerToothBox_->text().toStdString();
    in.toolDiameter = toolDiameterBox_->text().toStdString();
    in.teeth = teethBox_->text().toStdString();
    in.depthOfCut = depthOfCutBox_->text().toStdString();
    in.widthOfCut = widthOfCutBox_->text().toStdString();
    in.powerConstant = powerConstantBox_->text().toStdString();
    in.lengthOfCut = lengthOfCutBox_->text().toStdString();
    in.numberOfCuts = numberOfCutsBox_->text().toStdString();

    // missingInput gives the message, its style and the box to focus for the first value the
    // calculation lacks.
    if (const auto missing = feeds::missingInput(in)) {
        stop(QString::fromStdString(missing->text), missing->style, cuttingBox(missing->focus));
        return false;
    }
    // Ranges are checked before the calculation, so a chosen speed or feed the ranges refuse
    // produces no figures.
    if (!checkRanges()) return false;

    const feeds::CuttingResults out = feeds::calculate(in, units_);
    // A result the calculation does not give (nullopt) leaves its box as it was instead of
    // clearing it.
    auto put = [](QLineEdit* box, const std::optional<std::string>& text) {
        if (text) writeBoxText(box, QString::fromStdString(*text));
    };
    put(spindleSpeedBox_, out.spindleSpeed);
    put(feedRateBox_, out.feedRate);
    put(removalRateBox_, out.removalRate);
    put(timeInCutBox_, out.timeInCut);
    put(powerConstantBox_, out.powerConstant);
    put(powerBox_, out.power);
    return true;
}

bool SpeedsFeedsWindow::saveOperation() {
    // Without a file for the chosen machine the save fails here.
    const auto file = operationsFile();
    if (!file) return false;
    QString error;
    feeds::ChangeFailure failure = feeds::ChangeFailure::None;
    // changeFailed reports with the word "stored". A failure whose change is still in the file
    // (NotSynced or LockLost) goes on as a save, so the lists are refilled to show it.
    if (!file->save(recordOnScreen(), &error, &failure)) {
        changeFailed(QStringLiteral("stored"), failure, error);
        if (!feeds::changeMade(failure)) return false;
    }
    // The lists are rebuilt from the file so that the new operation's names appear in them.
    fillLists();
    const bool noCalculation = surfaceSpeedBox_->text().isEmpty() && feedPerToothBox_->text().isEmpty() &&
                               toolDiameterBox_->text().isEmpty() && teethBox_->text().isEmpty();
    // With no cutting value given the press only stored an operation, so the operation boxes are
    // emptied for the next one. Otherwise they stay beside the calculated figures.
    if (noCalculation) {
        // Ready for the next operation.
        for (QLineEdit* box : {speedRangeBox_, feedRangeBox_, toolBox_, toolMaterialBox_, materialBox_}) box->clear();
        focusBox(toolBox_);
    }
    return true;
}

bool SpeedsFeedsWindow::checkRanges() {
    // Reset on each check and set only on a refusal, so it tells whether the last check was
    // refused.
    rangesRejected_ = false;
    const auto rejection =
        feeds::checkRanges(speedRangeBox_->text().toStdString(), feedRangeBox_->text().toStdString(),
                           surfaceSpeedBox_->text().toStdString(), feedPerToothBox_->text().toStdString());
    if (!rejection) return true;
    stop(QString::fromStdString(rejection->text), rejection->style, cuttingBox(rejection->focus));
    rangesRejected_ = true;
    return false;
}

void SpeedsFeedsWindow::proposeChosenValues() {
    // A value the proposal lacks leaves its box as it was. Focus then moves to the diameter, the
    // next value the calculation needs.
    const feeds::ProposedValues p =
        feeds::proposeFromRanges(speedRangeBox_->text().toStdString(), feedRangeBox_->text().toStdString());
    if (p.surfaceSpeed) writeBoxText(surfaceSpeedBox_, QString::fromStdString(*p.surfaceSpeed));
    if (p.feedPerTooth) writeBoxText(feedPerToothBox_, QString::fromStdString(*p.feedPerTooth));
    focusBox(toolDiameterBox_);
}

// --- Clearing and the modes ---

void SpeedsFeedsWindow::clearAll() {
    // The name boxes are put on top and shown. Outside enter-data mode they stay read-only.
    for (QLineEdit* box : dataBoxes() + nameBoxes()) box->clear();
    for (QLineEdit* box : nameBoxes()) {
        box->raise();
        box->show();
        if (!enteringData_) box->setReadOnly(true);
    }
    speedRangeBox_->clear();
    feedRangeBox_->clear();
    // Cleared boxes leave nothing to convert, so convert stays off until the next completed press.
    convertAction_->setEnabled(false);
}

void SpeedsFeedsWindow::enterDataToggled() {
    // The mode flips on every call, whatever the action's check mark shows; the mark is then set
    // to match.
    enteringData_ = !enteringData_;
    enterDataAction_->setChecked(enteringData_);
    if (enteringData_) {
        // Entering data starts from empty boxes with names and ranges made editable, so the new
        // operation is typed in.
        clearAll();
        for (QLineEdit* box : nameBoxes()) {
            box->show();
            box->setReadOnly(false);
            box->raise();
        }
        for (QLineEdit* box : {speedRangeBox_, feedRangeBox_}) {
            box->setReadOnly(false);
            box->clear();
        }
        operationsFrame_->setTitle(QStringLiteral("Operations (Mode: ENTER DATA)"));
        focusBox(toolBox_);
        calculateButton_->setText(QStringLiteral("Enter Data"));
    } else {
        // Leaving enter-data mode empties and locks the names and ranges again and turns delete
        // off.
        for (QLineEdit* box : nameBoxes() + QList<QLineEdit*>{speedRangeBox_, feedRangeBox_}) {
            box->clear();
            box->setReadOnly(true);
        }
        operationsFrame_->setTitle(QStringLiteral("Operations (Mode: SAFE)"));
        focusBox(surfaceSpeedBox_);
        calculateButton_->setText(QStringLiteral("Calculate!"));
        deleteAction_->setEnabled(false);
    }
}

// --- Unit systems and the conversion ---

void SpeedsFeedsWindow::showUnits() {
    // Every caption that depends on the system is set, and so are those that are the same in both
    // systems, together with the teeth and width-of-cut boxes.
    const bool inch = units_ == LengthUnit::Inches;
    inchAction_->setChecked(inch);
    metricAction_->setChecked(!inch);
    auto pick = [inch](const char* inchText, const char* metricText) {
        return QString::fromLatin1(inch ? inchText : metricText);
    };
    requiredDataFrame_->setTitle(pick("REQUIRED DATA (Units: INCHES)", "REQUIRED DATA (Units: METRIC)"));
    powerFrame_->setTitle(pick("To Calculate Required H.P.", "To Calculate Required KW"));
    enterDataAction_->setText(pick("ENTER New INCH Data", "ENTER New METRIC Data"));
    speedRangeLabel_->setText(pick("Range: SFM", "Range: SMM"));
    feedRangeLabel_->setText(QStringLiteral("Range: FPT"));
    surfaceSpeedLabel_->setText(pick("Choose SFM", "Choose SMM"));
    feedPerToothLabel_->setText(QStringLiteral("Choose FPT"));
    toolDiameterLabel_->setText(QStringLiteral("Tool Dia."));
    teethLabel_->setEnabled(true);
    teethBox_->setEnabled(true);
    widthOfCutLabel_->setText(QStringLiteral("Width of Cut"));
    widthOfCutBox_->setReadOnly(false);
    powerConstantLabel_->setText(pick("Power Constant/HP Factor", "Power Constant/KW Factor"));
    feedRateLabel_->setText(pick("IPM", "MPM"));
    powerLabel_->setText(pick("Req. H.P.", "Req. KW"));
    convertAction_->setText(conversionOffered() == feeds::Conversion::ToMetric ? kToMetric : kToInch);
    applyLayout();  // a longer caption widens its label
}

void SpeedsFeedsWindow::unitItemChosen() {
    // Either item, checked or not, switches to the other system; the check
    // marks then follow.
    units_ = units_ == LengthUnit::Inches ? LengthUnit::Millimeters : LengthUnit::Inches;
    showUnits();
    // While converting_ is set the converted values stay. A switch made any other way clears them,
    // since they belong to the other system.
    if (!converting_) clearAll();
    converting_ = false;
    convertAction_->setChecked(false);
    // The lists are refilled because they are drawn from the records of the new unit letter.
    fillLists();
}

void SpeedsFeedsWindow::convertValues(feeds::Conversion direction) {
    // Fields are given in ConvertibleValues' order. numberOfCuts is passed only so that the length
    // converts; as a count it is not written back.
    const feeds::ConvertibleValues before{surfaceSpeedBox_->text(),   feedPerToothBox_->text(),
                                          toolDiameterBox_->text(),   depthOfCutBox_->text(),
                                          widthOfCutBox_->text(),     powerConstantBox_->text(),
                                          lengthOfCutBox_->text(),    numberOfCutsBox_->text()};
    const feeds::ConvertibleValues after = feeds::convertValues(before, direction);
    setBoxText(surfaceSpeedBox_, after.surfaceSpeed);
    setBoxText(feedPerToothBox_, after.feedPerTooth);
    setBoxText(toolDiameterBox_, after.toolDiameter);
    setBoxText(depthOfCutBox_, after.depthOfCut);
    setBoxText(widthOfCutBox_, after.widthOfCut);
    setBoxText(powerConstantBox_, after.powerConstant);
    setBoxText(lengthOfCutBox_, after.lengthOfCut);
}

void SpeedsFeedsWindow::convertRanges(feeds::Conversion direction) {
    // nullopt, for a value of 0 such as an empty range, leaves both range boxes as they were.
    if (const auto ranges = feeds::convertRanges(speedRangeBox_->text(), feedRangeBox_->text(), direction)) {
        writeBoxText(speedRangeBox_, ranges->speedRange);
        writeBoxText(feedRangeBox_, ranges->feedRange);
    }
}

void SpeedsFeedsWindow::convertPressed() {
    // The order matters. Values convert in the old direction, the units then switch and the
    // captions follow, the ranges convert, and the chosen speed and feed are proposed again from
    // the new ranges, replacing their converted values. Going from inches, a diameter of 0.5
    // becomes 12.7000, and a speed of 300 first becomes 91.4400.
    converting_ = true;
    convertAction_->setChecked(true);
    const feeds::Conversion direction = conversionOffered();
    convertValues(direction);
    // ToMetric leads to millimeters and ToInch to inches, so the next offer is the reverse
    // conversion.
    units_ = direction == feeds::Conversion::ToMetric ? LengthUnit::Millimeters : LengthUnit::Inches;
    showUnits();
    convertRanges(direction);
    proposeChosenValues();
    // Cleared so that only a press which completes its calculation sets it.
    calculated_ = false;
    pressCalculate();
    // A press that ended before its calculation (a question, or a range the
    // conversion left as it was and the check then refused) would leave the
    // figures of the other system under this system's captions.
    if (!calculated_)
        for (QLineEdit* box : {spindleSpeedBox_, feedRateBox_, removalRateBox_, timeInCutBox_, powerBox_}) box->clear();
    // Both are reset only after the press, so code run during it sees the conversion under way.
    converting_ = false;
    convertAction_->setChecked(false);
}

}  // namespace mx
