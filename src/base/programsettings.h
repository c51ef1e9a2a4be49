// The program-wide settings kept in Qt's settings store, read without
// widgets: the settings files (the calculator programs that Navigate >
// "Windows Calculator" tries are in base/calculatorprograms.h), and the four
// addresses the About window shows and opens. Each reader
// takes the store it reads, so any settings file is read as the program's own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "base/accesslist.h"
#include "base/injectedstep.h"
#include "base/pathwalk.h"

class QSettings;
class QTemporaryDir;
class QUrl;

namespace mx {

// The program's settings file: Mensurex/Mensurex.conf in the user's settings
// folder (~/.config), where Qt's settings store keeps the program's settings.
QString programSettingsPath();
// Where Qt's file dialogs keep their state (last folder, history, view):
// QtProject.conf in the same settings folder.
QString fileDialogStatePath();

// Why a settings file may not be read: empty when it may, being not made yet
// (as IniSettingsFile takes a first run's file) or a regular file within the
// bounds of every text file the program reads (at most kMaxTextFileBytes, no
// line longer than kMaxTextLineLength); otherwise the reason, as a sentence.
QString settingsFileRefusal(const QString& path);

// How a change of a settings file ended: stored, or why not, by kind, with
// the system's error where one is known and the reason as the user is told
// it. A caller decides by the kind, never by the reason's words.
struct SettingsChange {
    enum class Kind {
        Stored,         // written, and the disk confirmed it
        QtLockHeld,     // another program held Qt's lock past the wait
        QtLockNotMade,  // Qt's lock could not be made: code, or something other than a file at its names
        OwnLock,        // the program's own lock not had: held by another run past the wait, or not made
        Refused,        // the file or its path refused as it stands now, or replaced while it was changed
        NotWritten,     // the new text not written, or (stored) in place but not confirmed
    };
    Kind kind = Kind::Stored;
    bool stored = false;  // the new text is in place
    int code = 0;         // the system's error, where known (0: none, or not known)
    QString reason;       // why not, as a sentence or the system's reason; empty when stored

    explicit operator bool() const { return kind == Kind::Stored; }
    // Qt's lock refused it: another program held it past the wait, or it
    // could not be made. A Qt program of the user's own holds it, so the
    // user is told, where other failed saves may wait for the next.
    bool refusedForQtsLock() const { return kind == Kind::QtLockHeld || kind == Kind::QtLockNotMade; }
};

// A settings file in Qt's own INI text (Mensurex.conf, QtProject.conf),
// which Qt's settings code never opens itself: the file is read through the
// program's own reader (the checks and the link rule of every text file,
// base/boundedread.h), and Qt reads and writes that text in a folder of this
// run's own, where no one else can put anything in its place.
//
// A read or a change walks the path once (base/pathwalk.h) and does every
// step in the folder that walk reached: a change makes the folders missing
// on the way there, takes the program's own lock beside the file and then
// the lock Qt's settings take for it (so that another run, or any Qt
// program writing the file, waits for this change and this change for it),
// reads the file as it stands, and writes it through the program's own
// atomic writer, so that what the file holds is byte for byte what Qt's
// settings would have written there (keys, escapes and all). Nothing of the
// path is used as text after the walk: a link changed meanwhile cannot have
// one file read and another written, and whatever was put in the file's
// place between the read and the write is left as it is, never written
// through.
//
// A file not made yet is a first run's, wherever the walk finds it missing:
// the file itself, a folder on the way, or the target of a link of the
// user's (a dotfiles manager's link to a file it has not made yet); the
// first change makes it where the walk leads, the link staying a link.
class IniSettingsFile {
public:
    // workFolder: a private folder of the owner's, which outlives this one,
    // where Qt's settings keep the text; none, and a temporary folder of its
    // own is made when the file is first read.
    explicit IniSettingsFile(QString path, QString workFolder = {});
    ~IniSettingsFile();
    IniSettingsFile(const IniSettingsFile&) = delete;
    IniSettingsFile& operator=(const IniSettingsFile&) = delete;

