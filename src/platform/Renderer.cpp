#include "platform/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextCache.h"
#include "platform/TextRenderer.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILayout.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {
namespace {
constexpr int kMaxTextPx = 512;

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.R8(), c.G8(), c.B8());
    SDL_SetTextureAlphaMod(t, c.A8());
}

// Drawing errors repeat every frame; one line each is enough.
void ReportOnce(const char* what) {
    Log::ErrorOnce(std::string("draw ") + what, std::string("cannot draw ") + what + ": " + SDL_GetError());
}

float AlignU(TextAlignment a) {
    return a == TextAlignment::Left ? 0.f : a == TextAlignment::Right ? 1.f : 0.5f;
}

SDL_Texture* MakeTexture(SDL_Renderer* r, const Image& img) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
        Log::Error("cannot make a " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A white dot that fades out towards its rim.
Image SoftDot(int size) {
    Image img(size, size);
    float c = float(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(float(x) - c, float(y) - c) / (c + 0.5f);
            float a = Clamp01(1 - d);
            a = a * a * (3 - 2 * a);
            img.pixels[size_t(y * size + x)] = (uint32_t(std::lround(a * 255)) << 24) | 0xFFFFFFu;
        }
    return img;
}

struct WorldItem {
    int layer = 0;
    int order = 0;
    enum Kind { SpriteItem, LineItem, TextItem, ParticleItem } kind = SpriteItem;
    const Component* component = nullptr;
};

// The sprite-style placement of a picture: mirrored about the pivot for a
// negative scale or a flip.
struct Placed {
    SDL_FRect dst{};
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

Placed Place(Vector2 at, float w, float h, Vector2 pivot, bool mirrorX, bool mirrorY) {
    Placed p;
    float px = mirrorX ? 1 - pivot.x : pivot.x;
    float py = mirrorY ? 1 - pivot.y : pivot.y;
    p.centre = {px * w, (1 - py) * h};
    p.dst = {at.x - p.centre.x, at.y - p.centre.y, w, h};
    p.flip = SDL_RendererFlip((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
    return p;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Image white(1, 1);
    white.pixels[0] = 0xFFFFFFFFu;
    white_ = MakeTexture(renderer_, white);
    dot_ = MakeTexture(renderer_, SoftDot(32));
    text_ = std::make_unique<TextCache>(renderer_);
}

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
    text_.reset();
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Vector2 Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

SDL_Texture* Renderer::TextureFor(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return nullptr;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        if (it->second.image.lock() == image) return it->second.texture;
        // The address was reused by a new picture after the old one went.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = MakeTexture(renderer_, *image);
    textures_[image.get()] = {image, t};
    return t;
}

void Renderer::PurgeTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(Scene& scene) {
    Scene* previous = Scene::Current();
    Scene::SetCurrent(&scene);
    output_ = outputSize();
    const Camera* camera = Camera::MainOf(&scene);
    Color bg = camera ? camera->backgroundColor : Color::Black();
    // A camera of fixed shape letterboxes the world and the canvases
    // together: both are drawn inside its viewport, black bars around it.
    const Rect view = camera ? camera->Viewport(output_) : Rect{0, 0, output_.x, output_.y};
    const bool letterbox = view.width < output_.x || view.height < output_.y;
    const SDL_Rect clip{int(std::lround(view.x)), int(std::lround(view.y)), int(std::lround(view.width)),
                        int(std::lround(view.height))};
    SDL_SetRenderDrawColor(renderer_, letterbox ? 0 : bg.R8(), letterbox ? 0 : bg.G8(), letterbox ? 0 : bg.B8(), 255);
    SDL_RenderClear(renderer_);  // the whole target, clip or not
    if (letterbox) {
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawColor(renderer_, bg.R8(), bg.G8(), bg.B8(), 255);
        SDL_RenderFillRect(renderer_, &clip);
    }
    if (camera) DrawWorld(scene, *camera);
    DrawCanvases(scene);
    if (letterbox) SDL_RenderSetClipRect(renderer_, nullptr);
    DrawGui(scene);
    text_->EndFrame();
    if (++frames_ % 120 == 0) PurgeTextures();
    Scene::SetCurrent(previous);
}

// --- world -----------------------------------------------------------------

void Renderer::DrawWorld(Scene& scene, const Camera& camera) {
    std::vector<WorldItem> items;
    for (auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        for (auto& c : o->components()) {
            if (!c->enabled() || c->pendingDestroy_) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
                items.push_back({SortingLayers::Index(s->sortingLayerName), s->sortingOrder, WorldItem::SpriteItem, s});
            else if (auto* l = dynamic_cast<const LineRenderer*>(c.get()))
                items.push_back({SortingLayers::Index(l->sortingLayerName), l->sortingOrder, WorldItem::LineItem, l});
            else if (auto* t = dynamic_cast<const TextRenderer*>(c.get()))
                items.push_back({SortingLayers::Index(t->sortingLayerName), t->sortingOrder, WorldItem::TextItem, t});
            else if (auto* p = dynamic_cast<const ParticleEmitter*>(c.get()))
                items.push_back(
                    {SortingLayers::Index(p->sortingLayerName), p->sortingOrder, WorldItem::ParticleItem, p});
        }
    }
    // Gathered in creation order; a stable sort keeps it within equal keys.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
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
    SDL_Texture* tex = TextureFor(s.sprite->imagePtr());
    if (!tex) return;
    const GameObject* o = s.gameObject();
    Vector3 scale = o->lossyScale();
    float k = camera.PixelsPerUnit(output_);
    Vector2 size = s.sprite->worldSize();
    float w = size.x * std::fabs(scale.x) * k, h = size.y * std::fabs(scale.y) * k;
    if (w <= 0 || h <= 0) return;
    Placed p = Place(camera.WorldToScreenPoint(o->position(), output_), w, h, s.sprite->pivot(),
                     s.flipX != (scale.x < 0), s.flipY != (scale.y < 0));
    float angle = -(o->rotation() - camera.gameObject()->rotation());
    Tint(tex, s.color());
    SDL_RenderCopyExF(renderer_, tex, nullptr, &p.dst, angle, &p.centre, p.flip);
}

void Renderer::DrawLine(const LineRenderer& l, const Camera& camera) {
    std::vector<Vector3> world = l.WorldPositions();
    float k = camera.PixelsPerUnit(output_);
    // Screen points without zero-length steps, with their distance along the line (world units).
    std::vector<Vector2> pts;
    std::vector<float> along;
    for (const Vector3& w : world) {
        Vector2 p = camera.WorldToScreenPoint(w, output_);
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
        Vector2 dPrev = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : (pts[1] - pts[0]).Normalized();
        Vector2 dNext = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : dPrev;
        Vector2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
        Vector2 m = (nPrev + nNext).Normalized();
        if (m.SqrLength() < 0.5f) m = nPrev;  // the line doubles back
        float miter = 1 / std::max(0.25f, Vector2::Dot(m, nPrev));
        float half = Lerp(l.startWidth, l.endWidth, along[i] / total) * k * 0.5f;
        left[i] = pts[i] + m * (half * miter);
        right[i] = pts[i] - m * (half * miter);
    }

    SDL_Texture* tex = l.sprite ? TextureFor(l.sprite->imagePtr()) : white_;
    if (!tex) return;
    float uPerUnit = 0;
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
        if (l.sprite && ub > ua)
            for (float m = std::floor(ua) + 1; m < ub && cuts.size() < 512; m += 1)
                cuts.push_back((m - ua) / (ub - ua));
        cuts.push_back(1);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            float t0 = cuts[c], t1 = cuts[c + 1];
            float u0 = Lerp(ua, ub, t0), u1 = Lerp(ua, ub, t1);
            float base = std::floor((u0 + u1) * 0.5f);
            if (!l.sprite) u0 = u1 = base = 0;
            float d0 = Lerp(along[i], along[i + 1], t0), d1 = Lerp(along[i], along[i + 1], t1);
            Vector2 l0 = Vector2::Lerp(left[i], left[i + 1], t0), l1 = Vector2::Lerp(left[i], left[i + 1], t1);
            Vector2 r0 = Vector2::Lerp(right[i], right[i + 1], t0), r1 = Vector2::Lerp(right[i], right[i + 1], t1);
            vertex(l0, d0, u0 - base, 0);
            vertex(r0, d0, u0 - base, 1);
            vertex(l1, d1, u1 - base, 0);
            vertex(r0, d0, u0 - base, 1);
            vertex(r1, d1, u1 - base, 1);
            vertex(l1, d1, u1 - base, 0);
        }
    }
    Tint(tex, Color::White());
    if (SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), nullptr, 0) != 0) ReportOnce("a line");
}

