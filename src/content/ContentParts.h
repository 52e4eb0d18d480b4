#pragma once
// The pieces RegisterGameContent puts together.
#include <functional>
#include <memory>
#include <string>

#include "core/ItemEnums.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

namespace gp {
class BackgroundMusic;
class Context;
class GameEvent;
class LevelSession;
class MenuManager;
class store;
class Sprite;
class GameObject;
class Scene;
class UIText;
}  // namespace gp

namespace gp::content {

void RegisterLayers();
void RegisterSprites();
void RegisterTemplates();
void RegisterScenes();

// Pixels per world unit of the pictures: a 128-pixel bubble is 0.66 across.
constexpr float kBubblePixelsPerUnit = 128.f / 0.66f;
// The map's scenery, and its ground (the view's 8.1 units across 540 pixels).
constexpr float kMapPixelsPerUnit = 100.f;
constexpr float kMapGroundPixelsPerUnit = 540.f / 8.1f;

// The persistent objects every scene relies on (settings, sound table,
// advert controller), and what the scene gives the focus ring.
void EnsurePersistentObjects(Scene& scene);
// The scene's game state holder, screen switcher and gem shop, each given
// what it reaches in the folders above its own, and a music player.
GameEvent* AddGameEvent(Scene& scene);
MenuManager* AddMenuManager(GameObject* canvas);
void WireStore(store* shop);
BackgroundMusic* AddBackgroundMusic(GameObject* player, const std::string& track);
// After a win Pellina walks on to the level the win opened, and its
// pre-level screen opens once she is there.
Routine WalkThenSelect(Scene& scene, int level);

void BuildGameScene(Scene& scene);
// The level screen for a level of that goal; `controller` gets its star
// icons and banner.
void BuildLevelScreen(Scene& scene, LevelSession* controller, TargetType goal);
// The launcher slots, the catapult, the swap button and its rings, as
// children of the game camera (which carries the play controller).
void BuildLauncher(Scene& s, GameObject* camera);
// The four power-up lamps on the level canvas; `store` is the shop page.
void BuildLamps(Scene& s, GameObject* canvas, GameObject* store);
// The three booster buttons under a "Boosts" node of `parent`, at `at`
// (extra slot, colour bubble, aim), each `size` reference units across.
GameObject* BuildBoostButtons(Scene& s, GameObject* parent, const Vector2 (&at)[3], float size);
// "You have <gem> N" with N the gems of the wallet, which every price is
// paid from, as the line "Wallet" at `at`.
GameObject* BuildWallet(Scene& s, GameObject* parent, Vector2 at);
// On a screen with a buy button: `note` says "You need N gems" while the
// balance it spends is short of the price, and the button looks it.
void AddPriceNote(GameObject* screen, UIText* note, GameObject* buy, std::function<int()> balance,
                  std::function<int()> price);
// The booster shop and the booster confirmation, screens of `manager`.
void BuildBoostShop(Scene& s, GameObject* canvas, MenuManager* manager);
void BuildPurchasedMenu(Scene& s, GameObject* canvas, MenuManager* manager);
// The power-up effects on the controller's object, with their blast picture.
void BuildPowerupEffects(Scene& s, GameObject* camera);
// Templates of the power-up effects' pictures.
void RegisterEffectTemplates();
// The aiming line with its dots (part of the game scene).
void BuildAimingLine(Scene& scene);
void BuildTestbedScene(Scene& scene);

// The screens over a level, with the screen switcher on the level's canvas.
void BuildGameScreens(Scene& scene, GameObject* canvas);
// The lives pop-up "lifePop" (hidden) on `canvas`: the map's, and a level's
// for a retry with no life left.
void BuildLifePop(Scene& scene, GameObject* canvas);
// The ten tutorial screens of a level.
void BuildTutorialScreens(Scene& scene, GameObject* canvas, MenuManager* manager);
// Screens both the map and a level have.
void BuildSettings(Scene& scene, GameObject* canvas, MenuManager* manager);
void BuildLoading(Scene& scene, GameObject* canvas, MenuManager* manager);
// The map scene "mapNew": the level map with its HUD and screens.
void BuildMapScene(Scene& scene);
// The level editor's scene "editor".
void BuildEditorScene(Scene& scene);
// The splash ("splash") and the main menu ("menu").
void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
// The rating invitation "ratePage" (hidden) on `canvas`: in the menu the
// exit question of a run, in a level after a won level.
GameObject* BuildRatePage(Scene& scene, GameObject* canvas);
// The levels the game ships (assets/Levels/1.txt, 2.txt, ... counted until
// one is missing), unless overridden: benchmarks and previews build the map
// as it will be with more levels (0 ends the override).
int ShippedLevelCount(Context& context);
void OverrideShippedLevelCount(Context& context, int levels);
// The levels of the map in the scene, else the shipped ones.
int MapLevelCount(Scene& scene);
// The gem shop page "store" (hidden) on `canvas`, over everything else.
GameObject* BuildStore(Scene& scene, GameObject* canvas);
// The daily reward: an always-present object "DailyReward" with its panel
// and pop-up; returns the panel.
GameObject* BuildDailyReward(Scene& scene, GameObject* canvas);

}  // namespace gp::content
