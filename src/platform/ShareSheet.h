#pragma once
// Handing text to the system's share sheet, and opening a web page. The
// game does not wait for either to finish; it only learns whether the
// system took the request at once.
#include <string>

namespace gp {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False when the text could not be handed over at all (no share sheet,
    // no clipboard).
    virtual bool Share(const std::string& subject, const std::string& text) = 0;

};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system refused at once (a link that cannot be opened).
    virtual bool Open(const std::string& url) = 0;

};

}  // namespace gp
