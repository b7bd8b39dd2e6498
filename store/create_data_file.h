// Create File: a new, empty set of books with its twelve month folders and starter accounts.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace store {

// The dialog of the right message panel. On F9 makes the data directory, puts it on line 1
// of DFILE.DAT (listing it once in `knownDirectories`) and writes its files. A name that
// exists already is refused with a word and the dialog goes on, except an empty folder,
// which is filled, and complete books not yet listed (a kill before they were), which are
// listed. True when a data directory was created or listed; false after Esc or when its
// folder could not be made, in which case nothing at all is written.
bool CreateDataFile(ui::Toolkit& ui, std::vector<std::string>& knownDirectories);

// The path the dialog builds from the typed drive letter and name and the current directory.
std::string NewDataDirectoryPath(const std::string& driveLetter, const std::string& name,
                                 const std::string& currentDirectory);

// Writes the files of a new data directory whose folder exists.
void WriteNewBooks(ui::Toolkit& ui, const std::string& newDirectory);

}  // namespace store
