// Drawing, the UI canvas, pointer tests over the UI, particles, screenshots
// and the two backends, all on the software renderer (no display needed).
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Gui.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "platform/SdlWindowBackend.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextCache.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {
namespace {

// Pixels are compared whole as 0xAARRGGBB. Blue is the fixture's background, so a pixel equal to
// kBlue is one that nothing was drawn over.
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// At the default 100 pixels per unit, a 100 x 100 picture is one world unit square, which the
// fixture's camera shows 66.7 pixels across.
std::shared_ptr<Sprite> Solid(uint32_t argb, int w = 100, int h = 100, float ppu = 100) {
    auto img = std::make_shared<Image>(w, h);
    for (auto& p : img->pixels) p = argb;
    return Sprite::Create(img, ppu);
}

// A 540 x 960 screen with a camera of size 7.2 at the origin on a blue background.
class RenderTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, so the dummy driver is chosen before any renderer
    // exists. The last argument makes it replace a value already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    // Time, Input and SortingLayers are reached through their classes, not through the fixture, so
    // what an earlier test left in them has to be cleared here.
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Input::SetScreenSize({540, 960});
        // The order of the list is the drawing order: a later name is drawn on top of an earlier
        // one, whatever the sorting order within each.
        SortingLayers::Set({"Background", "Default", "Ball", "UI"});
        renderer = Renderer::CreateOffscreen(540, 960);
        ASSERT_NE(renderer, nullptr);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // Half the height of the view: 14.4 units over 960 pixels is 66.7 pixels a unit, and the
        // 540 pixels of width show 8.1 units. The pixel positions in the tests below rest on these
        // figures.
        camera->orthographicSize = 7.2f;
        camera->backgroundColor = Color::Rgb255(0, 0, 255);
    }
    // The layer list outlives the fixture, so the tests' own layers are taken out of it again.
    void TearDown() override { SortingLayers::Set({"Default"}); }

    // Draws without ticking the scene: components neither start nor update between two calls. The
    // calls still count as frames to the renderer, which some tests use to let a picture be held
    // at one size.
    Image Frame() {
        renderer->Draw(scene);
        return renderer->ReadPixels();
    }
    SpriteRenderer* AddSprite(uint32_t argb, Vector3 at, const std::string& layer = "Default", int order = 0) {
        GameObject* o = scene.CreateObject("sprite");
        o->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>(Solid(argb));
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    }
    // The canvas maps 1080 x 1920 reference units onto the 540 x 960 screen, so a unit is half a
    // pixel, with y growing upwards from the centre: y 600 is pixel row 480 - 300 = 180.
    GameObject* AddCanvas() {
        GameObject* c = scene.CreateObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }
    // A UI object under `parent` at `at` (reference units) with a box of `size`.
    GameObject* AddUi(GameObject* parent, Vector2 at, Vector2 size) {
        // The position is local to the parent, so a child's offset adds to that of its parent.
        GameObject* o = scene.CreateObject("ui", parent);
        o->SetLocalPosition(at);
        o->AddComponent<UIRect>(size);
        return o;
    }
    // An injected event is taken up by BeginFrame and acted on in the Tick after it, so press and
    // release each need a frame of their own. The third frame brings no event: a click that fired
    // again would be counted by the caller.
    void Click(Vector2 down, Vector2 up) {
        Input::InjectMouseButton(0, true, down);
        Input::BeginFrame();
        scene.Tick(1.f / 60);
        Input::InjectMouseButton(0, false, up);
        Input::BeginFrame();
        scene.Tick(1.f / 60);
        Input::BeginFrame();
        scene.Tick(1.f / 60);
    }

    Scene scene;
    // Owned by the scene through its game object; the fixture only borrows it.
    Camera* camera = nullptr;
    // Declared after the scene, so it is destroyed before it.
    std::unique_ptr<Renderer> renderer;
};

// --- camera ----------------------------------------------------------------

