/*
 * Resets the run's stored values at once and loads the menu after a wait. StartOfRun leaves
 * `levelForAd` alone because its moment differs: ToMenu clears it after the wait,
 * StartOfRunWithoutSplash before anything else.
 */
#include "shell/splash.h"

#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "services/OutsideServices.h"

namespace gp {

void splash::StartOfRun() {
    keys::bannerShown.Set("false");
    for (const keys::IntKey* stock : {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater})
        if (stock->Get() <= 0) stock->Set(0);
    keys::levelLogNo.Set(0);
    keys::rateShown.Set("notShown");
    if (OutsideServices* services = OutsideServices::Ensure()) services->Launch();
}

void splash::StartOfRunWithoutSplash() {
    keys::levelForAd.Set(0);
    StartOfRun();
}

void splash::Start() {
    StartCoroutine(ToMenu());
    StartOfRun();
}

Routine splash::ToMenu() {
    co_await WaitSeconds(kSeconds);
    keys::levelForAd.Set(0);
    scene()->LoadScene("menu");
}

}  // namespace gp
