/*
 * Turns a level's goal into its words, its picture name and a choice of visible pictures. The
 * static lookups hold the mapping, and the banner fills its own text and icon from them whenever
 * it is enabled, reading the goal from the scene's session record.
 */
#include "rules/GoalBanner.h"

#include "core/ItemEnums.h"
#include "core/SoundBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"

namespace gp {

const char* GoalBanner::WordsFor(TargetType goal) {
    switch (goal) {
        case TargetType::RescuePets: return "Save the pets";
        case TargetType::Round: return "Reach the wheel";
        case TargetType::Top: return "Clear the top row";
    }
    // A value outside the listed cases is worded as Top, matching the fallback in PictureFor.
    return "Clear the top row";
}

std::string GoalBanner::TextFor(TargetType goal) { return std::string(WordsFor(goal)) + "!"; }

const char* GoalBanner::PictureFor(TargetType goal) {
    switch (goal) {
        case TargetType::RescuePets: return "pet";
        case TargetType::Round: return "wheel";
        case TargetType::Top: return "target_star";
    }
    return "target_star";
}

// A null target is skipped, so a caller passes just the objects its screen has.
void GoalBanner::Describe(TargetType goal, UIText* words, GameObject* pets, GameObject* top, GameObject* wheel) {
    if (words) words->text = WordsFor(goal);
    if (pets) pets->SetActive(goal == TargetType::RescuePets);
    if (top) top->SetActive(goal == TargetType::Top);
    if (wheel) wheel->SetActive(goal == TargetType::Round);
}

void GoalBanner::OnEnable() {
    const LevelSession* session = LevelSession::In(*scene());
    // Without a session the banner names the top-row goal.
    const TargetType target = session ? session->record().goal : TargetType::Top;
    if (UIText* t = goal.get()) t->text = TextFor(target);
    if (UIImage* i = icon.get()) i->sprite = SpriteLibrary::Get(PictureFor(target));
    SoundBase::Play(*scene(), "scoringStar");
}

}  // namespace gp
