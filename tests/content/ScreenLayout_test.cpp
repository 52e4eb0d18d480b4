// Every screen a player meets, drawn by the real renderer at three window
// shapes with a banner advert's strip kept clear: the menu, the map and a
// level as they open, and each of their pop-up screens opened over them in
// turn. The ink of no text crosses another text's, no text leaves the
// panel it is written on, no button lies over another button, and nothing
// of the game is under the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "progress/LevelReachedEventArgs.h"
#include "rules/AnimationManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

using Box = Renderer::DrawnBox;

constexpr float kBanner = 150;  // the house banner's strip, reference units
constexpr float kSlack = 2;     // pixels of anti-aliased edge two boxes may share

float Overlap(const Box& a, const Box& b, bool vertical) {
    return vertical ? std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y)
                    : std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
}
bool Cross(const Box& a, const Box& b) { return Overlap(a, b, false) > kSlack && Overlap(a, b, true) > kSlack; }
bool Inside(const Box& in, const Box& out) {
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.width <= out.x + out.width + kSlack &&
           in.y + in.height <= out.y + out.height + kSlack;
}

std::string Name(const GameObject* o) {
    std::string path = o->name;
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}
std::string Said(const Box& b) {
    const auto* t = b.object->GetComponent<UIText>();
    return "\"" + (t ? t->text : std::string()) + "\" (" + Name(b.object) + ")";
}

// The panel a text is written on: its nearest ancestor named Panel (a
// ribbon's title is on the ribbon, which may stand out of the panel).
const GameObject* PanelOf(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        if (p->name == "Ribbon") return nullptr;
        if (p->name == "Panel") return p;
    }
    return nullptr;
}

// The layer an object is drawn on: its nearest ancestor that is a screen
// (it has the screens' button actions, or a shade of its own), or null for
// the scene's own canvas.
const GameObject* ScreenOf(const GameObject* o) {
    for (const GameObject* p = o; p; p = p->parent())
        if (p->GetComponent<AnimationManager>() || (p->parent() && p->Find("Shade"))) return p;
    return nullptr;
}
bool Under(const GameObject* o, const GameObject* root) {
    for (const GameObject* p = o; p; p = p->parent())
        if (p == root) return true;
    return false;
}
// Whether `o` was drawn before anything of the layer `layer`.
bool DrawnBefore(const std::vector<Renderer::DrawnBox>& boxes, const GameObject* o, const GameObject* layer) {
    for (const auto& b : boxes) {
        if (b.object == o) return true;
        if (Under(b.object, layer)) return false;
    }
    return false;
}

