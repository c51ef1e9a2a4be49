// The Qt implementation of the platform seam.
#include "widgets/platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "widgets/settingsstore.h"

namespace mx {

namespace {
QtPlatform g_qtPlatform;
Platform* g_platform = nullptr;
}  // namespace

Platform& Platform::get() { return g_platform ? *g_platform : g_qtPlatform; }

void Platform::set(Platform* p) { g_platform = p; }

MessageAnswer QtPlatform::message(QWidget* parent, const QString& text, int style,
                                  const QString& title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Messages quote file names and values: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style) {
    case StyleCritical:
    case StyleYesNoCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case StyleQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case StyleWarning:
    case StyleYesNoWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (style == StyleYesNoCritical || style == StyleYesNoWarning) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

void QtPlatform::beep() { QApplication::beep(); }

QString QtPlatform::openFileName(QWidget* parent, const QString& filter) {
    const FileDialogStateGuard state(parent);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtPlatform::saveFileName(QWidget* parent, const QString& filter) {
    const FileDialogStateGuard state(parent);
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtPlatform::printDialog(QWidget* parent, QPrinter& printer) {
    // Its button for printing to a file opens a file dialog of its own.
    const FileDialogStateGuard state(parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtPlatform::execDialog(QDialog& dialog) { return dialog.exec(); }

int QtPlatform::screenWidthPx() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int QtPlatform::screenHeightPx() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

bool QtPlatform::openUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) return false;
    return QDesktopServices::openUrl(url);
}

bool QtPlatform::startDetached(const QString& program) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, {});
}

void QtPlatform::quit(int exitCode) { QCoreApplication::exit(exitCode); }

MessageAnswer showMessage(const QString& text, int style, const QString& title, QWidget* parent) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Platform::get().message(parent, t, style, title);
}

void beep() { Platform::get().beep(); }

bool askReplaceFile(QWidget* parent, const QString& path) {
    const QFileInfo file(path);
    // A folder is no file to replace: the save itself says why it fails.
    if (!file.exists() || file.isDir()) return true;
    return showMessage(QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(file.fileName()),
                       StyleYesNoWarning, QStringLiteral("Save As"), parent) == MessageAnswer::Yes;
}

}  // namespace mx
