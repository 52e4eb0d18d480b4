/*
 * Sends each line through Emit, which gives it to the installed sink or, without one, to standard
 * error. The sink, the keys already reported and the verbose flag are shared by the whole process.
 * LogCapture installs itself as the sink and puts the previous one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "platform/Log.h"

#include <cstdio>
#include <set>

namespace gp {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}
bool& VerboseFlag() {
    static bool verbose = false;
    return verbose;
}
void Emit(Log::Level level, const std::string& text) {
    // A sink receives plain messages even when verbose is off, and replaces standard error
    // completely.
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    if (level == Log::Level::Error)
        std::fprintf(stderr, "error: %s\n", text.c_str());
    else if (level == Log::Level::Warning)
        std::fprintf(stderr, "warning: %s\n", text.c_str());
    else if (VerboseFlag())
        std::fprintf(stderr, "%s\n", text.c_str());
}
}  // namespace

void Log::Message(const std::string& text) { Emit(Level::Message, text); }
void Log::Warning(const std::string& text) { Emit(Level::Warning, text); }
void Log::Error(const std::string& text) { Emit(Level::Error, text); }
void Log::ErrorOnce(const std::string& key, const std::string& text) {
    // Only the key decides: a different text under a known key is dropped too.
    if (Told().insert(key).second) Emit(Level::Error, text);
}
void Log::ForgetOnce() { Told().clear(); }
Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
void Log::SetVerbose(bool verbose) { VerboseFlag() = verbose; }
bool Log::Verbose() { return VerboseFlag(); }

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the capture must stay in place while installed.
    previous_ = Log::SetSink([this](Log::Level level, const std::string& text) {
        (level == Log::Level::Error ? errors_ : level == Log::Level::Warning ? warnings_ : messages_).push_back(text);
    });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }
// Looks within single lines, so a part that spans two lines is not found.
bool LogCapture::Contains(const std::string& part) const {
    for (auto& m : messages_)
        if (m.find(part) != std::string::npos) return true;
    for (auto& m : warnings_)
        if (m.find(part) != std::string::npos) return true;
    for (auto& m : errors_)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace gp
