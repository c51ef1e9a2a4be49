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
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "widgets/settingsstore.h"

namespace mx {

namespace {
QtPlatform g_qtPlatform;
Platform* g_platform = nullptr;

// The modal loops of the program's dialogs and message boxes, and an end of
// the program asked for while one of them ran.
struct ModalLoops {
    int running = 0;
    bool endAsked = false;
    std::function<void()> programEnd;
};

ModalLoops& modalLoops() {
    static ModalLoops loops;
    return loops;
}

// Cancels every modal dialog up, the innermost first: each loop returns as
// soon as the one inside it has.
void cancelModalDialogs() {
    QPointer<QWidget> previous;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == previous) break;  // it would not go: leave the rest be
        previous = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
    }
}

void runProgramEnd() {
    ModalLoops& loops = modalLoops();
    if (!loops.endAsked || loops.running > 0) return;
    // The end may show messages of its own (settings not saved): they are shown.
    loops.endAsked = false;
    if (loops.programEnd) loops.programEnd();
}

// Watches, while a modal loop runs, for a quit of the application or a close
// of one of the program's windows (a desktop's logout closes them all). Either
// is held back until the loops have returned; the dialogs themselves, and the
// menus that pop up over them, close as they always do.
class EndDuringModalLoop : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            askEnd();
            return true;
        }
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowType() != Qt::Popup &&
                window->windowModality() == Qt::NonModal) {
                event->ignore();
                askEnd();
                return true;
            }
        }
        return false;
    }

private:
    static void askEnd() {
        modalLoops().endAsked = true;
        cancelModalDialogs();
    }
};

// One modal loop of the Qt platform, counted for as long as it runs. The
// watch is on only while some loop runs.
class ModalLoopScope {
public:
    ModalLoopScope() {
        if (modalLoops().running++ == 0) QCoreApplication::instance()->installEventFilter(&watch());
    }
    ~ModalLoopScope() {
        if (--modalLoops().running > 0) return;
        QCoreApplication::instance()->removeEventFilter(&watch());
        // From the event loop, once the code that waited for the dialog has gone on.
        if (modalLoops().endAsked) QTimer::singleShot(0, QCoreApplication::instance(), runProgramEnd);
    }
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;

    // An end is waiting: a new dialog is cancelled without being shown.
    static bool cancelled() { return modalLoops().endAsked; }

private:
    static EndDuringModalLoop& watch() {
        static EndDuringModalLoop filter;
        return filter;
    }
};
}  // namespace

void setProgramEnd(std::function<void()> end) { modalLoops().programEnd = std::move(end); }

Platform& Platform::get() { return g_platform ? *g_platform : g_qtPlatform; }

void Platform::set(Platform* p) { g_platform = p; }

MessageAnswer QtPlatform::message(QWidget* parent, const QString& text, int style,
                                  const QString& title) {
    const bool yesNo = style == StyleYesNoCritical || style == StyleYesNoWarning;
    if (ModalLoopScope::cancelled()) return yesNo ? MessageAnswer::No : MessageAnswer::Ok;
    const ModalLoopScope loop;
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
    if (yesNo) {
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
    if (ModalLoopScope::cancelled()) return {};
    const ModalLoopScope loop;
    const FileDialogStateGuard state(parent);
    // The guard's message naming a refused state file is where a quit may have come.
    if (ModalLoopScope::cancelled()) return {};
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtPlatform::saveFileName(QWidget* parent, const QString& filter) {
    if (ModalLoopScope::cancelled()) return {};
    const ModalLoopScope loop;
    const FileDialogStateGuard state(parent);
    if (ModalLoopScope::cancelled()) return {};
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtPlatform::printDialog(QWidget* parent, QPrinter& printer) {
    if (ModalLoopScope::cancelled()) return false;
    const ModalLoopScope loop;
    // Its button for printing to a file opens a file dialog of its own.
    const FileDialogStateGuard state(parent);
    if (ModalLoopScope::cancelled()) return false;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtPlatform::execDialog(QDialog& dialog) {
    if (ModalLoopScope::cancelled()) {
        // Closed as a Cancel closes it, so its owner hears of it the same way.
        dialog.reject();
        return QDialog::Rejected;
    }
    const ModalLoopScope loop;
    return dialog.exec();
}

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
    // A quit during a message before the start ends the program with nothing started.
    if (ModalLoopScope::cancelled()) return false;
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
