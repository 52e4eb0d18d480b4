#include "core/TextTools.h"

#include <charconv>
#include <limits>

#include "platform/FileText.h"
#include "platform/Resources.h"

namespace gp {
namespace {
constexpr std::string_view kWhite = " \t\r\n\v\f";
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
    std::string why;
    auto text = ReadRegularFile(path, Resources::kMaxTextBytes, why);
    if (!text) error = path + ": " + why;
    return text;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    return text;
}

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitDropEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    while (true) {
        size_t at = what.empty() ? std::string_view::npos : text.find(what, start);
        if (at == std::string_view::npos) break;
        result.append(text.substr(start, at - start));
        start = at + what.size();
    }
    result.append(text.substr(start));
    return result;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    size_t characters = 0;
    for (char ch : text) {
        // A character starts at every byte that is not a UTF-8 continuation.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80 && ++characters > kQuotedMax) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\r') {
            out += "\\r";
            continue;
        }
        out += ch;
    }
    out += '"';
    return out;
}

}  // namespace gp
