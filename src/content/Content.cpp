#include "content/Content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "content/ContentCache.h"
#include "content/ContentParts.h"
#include "platform/AdNetwork.h"
#include "content/ScreenKit.h"
#include "content/EditorBoard.h"
#include "content/MusicLibrary.h"
#include "content/SoundSynth.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/InitScript.h"
#include "progress/LevelReachedEventArgs.h"
#include "progress/LevelsMap.h"
#include "progress/WaypointsMover.h"
#include "progress/store.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "core/LevelCounter.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/ShareSheet.h"
#include "platform/Templates.h"
#include "platform/UIFocus.h"
#include "play/KeyAim.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"
#include "services/ads.h"
#include "core/SoundBase.h"
#include "shell/BackButton.h"
#include "shell/BackgroundMusic.h"
#include "shell/ratePage.h"

namespace gp {

namespace content {

void EnsurePersistentObjects(Scene& scene) {
    if (!LevelEditorBase::In(scene)) {
        if (GameObject* o = Templates::Instantiate(scene, "LevelEditorBase", {})) o->name = "LevelEditorBase";
    }
    if (!SoundBase::In(scene)) {
        GameObject* o = scene.CreateObject("SoundBase", nullptr, false);
        auto* table = o->AddComponent<SoundBase>();
        // Synthesised once per run; clips share their samples.
        static const std::map<std::string, std::vector<AudioClip>> clips = [] {
            std::map<std::string, std::vector<AudioClip>> all;
            for (const std::string& slot : synth::SlotNames()) all[slot] = CachedClips(slot);
            return all;
        }();
        table->slots = clips;
        o->SetActive(true);
    }
    if (!ads::In(scene)) {
        auto* controller = scene.CreateObject("ads")->AddComponent<ads>();
        controller->tell = [&scene](const std::string& words) { ui::ShowNotice(scene, words); };
        controller->showAndHideGemWon = [](GameObject* page) {
            if (store* shop = page ? page->GetComponent<store>() : nullptr) shop->showAndHideGemWon();
        };
    }
    MusicPieces& music = MusicPieces::Of(scene.context());
    if (!music.piece) music.piece = MusicPiece;
    // Keys and pads play a level being played, and the screens otherwise;
    // in the editor the ring stands aside while its board has the keys (the
    // ring pressed the board; no page is open over it), the arrows and
    // Return then moving and using the board's own cursor.
    UIFocus::SetSuspended(scene, [](const Scene& s) { return KeyAim::SteersNow(s) || EditorBoard::TakesKeys(s); });
}

GameEvent* AddGameEvent(Scene& scene) {
    auto* rules = scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    rules->mapLevelCount = [&scene] { return MapLevelCount(scene); };
    rules->showScreen = [&scene](const std::string& screen) {
        if (MenuManager* m = MenuManager::In(scene)) m->ShowByName(screen);
    };
    rules->selectLevel = [&scene](int level) {
        if (LevelsMap* map = LevelsMap::In(scene)) map->StartCoroutine(WalkThenSelect(scene, level));
    };
    return rules;
}

MenuManager* AddMenuManager(GameObject* canvas) {
    Scene& scene = *canvas->scene();
    auto* screens = canvas->AddComponent<MenuManager>();
    // The screens reach the adverts through the advert controller.
    screens->loadInter = [&scene] {
        if (ads* a = ads::In(scene)) a->loadInter();
    };
    screens->showInter = [&scene] {
        if (ads* a = ads::In(scene)) a->showInter();
    };
    screens->openGemShop = [&scene](int missing) {
        for (auto& o : scene.objects())
            if (auto* shop = o->GetComponent<store>(); shop && !o->pendingDestroy()) {
                shop->ShowNeed(missing);
                return;
            }
    };
    screens->showVideo = [&scene] {
        if (ads* a = ads::In(scene))
            a->showVideo();
        else
            MenuManager::GrantContinue(scene);
    };
    return screens;
}

void WireStore(store* shop) {
    Scene& scene = *shop->scene();
    // The gem shop reaches the advert controller for its video and banner.
    shop->videoForGems = [&scene](GameObject* page) {
        ads* a = ads::In(scene);
        if (!a) return;
        a->videoForGems = true;
        a->storePage = page ? page->ref() : Ref<GameObject>();
        a->showVideo();
    };
    shop->hideBanner = [&scene] {
        if (ads* a = ads::In(scene)) a->hideBanner();
    };
    shop->showBanner = [&scene] {
        if (ads* a = ads::In(scene)) a->showBanner();
    };
}

BackgroundMusic* AddBackgroundMusic(GameObject* player, const std::string& track) {
    auto* music = player->AddComponent<BackgroundMusic>();
    music->track = track;
    return music;
}

void RegisterScenes() {
    Scene::RegisterScene("splash", BuildSplashScene);
    Scene::RegisterScene("menu", BuildMenuScene);
    Scene::RegisterScene("game", BuildGameScene);
    Scene::RegisterScene("mapNew", BuildMapScene);
    Scene::RegisterScene("testbed", BuildTestbedScene);
    Scene::RegisterScene("editor", BuildEditorScene);
}

}  // namespace content

namespace {

struct LevelCountOverride final {
    int levels = 0;
};

bool CharacterWalking(const Scene& scene) {
    LevelsMap* map = LevelsMap::In(scene);
    WaypointsMover* mover = map ? map->WaypointsMover.get() : nullptr;
    return mover && mover->IsRunning();
}

}  // namespace

// After a win Pellina walks on to the level the win opened, and its
// pre-level screen opens once she is there.
Routine content::WalkThenSelect(Scene& scene, int level) {
    co_await NextFrame();
    if (!LevelsMap::IsLevelLocked(scene.context(), level)) LevelsMap::GoToLevel(scene, level);
    if (CharacterWalking(scene)) co_await WaitWhile([&scene] { return CharacterWalking(scene); });
    // An advert shown as the map came (the one a win invited to) is closed
    // first: the next level's screen comes after it, not under it.
    if (scene.context().ads().HoldsBackKey())
        co_await WaitWhile([&scene] { return scene.context().ads().HoldsBackKey(); });
    LevelsMap::OnLevelSelected(scene, level);
}

int content::ShippedLevelCount(Context& context) {
    if (const auto* shown = context.Find<LevelCountOverride>(); shown && shown->levels > 0) return shown->levels;
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

void content::OverrideShippedLevelCount(Context& context, int levels) {
    context.Get<LevelCountOverride>().levels = std::max(levels, 0);
}

void RegisterGameContent() {
    game::UseGameNames();
    content::RegisterLayers();
    content::RegisterSprites();
    content::RegisterTemplates();
    content::RegisterScenes();
}

}  // namespace gp
