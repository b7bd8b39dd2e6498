// Fixed-length record files: record k lies at byte (k - 1) * length; a read past the end
// gives zero bytes; a write past the end extends the file. Open only within one operation.
#pragma once

#include <string>
#include <string_view>

namespace store {

class RecordFile {
public:
    // Opens the file, creating it empty when missing; a missing folder is error 76.
    RecordFile(std::string_view dosPath, int recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    int recordLength() const { return length_; }
    std::string Read(int record);
    // Writes one whole record: `bytes` cut or padded with blanks to the record length.
    void Write(int record, std::string_view bytes);

private:
    int fd_ = -1;
    int length_;
};

}  // namespace store
