/*
 * Builds the editor's two pages: one that changes the level's header and row count, and one that
 * lists the player's own levels. On the first, the buttons only edit the session's document, and
 * HeaderPageView reads it back each frame to set the texts and the toggles' colours, so a change
 * made elsewhere shows up as well. On the second, MyLevelsList reads the folder when the page is
 * enabled and fills a fixed set of buttons one page at a time. Button handlers hold the list and
 * the manager through Refs and check them before use.
 */
#include "content/EditorPages.h"

#include "core/ItemTable.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "content/EditorActions.h"
#include "content/ScreenKit.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "editor/EditorSession.h"
#include "editor/MyLevels.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "rules/menuAnim.h"
#include "core/SoundBase.h"

namespace gp::content {

using namespace ui;

namespace {

EditorSession& S(Context& context) { return EditorSession::Of(context); }

// Changes the header as one step of the editor's history.
void Change(Context& game, const std::function<void(LevelHeader&)>& edit) {
    // The edit works on a copy, and the document gets it only through SetHeader, so no button
    // writes into the header directly.
    LevelHeader h = S(game).editor.document().header;
    edit(h);
    S(game).editor.SetHeader(h);
}

// The page's values and the chosen look of its toggles, every frame.
class HeaderPageView final : public Component {
public:
    // A text on the page and the function that gives its present words.
    struct Value {
        Ref<UIText> text;
        std::function<std::string()> read;
    };
    // A button's picture and the test for whether its choice is the one in force.
    struct Toggle {
        Ref<UIImage> face;
        std::function<bool()> on;
    };
    std::vector<Value> values;
    std::vector<Toggle> toggles;

