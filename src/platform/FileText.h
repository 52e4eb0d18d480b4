#pragma once
// Whole files read as text, safely: only regular files (a directory, a
// device such as /dev/zero or a pipe is refused before a byte is read),
// and only up to a size cap, so no file can make the game read forever or
// fill its memory.
#include <cstddef>
#include <optional>
#include <string>

namespace gp {

// The whole file as bytes, line ends untouched. On failure nothing is
// returned and `error` says why, without the path (the caller names it):
// "is a directory", "is not a regular file", "is 5242880 bytes; at most
// 1048576 are read", "cannot be opened: No such file or directory".
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error);

}  // namespace gp
