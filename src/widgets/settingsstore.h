// The settings files in Qt's own text: the program's settings store
// (Mensurex.conf) and the file dialogs' state (QtProject.conf). Each is read
// and written by the program's own file type (base/programsettings.h), never
// opened by Qt's code itself. A refused file is
// named once in a run, however often it is met: it is read at every use, and
// the one message already says that the program goes on without it. It is
// never read or written while refused; the program runs on the defaults.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QSettings;
class QWidget;

namespace mx {

class IniSettingsFile;

// The program's settings store, or nullptr when its file is refused (the
// first refusal of the run shown in a message naming the file, over parent).
std::unique_ptr<IniSettingsFile> programSettingsStore(QWidget* parent = nullptr);

// Makes edit's change to file (IniSettingsFile::change); whether it was
// made. A change refused for Qt's lock is told over parent, naming the file
// and the lock; another failed save is not, and the next change tries again.
bool changeSettings(IniSettingsFile& file, const std::function<void(QSettings&)>& edit, QWidget* parent);

// Keeps Qt's file dialogs off their state file itself for its lifetime: made
// before a file dialog or the printer dialog (whose button for printing to a
// file opens one), it reads QtProject.conf through the program's own file
// type, names it in a message when it is refused (once in a run), and lets
// the dialogs read and write their state in a scratch folder of their own,
// which goes when it does; what the dialogs changed there is then written
// to QtProject.conf through the same type (never while it is refused), and
// the settings folder in force before it is in force again.
class FileDialogStateGuard {
public:
    explicit FileDialogStateGuard(QWidget* parent);
    ~FileDialogStateGuard();
    FileDialogStateGuard(const FileDialogStateGuard&) = delete;
    FileDialogStateGuard& operator=(const FileDialogStateGuard&) = delete;

private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace mx
