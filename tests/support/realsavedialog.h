// The scripted platform with the real Qt save dialog and message boxes: the
// dialog is given a file name as a user types it, and every message box that
// shows, whether the program's own or one Qt's dialog shows by itself, is
// recorded in order and answered. Save As is then seen as the user sees it:
// which questions come, and in which order.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "testsupport.h"

namespace mx::test {

class RealSaveDialogPlatform : public ScriptedPlatform {
public:
    // Every message box shown, in order: "title | icon | buttons | text", the
    // buttons as "OK" or "Yes No, No the default".
    QStringList boxes;
    // The answer to each Yes/No box in turn; none left: No.
    QList<MessageAnswer> boxAnswers;

    QString saveFileName(QWidget* parent, const QString& filter) override {
        fileFilters << filter;
        const QString answer = saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
        bool typed = false;
        QTimer poller;
        QObject::connect(&poller, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) return answer_(box);
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return;
            // Shown again after a question was answered No: the user gives up.
            if (typed || answer.isEmpty()) return dialog->reject();
            typed = true;
            // Typed whole into the name box, as a user may type a path.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(answer);
            else
                dialog->selectFile(answer);
            // Accepted from an event of its own, so that this timer goes on
            // firing while a question of the dialog's waits for its answer.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        poller.start(20);
        return qt_.saveFileName(parent, filter);
    }

    MessageAnswer message(QWidget* parent, const QString& text, int style, const QString& title) override {
        messages << Message{text, style, title};
        QTimer poller;
        QObject::connect(&poller, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) answer_(box);
        });
        poller.start(20);
        return qt_.message(parent, text, style, title);
    }

private:
    void answer_(QMessageBox* box) {
        static const char* const icons[] = {"no icon", "information", "warning", "critical", "question"};
        const bool yesNo = box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
        QString buttons = QStringLiteral("OK");
        if (yesNo)
            buttons = QStringLiteral("Yes No, %1 the default")
                          .arg(box->defaultButton() == box->button(QMessageBox::No) ? QStringLiteral("No")
                                                                                      : QStringLiteral("Yes"));
        else if (box->standardButtons() != QMessageBox::Ok)
            buttons = QStringLiteral("other buttons");
        boxes << QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(box->windowTitle(), QString::fromLatin1(icons[int(box->icon())]), buttons, box->text());
        QAbstractButton* pressed = box->button(QMessageBox::Ok);
        if (yesNo) {
            const MessageAnswer a = boxAnswers.isEmpty() ? MessageAnswer::No : boxAnswers.takeFirst();
            pressed = box->button(a == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        }
        if (pressed)
            pressed->click();
        else
            box->reject();
    }

    QtPlatform qt_;
};

}  // namespace mx::test
