#include "store/folders.h"

#include <cerrno>
#include <sys/stat.h>

#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"

namespace store {

void MakeFolder(std::string_view dosPath) {
    CheckFileFault(FileCall::MakeFolder);
    const auto path = HostPath(dosPath);
    CheckChangeAllowed(path);
    if (::mkdir(path.c_str(), 0755) != 0) RaiseHostError(errno);
    journal::NoteFolderMade(path);
}

}  // namespace store
