#pragma once
// Draws a scene with SDL's 2D renderer: the main camera's background, the
// world (sprites, lines, texts, particles) back to front by sorting layer,
// order and object creation, then the UI canvases and the focus ring of the
// keys (UIFocus), then the immediate-mode pass. Works on a window's renderer or offscreen in software (headless
// screenshots, tests).
//
// Light on the machine:
//  - a frame is first written down as a list of draw commands; when the
//    list is the one drawn last (same pictures, places, colours, texts and
//    output size) nothing is drawn and Draw says so, so the backend
//    presents nothing;
//  - the longest run of commands at the back that has stayed the same over
//    the last frames (background, walls, resting bubbles) is composed once
//    into one picture of the output's size and copied whole while the rest
//    moves in front of it;
//  - pictures are made into textures at the size they are drawn at, when
//    they are drawn at that size for more than a passing frame (a sprite in
//    a scale animation is scaled from the nearest texture meanwhile); a
//    picture of the screens starts with a texture at its layout's size;
//  - fully opaque pictures are copied without blending;
//  - when a scene closes, the textures of its pictures and texts go with it
//    (those the new scene's first frame draws stay), and the heap they
//    freed is given back, as it is every two seconds while the picture
//    changes and whenever it comes to rest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Image.h"
#include "platform/Vec.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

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

    // Draws one frame of the scene (does not show it), unless it would be
    // exactly the frame drawn last; returns whether it drew. `force` draws
    // anyway and makes every texture at its drawn size at once (a
    // screenshot taken of a single frame).
    bool Draw(Scene& scene, bool force = false);
    // The next Draw draws, whatever it finds (the shown picture was lost).
    void Invalidate() { lastSignature_ = 0; }
    // The frame drawn last, as opaque 0xFFRRGGBB pixels.
    Image ReadPixels() const;
    // Writes the frame drawn last to a PNG file; false (with a logged
    // reason) when it cannot.
    bool SaveScreenshot(const std::string& path) const;
    // Drawing size in pixels.
    Vector2 outputSize() const;
    SDL_Renderer* sdl() const { return renderer_; }
    // SDL's name for the renderer ("software", "opengl", ...).
    std::string name() const;

    // What the frames so far cost, for tests and benchmarks.
    struct Counters {
        int64_t recorded = 0;  // Draw calls
        int64_t drawn = 0;     // of them, frames actually drawn
        int64_t composed = 0;  // times the still part at the back was (re)composed
        int64_t texturesMade = 0;
        int64_t heapReturns = 0;  // times the free heap was given back to the system
        int64_t recordNanos = 0;  // time spent writing frames down (walking the scene), not drawing them
        size_t lastCommands = 0;     // draw commands of the last recorded frame
        size_t lastFromComposed = 0;  // of them, covered by the composed picture
    };
    const Counters& counters() const { return counters_; }
    // Whether to compose the still part at the back (on by default; off
    // draws every command every frame, for comparing the two).
    void SetComposing(bool on) { composing_ = on; }
    // Textures held for pictures and texts (those of the frame's own
    // background, dots and composed still part aside).
    size_t texturesHeld() const;
    // The pictures textures are held for; null for one that is gone.
    std::vector<const Image*> PicturesWithTextures() const;

    // What the canvases' pictures and texts were drawn as in the last
    // recorded frame, in drawing order and screen pixels (a text's box is
    // the ink it was drawn with, wrapped lines and all): for tests of a
    // screen's layout. Kept only while asked for.
    struct DrawnBox {
        const GameObject* object = nullptr;
        bool text = false;
        bool wholeScreen = false;  // on a canvas laid out on the whole screen
        float x = 0, y = 0, width = 0, height = 0;
    };
    void KeepDrawnBoxes(bool on) { keepBoxes_ = on; }
    const std::vector<DrawnBox>& drawnBoxes() const { return boxes_; }

