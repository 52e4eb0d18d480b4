#include "core/TextTools.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>

namespace gp {
namespace {
constexpr std::string_view kWhite = " \t\r\n\v\f";
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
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
    for (char ch : text) {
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