TEST_F(RenderTest, CameraMapsKnownScreenPointsAndRoundTrips) {
    // Off the centre, so that a mapping that forgets the camera's position fails. The depth of -10
    // must not show up in the mapped points, whose z is 0.
    camera->gameObject()->SetPosition({0.165f, 0, -10});
    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    // Half the width is 7.2 * 540 / 960 = 4.05 units, so the left edge lies at 0.165 - 4.05 =
    // -3.885 and the right one at 4.215. Screen y grows downwards and world y upwards, hence the
    // positive y at the top.
    const Case cases[] = {
        {{270, 480}, {0.165f, 0}},      // centre
        {{0, 0}, {-3.885f, 7.2f}},      // top-left
        {{540, 960}, {4.215f, -7.2f}},  // bottom-right
        {{270, 0}, {0.165f, 7.2f}},     // top middle
    };
    for (const Case& c : cases) {
        Vector3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(w.z, 0);
        Vector2 back = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
    // The static form finds the camera through the scene and has to agree with the camera's own
    // method.
    Vector3 main = Camera::ScreenToWorldMain(scene, {0, 0});
    EXPECT_NEAR(main.x, -3.885f, 1e-4f);
    EXPECT_NEAR(main.y, 7.2f, 1e-4f);
}

TEST_F(RenderTest, CameraRotationTurnsTheView) {
    camera->gameObject()->SetPosition({0.165f, 0, 0});
    camera->gameObject()->SetRotation(90);
    // Turned a quarter to the left, the screen's right points up the world.
    Vector3 w = camera->ScreenToWorldPoint({370, 480});
    // The point is 100 pixels right of the centre, or 100 / 66.7 = 1.5 units. Turned by 90
    // degrees, (1.5, 0) becomes (0, 1.5), so x stays at the camera's own 0.165.
    EXPECT_NEAR(w.x, 0.165f, 1e-4f);
    EXPECT_NEAR(w.y, 1.5f, 1e-4f);
    Vector2 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 370, 1e-3f);
    EXPECT_NEAR(back.y, 480, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    GameObject* other = scene.CreateObject("other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::MainOf(&scene), camera);
    // The tag moves to the camera made second, so the answer has to follow the tag and not the
    // order of creation.
    camera->gameObject()->tag = "Untagged";
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::MainOf(&scene), second);
    // The tagged camera no longer counts once its object is inactive, and the first one is taken
    // although it is now untagged.
    other->SetActive(false);
    EXPECT_EQ(Camera::MainOf(&scene), camera);
    // One camera is on an inactive object and the other is disabled, which leaves none: a caller
    // of MainOf has to be ready for null.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(&scene), nullptr);
}

// --- world -----------------------------------------------------------------

TEST_F(RenderTest, SpriteDrawsAtItsPositionOverTheBackground) {
    // Camera and sprite share the same x, so the sprite lands on the centre of the screen. Its
    // half width is 33.3 pixels: 30 away is still red, 40 away is background.
    camera->gameObject()->SetPosition({0.165f, 0, -10});
    AddSprite(kRed, {0.165f, 0, 0});  // one world unit square: 66.7 pixels across
    Image f = Frame();
    EXPECT_EQ(f.At(270, 480), kRed);
    EXPECT_EQ(f.At(270 + 30, 480 - 30), kRed);
    EXPECT_EQ(f.At(270 + 40, 480), kBlue);
    EXPECT_EQ(f.At(5, 5), kBlue);
}

TEST_F(RenderTest, SpriteFollowsScaleRotationAndColour) {
    // The picture is white so that the colour set below is the only source of the green that is
    // read back.
    SpriteRenderer* s = AddSprite(kWhite, {0, 0, 0});
    s->gameObject()->SetLocalScale({3, 0.5f, 1});  // 200 x 33 pixels, lying flat
    s->SetColor({0, 1, 0, 1});
    Image f = Frame();
    EXPECT_EQ(f.At(270 + 90, 480), kGreen);
    EXPECT_EQ(f.At(270, 480 + 25), kBlue);
    // The half sizes of 100 and 16.7 pixels change places: 90 to the right now misses the sprite
    // and 90 down hits it.
    s->gameObject()->SetLocalRotation(90);  // now standing up
    f = Frame();
    EXPECT_EQ(f.At(270 + 90, 480), kBlue);
    EXPECT_EQ(f.At(270, 480 + 90), kGreen);
}

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenCreation) {
    struct Case {
        const char* what;
        std::string firstLayer;
        int firstOrder;
        std::string secondLayer;
        int secondOrder;
        uint32_t onTop;  // the first is red, the second green
    };
    const Case cases[] = {
        {"higher order on top", "Default", 1, "Default", 0, kRed},
        {"later layer beats order", "Ball", 0, "Default", 50, kRed},
        {"unknown layer sorts as Default", "Nowhere", 0, "Ball", 0, kGreen},
        {"equal keys: made later on top", "Default", 3, "Default", 3, kGreen},
    };
    for (const Case& c : cases) {
        SpriteRenderer* a = AddSprite(kRed, {0, 0, 0}, c.firstLayer, c.firstOrder);
        // Moved by 0.2 units, 13.3 pixels, which still leaves it over the centre. Both sprites
        // cover the pixel that is read, so its colour tells which was drawn last.
        SpriteRenderer* b = AddSprite(kGreen, {0.2f, 0, 0}, c.secondLayer, c.secondOrder);
        EXPECT_EQ(Frame().At(270, 480), c.onTop) << c.what;
        // Both stay in the scene but switched off, so the next case is decided by its own pair
        // alone.
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    }
}

