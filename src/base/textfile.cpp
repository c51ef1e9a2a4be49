// Reading and writing the program's Windows-1252 text files.
#include "base/textfile.h"

#include "base/accesslist.h"
#include "base/descriptorpath.h"
#include "base/systemtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace mx {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes it leaves undefined,
// which are kept as the control character of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

bool holdsInCp1252(const QString& text) { return fromCp1252(toCp1252(text)) == text; }

namespace {
// Every byte is one character: the string is sized once and filled in place.
QString decodeCp1252(const char* bytes, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t high = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(0);
        to[i] = QChar(high ? high : char16_t(b));
    }
    return out;
}
}  // namespace

QString fromCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }

namespace {

// The failure each test seam puts in, by InjectedFault; 0 for none.
std::array<int, 7> g_injected{};

int injected(InjectedFault step) { return g_injected[size_t(step)]; }

bool fail(QString* error, ReadFailure* failure, ReadFailure kind, const QString& reason) {
    if (error) *error = reason;
    if (failure) *failure = kind;
    return false;
}

// Reads the whole of a regular file of at most kMaxTextFileBytes, at the
// end of a walk. What stands there is looked at first without being opened,
// so that a pipe or a device is refused before anything opens it (opening a
// pipe would let a writer waiting in its own open go on, and lose its data);
// then the name is looked at again in the walk's folder, the same way (a
// caller that walked before it took the file's lock reads the file another
// run left there since, not the one that run replaced), and the file of
// that look is opened through its descriptor, without waiting: a pipe or
// another file put at the name meanwhile is not what is opened (where the
// system shows no descriptor names, the name is opened, and another file
// found there is never read: openLookedAt). Checked again, and only then
// read.
std::optional<QByteArray> readBoundedFile(const WalkedPath& file, QString* error, ReadFailure* failure,
                                          struct stat* readInfo) {
    const auto refusedKind = [&](mode_t mode) {
        if (S_ISLNK(mode))
            fail(error, failure, ReadFailure::RefusedLink,
                 QStringLiteral("It is a link, and Mensurex reads this file only as the file itself."));
        else if (S_ISDIR(mode))
            fail(error, failure, ReadFailure::CannotOpen, systemError(EISDIR));
        else
            fail(error, failure, ReadFailure::NotRegularFile, QStringLiteral("It is not a regular file."));
        return std::nullopt;
    };
    if (!file.exists()) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(ENOENT));
        return std::nullopt;
    }
    if (!S_ISREG(file.info.st_mode)) return refusedKind(file.info.st_mode);
    const OwnedFd looked(::openat(file.folder.get(), file.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat there {};
    if (!looked.valid() || ::fstat(looked.get(), &there) != 0) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    if (!S_ISREG(there.st_mode)) return refusedKind(there.st_mode);
    InjectedBeforeReadOpen::reached();
    bool another = false;
    const OwnedFd opened = openLookedAt(file.folder.get(), file.name, looked.get(), &another);
    if (!opened.valid()) {
        if (errno == ELOOP) return refusedKind(S_IFLNK);
        fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    const int fd = opened.get();
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) return refusedKind(info.st_mode);
    if (another) {
        fail(error, failure, ReadFailure::CannotOpen,
             QStringLiteral("Another file took its name as Mensurex opened it; nothing of it was read."));
        return std::nullopt;
    }
    // A regular file: its reads wait on the disk as any file's do.
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        fail(error, failure, ReadFailure::TooLarge,
             QStringLiteral("It holds more than %1 MiB; Mensurex reads no file that large.")
                 .arg(kMaxTextFileBytes / (1024 * 1024)));
        return std::nullopt;
    };
    if (info.st_size > kMaxTextFileBytes) return tooLarge();
    // The file may grow while it is read: never more than the limit and one byte.
    QByteArray data;
    data.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > kMaxTextFileBytes) return tooLarge();
            data.resize(std::min<qsizetype>(data.size() * 2, kMaxTextFileBytes + 1));
        }
        const ssize_t n = ::read(fd, data.data() + used, static_cast<size_t>(data.size() - used));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        used += n;
    }
    if (used > kMaxTextFileBytes) return tooLarge();
    data.truncate(used);
    if (readInfo) *readInfo = info;
    return data;
}

