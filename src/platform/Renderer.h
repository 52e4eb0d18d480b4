#pragma once
// Draws a scene with SDL's 2D renderer: the main camera's background, the
// world (sprites, lines, texts, particles) back to front by sorting layer,
// order and object creation, then the UI canvases, then the immediate-mode
// pass. Works on a window's renderer or offscreen in software (headless
// screenshots, tests); textures are made from images on first use and kept
// while the images live.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"
#include "platform/Vec.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace gp {

class Camera;
class GameObject;
class LineRenderer;
class ParticleEmitter;
class Scene;
class Sprite;
class SpriteRenderer;
class TextCache;
class TextRenderer;
class UIImage;
class UIText;
struct UIPlacement;
struct Rect;

class Renderer final {
public:
    // Draws through a renderer made by the caller (a window's); takes it over.
    explicit Renderer(SDL_Renderer* renderer);
    // A software renderer drawing into a picture of that size in memory. It
    // needs no display: it works with SDL's dummy video driver or none.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of the scene (does not show it).
    void Draw(Scene& scene);
    // The frame drawn last, as opaque 0xFFRRGGBB pixels.
    Image ReadPixels() const;
    // Writes the frame drawn last to a PNG file; false (with a logged
    // reason) when it cannot.
    bool SaveScreenshot(const std::string& path) const;
    // Drawing size in pixels.
    Vector2 outputSize() const;
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);
    void PurgeTextures();
    void DrawWorld(Scene& scene, const Camera& camera);
    void DrawSprite(const SpriteRenderer& s, const Camera& camera);
    void DrawLine(const LineRenderer& l, const Camera& camera);
    void DrawWorldText(const TextRenderer& t, const Camera& camera);
    void DrawParticles(const ParticleEmitter& e, const Camera& camera);
    void DrawCanvases(Scene& scene);
    void DrawImage(const UIImage& image, GameObject* o, const UIPlacement& at);
    void DrawUiText(const UIText& text, GameObject* o, const UIPlacement& at);
    void DrawGui(Scene& scene);
    void DrawBox(const Rect& r, const std::string& text);
    // A rendered string anchored at `anchor` (screen pixels) by the point
    // (u, v) of the text (0..1, v down), scaled and turned clockwise.
    void DrawTextAt(const std::string& text, int px, bool bold, int outlinePx, int wrapPx, int align, Vector2 anchor,
                    Vector2 uv, Vector2 scale, float angleCw, Color color, Color outlineColor);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen picture, when drawing offscreen
    SDL_Texture* white_ = nullptr;    // a white pixel, for plain colours
    SDL_Texture* dot_ = nullptr;      // a soft round dot, for particles without a sprite
    std::unordered_map<const Image*, CachedTexture> textures_;
    std::unique_ptr<TextCache> text_;
    int64_t frames_ = 0;
    Vector2 output_;  // size of the frame being drawn
};

}  // namespace gp
