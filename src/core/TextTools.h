#pragma once
// Small text helpers shared by the readers of the item table and of level
// files: whole-file reading and writing, trimming, splitting and strict integers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gp {

// The whole file as bytes. Only regular files of at most
// Resources::kMaxTextBytes are read; otherwise nothing is returned and
// `error` names the path and the reason ("/tmp: is a directory, not a file").
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);
// Writes `text` as the whole of the file at `path` (its folder made if
// need be): into a file beside it first, then moved there, so a write cut
// short leaves the old file. False with `error` naming the path.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

// The text without a leading UTF-8 byte-order mark, which some editors
// write at the start of a file.
std::string_view SkipByteOrderMark(std::string_view text);

// Without leading and trailing white space (blank, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);

// Pieces between separators, empty pieces dropped.
std::vector<std::string_view> SplitDropEmpty(std::string_view text, std::string_view separators);

// Every occurrence of `what` removed.
std::string RemoveAll(std::string_view text, std::string_view what);

// An ordinary decimal integer: optional sign, digits, surrounding white
// space allowed, nothing else; it must fit 32 bits.
std::optional<int> ParseInt(std::string_view text);

// The text in double quotes with quotes and backslashes escaped, for
// messages. A text longer than kQuotedMax characters is cut there and
// ends in an ellipsis, so a message quoting a huge line stays readable.
// Control bytes and bytes that are not well-formed UTF-8 are written as
// \xNN escapes, and a carriage return as \r.
constexpr size_t kQuotedMax = 80;
std::string Quoted(std::string_view text);

// "1 shot", "3 shots": the number with the word that fits it.
std::string CountOf(int n, std::string_view one, std::string_view many);

}  // namespace gp
