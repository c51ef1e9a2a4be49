// Drives the bolt-circle window the way a user does (type, press Enter, tick
// the boxes, use the menus) and reads back its boxes, report and figure, all
// by the controls' names.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "widgets/calculatorframe.h"
#include "widgets/picturebox.h"
#include "widgets/windows.h"
#include "calculatorwindowdriver.h"
#include "testsupport.h"

namespace mx::test {

inline const QString kDeg = QString(QChar(0x00B0));

// Report lines as the tests write them, each followed by a line break.
inline QString reportText(const QStringList& lines) {
    QString out;
    for (const QString& line : lines) out += line + QLatin1Char('\n');
    return out;
}

// Every case starts in an empty current folder, with no window loaded and a
// scripted platform.
using BoltCircleCase = CalculatorWindowCase;

struct BoltCircleDriver {
    mx::CalculatorFrame* window = nullptr;

    BoltCircleDriver() {
        window = qobject_cast<mx::CalculatorFrame*>(mx::Windows::show(QStringLiteral("Form8")));
        if (window && !window->isActiveWindow()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window)) qWarning("Form8 never became active");
        }
    }

    template <typename T>
    T* get(const QString& name) const {
        return child<T>(window, name);
    }
    QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
    QLineEdit* centreXBox() const { return box(QStringLiteral("Text1")); }
    QLineEdit* centreYBox() const { return box(QStringLiteral("Text2")); }
    QLineEdit* diameterBox() const { return box(QStringLiteral("Text3")); }
    QLineEdit* holesBox() const { return box(QStringLiteral("Text4")); }
    QLineEdit* startAngleBox() const { return box(QStringLiteral("Text5")); }
    // The five inputs in the order they are typed: centre X and Y, diameter,
    // holes, start angle.
    QList<QLineEdit*> inputBoxes() const {
        return {centreXBox(), centreYBox(), diameterBox(), holesBox(), startAngleBox()};
    }
    QPlainTextEdit* report() const { return get<QPlainTextEdit>(QStringLiteral("Text6")); }
    QCheckBox* anglesOnlyCheck() const { return get<QCheckBox>(QStringLiteral("Check1")); }
    QCheckBox* addDmsCheck() const { return get<QCheckBox>(QStringLiteral("Check2")); }
    QLabel* unitLabel() const { return get<QLabel>(QStringLiteral("Label6")); }
    mx::PictureBox* picture() const { return get<mx::PictureBox>(QStringLiteral("Picture1")); }
    QAction* action(const char* name) const { return window->action(QLatin1String(name)); }
    QAction* unitsMenu() const { return window->menu(QStringLiteral("Units"))->menuAction(); }

    // Types into a box as a user does: click into it (the whole text is
    // selected) and type over it.
    void type(QLineEdit* b, const QString& text) const {
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }
    // Fills the five boxes (an entry of "-" is left as it is) and presses Enter.
    void calculate(const QStringList& inputs) const {
        const QList<QLineEdit*> boxes = inputBoxes();
        for (int i = 0; i < inputs.size(); ++i)
            if (inputs[i] != QLatin1String("-")) type(boxes[i], inputs[i]);
        pressEnter();
    }
    void pressEnter() const {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window, Qt::Key_Return);
    }
    void click(QCheckBox* box) const { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    QList<mx::PictureBox::Op> ops(mx::PictureBox::Op::Kind kind) const {
        QList<mx::PictureBox::Op> out;
        for (const auto& op : picture()->ops())
            if (op.kind == kind) out << op;
        return out;
    }
    // The figure holds only the empty dash-dot circle.
    bool figureIsEmptyCircle() const {
        const auto& all = picture()->ops();
        return all.size() == 1 && all[0].kind == mx::PictureBox::Op::Circle && all[0].radius == 1400 &&
               all[0].style == mx::PictureBox::LineStyle::DashDot;
    }
    // The box has the focus with its whole text selected.
    bool focusedWithAllSelected(QLineEdit* b) const {
        return QApplication::focusWidget() == b && b->selectedText() == b->text() &&
               (b->text().isEmpty() || b->hasSelectedText());
    }
};

}  // namespace mx::test