// Writes the whole of data to the temporary file past Qt's buffer, so that
// the system's own error is seen and kept: a full disk or a size limit may
// show at any write. The system's error where it failed; 0 where it did not.
int writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    return injected(InjectedFault::Write);
}

// A new file renamed into place is only on the disk once its folder is: a
// power cut before that can bring back the old file, or none, after the save
// was reported done.
// The system's error where the sync failed; 0 where it did not.
int syncFolder(const WalkedPath& file) {
    const int fd = ::openat(file.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may write but not read cannot be opened to sync it;
    // the new file is in place, as well as the system keeps it.
    if (fd < 0) return 0;
    const OwnedFd closer(fd);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
    return injected(InjectedFault::FolderSync);
}

}  // namespace

ReadFailure readFailure(const WalkRefusal& refused) {
    switch (refused.failure) {
    case WalkFailure::None: return ReadFailure::None;
    case WalkFailure::System: return ReadFailure::CannotOpen;
    default: return ReadFailure::RefusedLink;
    }
}

std::optional<QString> otherEncoding(const QStringList& lines, const QString& ownEncoding, bool takesUtf8Mark) {
    const QString saveAs = QStringLiteral("save it as %1 text.").arg(ownEncoding);
    if (!lines.isEmpty()) {
        // Each mark as its bytes read one character each; the UTF-32 marks
        // first, since the little-endian one begins with UTF-16's.
        using namespace std::string_view_literals;
        static constexpr struct {
            std::u16string_view mark;
            const char* encoding;
        } marks[] = {
            {u"\xFF\xFE\0\0"sv, "UTF-32"}, {u"\0\0\xFE\xFF"sv, "UTF-32"}, {u"\xEF\xBB\xBF"sv, "UTF-8"},
            {u"\xFF\xFE"sv, "UTF-16"},     {u"\xFE\xFF"sv, "UTF-16"},
        };
        for (const auto& m : marks) {
            if (!lines.front().startsWith(QStringView(m.mark.data(), qsizetype(m.mark.size())))) continue;
            if (takesUtf8Mark && std::string_view(m.encoding) == "UTF-8") break;
            return QStringLiteral("It was saved as %1 (it begins with a byte-order mark); ")
                       .arg(QLatin1String(m.encoding)) +
                   saveAs;
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QChar(u'\0')))
            return QStringLiteral("Line %1 holds a NUL byte, which no text file holds; ").arg(i + 1) + saveAs;
    return std::nullopt;
}

std::optional<QStringList> textLinesFromBytes(const QByteArray& data, QString* error, ReadFailure* failure) {
    QStringList lines;
    if (failure) *failure = ReadFailure::None;
    if (data.isEmpty()) return lines;
    const char* const bytes = data.constData();
    const qsizetype size = data.size();
    qsizetype start = 0;
    while (start < size) {
        // A line ends at CR LF, at a bare LF or at a lone CR (files saved by
        // old Macintosh programs); CR LF is one line end, not two.
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        const qsizetype length = end - start;
        if (length > kMaxTextLineLength) {
            fail(error, failure, ReadFailure::LineTooLong,
                 QStringLiteral("Line %1 holds more than %2 characters, more than a text box holds.")
                     .arg(lines.size() + 1)
                     .arg(kMaxTextLineLength));
            return std::nullopt;
        }
        lines << decodeCp1252(bytes + start, length);
        // A final line end ends the last line; it does not start an empty one.
        start = end + 1;
        if (end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n') ++start;
    }
    return lines;
}

std::optional<QStringList> readWalkedTextLines(const WalkedPath& file, QString* error, ReadFailure* failure,
                                               struct stat* read) {
    if (failure) *failure = ReadFailure::None;
    const auto data = readBoundedFile(file, error, failure, read);
    if (!data) return std::nullopt;
    return textLinesFromBytes(*data, error, failure);
}

namespace {

std::optional<QStringList> readWalking(const QString& path, LastLink last, QString* error, ReadFailure* failure) {
    if (failure) *failure = ReadFailure::None;
    WalkRefusal refused;
    const std::optional<WalkedPath> file = walkPath(path, last, &refused);
    if (!file) {
        fail(error, failure, readFailure(refused), refused.reason);
        return std::nullopt;
    }
    return readWalkedTextLines(*file, error, failure);
}

}  // namespace

std::optional<QStringList> readTextLines(const QString& path, QString* error, ReadFailure* failure) {
    return readWalking(path, LastLink::Followed, error, failure);
}

std::optional<QStringList> readWorkTextLines(const QString& path, QString* error, ReadFailure* failure) {
    return readWalking(path, LastLink::Kept, error, failure);
}

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += toCp1252(line);
        data += "\r\n";
    }
    return data;
}

