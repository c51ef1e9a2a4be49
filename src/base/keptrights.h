// The rights a replaced file keeps: the owner, group and access list of the
// file it replaces, as far as the system lets this user give them, with the
// sentences that say what could not be kept; and the mode the system gives
// a file made new. The atomic replace (base/atomicreplace.h) gives them to
// its new file before it takes the old one's place.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include "base/pathwalk.h"

namespace mx {

// What a replaced file could not keep, each as the user is told it; empty
// where kept.
struct RightsLost {
    QString group;  // a group that gave a right others lack
    QString list;   // the access list, lost or not read
    // The system's error where the new file would keep a list the old file
    // did not give (its folder's default list, which the system could not
    // take away): the new file may not take the old one's place. 0 otherwise.
    int widened = 0;
};

// The owner, group and access list of the file replaced (old, at the walk's
// name), given to the new file fd as far as the system lets this user, and
// no list where it had none (the new file, made in the folder, has what the
// folder's default list gives a new file); *mode is what the new file is
// then to be given (a list lost leaves the group no more than it gave).
RightsLost keepOwnership(int fd, const WalkedPath& file, const struct stat& old, mode_t* mode);

// The mode the system gives a new file made with 0666 in the folder: the
// user's file-creation mask applied, or in a folder with a default access
// list, that list's instead (which the mask does not touch): seen on a file
// made there for the purpose (base/probefile.h), named, where it must be,
// as a new file of name's, not worked out from either.
mode_t newFileMode(int folder, const QByteArray& name);

}  // namespace mx
