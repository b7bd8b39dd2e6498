// All-or-nothing changes of the books. While a ChangeScope is open, the file layer saves
// in the data directory's journal CHANGE.JNL what each write is about to overwrite (a
// record's old bytes, a file's old length, a whole file before it is replaced, a folder
// made), synced to disk before the write. The scope's end marks the journal done once
// every file written is on disk, then removes it; leaving the scope by an exception rolls
// the change back, and a journal left by a killed run is rolled back at the next start.
#pragma once

#include <string>
#include <string_view>

#include "ui/dos_error.h"

namespace store {

constexpr std::string_view kJournalName = "CHANGE.JNL";

class ChangeScope {
public:
    // Scopes nest: an inner one joins the change of the outer one.
    explicit ChangeScope(const std::string& dataDirectory);
    // A normal end keeps the change, or, when it cannot be made durable, rolls it back and
    // raises ChangeNotMade; an end by an exception (back to the main loop, the end of the
    // program) rolls back what the change wrote.
    ~ChangeScope() noexcept(false);
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

    // Ends the scope now, as a normal end would, for an owner that must act when the
    // change is not made; the destructor then has nothing left to do.
    void Finish();

private:
    void End(bool abandoned);

    int exceptionsAtStart_;
    bool outermost_;
    bool ended_ = false;
};

// A change whose files could not all be put on disk: it was rolled back. Carries the
// disk's error.
class ChangeNotMade : public ui::DosError {
public:
    using ui::DosError::DosError;
};

// Rolls back the change a journal in `dataDirectory` records and removes it; true when
// it undid anything. A journal cut short by a kill holds only entries whose writes may
// have begun, so every complete entry is undone and the rest is ignored; one marked done
// is only removed. A journal that fails its checks is not applied, and one that cannot
// be undone stays: either raises kChangeRefused with the two lines that say why.
bool RollBackUnfinishedChange(const std::string& dataDirectory);

// The two lines that say why books whose rollback failed with DOS error `number` may not
// be changed; `done` when only the removal of a journal marked done failed.
std::string UndoFailure(int number, bool done = false);

}  // namespace store
