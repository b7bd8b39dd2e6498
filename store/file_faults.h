// Faults injected into the file layer, so that tests can see full disks, refused
// permissions and failing devices where the file system itself would not refuse.
#pragma once

namespace store {

enum class FileCall { Open, Read, Write, MakeFolder, Any };

// The next `times` calls of kind `call`, after `after` such calls have passed, fail with `hostErrno`.
void InjectFileFault(FileCall call, int hostErrno, int times = 1, int after = 0);
void ClearFileFaults();

// Called by the file layer before each call: raises the injected fault when one is due.
void CheckFileFault(FileCall call);

}  // namespace store
