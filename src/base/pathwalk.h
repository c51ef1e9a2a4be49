// A path walked as the system walks it, one name at a time from the folder
// reached so far: each name looked up in that folder without following it,
// a link's text read and walked in its place (from the root for an absolute
// one, else from the folder that holds the link), so that ".." after a link
// is taken in the folder the link led to, never by cutting the text. The
// text of a path is never cleaned.
//
// Every link met on the way, in any part of the path, is followed only when
// no user the run may not trust could have put it at its name, and a folder
// is judged as a link is. Anyone who may write a folder may plant a link in
// it, a folder of his own holding his links, or move there a link or a
// folder of the user's own from anywhere else he may write (where a relative
// link then leads where he chose); and a link that led a run to a file of
// the user's would have it read, write or replace that file in its stead.
// So the walk keeps, for the folder it is in:
//  - whether its owner is trusted: the root's is; a folder's owner is where
//    the folder stands in a trusted folder no other user may write (its
//    others' write bit, its group's where another user has that group, or
//    an access list entry that lets another user or group write), or where
//    that owner is the user, root, or the trusted owner of the folder it
//    stands in;
//  - the first folder on its way, itself included, in which another user
//    could have moved a name: any but a folder of the user's or root's that
//    no other user may write, or that has the sticky bit (as /tmp, where
//    only an entry's owner and the folder's may move it).
// The user's own link is followed only where there is no such folder; a
// user who is root has his own followed anywhere. In a folder anyone may
// write that has the sticky bit, as the system itself rules there, only the
// folder owner's besides, and that only where the owner is trusted.
// Elsewhere root's, and in a folder whose owner is trusted that owner's and
// every link where no other user may write the folder. Any other link is
// refused by name, naming its owner and the rule that refused it, and
// nothing is read or written through it; a folder whose owner is not
// trusted is passed through all the same. A walk meets at most as many
// links as the system follows (kMaxLinks); more, or a loop of links, is
// refused as the system refuses it.
//
// A walk that begins in the current folder did not see how that folder came
// to stand where it is: it is judged by its path from the root, where that
// path still leads to it, and otherwise trusted only where it is the user's
// or root's, names in it movable by others. ".." takes back the judgment
// made on the way down only where it reaches the very folder that judgment
// was made for; any other folder it reaches (the folder the walk is in
// moved meanwhile) is judged as the current folder is where its path is not
// known. Judged untrusted, a folder only narrows which links are followed.
//
// The walk ends in the folder that holds the last name, held open, so that
// what is read, written, locked or compared afterwards is in that folder and
// no other, whatever is put in a link's place meanwhile.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <optional>

#include "base/injectedstep.h"
#include "base/ownedfd.h"

namespace mx {

// The links one walk follows at most, as the system follows them (ELOOP beyond).
inline constexpr int kMaxLinks = 40;

// Test seams: the first runs where the walk is about to take "..", where
// another user may move the folder it is in; the second where a relative
// walk, having read its current folder's path, is about to look at the
// folders on that path from the root.
using InjectedBeforeWalkUp = InjectedStep<struct BeforeWalkUp>;
using InjectedBeforeStartFolderLook = InjectedStep<struct BeforeStartFolderLook>;

// Where a walk ended: the folder that holds the last name and what stands
// there.
struct WalkedPath {
    OwnedFd folder;         // the folder, opened only to be walked from (O_PATH)
    QByteArray folderPath;  // its path as the walk reached it: no link, "." or ".." in it when the walk began at an absolute path or a current folder that still exists, and each ".." led to the folder it came down through
    QByteArray name;        // the last name, in that folder
    OwnedFd file;           // what stands at the name, opened only to be looked at (O_PATH); none when nothing does
    struct stat info {};    // what the system says of it, when there is one
    // Where the path's own last name stands, when it is a link the walk
    // followed: the folder that holds that link (O_PATH), its path as the
    // walk reached it, and the name. Another program that names a file by
    // the path as given (Qt's lock) works beside the link, not its target.
    // None when the last name was no link followed.
    OwnedFd linkFolder;
    QByteArray linkFolderPath;
    QByteArray linkName;
    // The first folder the walk went through (from the root, those a
    // followed link led through too) that is not kept from other users: one
    // that is neither the user's nor root's, or that another user may write,
    // as the walk reached it. Another user could have put a name there, and
    // so the file at the walk's end. Empty where every folder is kept.
    // Read it through folderOpenToOthers(walked) below: where the walk began
    // in the current folder and never left it, the folders above it are
    // judged only there (foldersAboveJudged false).
    QByteArray folderOpenToOthers;
    bool foldersAboveJudged = true;

