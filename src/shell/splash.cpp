#include "shell/splash.h"

#include "platform/Context.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "services/OutsideServices.h"

namespace gp {

void splash::StartOfRun(Scene& scene) {
    Prefs& prefs = scene.context().prefs();
    keys::bannerShown.Set(prefs, "false");
    for (const keys::IntKey* stock : {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater})
        if (stock->Get(prefs) <= 0) stock->Set(prefs, 0);
    keys::levelLogNo.Set(prefs, 0);
    keys::rateShown.Set(prefs, "notShown");
    OutsideServices::Ensure(scene)->Launch();
}

void splash::StartOfRunWithoutSplash(Scene& scene) {
    keys::levelForAd.Set(scene.context().prefs(), 0);
    StartOfRun(scene);
}

void splash::Start() {
    StartCoroutine(ToMenu());
    StartOfRun(*scene());
}

Routine splash::ToMenu() {
    co_await WaitSeconds(kSeconds);
    keys::levelForAd.Set(context().prefs(), 0);
    scene()->LoadScene("menu");
}

}  // namespace gp
