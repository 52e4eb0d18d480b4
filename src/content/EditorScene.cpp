// The level editor's scene "editor": the board with its scroll buttons,
// the verdict panel, the tools, the palette of every kind of the item
// table, the file buttons, and the pages for the level's header fields and
// the player's levels. What the editor works on lives in EditorSession and
// outlives the scene; this scene only shows it and changes it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "content/Content.h"
#include "content/ContentParts.h"
#include "content/EditorActions.h"
#include "content/EditorBoard.h"
#include "content/EditorPages.h"
#include "content/EditorTrial.h"
#include "content/ScreenKit.h"
#include "core/TextTools.h"
#include "editor/EditorSession.h"
#include "editor/MyLevels.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIButton.h"
#include "platform/FocusTarget.h"
#include "platform/UIFocus.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "core/SoundBase.h"

namespace gp::content {

using namespace ui;

namespace {

// The buttons below hold the scene and ask for the session at the moment of the click, so no
// handler keeps its own copy of the tool, the document or the paint code.
EditorSession& S(Context& context) { return EditorSession::Of(context); }

// Layout, in the canvas's reference units (y up, origin at the centre).
constexpr float kTopBarY = 885;
// The verdict panel is 128 high, so it reaches down to 742 - 64 = 678 and leaves 16 units above
// the board's top at 662.
constexpr float kVerdictY = 742;
// This is a corner, not a centre: the board's rect gets the pivot {0, 1} to match. The x of -532
// lines up with the left edge of the verdict panel, which is 1064 wide.
constexpr Vector2 kBoardTopLeft{-532, 662};
// The bottom 150 units stay clear for the advert banner.
constexpr float kToolsY = -322;
// The palette's upper edge. BuildPalette centres its node half a height lower, at -588.
constexpr float kPaletteTop = -438;
// Twelve columns at the largest step of 88 take 1056 of the palette's 1080 units; a higher count
// needs a smaller step cap.
constexpr int kPaletteColumns = 12;
// This height is fixed, and the pictures shrink to keep within it. Three rows still fit at the
// full step of 88 (264 units), while four rows bring the step down to 75.
constexpr float kPaletteHeight = 300;

const Color kPanelInk(0.08f, 0.09f, 0.24f, 0.82f);
const Color kSoft(0.85f, 0.9f, 1.0f);
const Color kWarn(1.0f, 0.62f, 0.55f);

// Hands back the pointer it was given, so it can wrap a Label call inside one expression. The
// argument must not be null.
UIText* Plain(UIText* t) {
    t->bold = false;
    t->outline = false;
    return t;
}

GameObject* Backing(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
    GameObject* o = Node(s, name, parent, pos, size);
    auto* img = o->AddComponent<UIImage>();
    img->SetColor(color);
    // The panel takes pointer hits itself instead of letting them through to what lies behind it.
    img->raycastTarget = true;
    return o;
}

// Wraps IconButton so that the click sound is started before the action runs, since an action such
// as Back's asks for another scene. The handler holds the scene by reference, so the button must
// not outlive it.
GameObject* Tool(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, const std::string& sprite,
                 float size, std::function<void()> onClick) {
    return IconButton(s, name, parent, pos, sprite, size, [&s, onClick = std::move(onClick)] {
        SoundBase::Play(s, "click");
        onClick();
    });
}

// Opens a page of the editor's canvas (hidden until then).
void OpenPage(const Scene& s, const std::string& name) {
    // The page is looked up by name under the canvas, so the names passed here must match those
    // the page builders give. When the canvas or the page is not found, the click does nothing.
    if (GameObject* canvas = s.Find("Canvas"))
        if (GameObject* page = canvas->Find(name)) page->SetActive(true);
}

// Shows what the editor has: the verdict, the file, the message, which
// tool and kind are in use; and runs the verdict each frame.
class EditorHud final : public Component {
public:
    Ref<UIText> title, file, headline, detail, message, summary, brush;
    Ref<GameObject> apply, showMe, tryIt, toolRing, kindRing, verdictBack;
    // Holds the buttons that select a tool. One-off actions such as Undo are left out, so the ring
    // never moves to them.
    std::vector<std::pair<EditorTool, Ref<GameObject>>> toolButtons;
    // Keyed by the kind's code, the same number the session keeps as paintCode.
    std::vector<std::pair<int, Ref<GameObject>>> kindButtons;

