/*
 * Lays out strings with SDL_ttf, uploads them as white textures and finds them again by text,
 * size, weight, outline, wrap and alignment. Get caps the text and looks it up; on a miss it takes
 * a face from Font and draws the fill, then the outline, through Render. Fonts and strings are
 * stamped with the frame counter, which EndFrame advances and ReleaseOlderThan compares with.
 * Failures are stored too, so a string that cannot be drawn is not tried again on each call.
 */
#include "platform/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace gp {
namespace {
constexpr int64_t kKeepFrames = 120;  // a string not drawn for this long is let go

// What one string may cost to lay out. A label of the game is a few dozen
// characters; these bounds keep any text, whatever its length, to one
// quick render and a texture of a few megabytes.
constexpr size_t kMaxBytes = 1024;
constexpr size_t kMaxLines = 32;
constexpr double kMaxPixels = 4e6;

// Pixels the laid-out text could cover, reckoned generously: every glyph
// 0.7 em wide, lines 1.25 em apart.
double EstimatedPixels(std::string_view text, int px, int wrapPx) {
    // Bytes are counted, not characters, so multi-byte text is reckoned wider than it is. Five
    // bytes at 40 px give a width of 5 * 28 = 140 and one line of 50, so 7000 pixels; wrapped at
    // 100 they give two lines, 2 * 50 * 100 = 10000.
    const double glyph = 0.7 * px, line = 1.25 * px;
    double lines = 0, widest = 0;
    size_t start = 0;
    // The <= lets an empty text or an empty last line count as a line. Past the last newline find
    // returns npos, which min turns into the end of the text, and the next start then ends the
    // loop.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        double width = double(end - start) * glyph;
        if (wrapPx > 0) {
            // A wrap narrower than one glyph is taken as one glyph wide, which bounds the line
            // count and avoids dividing by a tiny limit.
            lines += std::max(1.0, std::ceil(width / std::max(double(wrapPx), glyph)));
            widest = std::max(widest, std::min(width, double(wrapPx)));
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        start = end + 1;
    }
    return lines * line * std::max(widest, glyph);
}

}  // namespace

std::string TextCache::CapForLayout(const std::string& text, int px, int wrapPx) {
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::string_view kept(text);
    kept = kept.substr(0, kMaxBytes);
    size_t lines = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] == '\n' && ++lines == kMaxLines) {
            // The newline that brings the count to kMaxLines closes the last line allowed, so the
            // cut falls just before it.
            kept = kept.substr(0, i);
            break;
        }
    while (kept.size() > 1 && EstimatedPixels(kept, px, wrapPx) > kMaxPixels) kept = kept.substr(0, kept.size() / 2);
    // Each cut takes a prefix, so an equal size means that nothing was removed and no ellipsis is
    // due.
    if (kept.size() == text.size()) return text;
    // The cuts above count bytes and may land inside a multi-byte character, hence the pass
    // through TruncateUtf8 before the ellipsis is joined on.
    return TruncateUtf8(kept, kept.size()) + std::string(kEllipsis);
}

namespace {

// Returns the file of the closest match, which can be another family when the one asked for is not
// installed, or an empty string when fontconfig gives none.
std::string MatchFont(FcConfig* config, const char* pattern) {
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return file;
    // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the matched pattern, so it is copied into a string before the
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

struct FontFiles {
    std::string regular, bold;
};

// A configuration of our own, let go once both faces are found: the shared
// one fontconfig keeps for the process is never freed.
FontFiles FindFonts() {
    FontFiles f;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        f.regular = MatchFont(config, "DejaVu Sans");
        f.bold = MatchFont(config, "DejaVu Sans:bold");
        FcConfigDestroy(config);
    }
    return f;
}
}  // namespace

