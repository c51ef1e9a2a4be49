// The speeds-and-feeds window's operations: the machine's data file, the
// lists that narrow a pick by tool, tool material and material over its
// index, and the delete of the operation on screen.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "widgets/platform.h"
#include "widgets/writtentext.h"
#include "feeds/speedsfeedswindow.h"

namespace mx {

const feeds::OperationsFile* SpeedsFeedsWindow::operationsFile() const {
    const auto machine = feeds::findMachine(machineName_);
    if (!machine) return nullptr;
    if (!dataFile_ || dataFile_->path() != machine->dataFile) dataFile_.emplace(machine->dataFile);
    return &*dataFile_;
}

const feeds::OperationsIndex& SpeedsFeedsWindow::operations() {
    static const feeds::OperationsIndex none;
    const feeds::OperationsFile* file = operationsFile();
    if (!file) return none;
    QString refusal;
    const feeds::OperationsIndex& index = file->operations(&refusal);
    // Said once for the file as it is: the next change to it is read again.
    if (!refusal.isEmpty())
        stop(QStringLiteral("The operations file \"%1\" could not be read:\r\n%2\r\nIts operations are not "
                            "listed; the file was left as it was.")
                 .arg(file->path(), refusal),
             StyleWarning, nullptr);
    return index;
}

bool SpeedsFeedsWindow::ensureDataFile() {
    const auto file = operationsFile();
    if (!file) return false;
    QString error;
    if (file->ensureExists(&error)) return true;
    stop(QStringLiteral("The operations file \"%1\" could not be created:\r\n%2").arg(file->path(), error),
         StyleCritical, nullptr);
    return false;
}

feeds::OperationRecord SpeedsFeedsWindow::recordOnScreen() const {
    return {unitLetter(),          toolBox_->text(),      toolMaterialBox_->text(), materialBox_->text(),
            speedRangeBox_->text(), feedRangeBox_->text(), powerConstantBox_->text()};
}

bool SpeedsFeedsWindow::operationFilled() const {
    for (QLineEdit* box : {toolBox_, toolMaterialBox_, materialBox_, speedRangeBox_, feedRangeBox_})
        if (box->text().isEmpty()) return false;
    return true;
}

void SpeedsFeedsWindow::fillList(QComboBox* list, const feeds::ListItems& items) {
    list->clear();
    list->addItems(items.items);
    // A list given no name in use shows nothing.
    list->setCurrentIndex(items.keptIndex);
}

void SpeedsFeedsWindow::enableDeleteWhenFilled() {
    if (enteringData_ && operationFilled()) deleteAction_->setEnabled(true);
}

void SpeedsFeedsWindow::nameBoxEdited(QLineEdit* box, QComboBox* list) {
    box->setToolTip(box->text());
    list->setToolTip(box->text());
    for (QLineEdit* stale : dataBoxes()) stale->clear();
}

// --- The lists ---

void SpeedsFeedsWindow::machinePicked() {
    clearAll();
    machineName_ = machineList_->currentText();
    ensureDataFile();
    showUnits();
    fillLists();
    machineList_->setToolTip(machineList_->currentText());
}

void SpeedsFeedsWindow::fillLists() {
    fillingLists_ = true;
    // The names in use stay listed and chosen; the tools join the first list.
    const QStringList tools = operationsFile() ? operations().tools(unitLetter()) : QStringList();
    fillList(toolList_, feeds::sortedListItems(tools, toolBox_->text()));
    fillList(toolMaterialList_, feeds::sortedListItems({}, toolMaterialBox_->text()));
    fillList(materialList_, feeds::sortedListItems({}, materialBox_->text()));
    fillingLists_ = false;
}

void SpeedsFeedsWindow::listFileAsItIs() {
    fillingLists_ = true;
    const feeds::OperationsIndex& ops = operations();
    const QString letter = unitLetter();
    // A name in a box is chosen where the file still lists it; one the file
    // no longer holds is not added, so no list offers what is gone.
    auto listed = [](const QStringList& names, const QString& name) {
        return feeds::sortedListItems(names, names.contains(name) ? std::optional<QString>(name) : std::nullopt);
    };
    const QString tool = toolBox_->text(), toolMaterial = toolMaterialBox_->text();
    fillList(toolList_, listed(ops.tools(letter), tool));
    fillList(toolMaterialList_, listed(ops.toolMaterials(letter, tool), toolMaterial));
    fillList(materialList_, listed(ops.materials(letter, tool, toolMaterial), materialBox_->text()));
    fillingLists_ = false;
}

void SpeedsFeedsWindow::narrowLists() {
    // Left set: the pick that called this clears it once the lists are done.
    fillingLists_ = true;
    auto kept = [](const QString& name) { return name.isEmpty() ? std::nullopt : std::optional<QString>(name); };
    const QString toolMaterial = toolMaterialList_->currentText();
    const QString material = materialList_->currentText();
    const feeds::OperationsIndex& ops = operations();
    const QString letter = unitLetter();
    const QString tool = toolList_->currentText();
    fillList(toolMaterialList_, feeds::sortedListItems(
                                    tool.isEmpty() ? QStringList() : ops.toolMaterials(letter, tool), kept(toolMaterial)));
    const QString chosenToolMaterial = toolMaterialList_->currentText();
    const bool twoChosen = !tool.isEmpty() && !chosenToolMaterial.isEmpty();
    fillList(materialList_,
             feeds::sortedListItems(twoChosen ? ops.materials(letter, tool, chosenToolMaterial) : QStringList(),
                                    kept(material)));
    const QString chosenMaterial = materialList_->currentText();
    if (!twoChosen || chosenMaterial.isEmpty()) return;
    if (const auto found = ops.find(letter, tool, chosenToolMaterial, chosenMaterial)) {
        writeBoxText(speedRangeBox_, found->speedRange);
        writeBoxText(feedRangeBox_, found->feedRange);
        if (found->powerConstant) writeBoxText(powerConstantBox_, *found->powerConstant);
    }
}

void SpeedsFeedsWindow::namePicked(QLineEdit* box, QComboBox* list, const QList<QComboBox*>& staleLists,
                                   const QList<QLineEdit*>& staleBoxes) {
    setBoxText(box, list->currentText());
    list->setToolTip(box->toolTip());
    for (QComboBox* stale : staleLists) stale->clear();
    for (QLineEdit* stale : staleBoxes) stale->clear();
    if (!fillingLists_) narrowLists();
    fillingLists_ = false;
}

void SpeedsFeedsWindow::toolPicked() {
    namePicked(toolBox_, toolList_, {toolMaterialList_, materialList_},
               {toolMaterialBox_, materialBox_, speedRangeBox_, feedRangeBox_});
    enableDeleteWhenFilled();
}

void SpeedsFeedsWindow::toolMaterialPicked() {
    namePicked(toolMaterialBox_, toolMaterialList_, {materialList_}, {speedRangeBox_, feedRangeBox_, materialBox_});
    enableDeleteWhenFilled();
}

void SpeedsFeedsWindow::materialPicked() {
    namePicked(materialBox_, materialList_, {}, {speedRangeBox_, feedRangeBox_});
    if (!enteringData_) proposeChosenValues();
    enableDeleteWhenFilled();
}

// --- Save and delete ---

void SpeedsFeedsWindow::changeFailed(const QString& what, feeds::ChangeFailure failure, const QString& reason) {
    const QString path = operationsFile() ? operationsFile()->path() : QString();
    QString text;
    switch (failure) {
    case feeds::ChangeFailure::CannotRead:
        text = QStringLiteral("the operations file \"%1\" could not be read:\r\n%2").arg(path, reason);
        break;
    case feeds::ChangeFailure::TooLarge:
    case feeds::ChangeFailure::LineTooLong:
        text = QStringLiteral("with it the operations file \"%1\" could no longer be read.\r\n%2").arg(path, reason);
        break;
    case feeds::ChangeFailure::CannotLock:
        text = QStringLiteral("the operations file \"%1\" could not be locked.\r\n%2").arg(path, reason);
        break;
    case feeds::ChangeFailure::NotSynced:
    case feeds::ChangeFailure::LockLost:
        stop(QStringLiteral("The operation was %1 in the operations file \"%2\".\r\n%3").arg(what, path, reason),
             StyleWarning, nullptr);
        return;
    case feeds::ChangeFailure::ChangeLost:
        // Another run's file took the place of this one's: the boxes keep
        // what was entered, to be done again, and the lists show the file.
        stop(QStringLiteral("The operation was not %1 in the operations file \"%2\".\r\n%3").arg(what, path, reason),
             StyleWarning, nullptr);
        listFileAsItIs();
        return;
    case feeds::ChangeFailure::ChangeUnknown:
        // The file could not be read again: the change may be in it or not,
        // so it is said neither way, and handled as one not made.
        stop(QStringLiteral("Whether the operation was %1 in the operations file \"%2\" cannot be told.\r\n%3")
                 .arg(what, path, reason),
             StyleWarning, nullptr);
        listFileAsItIs();
        return;
    case feeds::ChangeFailure::None:
    case feeds::ChangeFailure::CannotWrite:
        text = QStringLiteral("the operations file \"%1\" could not be written.\r\n%2").arg(path, reason);
        break;
    }
    stop(QStringLiteral("The operation could not be %1: %2\r\nThe file was left as it was.").arg(what, text),
         StyleCritical, nullptr);
}

void SpeedsFeedsWindow::deletePressed() {
    if (showMessage(QStringLiteral("Delete This Operations Data?"), StyleYesNoCritical, QStringLiteral("Mensurex"),
                    this) != MessageAnswer::Yes)
        return;
    const auto file = operationsFile();
    if (!file) return;
    QString error;
    feeds::ChangeFailure failure = feeds::ChangeFailure::None;
    switch (file->remove(recordOnScreen(), &error, &failure)) {
    case feeds::OperationsFile::DeleteOutcome::NotFound:
        stop(QStringLiteral("This operation was not found in %1; nothing was deleted.").arg(file->path()),
             StyleWarning, nullptr);
        // A field edited since the pick misses as much as an operation another
        // run deleted meanwhile: the boxes keep what was entered, to be mended
        // and deleted again, and the lists show the file as it is now.
        listFileAsItIs();
        return;
    case feeds::OperationsFile::DeleteOutcome::Failed:
        changeFailed(QStringLiteral("deleted"), failure, error);
        if (!feeds::changeMade(failure)) return;
        break;
    case feeds::OperationsFile::DeleteOutcome::Deleted:
        break;
    }
    for (QLineEdit* box : {speedRangeBox_, feedRangeBox_, toolBox_, toolMaterialBox_, materialBox_}) box->clear();
    fillLists();
    deleteAction_->setEnabled(false);
}

}  // namespace mx
