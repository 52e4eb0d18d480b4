#pragma once
// The leaderboard service: sign-in, score submission and the service's own
// leaderboard screen. Callbacks come on the main thread, inside the call or
// on a later frame.
#include <cstdint>
#include <functional>
#include <string>

namespace gp {

class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;

    // Builds the default client configuration, initialises the client with
    // it and makes it the active leaderboard client.
    virtual void Activate() = 0;
    // Interactive sign-in.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;

};

}  // namespace gp
