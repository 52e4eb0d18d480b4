#pragma once
// The level map: every level as an object along a winding path, each open
// level with its best stars, each locked one with its lock (a level is open
// when it is level 1 or the level before it has a star), the character at
// the highest open level with a pulsing ring, and the camera that the
// player drags. Choosing an open level raises LevelSelected (the player
// profile opens its pre-level screen); the character then goes there, by
// walking or at once, unless the map only confirms choices. The level
// states are rebuilt from the progress store every time the map becomes
// active.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "progress/IMapProgressManager.h"
#include "progress/LevelReachedEventArgs.h"

namespace gp {

class MapCamera;
class MapLevel;
class WaypointsMover;

enum class TranslationType { Teleportation = 0, Walk = 1 };
enum class StarsType { Separated = 0, Solid = 1 };

class LevelsMap final : public Component {
public:
    // The scene's map (the latest made); null when it has none.
    static LevelsMap* In(const Scene& scene);

    // Raised when the character has arrived at a level. (Choosing an open
    // level raises the game's LevelSelection, with the map as sender.)
    Event<const void*, LevelReachedEventArgs> LevelReached;

    bool IsGenerated = false;  // the level objects exist; the map does nothing on activation otherwise
    int Count = 10;            // levels the scene was built with
    Ref<gp::WaypointsMover> WaypointsMover;
    Ref<MapLevel> CharacterLevel;  // where the character stands
    gp::TranslationType TranslationType = gp::TranslationType::Teleportation;
    bool StarsEnabled = false;
    gp::StarsType StarsType = gp::StarsType::Separated;
    bool ScrollingEnabled = false;  // not consulted
    Ref<gp::MapCamera> MapCamera;
    bool IsClickEnabled = false;
    bool IsConfirmationEnabled = false;  // choosing a level only raises the event
    std::vector<Ref<MapLevel>> MapLevels;  // sorted by Number, refilled by GetMapLevels

    // Operations on the map of a scene (what they can do without one, they
    // do: a level chosen is still announced).
    static void OnLevelSelected(Scene& scene, int number);
    static void GoToLevel(Scene& scene, int number);
    static void CompleteLevel(Scene& scene, int number);
    static void CompleteLevel(Scene& scene, int number, int starsCount);
    static void ClearAllProgress(Scene& scene);
    static bool IsStarsEnabled(const Scene& scene);
    static bool GetIsClickEnabled(const Scene& scene);
    static bool GetIsConfirmationEnabled(const Scene& scene);
    // The game's store of best stars: its preferences, unless overridden
    // (nullptr goes back to them).
    static bool IsLevelLocked(Context& context, int number);
    static void OverrideMapProgressManager(Context& context, std::shared_ptr<IMapProgressManager> manager);
    static IMapProgressManager& MapProgressManager(Context& context);

    // Every level object of the scene, sorted by Number (also kept in MapLevels).
    std::vector<MapLevel*> GetMapLevels();
    MapLevel* GetLevel(int number);
    // On the map: the highest open level; elsewhere the level being played.
    int GetLastestReachedLevel();
    // Rebuilds the levels from the progress store, places the character
    // and brings the view to it.
    void Reset();
    void SetStarsType(gp::StarsType type);
    // The highest open level among the map's levels (1 with no levels).
    int HighestOpenLevel();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateMapLevels();
    void PlaceCharacter();
    void TeleportToLevelInternal(int number, bool quietly);
    void WalkToLevelInternal(int number);
    void RaiseLevelReached(int number);
    void Mark(MapLevel* level);
    bool IsLevelLocked(int number) { return IsLevelLocked(context(), number); }
};

}  // namespace gp
