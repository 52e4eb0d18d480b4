#include "platform/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/HeapTrim.h"
#include "platform/ImageOps.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Rect.h"
#include "platform/Scene.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextCache.h"
#include "platform/TextRenderer.h"
#include "platform/UIButton.h"
#include "platform/UIFocus.h"
#include "platform/UIImage.h"
#include "platform/UILayout.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {
namespace {
constexpr int kMaxTextPx = 512;
constexpr int64_t kKeepUnusedPasses = 120;  // a texture not drawn for this many frames is let go
constexpr size_t kSizesPerPicture = 4;      // textures kept per picture at sizes other than its own
// Frames a size must be held before the picture gets a texture of that
// size: a tenth of a second, longer than an animation at rest holds one of
// its steps (so a breathing or pulsing picture is scaled from the texture it
// has, one frame per step, rather than drawn twice a step with a new
// texture each time), short enough that a still screen is soon sharp.
constexpr int64_t kSteadyPasses = 6;
// How much larger than a texture a picture may be drawn from it for a
// moment, when it has no texture at least as large.
constexpr float kStretchUp = 1.25f;
constexpr size_t kMinComposed = 3;          // fewer still commands than this are drawn one by one
constexpr int64_t kPurgePasses = 120;  // frames between looks for textures no longer drawn
// Frames the picture stays the same before the heap freed while it changed
// is given back (half a second).
constexpr int kStillFramesToReturnHeap = 30;
constexpr uint64_t kTextTextureIds = uint64_t(1) << 62;  // text textures count their ids from here

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Drawing errors repeat every frame; one line each is enough.
void ReportOnce(const char* what) {
    Log::ErrorOnce(std::string("draw ") + what, std::string("cannot draw ") + what + ": " + SDL_GetError());
}

float AlignU(TextAlignment a) {
    return a == TextAlignment::Left ? 0.f : a == TextAlignment::Right ? 1.f : 0.5f;
}

// A white dot that fades out towards its rim.
Image SoftDot(int size) {
    Image img(size, size);
    float c = float(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance is measured from the middle of the picture, 1 being the edge. At size
            // 32, c is 15.5 and the divisor 16, so a pixel halfway along an edge gets about 0.97
            // and a corner about 1.37, which the clamp below makes fully clear.
            float d = std::hypot(float(x) - c, float(y) - c) / (c + 0.5f);
            float a = Clamp01(1 - d);
            // Smoothstep: the fade starts and ends with no slope, so neither the middle nor the
            // rim shows a visible ring.
            a = a * a * (3 - 2 * a);
            // Clear pixels stay white under their zero alpha. Linear scaling mixes neighbouring
            // colours, and black there would darken the rim.
            img.pixels[size_t(y * size + x)] = (uint32_t(std::lround(a * 255)) << 24) | 0xFFFFFFu;
        }
    return img;
}

// A quick 64-bit hash over the words of a frame's commands; the same frame
// always gives the same value, and frames that differ anywhere practically
// never do.
struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(uint64_t w) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    void Float(float f) {
        uint32_t bits;
        // The bit pattern is hashed, so 0 and -0 count as different. At worst that costs a redraw
        // that was not needed.
        std::memcpy(&bits, &f, sizeof bits);
        Word(bits);
    }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (n >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
            p += 8;
            n -= 8;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        // The tail is at most 7 bytes, so the top byte is free to carry its length. Without it,
        // one trailing zero byte and two would hash alike.
        Word(tail ^ (uint64_t(n) << 56));
    }
};

struct WorldItem {
    int layer = 0;
    int order = 0;
    enum Kind { SpriteItem, LineItem, TextItem, ParticleItem } kind = SpriteItem;
    // Stored as the base type and cast back by kind in DrawWorld, so kind and the real type must
    // be set together.
    const Component* component = nullptr;
};

// The sprite-style placement of a picture: mirrored about the pivot for a
// negative scale or a flip.
struct Placed {
    float dst[4] = {};  // x, y, w, h in screen pixels
    Vector2 centre;     // the pivot, from the top-left of dst
    int flip = SDL_FLIP_NONE;
};

Placed Place(Vector2 at, float w, float h, Vector2 pivot, bool mirrorX, bool mirrorY) {
    Placed p;
    // SDL flips a picture within its rectangle, so the pivot has to be mirrored too. For a width
    // of 100 and a pivot of 0.25, mirrored, the pivot lies 75 from the left edge and the rectangle
    // starts at at.x - 75.
    float px = mirrorX ? 1 - pivot.x : pivot.x;
    float py = mirrorY ? 1 - pivot.y : pivot.y;
    // Pivots count y from the bottom and the screen counts it from the top, hence 1 - py.
    p.centre = {px * w, (1 - py) * h};
    p.dst[0] = at.x - p.centre.x;
    p.dst[1] = at.y - p.centre.y;
    p.dst[2] = w;
    p.dst[3] = h;
    p.flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    return p;
}

// Never below 1, because a texture cannot have a side of zero.
int PixelSize(float f) { return std::max(1, int(std::lround(f))); }
}  // namespace

struct Renderer::Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<uint64_t> chain;  // chain[i]: hash of the frame's start and its first i commands
    Color background;
    int width = 0, height = 0;
    // A camera of fixed shape letterboxes the world and the canvases
    // together: the commands before `clipEnd` are drawn inside its
    // viewport `clip`, black bars around it.
    bool letterbox = false;
    SDL_Rect clip{};
    size_t clipEnd = 0;

    // Clearing keeps the vectors' memory. The two Frame objects are swapped rather than rebuilt,
    // so a steady scene soon stops allocating.
    void Start(Vector2 output, Color bg, const Rect& view) {
        commands.clear();
        vertices.clear();
        chain.clear();
        background = bg;
        width = int(output.x);
        height = int(output.y);
        letterbox = view.width < output.x || view.height < output.y;
        clip = {int(std::lround(view.x)), int(std::lround(view.y)), int(std::lround(view.width)),
                int(std::lround(view.height))};
        clipEnd = 0;
    }
    // Must run after the last command is recorded. chain[0] stands for the size, background and
    // letterbox, and chain[k] adds the first k commands, so two equal values mean the same picture
    // up to that point. Execute relies on this to recognise its composed part.
    void Finish() {
        Hasher h;
        h.Word(uint64_t(uint32_t(width)) << 32 | uint32_t(height));
        // The background's alpha is left out because Begin clears with 255 whatever it is.
        h.Word(uint64_t(ToSdl(background).r) << 24 | uint64_t(ToSdl(background).g) << 16 |
               uint64_t(ToSdl(background).b) << 8 | uint64_t(letterbox));
        if (letterbox) {
            h.Word(uint64_t(uint32_t(clip.x)) << 32 | uint32_t(clip.y));
            h.Word(uint64_t(uint32_t(clip.w)) << 32 | uint32_t(clip.h));
            // The same commands look different when the clip ends at another place, so the cut
            // belongs in the hash.
            h.Word(clipEnd);
        }
        chain.reserve(commands.size() + 1);
        chain.push_back(h.h);
        for (const Command& c : commands) {
            h.Word(c.hash);
            chain.push_back(h.h);
        }
    }
    uint64_t signature() const { return chain.empty() ? 0 : chain.back(); }
};