void Renderer::DrawWorldText(const TextRenderer& t, const Camera& camera) {
    if (t.text.empty() || t.color().a <= 0) return;
    const GameObject* o = t.gameObject();
    float k = camera.PixelsPerUnit(output_);
    float wantPx = t.characterSize * k;
    int px = std::clamp(int(std::lround(wantPx)), 1, kMaxTextPx);
    float f = wantPx / float(px);
    Vector3 scale = o->lossyScale();
    int outlinePx = t.outline ? std::max(1, int(std::lround(t.outlineWidth * k))) : 0;
    DrawTextAt(t.text, px, t.bold, outlinePx, 0, int(t.alignment), camera.WorldToScreenPoint(o->position(), output_),
               {AlignU(t.alignment), 0.5f}, {f * std::fabs(scale.x), f * std::fabs(scale.y)},
               -(o->rotation() - camera.gameObject()->rotation()), t.color(), t.outlineColor);
}

void Renderer::DrawParticles(const ParticleEmitter& e, const Camera& camera) {
    if (e.particles().empty()) return;
    SDL_Texture* tex = e.sprite ? TextureFor(e.sprite->imagePtr()) : dot_;
    if (!tex) return;
    float k = camera.PixelsPerUnit(output_);
    float camRot = camera.gameObject()->rotation();
    // A sprite keeps its proportions: the size is its larger side.
    Vector2 aspect{1, 1};
    if (e.sprite && e.sprite->width() > 0 && e.sprite->height() > 0) {
        float w = float(e.sprite->width()), h = float(e.sprite->height());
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
    if (v.empty()) return;
    Tint(tex, Color::White());
    if (SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), nullptr, 0) != 0) ReportOnce("particles");
}

