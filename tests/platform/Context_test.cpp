// A game's context: the parts a game keeps in it by type, and its random
// streams, each its own and never another context's.
#include "platform/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace gp {
namespace {

// Destructors report here, so the list has to outlive the contexts in the test; it is shared by
// the whole file and cleared before use.
std::vector<std::string> gone;  // parts in the order they went

// Has no constructor taking a Context, so Get makes it from nothing, while Wallet is handed the
// context it lives in.
struct Counter {
    int n = 0;
};
// Its destructor still reads the store through a reference, so it only works if the context
// destroys its parts before its prefs.
struct Wallet {
    explicit Wallet(Context& context) : prefs(context.prefs()) {}
    ~Wallet() { gone.push_back("wallet, gems " + std::to_string(prefs.GetInt("gems"))); }
    Prefs& prefs;
};
struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    ~Named() { gone.push_back(name); }
    std::string name;
};

TEST(Context, PartsAreMadeOnceByTypeReplacedByPutAndGoInReverseBeforeTheStore) {
    gone.clear();
    {
        Context a, b;
        // Find only looks and returns null when the part is absent; Get makes it.
        EXPECT_EQ(a.Find<Counter>(), nullptr);
        a.Get<Counter>().n = 3;
        EXPECT_EQ(a.Get<Counter>().n, 3) << "made once";
        EXPECT_EQ(b.Get<Counter>().n, 0) << "another game's part is another part";
        a.Get<Wallet>().prefs.SetInt("gems", 20);  // made from the context
        EXPECT_EQ(&a.Get<Wallet>().prefs, &a.prefs());
        a.Put<Named>("first");
        a.Put<Named>("second");
        EXPECT_EQ(gone, std::vector<std::string>{"first"}) << "Put replaces the part there was";
        EXPECT_EQ(a.Find<Named>()->name, "second");
    }
    // The block has to close before this check, as the parts go with their context. Wallet was
    // made before Named, so the reverse order gives "second" and then the wallet, which can still
    // read its 20 gems.
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "second", "wallet, gems 20"}))
        << "the last made goes first, the store still there";
}

TEST(Context, EachGameHasItsOwnStreamsAndParticleSeedsStartingOverWithItsSeed) {
    Context a, b;
    a.SeedRandom(42);
    b.SeedRandom(42);
    const uint64_t first = a.gameRandom().NextU64();
    // The game stream is exactly a Random built from the same seed, so a game's draws can be
    // reproduced outside any context.
    EXPECT_EQ(first, Random(42).NextU64());
    EXPECT_EQ(b.gameRandom().NextU64(), first) << "drawing on one game's stream leaves the other's alone";
    const uint64_t seed1 = a.NextEffectSeed(), seed2 = a.NextEffectSeed();
    EXPECT_NE(seed1, seed2);
    const float effect = a.effectsRandom().Value();
    a.SeedRandom(42);
    EXPECT_EQ(a.NextEffectSeed(), seed1) << "the particle seeds start over";
    EXPECT_EQ(a.effectsRandom().Value(), effect);
    // This is b's first effect seed, and it matches a's first although b has already drawn from
    // its game stream: the two sequences do not disturb each other.
    EXPECT_EQ(b.NextEffectSeed(), seed1);
    EXPECT_NE(a.effectsRandom().State()[0], a.gameRandom().State()[0]) << "effects and rules never share a stream";
    a.SeedRandom(43);
    EXPECT_NE(a.NextEffectSeed(), seed1);

    Scene own;
    // A scene given a context uses that very object, so a must outlive onA; being declared
    // earlier, it does.
    Scene onA(a);
    EXPECT_EQ(&onA.context(), &a);
    EXPECT_NE(&own.context(), &a) << "a scene made without one has a context of its own";
}

}  // namespace
}  // namespace gp