const std::string& TextCache::FontFile(bool bold) {
    // Searched once per process, on the first call; fonts installed after that are not noticed.
    static const FontFiles files = FindFonts();
    return bold ? files.bold : files.regular;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("text is off: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // The renderer must still exist here, because SDL frees a renderer's textures together with
    // it.
    for (auto& [key, e] : entries_) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    // Faces must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

_TTF_Font* TextCache::Font(int px, bool bold, int outlinePx) {
    FontKey key{px, bold, outlinePx};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    const std::string& file = FontFile(bold);
    if (file.empty()) {
        Log::ErrorOnce("no font", "text is off: fontconfig finds no \"DejaVu Sans\" font (install fonts-dejavu-core)");
    } else if (!(font = TTF_OpenFont(file.c_str(), px))) {
        Log::Error("cannot open font " + file + " at " + std::to_string(px) + " px: " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The outline is a setting of the face itself, so outlined text needs a face of its own,
        // kept under a separate key.
        if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    }
    fonts_[key] = {font, frame_};  // a failure is remembered too, so it is reported once
    return font;
}

namespace {
// The rows and columns of a rendered string that hold any ink.
void FindInk(SDL_Surface* s, TextCache::Entry& e) {
    e.inkX = e.inkY = e.inkWidth = e.inkHeight = 0;
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    // The box starts inside out, so the first inked pixel sets all four edges; x1 still at -1
    // afterwards means no ink, and the zeros written above stand.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const Uint32 alpha = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than four times the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & alpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return;
    e.inkX = x0;
    e.inkY = y0;
    e.inkWidth = x1 - x0 + 1;
    e.inkHeight = y1 - y0 + 1;
}
}  // namespace

SDL_Texture* TextCache::Render(_TTF_Font* font, const std::string& text, int wrapPx, TextAlignment align, int* w,
                               int* h, Entry* ink) {
    // Alignment is state on a face that many strings share, so it is set again before every
    // render.
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(wrapPx > 0 ? wrapPx : 0));
    if (!s) return nullptr;
    if (ink) FindInk(s, *ink);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

const TextCache::Entry* TextCache::Get(const std::string& whole, int px, bool bold, int outlinePx, int wrapPx,
                                       TextAlignment align) {
    if (whole.empty() || !ttfReady_ || px <= 0) return nullptr;
    std::string text = CapForLayout(whole, px, wrapPx);
    // The key holds the capped text, so long strings that differ only beyond the cut share one
    // entry.
    Key key{text, px, bold, outlinePx, wrapPx, int(align)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a fill records a failed render and answers nullptr without another try.
        return it->second.fill ? &it->second : nullptr;
    }
    Entry e;
    e.id = nextId_++;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(px, bold, 0)) e.fill = Render(font, text, wrapPx, align, &e.width, &e.height, &e);
    // No outline is tried without a fill; if only the outline fails, the entry is still returned
    // with a null outline.
    if (e.fill && outlinePx > 0) {
        if (TTF_Font* font = Font(px, bold, outlinePx)) {
            // The outlined face wraps the same words; widen the limit by the outline.
            e.outline = Render(font, text, wrapPx > 0 ? wrapPx + 2 * outlinePx : 0, align, &e.outlineWidth,
                               &e.outlineHeight);
            e.outlinePx = outlinePx;
        }
    }
    // Map nodes do not move, so the returned pointer stays valid until this entry is released.
    auto [it, inserted] = entries_.emplace(std::move(key), e);
    return it->second.fill ? &it->second : nullptr;
}

bool TextCache::EndFrame() {
    ++frame_;
    // Ages are checked every 30th frame, so a string can outstay kKeepFrames a little: one last
    // used in frame 5 is kept at 120 (limit 0) and goes at 150 (limit 30).
    return frame_ % 30 == 0 && ReleaseOlderThan(frame_ - kKeepFrames);
}

// Until EndFrame runs, frame_ equals the stamp of what this frame drew, so only older stamps fall
// below it; called after EndFrame, this would drop those strings as well.
void TextCache::ReleaseUndrawn() { ReleaseOlderThan(frame_); }

bool TextCache::ReleaseOlderThan(int64_t frame) {
    bool released = false;
    // A face at each size with its glyphs costs a few hundred kilobytes;
    // opened again, it costs a fraction of a millisecond.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // A face is stamped when a string is laid out, not when a cached one is drawn, so it may
        // close while its textures stay in use. Null faces are kept, so that their failure is not
        // logged again.
        if (it->second.font && it->second.lastUsed < frame) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if (e.lastUsed < frame) {
            if (e.fill) SDL_DestroyTexture(e.fill);
            if (e.outline) SDL_DestroyTexture(e.outline);
            it = entries_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

size_t TextCache::texturesHeld() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_) n += (e.fill ? 1 : 0) + (e.outline ? 1 : 0);
    return n;
}

}  // namespace gp
