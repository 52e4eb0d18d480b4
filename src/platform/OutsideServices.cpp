// What the outside services' interfaces share: the names of advert kinds
// and the deep links' waiting room.
#include "platform/AdNetwork.h"
#include "platform/DeepLinks.h"

namespace gp {

// Without a default case, compilers that check enum switches can point out a value added to
// AdType; "?" is reached just by values outside the three.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "banner";
        case AdType::Interstitial: return "interstitial";
        case AdType::Rewarded: return "rewarded";
    }
    return "?";
}

// The listener is added before the replay, so the links that came while nobody listened reach it
// inside this call, before the caller has the id.
int DeepLinks::Subscribe(std::function<void(const std::string&)> listener) {
    const int id = received_.Add(std::move(listener));
    // The links are moved to a local first: a listener that calls Deliver or Clear during the
    // replay changes waiting_, not the list being walked. The clear() is needed because a
    // moved-from container has no specified content.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& link : waiting) received_.Invoke(link);
    return id;
}

void DeepLinks::Unsubscribe(int id) { received_.Remove(id); }

// Links wait in order of arrival: "a" then "b" delivered with no listener reach the first
// subscriber as "a", "b".
void DeepLinks::Deliver(const std::string& link) {
    if (received_.HasListeners())
        received_.Invoke(link);
    else
        waiting_.push_back(link);
}

// Waiting links go too, so a later first subscriber is not handed links from before the clear.
void DeepLinks::Clear() {
    received_.Clear();
    waiting_.clear();
}

}  // namespace gp
