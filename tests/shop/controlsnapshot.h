// Everything a user sees in a window's controls, as one list of lines, so
// that a test can tell that a command left the window exactly as it was.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace mx::test {

inline QStringList controlsSnapshot(const QWidget* window) {
    QStringList state{QStringLiteral("caption: ") + window->windowTitle()};
    const auto shown = [](const QWidget* w) { return w->isHidden() ? QStringLiteral(" (hidden)") : QString(); };
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<const QComboBox*>(box->parentWidget())) continue;  // the list's own text below
        state << box->objectName() + QStringLiteral(": ") + box->text() + shown(box);
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        state << list->objectName() + QStringLiteral(": ") + list->currentText();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            state << button->objectName() + (button->isChecked() ? QStringLiteral(": on") : QStringLiteral(": off")) +
                         (button->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    for (const QPlainTextEdit* report : window->findChildren<QPlainTextEdit*>())
        state << report->objectName() + QStringLiteral(": ") + report->toPlainText();
    for (const QLabel* label : window->findChildren<QLabel*>())
        state << label->objectName() + QStringLiteral(": ") + label->text() + shown(label);
    return state;
}

}  // namespace mx::test
