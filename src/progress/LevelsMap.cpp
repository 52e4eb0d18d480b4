/*
 * Keeps a scene's level objects in step with the stored stars and moves the character among them.
 * Reset first writes stars and locks into the levels and then places the character, because a
 * teleport refuses a level whose IsLocked is still set. A choice enters through OnLevelSelected,
 * goes on to GoToLevel unless the map only confirms, and ends in RaiseLevelReached. The lock rule
 * asks the progress store each time, while teleport and walk trust the flag left by the last
 * update.
 */
#include "progress/LevelsMap.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "play/LevelSession.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/WaypointsMover.h"
#include "rules/GameEvent.h"

namespace gp {

namespace {
// The game's store of best stars.
struct MapProgress final {
    explicit MapProgress(Context& context)
        : prefs(std::make_shared<PreferenceMapProgressManager>(context.prefs())), manager(prefs) {}
    // Declared before `manager`, since members are initialised in declaration order and `manager`
    // copies this pointer. It also stays behind as the store to return to after an override.
    std::shared_ptr<IMapProgressManager> prefs;
    std::shared_ptr<IMapProgressManager> manager;
};
}  // namespace

LevelsMap* LevelsMap::In(const Scene& scene) { return scene.Sole<LevelsMap>(); }

void LevelsMap::Awake() { scene()->TakeSole(this); }

void LevelsMap::OnEnable() {
    if (IsGenerated) Reset();
}

void LevelsMap::OnDestroy() { scene()->ReleaseSole(this); }

IMapProgressManager& LevelsMap::MapProgressManager(Context& context) { return *context.Get<MapProgress>().manager; }

void LevelsMap::OverrideMapProgressManager(Context& context, std::shared_ptr<IMapProgressManager> manager) {
    MapProgress& progress = context.Get<MapProgress>();
    // Levels already on the map keep their stars and locks until the next UpdateMapLevels reads
    // the new store.
    progress.manager = manager ? std::move(manager) : progress.prefs;
}

bool LevelsMap::IsStarsEnabled(const Scene& scene) {
    const LevelsMap* map = In(scene);
    return map && map->StarsEnabled;
}
bool LevelsMap::GetIsClickEnabled(const Scene& scene) {
    const LevelsMap* map = In(scene);
    return map && map->IsClickEnabled;
}
bool LevelsMap::GetIsConfirmationEnabled(const Scene& scene) {
    const LevelsMap* map = In(scene);
    return map && map->IsConfirmationEnabled;
}

bool LevelsMap::IsLevelLocked(Context& context, int number) {
    // Numbers of 1 and below are open without asking the store; level 5 is open once level 4 has
    // at least one star.
    return number > 1 && MapProgressManager(context).LoadLevelStarsCount(number - 1) == 0;
}

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> levels = scene()->FindObjectsOfType<MapLevel>();
    // The sort is stable, so levels that share a number stay in the order the scene gave them.
    std::stable_sort(levels.begin(), levels.end(), [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    MapLevels.clear();
    for (MapLevel* l : levels) MapLevels.push_back(l->ref<MapLevel>());
    return levels;
}

MapLevel* LevelsMap::GetLevel(int number) {
    MapLevel* found = nullptr;
    // The scan goes on after a match so that a second level of the same number is noticed.
    for (MapLevel* l : GetMapLevels())
        if (l->Number == number) {
            if (found) return nullptr;  // two levels of one number: neither is the one
            found = l;
        }
    return found;
}

int LevelsMap::HighestOpenLevel() {
    int last = 1;
    // Takes the maximum and does not stop at the first locked level: with stars on 1 and 4 only,
    // levels 1, 2 and 5 are open and the result is 5.
    for (MapLevel* l : GetMapLevels())
        if (!IsLevelLocked(l->Number)) last = std::max(last, l->Number);
    return last;
}

int LevelsMap::GetLastestReachedLevel() {
    if (GameStateStore::Of(context()).Get() == GameState::Map) return HighestOpenLevel();
    LevelSession* session = LevelSession::In(*scene());
    return session ? session->currentLevel : 0;
}

void LevelsMap::Reset() {
    UpdateMapLevels();
    PlaceCharacter();
    // Comes last because the view is centred on the mover, which PlaceCharacter may just have
    // moved.
    if (gp::MapCamera* camera = MapCamera.get())
        if (gp::WaypointsMover* mover = WaypointsMover.get())
            camera->SetPosition(mover->gameObject()->position().xy());
}

void LevelsMap::UpdateMapLevels() {
    // Every update adds up all the stars afresh, so the total is right
    // however the map was reached and however often it is rebuilt.
    keys::totalStar.Set(context().prefs(), 0);
    for (MapLevel* level : GetMapLevels()) {
        const int stars = MapProgressManager(context()).LoadLevelStarsCount(level->Number);
        // Also adds to the total zeroed above, by way of UpdateStars; a locked level adds 0
        // whatever the store holds for it.
        level->UpdateState(stars, IsLevelLocked(level->Number));
        level->UpdateStarsType(StarsType);
    }
}

void LevelsMap::SetStarsType(gp::StarsType type) {
    StarsType = type;
    for (MapLevel* level : GetMapLevels()) level->UpdateStarsType(type);
}

void LevelsMap::PlaceCharacter() {
    const int last = HighestOpenLevel();
    // Just after a win the character starts at the level won, so that the
    // walk on to the next level is seen.
    int start = last;
    if (keys::Won.Get(context().prefs()) == 1) {
        const int won = keys::OpenLevel.Get(context().prefs());
        // With level 5 the highest open and level 4 just won, the character starts at 4 while the
        // ring goes on 5. A won level that is not below `last`, or that GetLevel can't settle on,
        // leaves the start at `last`.
        if (won >= 1 && won < last && GetLevel(won)) start = won;
    }
    // Quiet, because announcing the arrival would load the level's scene, if it has one, each time
    // the map is reset.
    TeleportToLevelInternal(start, true);
    for (MapLevel* level : GetMapLevels()) {
        if (level->Number == last) continue;
        if (GameObject* ring = level->levelCircle.get()) {
            // The pulse loops without end, so it has to be cancelled here and not just hidden.
            Tweens::Cancel(ring);
            ring->SetActive(false);
        }
        if (GameObject* marker = level->iconAnim.get()) marker->SetActive(false);
    }
    Mark(GetLevel(last));
}

void LevelsMap::Mark(MapLevel* level) {
    if (!level) return;
    if (GameObject* ring = level->levelCircle.get()) {
        // A ring marked before starts again from where it rests.
        Tweens::Cancel(ring);
        // The rest scale is read only once, before the first pulse. Read later, it could be a size
        // from the middle of a pulse, and the ring would then start from there.
        if (!level->ringRestKnown_) {
            level->ringRestScale_ = ring->localScale();
            level->ringRestKnown_ = true;
        }
        ring->SetLocalScale(level->ringRestScale_);
        if (auto* sr = ring->GetComponent<SpriteRenderer>()) {
            // The fade drives alpha down to 0, so a ring marked again needs it back at 1.
            Color c = sr->color();
            c.a = 1;
            sr->SetColor(c);
        }
        ring->SetActive(true);
        // The ring runs for as long as the map shows, the valley standing
        // still around it: 30 steps a second are smooth enough for it and
        // leave the picture still between them, so the map at rest costs
        // half the frames.
        Tweens::Scale(ring, Vector3{1.4f, 1.4f, 1.4f}, 0.7f).SetLoops(-1, LoopType::Restart).SetUpdateRate(30);
        // Same length and loop as the scaling, so the ring fades out just as it reaches full size
        // and both start over together.
        Tweens::Fade(ring, 0, 0.7f).SetLoops(-1, LoopType::Restart).SetUpdateRate(30);
    }
    if (GameObject* marker = level->iconAnim.get()) marker->SetActive(true);
}

void LevelsMap::OnLevelSelected(Scene& scene, int number) {
    LevelSelection::Selected& selected = LevelSelection::Of(scene.context());
    // A locked level is not announced, but it can still reach GoToLevel, where the teleport or
    // walk logs the refusal. Without a map the sender is null.
    if (selected.HasListeners() && !IsLevelLocked(scene.context(), number))
        selected.Invoke(In(scene), LevelReachedEventArgs(number));
    if (!GetIsConfirmationEnabled(scene)) GoToLevel(scene, number);
}

void LevelsMap::GoToLevel(Scene& scene, int number) {
    LevelsMap* map = In(scene);
    if (!map) return;
    if (map->TranslationType == gp::TranslationType::Walk)
        map->WalkToLevelInternal(number);
    else
        map->TeleportToLevelInternal(number, false);
}

void LevelsMap::TeleportToLevelInternal(int number, bool quietly) {
    MapLevel* level = GetLevel(number);
    if (!level) {
        Log::Error(fmt::format("the map has no level {}", number));
        return;
    }
    if (level->IsLocked) {
        Log::Message(fmt::format("Can't jump to locked level number {}.", number));
        return;
    }
    // Without a mover or a pivot nothing moves on screen, yet the level still becomes the
    // character's level and the arrival is still raised.
    if (gp::WaypointsMover* mover = WaypointsMover.get())
        if (GameObject* pivot = level->PathPivot.get()) mover->gameObject()->SetPosition(pivot->position());
    CharacterLevel = level->ref<MapLevel>();
    if (!quietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevelInternal(int number) {
    MapLevel* level = GetLevel(number);
    if (!level) {
        Log::Error(fmt::format("the map has no level {}", number));
        return;
    }
    if (level->IsLocked) {
        Log::Message(fmt::format("Can't go to locked level number {}.", number));
        return;
    }
    gp::WaypointsMover* mover = WaypointsMover.get();
    MapLevel* from = CharacterLevel.get();
    // A walk needs a mover and a level to start from; lacking either, the character jumps.
    if (!mover || !from) {
        TeleportToLevelInternal(number, false);
        return;
    }
    // The callback runs on arrival, when the map may be gone, so it holds a Ref and checks it. It
    // looks the level up again by number for the same reason. CharacterLevel stays at the starting
    // level until then, and listeners of LevelReached still see the old value, whereas a teleport
    // sets it before raising.
    mover->Move(from->PathPivot.get(), level->PathPivot.get(), [self = ref<LevelsMap>(), number] {
        LevelsMap* map = self.get();
        if (!map) return;
        map->RaiseLevelReached(number);
        if (MapLevel* arrived = map->GetLevel(number)) map->CharacterLevel = arrived->ref<MapLevel>();
    });
}

void LevelsMap::RaiseLevelReached(int number) {
    // A number with no single matching level loads no scene, but the listeners below are still
    // told.
    if (MapLevel* level = GetLevel(number); level && !level->SceneName.empty()) scene()->LoadScene(level->SceneName);
    if (LevelReached.HasListeners()) LevelReached.Invoke(this, LevelReachedEventArgs(number));
}

void LevelsMap::CompleteLevel(Scene& scene, int number) { CompleteLevel(scene, number, 1); }

void LevelsMap::CompleteLevel(Scene& scene, int number, int starsCount) {
    if (IsLevelLocked(scene.context(), number)) {
        Log::Message(fmt::format("Can't complete locked level {}.", number));
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        Log::Message(fmt::format("Can't complete level {}. Invalid stars count {}.", number, starsCount));
        return;
    }
    IMapProgressManager& progress = MapProgressManager(scene.context());
    const int stored = progress.LoadLevelStarsCount(number);
    // Only a better result changes the store: with 3 stars stored, finishing with 1 keeps 3.
    progress.SaveLevelStarsCount(number, std::max(stored, starsCount));
    // The result is saved even without a map. With one, stars and locks are refreshed at once, but
    // the character and ring stay put until the next Reset.
    if (LevelsMap* map = In(scene)) map->UpdateMapLevels();
}

void LevelsMap::ClearAllProgress(Scene& scene) {
    LevelsMap* map = In(scene);
    if (!map) return;
    // Goes by the level objects, so stars stored under numbers that have no object on this map
    // remain.
    for (MapLevel* level : map->GetMapLevels()) MapProgressManager(scene.context()).ClearLevelProgress(level->Number);
    map->Reset();
}

}  // namespace gp
