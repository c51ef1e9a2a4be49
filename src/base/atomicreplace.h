// The atomic replace of a file: the old file stays whole until the new one
// is complete, and a write that fails anywhere (a full disk, a file-size
// limit) leaves the old file as it was and is reported, never committed.
// The new file is made beside the old one and renamed over it; what of the
// old file's rights it keeps is base/keptrights.h's. Every file the program
// writes is written through here; its failures are put in by the test seams
// of base/injectedfault.h, which come with it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/injectedfault.h"
#include "base/injectedstep.h"
#include "base/newfilebeside.h"
#include "base/pathwalk.h"

namespace mx {

// The writers' new file is made beside the file it replaces, named and
// held as base/newfilebeside.h says, and renamed over it when whole; one
// left by a killed run is removed by a later run (ProgramFile::removeLeftovers).

// What became of a save, as a kind and never as a sentence: whether the new
// file is in place (stored), whether the disk confirmed it, and what of the
// old file's rights it could not keep. Worded once, by saveMessage.
struct SaveOutcome {
    enum class Kind {
        Saved,              // in place, and on the disk where the save syncs
        NotSaved,           // nothing replaced: the old file stays
        SavedNotConfirmed,  // in place, but its folder's sync failed (code)
    };
    Kind kind = Kind::NotSaved;
    // The system's error: why nothing was replaced, or why the folder's
    // sync failed; 0 where the system reported none.
    int code = 0;
    // NotSaved: the reason, the system's own or a sentence naming what is to
    // blame (replaceFailure, a walk's refusal).
    QString refusal;
    // NotSaved: whether the refusal is a sentence about the file itself that
    // begins with its name ("geometry.dat belongs to daemon; ..."), where
    // any other is the system's reason or a sentence that names something
    // else (a folder, a link), which a caller names the file before.
    bool refusalNamesFile = false;
    // Stored: the group that gave a right others lack and could not be kept,
    // and the access list lost or not read, each as keepOwnership words it;
    // empty where kept.
    QString groupLost;
    QString listLost;

    bool stored() const { return kind != Kind::NotSaved; }
    bool confirmed() const { return kind == Kind::Saved; }
    bool rightsKept() const { return groupLost.isEmpty() && listLost.isEmpty(); }
    // Stored, confirmed, and every right kept: nothing to say.
    bool complete() const { return confirmed() && rightsKept(); }

    static SaveOutcome saved() {
        SaveOutcome outcome;
        outcome.kind = Kind::Saved;
        return outcome;
    }
    static SaveOutcome notSaved(const QString& refusal, int code = 0) {
        SaveOutcome outcome;
        outcome.refusal = refusal;
        outcome.code = code;
        return outcome;
    }
};

// The outcome as the user is told it: empty for a complete save; the
// reason for one not made; else that the change was stored, and what is in
// doubt (the disk's confirmation, the group, the list).
QString saveMessage(const SaveOutcome& outcome);

// Writes each line followed by CR LF, replacing the file atomically. The data
// is flushed and synced before the new file takes the old one's place, and
// the folder is synced after it, so that a save reported done survives a
// power cut; on any failure nothing is replaced (NotSaved), with the
// system's reason ("No space left on device") or a sentence naming what is
// to blame (another user's file in a folder with the sticky bit, a folder
// that is not writable). A path that is a link writes the file it leads
// to, the link staying, where the rule for shared folders follows it
// (base/programfiles.h); any other link is refused and nothing written.
// When the new file is in place but its folder's sync fails, the outcome is
// SavedNotConfirmed: stored, and it may not survive a power cut. The new
// file keeps the owner and group of the file it replaces where the system
// lets this user give them (root keeps both, a member of the file's group
// keeps the group), and its access control list where the file system
// takes one, or no list where it had none (whatever its folder's default
// list gives a new file; where the system will not take that list away, the
// save is refused: NotSaved, the system's reason); where a group that gave
// a right others lack cannot be kept (its entry in the list, under the
// list's mask, where the file has one),
// or the list cannot, the outcome is stored with groupLost or listLost
// naming the group the file has now or the list lost. A caller that asks
// only whether the save is in place and confirmed (confirmed()) calls such
// a save done. A list lost leaves the group no more than the list gave it;
// a list that could not be read is taken as lost, and leaves the group
// nothing. A new file gets the mode and the list the system gives any new
// file in its folder (the user's file-creation mask, or the folder's
// default list).
SaveOutcome writeTextLines(const QString& path, const QStringList& lines);

// The same for a work file the program keeps only while it runs: replaced
// atomically (a new file renamed over the old one), every write and the close
// checked, the same failures refused and reported; but not synced to the disk,
// which would cost each change a disk round trip for a file no later run reads.
// Never followed through a link: the new file takes the name's place,
// whatever stood there (a link, a pipe), and a link's target is not touched.
SaveOutcome writeWorkTextLines(const QString& path, const QStringList& lines);

// Either writer for a path walked already: the new file takes the name's
// place in the folder the walk ended in. synced: as writeTextLines, else as
// writeWorkTextLines.
enum class Durability { Synced, NotSynced };
SaveOutcome writeWalkedTextLines(const WalkedPath& file, const QStringList& lines, Durability durability);
// The same for bytes written as they stand, for a file whose text is not the
// program's own (Qt's settings files: UTF-8, lines ended by a line feed).
SaveOutcome writeWalkedFileBytes(const WalkedPath& file, const QByteArray& bytes, Durability durability);

// Why nothing could be put in path's place, with the system's error code,
// naming what is to blame: "geometry.dat belongs to daemon; in this folder
// only its owner may replace it." (another user's file in a folder with the
// sticky bit), "The folder "…" is not writable (Permission denied)." (a
// folder this user may not write into); else the system's reason.
QString replaceFailure(const QString& path, int code);
QString replaceFailure(const WalkedPath& file, int code);

// The one sentence for a folder that takes no new file, with the system's
// reason: "The folder "…" is not writable (Permission denied)."
QString folderNotWritable(const QString& folder, const QString& reason);

// Creates the file empty when it is missing; an existing file, of whatever
// kind, is left alone, and so is a link in its place (its target is not made).
bool touchFile(const QString& path, QString* error = nullptr);
// The same where a walk ended: the file made empty there when nothing stood
// there, and file then tells what stands there now, so that a read through
// the same walk reads the file made.
bool touchFile(WalkedPath& file, QString* error = nullptr);

// Whether a new file can be made in the folder that holds path (a writer
// makes its new file there before it takes the old one's place). False, with
// the system's reason in *error, for a read-only folder, one this user may
// not write into, or a missing one: then it is the folder that refuses the
// file, whatever the file itself is.
bool folderTakesNewFiles(const QString& path, QString* error = nullptr);
bool folderTakesNewFiles(const WalkedPath& file, QString* error = nullptr);

// Test seam: while one lives, action runs in every save once its new file
// is written whole and closed, before it is renamed into place: where a
// slow disk or a stopped run holds a save in progress.
using InjectedBeforeRename = InjectedStep<struct BeforeRename>;

}  // namespace mx
