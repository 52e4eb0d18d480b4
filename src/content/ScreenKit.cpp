/*
 * Builds the parts of a screen by stacking small helpers: Node makes an object with a place and a
 * box, Stretched and Picture add a sprite, Text and Label add words, and the panel, ribbon, button
 * and counter builders combine these and then adjust the flags they got. Screen gives a screen its
 * AnimationManager, which BackKeyCloses and CloseCross look up later through ManagerOf, so Screen
 * has to come first. ShowNotice stands apart: it keeps a notice on a canvas of its own, finds it
 * again by name, and leaves NoticeTimer to hide it.
 */
#include "content/ScreenKit.h"

#include <algorithm>

#include "platform/FocusTarget.h"
#include "platform/GameObject.h"
#include "platform/Canvas.h"
#include "platform/Time.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "shell/BackButton.h"

namespace gp::content::ui {

Color Ink() { return Color(0.13f, 0.16f, 0.42f); }
Color Gold() { return Color(1, 0.88f, 0.45f); }

// The position is relative to the parent and z stays 0. The object comes back with just its
// UIRect; callers add the image or the text.
GameObject* Node(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition({pos.x, pos.y, 0});
    o->AddComponent<UIRect>(size);
    return o;
}

UIImage* Stretched(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   const std::string& sprite) {
    return Node(s, name, parent, pos, size)->AddComponent<UIImage>(SpriteLibrary::Get(sprite));
}

UIImage* Picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                 const std::string& sprite) {
    UIImage* img = Stretched(s, name, parent, pos, size, sprite);
    // Decoration must not swallow taps meant for what lies beneath it. Builders that want clicks
    // set this back to true afterwards.
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

UIText* Text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
             const std::string& text, float fontSize, Color color, bool outline) {
    auto* t = Node(s, name, parent, pos, size)->AddComponent<UIText>(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->SetColor(color);
    t->outline = outline;
    t->outlineColor = Color(0.08f, 0.06f, 0.25f, 0.95f);
    return t;
}

UIText* Label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
              const std::string& text, float fontSize, Color color, bool outline) {
    UIText* t = Text(s, name, parent, pos, size, text, fontSize, color, outline);
    // The step is strict, so size 60 still gets 3. The label of a button 150 high has size 57 and
    // gets 3; a ribbon title at its full 76 gets 5.
    t->outlineWidth = fontSize > 60 ? 5 : 3;
    return t;
}

GameObject* Screen(Scene& s, const std::string& name, GameObject* parent, float shade) {
    GameObject* o = s.CreateObject(name, parent, false);
    o->SetLocalPosition({0, 0, 0});
    o->AddComponent<UIRect>(Vector2{1080, 1920});
    // Wider than any window the canvas can sit in, so the dimming has no edge.
    GameObject* dim = Node(s, "Shade", o, {0, 0}, {4000, 4000});
    dim->AddComponent<UIImage>()->SetColor(Color(0.03f, 0.04f, 0.16f, shade));
    o->AddComponent<AnimationManager>();
    return o;
}

AnimationManager* ManagerOf(GameObject* screen) { return screen->GetComponent<AnimationManager>(); }

// The screen must already carry the AnimationManager that Screen adds, because the result of
// ManagerOf is used at once.
void BackKeyCloses(GameObject* screen) {
    screen->AddComponent<BackButton>()->manager = ManagerOf(screen)->ref<AnimationManager>();
}

namespace {
// Hides its notice a few seconds after it was last shown.
class NoticeTimer final : public Component {
public:
    float left = 0;
    void Update() override {
        // ShowNotice sets the time back to 3 instead of adding to it: a notice shown again after 2
        // seconds stays for 3 more, 5 in all.
        left -= Time::deltaTime;
        if (left <= 0) gameObject()->SetActive(false);
    }
};
}  // namespace

void ShowNotice(Scene& s, const std::string& words) {
    GameObject* root = s.Find("NoticeCanvas");
    if (!root) {
        root = s.CreateObject("NoticeCanvas");
        root->AddComponent<Canvas>()->sortingOrder = 900;  // over the screens, under an advert's card
    }
    GameObject* notice = root->Find("Notice");
    if (!notice) {
        notice = Node(s, "Notice", root, {0, -560}, {900, 120});
        UIImage* pill = Picture(s, "Pill", notice, {0, 0}, {900, 120}, "bar_back");
        pill->preserveAspect = false;
        pill->raycastTarget = false;
        Label(s, "Words", notice, {0, 0}, {840, 100}, "", 40, Color::White(), true);
        notice->AddComponent<NoticeTimer>();
    }
    if (auto* t = notice->Find("Words")->GetComponent<UIText>()) t->text = words;
    // A new timer starts with 0 left and would hide the notice at its first Update, so the time is
    // set on each call, before the notice is made active.
    notice->GetComponent<NoticeTimer>()->left = 3;
    notice->SetActive(true);
}

