#pragma once
// What one game keeps besides the objects of its scene: the save store,
// the local clock, the random streams, the audio device and the outside
// services, plus the long-lived parts the game adds by type (its player
// profile, settings, item table, game state ...). A scene is made with one
// and every component reaches it through its scene (Component::context());
// two games in one process are two contexts, and nothing here is shared
// between them.
//
// A context made with no arguments is complete on its own, as tests and
// tools want it: a save store in memory only, the simulated clock at
// Clock::kDefaultStart, streams seeded with 1, a silent recording audio
// device and recording outside services. The application opens the store
// and sets the real devices and services before its scene starts.
//
// Services and devices given with Set... are not owned: they must outlive
// the context's use of them. nullptr goes back to the recording one.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace gp {

class AdNetwork;
class AnalyticsService;
class AudioDevice;
class Clipboard;
class DeepLinks;
class LeaderboardService;
class LocalNotifications;
class PushMessaging;
class ShareSheet;
class UrlOpener;

class Context final {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The save store (memory-only until opened) and the local clock.
    Prefs& prefs() { return prefs_; }
    Clock& clock() { return clock_; }

    // The game's stream: what decides how a level goes (the deal of the
    // bubbles, a reward drawn, which sound of a slot plays). The effects'
    // stream: what only looks (a falling bubble's kick, where a freed pet
    // lands), never drawn on by the rules, so no effect can change a level.
    Random& gameRandom() { return game_; }
    Random& effectsRandom() { return effects_; }
    // Seeds the game's stream, and the effects' stream and the particle
    // seeds from the same seed, so a replayed run replays its effects too.
    void SeedRandom(uint64_t seed);
    // A seed for one particle emitter's own source, from a sequence that
    // starts over with SeedRandom and never touches the game's stream.
    uint64_t NextEffectSeed();

    AudioDevice& audio() const;
    AdNetwork& ads() const;
    AnalyticsService& analytics() const;
    Clipboard& clipboard() const;
    DeepLinks& deepLinks() const { return *deepLinks_; }
    LeaderboardService& leaderboard() const;
    LocalNotifications& notifications() const;
    PushMessaging& push() const;
    ShareSheet& shareSheet() const;
    UrlOpener& urls() const;

    void SetAudio(AudioDevice* device);
    void SetAds(AdNetwork* network);
    void SetAnalytics(AnalyticsService* service);
    void SetClipboard(Clipboard* clipboard);
    void SetLeaderboard(LeaderboardService* service);
    void SetNotifications(LocalNotifications* service);
    void SetPush(PushMessaging* service);
    void SetShareSheet(ShareSheet* sheet);
    void SetUrls(UrlOpener* opener);

    // The game's own parts, one of each type. Get makes the part on first
    // use, from the context when T has a constructor taking it, else by
    // default; Put makes a new one in place of any there was. Parts go in
    // the reverse order they were made, before the store and the services.
    template <class T>
    T* Find() const {
        for (auto& p : parts_)
            if (p->tag == Tag<T>()) return &static_cast<Holder<T>*>(p.get())->value;
        return nullptr;
    }
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        if constexpr (std::is_constructible_v<T, Context&>)
            return Put<T>(*this);
        else
            return Put<T>();
    }
    template <class T, class... Args>
    T& Put(Args&&... args) {
        auto made = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& value = made->value;
        for (auto& p : parts_)
            if (p->tag == Tag<T>()) {
                p = std::move(made);
                return value;
            }
        parts_.push_back(std::move(made));
        return value;
    }

private:
    struct Part {
        explicit Part(const void* t) : tag(t) {}
        virtual ~Part() = default;
        const void* tag;
    };
    template <class T>
    struct Holder final : Part {
        template <class... Args>
        explicit Holder(Args&&... args) : Part(Tag<T>()), value(std::forward<Args>(args)...) {}
        T value;
    };
    template <class T>
    static const void* Tag() {
        static const char tag = 0;
        return &tag;
    }
    struct Doubles;
    static constexpr uint64_t kEffectsSeed = 0xEFFEC75EEDull;

    Prefs prefs_;
    Clock clock_;
    Random game_{1};
    Random effects_{kEffectsSeed};
    uint64_t effectBase_ = 1;
    uint64_t effectCount_ = 0;
    std::unique_ptr<Doubles> doubles_;  // the recording devices and services
    std::unique_ptr<DeepLinks> deepLinks_;
    AudioDevice* audio_ = nullptr;
    AdNetwork* ads_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    Clipboard* clipboard_ = nullptr;
    LeaderboardService* leaderboard_ = nullptr;
    LocalNotifications* notifications_ = nullptr;
    PushMessaging* push_ = nullptr;
    ShareSheet* shareSheet_ = nullptr;
    UrlOpener* urls_ = nullptr;
    std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace gp