// What is wrong with the frame drawn last. Texts of one layer never cross;
// a text stays on its panel and in the game's view (or wholly out of it, a
// page slid away); of the buttons a click reaches none lies over another.
std::vector<std::string> Faults(const Scene& scene, const Renderer& renderer, Vector2 screen) {
    std::vector<std::string> out;
    const auto& boxes = renderer.drawnBoxes();
    std::vector<Box> texts, buttons;
    for (const Box& b : boxes) {
        if (b.width <= 0 || b.height <= 0 || b.wholeScreen) continue;
        if (b.text) {
            texts.push_back(b);
            continue;
        }
        const auto* button = b.object->GetComponent<UIButton>();
        if (!button || !button->enabled() || !button->interactable) continue;
        const Vector2 mid{b.x + b.width / 2, b.y + b.height / 2};
        if (Under(EventSystem::RaycastTop(scene, mid, screen), b.object)) buttons.push_back(b);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (ScreenOf(texts[i].object) == ScreenOf(texts[j].object) && Cross(texts[i], texts[j]))
                out.push_back(Said(texts[i]) + " crosses " + Said(texts[j]));
    // A text is on its own button or clear of the others.
    for (const Box& t : texts)
        for (const Box& b : buttons)
            if (!Under(t.object, b.object) && ScreenOf(t.object) == ScreenOf(b.object) && Cross(t, b))
                out.push_back(Said(t) + " lies under the button " + Name(b.object));
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (Cross(buttons[i], buttons[j]))
                out.push_back("button " + Name(buttons[i].object) + " lies over " + Name(buttons[j].object));
    // A layer's texts and buttons cross those of a layer drawn before it
    // only on the upper layer's panels (or under a shade dark enough),
    // which cover what is under them.
    std::vector<Box> items = texts;
    for (const Box& b : boxes)
        if (!b.text && !b.wholeScreen && b.object->GetComponent<UIButton>()) items.push_back(b);
    for (const Box& m : items) {
        const GameObject* upper = ScreenOf(m.object);
        if (!upper) continue;
        const GameObject* shade = upper->Find("Shade");
        const auto* dim = shade ? shade->GetComponent<UIImage>() : nullptr;
        if (dim && dim->color().a >= 0.8f) continue;
        std::vector<Box> covers;
        for (const Box& p : boxes)
            if (!p.text && (p.object->name == "Panel" || p.object->name == "Pill") && ScreenOf(p.object) == upper)
                covers.push_back(p);
        for (const Box& b : items) {
            const GameObject* lower = ScreenOf(b.object);
            if (lower == upper || !Cross(m, b) || !DrawnBefore(boxes, b.object, upper)) continue;
            bool covered = false;
            for (const Box& p : covers) covered = covered || Cross(b, p);
            if (!covered) out.push_back(Name(m.object) + " sits on " + Name(b.object) + ", which is not under a panel");
        }
    }
    for (const Box& t : texts) {
        const GameObject* panel = PanelOf(t.object);
        if (!panel) continue;
        for (const Box& p : boxes)
            if (p.object == panel && !p.text && !Inside(t, p)) out.push_back(Said(t) + " leaves its panel");
    }
    // What the camera's letterbox shows of the game's area.
    const Camera* camera = Camera::MainOf(&scene);
    const Rect area = camera ? camera->Viewport(screen) : Canvas::LayoutArea(screen);
    const Box game{nullptr, false, false, area.x, area.y, area.width, area.height};
    for (const Box& b : texts)
        if (Cross(b, game) && !Inside(b, game)) out.push_back(Said(b) + " is cut at the edge of the game's view");
    return out;
}

class ScreenLayout : public ::testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        screen = GetParam();
        Input::SetScreenSize(screen);
        Canvas::Reserve(kBanner, 0);
        ASSERT_TRUE(test::PrepareHeadless(game));
        for (int n = 1; n < 8; ++n) keys::StarsCount(n).Set(game.prefs(), 2);
        keys::story.Set(game.prefs(), "told");
        keys::OpenLevel.Set(game.prefs(), 8);
        // Too few gems for any booster: the screens say what is missing.
        keys::gem.Set(game.prefs(), 5);
        game.SetAudio(&audio);
        scene = std::make_unique<Scene>(game);
        renderer = Renderer::CreateOffscreen(int(screen.x), int(screen.y));
        ASSERT_NE(renderer, nullptr);
        renderer->KeepDrawnBoxes(true);
    }
    void TearDown() override {
        scene.reset();
        game.SetAudio(nullptr);
        Canvas::Reserve(0, 0);
        Input::SetScreenSize({540, 960});
    }
    // Time passes (the screens' animations run their course); only the last
    // frame is drawn, which is the one looked at.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) {
            Input::BeginFrame();
            scene->Tick(1.f / 60);
        }
        renderer->Draw(*scene, /*force=*/true);
    }
    void Expect(const std::string& where) {
        for (const std::string& fault : Faults(*scene, *renderer, screen))
            ADD_FAILURE() << Shape() << " " << where << ": " << fault;
    }
    std::string Shape() const { return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)); }

    // The scene as it opens, then each of its screens opened over it alone,
    // then the screens that open over one another, each pile in turn.
    void EveryScreenOf(const std::string& name, const std::vector<std::vector<std::string>>& piles = {}) {
        scene->LoadSceneNow(name);
        Seconds(4);
        Expect(name);
        std::vector<Ref<GameObject>> screens;
        for (auto& o : scene->objects())
            if (o->GetComponent<AnimationManager>() && o->parent() && !o->activeSelf()) screens.push_back(o->ref());
        for (const Ref<GameObject>& r : screens) {
            GameObject* s = r.get();
            if (!s) continue;
            const std::string what = name + " " + Name(s);
            s->SetActive(true);
            Seconds(1.5f);
            if (s->activeInHierarchy()) Expect(what);
            // Closed again, with whatever it opened.
            CloseAll(screens);
        }
        for (const auto& pile : piles) {
            std::string what = name;
            GameObject* top = nullptr;
            for (const std::string& path : pile) {
                top = scene->Find("Canvas")->Find(path);
                ASSERT_NE(top, nullptr) << path;
                top->SetActive(true);
                Seconds(1.5f);
                what += " " + path;
            }
            Expect(what);
            for (auto it = pile.rbegin(); it != pile.rend(); ++it) scene->Find("Canvas")->Find(*it)->SetActive(false);
            CloseAll(screens);
        }
    }
    void CloseAll(const std::vector<Ref<GameObject>>& screens) {
        for (const Ref<GameObject>& other : screens)
            if (GameObject* o = other.get(); o && o->activeSelf()) o->SetActive(false);
        Seconds(0.5f);
    }

    Vector2 screen;
    RecordingAudioDevice audio{16};
    Context game;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Renderer> renderer;
};

