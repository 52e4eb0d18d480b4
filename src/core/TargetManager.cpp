/*
 * Creates the counter that fits a goal type and forwards the counting calls to it. The holder owns
 * that counter for its whole life, and the forwarding methods test for null first.
 */
#include "core/TargetManager.h"

#include "core/CubTarget.h"
#include "core/RoundTarget.h"
#include "core/TopTarget.h"
#include "platform/Log.h"

namespace gp {

std::unique_ptr<Target> TargetManager::MakeCounter(TargetType type) {
    switch (type) {
        case TargetType::RescuePets: return std::make_unique<CubTarget>();
        case TargetType::Top: return std::make_unique<TopTarget>();
        case TargetType::Round: return std::make_unique<RoundTarget>();
    }
    // Reached by a type value outside the cases above; the holder then has no counter and
    // CheckTargetComplete stays false.
    return nullptr;
}

TargetManager::TargetManager(TargetType targetType_) : targetType(targetType_) {
    target = MakeCounter(targetType);
    if (!target && (targetType == TargetType::Top || targetType == TargetType::Round))
        Log::Error("Please add some cubs to the level!");
}

void TargetManager::AddTargetCount(int inc) {
    if (target) target->AddTargetCount(inc);
}

void TargetManager::SetTotalTargetCount(int inc) {
    // Replaces the required count, whereas AddTargetCount adds to the reached one.
    if (target) target->total_target_count = inc;
}

int TargetManager::GetTargetCount() const { return target ? target->target_count : 0; }

int TargetManager::GetTotalTargetCount() const { return target ? target->total_target_count : 0; }

bool TargetManager::CheckTargetComplete() const { return target && target->CheckTargetComplete(); }

}  // namespace gp
