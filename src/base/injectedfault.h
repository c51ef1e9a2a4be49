// Test seams at the system's calls of a save: while an InjectedFailure
// lives, the step it names fails with the error given, as the system would
// fail it there, so that the rows run the same as root and on any file
// system. The atomic replace (base/atomicreplace.h) and the rights it keeps
// (base/keptrights.h) ask for them at their steps.
#pragma once

namespace mx {

enum class InjectedFault {
    // Every folder refuses new files, as a read-only folder does for every
    // user but root: the writers and touchFile fail before making anything,
    // and folderTakesNewFiles says false.
    ReadOnlyFolder,
    // The sync of the new file before it takes the old one's place: the save
    // is refused and the old file stays.
    FileSync,
    // The sync of a folder after a new file took its place.
    FolderSync,
    // Every write, after its data was handed over, where a full disk (ENOSPC)
    // or a file-size limit (EFBIG) would make it fail.
    Write,
    // The change of a new file's mode once it is written, as a file system
    // that holds no mode refuses it: the save is made all the same, the file
    // as private as it was made.
    ModeChange,
    // The change of a new file's owner and group to the old file's, as a
    // file system that keeps no owner refuses it (EPERM) even to a member
    // of the group.
    GroupChange,
    // The copy of the old file's access list to the new file, as a file
    // system that keeps none refuses it (EOPNOTSUPP).
    AccessListChange,
    // No step: how many there are, which sizes the table of the failures
    // put in. A new step goes above it.
    Count,
};

// The failure a test seam puts in at step; 0 for none.
int injectedError(InjectedFault step);

class InjectedFailure {
public:
    InjectedFailure(InjectedFault step, int systemError);
    ~InjectedFailure();
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;

private:
    InjectedFault step_;
    int previous_;
};

template <InjectedFault step>
struct InjectedFailureAt : InjectedFailure {
    static_assert(step < InjectedFault::Count, "Count names no step");
    explicit InjectedFailureAt(int systemError) : InjectedFailure(step, systemError) {}
};
using InjectedReadOnlyFolder = InjectedFailureAt<InjectedFault::ReadOnlyFolder>;
using InjectedFileSyncFailure = InjectedFailureAt<InjectedFault::FileSync>;
using InjectedFolderSyncFailure = InjectedFailureAt<InjectedFault::FolderSync>;
using InjectedWriteFailure = InjectedFailureAt<InjectedFault::Write>;
using InjectedModeChangeFailure = InjectedFailureAt<InjectedFault::ModeChange>;
using InjectedGroupChangeFailure = InjectedFailureAt<InjectedFault::GroupChange>;
using InjectedAccessListFailure = InjectedFailureAt<InjectedFault::AccessListChange>;

}  // namespace mx
