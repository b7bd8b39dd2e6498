// The user's files in the folder the program directory was before it had a name of its
// own (${XDG_DATA_HOME:-~/.local/share}/meridola, which an install into ~/.local also
// writes its share folder into), copied into the one it has now.
#pragma once

#include <filesystem>

namespace store {

// Whether the files of `old` are to be copied into the program directory `directory`: it
// has no DFILE.DAT and `old` has one, unless `old` is this install's own share folder
// `share` and holds only what the install put there (filling from it gives the same).
bool OldFolderToAdopt(const std::filesystem::path& directory, const std::filesystem::path& old,
                      const std::filesystem::path& share);

// When OldFolderToAdopt, copies the user's files of `old` into `directory`: DFILE.DAT,
// MXSCRN.DAT, LPT1.PRN, PRINTER.TXT, the drive folders A to Z and the folders DFILE.DAT
// names relative to it, each with all it holds. The copy is put together beside
// `directory` and moved in whole; where `directory` has entries already, each entry is
// moved in only where there is none of its name and DFILE.DAT comes last, so that an
// interrupted copy is made again at the next start. `old` is only read. True when the
// files were copied. Raises ConfigError naming both folders when they cannot be.
bool AdoptOldFolder(const std::filesystem::path& directory, const std::filesystem::path& old,
                    const std::filesystem::path& share);

}  // namespace store
