// Drives the geometry window Form17 by its controls' names on the offscreen
// platform: opens it, finds its boxes, buttons, lists and tool buttons, fills
// the panels and places entities as a user would, and reads the work file and
// the drawing back. The geometry window test programs derive from it.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "widgets/windows.h"
#include "geometry/window/geometrycanvas.h"
#include "geometry/window/geometrywindow.h"
#include "testsupport.h"

namespace mx::test::geometrywindow {

using mx::test::fileBytes;
using mx::test::writeBytes;

inline const QString kWork = QStringLiteral("geometry.dat");

// A record as its columns place it (columns from 1), ended by CR LF.
inline QByteArray record(std::initializer_list<std::pair<int, const char*>> fields) {
    QByteArray line;
    for (const auto& [column, text] : fields) {
        while (line.size() < column - 1) line += ' ';
        line += text;
    }
    return line + "\r\n";
}

// The kinds of entity the Connect panel names on each side, in the order
// of its options and boxes.
enum class Kind { Circle, Line, Point };

class GeometryWindowDriver : public QObject {
protected:
    mx::GeometryWindow* w = nullptr;

    // Every case starts in an empty current folder with no window loaded and
    // ends with every window unloaded.
    void beginCase() {
        freshCurrentDir();
        resetProgramState();
    }
    void endCase() {
        resetProgramState();
        w = nullptr;
    }