    const QString& path() const { return path_; }
    // Reads the file (a missing one holds nothing); false with the reason
    // when it is refused, and nothing is then read, written or kept.
    bool read(QString* refusal = nullptr);
    // The values read, or as last written.
    const QSettings& values() const { return *values_; }
    // Makes edit's change to the file as it stands now: under the locks it is
    // read again (another run may have changed it since), edit changes those
    // values, and Qt's text of the result replaces the file. Not stored when
    // the file is now refused, a lock is not had in time, or the file cannot
    // be written; it is then left as it was.
    SettingsChange change(const std::function<void(QSettings&)>& edit);

    // How long a change waits for each lock (the program's own, then Qt's)
    // before it gives up: 5 seconds, or what a test sets (0 for the default).
    static void setLockWaitMs(int milliseconds);
    static int lockWaitMs();

    // What the file read (or last written) lets whom do; none for a file not made yet.
    const std::optional<FileAccess>& fileRead() const { return fileRead_; }
    // The first folder the walk to that file went through that another user
    // could have put a name in (WalkedPath::folderOpenToOthers); empty: none.
    const QString& folderOpenToOthers() const { return folderOpenToOthers_; }
    // Runs in every change on the values read under the locks, before the
    // edit, with what the file read lets whom do: a key that is not to be
    // written back as this user's is taken out there.
    void setChangeGuard(std::function<void(const std::optional<FileAccess>&, QSettings&)> guard) {
        changeGuard_ = std::move(guard);
    }

private:
    // Qt's settings over text, kept in a file of its own in the run's folder.
    std::unique_ptr<QSettings> settingsOver(const QByteArray& text, QString* error);
    // Keeps what the system says of the regular file at the walk's name now.
    void noteFile(const WalkedPath& file);

    QString path_;
    QString workFolder_;
    std::unique_ptr<QTemporaryDir> scratch_;
    int scratchFiles_ = 0;
    std::unique_ptr<QSettings> values_;
    // The file's owner, group, mode and access list, of the file read; none for a file not made yet.
    std::optional<FileAccess> fileRead_;
    QString folderOpenToOthers_;
    std::function<void(const std::optional<FileAccess>&, QSettings&)> changeGuard_;
};

// Test seam: while one lives, action runs in every IniSettingsFile::change
// after the file was read under its lock and before the new text is
// written, where another user could put something else in its place.
using InjectedBeforeSettingsWrite = InjectedStep<struct BeforeSettingsWrite>;

// The program's settings store, on its file alone (no other file of the
// settings folder is read in its place), read; nullptr when the file is
// refused, with the reason in *refusal, so that nothing reads or writes it.
std::unique_ptr<IniSettingsFile> openProgramSettings(QString* refusal = nullptr);

struct AboutLinks {
    QString webPage;       // WebPageAddress, opened as it stands
    QString downloadPage;  // DownloadPageAddress, opened as it stands
    QString contactMail;   // ContactMailAddress, opened after "mailto:"
    QString supportMail;   // SupportMailAddress, opened after "mailto:"

    friend bool operator==(const AboutLinks&, const AboutLinks&) = default;
};

// Settings keys.
inline const QString kWebPageAddressKey = QStringLiteral("WebPageAddress");
inline const QString kDownloadPageAddressKey = QStringLiteral("DownloadPageAddress");
inline const QString kContactMailAddressKey = QStringLiteral("ContactMailAddress");
inline const QString kSupportMailAddressKey = QStringLiteral("SupportMailAddress");

// The addresses used when the settings hold none.
AboutLinks defaultAboutLinks();

// The addresses in force: each setting trimmed, or its default when it is
// missing or empty.
AboutLinks aboutLinks(const QSettings& settings);
// The same from the program's own settings; the defaults when its file is refused.
AboutLinks aboutLinks();

// What a web address or a mail address of the About window opens.
QString webLinkTarget(const QString& address);
QString mailLinkTarget(const QString& address);

// True for the address schemes the program may hand to the desktop: http, https, mailto.
bool isOpenableUrl(const QUrl& url);

}  // namespace mx
