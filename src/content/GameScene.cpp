
#include <algorithm>

#include "core/LevelRecord.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "core/PrefKeys.h"
#include "bubbles/Pot.h"
#include "content/Content.h"
#include "content/ContentParts.h"
#include "content/EditorTrial.h"
#include "content/MusicLibrary.h"
#include "content/ScreenKit.h"
#include "content/ServiceScreens.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "shell/BackgroundMusic.h"
#include "shell/CameraSize.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "platform/Utf8.h"
#include "bubbles/BoardBuilder.h"
#include "play/LevelSession.h"
#include "progress/InitScript.h"
#include "shell/BackButton.h"
#include "rules/Counter.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "services/dynamicLink.h"

namespace gp::content {

namespace {

GameObject* SpriteObject(Scene& s, const std::string& name, const std::string& sprite, Vector3 pos,
                         const std::string& layer, int order, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    if (parent)
        o->SetLocalPosition(pos);
    else
        o->SetPosition(pos);
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return o;
}

GameObject* BorderObject(Scene& s, const std::string& name, Vector3 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    if (parent)
        o->SetLocalPosition(pos);
    else
        o->SetPosition(pos);
    o->SetLayer(layers::Border);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

using ui::Node;

GameObject* UiText(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   const std::string& text, float fontSize, Color color = Color::White()) {
    UIText* t = ui::Text(s, name, parent, pos, size, text, fontSize, color);
    t->outlineColor = Color(0.1f, 0.1f, 0.25f, 0.9f);
    return t->gameObject();
}

// A level that cannot be read ends here: the message, and a way back.
void ShowLevelError(Scene* s, const std::string& message) {
    // With no goal the goal label would draw its message box, over
    // everything, and so over this one.
    for (Counter* counter : s->FindObjectsOfType<Counter>())
        if (counter->gameObject()->name == "Target") counter->SetEnabled(false);
    GameObject* canvas = s->CreateObject("ErrorCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject* shade = Node(*s, "Shade", canvas, {0, 0}, {1080, 1920});
    shade->AddComponent<UIImage>()->SetColor(Color(0.02f, 0.04f, 0.12f, 0.8f));
    GameObject* panel = Node(*s, "Panel", canvas, {0, 0}, {920, 700});
    panel->AddComponent<UIImage>(SpriteLibrary::Get("panel"));
    // Dark text on the light panel, kept inside its border. The reader's
    // messages are short (quoted values are cut), but a message made of a
    // long file name must not run over the button either.
    constexpr size_t kMaxShown = 300;
    std::string shown = message.size() > kMaxShown ? TruncateUtf8(message, kMaxShown) + "\xE2\x80\xA6" : message;
    GameObject* title = UiText(*s, "Title", panel, {0, 220}, {760, 120}, "This level could not be read", 54,
                               Color(0.55f, 0.22f, 0.05f));
    title->GetComponent<UIText>()->outline = false;
    GameObject* body = UiText(*s, "Message", panel, {0, 20}, {760, 280}, shown, 32, Color(0.12f, 0.14f, 0.3f));
    body->GetComponent<UIText>()->outline = false;
    body->GetComponent<UIText>()->bold = false;
    GameObject* button = Node(*s, "Back", panel, {0, -220}, {400, 120});
    button->AddComponent<UIImage>(SpriteLibrary::Get("button_wide"));
    button->AddComponent<UIButton>()->onClick.AddListener([s] { s->Quit(); });
    UiText(*s, "Label", button, {0, 0}, {380, 100}, "Back", 52);
}

}  // namespace

void BuildGameScene(Scene& s) {
    EditorTrial::BeforeGameScene(s.context());
    EnsurePersistentObjects(s);
    // The goal is known before the board is read (the map reads it when a
    // level is picked); the level screen is laid out for it.
    TargetType goal;
    {
        LogCapture quiet;  // a bad file is reported once, by the board's full read
        goal = ReadGameLevelGoal(s.context(),
                                 std::max(1, keys::OpenLevel.Get(s.context().prefs(), keys::OpenLevelPlayDefault)));
    }

    // The level's music player, before the profile that sets its volume.
    GameObject* music = s.CreateObject("Music");
    music->AddComponent<AudioSource>();
    AddBackgroundMusic(music, "game");
    PrefetchMusic("map");

    GameObject* cameraObj = s.CreateObject("Main Camera", nullptr, false);
    cameraObj->SetPosition({board::CameraX, 0, -10});
    auto* camera = cameraObj->AddComponent<Camera>();
    camera->orthographicSize = board::CameraSize;
    // The field and the level screen are laid out for an upright 9:16
    // screen; any other window shape shows the same picture letterboxed, so
    // every column and the goal row stay in view under the top bar.
    camera->aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    camera->backgroundColor = Color(0.08f, 0.12f, 0.28f, 1);
    cameraObj->AddComponent<CameraSize>();
    cameraObj->AddComponent<AudioSource>();
    BuildPowerupEffects(s, cameraObj);
    // The player profile, before the level session that reads what it sets
    // up (a first start's sound switch).
    InitScript::EnsureIn(cameraObj);
    auto* controller = cameraObj->AddComponent<LevelSession>();
    controller->onLevelError = [&s](const std::string& message) { ShowLevelError(&s, message); };
    controller->backKeyTaken = [&s] { return BackButton::ClosedThisFrame(s) || BackButton::PopUpOpen(s); };

    AddGameEvent(s);
    SpriteObject(s, "Background", "background_game", {board::CameraX, 0, 5}, "Background", 0);

    // The grid root carries the bubbles and the top border, and the view of
    // the field that builds them from the level's model.
    GameObject* grid = s.CreateObject("-Meshes");
    grid->SetPosition({0, board::GridRootY, 0});
    grid->AddComponent<BoardBuilder>();
    s.CreateObject("-Ball", grid);
    GameObject* top = BorderObject(s, "TopBorder", {board::CameraX, board::TopBorderY + 0.15f, 0}, {8.2f, 0.3f}, grid);
    auto* rail = top->AddComponent<SpriteRenderer>(SpriteLibrary::Get("bar_fill"));
    rail->sortingLayerName = "Default";
    top->SetLocalScale({2.6f, 0.6f, 1});
    top->GetComponent<BoxCollider2D>()->SetSize({8.2f / 2.6f, 0.3f / 0.6f});

    // Side walls: their inner faces are where a shot's bubble turns.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? board::WallInnerLeft - 0.25f : board::WallInnerRight + 0.25f;
        GameObject* wall = BorderObject(s, "Border", {x, 0, 0}, {0.5f, 40});
        auto* sr = wall->AddComponent<SpriteRenderer>(SpriteLibrary::Get("wall"));
        sr->sortingLayerName = "Default";
        sr->sortingOrder = 5;
        wall->SetLocalScale({1, 3.6f, 1});
        wall->GetComponent<BoxCollider2D>()->SetSize({0.5f, 40 / 3.6f});
    }

    // Pots along the bottom catch whatever falls.
    GameObject* pots = s.CreateObject("Pots");
    for (int i = 0; i < 5; ++i) {
        float x = board::CameraX + (float(i) - 2.f) * 1.62f;
        GameObject* pot = SpriteObject(s, "Pot", "pot", {x, -6.65f, 0}, "Front", 0, pots);
        GameObject* zone = s.CreateObject("PotZone", pot);
        zone->SetLocalPosition({0, 0.25f, 0});
        zone->SetLayer(layers::Pot);
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({1.62f, 0.5f});
        box->SetIsTrigger(true);
        zone->AddComponent<Pot>();
    }
    s.CreateObject("CanvasScore");

    BuildLevelScreen(s, controller, goal);
    // The share page waits hidden over the level screen until a win opens it.
    if (GameObject* canvas = s.Find("Canvas")) {
        // It covers the win screen while it is open; told so once it is
        // built and hidden, so that hiding it does not open the win screen.
        dynamicLink* share = BuildSharePage(s, canvas);
        if (GameObject* win = canvas->Find("MenuComplete")) share->menuWin = win->ref();
        if (auto* screens = canvas->GetComponent<MenuManager>()) screens->sharePage = share->gameObject()->ref();
    }
    BuildLauncher(s, cameraObj);
    BuildAimingLine(s);
    cameraObj->SetActive(true);
}

}  // namespace gp::content