TEST_F(RenderTest, LineAndParticlesAndWorldTextDraw) {
    GameObject* lineObj = scene.CreateObject("line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->positions = {{-3, 3, 0}, {3, 3, 0}};
    line->startWidth = line->endWidth = 0.3f;  // 20 pixels
    line->startColor = line->endColor = Color::Red();

    GameObject* fx = scene.CreateObject("fx");
    fx->SetPosition({0, -3, 0});
    auto* e = fx->AddComponent<ParticleEmitter>();
    // Without speed the five particles stay where they are emitted, on the point that is read
    // below.
    e->speedMin = e->speedMax = 0;
    e->startSize = e->endSize = 1;
    e->startColor = e->endColor = Color::Red();
    e->Emit(5);

    GameObject* label = scene.CreateObject("label");
    label->SetPosition({0, 0, 0});
    auto* t = label->AddComponent<TextRenderer>();
    t->text = "+120";
    t->characterSize = 1;
    t->SetColor(Color::White());

    Image f = Frame();
    Vector2 onLine = camera->WorldToScreenPoint({0, 3, 0});
    EXPECT_EQ(f.At(int(onLine.x), int(onLine.y)), kRed);
    // The line is 10 pixels to each side of its middle, so 15 pixels lower is background again.
    EXPECT_EQ(f.At(int(onLine.x), int(onLine.y) + 15), kBlue);
    Vector2 atFx = camera->WorldToScreenPoint({0, -3, 0});
    uint32_t dot = f.At(int(atFx.x), int(atFx.y));
    // Only the red channel is tested, and only for being bright, so the particle need not be a
    // pure red at its centre.
    EXPECT_GT((dot >> 16) & 255, 200u) << std::hex << dot;
    // Glyph shapes depend on the font, so the test counts changed pixels instead of naming one.
    // The line lies around row 280 and the particles around row 680, both outside the counted rows
    // 440 to 519.
    int lit = 0;
    for (int y = 440; y < 520; ++y)
        for (int x = 200; x < 340; ++x) lit += f.At(x, y) != kBlue;
    EXPECT_GT(lit, 200);
}

TEST_F(RenderTest, TexturedLineDrawsWhateverItsScroll) {
    GameObject* lineObj = scene.CreateObject("line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->positions = {{-2, 0, 0}, {0, 0, 0}, {2, 0.5f, 0}};
    line->startWidth = line->endWidth = 1;
    line->sprite = Solid(kRed, 8, 8, 8);
    struct Case {
        LineRenderer::TextureMode mode;
        float offset;  // scrolled lines cut the picture at fractions that round past 1
    };
    const Case cases[] = {{LineRenderer::TextureMode::Stretch, 0},
                          {LineRenderer::TextureMode::Stretch, -0.3f},
                          {LineRenderer::TextureMode::Tile, 0},
                          {LineRenderer::TextureMode::Tile, -1.7f}};
    for (const Case& c : cases) {
        line->textureMode = c.mode;
        // The line is about 4.06 units long, so in Tile mode a length of 0.3 repeats the picture
        // some 13.5 times, which gives many cuts where a gap could show.
        line->tileLength = 0.3f;
        line->textureOffset = {c.offset, 0};
        Image f = Frame();
        EXPECT_EQ(f.At(270 - 60, 480), kRed) << int(c.mode) << " " << c.offset;
        EXPECT_EQ(f.At(270 + 60, 480 - 8), kRed) << int(c.mode) << " " << c.offset;
    }
}

// --- canvas ----------------------------------------------------------------

TEST_F(RenderTest, FillAmountShowsPartOfTheImage) {
    // Black, so that the part left unfilled can be told from the white image.
    camera->backgroundColor = Color::Black();
    struct Case {
        UIImage::FillMethod method;
        float amount;
        Vector2 lit, dark;  // screen pixels
    };
    // For the radial cases take the angle clockwise from the top, around (270, 480). The point
    // (400, 200) is at about 25 degrees, inside the 90 of a quarter; (140, 200) is at about 335,
    // outside both 90 and 270; (140, 700) is at about 211, inside the 270 of three quarters.
    const Case cases[] = {
        {UIImage::FillMethod::Horizontal, 0.5f, {135, 480}, {405, 480}},  // the left half
        {UIImage::FillMethod::Vertical, 0.5f, {270, 720}, {270, 240}},    // the bottom half
        {UIImage::FillMethod::Radial360, 0.25f, {400, 200}, {140, 200}},  // from the top, clockwise
        {UIImage::FillMethod::Radial360, 0.75f, {140, 700}, {140, 200}},
    };
    GameObject* canvas = AddCanvas();
    // The full reference size, so the image covers the whole screen and the amounts can be read as
    // parts of the screen.
    GameObject* o = AddUi(canvas, {0, 0}, {1080, 1920});
    auto* img = o->AddComponent<UIImage>(Solid(kWhite, 64, 64));
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        Image f = Frame();
        EXPECT_EQ(f.At(int(c.lit.x), int(c.lit.y)), kWhite) << int(c.method) << " " << c.amount;
        EXPECT_EQ(f.At(int(c.dark.x), int(c.dark.y)), kBlack) << int(c.method) << " " << c.amount;
    }
}

TEST_F(RenderTest, CanvasScalesTheReferenceScreenAndDrawsInHierarchyOrder) {
    GameObject* canvas = AddCanvas();
    // 200 x 200 reference units at (300, 400): 100 x 100 pixels centred at (420, 280).
    GameObject* parent = AddUi(canvas, {300, 400}, {200, 200});
    parent->AddComponent<UIImage>()->SetColor(Color::Red());
    // Half of 50 is 25 pixels, so the child is centred at x 445 and covers 420 to 470. That is the
    // right half of the parent, whose left half stays red.
    GameObject* child = AddUi(parent, {50, 0}, {100, 200});
    child->AddComponent<UIImage>()->SetColor({0, 1, 0, 1});
    Image f = Frame();
    EXPECT_EQ(f.At(420 - 30, 280), kRed);
    EXPECT_EQ(f.At(420 + 30, 280), kGreen);  // the child draws over its parent
    EXPECT_EQ(f.At(420 - 60, 280), kBlue);
    // Where the child was, the parent has to show again, which proves that it was drawn
    // underneath.
    child->SetActive(false);
    EXPECT_EQ(Frame().At(420 + 30, 280), kRed);
}

TEST_F(RenderTest, TextDrawsGlyphPixelsInTheTextColour) {
    camera->backgroundColor = Color::Black();
    GameObject* canvas = AddCanvas();
    GameObject* o = AddUi(canvas, {0, 0}, {800, 200});
    auto* t = o->AddComponent<UIText>("Level 12");
    t->fontSize = 100;
    t->SetColor({1, 1, 0, 1});
    Image f = Frame();
    // Smoothed glyph edges mix yellow with the black behind them. Every changed pixel counts as
    // lit, but only fully covered ones are pure yellow; text in another colour would pass the
    // first count and fail the second.
    int lit = 0, yellow = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 70; x < 470; ++x) {
            uint32_t p = f.At(x, y);
            lit += p != kBlack;
            yellow += p == 0xFFFFFF00u;
        }
    EXPECT_GT(lit, 500);
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(f.At(5, 5), kBlack);
}

