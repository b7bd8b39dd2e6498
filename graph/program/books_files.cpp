/*
 * Reads a counted file and, when that fails, rewords the error for the user. The DosError keeps
 * its number; its text comes from BooksFailure, which looks whether the folder of the books exists
 * and words the cause accordingly.
 */
#include "graph/program/books_files.h"

#include <filesystem>
#include <system_error>

#include "store/dos_path.h"
#include "ui/dos_error.h"

namespace graph {

namespace {

// The folder of the books is there. Asked once a read was tried, so the drive's folder that
// a look-up makes is there already.
bool BooksThere(const std::string& dataDirectory) {
    // With an error code passed in, a failed look-up gives false instead of throwing, and so
    // counts as a missing folder.
    std::error_code error;
    return std::filesystem::is_directory(store::HostPath(dataDirectory), error);
}

}  // namespace

std::string BooksFailure(const std::string& dataDirectory, const std::string& dosPath, const std::string& why) {
    if (!BooksThere(dataDirectory))
        return "The books " + dataDirectory + " do not exist: there is no folder\n" +
               store::HostPath(dataDirectory).string() +
               "\nmeridola makes them with Alt-C, Create File, and opens others with Utilities,\n"
               "Select new File.";
    const std::string file = dosPath.starts_with(dataDirectory) ? dosPath.substr(dataDirectory.size()) : dosPath;
    return "The books " + dataDirectory + " cannot be read: " + file + ": " + why;
}

store::CountedFile::ItemBytes ReadBooksItems(const std::string& dataDirectory, const std::string& dosPath,
                                             int recordLength) {
    try {
        store::CountedFile file(dosPath, recordLength, store::Access::Read);
        return file.ReadItems();
    } catch (const ui::DosError& error) {
        throw ui::DosError(error.number(), BooksFailure(dataDirectory, dosPath, error.what()));
    }
}

}  // namespace graph
