#pragma once
// Whole files read as text, safely: only regular files (a directory, a
// device such as /dev/zero or a pipe is refused before a byte is read),
// and only up to a size cap, so no file can make the game read forever or
// fill its memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gp {

// A regular file opened with `flags` (O_RDONLY, O_WRONLY | O_APPEND |
// O_CREAT ...; a file made gets mode 0644): the path is looked at before
// anything is opened, so a device is never opened at all, and the open
// itself never waits (a FIFO that turned up in between is refused after
// it). The descriptor (and the file's size in `size`), or -1 with `error`
// saying why ("is a directory, not a file", "is not a regular file",
// "cannot be opened: ...").
int OpenRegularFile(const std::string& path, int flags, std::string& error, uint64_t* size = nullptr);

// The whole file as bytes, line ends untouched. On failure nothing is
// returned and `error` says why, without the path (the caller names it):
// "is a directory", "is not a regular file", "is 5242880 bytes; at most
// 1048576 are read", "cannot be opened: No such file or directory".
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error);

}  // namespace gp