// A text of any length is cut to what one label can hold before it is laid
// out, between characters, and a frame showing it still draws.
TEST_F(RenderTest, TextOfAnyLengthIsCutBeforeItIsLaidOut) {
    // One character of three bytes in UTF-8. Sizes here are in bytes, so the ellipsis is allowed
    // for on top of the 1024.
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* what;
        std::string text;
        int px, wrapPx;
    } cases[] = {
        {"one 5 MB line", std::string(5 << 20, '1'), 34, 0},
        {"a 5 MB line wrapped", std::string(5 << 20, 'x'), 34, 420},
        {"lines only", std::string(100000, '\n'), 34, 420},
        {"a wrap narrower than a glyph", std::string(100000, 'W'), 34, 1},
        {"two-byte characters", [] {
             std::string s;
             for (int i = 0; i < 5000; ++i) s += "\xC3\xA9";
             return s;
         }(), 34, 420},
        {"a huge font", std::string(1000, 'M'), 512, 0},
    };
    for (const Case& c : cases) {
        std::string kept = TextCache::CapForLayout(c.text, c.px, c.wrapPx);
        EXPECT_LE(kept.size(), 1024u + ellipsis.size()) << c.what;
        ASSERT_GE(kept.size(), ellipsis.size()) << c.what;
        EXPECT_EQ(kept.substr(kept.size() - ellipsis.size()), ellipsis) << c.what;
        // With the ellipsis taken off, the rest has to be an unchanged beginning of the text, so
        // nothing is dropped or altered ahead of the cut.
        std::string body = kept.substr(0, kept.size() - ellipsis.size());
        EXPECT_EQ(c.text.compare(0, body.size(), body), 0) << c.what << ": a start of the text";
        // 31 line breaks make at most 32 lines. The text made only of line breaks reaches this
        // limit long before the one in bytes.
        EXPECT_LE(std::count(body.begin(), body.end(), '\n'), 31) << c.what;
        // Looks at the first byte left out. In UTF-8 a byte of the form 10xxxxxx continues a
        // character: a cut inside C3 A9 would leave A9 next, and A9 & C0 is 80.
        EXPECT_NE(static_cast<unsigned char>(c.text[body.size()]) & 0xC0, 0x80u) << c.what << ": cut between characters";
    }
    // A text that fits comes back as it was, line break included, and gets no ellipsis.
    EXPECT_EQ(TextCache::CapForLayout("Level 12\nSave the pets!", 48, 400), "Level 12\nSave the pets!");

    GameObject* canvas = AddCanvas();
    // The same limit has to hold on the way through a component: the label is given the whole 5
    // MB, and the frame must still come out with text in it.
    auto* t = AddUi(canvas, {0, 0}, {840, 260})->AddComponent<UIText>(std::string(5 << 20, '1'));
    t->fontSize = 34;
    Image f = Frame();
    int lit = 0;
    for (int y = 380; y < 580; ++y)
        for (int x = 60; x < 480; ++x) lit += f.At(x, y) != kBlue;
    EXPECT_GT(lit, 2000) << "what is kept of the text is drawn";
}

TEST_F(RenderTest, PointerOverUiOnlyOverRaycastTargets) {
    GameObject* canvas = AddCanvas();
    GameObject* panel = AddUi(canvas, {0, 0}, {400, 400});  // 200 pixels across at the centre
    auto* img = panel->AddComponent<UIImage>();
    GameObject* label = AddUi(canvas, {0, 600}, {400, 100});
    label->AddComponent<UIText>("Score");
    struct Case {
        Vector2 mouse;
        bool over;
    };
    // The panel covers x 170 to 370 and y 380 to 580, so (360, 570) is just inside a corner and
    // (380, 480) just beside it. The last point lies on the label, and text does not count as
    // something the pointer is over.
    const Case cases[] = {{{270, 480}, true}, {{360, 570}, true}, {{380, 480}, false}, {{270, 180}, false}};
    for (const Case& c : cases) {
        Input::InjectMouseMove(c.mouse);
        Input::BeginFrame();
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(scene), c.over) << c.mouse.x << "," << c.mouse.y;
    }
    // Back over the panel, so that a false answer below comes from the switch being tried and not
    // from the position. Each switch is restored before the next one is tried.
    Input::InjectMouseMove({270, 480});
    Input::BeginFrame();
    img->raycastTarget = false;
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(scene));
    img->raycastTarget = true;
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(scene));
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    panel->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(scene));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(scene, 0)) << "no touch";
}

