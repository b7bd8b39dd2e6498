#include "store/folders.h"

#include <cerrno>
#include <sys/stat.h>

#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"

namespace store {

void MakeFolder(std::string_view dosPath) {
    CheckFileFault(FileCall::MakeFolder);
    if (::mkdir(HostPath(dosPath).c_str(), 0755) != 0) RaiseHostError(errno);
}

}  // namespace store
