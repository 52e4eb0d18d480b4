#pragma once
// Where the map reads and writes the best stars of each level. The game
// keeps them in its preference store (PreferenceMapProgressManager); a
// test or another store can take its place (LevelsMap::OverrideMapProgressManager).
#include <string>

namespace gp {

class Prefs;

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    // Best stars (0..3) of a level; 0 when none are stored.
    virtual int LoadLevelStarsCount(int level) = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    virtual void ClearLevelProgress(int level) = 0;
};

// The stars under "Level.{0:000}.StarsCount" in the preference store.
class PreferenceMapProgressManager final : public IMapProgressManager {
public:
    explicit PreferenceMapProgressManager(Prefs& prefs) : prefs_(prefs) {}
    static std::string GetLevelKey(int number);  // level 7: "Level.007.StarsCount"
    int LoadLevelStarsCount(int level) override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;

private:
    Prefs& prefs_;
};

}  // namespace gp
