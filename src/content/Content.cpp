#include "content/Content.h"

#include <filesystem>
#include <map>
#include <vector>

#include "content/ContentCache.h"
#include "content/ContentParts.h"
#include "content/SoundSynth.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/InitScript.h"
#include "progress/LevelReachedEventArgs.h"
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
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"
#include "services/ads.h"
#include "core/SoundBase.h"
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
    if (!OutsideServices::Instance()) {
        // Until the splash starts them, the services start with the first scene.
        if (OutsideServices* services = OutsideServices::Ensure()) services->Launch();
    }
}

void RegisterScenes() {
    Scene::RegisterScene("game", BuildGameScene);
    Scene::RegisterScene("mapNew", BuildMapScene);
    Scene::RegisterScene("testbed", BuildTestbedScene);
    Scene::RegisterScene("editor", BuildEditorScene);
}

}  // namespace content

namespace {
Routine SelectLater(int level) {
    co_await NextFrame();
    LevelSelection::LevelSelected.Invoke(nullptr, LevelReachedEventArgs(level));
}
}  // namespace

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
    // The controller adds the player profile when a scene has none.
    LevelCounter::ensureProfile = [](GameObject* host) { InitScript::EnsureIn(host); };
    InitScript::Register();
    LevelData::readOpenLevel = [] { return keys::OpenLevel.Get(); };
    // Until the map exists, it holds every shipped level.
    GameEvent::hooks.mapLevelCount = [] {
        int n = 0;
        while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
        return n;
    };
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
    ads::hooks.goOnFailed = [](GameObject* banner) {
        if (auto* screen = banner->GetComponent<AnimationManager>()) screen->GoOnFailed();
    };
    GameEvent::hooks.showScreen = [](const std::string& screen) {
        if (MenuManager* m = MenuManager::Instance()) m->ShowByName(screen);
    };
    // Until the map exists, choosing the next level after a win opens its
    // pre-level screen a frame later, as the map does once it has settled.
    GameEvent::hooks.selectLevel = [](int level) {
        Scene* s = Scene::Current();
        if (!s || level < 1 || (level > 1 && keys::StarsCount(level - 1).Get() < 1)) return;
        s->StartRoutine(nullptr, SelectLater(level));
    };
}

}  // namespace gp