GameObject* MainButton(GameObject* button) {
    button->AddComponent<FocusTarget>()->firstFocus = true;
    return button;
}

GameObject* Panel(Scene& s, GameObject* parent, Vector2 pos, const std::string& sprite, Vector2 size) {
    UIImage* img = Picture(s, "Panel", parent, pos, size, sprite);
    // Undoes both of Picture's settings: the frame has to fill its whole box, and a tap on the
    // panel should stop there.
    img->preserveAspect = false;
    img->raycastTarget = true;
    return img->gameObject();
}

GameObject* Ribbon(Scene& s, GameObject* parent, Vector2 pos, const std::string& title, float width) {
    UIImage* img = Picture(s, "Ribbon", parent, pos, {width, width * 220 / 980}, "ribbon");
    img->preserveAspect = false;
    // One line across the band: long titles get a smaller size.
    const float fit = width * 0.7f / (0.66f * float(std::max<size_t>(title.size(), 1)));
    // The fit reckons 0.66 of the font size per character. At width 900 the words have 630 units:
    // 12 characters could take 79.5 and are held to 76, while 20 get about 47.7. The length counts
    // bytes, so letters that take several bytes in UTF-8 shrink the title further, and the floor
    // of 1 keeps an empty title from dividing by zero.
    Label(s, "Title", img->gameObject(), {0, width * 0.03f}, {width * 0.7f, 110}, title, std::min(76.f, fit),
          Color::White(), true);
    return img->gameObject();
}

namespace {
const char* StyleSprite(Style style) {
    switch (style) {
        case Style::Green: return "button_green";
        case Style::Orange: return "button_orange";
        case Style::Blue: return "button_blue";
        case Style::Purple: return "button_purple";
    }
    // Reached just by a value outside the enum, such as a cast integer.
    return "button_green";
}

// The object also needs an image that takes clicks; both callers turn raycastTarget on before they
// come here.
UIButton* Clickable(GameObject* o, std::function<void()> onClick) {
    auto* b = o->AddComponent<UIButton>();
    b->onClick.AddListener(std::move(onClick));
    return b;
}
}  // namespace

GameObject* TextButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Style style,
                       const std::string& label, std::function<void()> onClick, const std::string& icon,
                       Vector2 size) {
    UIImage* face = Picture(s, name, parent, pos, size, StyleSprite(style));
    face->preserveAspect = false;
    face->raycastTarget = true;
    GameObject* o = face->gameObject();
    // At the default 440 x 150 the icon is 93 wide and its centre lies at -147.5, which leaves 26
    // units to the button's left edge. The label then moves right by about 42 and narrows from 410
    // to about 326, so that it stays inside the right edge.
    const float iconSize = size.y * 0.62f;
    const float shift = icon.empty() ? 0 : iconSize * 0.45f;
    if (!icon.empty()) Picture(s, "Icon", o, {-size.x / 2 + iconSize * 0.5f + 26, 6}, {iconSize, iconSize}, icon);
    Label(s, "Label", o, {shift, 8}, {size.x - 2 * shift - 30, size.y * 0.6f}, label, size.y * 0.38f,
          Color::White(), true);
    Clickable(o, std::move(onClick));
    return o;
}

GameObject* IconButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                       const std::string& sprite, float size, std::function<void()> onClick) {
    UIImage* img = Picture(s, name, parent, pos, {size, size}, sprite);
    img->raycastTarget = true;
    Clickable(img->gameObject(), std::move(onClick));
    return img->gameObject();
}

GameObject* CloseCross(Scene& s, GameObject* screen, GameObject* parent, Vector2 pos) {
    // The handler keeps a ref and looks it up at each click, so a cross that outlives the manager
    // does nothing.
    auto manager = ManagerOf(screen)->ref<AnimationManager>();
    return IconButton(s, "CloseMenu", parent, pos, "button_close", 120, [manager] {
        if (AnimationManager* m = manager.get()) m->CloseMenu();
    });
}

GameObject* CounterPill(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                        const std::string& icon, const std::string& counterName) {
    UIImage* pill = Picture(s, name, parent, pos, {300, 84}, "counter_pill");
    pill->preserveAspect = false;
    // The icon spans -180 to -76 while the pill starts at -150, so it hangs 30 units over the left
    // end. The label's box begins at -76, just where the icon stops.
    Picture(s, "Icon", pill->gameObject(), {-128, 2}, {104, 104}, icon);
    Label(s, counterName, pill->gameObject(), {24, 2}, {200, 70}, "", 52, Color::White(), true);
    return pill->gameObject();
}

}  // namespace gp::content::ui
