// Drives the sine-plate and polygon windows as a user does (type, pick, press
// Enter, use the menus) and reads back their controls and files.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "widgets/calculatorframe.h"
#include "widgets/windows.h"
#include "calculatorwindowdriver.h"
#include "base/globals.h"
#include "testsupport.h"

namespace mx::test {

using ShopCase = CalculatorWindowCase;

// The generic driver, with the shortcuts the shop windows' tests use: menus
// by name, typing into a given box, the focus. Each window's own driver names
// its controls.
struct ShopDriver : CalculatorWindowDriver {
    mx::CalculatorFrame* window = nullptr;

    // Shows the window as the main menu's button does; it becomes the active
    // one, so that its Enter and Ctrl shortcuts act.
    explicit ShopDriver(const char* form)
        : CalculatorWindowDriver(QLatin1String(form)), window(qobject_cast<mx::CalculatorFrame*>(widget())) {}

    using CalculatorWindowDriver::label;
    using CalculatorWindowDriver::type;
    QComboBox* combo() const { return list(); }
    QAction* action(const char* name) const { return window->action(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return window->menu(QLatin1String(name)); }
    bool enabled(const char* menuName) const { return menu(menuName)->menuAction()->isEnabled(); }

    // Replaces a box's text by typing, as a user who selected it all would.
    void type(QLineEdit* edit, const QString& text) const {
        activate();
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    void typeInList(const QString& text) const { type(combo()->lineEdit(), text); }
    void pressEnter() const {
        activate();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Return);
    }
    // A menu item by its Ctrl shortcut, as the keyboard gives it.
    void shortcut(Qt::Key key) const {
        activate();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, key, Qt::ControlModifier);
    }
    // The name of the control that has the focus, and whether its text is wholly selected.
    QString focusName() const {
        QWidget* w = QApplication::focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && qobject_cast<QComboBox*>(edit->parentWidget()))
            return edit->parentWidget()->objectName();
        return w ? w->objectName() : QString();
    }
    bool focusWhollySelected() const {
        QWidget* w = QApplication::focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (auto* list = qobject_cast<QComboBox*>(w)) edit = list->lineEdit();
        return edit && edit->selectedText() == edit->text();
    }
};

// Save As with an input typed but no result: refused with a beep. Then, once
// calculated: a cancelled dialog is silent, and a file in a missing folder is
// reported by name, leaving the caption to the title at the next calculation.
inline void checkSaveAsFailures(const ShopDriver& w, ScriptedPlatform& platform, const QString& missing,
                                const QString& title) {
    w.action("SaveFileAs")->trigger();
    QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral("The Form Has Not Been Completed!")});
    QCOMPARE(platform.messages.first().style, 0);
    QCOMPARE(platform.beeps, 1);
    platform.clearRecords();
    w.pressEnter();
    w.action("SaveFileAs")->trigger();
    QVERIFY(platform.messages.isEmpty());
    platform.saveFileAnswers << missing;
    w.action("SaveFileAs")->trigger();
    QCOMPARE(platform.messages.size(), 1);
    QVERIFY(platform.messages.first().text.contains(missing));
    QVERIFY(!QFile::exists(missing));
    w.pressEnter();
    QCOMPARE(w.window->windowTitle(), mx::kTitlePrefix + title);
}

}  // namespace mx::test
