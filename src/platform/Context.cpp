/*
 * Gives the game its services and random streams. A getter looks at its pointer on every call and
 * answers with the device that was set, or with the recording one in Doubles while the pointer is
 * null, so a service can be swapped at any time. Seeding resets both streams and the emitter seed
 * sequence together.
 */
#include "platform/Context.h"

#include "platform/Clipboard.h"
#include "platform/DeepLinks.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/RecordingServices.h"

namespace gp {

struct Context::Doubles {
    // Bounded, so that a long run with no one reading the record stays small.
    RecordingAudioDevice audio{256};
    RecordingAdNetwork ads;
    RecordingAnalytics analytics;
    MemoryClipboard clipboard;
    RecordingLeaderboard leaderboard;
    RecordingNotifications notifications;
    RecordingPushMessaging push;
    RecordingShareSheet shareSheet;
    RecordingUrlOpener urls;
};

// Doubles and DeepLinks are complete types only here, so the constructor and destructor, which
// make and delete them, cannot move to the header.
Context::Context() : doubles_(std::make_unique<Doubles>()), deepLinks_(std::make_unique<DeepLinks>()) {}

// Popping one at a time fixes the order as last slot first; a vector's own destructor promises no
// order for its elements.
Context::~Context() {
    // A part may still reach the store or a service as it goes.
    while (!parts_.empty()) parts_.pop_back();
}

void Context::SeedRandom(uint64_t seed) {
    effectBase_ = seed;
    effectCount_ = 0;
    // The XOR gives the effects' stream a different seed from the game's, so the two do not run
    // through the same numbers.
    effects_.Seed(seed ^ kEffectsSeed);
    game_.Seed(seed);
}

// The count goes up before use: the first call after seeding mixes in the multiplier times 1, the
// second times 2. The product wraps at 64 bits.
uint64_t Context::NextEffectSeed() { return Random::Mix(effectBase_ ^ (0xD1B54A32D192ED03ull * ++effectCount_)); }

AudioDevice& Context::audio() const { return audio_ ? *audio_ : doubles_->audio; }
AdNetwork& Context::ads() const { return ads_ ? *ads_ : doubles_->ads; }
AnalyticsService& Context::analytics() const { return analytics_ ? *analytics_ : doubles_->analytics; }
Clipboard& Context::clipboard() const { return clipboard_ ? *clipboard_ : doubles_->clipboard; }
LeaderboardService& Context::leaderboard() const { return leaderboard_ ? *leaderboard_ : doubles_->leaderboard; }
LocalNotifications& Context::notifications() const {
    return notifications_ ? *notifications_ : doubles_->notifications;
}
PushMessaging& Context::push() const { return push_ ? *push_ : doubles_->push; }
ShareSheet& Context::shareSheet() const { return shareSheet_ ? *shareSheet_ : doubles_->shareSheet; }
UrlOpener& Context::urls() const { return urls_ ? *urls_ : doubles_->urls; }

void Context::SetAudio(AudioDevice* device) { audio_ = device; }
void Context::SetAds(AdNetwork* network) { ads_ = network; }
void Context::SetAnalytics(AnalyticsService* service) { analytics_ = service; }
void Context::SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
void Context::SetLeaderboard(LeaderboardService* service) { leaderboard_ = service; }
void Context::SetNotifications(LocalNotifications* service) { notifications_ = service; }
void Context::SetPush(PushMessaging* service) { push_ = service; }
void Context::SetShareSheet(ShareSheet* sheet) { shareSheet_ = sheet; }
void Context::SetUrls(UrlOpener* opener) { urls_ = opener; }

}  // namespace gp
