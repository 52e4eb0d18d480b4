// The longest text a label can be handed: a frame drawing a 5 MB string
// for the first time (nothing cached) on the 540 x 960 offscreen screen.
// The renderer cuts what it lays out, so this frame costs no more than a
// long label's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace {

void BM_FirstFrameOfTheLongestText(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    gp::Input::SetScreenSize({540, 960});
    auto renderer = gp::Renderer::CreateOffscreen(540, 960);
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    gp::Scene scene;
    gp::GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<gp::Camera>();
    gp::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<gp::Canvas>();
    gp::GameObject* box = scene.CreateObject("Message", canvas);
    box->AddComponent<gp::UIRect>(gp::Vector2{840, 260});
    auto* text = box->AddComponent<gp::UIText>();
    text->fontSize = 34;
    std::string huge(5 << 20, 'x');
    long drawn = 0;
    for (auto _ : state) {
        // A string not drawn before: the iteration's number at its start.
        const std::string number = std::to_string(++drawn);
        huge.replace(0, number.size(), number);
        text->text = huge;
        renderer->Draw(scene);
    }
}
BENCHMARK(BM_FirstFrameOfTheLongestText)->Unit(benchmark::kMillisecond);

}  // namespace
