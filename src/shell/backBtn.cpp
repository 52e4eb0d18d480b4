/*
 * Loads the menu on Escape, but not in a frame where a screen has just closed, so one press does
 * one thing.
 */
#include "shell/backBtn.h"

#include "platform/Input.h"
#include "platform/Scene.h"
#include "progress/scrollDisabler.h"
#include "shell/BackButton.h"

namespace gp {

void backBtn::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || BackButton::ClosedThisFrame(*scene())) return;
    if (scrollDisabler* d = disabler.get(); d && d->AnyShown()) return;
    if (BackButton::PopUpOpen(*scene())) return;
    scene()->LoadScene("menu");
}

}  // namespace gp