// Textures of one picture: at its own size, and at the sizes it is drawn at.
struct Renderer::ImageTextures {
    using Size = std::pair<int, int>;
    struct Sized {
        TextureRef tex;
        int64_t lastUsed = 0;
    };
    // Weak, so the cache does not keep a picture alive. An expired pointer lets PurgeTextures drop
    // the entry and lets EntryFor notice a reused address.
    std::weak_ptr<const Image> image;
    bool opaque = false;
    TextureRef full;
    int64_t fullUsed = 0;
    std::map<Size, Sized> sized;
    // Sizes drawn at without a texture of their own: the first frame of the
    // run of frames they were asked in, and the last.
    std::map<Size, std::pair<int64_t, int64_t>> asked;

    // The references are plain handles that free nothing themselves, so this must run before an
    // entry is erased and while the renderer still exists.
    void Release() {
        if (full.texture) SDL_DestroyTexture(full.texture);
        for (auto& [size, s] : sized)
            if (s.tex.texture) SDL_DestroyTexture(s.tex.texture);
        full = {};
        sized.clear();
        asked.clear();
    }
};

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), frame_(std::make_unique<Frame>()), last_(std::make_unique<Frame>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Plain shapes use a single white pixel coloured by tint or vertex colour, so they go through
    // the same commands as pictures.
    Image white(1, 1);
    white.pixels[0] = 0xFFFFFFFFu;
    white_ = Make(white);
    dot_ = Make(SoftDot(32));
    text_ = std::make_unique<TextCache>(renderer_);
}

// Draws into a surface in memory instead of a window. The result owns both the surface and the SDL
// renderer; on failure what was made so far is freed and null is returned.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto out = std::make_unique<Renderer>(r);
    out->surface_ = surface;
    return out;
}

