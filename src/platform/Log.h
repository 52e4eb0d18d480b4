#pragma once
// The game's log: plain messages, warnings (bad outside input the game
// works around: a save value it cannot read, a bad command-line value) and
// errors. Warnings and errors go to standard error, messages only when
// verbose; tests and the session report capture them with a sink.
#include <functional>
#include <string>
#include <vector>

namespace gp {

class Log final {
public:
    enum class Level { Message, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Message(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    // An error that would repeat (every frame, every lookup) is written the
    // first time its `key` is seen, and then no more. ForgetOnce starts
    // over, as a new run would (the test set-up calls it before each test).
    static void ErrorOnce(const std::string& key, const std::string& text);
    static void ForgetOnce();

    // Replaces where lines go; returns the previous sink. An empty sink
    // restores the default (standard error, messages only when verbose).
    static Sink SetSink(Sink sink);
    static void SetVerbose(bool verbose);
    static bool Verbose();
};

// Collects every line while alive; handy in tests.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Contains(const std::string& part) const;

private:
    std::vector<std::string> messages_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
    Log::Sink previous_;
};

}  // namespace gp
