// The dialog of File Transfer and File Backup: the source and destination paths, the two
// questions, then the copy.
#pragma once

#include <string>

#include "common/program_state.h"

namespace shell {

// copyMode 0 is File Transfer, 1 File Backup.
void BackupDialog(common::ProgramState& state, int copyMode);

// The path a 16-character field stands for: `given` itself while the field still shows
// it (a longer path is shown cut), else what the field holds, without blanks at either
// end and ending in a backslash; empty when the field is blank.
std::string FieldPath(const std::string& field, const std::string& given);

}  // namespace shell
