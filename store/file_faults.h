// Faults injected into the file layer, so that tests can see full disks, refused
// permissions, failing devices and a process killed in the middle of a change, where the
// file system itself would not fail.
#pragma once

namespace store {

// OpenForWriting is the opening of a file to change it (books the user may not write
// refuse it); Open is every opening, for reading or writing. Sync is putting a file
// written in a change on disk as it is closed, Remove the removal of a finished change's
// journal, Undo each write of a roll-back. Any is every call.
enum class FileCall { Open, Read, Write, MakeFolder, OpenForWriting, Sync, Remove, Undo, Any };

// The next `times` calls of kind `call`, after `after` such calls have passed, fail with `hostErrno`.
void InjectFileFault(FileCall call, int hostErrno, int times = 1, int after = 0);
// The process ends at once, with no clean-up at all, at the call of kind `call` after
// `after` such calls have passed (before that call does anything).
void InjectFileCrash(FileCall call, int after);
void ClearFileFaults();

// How many calls of kind `call` the file layer has made (Any: all of them); counting
// starts again with 0.
int FileCallsMade(FileCall call);
void ResetFileCallCounts();

// Called by the file layer before each call: raises the injected fault when one is due.
void CheckFileFault(FileCall call);
// The same for a call that reports its failure in errno: the errno due, or 0.
int DueFileFault(FileCall call);

}  // namespace store