    // The verdict is brought up to date before Refresh, so the texts and buttons show this frame's
    // state and not the last one's. The revision goes in along with the document, and Refresh
    // later compares it with the verdict's own.
    void Update() override {
        EditorSession& s = S(context());
        s.verdict.Update(s.editor.document(), s.editor.revision(), scene()->frameTime());
        Refresh();
        // The back key leaves the editor when no page is open over it.
        if (Input::GetKeyDown(KeyCode::Escape) && !pageOpen_ && !EditorBoard::TakesKeys(*scene())) scene()->LoadScene("mapNew");
    }
    // Taken at the end of the frame, so Update sees whether a page was open before this frame's
    // keys were handled. If Escape closes a page early in a frame, a check made on the spot would
    // find no page and the same key press would leave the editor too.
    void LateUpdate() override { pageOpen_ = !AnimationManager::ActiveScreens(*scene()).empty(); }

    // Reads everything from the session again on each call, so the button handlers only change the
    // session and never touch a label. References that are empty are skipped.
    void Refresh() {
        EditorSession& s = S(context());
        const Verdict& v = s.verdict.current();
        Set(title, "Level editor");
        // An empty path stands for a level that has no file yet.
        Set(file, (s.filePath.empty() ? std::string("New level") : MyLevels::TitleOf(s.filePath)) +
                      (s.unsaved() ? " \xC2\xB7 not saved" : ""));
        Set(headline, s.verdict.Headline());
        Set(detail, s.verdict.Detail());
        if (UIText* h = headline.get()) {
            // No verdict state at all is coloured like a failure; states other than these two and
            // Winnable stay white.
            const bool bad = v.state == VerdictState::None || v.state == VerdictState::Failed;
            h->SetColor(v.state == VerdictState::Winnable ? Color(0.6f, 1, 0.55f) : bad ? kWarn : Color::White());
        }
        // A win counts only for the revision it was found on. If the verdict is for revision 7 and
        // an edit makes the document revision 8, both buttons hide until a verdict for 8 arrives.
        const bool won = v.state == VerdictState::Winnable && v.revision == s.editor.revision();
        // Offered only when applying would change something. A suggestion equal to the header's
        // shots and stars hides the button, and so does one whose revision is already recorded as
        // applied.
        Show(apply, won && v.revision != s.appliedRevision && (v.suggestedShots != s.editor.document().header.shots ||
                            v.suggestedStars != s.editor.document().header.stars));
        // Without a demonstration given to the game, this stays hidden even for a level that can
        // be won.
        Show(showMe, won && EditorTrial::CanDemonstrate(context()));
        // The reasons get the whole width when no button stands beside them.
        if (UIText* d = detail.get()) {
            // Must come after the two Show calls, since it reads what they have just set.
            const bool buttons = (apply && apply->activeSelf()) || (showMe && showMe->activeSelf());
            // Both widths keep the left edge at -510. With 700 the text ends at 190, short of the
            // Apply button, which starts at 292 - 79 = 213; with 1020 it ends at 510, inside the
            // panel's edge at 532.
            const float width = buttons ? 700 : 1020;
            d->gameObject()->GetComponent<UIRect>()->size.x = width;
            d->gameObject()->SetLocalPosition({-510 + width / 2, -28, 0});
            // The font size depends on the text set above. At width 700, 40 bytes give 700 / 24,
            // about 29, while 20 bytes would give 58 and are held to 42. The length counts as at
            // least 1, so an empty headline does not divide by zero.
            if (UIText* h = headline.get()) {
                h->gameObject()->GetComponent<UIRect>()->size.x = width;
                h->gameObject()->SetLocalPosition({-510 + width / 2, 28, 0});
                // One line: a long verdict gets a smaller size.
                h->fontSize = std::min(42.f, width / (0.6f * float(std::max<size_t>(h->text.size(), 1))));
            }
        }
        Set(message, s.message);
        if (UIText* m = message.get()) m->SetColor(s.messageIsError ? kWarn : kSoft);
        const LevelHeader& h = s.editor.document().header;
        const char* goal = h.goal == TargetType::RescuePets ? "Save the pets" : h.goal == TargetType::Top ? "Clear the top row" : "Round";
        Set(summary, std::string(goal) + " \xC2\xB7 " + CountOf(h.shots, "shot", "shots") + " \xC2\xB7 " +
                         CountOf(h.colors, "colour", "colours") + " \xC2\xB7 stars " + std::to_string(h.stars[0]) +
                         " / " + std::to_string(h.stars[1]) + " / " + std::to_string(h.stars[2]) + " \xC2\xB7 " +
                         CountOf(s.editor.document().rows(), "row", "rows"));
        // Null when the code in use belongs to no known kind; the brush line then shows a question
        // mark.
        const PaintKind* k = s.kinds.ForCode(s.paintCode);
        const char* tool = s.tool == EditorTool::Paint ? "Paint" : s.tool == EditorTool::Erase ? "Erase" : "Fill a row";
        Set(brush, std::string(tool) + (s.tool == EditorTool::Erase ? "" : " with " + (k ? k->label : std::string("?"))));
        // When nothing matches, the ring stays where it was.
        for (auto& [t, b] : toolButtons)
            if (t == s.tool && b) Place(toolRing, b.get());
        for (auto& [code, b] : kindButtons)
            if (code == s.paintCode && b) Place(kindRing, b.get());
    }

private:
    // Writes only when the text differs, since Refresh runs every frame.
    static void Set(const Ref<UIText>& t, const std::string& text) {
        if (UIText* u = t.get(); u && u->text != text) u->text = text;
    }
    static void Show(const Ref<GameObject>& o, bool on) {
        if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
    }
    // Local positions can be copied only between objects with the same parent, so the ring moves
    // under the button's parent first.
    static void Place(const Ref<GameObject>& ring, GameObject* over) {
        if (GameObject* r = ring.get()) {
            if (r->parent() != over->parent()) r->SetParent(over->parent(), false);
            r->SetLocalPosition(over->localPosition());
        }
    }
    bool pageOpen_ = false;
};

void BuildTopBar(Scene& s, GameObject* canvas, EditorHud* hud) {
    GameObject* bar = Picture(s, "TopBar", canvas, {0, kTopBarY}, {1080, 170}, "top_bar")->gameObject();
    // Lets the picture stretch to the full 1080 by 170 of the bar.
    bar->GetComponent<UIImage>()->preserveAspect = false;
    bar->GetComponent<UIImage>()->raycastTarget = true;
    Tool(s, "Back", bar, {-470, 0}, "button_home", 112, [&s] { s.LoadScene("mapNew"); });
    // The text starts empty and is filled by Refresh. The label spans -390 to 90, between the Back
    // button's edge at -414 and the Open button's at 98.
    UIText* title = Label(s, "Title", bar, {-150, 24}, {480, 70}, "", 50, Color::White(), true);
    title->alignment = TextAlignment::Left;
    hud->title = title->ref<UIText>();
    UIText* file = Plain(Label(s, "File", bar, {-150, -30}, {480, 50}, "", 32, Color(1, 0.9f, 0.6f)));
    file->alignment = TextAlignment::Left;
    hud->file = file->ref<UIText>();
    Tool(s, "Open", bar, {150, 0}, "editor_open", 104, [&s] { OpenPage(s, "MyLevels"); });
    Tool(s, "Save", bar, {260, 0}, "editor_save", 104, [&s] { editor::SaveHere(s.context()); });
    Tool(s, "Copy", bar, {370, 0}, "editor_copy", 104, [&s] { editor::Copy(s.context()); });
    Tool(s, "Paste", bar, {480, 0}, "editor_paste", 104, [&s] { editor::Paste(s.context()); });
}

void BuildVerdictPanel(Scene& s, GameObject* canvas, EditorHud* hud) {
    GameObject* panel = Backing(s, "Verdict", canvas, {0, kVerdictY}, {1064, 128}, kPanelInk);
    // This position and width hold only until the first Refresh, which sets both again for the
    // headline and the detail; change the layout there.
    UIText* headline = Label(s, "Headline", panel, {-150, 28}, {740, 56}, "", 42, Color::White(), true);
    headline->alignment = TextAlignment::Left;
    hud->headline = headline->ref<UIText>();
    UIText* detail = Plain(Label(s, "Detail", panel, {-150, -28}, {740, 56}, "", 26, kSoft));
    detail->alignment = TextAlignment::Left;
    hud->detail = detail->ref<UIText>();
    GameObject* apply = TextButton(s, "Apply", panel, {292, 0}, Style::Orange, "Apply", [&s] {
        SoundBase::Play(s, "click");
        editor::ApplySuggestion(s.context());
    }, "", {158, 96});
    hud->apply = apply->ref();
    GameObject* show = TextButton(s, "ShowMe", panel, {452, 0}, Style::Purple, "Show me", [&s] {
        SoundBase::Play(s, "click");
        editor::ShowMe(s);
    }, "", {158, 96});
    hud->showMe = show->ref();
    for (GameObject* b : {apply, show})
        if (GameObject* l = b->Find("Label")) {
            // The label is narrowed to 150 and its font set to 30 to suit a button only 158 wide.
            l->GetComponent<UIText>()->fontSize = 30;
            l->GetComponent<UIRect>()->size.x = 150;
        }
}

void BuildBoard(Scene& s, GameObject* canvas) {
    GameObject* o = s.CreateObject("Board", canvas);
    o->SetLocalPosition({kBoardTopLeft.x, kBoardTopLeft.y, 0});
    // With the pivot at the top left corner, children are placed with x growing to the right and y
    // going negative downwards.
    o->AddComponent<UIRect>(Vector2{EditorBoard::kWidth, EditorBoard::kHeight}, Vector2{0, 1});
    auto* back = o->AddComponent<UIImage>();
    back->SetColor(Color(0.03f, 0.05f, 0.16f, 0.55f));
    back->raycastTarget = true;
    auto* board = o->AddComponent<EditorBoard>();
    board->topLeft = kBoardTopLeft;
    // The focus ring can visit the board; pressed by the ring it takes the keys.
    auto* press = o->AddComponent<UIButton>();
    // The button covers the whole board, so a pressed look would change all of it at each press.
    press->pressedLook = false;
    o->AddComponent<FocusTarget>()->firstFocus = true;  // the ring starts on the board
    press->onClick.AddListener([b = board->ref<EditorBoard>()] {
        // A mouse click ends a stroke here too: only the ring's press takes the keys.
        if (EditorBoard* eb = b.get(); eb && Input::lastDevice() == InputDevice::Keys) eb->TakeKeys();
    });
    const float cell = EditorBoard::kCell;
    // Objects are made for the visible rows only, not for the level's full height. The underlays,
    // cells and overlays are added in step, so one index means the same place in all three lists:
    // visible row 2, column 3 is 2 * 11 + 3 = 25.
    for (int v = 0; v < EditorBoard::kVisibleRows; ++v) {
        // The row's centre: a margin of 4, half a row, then one whole row further down for each v.
        const float y = -4 - EditorBoard::kRow / 2 - float(v) * EditorBoard::kRow;
        GameObject* shade = Node(s, "Past" + std::to_string(v), o, {EditorBoard::kWidth / 2, y},
                                 {EditorBoard::kWidth, EditorBoard::kRow});
        auto* img = shade->AddComponent<UIImage>();
        img->SetColor(Color(0, 0, 0.05f, 0.45f));
        // The shade must not take the pointer, or it would cover the board's own backing, which
        // does.
        img->raycastTarget = false;
        board->shades.push_back(img->ref<UIImage>());
        for (int c = 0; c < 11; ++c) {
            UIImage* under = Picture(s, "Under", o, {0, y}, {cell, cell}, "editor_cell");
            under->preserveAspect = false;
            under->gameObject()->SetActive(false);
            board->underlays.push_back(under->ref<UIImage>());
            // Made between the underlay and the overlay, the order in which the three stack. All
            // are created at x 0, so their columns are not set here.
            UIImage* img2 = Picture(s, "Cell", o, {0, y}, {cell, cell}, "editor_cell");
            board->cells.push_back(img2->ref<UIImage>());
            UIImage* over = Picture(s, "Over", o, {0, y}, {cell, cell}, "pet");
            over->preserveAspect = false;
            over->gameObject()->SetActive(false);
            board->overlays.push_back(over->ref<UIImage>());
        }
    }
    UIImage* cursor = Picture(s, "Cursor", o, {0, 0}, {cell * 1.06f, cell * 1.06f}, "editor_cursor");
    cursor->gameObject()->SetActive(false);
    board->cursor = cursor->ref<UIImage>();

    // The strip right of the board: the row numbers beside the board, every
    // row's, and the scroll arrows at the strip's outer edge (they stood on
    // the numbers of the first two rows and the last two).
    const float stripLeft = kBoardTopLeft.x + EditorBoard::kWidth;
    const float arrowsX = stripLeft + 110, numbersX = stripLeft + 34;
    // Negative scrolls up and positive down, five rows at a click.
    Tool(s, "ScrollUp", canvas, {arrowsX, kBoardTopLeft.y - 50}, "editor_up", 80, [&s] { EditorBoard::Scroll(s.context(), -5); });
    Tool(s, "ScrollDown", canvas, {arrowsX, kBoardTopLeft.y - EditorBoard::kHeight + 50}, "editor_down", 80,
         [&s] { EditorBoard::Scroll(s.context(), 5); });
    for (int v = 0; v < EditorBoard::kVisibleRows; ++v) {
        // The same row centre as for the shades, but with the board's top added, because the
        // labels hang on the canvas. Change both formulas together or the numbers drift off their
        // rows.
        const float y = kBoardTopLeft.y - 4 - EditorBoard::kRow / 2 - float(v) * EditorBoard::kRow;
        UIText* label = Plain(Label(s, "Row" + std::to_string(v), canvas, {numbersX, y}, {64, 40}, "", 28, kSoft));
        board->labels.push_back(label->ref<UIText>());
    }
}

void BuildTools(Scene& s, GameObject* canvas, EditorHud* hud) {
    GameObject* row = Node(s, "Tools", canvas, {0, kToolsY}, {1080, 120});
    struct T {
        const char* name;
        const char* sprite;
        std::function<void()> click;
        // Set for entries that select a tool, empty for those that act once.
        std::optional<EditorTool> tool;
    };
    const T tools[] = {
        {"Paint", "editor_paint", [&s] { S(s.context()).tool = EditorTool::Paint; }, EditorTool::Paint},
        {"Erase", "editor_erase", [&s] { S(s.context()).tool = EditorTool::Erase; }, EditorTool::Erase},
        {"FillRow", "editor_fill", [&s] { S(s.context()).tool = EditorTool::FillRow; }, EditorTool::FillRow},
        {"Mirror", "editor_mirror", [&s] { S(s.context()).editor.Mirror(); }, std::nullopt},
        {"Undo", "editor_undo", [&s] { S(s.context()).editor.Undo(); }, std::nullopt},
        {"Redo", "editor_redo", [&s] { S(s.context()).editor.Redo(); }, std::nullopt},
        {"Header", "editor_level", [&s] { OpenPage(s, "EditorLevel"); }, std::nullopt},
    };
    // At 124 against a button's 104, the ring shows 10 units on every side.
    GameObject* ring = Picture(s, "ToolRing", row, {0, 0}, {124, 124}, "editor_select")->gameObject();
    hud->toolRing = ring->ref();
    // Seven buttons 112 apart put the last at 202, with its right edge at 254; the Try it button
    // starts at 395 - 135 = 260. One more tool would run into it.
    float x = -470;
    for (const T& t : tools) {
        GameObject* b = Tool(s, t.name, row, {x, 0}, t.sprite, 104, t.click);
        if (t.tool) hud->toolButtons.push_back({*t.tool, b->ref()});
        x += 112;
    }
    GameObject* tryIt = TextButton(s, "TryIt", row, {395, 0}, Style::Green, "Try it", [&s] {
        SoundBase::Play(s, "click");
        editor::TryIt(s);
    }, "icon_play", {270, 110});
    hud->tryIt = tryIt->ref();
    UIText* brush = Plain(Label(s, "Brush", canvas, {-120, kToolsY - 80}, {800, 44}, "", 30, kSoft));
    brush->alignment = TextAlignment::Left;
    brush->gameObject()->SetLocalPosition({-130, kToolsY - 78, 0});
    hud->brush = brush->ref<UIText>();
}

void BuildPalette(Scene& s, GameObject* canvas, EditorHud* hud) {
    const auto& kinds = S(s.context()).kinds.kinds();
    // Rounds up, so 40 kinds give (40 + 11) / 12 = 4 rows. At least one row is assumed, which
    // keeps the step's division valid for an empty table.
    const int rows = std::max(1, int((kinds.size() + kPaletteColumns - 1) / kPaletteColumns));
    const float step = std::min(88.f, kPaletteHeight / float(rows));
    GameObject* palette = Node(s, "Palette", canvas, {0, kPaletteTop - kPaletteHeight / 2}, {1080, kPaletteHeight});
    GameObject* ring = Picture(s, "KindRing", palette, {0, 0}, {step * 1.12f, step * 1.12f}, "editor_select")->gameObject();
    hud->kindRing = ring->ref();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const PaintKind& k = kinds[i];
        const int col = int(i) % kPaletteColumns, row = int(i) / kPaletteColumns;
        // Columns are centred on the palette: the first lies 5.5 steps left of the middle and the
        // last 5.5 right, or 484 each way at a step of 88. The first row's centre is half a step
        // below the top edge.
        const Vector2 at{(float(col) - (kPaletteColumns - 1) / 2.f) * step, kPaletteHeight / 2 - step / 2 - float(row) * step};
        const OverlayPicture pic = OverlayPictureOf(k.overlay);
        GameObject* b = Node(s, "Kind_" + k.name, palette, at, {step, step});
        // An overlay that belongs behind is created before the main picture, any other after it.
        // Its offset and size are fractions of the picture, so both get the same 0.86 of a step:
        // at 88 the picture is about 75.7 wide, and an offset of 0.5 moves the overlay by about
        // 37.8.
        if (!pic.sprite.empty() && k.overlayBehind)
            Picture(s, "Under", b, {pic.offset.x * step * 0.86f, pic.offset.y * step * 0.86f},
                    {pic.size.x * step * 0.86f, pic.size.y * step * 0.86f}, pic.sprite)->preserveAspect = false;
        Picture(s, "Picture", b, {0, 0}, {step * 0.86f, step * 0.86f}, k.sprite);
        if (!pic.sprite.empty() && !k.overlayBehind)
            Picture(s, "Over", b, {pic.offset.x * step * 0.86f, pic.offset.y * step * 0.86f},
                    {pic.size.x * step * 0.86f, pic.size.y * step * 0.86f}, pic.sprite)->preserveAspect = false;
        // The handler keeps this number instead of a reference into the table of kinds.
        const int code = k.code;
        b->AddComponent<UIButton>()->onClick.AddListener([&s, code] {
            SoundBase::Play(s, "click");
            EditorSession& es = S(s.context());
            es.paintCode = code;
            // Erasing uses no kind, so choosing one switches to painting. Filling a row does use
            // the kind and stays selected.
            if (es.tool == EditorTool::Erase) es.tool = EditorTool::Paint;
        });
        hud->kindButtons.push_back({code, b->ref()});
    }
}

void BuildFooter(Scene& s, GameObject* canvas, EditorHud* hud) {
    // Message and summary are 44 high and 45 apart, so each has a single line's room.
    UIText* message = Plain(Label(s, "Message", canvas, {0, -727}, {1040, 44}, "", 26, kSoft));
    hud->message = message->ref<UIText>();
    UIText* summary = Plain(Label(s, "Summary", canvas, {0, -772}, {1040, 44}, "", 26, Color(1, 0.9f, 0.6f)));
    hud->summary = summary->ref<UIText>();
}

}  // namespace

