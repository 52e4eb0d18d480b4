/*
 * Reads and writes whole text files, cuts text into pieces, parses strict integers and makes text
 * fit to show in messages. The file functions report failure through their return value and fill
 * `error` only then. Trimming, splitting and mark skipping return views into the caller's text, so
 * that text must outlive them; removal and quoting build new strings.
 */
#include "core/TextTools.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // A failure here is not reported on its own: without the folder the stream below cannot open,
    // and that check reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".writing";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, because buffered bytes may only reach the disk now and a full
        // disk would show up here.
        out.close();
        if (!out) {
            error = path + ": cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built before the clean-up, which reuses `ec` and would overwrite the
        // reason.
        error = path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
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

// Each character of `separators` splits on its own. "a,,b" at "," gives "a" and "b": the second
// round finds end equal to start and adds nothing.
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

// One pass from left to right; text joined by a removal is not searched again, so taking "ab" out
// of "aabb" leaves "ab".
std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    while (true) {
        // An empty `what` would be found at every position without moving `start`, so it counts as
        // not found and the text is returned whole.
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
    // from_chars accepts a minus sign itself, so asking for a digit here is what refuses "+-5" and
    // "--5".
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The sign is applied in the wider type, so -2147483648 is accepted although 2147483648 alone
    // exceeds an int.
    long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

namespace {

// The length of the well-formed UTF-8 character at the start of `text`;
// 0 when its first byte does not start one (a stray continuation byte, an
// overlong form, a surrogate, a sequence cut short).
size_t Utf8Length(std::string_view text) {
    // Reads past the end give 0, which is no continuation byte, so a sequence cut short fails the
    // `cont` tests without a separate length check.
    auto at = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned b0 = at(0);
    auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(i) >= lo && at(i) <= hi; };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF, the last code point.
        unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {
        // Counts characters of the input, not bytes written: a three-byte character or a single
        // escaped byte is one. The 81st brings the ellipsis.
        if (++characters > kQuotedMax) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8Length(text.substr(i));
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += char(ch);
        } else if (ch == '\r') {
            out += "\\r";
        } else if (length == 0 || (ch < 0x20 && ch != '\t') || ch == 0x7F) {
            // Bytes that are not readable text (control bytes, broken
            // UTF-8) are shown as escapes: they reach terminals and the
            // error screen, and must neither steer the one nor garble the other.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", ch);
            out += escape;
        } else {
            out.append(text.substr(i, length));
            i += length;
            // A whole character has been copied and `i` moved past it; the escaping branches deal
            // with one byte and use the step below.
            continue;
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string CountOf(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace gp