Renderer::~Renderer() {
    // Textures go before the renderer that made them, and the surface goes last because a software
    // renderer draws into it.
    text_.reset();
    for (auto& [key, t] : textures_) t->Release();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    if (dot_.texture) SDL_DestroyTexture(dot_.texture);
    if (composed_.texture) SDL_DestroyTexture(composed_.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Vector2 Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

std::string Renderer::name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// --- textures --------------------------------------------------------------

Renderer::TextureRef Renderer::Make(const Image& img) {
    TextureRef ref;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width,
                                       img.height);
    if (!t) {
        Log::Error("cannot make a " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                   " texture: " + SDL_GetError());
        // Nothing is thrown on failure: the reference goes back without a texture, and callers
        // test for that.
        return ref;
    }
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++counters_.texturesMade;
    ref.texture = t;
    // Commands are hashed by this number rather than by the texture's address. SDL may reuse an
    // address after a texture is destroyed, and a changed picture could then pass for the old one.
    ref.id = nextTextureId_++;
    ref.width = img.width;
    ref.height = img.height;
    ref.opaque = IsOpaque(img);
    return ref;
}

// Finds or starts the cache entry of a picture, with no texture made yet. Null for a missing or
// empty picture, which the callers pass on and the drawing methods take as nothing to draw.
Renderer::ImageTextures* Renderer::EntryFor(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return nullptr;
    auto& slot = textures_[image.get()];
    if (slot && slot->image.lock() != image) {
        // The address was reused by a new picture after the old one went.
        slot->Release();
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<ImageTextures>();
        slot->image = image;
        slot->opaque = IsOpaque(*image);
    }
    return slot.get();
}

const Renderer::TextureRef* Renderer::FullTexture(const std::shared_ptr<const Image>& image) {
    ImageTextures* e = EntryFor(image);
    if (!e) return nullptr;
    // A texture that could not be made is tried again at the next use.
    if (!e->full.texture) e->full = Make(*image);
    e->fullUsed = counters_.recorded;
    return e->full.texture ? &e->full : nullptr;
}

const Renderer::TextureRef* Renderer::TextureAt(const std::shared_ptr<const Image>& image, int width, int height,
                                                int layoutWidth, int layoutHeight) {
    ImageTextures* e = EntryFor(image);
    if (!e) return nullptr;
    if (width == image->width && height == image->height) return FullTexture(image);
    const int64_t pass = counters_.recorded;
    ImageTextures::Size size{width, height};
    if (auto it = e->sized.find(size); it != e->sized.end()) {
        it->second.lastUsed = pass;
        return &it->second.tex;
    }
    // A picture with no texture yet that its layout shows smaller than its
    // own size (a screen opening: every panel of the screens is drawn at
    // half its size in a 540 x 960 window) gets its first texture at the
    // layout's size, not its own: a fraction of the memory, a plain copy to
    // draw once the screen is still, and no scaled copy of the whole picture
    // each frame until then. A screen popping up is scaled from it.
    if (!e->full.texture && e->sized.empty() && layoutWidth > 0 && layoutHeight > 0 &&
        layoutWidth < image->width && layoutHeight < image->height) {
        TextureRef tex = Make(Resampled(*image, layoutWidth, layoutHeight));
        if (tex.texture) {
            auto& s = e->sized[{layoutWidth, layoutHeight}];
            s.tex = tex;
            s.lastUsed = pass;
            if (layoutWidth == width && layoutHeight == height) return &s.tex;
        }
    }
    // A size held for kSteadyPasses frames gets its own texture; until then
    // (a sprite growing, the first frames of a screen) the picture is scaled
    // from the nearest texture, which costs a copy, not a resampling.
    auto asked = e->asked.find(size);
    const bool held = asked != e->asked.end() && asked->second.second >= pass - 1;
    bool steady = held && pass - asked->second.first >= kSteadyPasses;
    if (immediate_ || steady) {
        if (e->sized.size() >= kSizesPerPicture) {
            auto oldest = std::min_element(e->sized.begin(), e->sized.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            // One this frame draws with stays.
            if (oldest->second.lastUsed < pass) {
                SDL_DestroyTexture(oldest->second.tex.texture);
                e->sized.erase(oldest);
            }
        }
        Image resampled = e->sized.size() < kSizesPerPicture ? Resampled(*image, width, height) : Image();
        if (!resampled.Empty()) {
            TextureRef tex = Make(resampled);
            if (tex.texture) {
                e->asked.erase(size);
                auto& s = e->sized[size];
                s.tex = tex;
                s.lastUsed = pass;
                return &s.tex;
            }
        }
    } else if (held) {
        asked->second.second = pass;
    } else {
        e->asked[size] = {pass, pass};
    }
    ImageTextures::Sized* nearest = nullptr;
    for (auto& [sz, s] : e->sized)
        if (sz.first >= width && sz.second >= height && (!nearest || sz.first < nearest->tex.width)) nearest = &s;
    // Without a texture as large, one a little smaller (a pop's overshoot)
    // is scaled up for the moment rather than the picture made at its own size.
    if (!nearest && !e->full.texture)
        for (auto& [sz, s] : e->sized)
            if (float(sz.first) * kStretchUp >= float(width) && float(sz.second) * kStretchUp >= float(height) &&
                (!nearest || sz.first > nearest->tex.width))
                nearest = &s;
    if (!nearest) return FullTexture(image);
    nearest->lastUsed = pass;
    return &nearest->tex;
}

bool Renderer::ReleaseTextures(int64_t drawnBefore) {
    bool released = false;
    auto destroy = [&released](TextureRef& t) {
        SDL_DestroyTexture(t.texture);
        t = {};
        released = true;
    };
    for (auto it = textures_.begin(); it != textures_.end();) {
        ImageTextures& e = *it->second;
        if (e.image.expired()) {
            if (e.full.texture) destroy(e.full);
            for (auto& [size, sized] : e.sized) destroy(sized.tex);
            it = textures_.erase(it);
            continue;
        }
        for (auto s = e.sized.begin(); s != e.sized.end();) {
            if (s->second.lastUsed < drawnBefore) {
                destroy(s->second.tex);
                s = e.sized.erase(s);
            } else {
                ++s;
            }
        }
        // The picture's own size goes once it has a texture at the size drawn.
        if (e.full.texture && e.fullUsed < drawnBefore) destroy(e.full);
        ++it;
    }
    return released;
}

bool Renderer::PurgeTextures() {
    const int64_t pass = counters_.recorded;
    for (auto& [key, e] : textures_)
        for (auto a = e->asked.begin(); a != e->asked.end();)
            a = pass - a->second.second > 2 ? e->asked.erase(a) : std::next(a);
    return ReleaseTextures(pass - kKeepUnusedPasses);
}

size_t Renderer::texturesHeld() const {
    size_t n = text_->texturesHeld();
    for (const auto& [key, e] : textures_) n += (e->full.texture ? 1 : 0) + e->sized.size();
    return n;
}

std::vector<const Image*> Renderer::PicturesWithTextures() const {
    std::vector<const Image*> pictures;
    for (const auto& [key, e] : textures_)
        if (e->full.texture || !e->sized.empty()) pictures.push_back(e->image.expired() ? nullptr : key);
    return pictures;
}

// --- commands --------------------------------------------------------------

void Renderer::Copy(const TextureRef& tex, const float dstIn[4], const int* src, float angle, Vector2 centre, int flip,
                    Color tint) {
    // A missing texture leaves no command, so it cannot disturb the replay.
    if (!tex.texture) return;
    Command c;
    c.tex = tex;
    float x = dstIn[0], y = dstIn[1], w = dstIn[2], h = dstIn[3];
    // A picture drawn within a hair of its texture's size is drawn at that
    // size on whole pixels: a plain copy instead of a resampling, and a
    // still picture does not shimmer.
    int tw = src ? src[2] : tex.width, th = src ? src[3] : tex.height;
    auto near = [](float drawn, int texels) {
        // The tolerance is 3 percent but at least 0.51 pixel: a 100 pixel picture may be off by 3,
        // a 10 pixel one by 0.51.
        return std::fabs(drawn - float(texels)) <= std::max(0.51f, 0.03f * float(texels));
    };
    if (near(w, tw) && near(h, th)) {
        // Snaps the corner to whole pixels and then works the pivot out again, so a rotated
        // picture still turns about the same screen point. With x 10.3, width 101, pivot 50.5 and
        // 100 texels, the pivot is at 60.8 on screen; x becomes 11 and the pivot offset 49.8,
        // which again add up to 60.8.
        float ax = x + centre.x, ay = y + centre.y;  // the pivot stays put
        centre = {centre.x * float(tw) / w, centre.y * float(th) / h};
        w = float(tw);
        h = float(th);
        x = std::floor(ax - centre.x + 0.5f);
        y = std::floor(ay - centre.y + 0.5f);
        centre = {ax - x, ay - y};
    }
    c.dstX = x;
    c.dstY = y;
    c.dstW = w;
    c.dstH = h;
    if (src) {
        c.hasSrc = true;
        c.srcX = src[0];
        c.srcY = src[1];
        c.srcW = src[2];
        c.srcH = src[3];
    }
    c.angle = angle;
    c.centreX = centre.x;
    c.centreY = centre.y;
    c.flip = flip;
    SDL_Color col = ToSdl(tint);
    c.r = col.r;
    c.g = col.g;
    c.b = col.b;
    c.a = col.a;
    // The hash has to cover whatever Run reads from the command. A field left out could change
    // without the frame being drawn again.
    Hasher hs;
    hs.Word(c.tex.id);
    hs.Word(uint64_t(c.hasSrc) | uint64_t(c.flip) << 8 | uint64_t(c.r) << 16 | uint64_t(c.g) << 24 |
            uint64_t(c.b) << 32 | uint64_t(c.a) << 40);
    if (c.hasSrc) {
        hs.Word(uint64_t(uint32_t(c.srcX)) << 32 | uint32_t(c.srcY));
        hs.Word(uint64_t(uint32_t(c.srcW)) << 32 | uint32_t(c.srcH));
    }
    for (float f : {c.dstX, c.dstY, c.dstW, c.dstH, c.angle, c.centreX, c.centreY}) hs.Float(f);
    c.hash = hs.h;
    frame_->commands.push_back(c);
}

void Renderer::Geometry(const TextureRef& tex, const std::vector<SDL_Vertex>& vertices) {
    if (!tex.texture || vertices.empty()) return;
    Command c;
    c.tex = tex;
    c.geometry = true;
    // An index rather than a pointer, because the shared vertex list may move in memory as later
    // shapes are added.
    c.firstVertex = uint32_t(frame_->vertices.size());
    c.vertexCount = uint32_t(vertices.size());
    frame_->vertices.insert(frame_->vertices.end(), vertices.begin(), vertices.end());
    Hasher hs;
    hs.Word(c.tex.id);
    hs.Word(uint64_t(c.vertexCount) | uint64_t(1) << 40);
    // Two floats, four colour bytes and two more floats fill the 20 bytes exactly, so no padding
    // with random content gets into the hash.
    static_assert(sizeof(SDL_Vertex) == 20, "vertices are hashed as their bytes");
    hs.Bytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
    c.hash = hs.h;
    frame_->commands.push_back(c);
}

// Prepares the whole target, be it the screen or the composed texture. With a letterbox the target
// is cleared to black for the bars, and then the viewport is filled with the background.
void Renderer::Begin() {
    const Frame& f = *frame_;
    SDL_Color bg = ToSdl(f.background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (f.letterbox) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &f.clip);
    } else {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
}

void Renderer::Run(size_t first, size_t last) {
    const Frame& f = *frame_;
    for (size_t i = first; i < last; ++i) {
        const Command& c = f.commands[i];
        if (f.letterbox && (i == first || i == f.clipEnd))
            SDL_RenderSetClipRect(renderer_, i < f.clipEnd ? &f.clip : nullptr);
        SDL_Texture* t = c.tex.texture;
        if (c.geometry) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            if (SDL_RenderGeometry(renderer_, t, f.vertices.data() + c.firstVertex, int(c.vertexCount), nullptr, 0) !=
                0)
                ReportOnce("a shape");
            continue;
        }
        // An opaque picture, upright and untinted in alpha, covers whatever
        // is under it: it is copied, not blended.
        bool upright = std::fmod(c.angle, 360.f) == 0;
        SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
        if (c.tex.id == white_.id && upright) {
            // A plain colour is a filled rectangle. Stretched from the white
            // pixel, the software renderer would first scale it into a picture
            // of the whole rectangle, and a screen's shade reaches far past
            // the screen's edges: 16 MB made and filled every frame.
            SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            if (SDL_RenderFillRectF(renderer_, &dst) != 0) ReportOnce("a plain colour");
            continue;
        }
        SDL_SetTextureBlendMode(t, c.tex.opaque && c.a == 255 && upright ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
        SDL_FPoint centre{c.centreX, c.centreY};
        if (SDL_RenderCopyExF(renderer_, t, c.hasSrc ? &src : nullptr, &dst, c.angle, &centre,
                              SDL_RendererFlip(c.flip)) != 0)
            ReportOnce("a picture");
    }
    if (f.letterbox) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Draws frame_ onto the current target, taking as much as it can from the composed texture. Draw
// swaps frame_ and last_ only afterwards, so last_ is still the frame drawn before.
void Renderer::Execute() {
    const Frame& f = *frame_;
    const size_t n = f.commands.size();
    size_t common = 0;
    // Commands are compared only if size, background and letterbox agree; otherwise nothing counts
    // as shared.
    if (!last_->chain.empty() && last_->chain[0] == f.chain[0])
        while (common < n && common < last_->commands.size() && f.commands[common].hash == last_->commands[common].hash)
            ++common;
    // Still: the same in this frame and the two drawn before it.
    const size_t still = std::min(common, lastCommonPrefix_);
    lastCommonPrefix_ = common;

    // The composed texture is usable when this frame begins with exactly the commands in it, which
    // one chain value settles. It may hold fewer commands than are still now.
    bool reuse = composing_ && composed_.texture && composed_.width == f.width && composed_.height == f.height &&
                 composed_.count > 0 && composed_.count <= n && f.chain[composed_.count] == composed_.hash;
    // Composes when there is nothing to reuse or the still part has grown. A valid texture is kept
    // when the still part is merely shorter, since its commands still match.
    if (composing_ && still >= kMinComposed && (!reuse || still > composed_.count)) {
        if (composed_.texture && (composed_.width != f.width || composed_.height != f.height)) {
            SDL_DestroyTexture(composed_.texture);
            composed_ = {};
        }
        if (!composed_.texture) {
            composed_.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, f.width, f.height);
            composed_.width = f.width;
            composed_.height = f.height;
            composed_.count = 0;
            reuse = false;
        }
        if (composed_.texture && SDL_SetRenderTarget(renderer_, composed_.texture) == 0) {
            // A still part that grew is drawn on top of the one composed before.
            size_t from = reuse ? composed_.count : 0;
            if (!reuse) Begin();
            Run(from, still);
            // Drawing goes back to the normal target before the frame itself is drawn below.
            SDL_SetRenderTarget(renderer_, nullptr);
            composed_.count = still;
            composed_.hash = f.chain[still];
            ++counters_.composed;
            reuse = true;
        } else {
            ReportOnce("into a texture");
            // If rendering into a texture does not work here, composing is switched off and frames
            // are drawn whole from then on.
            composing_ = false;
            reuse = false;
        }
    }
    size_t from = 0;
    if (reuse) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // The composed picture already contains the background and any black bars, so it replaces
        // the target's content and Begin is not needed.
        SDL_SetTextureBlendMode(composed_.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, composed_.texture, nullptr, nullptr);
        from = composed_.count;
    } else {
        Begin();
    }
    counters_.lastFromComposed = from;
    Run(from, n);
}

void Renderer::Record(Scene& scene) {
    const Camera* camera = Camera::MainOf(&scene);
    frame_->Start(output_, camera ? camera->backgroundColor : Color::Black(),
                  camera ? camera->Viewport(output_) : Rect{0, 0, output_.x, output_.y});
    if (camera) DrawWorld(scene, *camera);
    boxes_.clear();
    // The game's canvases inside the letterbox; those laid out on the whole
    // screen (the adverts') after it, over the bars and a banner's strip.
    DrawCanvases(scene, false);
    frame_->clipEnd = frame_->commands.size();
    DrawCanvases(scene, true);
    DrawFocusRing(scene);
    DrawGui(scene);
    frame_->Finish();
    counters_.lastCommands = frame_->commands.size();
}

bool Renderer::Draw(Scene& scene, bool force) {
    output_ = outputSize();
    immediate_ = force;
    ++counters_.recorded;
    // A scene closed since the last frame. The textures of its pictures
    // that are gone go before the new scene makes its own; once the new
    // scene's first frame is written down, so do those it did not draw
    // (kept only by a picture or text both scenes show, they are soon made
    // again), and the heap they and the scene's objects held is given back.
    const bool newScene = scene.loads() != sceneLoads_;
    if (newScene) {
        sceneLoads_ = scene.loads();
        ReleaseTextures(std::numeric_limits<int64_t>::min());
    }
    const auto recordStart = std::chrono::steady_clock::now();
    Record(scene);
    counters_.recordNanos +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - recordStart).count();
    if (newScene) {
        // The pictures the new scene shares with the old one have been
        // taken back where it draws them; the rest go now.
        SpriteLibrary::ReleaseKept();
        for (auto& [key, e] : textures_) e->asked.clear();
        ReleaseTextures(counters_.recorded);
        text_->ReleaseUndrawn();
    }
    if (text_->EndFrame()) heapChurned_ = true;
    const bool purge = counters_.recorded % kPurgePasses == 0;
    if (purge && PurgeTextures()) heapChurned_ = true;
    const uint64_t signature = frame_->signature();
    const bool draw = force || signature != lastSignature_;
    if (draw) {
        Execute();
        std::swap(frame_, last_);
        lastSignature_ = signature;
        ++counters_.drawn;
        framesStill_ = 0;
        heapChurned_ = true;
    } else {
        ++framesStill_;
    }
    // The free heap goes back to the system on a scene's first frame and,
    // when frames have been drawn or textures let go since it last went, at
    // every purge and once the picture has come to rest: a pop-up's
    // animation, scaled copies and the first textures of a screen free
    // memory in the middle of the heap that the allocator would otherwise keep.
    if (newScene || (heapChurned_ && (purge || framesStill_ >= kStillFramesToReturnHeap))) {
        ReturnFreeHeap();
        ++counters_.heapReturns;
        heapChurned_ = false;
    }
    immediate_ = false;
    return draw;
}

