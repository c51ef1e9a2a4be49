// Mounts a test makes for itself, seen by none but itself: the work runs in a
// forked child that has a mount namespace of its own (as `unshare -rm` gives
// a command), whose mounts go with it however it ends. A test killed between
// its mount and its umount leaves nothing mounted on the machine it ran on.
#pragma once

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "cappedchild.h"

namespace mx::test {

// Puts the calling process into a mount namespace of its own (and, for a
// user who may not mount, a user namespace where it may), every mount in it
// private, so that none of its mounts reaches the system's. False where the
// system allows neither.
inline bool enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto write = [](const char* path, const QByteArray& text) {
            QFile file(QString::fromLatin1(path));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        write("/proc/self/setgroups", "deny");
        if (!write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// What is said for work that found no namespace of its own.
inline const QByteArray kNoPrivateMounts = QByteArrayLiteral("no mount namespace of its own");

// Runs work in a child process with mounts of its own (enterPrivateMounts);
// what work returned, kNoPrivateMounts where the system gives no such
// namespace, or nullopt when the child crashed or ran out of time.
inline std::optional<QByteArray> runWithPrivateMounts(const std::function<QByteArray()>& work,
                                                      unsigned seconds = 60) {
    return runInCappedChild(
        [&work] {
            if (!enterPrivateMounts()) return kNoPrivateMounts;
            return work();
        },
        seconds);
}

// What is said for work whose folder could not be kept from other users.
inline const QByteArray kNotKeptFromOthers = QByteArrayLiteral("the folder could not be kept from other users");

// Puts a file system of this process's own over the folder that holds
// folder (for a temporary folder, /tmp), root's and written by no one else
// (0755), with folder bound back at its own name: the same path and the
// same files, but reached through folders kept from other users, as a
// settings folder in a home under root's /home is. Temporary files go to a
// sticky folder beside it (TMPDIR), as they would go to /tmp. Call it in a
// child with mounts of its own (runWithPrivateMounts), as root, whose
// folders above the one that holds folder are root's and kept from others
// already. False where the system refuses a step.
inline bool keepFromOthers(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    const qsizetype cut = path.lastIndexOf('/');
    if (cut <= 0) return false;
    const QByteArray above = path.left(cut), scratch = above + "/.scratch";
    const int tree = ::open_tree(AT_FDCWD, path.constData(), OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_RECURSIVE);
    if (tree < 0) return false;
    const bool kept =
        ::mount("none", above.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755,uid=0,gid=0,size=64m") == 0 &&
        ::mkdir(path.constData(), 0700) == 0 &&
        ::move_mount(tree, "", AT_FDCWD, path.constData(), MOVE_MOUNT_F_EMPTY_PATH) == 0 &&
        ::mkdir(scratch.constData(), 0700) == 0 && ::chmod(scratch.constData(), 01777) == 0 &&
        ::setenv("TMPDIR", scratch.constData(), 1) == 0;
    ::close(tree);
    return kept;
}

// Runs work in a child with mounts of its own where folder is kept from
// other users (keepFromOthers): what work returned, kNoPrivateMounts or
// kNotKeptFromOthers where the system allows no such child, or nullopt
// when the child crashed or ran out of time.
inline std::optional<QByteArray> runWhereKeptFromOthers(const QString& folder,
                                                        const std::function<QByteArray()>& work,
                                                        unsigned seconds = 60) {
    return runWithPrivateMounts(
        [&] {
            if (!keepFromOthers(folder)) return kNotKeptFromOthers;
            return work();
        },
        seconds);
}

// What is said for work that found /proc where it could not hide it.
inline const QByteArray kProcNotHidden = QByteArrayLiteral("/proc could not be hidden");

// Runs work in a child that sees no /proc, as a system that mounts none (a
// container, a chroot) shows it: mounts of its own (runWithPrivateMounts)
// with an empty file system over /proc. What work returned, kNoPrivateMounts
// or kProcNotHidden where the system allows no such child, or nullopt when
// the child crashed or ran out of time. Work that plays another user
// becomes that user itself, after the mount.
inline std::optional<QByteArray> runWithoutProc(const std::function<QByteArray()>& work, unsigned seconds = 60) {
    return runWithPrivateMounts(
        [&work] {
            if (::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0 ||
                QFile::exists(QStringLiteral("/proc/self")))
                return kProcNotHidden;
            return work();
        },
        seconds);
}

}  // namespace mx::test
