// The speeds-and-feeds window's test programs' shared helpers: opening the
// window, its controls, typing and picking as the user does, and the case
// each test starts from.
#pragma once

#include <QtTest>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "base/globals.h"
#include "widgets/twips.h"
#include "widgets/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"
#include "testsupport.h"

#include <sys/stat.h>
#include <tuple>

using namespace mx;
using mx::test::fileBytes;
using mx::test::writeBytes;

namespace {


inline SpeedsFeedsWindow* openWindow() {
    auto* w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
    if (w && !QTest::qWaitForWindowActive(w)) qWarning("window never became active");
    return w;
}

// The window's controls by what they are, each found by its given name.
inline QLineEdit* boxNamed(QWidget* w, const QString& givenName) { return test::child<QLineEdit>(w, givenName); }

// The operation's names and ranges.
inline QLineEdit* toolBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text17")); }
inline QLineEdit* toolMaterialBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text18")); }
inline QLineEdit* materialBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text19")); }
inline QLineEdit* speedRangeBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text1")); }
inline QLineEdit* feedRangeBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text2")); }
// The calculation's inputs.
inline QLineEdit* surfaceSpeedBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text3")); }
inline QLineEdit* feedPerToothBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text4")); }
inline QLineEdit* toolDiameterBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text5")); }
inline QLineEdit* teethBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text6")); }
inline QLineEdit* depthOfCutBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text7")); }
inline QLineEdit* widthOfCutBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text8")); }
inline QLineEdit* powerConstantBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text9")); }
// The results.
inline QLineEdit* spindleSpeedBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text10")); }
inline QLineEdit* feedRateBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text11")); }
inline QLineEdit* removalRateBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text12")); }
inline QLineEdit* timeInCutBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text13")); }
inline QLineEdit* lengthOfCutBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text14")); }
inline QLineEdit* numberOfCutsBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text15")); }
inline QLineEdit* powerBox(QWidget* w) { return boxNamed(w, QStringLiteral("Text16")); }

// The lists the operation is picked from; each name's box lies over its list.
inline QComboBox* machineList(QWidget* w) { return test::child<QComboBox>(w, QStringLiteral("Combo1")); }
inline QComboBox* toolList(QWidget* w) { return test::child<QComboBox>(w, QStringLiteral("Combo2")); }
inline QComboBox* toolMaterialList(QWidget* w) { return test::child<QComboBox>(w, QStringLiteral("Combo3")); }
inline QComboBox* materialList(QWidget* w) { return test::child<QComboBox>(w, QStringLiteral("Combo4")); }

inline QLabel* machineLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label1")); }
inline QLabel* toolLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label2")); }
inline QLabel* toolMaterialLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label3")); }
inline QLabel* materialLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label4")); }
inline QLabel* speedRangeLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label5")); }
inline QLabel* feedRangeLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label6")); }
inline QLabel* surfaceSpeedLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label7")); }
inline QLabel* feedPerToothLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label8")); }
inline QLabel* toolDiameterLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label9")); }
inline QLabel* teethLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label10")); }
inline QLabel* depthOfCutLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label11")); }
inline QLabel* widthOfCutLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label12")); }
inline QLabel* powerConstantLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label13")); }
inline QLabel* lengthOfCutLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label14")); }
inline QLabel* numberOfCutsLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label15")); }
inline QLabel* spindleSpeedLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label16")); }
inline QLabel* feedRateLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label17")); }
inline QLabel* removalRateLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label18")); }
inline QLabel* timeInCutLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label19")); }
inline QLabel* powerLabel(QWidget* w) { return test::child<QLabel>(w, QStringLiteral("Label20")); }

inline QGroupBox* requiredDataFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame1")); }
inline QGroupBox* operationsFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame2")); }
inline QGroupBox* removalRateFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame3")); }
inline QGroupBox* powerFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame4")); }
inline QGroupBox* resultsFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame5")); }
inline QGroupBox* cuttingTimeFrame(QWidget* w) { return test::child<QGroupBox>(w, QStringLiteral("Frame6")); }

inline QPushButton* calculateButton(QWidget* w) { return test::child<QPushButton>(w, QStringLiteral("Command1")); }
inline QPushButton* clearButton(QWidget* w) { return test::child<QPushButton>(w, QStringLiteral("Command2")); }

// The operation's names and ranges, in the order typeOperation takes them.
inline QList<QLineEdit*> operationBoxes(QWidget* w) {
    return {toolBox(w), toolMaterialBox(w), materialBox(w), speedRangeBox(w), feedRangeBox(w)};
}
// The names' boxes, shown over their lists.
inline QList<QLineEdit*> nameBoxes(QWidget* w) { return {toolBox(w), toolMaterialBox(w), materialBox(w)}; }
// The calculation's inputs, in the order fillInputs takes them.
inline QList<QLineEdit*> inputBoxes(QWidget* w) {
    return {surfaceSpeedBox(w), feedPerToothBox(w), toolDiameterBox(w), teethBox(w),      depthOfCutBox(w),
            widthOfCutBox(w),   powerConstantBox(w), lengthOfCutBox(w),  numberOfCutsBox(w)};
}
inline QList<QLineEdit*> resultBoxes(QWidget* w) {
    return {spindleSpeedBox(w), feedRateBox(w), removalRateBox(w), timeInCutBox(w), powerBox(w)};
}
// The calculation's boxes: its inputs and its results.
inline QList<QLineEdit*> calculationBoxes(QWidget* w) { return inputBoxes(w) + resultBoxes(w); }
inline QList<QLineEdit*> allBoxes(QWidget* w) { return operationBoxes(w) + calculationBoxes(w); }

inline QAction* item(SpeedsFeedsWindow* w, const char* name) { return w->action(QString::fromLatin1(name)); }

// Types into a box as the user does: focus, the whole text selected, keys.
inline void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
}

// The user's pick from a list.
inline void pick(QComboBox* l, const QString& text) {
    const int i = l->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(text));
    l->setCurrentIndex(i);
    emit l->activated(i);
}

inline QStringList items(QComboBox* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->itemText(i);
    return out;
}

inline QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

inline QStringList texts(const QList<QLineEdit*>& boxes) {
    QStringList out;
    for (QLineEdit* b : boxes) out << b->text();
    return out;
}

// An operation typed into the names and ranges (ENTER DATA mode).
inline void typeOperation(SpeedsFeedsWindow* w, const QStringList& values) {
    const QList<QLineEdit*> boxes = operationBoxes(w);
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty()) type(boxes[i], values[i]);
}

// The calculation inputs (speed, feed, diameter, teeth) and, optionally, the cut data.
inline void fillInputs(SpeedsFeedsWindow* w, const QStringList& values) {
    const QList<QLineEdit*> boxes = inputBoxes(w);
    for (int i = 0; i < values.size(); ++i) boxes[i]->setText(values[i]);
}

// Every case starts in an empty folder with the program state reset.
inline void beginCase() {
    test::freshCurrentDir();
    test::resetProgramState();
}

// The operations file's writer and lock wait are the real ones again after a
// case that replaced them.
inline void endCase() {
    feeds::OperationsFile::setWriter({});
    feeds::OperationsFile::setLockWaitMs(0);
    test::resetProgramState();
}

}  // namespace
