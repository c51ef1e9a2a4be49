// The bounded read of the program's text files: only regular files (a pipe
// or a device would hang or exhaust the program), at most kMaxTextFileBytes,
// no line longer than a text box holds. What is refused is refused whole,
// never cut. Reading accepts a bare line feed and drops a trailing carriage
// return. Every text file the program reads is read through here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "base/injectedstep.h"
#include "base/pathwalk.h"

namespace mx {

// Larger than any inputs, settings or work file of the program could be.
inline constexpr qint64 kMaxTextFileBytes = 4 * 1024 * 1024;
// What a one-line text box holds (QLineEdit's maxLength).
inline constexpr qsizetype kMaxTextLineLength = 32767;

// Why a read failed.
enum class ReadFailure {
    None,
    CannotOpen,      // missing, no permission, a folder: the system's reason
    NotRegularFile,  // a pipe, a device, a socket
    TooLarge,        // more than kMaxTextFileBytes
    LineTooLong,     // a line longer than kMaxTextLineLength characters
    RefusedLink,     // a link the rule for shared folders does not follow, or a link where none is followed
};

// The file's lines; nullopt when it cannot be opened or read or is refused by
// the bounds above, with the reason (a sentence) in *error and its kind in *failure.
// A link is followed as the program's shared files are (base/programfiles.h):
// only where the rule for folders others may write follows it; any other is
// refused (RefusedLink) and nothing is read.
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr,
                                         ReadFailure* failure = nullptr);
// The same for a work file, never followed through a link: a link in its
// place is refused (RefusedLink), its target never opened.
std::optional<QStringList> readWorkTextLines(const QString& path, QString* error = nullptr,
                                             ReadFailure* failure = nullptr);
// The same for a path walked already: the file at the walk's end, read only
// when it is a regular file (a link there is refused, as for a work file).
// What is read is the file at the name in the walk's folder when the read
// looks at it (another run's new file, for a caller that walked before it
// took the file's lock), opened through the descriptor of that look: a
// pipe or another file put at the name between the look and the open is
// not opened. *read, when asked, is what the system says of the file that
// was read (its owner and mode): that file, not the one the walk looked at.
std::optional<QStringList> readWalkedTextLines(const WalkedPath& file, QString* error = nullptr,
                                               ReadFailure* failure = nullptr, struct stat* read = nullptr);
// What a walk's refusal is to a reader: the system's reason (CannotOpen), a
// link refused (RefusedLink), or None when the walk was not refused.
ReadFailure readFailure(const WalkRefusal& refused);

// The lines of a file's bytes, as readTextLines splits them; nullopt when a
// line is longer than kMaxTextLineLength characters.
std::optional<QStringList> textLinesFromBytes(const QByteArray& bytes, QString* error = nullptr,
                                              ReadFailure* failure = nullptr);

// Test seam: while one lives, action runs in every read after its look at
// the file and before the file is opened, where another user could put
// something else at its name.
using InjectedBeforeReadOpen = InjectedStep<struct BeforeReadOpen>;

}  // namespace mx
