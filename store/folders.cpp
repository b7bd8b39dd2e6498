#include "store/folders.h"

#include <cerrno>
#include <sys/stat.h>

#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/journal_hooks.h"

namespace store {

void MakeFolder(std::string_view dosPath) {
    CheckFileFault(FileCall::MakeFolder);
    const auto path = HostPath(dosPath);
    CheckChangeAllowed(path);
    // In the journal before it is there, so that a kill in between leaves no folder the
    // roll-back does not know; one there already is not the change's to remove.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) RaiseHostError(EEXIST);
    journal::NoteFolderMade(path);
    if (::mkdir(path.c_str(), 0755) != 0) RaiseHostError(errno);
}

}  // namespace store
