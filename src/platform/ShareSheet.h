#pragma once
// Handing text to the system's share sheet, and opening a web page. The
// game does not wait for the result of either.
#include <string>

namespace gp {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;

};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system refused at once (a link that cannot be opened).
    virtual bool Open(const std::string& url) = 0;

};

}  // namespace gp
