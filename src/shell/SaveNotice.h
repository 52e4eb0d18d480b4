#pragma once
// The strip along the bottom of the screen that tells the player, in plain
// words, when their progress is not reaching the save file and why ("Progress
// can't be saved: the disk is full"), for as long as that lasts, over every
// scene. It takes no touch and covers only the advert banner's band, so
// nothing of the play: the game goes on and the store keeps trying. For a
// few seconds it also says that a damaged save file was kept aside at the
// start (and whether its progress was copied), and that progress is being
// saved again once it is.
#include <string>

#include "platform/Component.h"
#include "platform/Prefs.h"

namespace gp {

class UIText;

class SaveNotice final : public Component {
public:
    static constexpr float kPassingSeconds = 4;    // "saved again"
    static constexpr float kKeptAsideSeconds = 12;  // a damaged file kept aside at the start

    // The notice of the scene's game, made at the start of a run; it
    // survives scene loads.
    static SaveNotice* Ensure(Scene& scene);
    // What it shows now ("" when nothing), for tests and the session report.
    static std::string Shown(const Scene& scene);

    // The words for what stands between the store and its file; "" when
    // nothing does.
    static std::string Words(const Prefs& prefs);
    // The words for the damaged file the store kept aside at its Open.
    static std::string KeptAsideWords(const Prefs& prefs);
    static constexpr const char* kSavedAgain = "Progress is being saved again";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show(const std::string& words);

    std::string lasting_;   // the words of the problem shown last
    std::string passing_;   // a passing message and how long it has left
    float passingLeft_ = 0;
    bool toldKeptAside_ = false;
    std::string shown_;
    UIText* text_ = nullptr;
};

}  // namespace gp
