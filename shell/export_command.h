// meridola --export ledger|csv [FILE] [--books PATH]: the current books (or those of PATH)
// written out without the screen.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "store/program_home.h"

namespace shell {

// `arguments` are those after --export. The program directory is found as a start finds
// it, but a new one is not filled and the working directory stays, so that FILE and PATH
// are the user's paths (shell/command_books.h). The books are only read: nothing runs
// that writes, no carry-over, and FILE may lie neither inside any books DFILE.DAT lists nor
// in a folder of the program directory, nor be one of the program's own files there.
// Notices about the books go to `err`; so does the one line of a failure. Returns 0 when
// written, 1 when the books cannot be read or FILE not written, 2 for a wrong argument.
int RunExport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment, std::FILE* out,
              std::FILE* err);

}  // namespace shell
