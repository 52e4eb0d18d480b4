/*
 * Splits an http or https address into lower-cased scheme and host, port, path, query and
 * fragment, or returns nothing if a check fails. Parse cuts off the authority first, strips user
 * info and port from it, and passes what is left to IsHostName before dividing the rest.
 */
#include "platform/Url.h"

#include <algorithm>
#include <cctype>

namespace gp {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

bool IsHostName(const std::string& text) {
    if (text.empty() || text.size() > 253 || text.front() == '.' || text.back() == '.') return false;
    bool dot = false;
    size_t label = 0;
    for (unsigned char c : text) {
        if (c == '.') {
            // An empty label, as in "a..b", is refused; the check at the top covers the two ends.
            if (label == 0) return false;
            dot = true;
            label = 0;
        } else if (std::isalnum(c) || c == '-') {
            if (++label > 63) return false;
        } else {
            return false;
        }
    }
    // A single label such as "localhost" does not pass.
    return dot;
}

std::optional<Url> Url::Parse(const std::string& text) {
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f) return std::nullopt;  // no blanks or control characters anywhere
    const auto colon = text.find("://");
    if (colon == std::string::npos) return std::nullopt;
    Url u;
    u.scheme = Lower(text.substr(0, colon));
    if (u.scheme != "http" && u.scheme != "https") return std::nullopt;
    std::string rest = text.substr(colon + 3);
    // A backslash ends the authority too: "a.b\@c.d" gives host "a.b", where otherwise the '@' cut
    // below would leave "c.d".
    const auto end = rest.find_first_of("/?#\\");
    std::string authority = rest.substr(0, end);
    rest = end == std::string::npos ? "" : rest.substr(end);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (auto p = authority.find(':'); p != std::string::npos) {
        u.port = authority.substr(p + 1);
        authority = authority.substr(0, p);
        if (u.port.empty() || !std::all_of(u.port.begin(), u.port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
    }
    u.host = Lower(authority);
    // One trailing dot is dropped first, because IsHostName refuses it.
    if (!u.host.empty() && u.host.back() == '.') u.host.pop_back();
    if (!IsHostName(u.host)) return std::nullopt;
    // The fragment goes before the query, since a '?' after '#' belongs to it: "/a?b#c?d" gives
    // path "/a", query "b", fragment "c?d".
    if (auto h = rest.find('#'); h != std::string::npos) {
        u.fragment = rest.substr(h + 1);
        rest = rest.substr(0, h);
    }
    if (auto q = rest.find('?'); q != std::string::npos) {
        u.query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    u.path = rest;
    return u;
}

}  // namespace gp
