#include "content/EditorTrial.h"

#include <optional>

#include "core/LevelRecord.h"
#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "rules/LevelOrigin.h"
#include "rules/PlayerProfile.h"

namespace gp::content {

namespace {

// A game's trial.
struct Held final {
    bool active = false;
    std::optional<uint64_t> seed;  // given to the random streams as the game scene is built
    LevelTexts::Loader load;       // the level texts before the trial
    LevelOrigin origin;            // and where levels came from
    EditorTrial::Demonstration demonstrate;
};

Held& Trial(Context& context) { return context.Get<Held>(); }

}  // namespace

bool EditorTrial::active(Context& context) { return Trial(context).active; }

void EditorTrial::SetDemonstration(Context& context, Demonstration demonstrate) {
    Trial(context).demonstrate = std::move(demonstrate);
}

bool EditorTrial::CanDemonstrate(Context& context) { return Trial(context).demonstrate != nullptr; }

void EditorTrial::Start(Scene& scene, const Options& o) {
    Context& game = scene.context();
    End(game);
    Held& t = Trial(game);
    t.active = true;
    LevelTexts& texts = LevelTexts::Of(game);
    LevelOrigin& origin = LevelOrigin::Of(game);
    t.load = texts.load;
    t.origin = origin;
    game.prefs().BeginScratch(/*blank=*/o.showMe);
    const int level = o.showMe ? kShowLevel : kTryLevel;
    keys::OpenLevel.Set(game.prefs(), level);
    const std::string path = "Levels/" + std::to_string(level);
    texts.load = [text = o.levelText, path, previous = LevelTexts{t.load}](const std::string& asked,
                                                                         std::string& error) -> std::optional<std::string> {
        if (asked == path) return text;
        return previous.Load(asked, error);
    };
    origin.homeScene = "editor";
    origin.levelName = o.showMe ? "Show" : "Try";
    if (o.showMe) {
        t.seed = o.seed;
        if (t.demonstrate) t.demonstrate(o.aims);
    }
    scene.LoadScene("game");
}

void EditorTrial::BeforeGameScene(Context& context) {
    // Seeded as the scene is built, as the solver's own game is, so that
    // nothing drawn in between moves the sequence the win was found on.
    Held& t = Trial(context);
    if (t.active && t.seed) context.SeedRandom(*t.seed);
    t.seed.reset();
}

void EditorTrial::End(Context& context) {
    Held& t = Trial(context);
    if (!t.active) return;
    t.active = false;
    t.seed.reset();
    LevelTexts::Of(context).load = std::move(t.load);
    LevelOrigin::Of(context) = t.origin;
    context.prefs().EndScratch();
    // The lives' countdown as the store holds it again.
    PlayerProfile::Of(context).Reload();
}

}  // namespace gp::content
