#pragma once
// A file held open for reading at any offset, from any thread at once (each
// read says where it starts, so readers share no file position): what a
// long sound streams from while it plays. Closed with the last owner.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace gp {

class ReadOnlyFile final {
public:
    // The file at `path`, or nullptr (and `error` says why, without the path)
    // when it cannot be opened or is not a regular file; a FIFO or a device
    // is refused without waiting on it (see OpenRegularFile).
    static std::shared_ptr<const ReadOnlyFile> Open(const std::string& path, std::string& error);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Copies up to `size` bytes from byte `offset`; returns how many were
    // read (fewer at the end of the file or when reading fails).
    size_t ReadAt(uint64_t offset, void* out, size_t size) const;
    uint64_t Size() const { return size_; }
    const std::string& Path() const { return path_; }

private:
    ReadOnlyFile(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    int fd_;
    uint64_t size_;
    std::string path_;
};

}  // namespace gp