QString folderNotWritable(const QString& folder, const QString& reason) {
    return QStringLiteral("The folder \"%1\" is not writable (%2).").arg(QDir::toNativeSeparators(folder), reason);
}

QString replaceFailure(const WalkedPath& file, int code) {
    if (code != EPERM && code != EACCES && code != EROFS) return systemError(code);
    // A folder this user may not write into refuses every name in it, the
    // user's own too: that is the cause, whoever owns what stands there.
    if (::faccessat(file.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return folderNotWritable(QFile::decodeName(file.folderPath), systemError(code));
    // In a folder with the sticky bit, only the owner of a name (or of the
    // folder) may replace it.
    struct stat folderInfo {}, there {};
    if (code != EROFS && ::fstat(file.folder.get(), &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX) &&
        ::fstatat(file.folder.get(), file.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to %2; in this folder only its owner may replace it.")
            .arg(QFile::decodeName(file.name), userName(there.st_uid));
    return systemError(code);
}

QString replaceFailure(const QString& path, int code) {
    const std::optional<WalkedPath> file = walkPath(path, LastLink::Kept);
    return file ? replaceFailure(*file, code) : systemError(code);
}

namespace {

// The longest name the system gives a file.
constexpr qsizetype kMaxNameBytes = NAME_MAX;

// What the new file's name begins with: the name and the infix, as long as
// the whole fits in a name; else the name cut short, so that a file of any
// name the system takes can be saved. Cut before a UTF-8 letter, not in it.
QByteArray leftoverStem(const QByteArray& name) {
    const qsizetype room = kMaxNameBytes - qsizetype(sizeof kLeftoverInfix - 1) - kLeftoverRandomCharacters;
    if (name.size() <= room) return name + kLeftoverInfix;
    qsizetype cut = room;
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.left(cut) + kLeftoverInfix;
}

}  // namespace

bool isLeftoverName(const QByteArray& entry, const QByteArray& name) {
    // A name cut short begins the new files of every name that begins as it
    // does: those are never taken for leftovers of this one.
    const QByteArray fixed = leftoverStem(name);
    if (!fixed.startsWith(name + kLeftoverInfix)) return false;
    if (entry.size() != fixed.size() + kLeftoverRandomCharacters || !entry.startsWith(fixed)) return false;
    for (qsizetype i = fixed.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

namespace {

// The mode the system gives a new file made with 0666 in the folder: the
// user's file-creation mask applied, or in a folder with a default access
// list, that list's instead (which the mask does not touch). Not worked
// out from either but seen on a file made for the purpose: one with no
// name where the file system makes such files, else an empty one beside
// the new file, removed at once.
mode_t newFileMode(int folder, const QByteArray& beside) {
    OwnedFd probe(::openat(folder, ".", O_WRONLY | O_TMPFILE | O_EXCL | O_CLOEXEC, 0666));
    QByteArray named;
    if (!probe.valid()) {
        // (Cut into the random letters where the name is as long as names go.)
        named = beside.left(kMaxNameBytes - 5) + ".mode";
        probe = OwnedFd(::openat(folder, named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    }
    struct stat info {};
    const bool known = probe.valid() && ::fstat(probe.get(), &info) == 0;
    if (probe.valid() && !named.isEmpty()) ::unlinkat(folder, named.constData(), 0);
    return known ? info.st_mode & 0777 : 0600;
}

// Makes the new file beside the name, named after it with the leftover infix
// and random letters and digits; never over anything already there, and
// with mode 0600, so that nobody else can open it while it is written. It
// is made under the system's lock of its own, which marks a save in
// progress: the lock goes only with the file's last descriptor, when the
// save is done or its run ends, so a leftover sweep of another run
// (ProgramFile::removeLeftovers) passes over a run stalled or stopped in
// its save and removes what a killed run left.
int makeNewFileBeside(const WalkedPath& file, QByteArray* temporary) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray fixed = leftoverStem(file.name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = fixed;
        for (int i = 0; i < kLeftoverRandomCharacters; ++i)
            *temporary += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::openat(file.folder.get(), temporary->constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // (Where the lock is refused, the sweep's own age test still keeps
        // a fresh file.)
        if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether this process is known not to be in the group: neither its own
// group nor one of its others, as the system lists them.
bool knownNotInGroup(gid_t group) {
    if (::getegid() == group) return false;
    const int count = ::getgroups(0, nullptr);
    if (count < 0) return false;
    std::vector<gid_t> groups(size_t(count) + 1);
    const int listed = ::getgroups(int(groups.size()), groups.data());
    return listed >= 0 && std::find(groups.begin(), groups.begin() + listed, group) == groups.begin() + listed;
}

// What the old file's own group could do: its entry in the access list,
// which the mode's group bits (the list's mask) cut; the group bits alone
// for a file with no list, and where the list could not be told (the most
// its entry could give).
mode_t groupRights(const struct stat& old, const std::optional<QByteArray>& list) {
    const mode_t bits = (old.st_mode >> 3) & 07;
    const auto entries = list && !list->isEmpty() ? accessEntries(*list) : std::nullopt;
    const auto own = entries ? entryRights(*entries, AccessEntry::FileGroup) : std::nullopt;
    return own ? *own & bits : bits;
}

// Gives the new file the owner and group of the file it replaces, as far as
// the system lets this user: root keeps both, a member of the old file's
// group keeps the group (the owner becomes this user, as for any file a user
// makes). Without it the folder's next reader, the owner or the group the
// file was shared with, could be shut out of the file. Empty when kept, or
// when the old group had no right that others lack (groupHad, what it could
// do: so that nobody lost anything); else a sentence saying which group the
// file now has, and why.
QString keepGroup(int fd, const QByteArray& name, const struct stat& old, mode_t groupHad) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return {};
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return {};
    const auto changeOwner = [fd](uid_t owner, gid_t group) {
        if (const int code = injected(InjectedFault::GroupChange)) {
            errno = code;
            return false;
        }
        return ::fchown(fd, owner, group) == 0;
    };
    if (changeOwner(old.st_uid, old.st_gid)) return {};
    if (made.st_gid == old.st_gid) return {};
    if (changeOwner(uid_t(-1), old.st_gid)) return {};
    const int code = errno;
    // Unsaid where the group lost nothing: it could do no more than others.
    if ((groupHad & ~old.st_mode & 07) == 0) return {};
    const QString now = QStringLiteral("%1 now belongs to the group \"%2\", not \"%3\" as before")
                            .arg(QFile::decodeName(name), groupName(made.st_gid), groupName(old.st_gid));
    if (code == EPERM && knownNotInGroup(old.st_gid))
        return now +
               QStringLiteral(": %1 is not a member of \"%2\".").arg(userName(::geteuid()), groupName(old.st_gid));
    return now + QStringLiteral(" (%1).").arg(systemError(code));
}

// Gives the new file the access list of the file it replaces, as a copy
// that keeps its mode does. Where the new file's file system takes none,
// the group gets no more than the old list gave it (the old mode's group
// bits are the list's mask, which may give the group more), and the
// sentence returned says the list was lost; empty when kept. Where the old
// list could not be read (nullopt; unreadable, the system's reason), the
// file is taken to have had one: its group, whose entry is not known, gets
// nothing.
QString keepAccessList(int fd, const QByteArray& name, const struct stat& old, const std::optional<QByteArray>& list,
                       int unreadable, mode_t* mode) {
    if (list && list->isEmpty()) return {};
    if (!list) {
        *mode &= ~mode_t(070);
        return QStringLiteral("%1 may have lost its access control list, which could not be read (%2): its group "
                              "has no rights in it now, and the users and groups a list named have only what others "
                              "have.")
            .arg(QFile::decodeName(name), systemError(unreadable));
    }
    int code = injected(InjectedFault::AccessListChange);
    if (code == 0) {
        if (giveAccessList(fd, *list)) return {};
        code = errno;
    }
    *mode &= ~mode_t(070) | (groupRights(old, list) << 3);
    return QStringLiteral("%1 lost its access control list (%2): the users and groups it named have only what "
                          "others have now.")
        .arg(QFile::decodeName(name), systemError(code));
}

// The owner, group and access list of the file replaced, kept as far as
// the system lets this user (keepGroup, keepAccessList); *mode is what the
// new file is then to be given. What could not be kept goes in the
// outcome's groupLost and listLost; both stay empty where nothing was lost.
void keepOwnership(int fd, const WalkedPath& file, const struct stat& old, mode_t* mode, SaveOutcome* outcome) {
    int unreadable = 0;
    const std::optional<QByteArray> list = accessListAt(file.folder.get(), file.name, old, &unreadable);
    outcome->groupLost = keepGroup(fd, file.name, old, groupRights(old, list));
    outcome->listLost = keepAccessList(fd, file.name, old, list, unreadable, mode);
}

// Puts data in the walked name's place atomically: a new file beside it (so
// the rename stays on one file system), every write and the close checked,
// then renamed over the name, which replaces the name whatever stands there
// and follows no link. The new file gets the owner, group and access list (keepOwnership)
// and the permissions of a regular file it replaces, without the
// set-user-ID, set-group-ID and sticky bits (a file this run writes is no
// program to run with its owner's rights), or those the system gives any
// new file in the folder (newFileMode: the new file, made private, has the
// folder's default list already, and the mode opens it as far as the list
// lets a new file be opened); only once it is written. A file system that
// holds no mode leaves it as private as it was made. Synced to the disk,
// the new file and its folder, when asked. A group or list that could not
// be kept is told in the outcome: the save is made all the same.
SaveOutcome replaceFile(const WalkedPath& file, const QByteArray& data, Durability durability) {
    const int folder = file.folder.get();
    QByteArray temporary;
    const int fd = makeNewFileBeside(file, &temporary);
    if (fd < 0) {
        const int code = errno;
        return SaveOutcome::notSaved(replaceFailure(file, code), code);
    }
    // The mark of the save in progress, held on a second descriptor until
    // the new file is in place: the close checked below would let it go.
    const OwnedFd marked(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    struct stat old {};
    const bool replacing =
        ::fstatat(folder, file.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    mode_t mode = replacing ? old.st_mode & 0777 : newFileMode(folder, temporary);
    SaveOutcome outcome;
    int code = writeAll(fd, data);
    // The owner first: a change of owner may clear mode bits.
    if (code == 0 && replacing) keepOwnership(fd, file, old, &mode, &outcome);
    if (code == 0 && injected(InjectedFault::ModeChange) == 0) (void)::fchmod(fd, mode);
    if (code == 0 && durability == Durability::Synced) {
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
        code = synced ? injected(InjectedFault::FileSync) : errno;
    }
    if (::close(fd) != 0 && code == 0) code = errno;
    QString refusal = code != 0 ? systemError(code) : QString();
    if (code == 0) InjectedBeforeRename::reached();
    if (code == 0 && ::renameat(folder, temporary.constData(), folder, file.name.constData()) != 0) {
        code = errno;
        refusal = replaceFailure(file, code);
    }
    if (code != 0) {
        ::unlinkat(folder, temporary.constData(), 0);
        return SaveOutcome::notSaved(refusal, code);
    }
    // The new file is in place already: only whether it lasts is in doubt.
    outcome.code = durability == Durability::Synced ? syncFolder(file) : 0;
    outcome.kind = outcome.code == 0 ? SaveOutcome::Kind::Saved : SaveOutcome::Kind::SavedNotConfirmed;
    return outcome;
}

// What a writer says before it makes anything where every folder refuses
// new files (the test seam); nullopt where it may go on.
std::optional<SaveOutcome> refusedByInjectedFolder() {
    if (const int code = injected(InjectedFault::ReadOnlyFolder)) return SaveOutcome::notSaved(systemError(code), code);
    return std::nullopt;
}

SaveOutcome writeWalking(const QString& path, LastLink last, const QByteArray& bytes, Durability durability) {
    if (auto refused = refusedByInjectedFolder()) return *refused;
    WalkRefusal refused;
    const std::optional<WalkedPath> file = walkPath(path, last, &refused);
    if (!file) return SaveOutcome::notSaved(refused.reason, refused.code);
    return replaceFile(*file, bytes, durability);
}

}  // namespace

QString saveMessage(const SaveOutcome& outcome) {
    if (!outcome.stored()) return outcome.refusal;
    QString rights = outcome.groupLost;
    if (!rights.isEmpty() && !outcome.listLost.isEmpty()) rights += u' ';
    rights += outcome.listLost;
    if (outcome.confirmed()) return rights.isEmpty() ? QString() : QStringLiteral("The change was stored, but ") + rights;
    const QString unconfirmed =
        QStringLiteral("The change was stored, but the disk did not confirm it (%1); it may not survive a power cut.")
            .arg(systemError(outcome.code));
    return rights.isEmpty() ? unconfirmed : unconfirmed + u' ' + rights;
}

SaveOutcome writeWalkedTextLines(const WalkedPath& file, const QStringList& lines, Durability durability) {
    return writeWalkedFileBytes(file, textFileBytes(lines), durability);
}

SaveOutcome writeWalkedFileBytes(const WalkedPath& file, const QByteArray& bytes, Durability durability) {
    if (auto refused = refusedByInjectedFolder()) return *refused;
    return replaceFile(file, bytes, durability);
}

SaveOutcome writeTextLines(const QString& path, const QStringList& lines) {
    // Written where a link leads, the link staying a link; a link the rule
    // for shared folders does not follow is refused.
    return writeWalking(path, LastLink::Followed, textFileBytes(lines), Durability::Synced);
}

SaveOutcome writeWorkTextLines(const QString& path, const QStringList& lines) {
    return writeWalking(path, LastLink::Kept, textFileBytes(lines), Durability::NotSynced);
}

bool touchFile(WalkedPath& file, QString* error) {
    if (file.exists()) return true;
    if (injected(InjectedFault::ReadOnlyFolder) != 0) {
        if (error) *error = systemError(injected(InjectedFault::ReadOnlyFolder));
        return false;
    }
    // Empty: nothing in it for anyone to read, so made as any new file is.
    const int fd = ::openat(file.folder.get(), file.name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {  // EEXIST: made meanwhile
        if (error) *error = systemError(errno);
        return false;
    }
    // What stands at the name now, looked at as the walk looks at a name.
    OwnedFd there(::openat(file.folder.get(), file.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (there.valid() && ::fstat(there.get(), &info) == 0) {
        file.file = std::move(there);
        file.info = info;
    }
    return true;
}

bool touchFile(const QString& path, QString* error) {
    WalkRefusal refused;
    std::optional<WalkedPath> file = walkPath(path, LastLink::Kept, &refused);
    if (!file) {
        if (error) *error = refused.reason;
        return false;
    }
    return touchFile(*file, error);
}

bool folderTakesNewFiles(const WalkedPath& file, QString* error) {
    int code = injected(InjectedFault::ReadOnlyFolder);
    // A new file needs the right to write into the folder and to pass through it.
    if (code == 0 && ::faccessat(file.folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0) return true;
    if (code == 0) code = errno;
    if (error) *error = systemError(code);
    return false;
}

bool folderTakesNewFiles(const QString& path, QString* error) {
    if (injected(InjectedFault::ReadOnlyFolder) == 0) {
        WalkRefusal refused;
        const std::optional<WalkedPath> file = walkPath(path, LastLink::Kept, &refused);
        if (!file) {
            if (error) *error = systemError(refused.code);
            return false;
        }
        return folderTakesNewFiles(*file, error);
    }
    if (error) *error = systemError(injected(InjectedFault::ReadOnlyFolder));
    return false;
}

InjectedFailure::InjectedFailure(InjectedFault step, int systemError) : step_(step), previous_(injected(step)) {
    g_injected[size_t(step)] = systemError;
}

InjectedFailure::~InjectedFailure() { g_injected[size_t(step_)] = previous_; }

}  // namespace mx