    bool exists() const { return file.valid(); }
    // The folder's path and the name: where the walk ended, as text.
    QByteArray path() const;
    QString filePath() const;
};

// A name in a folder, as text: the folder's path (as a walk reached it), a
// slash and the name.
QByteArray pathInFolder(const QByteArray& folder, const QByteArray& name);

// Whether the last name is followed when it is a link: a file of the user's
// or a shared file is, a work file is not (the link itself is what the walk
// ends at).
enum class LastLink { Followed, Kept };

// Whether a folder missing on the way is made: a reader's walk refuses it
// (ENOENT), a first save's walk makes it, one name at a time in the folder
// reached so far, as the system makes each of `mkdir -p`'s folders (0777,
// the user's file-creation mask applied). A folder made is walked into as
// any other name is looked up: whatever takes its name meanwhile (a link)
// is met under the same rule.
enum class MissingFolders { Refused, Made };

enum class WalkFailure {
    None,
    System,        // a name could not be looked up: the system's reason
    RefusedLink,   // a link the rule for folders others may write does not follow
    TooManyLinks,  // more links than the system follows
    LinkLoop,      // links that lead back to themselves
};

struct WalkRefusal {
    WalkFailure failure = WalkFailure::None;
    int code = 0;    // the system's error number: ELOOP for a link refused
    QString reason;  // a sentence, or the system's reason
};

// Walks path (relative ones from the current folder); nullopt with the
// refusal when the system would not reach the folder of its last name, or a
// link on the way is refused. A missing last name is no failure: the walk
// ends beside it. A path that names a folder (as "/" or "a/..") fails with
// EISDIR. A path that ends in "/" or "/." (or leads through a link whose text
// does, in the last name's place) asks for a folder: after a file it fails
// with ENOTDIR; after a missing name with EISDIR ("/": no file is made at a
// folder's name) or ENOENT ("/."), as the system's open says; after a folder
// it ends at that folder, as without them.
std::optional<WalkedPath> walkPath(const QString& path, LastLink last, WalkRefusal* refusal = nullptr,
                                   MissingFolders missing = MissingFolders::Refused);

// A name in the folder a walk ended in, looked at now as the walk looks at a
// name (a link there not followed): what stands there since the walk, another
// file, or nothing. For a second look after a wait (another run may have put
// a new file in place meanwhile) or for a file beside the one walked to.
// nullopt, with the system's error number in *code, where the folder cannot
// be held again or the name not looked at.
std::optional<WalkedPath> nameInWalkedFolder(const WalkedPath& walked, const QByteArray& name, int* code = nullptr);

// The first folder on a walk's way that is not kept from other users
// (WalkedPath::folderOpenToOthers), with the folders above the current
// folder a walk began in judged now where the walk itself did not need
// them. Empty where every folder is kept.
QByteArray folderOpenToOthers(const WalkedPath& walked);

// The file a path reaches once its links are followed under the rule above,
// as text from the root: where a save through the path writes (a link whose
// target is missing leads to that target). nullopt, with the reason in
// *refusal, where the walk fails.
std::optional<QString> followedPath(const QString& path, QString* refusal = nullptr);

}  // namespace mx