// --- text ------------------------------------------------------------------

void Renderer::DrawTextAt(const std::string& text, int px, bool bold, int outlinePx, int wrapPx, int align,
                          Vector2 anchor, Vector2 uv, Vector2 scale, float angleCw, Color color, Color outlineColor) {
    const TextCache::Entry* e = text_->Get(text, px, bold, outlinePx, wrapPx, TextAlignment(align));
    if (!e) return;
    if (e->outline) {
        float o = float(e->outlinePx);
        SDL_FPoint c{(uv.x * float(e->width) + o) * scale.x, (uv.y * float(e->height) + o) * scale.y};
        SDL_FRect dst{anchor.x - c.x, anchor.y - c.y, float(e->outlineWidth) * scale.x,
                      float(e->outlineHeight) * scale.y};
        Tint(e->outline, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
        SDL_RenderCopyExF(renderer_, e->outline, nullptr, &dst, angleCw, &c, SDL_FLIP_NONE);
    }
    SDL_FPoint c{uv.x * float(e->width) * scale.x, uv.y * float(e->height) * scale.y};
    SDL_FRect dst{anchor.x - c.x, anchor.y - c.y, float(e->width) * scale.x, float(e->height) * scale.y};
    Tint(e->fill, color);
    SDL_RenderCopyExF(renderer_, e->fill, nullptr, &dst, angleCw, &c, SDL_FLIP_NONE);
}

// --- canvases --------------------------------------------------------------

void Renderer::DrawCanvases(Scene& scene) {
    for (Canvas* canvas : UILayout::CanvasesInOrder(scene)) {
        UILayout::Walk(*canvas, [&](GameObject* o, const UIPlacement& at) {
            for (auto& c : o->components()) {
                if (!c->enabled() || c->pendingDestroy_) continue;
                if (auto* img = dynamic_cast<const UIImage*>(c.get()))
                    DrawImage(*img, o, at);
                else if (auto* txt = dynamic_cast<const UIText*>(c.get()))
                    DrawUiText(*txt, o, at);
            }
        });
    }
}

void Renderer::DrawImage(const UIImage& image, GameObject* o, const UIPlacement& placed) {
    Color color = image.color();
    if (auto* b = o->GetComponent<UIButton>(); b && b->enabled() && !b->interactable)
        color = Multiply(color, {0.78f, 0.78f, 0.78f, 0.5f});  // a button that cannot be pressed looks faded
    float fill = Clamp01(image.fillAmount);
    if (color.a <= 0 || fill <= 0) return;
    SDL_Texture* tex = image.sprite ? TextureFor(image.sprite->imagePtr()) : white_;
    if (!tex) return;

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
    Tint(tex, color);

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
        auto vertexAt = [&](Vector2 uv) {
            Vector2 s = Canvas::ReferenceToScreen(UILayout::BoxPoint(at, size, pivot, uv), output_);
            return SDL_Vertex{{s.x, s.y}, {255, 255, 255, 255}, {uv.x, 1 - uv.y}};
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
        // Geometry is tinted through its vertices, not the texture.
        Tint(tex, Color::White());
        for (auto& x : v) x.color = ToSdl(color);
        if (SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), nullptr, 0) != 0) ReportOnce("a radial fill");
        return;
    }

    float s = Canvas::ScaleFor(output_);
    float w = size.x * std::fabs(at.scale.x) * s, h = size.y * std::fabs(at.scale.y) * s;
    if (w <= 0 || h <= 0) return;
    bool mx = at.scale.x < 0, my = at.scale.y < 0;
    Placed p = Place(Canvas::ReferenceToScreen(at.position, output_), w, h, pivot, mx, my);
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    if (fill < 1 && image.fillMethod == UIImage::FillMethod::Horizontal) {
        src.w = std::max(1, int(std::lround(float(tw) * fill)));
        float cut = w * (1 - fill);
        p.dst.w -= cut;
        if (mx) {  // mirrored: the kept part is on the right
            p.dst.x += cut;
            p.centre.x -= cut;
        }
    } else if (fill < 1 && image.fillMethod == UIImage::FillMethod::Vertical) {
        src.h = std::max(1, int(std::lround(float(th) * fill)));
        src.y = th - src.h;
        float cut = h * (1 - fill);
        p.dst.h -= cut;
        if (!my) {  // the kept part is at the bottom
            p.dst.y += cut;
            p.centre.y -= cut;
        }
    }
    SDL_RenderCopyExF(renderer_, tex, image.sprite ? &src : nullptr, &p.dst, -at.rotation, &p.centre, p.flip);
}

