#include "content/Content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "content/ContentCache.h"
#include "content/ContentParts.h"
#include "content/EditorBoard.h"
#include "content/MusicLibrary.h"
#include "content/SoundSynth.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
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
    if (!LevelEditorBase::THIS) {
        if (GameObject* o = Templates::Instantiate("LevelEditorBase", {})) o->name = "LevelEditorBase";
    }
    if (!SoundBase::Instance()) {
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
    if (!ads::instance) scene.CreateObject("ads")->AddComponent<ads>();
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

int gLevelOverride = 0;

bool CharacterWalking() {
    LevelsMap* map = LevelsMap::Instance();
    WaypointsMover* mover = map ? map->WaypointsMover.get() : nullptr;
    return mover && mover->IsRunning();
}

// After a win Pellina walks on to the level the win opened, and its
// pre-level screen opens once she is there.
Routine WalkThenSelect(int level) {
    co_await NextFrame();
    if (!LevelsMap::IsLevelLocked(level)) LevelsMap::GoToLevel(level);
    if (CharacterWalking()) co_await WaitWhile([] { return CharacterWalking(); });
    LevelsMap::OnLevelSelected(level);
}

}  // namespace

int content::ShippedLevelCount() {
    if (gLevelOverride > 0) return gLevelOverride;
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

void content::OverrideShippedLevelCount(int levels) { gLevelOverride = std::max(levels, 0); }

void RegisterGameContent() {
    game::UseGameNames();
    content::RegisterLayers();
    content::RegisterSprites();
    content::RegisterTemplates();
    content::RegisterScenes();
    LevelData::loadText = [](const std::string& path, std::string& error) { return Resources::LoadText(path, &error); };
    // The game itself reads the settings again when it starts, and reports
    // their faults then (PrepareGame); here they only have to be there.
    static bool settingsRead = false;
    if (!settingsRead) {
        LogCapture quiet;
        ServiceSettings::LoadCurrent();
        settingsRead = true;
    }
    // Keys and pads play a level being played, and the screens otherwise;
    // in the editor the ring stands aside while its board has the keys (the
    // ring pressed the board; no page is open over it), the arrows and
    // Return then moving and using the board's own cursor.
    UIFocus::suspended = [] { return KeyAim::SteersNow() || content::EditorBoard::TakesKeys(); };
    // The controller adds the player profile when a scene has none.
    LevelCounter::ensureProfile = [](GameObject* host) { InitScript::EnsureIn(host); };
    InitScript::Register();
    LevelData::readOpenLevel = [] { return keys::OpenLevel.Get(); };
    // The map holds one level object per shipped level.
    GameEvent::hooks.mapLevelCount = [] { return content::MapLevelCount(); };
    // The screens reach the adverts through the advert controller.
    MenuManager::services.loadInter = [] {
        if (ads::instance) ads::instance->loadInter();
    };
    MenuManager::services.showInter = [] {
        if (ads::instance) ads::instance->showInter();
    };
    MenuManager::services.showVideo = [] {
        if (ads::instance)
            ads::instance->showVideo();
        else
            MenuManager::GrantContinue();
    };
    ratePage::openStorePage = [] { UrlOpener::Current().Open(ServiceSettings::Current().storePage()); };
    BackgroundMusic::pieces = content::MusicPiece;
    ads::hooks.goOnFailed = [](GameObject* banner) {
        if (auto* screen = banner->GetComponent<AnimationManager>()) screen->GoOnFailed();
    };
    GameEvent::hooks.showScreen = [](const std::string& screen) {
        if (MenuManager* m = MenuManager::Instance()) m->ShowByName(screen);
    };
    GameEvent::hooks.selectLevel = [](int level) {
        if (LevelsMap* map = LevelsMap::Instance()) map->StartCoroutine(WalkThenSelect(level));
    };
    // The gem shop reaches the advert controller for its video and banner.
    store::hooks.watchVideoForGems = [](GameObject* page) {
        if (!ads::instance) return;
        ads::instance->videoForGems = true;
        ads::instance->storePage = page ? page->ref() : Ref<GameObject>();
        ads::instance->showVideo();
    };
    store::hooks.hideBanner = [] {
        if (ads::instance) ads::instance->hideBanner();
    };
    store::hooks.showBanner = [] {
        if (ads::instance) ads::instance->showBanner();
    };
    ads::hooks.showAndHideGemWon = [](GameObject* page) {
        if (store* shop = page ? page->GetComponent<store>() : nullptr) shop->showAndHideGemWon();
    };
}

}  // namespace gp
