#include "platform/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gp {
namespace {

class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

int OpenRegularFile(const std::string& path, int flags, std::string& error, uint64_t* size) {
    auto refuse = [&](const struct stat& st) {
        error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
        return -1;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse(st);
    // O_NONBLOCK: opening a FIFO must not wait for its other end. The type
    // is checked again on the opened file, so the path cannot be swapped
    // between the look and the open.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be examined: ") + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(st);
    }
    if (size) *size = st.st_size < 0 ? 0 : uint64_t(st.st_size);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error) {
    uint64_t size = 0;
    FileDescriptor fd(OpenRegularFile(path, O_RDONLY, error, &size));
    if (fd.get() < 0) return std::nullopt;
    if (size > maxBytes) {
        error = "is " + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + " are read";
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<size_t>(size));
    size_t got = 0;
    // A file that grows while it is read is cut at the cap: one byte more
    // than allowed is asked for, so growth past the cap is noticed.
    while (true) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
            if (got == text.size()) break;
        }
        ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        error = "grew past " + std::to_string(maxBytes) + " bytes while it was read";
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

}  // namespace gp
