// Fixed-length record files: record k lies at byte (k - 1) * length; a read past the end
// gives zero bytes; a write past the end extends the file. Open only within one operation.
// Each open, read and write is one step under the error handler in force.
#pragma once

#include <string>
#include <string_view>

namespace store {

// What the file is opened for: a path error is an empty file for a reader, a failure for a writer.
enum class Access { Read, Write };

class RecordFile {
public:
    // Opens the file, creating it empty when missing; a missing folder is error 76.
    RecordFile(std::string_view dosPath, int recordLength, Access access = Access::Write);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    int recordLength() const { return length_; }
    // False when the handler skipped the failed open: reads give zeros, writes do nothing.
    bool isOpen() const { return fd_ >= 0; }
    std::string Read(int record);
    // Writes one whole record: `bytes` cut or padded with blanks to the record length.
    void Write(int record, std::string_view bytes);

private:
    int fd_ = -1;
    int length_;
};

}  // namespace store