// --- world -----------------------------------------------------------------

void Renderer::DrawWorld(Scene& scene, const Camera& camera) {
    std::vector<WorldItem> items;
    for (auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        for (auto& c : o->components()) {
            if (!c->enabled() || c->pendingDestroy_) continue;
            if (auto* s = c->As<SpriteRenderer>())
                items.push_back({SortingLayers::Index(s->sortingLayerName), s->sortingOrder, WorldItem::SpriteItem, s});
            else if (auto* l = c->As<LineRenderer>())
                items.push_back({SortingLayers::Index(l->sortingLayerName), l->sortingOrder, WorldItem::LineItem, l});
            else if (auto* t = c->As<TextRenderer>())
                items.push_back({SortingLayers::Index(t->sortingLayerName), t->sortingOrder, WorldItem::TextItem, t});
            else if (auto* p = c->As<ParticleEmitter>())
                items.push_back(
                    {SortingLayers::Index(p->sortingLayerName), p->sortingOrder, WorldItem::ParticleItem, p});
        }
    }
    // Gathered in creation order; a stable sort keeps it within equal keys.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        // The sorting layer decides first, and order matters only within a layer: layer 1 with
        // order 0 is drawn over layer 0 with order 50.
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const WorldItem& it : items) {
        switch (it.kind) {
            case WorldItem::SpriteItem: DrawSprite(*static_cast<const SpriteRenderer*>(it.component), camera); break;
            case WorldItem::LineItem: DrawLine(*static_cast<const LineRenderer*>(it.component), camera); break;
            case WorldItem::TextItem: DrawWorldText(*static_cast<const TextRenderer*>(it.component), camera); break;
            case WorldItem::ParticleItem:
                DrawParticles(*static_cast<const ParticleEmitter*>(it.component), camera);
                break;
        }
    }
}