TEST_F(RenderTest, ButtonClicksOnPressAndReleaseOverIt) {
    GameObject* canvas = AddCanvas();
    GameObject* b = AddUi(canvas, {0, 0}, {400, 200});  // pixels 170..370 x 430..530
    b->AddComponent<UIImage>();
    auto* button = b->AddComponent<UIButton>();
    AddUi(b, {0, 0}, {400, 200})->AddComponent<UIText>("Play");  // a label does not steal the click
    int clicks = 0;
    // The listener refers to the local counter, which each case below sets back to zero.
    button->onClick.AddListener([&] { ++clicks; });
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"down and up inside", {270, 480}, {300, 500}, 1},
        {"down outside, up inside", {100, 480}, {270, 480}, 0},
        {"down inside, up outside", {270, 480}, {100, 480}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Click(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // A release outside must end the press too, although it makes no click.
        EXPECT_FALSE(button->pressed()) << c.what;
    }
    // Covered by a panel drawn on top, or switched off: no click.
    GameObject* cover = AddUi(canvas, {0, 0}, {1080, 1920});
    // Added after the button and therefore drawn over it. Its image covers the screen and takes
    // the pointer, so the press never gets to the button.
    cover->AddComponent<UIImage>();
    clicks = 0;
    Click({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
    // The cover goes first; otherwise it would still be the cover, and not the interactable flag,
    // that stops the click.
    cover->SetActive(false);
    button->interactable = false;
    Click({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
}

TEST_F(RenderTest, HeldButtonLooksPressed) {
    camera->backgroundColor = Color::Black();
    GameObject* canvas = AddCanvas();
    GameObject* b = AddUi(canvas, {0, 0}, {400, 200});  // pixels 170..370
    b->AddComponent<UIImage>();
    auto* button = b->AddComponent<UIButton>();
    // There is no release, so the button is still held when the frame is drawn.
    Input::InjectMouseButton(0, true, {270, 480});
    Input::BeginFrame();
    scene.Tick(1.f / 60);
    ASSERT_TRUE(button->pressed());
    // 0.95 of 200 pixels is 190: the edge moves in by 5 pixels.
    Image f = Frame();
    // At full size the left edge is at 170 and while held at 175. Column 172 is therefore white on
    // a button at rest and black on a pressed one.
    EXPECT_EQ(f.At(172, 480), kBlack);
    EXPECT_EQ(f.At(178, 480), kWhite);
}

// --- immediate mode --------------------------------------------------------

class MessageBox final : public Component {
public:
    // The rectangle is in screen pixels from the top left, not in the canvas's reference units: it
    // covers x 5 to 535 and y 475 to 505.
    void OnGUI() override { Gui::Box(Rect(5, 475, 530, 30), "Please add some cubs to the level!"); }
};

TEST_F(RenderTest, GuiBoxDrawsOnTopOfTheCanvas) {
    GameObject* canvas = AddCanvas();
    AddUi(canvas, {0, 0}, {1080, 1920})->AddComponent<UIImage>();  // white over everything
    GameObject* holder = scene.CreateObject("holder");
    auto* box = holder->AddComponent<MessageBox>();
    scene.Tick(1.f / 60);  // OnGUI runs for started components
    Image f = Frame();
    uint32_t inside = f.At(12, 490);
    EXPECT_LT((inside >> 16) & 255, 128u) << "a dark box over the white panel";
    EXPECT_EQ(f.At(12, 520), kWhite);
    // A bare box gives few shades along one row. Smoothed glyphs crossing the row add more, so the
    // number of different colours shows that text is there without depending on its shapes.
    std::set<uint32_t> colours;
    for (int x = 100; x < 440; ++x) colours.insert(f.At(x, 490));
    EXPECT_GT(colours.size(), 3u) << "the message is written in the box";
    box->SetEnabled(false);
    EXPECT_EQ(Frame().At(12, 490), kWhite);
    // Called from outside a component's OnGUI, the box must leave nothing behind in the next
    // frame.
    Gui::Box(Rect(0, 0, 100, 100), "outside the pass");
    EXPECT_EQ(Frame().At(50, 50), kWhite);
}

// --- particles -------------------------------------------------------------

TEST_F(RenderTest, ParticlesLiveTheirLifetimeAndLeaveTheGameRandomAlone) {
    scene.context().SeedRandom(42);
    // A second generator with the same seed tells what the game's first number must be. An emitter
    // that drew from the game's generator would use that number up, and effects would change the
    // course of play.
    uint64_t expected = Random(42).NextU64();
    GameObject* fx = scene.CreateObject("fx");
    auto* e = fx->AddComponent<ParticleEmitter>();
    e->burst = 30;
    e->lifetimeMin = e->lifetimeMax = 0.5f;
    e->stopAction = ParticleEmitter::StopAction::Destroy;
    // The reference turns false when the object is destroyed. The plain pointers fx and e cannot
    // tell, and must not be used after that.
    Ref<GameObject> ref = fx->ref();
    scene.Tick(1.f / 60);  // Start plays the burst
    EXPECT_EQ(e->particleCount(), 30);
    EXPECT_EQ(scene.context().gameRandom().NextU64(), expected);
    // With the tick above this makes 21 frames, 0.35 seconds, short of the lifetime of 0.5. The
    // next 20 bring it to 41 frames, 0.68 seconds, and the emitter has removed its object.
    scene.RunFrames(20);
    EXPECT_TRUE(ref) << "still showing";
    scene.RunFrames(20);
    EXPECT_FALSE(ref) << "destroyed once every particle has died";
}

TEST_F(RenderTest, EffectsReplayWhenTheGameIsSeededAgain) {
    // Makes a new emitter on each call and collects the velocity and lifetime of its particles.
    // With playOnAwake off, the five from Emit are the only ones, and no tick is needed to get
    // them.
    auto burst = [&] {
        auto* e = scene.CreateObject("fx")->AddComponent<ParticleEmitter>();
        e->lifetimeMin = 0.2f;
        e->lifetimeMax = 2;
        e->playOnAwake = false;
        e->Emit(5);
        std::vector<float> seen;
        for (const auto& p : e->particles()) seen.insert(seen.end(), {p.velocity.x, p.velocity.y, p.lifetime});
        return seen;
    };
    scene.context().SeedRandom(9);
    std::vector<float> first = burst(), second = burst();
    // Seeding again has to restart whatever sets one emitter apart from the next: the third one
    // made repeats the first and the fourth repeats the second.
    scene.context().SeedRandom(9);
    EXPECT_EQ(burst(), first) << "a run with the same seed shows the same effects";
    EXPECT_EQ(burst(), second);
    EXPECT_NE(first, second) << "two emitters differ";
}

TEST_F(RenderTest, ContinuousRateEmitsForItsDuration) {
    GameObject* fx = scene.CreateObject("fx");
    auto* e = fx->AddComponent<ParticleEmitter>();
    e->playOnAwake = false;
    e->rate = 60;
    e->duration = 0.5f;
    e->lifetimeMin = e->lifetimeMax = 10;
    e->Play();
    // Steps the emitter directly for one second, twice its duration. At 60 a second for half a
    // second it emits 30, and with a lifetime of 10 seconds none has died, so the count is the
    // number emitted.
    for (int i = 0; i < 60; ++i) e->Simulate(1.f / 60);
    EXPECT_EQ(e->particleCount(), 30);
    EXPECT_FALSE(e->isEmitting());
    // Being alive is more than emitting: the particles already out keep the emitter alive after
    // its duration is over.
    EXPECT_TRUE(e->IsAlive());
}

// --- drawing only what changed ---------------------------------------------

// Frames through the headless backend drawing offscreen as a window would:
// how many of `n` frames were drawn and shown.
class ShownFrames {
public:
    // The driver is handed the backend before Init has run on it. The check is an EXPECT because
    // gtest's ASSERT macros return from the function, which a constructor does not allow.
    explicit ShownFrames(Scene& scene) : driver_(scene, backend_) {
        BackendOptions options;
        options.offscreen = true;
        EXPECT_TRUE(backend_.Init(options));
    }
    // Steps the driver n times and gives the growth of the backend's counter, so the result is
    // between 0 for a still scene and n for one that changes in every frame.
    int64_t After(int n) {
        int64_t before = backend_.presentedFrames();
        for (int i = 0; i < n; ++i) driver_.Step();
        return backend_.presentedFrames() - before;
    }
    Renderer& renderer() { return *backend_.renderer(); }

private:
    // Declared before the driver, which refers to it: members are built in this order and
    // destroyed in reverse.
    HeadlessBackend backend_;
    FrameDriver driver_;
};

TEST_F(RenderTest, AFrameWithNothingChangedIsNotShownAndAnyChangeIs) {
    SpriteRenderer* sprite = AddSprite(kRed, {0, 0, 0});
    GameObject* canvas = AddCanvas();
    auto* label = AddUi(canvas, {0, 700}, {600, 100})->AddComponent<UIText>("25");
    auto* bar = AddUi(canvas, {0, -700}, {600, 60})->AddComponent<UIImage>(Solid(kGreen, 60, 6));
    GameObject* lineObj = scene.CreateObject("line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->positions = {{-3, 3, 0}, {3, 3, 0}};
    auto* fx = scene.CreateObject("fx")->AddComponent<ParticleEmitter>();
    fx->playOnAwake = false;
    // Far longer than the whole test runs, so no particle dies and causes a frame of its own.
    fx->lifetimeMin = fx->lifetimeMax = 100;
    fx->speedMin = fx->speedMax = 0;
    fx->endSize = fx->startSize;  // particles that stand still, unchanging
    fx->endColor = fx->startColor;

    ShownFrames frames(scene);
    EXPECT_EQ(frames.After(1), 1) << "the first frame";
    EXPECT_EQ(frames.After(8), 1) << "once more, each picture held at its size now drawn from a texture of that size";
    EXPECT_EQ(frames.After(10), 0) << "nothing changed";

    struct Case {
        const char* what;
        std::function<void()> change;
        int64_t settling = 0;  // frames it may take to look its best afterwards
    };
    // The scene is not put back between cases, so their order matters: what changes the sprite has
    // to come before the case that switches its object off, since a hidden sprite would change
    // nothing on the screen.
    const Case cases[] = {
        {"a sprite moved by two pixels", [&] { sprite->gameObject()->SetPosition({0.03f, 0, 0}); }},
        {"a sprite turned", [&] { sprite->gameObject()->SetLocalRotation(10); }},
        // scaled from a texture at first, drawn from one of its size once held
        {"a sprite grew", [&] { sprite->gameObject()->SetLocalScale({1.2f, 1.2f, 1}); }, 1},
        {"a sprite faded", [&] { sprite->SetColor({1, 1, 1, 0.5f}); }},
        {"a sprite took another picture", [&] { sprite->sprite = Solid(kGreen); }, 1},
        {"a sprite was added", [&] { AddSprite(kWhite, {2, 2, 0}); }, 1},
        {"an object was switched off", [&] { sprite->gameObject()->SetActive(false); }},
        {"a text changed", [&] { label->text = "24"; }},
        {"a bar filled less", [&] { bar->fillAmount = 0.5f; }},
        {"a line moved", [&] { line->positions[1] = {3, 2, 0}; }},
        {"particles appeared", [&] { fx->Emit(3); }},
        {"the background changed", [&] { camera->backgroundColor = Color::Black(); }},
    };
    // One frame must show the change, the next eight may hold only the settling frames named in
    // the table, and three more must show nothing. A change that keeps causing frames fails in the
    // last two checks.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(frames.After(1), 1) << c.what;
        EXPECT_EQ(frames.After(8), c.settling) << c.what << ", settling";
        EXPECT_EQ(frames.After(3), 0) << c.what << ", then nothing";
    }
}

TEST_F(RenderTest, AnAnimationAtRestIsDrawnOnlyAsOftenAsItSteps) {
    SpriteRenderer* title = AddSprite(kWhite, {0, 3, 0});
    Tweens::Scale(title->gameObject(), 1.12f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(15);
    ShownFrames frames(scene);
    // The first frame is drawn in any case, so it is kept out of the count.
    frames.After(1);
    // Two seconds of a breath stepped 15 times a second: at most a frame a
    // step (none when a step leaves the size in whole pixels as it was).
    const int64_t shown = frames.After(120);
    // Two seconds at 15 steps a second are 30 steps, and one more allows for where the count
    // begins. The lower bound catches an animation that has stopped being drawn.
    EXPECT_LE(shown, 31);
    EXPECT_GE(shown, 20);
}

TEST_F(RenderTest, TheStillPartComposedOnceLooksTheSameAsEveryPartDrawn) {
    GameObject* bg = scene.CreateObject("bg");
    // 540 / 8.1 is 66.7 pixels a unit, the scale of the camera, so the picture fills the screen
    // with one picture pixel to each screen pixel.
    auto* back = bg->AddComponent<SpriteRenderer>(Solid(0xFF336699u, 540, 960, 540 / 8.1f));
    back->sortingLayerName = "Background";
    for (int i = 0; i < 30; ++i) {
        // Half transparent, so a bubble blended twice or in the wrong order changes the result.
        // The blue part ends at 29 * 8 = 232 and never runs over into the green.
        SpriteRenderer* s = AddSprite(0x80FF8000u | uint32_t(i * 8), {float(i % 6) - 2.5f, float(i / 6) - 2, 0});
        s->gameObject()->SetLocalScale({0.6f, 0.6f, 1});
        s->gameObject()->SetLocalRotation(float(i * 7));
    }
    // On the Ball layer, in front of the background and the bubbles, so these can be kept as one
    // picture while it moves. It is partly transparent too, and what lies behind it shows through.
    SpriteRenderer* moving = AddSprite(0xC000FF00u, {-3, -4, 0}, "Ball");
    GameObject* canvas = AddCanvas();
    AddUi(canvas, {0, 800}, {900, 160})->AddComponent<UIText>("MOVES 25");

    // The reference: it draws the same scene with composing switched off, and gets the same frames
    // as the fixture's renderer so that both settle on the same textures.
    auto everyPart = Renderer::CreateOffscreen(540, 960);
    everyPart->SetComposing(false);
    // Held still long enough for every picture to get a texture of its size.
    moving->gameObject()->SetPosition({-3.4f, -4.5f, 0});
    for (int frame = 0; frame < 8; ++frame) {
        ASSERT_TRUE(renderer->Draw(scene, true));
        ASSERT_TRUE(everyPart->Draw(scene, true));
    }
    const int64_t composedBefore = renderer->counters().composed;
    for (int frame = 0; frame < 8; ++frame) {
        // The path starts at the lower left and crosses the lower rows of bubbles, so the
        // comparison covers the moving sprite over bare background as well as over other sprites.
        moving->gameObject()->SetPosition({-3 + 0.4f * float(frame), -4 + 0.5f * float(frame), 0});
        ASSERT_TRUE(renderer->Draw(scene));
        ASSERT_TRUE(everyPart->Draw(scene));
        Image composed = renderer->ReadPixels(), drawn = everyPart->ReadPixels();
        // Compared for exact equality, without a tolerance: composing may save work but must not
        // change a single pixel.
        ASSERT_EQ(composed.pixels, drawn.pixels) << "frame " << frame;
    }
    // 31 is the background and the 30 bubbles.
    EXPECT_GE(renderer->counters().lastFromComposed, 31u) << "background and bubbles come from the composed picture";
    EXPECT_LE(renderer->counters().composed - composedBefore, 1) << "composed once while only the front moved";
}

TEST_F(RenderTest, APictureDrawnSmallerIsAveragedNotAliased) {
    // Stripes one pixel wide, drawn at a little over a quarter of their size.
    auto img = std::make_shared<Image>(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) img->pixels[size_t(y * 128 + x)] = x % 2 ? kWhite : kBlack;
    GameObject* o = scene.CreateObject("stripes");
    // 37 is the wanted width in screen pixels: 37 / 66.7 is 0.555 units, and 128 pixels over that
    // width give about 231 a unit. Some 3.5 stripes then fall on each screen pixel.
    o->AddComponent<SpriteRenderer>(Sprite::Create(img, 128 / (37 / camera->PixelsPerUnit({540, 960}))));
    for (int i = 0; i < 7; ++i) Frame();
    Image f = Frame();  // held at its size: a texture of that size
    // The picture reaches 18.5 pixels to each side, so 14 keeps away from its edges, where the
    // background would mix in. Picking single stripes would give values near 0 or 255, far outside
    // the allowed 25 around 128.
    for (int x = 270 - 14; x <= 270 + 14; ++x) {
        uint32_t grey = f.At(x, 480) & 0xFF;
        EXPECT_NEAR(int(grey), 128, 25) << "at x " << x << ": stripes averaged to grey";
    }
}

TEST_F(RenderTest, ASpriteGrowingEveryFrameGetsNoTextureEveryFrame) {
    SpriteRenderer* s = AddSprite(kRed, {0, 0, 0});
    // Lets the first frame make the textures it needs before the counter is read.
    Frame();
    const int64_t before = renderer->counters().texturesMade;
    for (int i = 1; i <= 30; ++i) {
        // A new size in every frame, from 1.05 up to 2.5. A texture for each size would make 30 of
        // them.
        s->gameObject()->SetLocalScale({1 + 0.05f * float(i), 1 + 0.05f * float(i), 1});
        Frame();
    }
    const int64_t grown = renderer->counters().texturesMade - before;
    EXPECT_LE(grown, 1) << "scaled from the picture's own size while it grows";
    // Seven frames at an unchanged size are enough for the renderer to make one texture for it,
    // and the count must grow by exactly that one.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_EQ(renderer->counters().texturesMade - before, grown + 1)
        << "held at one size for a tenth of a second, it gets a texture of that size";
    // At 2.5 times its size the sprite reaches 83.3 pixels from the centre, so column 350 is still
    // red.
    EXPECT_EQ(Frame().At(270 + 80, 480), kRed);
}

// --- screenshots and backends ----------------------------------------------

class CountFrames final : public Component {
public:
    int updates = 0;
    // Counts game frames, not drawn ones, which shows that the run went through its three frames
    // even though nothing was drawn for them.
    void Update() override { ++updates; }
};

TEST_F(RenderTest, HeadlessScreenshotIsAPngOfTheScene) {
    AddSprite(kRed, {0, 0, 0});
    auto* counter = scene.CreateObject("counter")->AddComponent<CountFrames>();
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gp_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();

    HeadlessBackend backend;
    ASSERT_TRUE(backend.Init(BackendOptions{}));
    EXPECT_EQ(backend.renderer(), nullptr) << "nothing is drawn until a screenshot is wanted";
    RunOptions run;
    run.frames = 3;
    run.screenshotPath = path;
    EXPECT_TRUE(RunLoop(scene, backend, run));
    EXPECT_EQ(counter->updates, 3);

    std::ifstream in(path, std::ios::binary);
    // Filled with zeros, so a missing or short file fails the comparison instead of being compared
    // as leftover memory.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 540);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    // Cairo asks for a flush before the pixels of a surface are read directly.
    cairo_surface_flush(png);
    auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
    // Cairo gives the stride in bytes and a pixel takes four. Rows may be padded, so rows are
    // stepped by the stride and not by the width.
    int stride = cairo_image_surface_get_stride(png) / 4;
    // The top byte is masked off because cairo leaves it undefined for a picture without alpha.
    EXPECT_EQ(data[480 * stride + 270] & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(data[5 * stride + 5] & 0xFFFFFFu, 0x0000FFu);
    cairo_surface_destroy(png);

    // Begins only here, so the message found below belongs to the save that fails.
    LogCapture log;
    // The folder does not exist and is not made on the way: the save gives false and logs the path
    // it could not write.
    EXPECT_FALSE(backend.SaveScreenshot(scene, (dir / "missing" / "shot.png").string()));
    EXPECT_TRUE(log.Contains("missing/shot.png"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessBackendTest, FrameTimeIsExactlyOneSixtieth) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.Init(BackendOptions{}));
    // Compared exactly, since the time is a fixed step and not a measured one, so headless runs
    // advance alike on a slow and a fast machine.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(backend.FrameTime(), 1.f / 60.f);
    EXPECT_FALSE(backend.quitRequested());
}

TEST(SdlWindowBackendTest, SdlEventsReachInput) {
    // This test does not use the fixture, so the driver has to be set here as well.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Input::Reset();
    SdlWindowBackend backend;
    ASSERT_TRUE(backend.Init(BackendOptions{}));
    EXPECT_EQ(Input::screenSize(), Vector2(540, 960));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    // Given straight to Handle, without passing through SDL's queue, so no other event can come in
    // between.
    backend.Handle(e);
    // SDL_Event is a union; clearing it keeps fields of the last event from being read as part of
    // the next.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    backend.Handle(e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    backend.Handle(e);
    // Takes up all three events in one frame. The finger must not move the mouse, which stays at
    // (10, 20).
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 240));
    EXPECT_GT(backend.FrameTime(), 0);
    EXPECT_FALSE(backend.quitRequested());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    // The quit goes through SDL's real queue, so PumpEvents is tested too and not only Handle.
    SDL_PushEvent(&e);
    backend.PumpEvents();
    EXPECT_TRUE(backend.quitRequested());
    // The held button, key and finger would otherwise stay in Input for whichever test runs next.
    Input::Reset();
}

}  // namespace
}  // namespace gp
