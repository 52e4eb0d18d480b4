/*
 * Two clipboards behind one interface: one keeps the text in the process, the other hands it to
 * SDL. Both refuse texts over kMaxBytes and report an empty text as nothing.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace gp {

bool MemoryClipboard::SetText(const std::string& text) {
    // A refused text leaves the earlier one in place.
    if (text.size() > kMaxBytes) return false;
    text_ = text;
    return true;
}

std::optional<std::string> MemoryClipboard::GetText() {
    if (!text_ || text_->empty()) return std::nullopt;
    return text_;
}

bool SdlClipboard::SetText(const std::string& text) {
    if (text.size() > kMaxBytes || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw) return std::nullopt;
    std::string text(raw);
    // SDL allocated this string, so SDL must free it, once it is copied.
    SDL_free(raw);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace gp