void Renderer::DrawUiText(const UIText& t, GameObject* o, const UIPlacement& at) {
    if (t.text.empty() || t.color().a <= 0) return;
    float s = Canvas::ScaleFor(output_);
    float wantPx = t.fontSize * s;
    int px = std::clamp(int(std::lround(wantPx)), 1, kMaxTextPx);
    float f = wantPx / float(px);
    const UIRect* rect = o->GetComponent<UIRect>();
    int wrapPx = rect ? std::max(0, int(std::lround(rect->size.x * s / f))) : 0;
    float u = AlignU(t.alignment);
    Vector2 anchor = rect ? UILayout::BoxPoint(at, rect->size, rect->pivot, {u, 0.5f}) : at.position;
    int outlinePx = t.outline ? std::max(1, int(std::lround(t.outlineWidth * s))) : 0;
    DrawTextAt(t.text, px, t.bold, outlinePx, wrapPx, int(t.alignment), Canvas::ReferenceToScreen(anchor, output_),
               {u, 0.5f}, {f * std::fabs(at.scale.x), f * std::fabs(at.scale.y)}, -at.rotation, t.color(),
               t.outlineColor);
}

// --- immediate-mode pass ---------------------------------------------------

void Renderer::DrawGui(Scene& scene) {
    Gui::BeginPass();
    // OnGUI may create or destroy objects; walk a snapshot.
    std::vector<std::shared_ptr<GameObject>> objects = scene.objects();
    for (auto& o : objects) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        std::vector<std::shared_ptr<Component>> comps = o->components();
        for (auto& c : comps)
            if (c->enabled() && !c->pendingDestroy_ && c->started_) c->OnGUI();
    }
    for (const Gui::BoxCommand& b : Gui::EndPass()) DrawBox(b.rect, b.text);
}

void Renderer::DrawBox(const Rect& r, const std::string& text) {
    if (r.width <= 0 || r.height <= 0) return;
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
        Vector2 a = rim[i], b = rim[(i + 1) % rim.size()];
        v.push_back({{mid.x, mid.y}, fill, {0.5f, 0.5f}});
        v.push_back({{a.x, a.y}, fill, {0.5f, 0.5f}});
        v.push_back({{b.x, b.y}, fill, {0.5f, 0.5f}});
    }
    Tint(white_, Color::White());
    if (SDL_RenderGeometry(renderer_, white_, v.data(), int(v.size()), nullptr, 0) != 0) ReportOnce("a message box");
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