void Renderer::DrawSprite(const SpriteRenderer& s, const Camera& camera) {
    if (!s.sprite || s.color().a <= 0) return;
    const GameObject* o = s.gameObject();
    Vector3 scale = o->lossyScale();
    float k = camera.PixelsPerUnit(output_);
    Vector2 size = s.sprite->worldSize();
    // Size takes the scale without its sign. The sign goes into the flip below, where a flipped
    // sprite with a negative scale comes out unmirrored.
    float w = size.x * std::fabs(scale.x) * k, h = size.y * std::fabs(scale.y) * k;
    if (w <= 0 || h <= 0) return;
    const TextureRef* tex = TextureAt(s.sprite->imagePtr(), PixelSize(w), PixelSize(h));
    if (!tex) return;
    Placed p = Place(camera.WorldToScreenPoint(o->position(), output_), w, h, s.sprite->pivot(),
                     s.flipX != (scale.x < 0), s.flipY != (scale.y < 0));
    // SDL turns clockwise for positive angles, the opposite of the scene, hence the minus. Taking
    // off the camera's rotation turns the sprite against the camera.
    float angle = -(o->rotation() - camera.gameObject()->rotation());
    Copy(*tex, p.dst, nullptr, angle, p.centre, p.flip, s.color());
}

// Builds the line as one strip of triangles: screen points first, then a left and right edge at
// each, then quads between neighbouring points, cut wherever the picture repeats.
void Renderer::DrawLine(const LineRenderer& l, const Camera& camera) {
    std::vector<Vector3> world = l.WorldPositions();
    float k = camera.PixelsPerUnit(output_);
    // Screen points without zero-length steps, with their distance along the line (world units).
    std::vector<Vector2> pts;
    std::vector<float> along;
    for (const Vector3& w : world) {
        Vector2 p = camera.WorldToScreenPoint(w, output_);
        // Points closer than a thousandth of a pixel are dropped, since a step without length has
        // no direction. With two points left, total is above zero and can be divided by.
        if (!pts.empty() && (p - pts.back()).SqrLength() < 1e-6f) continue;
        along.push_back(pts.empty() ? 0 : along.back() + Vector2::Distance(p, pts.back()) / k);
        pts.push_back(p);
    }
    if (pts.size() < 2) return;
    float total = along.back();
    size_t n = pts.size();

    // Edges of the strip at each point, mitred at the joints.
    std::vector<Vector2> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // The two ends have a single neighbour, so both directions are taken from the one segment
        // there.
        Vector2 dPrev = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : (pts[1] - pts[0]).Normalized();
        Vector2 dNext = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : dPrev;
        Vector2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
        Vector2 m = (nPrev + nNext).Normalized();
        if (m.SqrLength() < 0.5f) m = nPrev;  // the line doubles back
        // Pushing the edge out along the averaged normal keeps the width even through a bend. At a
        // right angle the dot product is 0.71 and the factor 1.41; the floor of 0.25 limits a
        // sharp spike to four times the half width.
        float miter = 1 / std::max(0.25f, Vector2::Dot(m, nPrev));
        float half = Lerp(l.startWidth, l.endWidth, along[i] / total) * k * 0.5f;
        left[i] = pts[i] + m * (half * miter);
        right[i] = pts[i] - m * (half * miter);
    }

    const TextureRef* tex = l.sprite ? FullTexture(l.sprite->imagePtr()) : &white_;
    if (!tex) return;
    float uPerUnit = 0;
    // Turns distance into repeats of the picture: one for each tileLength in Tile mode, otherwise
    // a single picture stretched over the whole line.
    if (l.sprite)
        uPerUnit = l.textureMode == LineRenderer::TextureMode::Tile ? 1 / std::max(1e-4f, l.tileLength) : 1 / total;
    std::vector<SDL_Vertex> v;
    auto vertex = [&](Vector2 p, float dist, float u, float vv) {
        SDL_Vertex x;
        x.position = {p.x, p.y};
        x.color = ToSdl(LerpColor(l.startColor, l.endColor, dist / total));
        x.tex_coord = {Clamp01(u), vv};  // SDL refuses the whole call for a coordinate past 1 by a rounding
        v.push_back(x);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        float ua = along[i] * uPerUnit + l.textureOffset.x, ub = along[i + 1] * uPerUnit + l.textureOffset.x;
        // SDL clamps texture coordinates, so a repeating picture is cut into one piece per repeat.
        std::vector<float> cuts{0};
        // From 0.5 to 2.5 the whole numbers 1 and 2 lie inside, giving cuts at 0.25 and 0.75 and
        // so three pieces. The limit on cuts bounds the vertex count when tiles are tiny.
        if (l.sprite && ub > ua)
            for (float m = std::floor(ua) + 1; m < ub && cuts.size() < 512; m += 1)
                cuts.push_back((m - ua) / (ub - ua));
        cuts.push_back(1);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            float t0 = cuts[c], t1 = cuts[c + 1];
            float u0 = Lerp(ua, ub, t0), u1 = Lerp(ua, ub, t1);
            // Uses the middle of the piece, so a piece from 1 to 2 gets base 1 and runs from 0 to
            // 1. Rounding each end down by itself would turn the far end into 0.
            float base = std::floor((u0 + u1) * 0.5f);
            if (!l.sprite) u0 = u1 = base = 0;
            float d0 = Lerp(along[i], along[i + 1], t0), d1 = Lerp(along[i], along[i + 1], t1);
            Vector2 l0 = Vector2::Lerp(left[i], left[i + 1], t0), l1 = Vector2::Lerp(left[i], left[i + 1], t1);
            Vector2 r0 = Vector2::Lerp(right[i], right[i + 1], t0), r1 = Vector2::Lerp(right[i], right[i + 1], t1);
            // Two triangles for each piece, sharing the diagonal from r0 to l1.
            vertex(l0, d0, u0 - base, 0);
            vertex(r0, d0, u0 - base, 1);
            vertex(l1, d1, u1 - base, 0);
            vertex(r0, d0, u0 - base, 1);
            vertex(r1, d1, u1 - base, 1);
            vertex(l1, d1, u1 - base, 0);
        }
    }
    Geometry(*tex, v);
}