void BuildEditorScene(Scene& s) {
    // Comes before anything else is built, so that the save data, the level texts and the level
    // origin a trial had replaced are back before the code below can read them. It does nothing
    // when no trial is running.
    EditorTrial::End(s.context());
    EnsurePersistentObjects(s);
    S(s.context());  // the editor's session, made on first opening

    GameObject* cameraObj = s.CreateObject("Main Camera");
    cameraObj->SetPosition({board::CameraX, 0, -10});
    auto* camera = cameraObj->AddComponent<Camera>();
    camera->orthographicSize = board::CameraSize;
    // Taken from the canvas's reference size, so the camera and the interface keep the same
    // proportions.
    camera->aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    camera->backgroundColor = Color(0.08f, 0.12f, 0.28f, 1);
    GameObject* back = s.CreateObject("Background");
    back->SetPosition({board::CameraX, 0, 5});
    auto* sr = back->AddComponent<SpriteRenderer>(SpriteLibrary::Get("background_game"));
    sr->sortingLayerName = "Background";

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    // Added before the builders run, because they store their labels and buttons in it. Its first
    // Refresh has to wait until they are done.
    auto* hud = canvas->AddComponent<EditorHud>();
    BuildTopBar(s, canvas, hud);
    BuildVerdictPanel(s, canvas, hud);
    BuildBoard(s, canvas);
    BuildTools(s, canvas, hud);
    BuildPalette(s, canvas, hud);
    BuildFooter(s, canvas, hud);
    // Both pages are built under this canvas, where OpenPage looks for them.
    BuildHeaderPage(s, canvas);
    BuildMyLevelsPage(s, canvas, MyLevelsChoice::InEditor);
    // Right from the first frame drawn.
    hud->Refresh();
    if (auto* b = canvas->Find("Board")) b->GetComponent<EditorBoard>()->Refresh();
}

}  // namespace gp::content
