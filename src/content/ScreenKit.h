#pragma once
// The parts every screen is built from, in the canvas's reference units
// (1080 x 1920, origin at the centre, y up): framed panels, the title
// ribbon, chunky labelled buttons, round icon buttons, star rows and
// counters with their icons. Buttons press down with the engine's button
// and each screen operation plays its own sound.
#include <functional>
#include <string>

#include "platform/Vec.h"

namespace gp {
class AnimationManager;
class GameObject;
class Scene;
class UIImage;
class UIText;
}  // namespace gp

namespace gp::content::ui {

// Ink on the cream pages, and the warm gold of captions.
Color Ink();
Color Gold();

GameObject* Node(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size);
// A sprite stretched over its box that takes clicks, as the engine's image is.
UIImage* Stretched(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   const std::string& sprite);
// A sprite fitted inside its box that lets clicks through.
UIImage* Picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                 const std::string& sprite);
// A bold text; `outline` gives it the screens' dark edge at the engine's own
// width (the level's bar, its lamps and the service pages write so).
UIText* Text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
             const std::string& text, float fontSize, Color color = Color::White(), bool outline = true);
// A label of the screens: a Text whose edge grows with large words.
UIText* Label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
              const std::string& text, float fontSize, Color color, bool outline = false);

// A screen: an inactive object covering the whole window behind a dimmed
// shade that takes every click, with its AnimationManager.
GameObject* Screen(Scene& s, const std::string& name, GameObject* parent, float shade = 0.6f);
AnimationManager* ManagerOf(GameObject* screen);
// Makes the back key close the screen.
void BackKeyCloses(GameObject* screen);
// A short line shown to the player for a few seconds over every screen of
// the scene (why a button could not act), along the bottom.
void ShowNotice(Scene& s, const std::string& words);
// The screen's main button, where the keys' focus ring starts when the
// screen opens (rather than on its largest button); returns the button.
GameObject* MainButton(GameObject* button);

GameObject* Panel(Scene& s, GameObject* parent, Vector2 pos, const std::string& sprite, Vector2 size);
// The title ribbon with its words.
GameObject* Ribbon(Scene& s, GameObject* parent, Vector2 pos, const std::string& title, float width = 900);

enum class Style { Green, Orange, Blue, Purple };
// A labelled button named after the operation it calls; `icon` (optional)
// sits on its left.
GameObject* TextButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Style style,
                       const std::string& label, std::function<void()> onClick, const std::string& icon = "",
                       Vector2 size = {440, 150});
// A round button showing one picture ("button_close", "button_settings" ...).
GameObject* IconButton(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                       const std::string& sprite, float size, std::function<void()> onClick);
// The close cross calling the screen's CloseMenu; made last on the screen
// so that nothing is drawn over it.
GameObject* CloseCross(Scene& s, GameObject* screen, GameObject* parent, Vector2 pos);
// An icon and a number on a dark pill ("Lifes", "Gems" ...): the number's
// object carries `counterName`.
GameObject* CounterPill(Scene& s, const std::string& name, GameObject* parent, Vector2 pos,
                        const std::string& icon, const std::string& counterName);

}  // namespace gp::content::ui
