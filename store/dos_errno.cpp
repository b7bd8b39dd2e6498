/*
 * Maps errno values to DOS error numbers and throws them with the host's message text, so a caller
 * must pass errno before another call changes it.
 */
#include "store/dos_errno.h"

#include <cerrno>
#include <cstring>

#include "ui/dos_error.h"

namespace store {

int DosErrorNumber(int hostErrno, bool openingForReading) {
    switch (hostErrno) {
    case ENOENT:
        return openingForReading ? 53 : 76;
    case ENOTDIR:
        return 76;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
        return 75;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EIO:
        return 57;
    // An errno not listed, such as EMFILE, shares 57 with EIO.
    default:
        return 57;
    }
}

void RaiseHostError(int hostErrno, bool openingForReading) {
    throw ui::DosError(DosErrorNumber(hostErrno, openingForReading), std::strerror(hostErrno));
}

}  // namespace store
