#pragma once
// The preference keys the outside services read and write.
namespace gp::keys {
inline constexpr const char* gem = "gem";                      // the shown gem balance
inline constexpr const char* referal = "referal";              // "true" when the last deep link was the game's own
inline constexpr const char* referalComplete = "referalComplete";  // "true" once the arrival reward was offered
inline constexpr const char* totalStar = "totalStar";          // stars of all levels, the leaderboard score
inline constexpr const char* levelForAd = "levelForAd";        // levels won in this run
}  // namespace gp::keys
