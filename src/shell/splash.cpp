/*
 * Resets the values that count within one run, starts the services and, on the splash scene, loads
 * the menu after a delay. Both ways of starting a run go through StartOfRun, and differ in when
 * levelForAd is set to 0.
 */
#include "shell/splash.h"

#include "platform/Context.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "rules/PlayerProfile.h"
#include "services/OutsideServices.h"
#include "shell/SaveNotice.h"

namespace gp {

void splash::StartOfRun(Scene& scene) {
    Prefs& prefs = scene.context().prefs();
    // The player's progress is checked and counted before anything of the run changes it.
    PlayerProfile::Of(scene.context()).Begin();
    keys::bannerShown.Set(prefs, "false");
    keys::levelLogNo.Set(prefs, 0);
    keys::rateShown.Set(prefs, "notShown");
    OutsideServices::Ensure(scene)->Launch();
    SaveNotice::Ensure(scene);
}

void splash::StartOfRunWithoutSplash(Scene& scene) {
    keys::levelForAd.Set(scene.context().prefs(), 0);
    StartOfRun(scene);
}

void splash::Start() {
    // Started first, but its wait lets StartOfRun finish before the menu loads.
    StartCoroutine(ToMenu());
    StartOfRun(*scene());
}

Routine splash::ToMenu() {
    co_await WaitSeconds(kSeconds);
    keys::levelForAd.Set(context().prefs(), 0);
    scene()->LoadScene("menu");
}

}  // namespace gp