void Renderer::DrawWorldText(const TextRenderer& t, const Camera& camera) {
    if (t.text.empty() || t.color().a <= 0) return;
    const GameObject* o = t.gameObject();
    float k = camera.PixelsPerUnit(output_);
    float wantPx = t.characterSize * k;
    int px = std::clamp(int(std::lround(wantPx)), 1, kMaxTextPx);
    // Makes up for the rounded and clamped raster size, so text grows smoothly with the camera
    // instead of jumping from one whole size to the next.
    float f = wantPx / float(px);
    Vector3 scale = o->lossyScale();
    // A wanted outline is at least one pixel thick, so it does not vanish when the camera is far
    // away.
    int outlinePx = t.outline ? std::max(1, int(std::lround(t.outlineWidth * k))) : 0;
    DrawTextAt(t.text, px, t.bold, outlinePx, 0, int(t.alignment), camera.WorldToScreenPoint(o->position(), output_),
               {AlignU(t.alignment), 0.5f}, {f * std::fabs(scale.x), f * std::fabs(scale.y)},
               -(o->rotation() - camera.gameObject()->rotation()), t.color(), t.outlineColor);
}

// Puts a whole emitter into a single command. While its particles move, that command's hash
// changes, so the still part Execute can compose ends before it.
void Renderer::DrawParticles(const ParticleEmitter& e, const Camera& camera) {
    if (e.particles().empty()) return;
    const TextureRef* tex = e.sprite ? FullTexture(e.sprite->imagePtr()) : &dot_;
    if (!tex) return;
    float k = camera.PixelsPerUnit(output_);
    float camRot = camera.gameObject()->rotation();
    // A sprite keeps its proportions: the size is its larger side.
    Vector2 aspect{1, 1};
    if (e.sprite && e.sprite->width() > 0 && e.sprite->height() > 0) {
        float w = float(e.sprite->width()), h = float(e.sprite->height());
        // The longer side gets the full size: a 64 x 32 sprite gives {1, 0.5}.
        aspect = w >= h ? Vector2{1, h / w} : Vector2{w / h, 1};
    }
    std::vector<SDL_Vertex> v;
    v.reserve(e.particles().size() * 6);
    for (const auto& p : e.particles()) {
        Color c = e.ColorOf(p);
        float half = e.SizeOf(p) * k * 0.5f;
        if (c.a <= 0 || half <= 0) continue;
        Vector2 centre = camera.WorldToScreenPoint(Vector3(p.position), output_);
        float r = -(p.rotation - camRot) * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        // The half-width and half-height of the square as turned screen vectors; each corner is
        // the centre plus or minus these two.
        Vector2 ax = Vector2{cs, sn} * (half * aspect.x), ay = Vector2{-sn, cs} * (half * aspect.y);
        SDL_Color col = ToSdl(c);
        auto corner = [&](float sx, float sy, float u, float vv) {
            Vector2 q = centre + ax * sx + ay * sy;
            v.push_back(SDL_Vertex{{q.x, q.y}, col, {u, vv}});
        };
        corner(-1, -1, 0, 0);
        corner(1, -1, 1, 0);
        corner(1, 1, 1, 1);
        corner(-1, -1, 0, 0);
        corner(1, 1, 1, 1);
        corner(-1, 1, 0, 1);
    }
    Geometry(*tex, v);
}

// --- text ------------------------------------------------------------------

