#pragma once
// The system's requests to end the program: SIGTERM (a session that ends,
// `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closed).
// Each only marks the request; the frame loop sees it through the backend
// and the game quits as its own Exit does, with the exit save. A second
// request while the first is being served ends the program at once.
namespace gp {

class QuitSignals final {
public:
    // Takes the three signals over (SDL then leaves them alone).
    static void Install();
    // A request has come since Install.
    static bool Raised();
};

}  // namespace gp
