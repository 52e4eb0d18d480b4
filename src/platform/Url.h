#pragma once
// Web addresses taken apart, for deciding where a link really points.
// Only absolute http and https addresses are accepted; the host is the
// part after "//" and any "user@" and before the port, path, query or
// fragment, lower-cased and without a trailing dot.
#include <optional>
#include <string>

namespace gp {

struct Url {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // lower case, no trailing dot
    std::string port;    // digits, empty when none
    std::string path;    // from the first "/" after the host, may be empty
    std::string query;   // after "?", without it
    std::string fragment;

    static std::optional<Url> Parse(const std::string& text);
};

// A host name of letters, digits, hyphens and dots (at least one dot, no
// empty labels), as a settings value naming a domain must be.
bool IsHostName(const std::string& text);

}  // namespace gp