void Renderer::DrawTextAt(const std::string& text, int px, bool bold, int outlinePx, int wrapPx, int align,
                          Vector2 anchor, Vector2 uv, Vector2 scale, float angleCw, Color color, Color outlineColor,
                          const GameObject* keptAs) {
    const TextCache::Entry* e = text_->Get(text, px, bold, outlinePx, wrapPx, TextAlignment(align));
    if (!e) return;
    if (e->outline) {
        float o = float(e->outlinePx);
        TextureRef tex{e->outline, kTextTextureIds + 2 * e->id + 1, e->outlineWidth, e->outlineHeight, false};
        Vector2 c{(uv.x * float(e->width) + o) * scale.x, (uv.y * float(e->height) + o) * scale.y};
        float dst[4] = {anchor.x - c.x, anchor.y - c.y, float(e->outlineWidth) * scale.x,
                        float(e->outlineHeight) * scale.y};
        Copy(tex, dst, nullptr, angleCw, c, SDL_FLIP_NONE,
             {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
    }
    TextureRef tex{e->fill, kTextTextureIds + 2 * e->id, e->width, e->height, false};
    Vector2 c{uv.x * float(e->width) * scale.x, uv.y * float(e->height) * scale.y};
    float dst[4] = {anchor.x - c.x, anchor.y - c.y, float(e->width) * scale.x, float(e->height) * scale.y};
    Copy(tex, dst, nullptr, angleCw, c, SDL_FLIP_NONE, color);
    if (keptAs) {
        const float ink[4] = {dst[0] + float(e->inkX) * scale.x, dst[1] + float(e->inkY) * scale.y,
                              float(e->inkWidth) * scale.x, float(e->inkHeight) * scale.y};
        KeepBox(keptAs, true, ink);
    }
}

void Renderer::KeepBox(const GameObject* o, bool text, const float dst[4]) {
    if (!keepBoxes_) return;
    boxes_.push_back({o, text, wholeScreen_, dst[0], dst[1], dst[2], dst[3]});
}

// --- canvases --------------------------------------------------------------

void Renderer::DrawCanvases(Scene& scene, bool wholeScreen) {
    for (Canvas* canvas : UILayout::CanvasesInOrder(scene)) {
        if (canvas->wholeScreen != wholeScreen) continue;
        wholeScreen_ = wholeScreen;
        UILayout::Walk(*canvas, [&](GameObject* o, const UIPlacement& at) {
            for (auto& c : o->components()) {
                if (!c->enabled() || c->pendingDestroy_) continue;
                if (auto* img = c->As<UIImage>())
                    DrawImage(*img, o, at);
                else if (auto* txt = c->As<UIText>())
                    DrawUiText(*txt, o, at);
            }
        });
    }
    wholeScreen_ = false;
}

void Renderer::DrawImage(const UIImage& image, GameObject* o, const UIPlacement& placed) {
    Color color = image.color();
    if (auto* b = o->GetComponent<UIButton>(); b && b->enabled() && !b->interactable)
        color = Multiply(color, {0.78f, 0.78f, 0.78f, 0.5f});  // a button that cannot be pressed looks faded
    float fill = Clamp01(image.fillAmount);
    if (color.a <= 0 || fill <= 0) return;

    const UIRect* rect = o->GetComponent<UIRect>();
    Vector2 size = rect ? rect->size
                        : (image.sprite ? Vector2{float(image.sprite->width()), float(image.sprite->height())}
                                        : Vector2{100, 100});
    Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
    UIPlacement at = placed;
    if (image.preserveAspect && image.sprite && image.sprite->height() > 0 && size.y > 0) {
        float aspect = float(image.sprite->width()) / float(image.sprite->height());
        Vector2 inner = size.x / size.y > aspect ? Vector2{size.y * aspect, size.y} : Vector2{size.x, size.x / aspect};
        at.position = UILayout::BoxPoint(placed, size, pivot, {0.5f, 0.5f});
        size = inner;
        pivot = {0.5f, 0.5f};
    }
    float s = Canvas::ScaleFor(output_, wholeScreen_);
    float w = size.x * std::fabs(at.scale.x) * s, h = size.y * std::fabs(at.scale.y) * s;
    if (w <= 0 || h <= 0) return;
    const TextureRef* tex = image.sprite ? TextureAt(image.sprite->imagePtr(), PixelSize(w), PixelSize(h),
                                                     PixelSize(size.x * s), PixelSize(size.y * s))
                                         : &white_;
    if (!tex) return;

    if (image.fillMethod == UIImage::FillMethod::Radial360 && fill < 1) {
        // A fan from the centre, clockwise from the top; the box corners sit at multiples of 45 degrees.
        std::vector<float> angles;
        for (int i = 0; i <= 64; ++i) angles.push_back(float(i) * 360.f / 64);
        for (float a : {45.f, 135.f, 225.f, 315.f}) angles.push_back(a);
        std::sort(angles.begin(), angles.end());
        float end = fill * 360;
        std::vector<float> fan;
        for (float a : angles)
            if (a < end) fan.push_back(a);
        fan.push_back(end);
        // Geometry is tinted through its vertices, not the texture.
        SDL_Color tint = ToSdl(color);
        auto vertexAt = [&](Vector2 uv) {
            Vector2 p = Canvas::ReferenceToScreen(UILayout::BoxPoint(at, size, pivot, uv), output_, wholeScreen_);
            return SDL_Vertex{{p.x, p.y}, tint, {uv.x, 1 - uv.y}};
        };
        auto rim = [](float degrees) {
            Vector2 d{std::sin(degrees * kDeg2Rad), std::cos(degrees * kDeg2Rad)};
            float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
            return Vector2{Clamp01(0.5f + d.x * t), Clamp01(0.5f + d.y * t)};
        };
        std::vector<SDL_Vertex> v;
        SDL_Vertex centre = vertexAt({0.5f, 0.5f});
        for (size_t i = 0; i + 1 < fan.size(); ++i) {
            v.push_back(centre);
            v.push_back(vertexAt(rim(fan[i])));
            v.push_back(vertexAt(rim(fan[i + 1])));
        }
        Geometry(*tex, v);
        return;
    }

    bool mx = at.scale.x < 0, my = at.scale.y < 0;
    Placed p = Place(Canvas::ReferenceToScreen(at.position, output_, wholeScreen_), w, h, pivot, mx, my);
    int tw = tex->width, th = tex->height;
    int src[4] = {0, 0, tw, th};
    if (fill < 1 && image.fillMethod == UIImage::FillMethod::Horizontal) {
        src[2] = std::max(1, int(std::lround(float(tw) * fill)));
        float cut = w * (1 - fill);
        p.dst[2] -= cut;
        if (mx) {  // mirrored: the kept part is on the right
            p.dst[0] += cut;
            p.centre.x -= cut;
        }
    } else if (fill < 1 && image.fillMethod == UIImage::FillMethod::Vertical) {
        src[3] = std::max(1, int(std::lround(float(th) * fill)));
        src[1] = th - src[3];
        float cut = h * (1 - fill);
        p.dst[3] -= cut;
        if (!my) {  // the kept part is at the bottom
            p.dst[1] += cut;
            p.centre.y -= cut;
        }
    }
    Copy(*tex, p.dst, image.sprite ? src : nullptr, -at.rotation, p.centre, p.flip, color);
    KeepBox(o, false, p.dst);
}

void Renderer::DrawUiText(const UIText& t, GameObject* o, const UIPlacement& at) {
    if (t.text.empty() || t.color().a <= 0) return;
    float s = Canvas::ScaleFor(output_, wholeScreen_);
    float wantPx = t.fontSize * s;
    int px = std::clamp(int(std::lround(wantPx)), 1, kMaxTextPx);
    float f = wantPx / float(px);
    const UIRect* rect = o->GetComponent<UIRect>();
    int wrapPx = rect ? std::max(0, int(std::lround(rect->size.x * s / f))) : 0;
    float u = AlignU(t.alignment);
    Vector2 anchor = rect ? UILayout::BoxPoint(at, rect->size, rect->pivot, {u, 0.5f}) : at.position;
    int outlinePx = t.outline ? std::max(1, int(std::lround(t.outlineWidth * s))) : 0;
    DrawTextAt(t.text, px, t.bold, outlinePx, wrapPx, int(t.alignment), Canvas::ReferenceToScreen(anchor, output_, wholeScreen_),
               {u, 0.5f}, {f * std::fabs(at.scale.x), f * std::fabs(at.scale.y)}, -at.rotation, t.color(),
               t.outlineColor, o);
}

// --- immediate-mode pass ---------------------------------------------------

void Renderer::DrawGui(Scene& scene) {
    // Boxes asked for by OnGUI are collected between BeginPass and EndPass and become commands
    // only after the last handler has returned.
    Gui::BeginPass();
    // OnGUI may create or destroy objects; walk a snapshot of the objects
    // that have a component drawing in this pass.
    std::vector<std::shared_ptr<Component>> drawing;
    for (auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        for (auto& c : o->components())
            if (c->hasGui_) drawing.push_back(c);
    }
    // The state is tested again right before each call, because an earlier OnGUI in this pass may
    // have disabled or destroyed the component.
    for (auto& c : drawing)
        if (c->enabled() && !c->pendingDestroy_ && c->started_ && c->gameObject() &&
            c->gameObject()->activeInHierarchy() && !c->gameObject()->pendingDestroy())
            c->OnGUI();
    for (const Gui::BoxCommand& b : Gui::EndPass()) DrawBox(b.rect, b.text);
}

namespace {
// The outline of a box with rounded corners, `n` points a corner, clockwise
// on the screen from the top-right corner's top.
std::vector<Vector2> RoundedRim(const Rect& r, float radius, int n) {
    std::vector<Vector2> rim;
    const Vector2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    // Each corner is swept in n steps, ends included, so n = 6 gives 7 points a corner and 28 in
    // all. Two rims made with the same n can be paired point by point.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= n; ++i) {
            float a = (float(c) * 90 - 90 + float(i) * 90 / float(n)) * kDeg2Rad;
            rim.push_back(corners[c] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    return rim;
}
}  // namespace

// A bright band with a dark rim around what the keys' focus is on, so it
// stands out on light and dark screens alike.
void Renderer::DrawFocusRing(Scene& scene) {
    Rect box;
    if (!UIFocus::RingBox(scene, output_, box) || box.width <= 0 || box.height <= 0) return;
    const float unit = std::max(1.f, Canvas::ScaleFor(output_) * 2);  // a pixel of the 540 x 960 window
    const float band = 4 * unit, rim = 1.5f * unit, gap = 3 * unit;
    // A button larger than the screen (a tap anywhere goes on) is ringed along the screen's edge.
    const float inset = gap + band + rim;
    // Keeps the box far enough inside the screen for the whole ring to be visible. At a unit of 1
    // the inset is 3 + 4 + 1.5 = 8.5 pixels.
    const float x0 = std::max(box.x, inset), y0 = std::max(box.y, inset);
    const float x1 = std::min(box.x + box.width, output_.x - inset), y1 = std::min(box.y + box.height, output_.y - inset);
    if (x1 <= x0 || y1 <= y0) return;
    box = {x0, y0, x1 - x0, y1 - y0};
    // Here outside is how far the ring's outer edge lies from the box, and width is its thickness
    // inwards from there.
    auto ring = [&](float outside, float width, SDL_Color colour) {
        Rect outer{box.x - outside, box.y - outside, box.width + 2 * outside, box.height + 2 * outside};
        Rect inner{outer.x + width, outer.y + width, outer.width - 2 * width, outer.height - 2 * width};
        const float radius = std::min({14 * unit, outer.width / 2, outer.height / 2});
        // The inner radius is smaller by the ring's width, which keeps the band equally thick
        // around the corners.
        std::vector<Vector2> a = RoundedRim(outer, radius, 6), b = RoundedRim(inner, std::max(0.f, radius - width), 6);
        std::vector<SDL_Vertex> v;
        for (size_t i = 0; i < a.size(); ++i) {
            size_t j = (i + 1) % a.size();
            for (Vector2 p : {a[i], a[j], b[i], b[i], a[j], b[j]}) v.push_back({{p.x, p.y}, colour, {0.5f, 0.5f}});
        }
        Geometry(white_, v);
    };
    // At a unit of 1 the dark ring reaches from 8.5 to 1.5 pixels outside the box. The bright one,
    // drawn over it, covers 7 to 3, which leaves 1.5 pixels of dark on both sides.
    ring(gap + band + rim, band + 2 * rim, SDL_Color{16, 22, 60, 230});
    ring(gap + band, band, SDL_Color{255, 214, 64, 255});
}

void Renderer::DrawBox(const Rect& r, const std::string& text) {
    if (r.width <= 0 || r.height <= 0) return;
    // Limited to half of each side, so the corners of a small box do not overlap.
    float radius = std::min({6.f, r.width * 0.5f, r.height * 0.5f});
    SDL_Color fill{20, 20, 26, 190};
    Vector2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // The outline of the rounded box, corner by corner, as a fan about the middle.
    std::vector<Vector2> rim;
    const Vector2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + radius, r.y + radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + r.width - radius, r.y + r.height - radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            float a = (float(c) * 90 + float(i) * 15) * kDeg2Rad;
            rim.push_back(corners[c] + Vector2{std::cos(a), -std::sin(a)} * radius);
        }
    std::vector<SDL_Vertex> v;
    for (size_t i = 0; i < rim.size(); ++i) {
        // The index wraps round, so the last triangle closes the outline back to its first point.
        Vector2 a = rim[i], b = rim[(i + 1) % rim.size()];
        v.push_back({{mid.x, mid.y}, fill, {0.5f, 0.5f}});
        v.push_back({{a.x, a.y}, fill, {0.5f, 0.5f}});
        v.push_back({{b.x, b.y}, fill, {0.5f, 0.5f}});
    }
    Geometry(white_, v);
    // The text follows the box height within 8 to 16 pixels: a box 20 high gets 11.
    int px = std::clamp(int(r.height * 0.55f), 8, 16);
    DrawTextAt(text, px, false, 0, std::max(0, int(r.width) - 8), int(TextAlignment::Center), mid, {0.5f, 0.5f},
               {1, 1}, 0, Color::White(), Color::Clear());
}

// --- read back -------------------------------------------------------------

Image Renderer::ReadPixels() const {
    Vector2 size = outputSize();
    Image img(int(size.x), int(size.y));
    if (img.Empty()) return img;
    // RGB888 because the alpha of blended pixels is not 255 on every renderer.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, img.pixels.data(), img.width * 4) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return Image();
    }
    // The format read leaves the top byte without meaning, so it is set to full alpha here to give
    // an opaque picture.
    for (uint32_t& p : img.pixels) p |= 0xFF000000u;
    return img;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    Image img = ReadPixels();
    if (img.Empty()) {
        Log::Error("screenshot " + path + " not written: no frame to read");
        return false;
    }
    // cairo's RGB24 is the same 32-bit xRGB layout, rows of exactly width * 4 bytes.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                             CAIRO_FORMAT_RGB24, img.width, img.height, img.width * 4);
    // cairo draws on img's own memory, so img must outlive the surface. A failed creation still
    // returns a surface object carrying an error status, which is why the status is asked for
    // rather than a null pointer tested.
    cairo_status_t status = cairo_surface_status(s);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("screenshot " + path + " not written: " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace gp
