// The statement file the user names: where it is, its bytes, and which format they are in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "transactions/statement_import/statement.h"

namespace statement_import {

// The host path of what was typed: "~" and "~/..." in `home`, an absolute path as it is,
// anything else inside `workingDirectory`. Empty when nothing was typed, or "~" with no home.
std::filesystem::path StatementPath(std::string_view typed, const std::filesystem::path& home,
                                    const std::filesystem::path& workingDirectory);

struct StatementFile {
    std::string bytes;
    std::string refusal;  // why it cannot be read, or empty
};

// Reads a regular file of at most kMostStatementBytes; anything else (missing, a folder, a
// device or pipe, too large, unreadable) is refused with a short message.
StatementFile ReadStatementFile(const std::filesystem::path& path);

// The format of a statement, found from its text (as StatementText gives it); the name's
// ending decides only when the text leaves it open.
StatementFormat DetectFormat(std::string_view bytes, const std::filesystem::path& name);

}  // namespace statement_import
