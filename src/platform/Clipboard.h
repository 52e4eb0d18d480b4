#pragma once
// The system clipboard, as text: how players hand levels to each other as
// plain text. In a window it is the desktop's clipboard (through SDL);
// headless runs and tests get one that lives in the process.
#include <memory>
#include <optional>
#include <string>

namespace gp {

class Clipboard {
public:
    // Texts longer than this are not copied.
    static constexpr size_t kMaxBytes = 1 << 20;

    virtual ~Clipboard() = default;
    // False when the clipboard could not be reached.
    virtual bool SetText(const std::string& text) = 0;
    // Nothing when the clipboard is empty, holds no text or cannot be reached.
    virtual std::optional<std::string> GetText() = 0;

};

// Holds its text itself.
class MemoryClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;

private:
    std::optional<std::string> text_;
};

// The desktop's clipboard; it needs SDL's video to be running (a window).
class SdlClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
};

}  // namespace gp
