// Drives the geometry window Form17 by its controls' names on the offscreen
// platform: opens it, finds its boxes, buttons, lists and tool buttons, fills
// the panels and places entities as a user would, and reads the work file and
// the drawing back. The geometry window test programs derive from it.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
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

    mx::GeometryWindow* open() {
        w = qobject_cast<mx::GeometryWindow*>(mx::Windows::show(QStringLiteral("Form17")));
        if (w && !QTest::qWaitForWindowExposed(w)) qWarning("Form17 never exposed");
        return w;
    }
    QLineEdit* text(int n) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
    QPushButton* command(int n) { return child<QPushButton>(w, QStringLiteral("Command%1").arg(n)); }
    QLabel* label(int n) { return child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }
    QGroupBox* frame(int n) { return child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }
    QComboBox* combo(int n) { return child<QComboBox>(w, QStringLiteral("Combo%1").arg(n)); }
    QRadioButton* option(int n) { return child<QRadioButton>(w, QStringLiteral("Option%1").arg(n)); }
    QAction* item(const char* name) { return child<QAction>(w, QString::fromLatin1(name)); }
    QToolBar* toolbar() { return child<QToolBar>(w, QStringLiteral("Toolbar1")); }
    QAction* tool(const char* key) { return toolbar()->findChild<QAction*>(QString::fromLatin1(key)); }
    mx::GeometryCanvas* picture() { return child<mx::GeometryCanvas>(w, QStringLiteral("Picture1")); }
    QScrollBar* bar(const char* name) { return child<QScrollBar>(w, QString::fromLatin1(name)); }

    void fill(std::initializer_list<std::pair<int, const char*>> boxes) {
        for (const auto& [n, t] : boxes) text(n)->setText(QString::fromLatin1(t));
    }
    void circle(const char* size, const char* x, const char* y) {
        fill({{3, size}, {1, x}, {2, y}});
        command(1)->click();
    }
    void line(const char* x1, const char* y1, const char* x2, const char* y2) {
        fill({{6, x1}, {7, y1}, {8, x2}, {9, y2}});
        command(1)->click();
    }
    void point(const char* x, const char* y) {
        fill({{10, x}, {11, y}});
        command(1)->click();
    }
    QStringList labelsShown() {
        QStringList out;
        for (const auto& l : picture()->labels()) out << l.text;
        return out;
    }
};

}  // namespace mx::test::geometrywindow
