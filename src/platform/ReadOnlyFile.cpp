/*
 * Wraps one POSIX descriptor: Open checks it and hands it to a shared object, ReadAt reads by
 * explicit offset, and the destructor closes it.
 */
#include "platform/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gp {

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::Open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // Tested on the descriptor, not the path, so the file checked is the one later read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is not a regular file";
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(fd, uint64_t(st.st_size), path));
}

ReadOnlyFile::~ReadOnlyFile() { ::close(fd_); }

size_t ReadOnlyFile::ReadAt(uint64_t offset, void* out, size_t size) const {
    size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    while (done < size) {
        const ssize_t n = ::pread(fd_, bytes + done, size - done, off_t(offset + done));
        // An interrupted read is retried; end of file or another error returns the bytes gathered
        // so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

}  // namespace gp
