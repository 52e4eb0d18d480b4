// Cost of the physics world on a board-sized scene: 11 x 127 static trigger
// boxes laid out like the board's cells and bubbles, and 20 solid circles
// falling through them like cut-off bubbles.
#include <benchmark/benchmark.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {
namespace {

constexpr int kColumns = 11;
constexpr int kRows = 127;
constexpr float kColumnStep = 0.67f;
constexpr float kRowStep = 0.58f;
constexpr float kFrame = 1.f / 60;

// Lifts a circle that has fallen out of the board back to the top, so the
// scene keeps the same amount of work however long the benchmark runs.
class Recycle final : public Component {
public:
    void FixedUpdate() override {
        Vector3 p = gameObject()->position();
        if (p.y > -kRows * kRowStep) return;
        gameObject()->SetPosition({p.x, 1, 0});
        GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    }
};

class Board {
public:
    Board() {
        Time::Reset();
        meshes = scene.CreateObject("-Meshes");
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                GameObject* cell = scene.CreateObject("cell", meshes);
                cell->SetLocalPosition({float(c) * kColumnStep + (r % 2 ? kColumnStep / 2 : 0), -float(r) * kRowStep});
                cell->SetLayer(10);
                auto* box = cell->AddComponent<BoxCollider2D>();
                box->SetSize({0.6f, 0.6f});
                box->SetIsTrigger(true);
            }
        for (int i = 0; i < 20; ++i) {
            GameObject* ball = scene.CreateObject("ball");
            ball->SetLocalPosition({float(i % 10) * 0.7f, -float(i / 10) * 30});
            ball->SetLayer(13);
            auto* rb = ball->AddComponent<Rigidbody2D>();
            rb->freezeRotation = true;
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            ball->AddComponent<Recycle>();
        }
        scene.RunFrames(120, kFrame);  // falling well under way
    }

    Scene scene;
    GameObject* meshes = nullptr;
};

void BM_BoardFrame(benchmark::State& state) {
    Board board;
    for (auto _ : state) board.scene.Tick(kFrame);
    state.SetLabel("1397 static triggers, 20 falling circles");
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// Every static collider moves each frame, as while the board scrolls.
void BM_BoardFrameWhileScrolling(benchmark::State& state) {
    Board board;
    float y = 0;
    for (auto _ : state) {
        y += 0.01f;
        board.meshes->SetLocalPosition({0, y});
        board.scene.Tick(kFrame);
    }
}
BENCHMARK(BM_BoardFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAll(benchmark::State& state) {
    Board board;
    Vector2 centre{5 * kColumnStep, -60 * kRowStep};
    size_t found = 0;
    for (auto _ : state) {
        auto hits = Physics2D::OverlapCircleAll(board.scene, centre, 0.5f, 1u << 10);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_OverlapCircleAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gp
