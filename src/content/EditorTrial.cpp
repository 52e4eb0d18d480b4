#include "content/EditorTrial.h"

#include <optional>

#include "core/LevelData.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/Counter.h"

namespace gp::content {

std::function<void(const std::vector<std::string>&)> EditorTrial::demonstrate;

namespace {

struct Held {
    bool active = false;
    std::optional<uint64_t> seed;  // given to the random source as the game scene is built
    decltype(LevelData::loadText) loadText;
    std::string homeScene;
};

Held& Trial() {
    static Held held;
    return held;
}

}  // namespace

bool EditorTrial::active() { return Trial().active; }

void EditorTrial::Start(Scene& scene, const Options& o) {
    End();
    Held& t = Trial();
    t.active = true;
    t.loadText = LevelData::loadText;
    t.homeScene = AnimationManager::homeScene;
    Prefs::Current().BeginScratch(/*blank=*/o.showMe);
    const int level = o.showMe ? kShowLevel : kTryLevel;
    keys::OpenLevel.Set(level);
    const std::string path = "Levels/" + std::to_string(level);
    LevelData::loadText = [text = o.levelText, path, previous = t.loadText](const std::string& asked,
                                                                           std::string& error) -> std::optional<std::string> {
        if (asked == path) return text;
        return previous ? previous(asked, error) : std::nullopt;
    };
    AnimationManager::homeScene = "editor";
    Counter::levelName = o.showMe ? "Show" : "Try";
    if (o.showMe) {
        t.seed = o.seed;
        if (demonstrate) demonstrate(o.aims);
    }
    scene.LoadScene("game");
}

void EditorTrial::BeforeGameScene() {
    // Seeded as the scene is built, as the solver's own game is, so that
    // nothing drawn in between moves the sequence the win was found on.
    Held& t = Trial();
    if (t.active && t.seed) Random::Game().Seed(*t.seed);
    t.seed.reset();
}

void EditorTrial::End() {
    Held& t = Trial();
    if (!t.active) return;
    t.active = false;
    t.seed.reset();
    LevelData::loadText = std::move(t.loadText);
    AnimationManager::homeScene = t.homeScene;
    Counter::levelName.clear();
    Prefs::Current().EndScratch();
}

}  // namespace gp::content
