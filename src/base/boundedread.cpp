// Reading the program's text files, bounded.
#include "base/boundedread.h"

#include "base/cp1252text.h"
#include "base/descriptorpath.h"
#include "base/systemtext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mx {

namespace {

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

}  // namespace

ReadFailure readFailure(const WalkRefusal& refused) {
    switch (refused.failure) {
    case WalkFailure::None: return ReadFailure::None;
    case WalkFailure::System: return ReadFailure::CannotOpen;
    default: return ReadFailure::RefusedLink;
    }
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
        lines << fromCp1252(bytes + start, length);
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

}  // namespace mx
