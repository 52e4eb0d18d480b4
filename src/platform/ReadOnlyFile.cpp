/*
 * Wraps the descriptor from OpenRegularFile in a shared object that closes it when destroyed and
 * reads with pread, which leaves the file position alone.
 */
#include "platform/ReadOnlyFile.h"

#include "platform/FileText.h"

#include <fcntl.h>
#include <unistd.h>

namespace gp {

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::Open(const std::string& path, std::string& error) {
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, error, &size);
    if (fd < 0) return nullptr;
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(fd, size, path));
}

ReadOnlyFile::~ReadOnlyFile() { ::close(fd_); }

size_t ReadOnlyFile::ReadAt(uint64_t offset, void* out, size_t size) const {
    size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    // pread may return less than asked, so the loop carries on from done. An interrupted call is
    // retried; 0 or another error ends it with the bytes read so far.
    while (done < size) {
        const ssize_t n = ::pread(fd_, bytes + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

}  // namespace gp