private:
    struct TextureRef {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // never reused, unlike the pointer
        int width = 0, height = 0;
        bool opaque = false;
    };
    // One SDL call of a frame.
    struct Command {
        TextureRef tex;
        bool geometry = false;  // SDL_RenderGeometry of `vertexCount` vertices
        bool hasSrc = false;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
        float angle = 0;  // degrees clockwise
        float centreX = 0, centreY = 0;
        int flip = 0;  // SDL_RendererFlip
        uint8_t r = 255, g = 255, b = 255, a = 255;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint64_t hash = 0;
    };
    struct Frame;
    struct ImageTextures;

    // The texture to draw `image` with at `width` x `height` pixels; the
    // layout's size is the one it has when no animation scales it (0: not known).
    const TextureRef* TextureAt(const std::shared_ptr<const Image>& image, int width, int height, int layoutWidth = 0,
                                int layoutHeight = 0);
    const TextureRef* FullTexture(const std::shared_ptr<const Image>& image);
    ImageTextures* EntryFor(const std::shared_ptr<const Image>& image);
    TextureRef Make(const Image& image);
    // Lets go of the textures of pictures that are gone and of those last
    // drawn before frame `drawnBefore` (Counters::recorded); whether any went.
    bool ReleaseTextures(int64_t drawnBefore);
    // Textures not drawn for kKeepUnusedPasses frames; whether any went.
    bool PurgeTextures();

    void Record(Scene& scene);
    void Execute();
    void Begin();  // the background (and letterbox bars) of the frame being drawn
    void Run(size_t first, size_t last);
    void Copy(const TextureRef& tex, const float dst[4], const int* src, float angle, Vector2 centre, int flip,
              Color tint);
    void Geometry(const TextureRef& tex, const std::vector<SDL_Vertex>& vertices);

    void DrawWorld(Scene& scene, const Camera& camera);
    void DrawSprite(const SpriteRenderer& s, const Camera& camera);
    void DrawLine(const LineRenderer& l, const Camera& camera);
    void DrawWorldText(const TextRenderer& t, const Camera& camera);
    void DrawParticles(const ParticleEmitter& e, const Camera& camera);
    void DrawCanvases(Scene& scene, bool wholeScreen);  // the game's canvases, or the whole-screen ones
    void DrawImage(const UIImage& image, GameObject* o, const UIPlacement& at);
    void DrawUiText(const UIText& text, GameObject* o, const UIPlacement& at);
    void DrawFocusRing(Scene& scene);
    void DrawGui(Scene& scene);
    void DrawBox(const Rect& r, const std::string& text);
    // A rendered string anchored at `anchor` (screen pixels) by the point
    // (u, v) of the text (0..1, v down), scaled and turned clockwise.
    void DrawTextAt(const std::string& text, int px, bool bold, int outlinePx, int wrapPx, int align, Vector2 anchor,
                    Vector2 uv, Vector2 scale, float angleCw, Color color, Color outlineColor,
                    const GameObject* keptAs = nullptr);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen picture, when drawing offscreen
    TextureRef white_;                // a white pixel, for plain colours
    TextureRef dot_;                  // a soft round dot, for particles without a sprite
    std::unordered_map<const Image*, std::unique_ptr<ImageTextures>> textures_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Frame> frame_;  // being recorded
    std::unique_ptr<Frame> last_;   // drawn last
    uint64_t lastSignature_ = 0;
    size_t lastCommonPrefix_ = 0;  // commands the last two drawn frames shared from the back
    // The composed still part: the first `count` commands of a frame whose
    // chained hash up to there is `hash`, at `width` x `height`.
    struct Composed {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        size_t count = 0;
        uint64_t hash = 0;
    } composed_;
    bool composing_ = true;
    bool immediate_ = false;  // make textures at drawn size at once (forced frames)
    bool wholeScreen_ = false;  // the canvas being drawn is laid out on the whole screen
    bool keepBoxes_ = false;
    std::vector<DrawnBox> boxes_;
    void KeepBox(const GameObject* o, bool text, const float dst[4]);
    uint64_t nextTextureId_ = 1;
    uint64_t sceneLoads_ = 0;  // the scene's load count at the last frame (Scene::loads)
    int framesStill_ = 0;      // frames in a row found the same as the one shown
    bool heapChurned_ = false;  // frames drawn or textures let go since the heap was last given back
    Counters counters_;
    Vector2 output_;  // size of the frame being drawn
};

}  // namespace gp
