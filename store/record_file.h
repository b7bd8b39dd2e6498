// Fixed-length record files: record k lies at byte (k - 1) * length; a read past the end
// gives zero bytes; a write past the end extends the file. Open only within one operation.
// Each open, read and write is one step under the error handler in force.
#pragma once

#include <string>
#include <string_view>

#include "store/host_file.h"

namespace store {

// What the file is opened for. Either way nothing is written, nor a missing file made,
// until a record is written: readers leave the books as they are, and read-only books
// can be read. A missing folder on the way is a failure (76) for a writer only.
enum class Access { Read, Write };

class RecordFile {
public:
    RecordFile(std::string_view dosPath, int recordLength, Access access = Access::Write);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    int recordLength() const { return length_; }
    const std::string& dosPath() const { return dosPath_; }
    const std::string& hostPath() const { return path_; }
    // The file is there and open for reading; a folder in its place is damage that is
    // told, reads as a missing file and refuses every write.
    bool isOpen() const { return fd_.get() >= 0; }
    // The file is there, or its folder is, so a write can make it.
    bool reachable() const { return isOpen() || folderThere_; }
    // The file's length in bytes (0 when missing).
    long long Size();

    std::string Read(int record);
    // Writes one whole record: `bytes` cut or padded with blanks to the record length.
    void Write(int record, std::string_view bytes);

    // Every byte of the file (none when it is missing).
    std::string ReadAll();
    // Replaces the whole file in one step: a new file renamed over the old one.
    void Replace(std::string_view bytes);

private:
    void OpenForWriting();
    // A folder in the file's place is refused a write, naming the file; true then.
    bool RefuseFolder() const;

    std::string dosPath_;
    std::string path_;  // the host path, kept as text so that includers need not compile <filesystem>
    HostFile fd_;
    int length_;
    bool skipped_ = false;  // the handler passed over a failed open: writes do nothing
    bool writable_ = false;
    bool folderThere_ = false;
    bool notAFile_ = false;     // a folder is where the file should be
    bool syncOnClose_ = false;  // written inside a change: on disk before the change ends
};

}  // namespace store
