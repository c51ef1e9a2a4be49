// The new file beside a file, its name and its lock.
#include "base/newfilebeside.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <climits>

namespace mx {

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

int makeNewFileBeside(int folder, const QByteArray& name, mode_t mode, QByteArray* made) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray fixed = leftoverStem(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *made = fixed;
        for (int i = 0; i < kLeftoverRandomCharacters; ++i)
            *made += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::openat(folder, made->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // (Where the lock is refused, the sweep's own age test still keeps
        // a fresh file.)
        if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace mx
