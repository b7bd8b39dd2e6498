/*
 * Counts the file layer's calls by kind and decides at each one whether an injected failure or
 * crash is due. Faults wait in one shared list, which DueFileFault walks in the order of
 * injection; CheckFileFault turns its answer into an exception.
 */
#include "store/file_faults.h"

#include <array>
#include <unistd.h>
#include <vector>

#include "store/dos_errno.h"

namespace store {

namespace {

// The exit status of a process ended by an injected crash: as if killed by SIGKILL.
constexpr int kCrashStatus = 137;

struct Fault {
    FileCall call;
    int hostErrno;  // 0: a crash
    int times;
    int after;
};

struct FaultRecord {
    std::vector<Fault> faults;
    // The value of Any sizes the array, so it must stay last in FileCall.
    std::array<int, static_cast<std::size_t>(FileCall::Any) + 1> calls{};
};

FaultRecord& Record() {
    static FaultRecord record;
    return record;
}

}  // namespace

void InjectFileFault(FileCall call, int hostErrno, int times, int after) {
    Record().faults.push_back({call, hostErrno, times, after});
}

void InjectFileCrash(FileCall call, int after) { Record().faults.push_back({call, 0, 1, after}); }

void ClearFileFaults() { Record().faults.clear(); }

int FileCallsMade(FileCall call) { return Record().calls.at(static_cast<std::size_t>(call)); }

void ResetFileCallCounts() { Record().calls.fill(0); }

void CheckFileFault(FileCall call) {
    if (const int hostErrno = DueFileFault(call)) RaiseHostError(hostErrno, false);
}

int DueFileFault(FileCall call) {
    FaultRecord& record = Record();
    ++record.calls.at(static_cast<std::size_t>(call));
    ++record.calls.at(static_cast<std::size_t>(FileCall::Any));
    for (Fault& fault : record.faults) {
        if (fault.times <= 0 || (fault.call != FileCall::Any && fault.call != call)) continue;
        // With times 2 and after 1, the first matching call passes, the next two fail and the
        // fourth passes. A due fault ends the walk, so faults behind it do not count that call.
        if (fault.after > 0) {
            --fault.after;
            continue;
        }
        --fault.times;
        // Unlike exit, this runs no destructors or exit handlers and flushes no streams.
        if (fault.hostErrno == 0) ::_exit(kCrashStatus);
        return fault.hostErrno;
    }
    return 0;
}

}  // namespace store
