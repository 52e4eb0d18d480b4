#pragma once
// Game states kept alive in forked processes, so that a search can try a
// move from a state without losing the state, and keep the states worth
// going on from. The game has one scene, one physics world and one random
// source per process; a fork copies all of it exactly, which a snapshot of
// our own making never would.
//
// A node is a process holding one state, waiting for orders on its own
// socket. "Try" forks a throwaway copy of a node that carries out a move and
// describes what came of it; "Spawn" forks a copy that carries out the move
// and stays, as a new node. Orders run side by side, at most `workers` at a
// time. Every process of the tree is in one process group that the tree
// ends when it goes.
//
// Headless tools only (see ForkPool.h).
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace gp {

class StateTree final {
public:
    struct Hooks {
        // In the root's process: brings the game to the first state
        // (opens the level). False: the game cannot start.
        std::function<bool()> open;
        // In a node's process: carries out `move`; the state moves on.
        // False: the move could not be made (the node is then useless).
        std::function<bool(const std::string& move)> apply;
        // In a throwaway copy: carries out `move` (an empty move changes
        // nothing) and describes the outcome in a text for the caller.
        std::function<std::string(const std::string& move)> evaluate;
    };

    struct Reply {
        enum class Kind { Tried, Spawned } kind = Kind::Tried;
        int tag = 0;       // the caller's tag of a trial
        int node = -1;     // the node tried from, or the node made
        bool ok = false;
        std::string text;  // the evaluation, or why the order failed
    };

    StateTree(Hooks hooks, int workers, double orderTimeoutSeconds = 120);
    ~StateTree();
    StateTree(const StateTree&) = delete;
    StateTree& operator=(const StateTree&) = delete;

    // Forks the root node; false with `error` when the game did not start.
    // The root is node 0.
    bool Start(std::string& error);

    void Try(int node, const std::string& move, int tag);
    // The new node's id; it can take orders once Collect() has reported it.
    int Spawn(int node, const std::string& move);
    // Ends a node's process (copies already made from it live on).
    void Drop(int node);
    // Carries out every queued order and returns their replies.
    std::vector<Reply> Collect();

    int liveNodes() const { return int(nodes_.size()); }

private:
    struct Order {
        enum class Kind { Try, Spawn } kind;
        int node, tag, made;
        std::string move;
    };
    struct Pending {
        Order order;
        std::chrono::steady_clock::time_point sent;
    };
    bool Send(const Order& o, int ticket);
    void Receive(int fd, std::vector<Reply>& replies);

    Hooks hooks_;
    int workers_;
    double timeout_;
    pid_t group_ = -1;
    // Whether this process was a subreaper before the tree made it one; it
    // is put back when the tree is gone, so that orphans of programs this
    // process starts later go on to be buried elsewhere, as before.
    int wasSubreaper_ = 0;
    std::map<int, int> nodes_;  // node id -> socket
    int nextNode_ = 0;
    int nextTicket_ = 0;
    std::deque<Order> queue_;
    std::map<int, Pending> pending_;  // ticket -> order in flight
};

}  // namespace gp
