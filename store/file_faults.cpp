#include "store/file_faults.h"

#include <vector>

#include "store/dos_errno.h"

namespace store {

namespace {

struct Fault {
    FileCall call;
    int hostErrno;
    int times;
    int after;
};

std::vector<Fault>& Faults() {
    static std::vector<Fault> faults;
    return faults;
}

}  // namespace

void InjectFileFault(FileCall call, int hostErrno, int times, int after) {
    Faults().push_back({call, hostErrno, times, after});
}

void ClearFileFaults() { Faults().clear(); }

void CheckFileFault(FileCall call) {
    for (Fault& fault : Faults()) {
        if (fault.times <= 0 || (fault.call != FileCall::Any && fault.call != call)) continue;
        if (fault.after > 0) {
            --fault.after;
            continue;
        }
        --fault.times;
        RaiseHostError(fault.hostErrno, false);
    }
}

}  // namespace store
