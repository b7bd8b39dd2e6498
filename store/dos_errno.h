// The one table from the host's errno to DOS error numbers.
#pragma once

namespace store {

// `opening` is true when the failed call opened a file for reading only, where a missing
// file is "file not found" (53) rather than a missing folder on the way (76).
int DosErrorNumber(int hostErrno, bool openingForReading = false);

// Throws ui::DosError for the errno of a failed file operation.
[[noreturn]] void RaiseHostError(int hostErrno, bool openingForReading = false);

}  // namespace store
