// Reading and writing the program's Windows-1252 text files.
#include "base/textfile.h"

#include "base/programfiles.h"
#include "base/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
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

int g_injectedWriteError = 0;
int g_injectedFolderError = 0;
int g_injectedFolderSyncError = 0;

bool fail(QString* error, ReadFailure* failure, ReadFailure kind, const QString& reason) {
    if (error) *error = reason;
    if (failure) *failure = kind;
    return false;
}

// Reads the whole of a regular file of at most kMaxTextFileBytes. Opened
// without blocking, so that a pipe or a device is recognised (and refused)
// before anything waits on it; and never through a link in its last part:
// the links the rule follows were followed before, and one put in their
// place since is refused.
std::optional<QByteArray> readBoundedFile(const QString& path, QString* error, ReadFailure* failure) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP)
            fail(error, failure, ReadFailure::RefusedLink,
                 QStringLiteral("It is a link, and Mensurex reads this file only as the file itself."));
        else
            fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        fail(error, failure, ReadFailure::CannotOpen, systemError(EISDIR));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(error, failure, ReadFailure::NotRegularFile, QStringLiteral("It is not a regular file."));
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
    return data;
}

// Writes the whole of data to the temporary file past Qt's buffer, so that
// the system's own error is seen and kept: a full disk or a size limit may
// show at any write.
bool writeAll(int fd, const QByteArray& data, QString* error) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = systemError(n < 0 ? errno : EIO);
            return false;
        }
        done += n;
    }
    if (g_injectedWriteError != 0) {
        if (error) *error = systemError(g_injectedWriteError);
        return false;
    }
    return true;
}

// A new file renamed into place is only on the disk once its folder is: a
// power cut before that can bring back the old file, or none, after the save
// was reported done. path is the file as written (links followed).
bool syncFolderOf(const QString& path, QString* error) {
    const QByteArray folder = folderOf(QFile::encodeName(path));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may write but not read cannot be opened to sync it;
    // the new file is in place, as well as the system keeps it.
    if (fd < 0) return true;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    int code = errno;
    if (ok && g_injectedFolderSyncError != 0) {
        ok = false;
        code = g_injectedFolderSyncError;
    }
    // The new file is in place already: only whether it lasts is in doubt.
    if (!ok && error)
        *error = QStringLiteral("The change was stored, but the disk did not confirm it (%1); it may not survive "
                                "a power cut.")
                     .arg(systemError(code));
    ::close(fd);
    return ok;
}

}  // namespace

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

std::optional<QStringList> readTextLines(const QString& path, QString* error, ReadFailure* failure) {
    if (failure) *failure = ReadFailure::None;
    QString refusal;
    const std::optional<QString> target = followedPath(path, &refusal);
    if (!target) {
        fail(error, failure, ReadFailure::RefusedLink, refusal);
        return std::nullopt;
    }
    const auto data = readBoundedFile(*target, error, failure);
    if (!data) return std::nullopt;
    return textLinesFromBytes(*data, error, failure);
}

std::optional<QStringList> readWorkTextLines(const QString& path, QString* error, ReadFailure* failure) {
    if (failure) *failure = ReadFailure::None;
    const auto data = readBoundedFile(path, error, failure);
    if (!data) return std::nullopt;
    return textLinesFromBytes(*data, error, failure);
}

QByteArray textFileBytes(const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += toCp1252(line);
        data += "\r\n";
    }
    return data;
}

