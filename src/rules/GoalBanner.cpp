#include "rules/GoalBanner.h"

#include "core/ItemEnums.h"
#include "core/SoundBase.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"

namespace gp {

const char* GoalBanner::TextFor(int target) {
    switch (TargetType(target)) {
        case TargetType::RescuePets: return "Save the pets!";
        case TargetType::Round: return "Reach the wheel!";
        case TargetType::Top: return "Clear all Bubbles";
    }
    return "Clear all Bubbles";
}

const char* GoalBanner::PictureFor(int target) {
    switch (TargetType(target)) {
        case TargetType::RescuePets: return "pet";
        case TargetType::Round: return "wheel";
        case TargetType::Top: return "target_star";
    }
    return "target_star";
}

void GoalBanner::OnEnable() {
    const LevelSession* session = LevelSession::In(*scene());
    const int target = int(session ? session->record().goal : TargetType::Top);
    if (UIText* t = goal.get()) t->text = TextFor(target);
    if (UIImage* i = icon.get()) i->sprite = SpriteLibrary::Get(PictureFor(target));
    SoundBase::Play(*scene(), "scoringStar");
}

}  // namespace gp
