/*
 * Keeps the last-use date in record 1 of LAST.DAT, opening the file anew for each call; the
 * directory must end in its separator, since the name is simply appended.
 */
#include "store/last_use_file.h"

#include "store/record_file.h"

namespace store {

namespace {
constexpr int kRecordLength = 10;
}

std::string ReadLastUse(const std::string& dataDirectory) {
    RecordFile file(dataDirectory + "LAST.DAT", kRecordLength, Access::Read);
    return file.Read(1);
}

void WriteLastUse(const std::string& dataDirectory, const std::string& dateText) {
    RecordFile file(dataDirectory + "LAST.DAT", kRecordLength);
    file.Write(1, dateText);
}

}  // namespace store
