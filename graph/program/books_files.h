// The files of the books as the charts read them: read only, and a failure names the books.
#pragma once

#include <string>

#include "store/counted_file.h"

namespace graph {

// The items of the counted file `dosPath` of the books in `dataDirectory`; a missing file holds
// none and is not made. A failure raises its DosError with a text that names the books: that
// they do not exist, or which of their files cannot be read and why.
store::CountedFile::ItemBytes ReadBooksItems(const std::string& dataDirectory, const std::string& dosPath,
                                             int recordLength);

// The text of such a failure, in lines ended by '\n' where they must break.
std::string BooksFailure(const std::string& dataDirectory, const std::string& dosPath, const std::string& why);

}  // namespace graph