QString replaceFailure(const QString& path, int code) {
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = folderOf(native);
    struct stat folderInfo {}, there {};
    if ((code == EPERM || code == EACCES) && ::stat(folder.constData(), &folderInfo) == 0 &&
        (folderInfo.st_mode & S_ISVTX) && ::lstat(native.constData(), &there) == 0 && there.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to %2; in this folder only its owner may replace it")
            .arg(QFileInfo(path).fileName(), userName(there.st_uid));
    if ((code == EACCES || code == EPERM || code == EROFS) && ::access(folder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("The folder \"%1\" is not writable (%2).")
            .arg(QDir::toNativeSeparators(QFileInfo(QFile::decodeName(folder)).absoluteFilePath()), systemError(code));
    return systemError(code);
}

namespace {

// Puts data in path's place atomically: a new file beside it (so the rename
// stays on one file system), every write and the close checked, then renamed
// over the name, which replaces the name whatever stands there and follows
// no link. The new file keeps the permissions of a regular file it replaces.
// Synced to the disk, the new file and its folder, when sync is set.
// Makes the new file beside path, named after it with the leftover suffix's
// Xs as random letters and digits; never over anything already there. Made
// with mode 0666 so that the system applies the user's file-creation mask,
// as for any new file, without this run ever changing the mask.
int makeNewFileBeside(const QByteArray& native, QByteArray* temporary) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray pattern = native + kLeftoverSuffix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = pattern;
        for (qsizetype i = pattern.size() - 6; i < pattern.size(); ++i)
            (*temporary)[i] = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool replaceFile(const QString& path, const QByteArray& data, bool sync, QString* error, bool* stored) {
    const QByteArray native = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = makeNewFileBeside(native, &temporary);
    if (fd < 0) {
        if (error) *error = replaceFailure(path, errno);
        return false;
    }
    // A regular file replaced keeps its permissions.
    struct stat old {};
    if (::lstat(native.constData(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    QString reason;
    bool ok = writeAll(fd, data, &reason);
    if (ok && sync && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        reason = systemError(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        reason = systemError(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), native.constData()) != 0) {
        reason = replaceFailure(path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        if (error) *error = reason;
        return false;
    }
    if (stored) *stored = true;
    return !sync || syncFolderOf(path, error);
}

}  // namespace

bool writeTextLines(const QString& path, const QStringList& lines, QString* error, bool* stored) {
    if (stored) *stored = false;
    if (g_injectedFolderError != 0) {
        if (error) *error = systemError(g_injectedFolderError);
        return false;
    }
    // Written where a link leads, the link staying a link; a link the rule
    // for shared folders does not follow is refused.
    const std::optional<QString> target = followedPath(path, error);
    if (!target) return false;
    return replaceFile(*target, textFileBytes(lines), true, error, stored);
}

bool writeFileBytes(const QString& path, const QByteArray& bytes, QString* error, bool* stored) {
    if (stored) *stored = false;
    if (g_injectedFolderError != 0) {
        if (error) *error = systemError(g_injectedFolderError);
        return false;
    }
    const std::optional<QString> target = followedPath(path, error);
    if (!target) return false;
    return replaceFile(*target, bytes, true, error, stored);
}

bool writeWorkTextLines(const QString& path, const QStringList& lines, QString* error) {
    if (g_injectedFolderError != 0) {
        if (error) *error = systemError(g_injectedFolderError);
        return false;
    }
    return replaceFile(path, textFileBytes(lines), false, error, nullptr);
}

bool touchFile(const QString& path, QString* error) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return true;
    if (g_injectedFolderError != 0) {
        if (error) *error = systemError(g_injectedFolderError);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path)) return true;  // made meanwhile
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool folderTakesNewFiles(const QString& path, QString* error) {
    int code = g_injectedFolderError;
    if (code == 0) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        // A new file needs the right to write into the folder and to pass through it.
        if (::access(folder.constData(), W_OK | X_OK) == 0) return true;
        code = errno;
    }
    if (error) *error = systemError(code);
    return false;
}

InjectedReadOnlyFolder::InjectedReadOnlyFolder(int systemError) : previous_(g_injectedFolderError) {
    g_injectedFolderError = systemError;
}

InjectedReadOnlyFolder::~InjectedReadOnlyFolder() { g_injectedFolderError = previous_; }

InjectedFolderSyncFailure::InjectedFolderSyncFailure(int systemError) : previous_(g_injectedFolderSyncError) {
    g_injectedFolderSyncError = systemError;
}

InjectedFolderSyncFailure::~InjectedFolderSyncFailure() { g_injectedFolderSyncError = previous_; }

InjectedWriteFailure::InjectedWriteFailure(int systemError) : previous_(g_injectedWriteError) {
    g_injectedWriteError = systemError;
}

InjectedWriteFailure::~InjectedWriteFailure() { g_injectedWriteError = previous_; }

}  // namespace mx