    void Update() override {
        for (auto& v : values)
            if (UIText* t = v.text.get()) {
                std::string now = v.read();
                // Written only when the words differ, so an unchanged page does not touch its
                // texts every frame.
                if (t->text != now) t->text = now;
            }
        // Looked up each time: a picture held for good (it was, in a
        // function-wide static) keeps its pixels after every scene has gone.
        if (toggles.empty()) return;
        // Both pictures are fetched once a frame and shared by all the toggles.
        const auto on = SpriteLibrary::Get("button_green");
        const auto off = SpriteLibrary::Get("button_blue");
        for (auto& t : toggles)
            if (UIImage* f = t.face.get()) {
                // The colour follows the document and not the click, so an edit that is not taken
                // leaves the toggle as it was.
                const auto& want = t.on() ? on : off;
                if (f->sprite != want) f->sprite = want;
            }
    }
};

void Stepper(Scene& s, GameObject* panel, HeaderPageView* view, const std::string& name, const std::string& caption,
             float y, std::function<std::string()> read, std::function<void(int)> step) {
    // One row of the page: caption, minus, value and plus at the same height. The buttons pass -1
    // or 1 to `step`, which has to keep the value in range itself.
    UIText* c = Label(s, name + "Caption", panel, {-250, y}, {340, 70}, caption, 40, Ink());
    c->alignment = TextAlignment::Left;
    IconButton(s, name + "Minus", panel, {60, y}, "editor_minus", 86, [&s, step] {
        SoundBase::Play(s, "click");
        step(-1);
    });
    // Starts empty; the view fills it from `read` at its next Update, so the number is not set by
    // the buttons.
    UIText* value = Label(s, name + "Value", panel, {190, y}, {170, 70}, "", 42, Ink());
    view->values.push_back({value->ref<UIText>(), std::move(read)});
    IconButton(s, name + "Plus", panel, {320, y}, "editor_plus", 86, [&s, step] {
        SoundBase::Play(s, "click");
        step(1);
    });
}

GameObject* ToggleButton(Scene& s, GameObject* panel, HeaderPageView* view, const std::string& name,
                         const std::string& label, Vector2 at, Vector2 size, std::function<void()> click,
                         std::function<bool()> on) {
    // The click only does its edit. Whether the button looks chosen is left to `on`, which the
    // view asks each frame.
    GameObject* b = TextButton(s, name, panel, at, Style::Blue, label, [&s, click = std::move(click)] {
        SoundBase::Play(s, "click");
        click();
    }, "", size);
    view->toggles.push_back({b->GetComponent<UIImage>()->ref<UIImage>(), std::move(on)});
    // One line on the button: long words get a smaller size.
    if (GameObject* l = b->Find("Label")) {
        auto* t = l->GetComponent<UIText>();
        // Reckons 0.62 of the font size for each character and keeps 36 units free. "Clear all
        // Bubbles" has 17 characters, so on a 260 wide button it gets at most 224 / 10.54, about
        // 21. The max with 1 keeps an empty label from dividing by zero.
        t->fontSize = std::min(t->fontSize, (size.x - 36) / (0.62f * float(std::max<size_t>(label.size(), 1))));
        l->GetComponent<UIRect>()->size.x = size.x - 20;
    }
    return b;
}

// A reference into the live document: callers read it at once and ask again next time instead of
// keeping it.
const LevelHeader& H(Context& game) { return S(game).editor.document().header; }

// Star thresholds stay in order: each between its neighbours. Larger
// scores move in larger steps.
void StepStar(Context& game, int i, int dir) {
    Change(game, [i, dir](LevelHeader& h) {
        const int v = h.stars[size_t(i)];
        // The step depends on the score before the change, in both directions: from 1900 up gives
        // 2000, from 2000 up gives 2500, and from 2000 down gives 1500.
        const int step = v < 2000 ? 100 : v < 10000 ? 500 : 1000;
        // Neighbours are kept 100 apart. With 1000, 1500 and 1600 the middle score may lie from
        // 1100 to 1500, so its plus button changes nothing.
        const int low = i == 0 ? 0 : h.stars[size_t(i - 1)] + 100;
        const int high = i == 2 ? LevelDocument::kMaxStarScore : h.stars[size_t(i + 1)] - 100;
        // std::clamp needs a low bound that is not above the high one. Neighbours less than 200
        // apart would break that, hence the max.
        h.stars[size_t(i)] = std::clamp(v + dir * step, low, std::max(low, high));
    });
}

}  // namespace

// Lays out the page from top to bottom. Its handlers capture the scene and look the session up at
// each click or frame, so the page keeps no copy of the level.
void BuildHeaderPage(Scene& s, GameObject* canvas) {
    GameObject* page = Screen(s, "EditorLevel", canvas);
    GameObject* panel = Panel(s, page, {0, -20}, "panel_tall", {940, 1260});
    GameObject* ribbon = Ribbon(s, page, {0, 600}, "Level");
    auto* view = page->AddComponent<HeaderPageView>();

    UIText* goal = Label(s, "GoalCaption", panel, {-250, 430}, {340, 70}, "Goal", 40, Ink());
    goal->alignment = TextAlignment::Left;
    const struct {
        const char* name;
        const char* label;
        TargetType goal;
        float x;
    } goals[] = {{"GoalPets", "Pets", TargetType::RescuePets, -10},
                 {"GoalTop", "Top row", TargetType::Top, 170},
                 {"GoalRound", "Round", TargetType::Round, 350}};
    for (const auto& g : goals) {
        // Copied out of the table because the table is local to this function, while the handlers
        // run long after it has returned.
        const TargetType t = g.goal;
        ToggleButton(s, panel, view, g.name, g.label, {g.x, 430}, {170, 86},
                     [&s, t] { Change(s.context(), [t](LevelHeader& h) { h.goal = t; }); },
                     [&s, t] { return H(s.context()).goal == t; });
    }
    // 0 is allowed here, as it is for the shots below; the upper bounds come from LevelDocument.
    Stepper(s, panel, view, "Colors", "Colours", 320, [&s] { return std::to_string(H(s.context()).colors); },
            [&s](int d) {
                Change(s.context(), [d](LevelHeader& h) { h.colors = std::clamp(h.colors + d, 0, LevelDocument::kMaxColors); });
            });
    Stepper(s, panel, view, "Shots", "Shots", 220, [&s] { return std::to_string(H(s.context()).shots); },
            [&s](int d) {
                Change(s.context(), [d](LevelHeader& h) { h.shots = std::clamp(h.shots + d, 0, LevelDocument::kMaxShots); });
            });
    const char* stars[] = {"1 star", "2 stars", "3 stars"};
    // Puts the three scores at heights 120, 20 and -80. The index is captured by value, so each
    // row keeps its own.
    for (int i = 0; i < 3; ++i)
        Stepper(s, panel, view, "Star" + std::to_string(i + 1), stars[i], 120 - 100 * float(i),
                [&s, i] { return std::to_string(H(s.context()).stars[size_t(i)]); },
                [&s, i](int d) { StepStar(s.context(), i, d); });

    UIText* lamps = Label(s, "LampsCaption", panel, {-250, -190}, {340, 70}, "Lamps", 40, Ink());
    lamps->alignment = TextAlignment::Left;
    const char* lampNames[] = {"Fire", "Grow", "Water", "Triple"};
    // Any lamp value other than 0 counts as on. A click writes 0 over such a value and 1 over a 0,
    // so a larger number does not come back after two clicks.
    for (int i = 0; i < 4; ++i)
        ToggleButton(s, panel, view, std::string("Lamp") + lampNames[i], lampNames[i],
                     {-60 + 135 * float(i), -190}, {128, 80},
                     [&s, i] { Change(s.context(), [i](LevelHeader& h) { h.lamps[size_t(i)] = h.lamps[size_t(i)] ? 0 : 1; }); },
                     [&s, i] { return H(s.context()).lamps[size_t(i)] != 0; });
    UIText* look = Label(s, "LookCaption", panel, {-250, -300}, {340, 70}, "Look", 40, Ink());
    look->alignment = TextAlignment::Left;
    // Lit for every gameModeType except 1, while its neighbour is lit for 1 alone, so exactly one
    // of the two is lit whatever the file held.
    ToggleButton(s, panel, view, "LookBubbles", "Clear all Bubbles", {40, -300}, {260, 80},
                 [&s] { Change(s.context(), [](LevelHeader& h) { h.gameModeType = 0; }); },
                 [&s] { return H(s.context()).gameModeType != 1; });
    ToggleButton(s, panel, view, "LookCandies", "Save the candies", {305, -300}, {260, 80},
                 [&s] { Change(s.context(), [](LevelHeader& h) { h.gameModeType = 1; }); },
                 [&s] { return H(s.context()).gameModeType == 1; });
    // The row count belongs to the document and not to the header, so it goes through SetRows
    // instead of Change.
    Stepper(s, panel, view, "Rows", "Rows", -410, [&s] { return std::to_string(S(s.context()).editor.document().rows()); },
            [&s](int d) { S(s.context()).editor.SetRows(S(s.context()).editor.document().rows() + d); });
    UIText* note = Label(s, "Note", panel, {0, -520}, {820, 90},
                         "One star needs the goal and the first score; the stars stay in order.", 28, Ink());
    note->bold = false;

    CloseCross(s, page, page, {410, 540});  // on the panel, clear of the row numbers beside it
    BackKeyCloses(page);
    auto* anim = page->AddComponent<menuAnim>();
    // The panel and the ribbon are handed to menuAnim as the parts it works on.
    for (GameObject* part : {panel, ribbon}) anim->animObj.push_back(part->ref());
}

namespace {

// The page's level buttons, filled from the folder each time it opens.
class MyLevelsList final : public Component {
public:
    // The builder makes this many buttons and Fill walks the same number, so both must use this
    // constant.
    static constexpr int kPerPage = 7;
    // One button a slot, from the top. Fill indexes it up to kPerPage without asking its size, so
    // the builder has to fill it before the page is first enabled.
    std::vector<Ref<GameObject>> entries;
    Ref<GameObject> previous, next;
    Ref<UIText> pageLabel, empty;
    // What to do with the picked level's path; the builder sets it, and Pick does nothing without
    // it.
    std::function<void(const std::string&)> choose;
    // Counted from 0, though the label shows it from 1. It outlives closing the page, so the list
    // opens again where it was left.
    int page = 0;