    // The drawing area's font as the offscreen platform gives it, whose
    // measures the view widths of the fit tests were worked with: a blank 3.046875
    // pixels, the widest digit 6.109375, a line 12.28125 (Liberation Sans
    // at 8 points).
    void requireTheAreasFace() {
        const QFontMetricsF font(picture()->font());
        qreal digit = 0;
        for (const QChar c : QStringLiteral("0123456789")) digit = std::max(digit, font.horizontalAdvance(c));
        QCOMPARE(QFontInfo(picture()->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.horizontalAdvance(QLatin1Char(' ')), 3.046875);
        QCOMPARE(digit, 6.109375);
        QCOMPARE(font.height(), 12.28125);
    }

    mx::GeometryWindow* open() {
        w = qobject_cast<mx::GeometryWindow*>(mx::Windows::show(QStringLiteral("Form17")));
        if (w && !QTest::qWaitForWindowExposed(w)) qWarning("Form17 never exposed");
        return w;
    }
    // --- The controls, by what they are (their given names written out) ---
    QLineEdit* box(const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
    QLabel* caption(const char* name) { return child<QLabel>(w, QString::fromLatin1(name)); }
    QGroupBox* panel(const char* name) { return child<QGroupBox>(w, QString::fromLatin1(name)); }
    QComboBox* dropDown(const char* name) { return child<QComboBox>(w, QString::fromLatin1(name)); }
    QRadioButton* radio(const char* name) { return child<QRadioButton>(w, QString::fromLatin1(name)); }
    QCheckBox* tick(const char* name) { return child<QCheckBox>(w, QString::fromLatin1(name)); }
    template <typename T>
    QList<T*> all(T* (GeometryWindowDriver::*find)(const char*), std::initializer_list<const char*> names) {
        QList<T*> out;
        for (const char* name : names) out << (this->*find)(name);
        return out;
    }

    // Tool panels.
    QGroupBox* circlePanel() { return panel("Frame1"); }
    QGroupBox* linePanel() { return panel("Frame2"); }
    QGroupBox* pointPanel() { return panel("Frame3"); }
    QGroupBox* connectPanel() { return panel("Frame4"); }
    QGroupBox* angleCirclePanel() { return panel("Frame8"); }
    QGroupBox* extendPanel() { return panel("Frame10"); }
    QGroupBox* showHidePanel() { return panel("Frame12"); }

    QList<QGroupBox*> toolPanels() {
        return all(&GeometryWindowDriver::panel, {"Frame1", "Frame2", "Frame3", "Frame4", "Frame8", "Frame10", "Frame12"});
    }

    // Circle panel.
    QLineEdit* circleXBox() { return box("Text1"); }
    QLineEdit* circleYBox() { return box("Text2"); }
    QLineEdit* circleSizeBox() { return box("Text3"); }
    QLabel* sizeLabel() { return caption("Label4"); }
    QCheckBox* radiusCheck() { return tick("Check2"); }
    QList<QLineEdit*> circleBoxes() { return {circleXBox(), circleYBox(), circleSizeBox()}; }

    // Line panel.
    QLineEdit* lineStartXBox() { return box("Text6"); }
    QLineEdit* lineStartYBox() { return box("Text7"); }
    QLineEdit* lineEndXBox() { return box("Text8"); }
    QLineEdit* lineEndYBox() { return box("Text9"); }
    QCheckBox* continueLineCheck() { return tick("Check1"); }
    QList<QLineEdit*> lineBoxes() { return {lineStartXBox(), lineStartYBox(), lineEndXBox(), lineEndYBox()}; }

    // Point panel.
    QLineEdit* pointXBox() { return box("Text10"); }
    QLineEdit* pointYBox() { return box("Text11"); }
    QList<QLineEdit*> pointBoxes() { return {pointXBox(), pointYBox()}; }

    // Connect panel: a circle, line or point on each side, and its Keep buttons.
    QRadioButton* firstCircleOption() { return radio("Option1"); }
    QRadioButton* firstLineOption() { return radio("Option2"); }
    QRadioButton* firstPointOption() { return radio("Option3"); }
    QRadioButton* secondCircleOption() { return radio("Option4"); }
    QRadioButton* secondLineOption() { return radio("Option5"); }
    QRadioButton* secondPointOption() { return radio("Option6"); }
    QLineEdit* firstCircleBox() { return box("Text12"); }
    QLineEdit* firstLineBox() { return box("Text13"); }
    QLineEdit* firstPointBox() { return box("Text14"); }
    QLineEdit* secondCircleBox() { return box("Text15"); }
    QLineEdit* secondLineBox() { return box("Text16"); }
    QLineEdit* secondPointBox() { return box("Text17"); }
    // Circle, line, point of the first side, then of the second.
    QList<QRadioButton*> connectKindOptions() {
        return all(&GeometryWindowDriver::radio, {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"});
    }
    QList<QLineEdit*> firstEntityBoxes() { return all(&GeometryWindowDriver::box, {"Text12", "Text13", "Text14"}); }
    QList<QLineEdit*> secondEntityBoxes() { return all(&GeometryWindowDriver::box, {"Text15", "Text16", "Text17"}); }
    QList<QLineEdit*> connectEntityBoxes() { return firstEntityBoxes() + secondEntityBoxes(); }
    QRadioButton* firstKindOption(Kind k) { return connectKindOptions()[int(k)]; }
    QRadioButton* secondKindOption(Kind k) { return connectKindOptions()[3 + int(k)]; }
    QLineEdit* firstEntityBox(Kind k) { return firstEntityBoxes()[int(k)]; }
    QLineEdit* secondEntityBox(Kind k) { return secondEntityBoxes()[int(k)]; }
    QList<QPushButton*> connectKeepButtons() {
        return all(&GeometryWindowDriver::button, {"Command4", "Command5", "Command6", "Command7"});
    }

    // Circle Tangent to Angle panel.
    QRadioButton* diameterOption() { return radio("Option7"); }
    QRadioButton* radiusOption() { return radio("Option8"); }
    QLineEdit* angleCircleSizeBox() { return box("Text4"); }
    QComboBox* crossingList() { return dropDown("Combo1"); }
    QList<QPushButton*> angleKeepButtons() {
        return all(&GeometryWindowDriver::button, {"Command17", "Command18", "Command19", "Command20"});
    }

    // Extend panel.
    QComboBox* potentialList() { return dropDown("Combo2"); }
    QLineEdit* meetingPointBox() { return box("Text5"); }

    // Show, Hide, Delete panel.
    QList<QComboBox*> entityLists() {
        return all(&GeometryWindowDriver::dropDown, {"Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8"});
    }
    // Every list of the window: the crossings, the potential meetings, the entity lists.
    QList<QComboBox*> everyList() { return QList<QComboBox*>{crossingList(), potentialList()} + entityLists(); }
    QRadioButton* showOnlyOption() { return radio("Option9"); }
    QRadioButton* hideOnlyOption() { return radio("Option10"); }
    QRadioButton* deleteOption() { return radio("Option11"); }
    QPushButton* resetButton() { return button("Command16"); }

    // The command column and the mirror row.
    QPushButton* placeItButton() { return button("Command1"); }
    QPushButton* removeButton() { return button("Command2"); }
    QPushButton* cancelButton() { return button("Command3"); }
    QPushButton* keepAllButton() { return button("Command13"); }
    QPushButton* enlargeButton() { return button("Command9"); }
    QList<QPushButton*> mirrorKeepButtons() {
        return all(&GeometryWindowDriver::button, {"Command8", "Command10", "Command11", "Command12"});
    }
    QLabel* mirrorKeepLabel() { return caption("Label34"); }
    QPushButton* mirrorKeepAllButton() { return button("Command14"); }
    QPushButton* mirrorCancelButton() { return button("Command15"); }
    // The whole mirror row's buttons: its Keep buttons, Keep All and Cancel.
    QList<QPushButton*> mirrorRowButtons() { return mirrorKeepButtons() << mirrorKeepAllButton() << mirrorCancelButton(); }

    // Read-outs.
    QLabel* pointerXLabel() { return caption("Label21"); }
    QLabel* pointerYLabel() { return caption("Label23"); }
    QLabel* scaleCaption() { return caption("Label25"); }
    QLabel* unitLabel() { return caption("Label26"); }
    QLabel* zoomLabel() { return caption("Label16"); }
    QLabel* scrollXLabel() { return caption("Label13"); }
    QLabel* scrollYLabel() { return caption("Label14"); }

    QAction* item(const char* name) { return child<QAction>(w, QString::fromLatin1(name)); }
    QToolBar* toolbar() { return child<QToolBar>(w, QStringLiteral("Toolbar1")); }
    QAction* tool(const char* key) { return toolbar()->findChild<QAction*>(QString::fromLatin1(key)); }
    mx::GeometryCanvas* picture() { return child<mx::GeometryCanvas>(w, QStringLiteral("Picture1")); }
    QScrollBar* bar(const char* name) { return child<QScrollBar>(w, QString::fromLatin1(name)); }

    void fill(std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
        for (const auto& [b, t] : boxes) b->setText(QString::fromLatin1(t));
    }
    void circle(const char* size, const char* x, const char* y) {
        fill({{circleSizeBox(), size}, {circleXBox(), x}, {circleYBox(), y}});
        placeItButton()->click();
    }
    void line(const char* x1, const char* y1, const char* x2, const char* y2) {
        fill({{lineStartXBox(), x1}, {lineStartYBox(), y1}, {lineEndXBox(), x2}, {lineEndYBox(), y2}});
        placeItButton()->click();
    }
    void point(const char* x, const char* y) {
        fill({{pointXBox(), x}, {pointYBox(), y}});
        placeItButton()->click();
    }
    QStringList labelsShown() {
        QStringList out;
        for (const auto& l : picture()->labels()) out << l.text;
        return out;
    }
};

}  // namespace mx::test::geometrywindow

Q_DECLARE_METATYPE(mx::test::geometrywindow::Kind)