// A row of the picture across the whole view clearly darker than the rows
// two above and two below it: a seam between the pictures the map's ground
// is laid in.
std::vector<int> DarkSeams(const Image& frame, const Rect& view) {
    std::vector<double> light(size_t(frame.height), 0);
    const int x0 = int(view.x) + 2, x1 = int(view.x + view.width) - 2;
    for (int y = 0; y < frame.height; ++y) {
        double sum = 0;
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = frame.At(x, y);
            sum += double((p >> 16) & 0xff) + double((p >> 8) & 0xff) + double(p & 0xff);
        }
        light[size_t(y)] = sum / std::max(1, x1 - x0);
    }
    std::vector<int> seams;
    for (int y = int(view.y) + 2; y < int(view.y + view.height) - 2; ++y)
        if (light[size_t(y)] < 0.85 * std::min(light[size_t(y - 2)], light[size_t(y + 2)])) seams.push_back(y);
    return seams;
}

TEST_P(ScreenLayout, TheMenusScreensKeepTheirTextsApartAndOnTheirPanels) { EveryScreenOf("menu"); }

// The map drawn from its bottom to well up its road shows no seam.
TEST_P(ScreenLayout, TheMapsGroundShowsNoSeam) {
    scene->LoadSceneNow("mapNew");
    Seconds(1);
    Camera* camera = Camera::MainOf(scene.get());
    ASSERT_NE(camera, nullptr);
    scene->Find("Canvas")->SetActive(false);  // the ground alone, with what stands on it
    for (int step = 0; step < 24; ++step) {
        camera->gameObject()->SetPosition(camera->gameObject()->position() + Vector3{0, 2.35f, 0});
        Seconds(0.05f);
        for (int y : DarkSeams(renderer->ReadPixels(), camera->Viewport(screen)))
            ADD_FAILURE() << Shape() << " camera at " << camera->gameObject()->position().y << ": a dark seam at row " << y;
    }
}
TEST_P(ScreenLayout, TheMapsScreensKeepTheirTextsApartAndOnTheirPanels) {
    EveryScreenOf("mapNew", {{"MenuPlay", "MenuBoostShop"}, {"DailyReward/bg", "DailyReward/rewardBonus"}});
}
TEST_P(ScreenLayout, TheEditorsScreensKeepTheirTextsApartAndOnTheirPanels) { EveryScreenOf("editor"); }
TEST_P(ScreenLayout, ALevelsScreensKeepTheirTextsApartAndOnTheirPanels) {
    EveryScreenOf("game", {{"exitPage", "MenuSettings"}, {"MenuComplete", "RewardPopup"}});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::Values(Vector2{540, 960}, Vector2{1080, 2340}, Vector2{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace gp