    void OnEnable() override {
        // Reading the folder at each opening brings in levels saved since the last time.
        levels_ = MyLevels(editor::DataDir(context())).List();
        // The folder may hold fewer levels than before, so the remembered page is brought back
        // into range before it is filled.
        page = std::clamp(page, 0, Pages() - 1);
        Fill();
    }
    // Rounded up: 7 levels make one page, 15 make three. An empty folder still counts as one page,
    // which keeps the clamp's upper bound at 0 and not below it.
    int Pages() const { return std::max(1, int((levels_.size() + kPerPage - 1) / kPerPage)); }
    // Stops at the first and the last page and does not wrap round.
    void Turn(int d) {
        page = std::clamp(page + d, 0, Pages() - 1);
        Fill();
    }
    void Pick(int slot) {
        // Slot 2 of page 1 is level 7 + 2 = 9 in the list, both counted from 0.
        const size_t i = size_t(page * kPerPage + slot);
        if (i < levels_.size() && choose) choose(levels_[i].path);
    }

private:
    // The goal and the shots of a level file, as the game reads it.
    static std::string Describe(const ItemTable& items, const std::string& path) {
        std::string why;
        auto text = ReadTextFile(path, why);
        LevelDocument doc;
        LevelLoadError error;
        // The reason is dropped here, since the entry has room for a few words only; picking the
        // level gives the full message through editor::Open.
        if (!text || !LevelDocument::FromText(*text, items, doc, error)) return "cannot be read";
        const LevelHeader& h = doc.header;
        // A goal that is neither pets nor the top row is shown as round.
        const char* goal = h.goal == TargetType::RescuePets ? "pets" : h.goal == TargetType::Top ? "top row" : "round";
        return std::string(goal) + " \xC2\xB7 " + CountOf(h.shots, "shot", "shots");
    }
    void Fill() {
        for (int k = 0; k < kPerPage; ++k) {
            GameObject* e = entries[size_t(k)].get();
            if (!e) continue;
            const size_t i = size_t(page * kPerPage + k);
            // Slots past the end of the list are hidden: with 9 levels the second page shows two
            // buttons and hides five.
            e->SetActive(i < levels_.size());
            if (i >= levels_.size()) continue;
            if (GameObject* l = e->Find("Label")) l->GetComponent<UIText>()->text = levels_[i].title;
            // Reads and parses the whole file again at each fill, but only for the levels on the
            // page in view.
            if (GameObject* d = e->Find("Detail")) d->GetComponent<UIText>()->text = Describe(ItemTable::Of(context()), levels_[i].path);
        }
        // Both arrows show whenever there is more than one page, also on the first and last, where
        // Turn stays put.
        for (const Ref<GameObject>* arrow : {&previous, &next})
            if (GameObject* a = arrow->get()) a->SetActive(Pages() > 1);
        if (UIText* t = pageLabel.get()) t->text = Pages() > 1 ? std::to_string(page + 1) + " / " + std::to_string(Pages()) : "";
        if (UIText* t = empty.get())
            t->text = levels_.empty() ? "No levels of your own yet.\nDraw one and save it: it shows up here." : "";
    }
    // The folder as it was at the last opening. Fill and Pick both index this copy, so a button
    // opens the level whose title it shows even if the folder changes meanwhile.
    std::vector<MyLevel> levels_;
};

}  // namespace

// The same page serves inside the editor and outside it. `choice` decides what follows a pick or a
// new level: closing the page over the board, or loading the editor scene.
GameObject* BuildMyLevelsPage(Scene& s, GameObject* canvas, MyLevelsChoice choice) {
    GameObject* page = Screen(s, "MyLevels", canvas);
    GameObject* panel = Panel(s, page, {0, -20}, "panel_tall", {940, 1260});
    GameObject* ribbon = Ribbon(s, page, {0, 600}, "My levels");
    auto* list = page->AddComponent<MyLevelsList>();
    // The page's handlers go through these Refs, which give null once the object has gone, so a
    // late click does nothing to it.
    auto self = list->ref<MyLevelsList>();
    auto manager = ManagerOf(page)->ref<AnimationManager>();
    list->choose = [&s, choice, manager](const std::string& path) {
        if (choice == MyLevelsChoice::InEditor) {
            // The page closes even when the file cannot be read; the message line then says why,
            // and the level in the editor stays.
            editor::Open(s.context(), path);
            if (AnimationManager* m = manager.get()) m->CloseMenu();
            return;
        }
        // A file the game cannot read opens the editor too, which names
        // its line and value.
        editor::Open(s.context(), path);
        // The session is reached through the context, so what Open put there, level or message, is
        // waiting when the editor scene builds.
        s.LoadScene("editor");
    };
    // The seven buttons stand 112 apart, from 410 down to -262. The slot number k is captured by
    // value for Pick.
    for (int k = 0; k < MyLevelsList::kPerPage; ++k) {
        GameObject* e = TextButton(s, "Level" + std::to_string(k + 1), panel, {0, 410 - 112 * float(k)}, Style::Blue, "",
                                   [&s, self, k] {
                                       SoundBase::Play(s, "click");
                                       if (MyLevelsList* l = self.get()) l->Pick(k);
                                   }, "", {740, 100});
        if (GameObject* title = e->Find("Label")) {
            // The title moves left and is narrowed to 500, leaving the right side of the button to
            // the goal and shots.
            title->SetLocalPosition({-80, 8, 0});
            title->GetComponent<UIRect>()->size = {500, 60};
            title->GetComponent<UIText>()->alignment = TextAlignment::Left;
        }
        UIText* detail = Label(s, "Detail", e, {190, 8}, {300, 50}, "", 30, Color(1, 1, 0.85f), true);
        detail->alignment = TextAlignment::Right;
        // Pushed in slot order, as Fill and Pick take the position in this list for the slot.
        list->entries.push_back(e->ref());
    }
    list->empty = Label(s, "Empty", panel, {0, 200}, {800, 200}, "", 40, Ink())->ref<UIText>();
    list->pageLabel = Label(s, "Page", panel, {0, -400}, {200, 60}, "", 36, Ink())->ref<UIText>();
    GameObject* previous = IconButton(s, "Previous", panel, {-160, -400}, "editor_up", 90, [self] {
        if (MyLevelsList* l = self.get()) l->Turn(-1);
    });
    // The same quarter turn lays the up and the down picture on their sides, so the two arrows
    // point opposite ways.
    previous->SetLocalRotation(90);
    list->previous = previous->ref();
    GameObject* next = IconButton(s, "Next", panel, {160, -400}, "editor_down", 90, [self] {
        if (MyLevelsList* l = self.get()) l->Turn(1);
    });
    next->SetLocalRotation(90);
    list->next = next->ref();
    TextButton(s, "NewLevel", panel, {0, -520}, Style::Green, "New level", [&s, choice, manager] {
        SoundBase::Play(s, "click");
        // The blank level is put into the session first, so that the board under the page, or the
        // scene loaded next, shows it.
        S(s.context()).New();
        if (choice == MyLevelsChoice::InEditor) {
            if (AnimationManager* m = manager.get()) m->CloseMenu();
        } else {
            s.LoadScene("editor");
        }
    }, "editor_plus", {440, 120});
    CloseCross(s, page, page, {410, 540});  // on the panel, clear of the row numbers beside it
    BackKeyCloses(page);
    auto* anim = page->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon}) anim->animObj.push_back(part->ref());
    return page;
}

}  // namespace gp::content
