#pragma once
// Rendered strings for one renderer: the fonts fontconfig finds (DejaVu Sans,
// regular and bold) opened per pixel size, and each string drawn once in
// white to a texture that is tinted at draw time. Strings not drawn for a
// while are let go, so counters that change every frame do not pile up, and
// so are the sizes of the fonts no string was laid out in for as long.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/TextAlignment.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace gp {

class TextCache final {
public:
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // drawn behind, `outlinePx` larger on every side
        int width = 0, height = 0;        // of `fill`, pixels
        // The part of `fill` the letters cover (a wrapped string's texture
        // is as wide as its wrap), pixels from its top-left.
        int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
        int outlineWidth = 0, outlineHeight = 0;  // of `outline`, pixels
        int outlinePx = 0;
        uint64_t id = 0;  // tells entries apart for the renderer's frame comparison; never reused
        int64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The string at `px` pixels (em size), wrapped at `wrapPx` pixels (0:
    // only at new lines), lines aligned as asked; nullptr when nothing can
    // be drawn (empty text, no font). Text beyond what CapForLayout keeps
    // is not drawn.
    const Entry* Get(const std::string& text, int px, bool bold, int outlinePx, int wrapPx, TextAlignment align);
    // Ages the cache; call once per drawn frame. True when it let go of
    // strings or fonts.
    bool EndFrame();
    // Lets go of every string not drawn in this frame and every font size
    // not used in it (a scene closed); call before EndFrame.
    void ReleaseUndrawn();
    size_t size() const { return entries_.size(); }
    size_t texturesHeld() const;

    // The part of `text` that is laid out: at most 1024 bytes and 32 lines,
    // and no more than fits a texture of about four million pixels at this
    // size; a cut text ends in an ellipsis. Cut between characters.
    static std::string CapForLayout(const std::string& text, int px, int wrapPx);

    // The font file fontconfig picks; empty when none is found.
    static const std::string& FontFile(bool bold);

private:
    using FontKey = std::tuple<int, bool, int>;  // px, bold, outline px
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    _TTF_Font* Font(int px, bool bold, int outlinePx);
    bool ReleaseOlderThan(int64_t frame);  // strings and font sizes last used before that frame
    SDL_Texture* Render(_TTF_Font* font, const std::string& text, int wrapPx, TextAlignment align, int* w, int* h,
                        Entry* ink = nullptr);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    struct OpenFont {
        _TTF_Font* font = nullptr;  // null: it could not be opened (said once)
        int64_t lastUsed = 0;       // the frame a string was last laid out in it
    };
    std::map<FontKey, OpenFont> fonts_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace gp
