/*
 * Keeps a tree of game states, each held by a process of its own, and lets a caller branch from
 * them. Start forks the root and opens the game in it; NodeLoop then waits on a socket for orders
 * and forks a copy to carry each out, which either answers once and ends or lives on as a new
 * node. Try and Spawn only queue; Collect sends the queue out, at most `workers_` orders at a
 * time, and pairs replies with orders by ticket. Closing a node's socket ends its process once it
 * next reads.
 */
#include "tools/StateTree.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gp {

namespace {

constexpr size_t kMaxMessage = 1 << 20;

// Each message is one packet on a SOCK_SEQPACKET socket, so a send is never partial. A descriptor
// travels as SCM_RIGHTS and the receiver gets its own duplicate, which leaves the sender's still
// to be closed. MSG_NOSIGNAL turns a vanished peer into a false return instead of a SIGPIPE, which
// by default would kill the process.
bool SendText(int fd, const std::string& text, int passFd = -1) {
    iovec io{const_cast<char*>(text.data()), text.size()};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    if (passFd >= 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &passFd, sizeof(int));
    }
    for (;;) {
        ssize_t n = sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (n >= 0) return true;
        if (errno != EINTR) return false;
    }
}

// One message; `passed` receives a descriptor sent with it (else -1).
// False at the end of the stream or on an error.
bool ReceiveText(int fd, std::string& text, int* passed) {
    static std::vector<char> buf(kMaxMessage);
    iovec io{buf.data(), buf.size()};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    ssize_t n;
    do {
        n = recvmsg(fd, &msg, 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    text.assign(buf.data(), size_t(n));
    if (passed) {
        *passed = -1;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(passed, CMSG_DATA(c), sizeof(int));
    }
    return true;
}

std::string ReplyText(int ticket, bool ok, const std::string& text) {
    return "R " + std::to_string(ticket) + (ok ? " 1 " : " 0 ") + text;
}

// The life of a node's process: orders in, copies out, until its socket
// closes or it is told to go.
[[noreturn]] void NodeLoop(int sock, const StateTree::Hooks& hooks) {
    for (;;) {
        std::string order;
        int passed = -1;
        if (!ReceiveText(sock, order, &passed)) _exit(0);
        if (order.size() < 2 || order[0] == 'X') _exit(0);
        const char kind = order[0];
        size_t sp = order.find(' ', 2);
        const int ticket = std::atoi(order.c_str() + 2);
        const std::string move = sp == std::string::npos ? "" : order.substr(sp + 1);
        // Text still buffered here would be copied by the fork and could be printed twice.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            if (passed >= 0) close(passed);
            SendText(sock, ReplyText(ticket, false, std::string("no fork: ") + std::strerror(errno)));
            continue;
        }
        if (kind == 'T') {
            if (pid == 0) {
                std::string text = hooks.evaluate(move);
                if (text.size() > kMaxMessage - 64) text.resize(kMaxMessage - 64);
                SendText(sock, ReplyText(ticket, true, text));
                _exit(0);
            }
            // The node does not wait for the copy, so several tries of one state run side by side
            // and answer in no fixed order.
            continue;
        }
        // A spawn: the copy carries out the move and takes the new socket.
        if (pid == 0) {
            // From here the copy is the new node: it answers on its own socket and stays in the
            // loop, holding the state after the move, while the original closes its duplicate and
            // keeps the state before it.
            close(sock);
            sock = passed;
            const bool ok = hooks.apply(move);
            SendText(sock, ReplyText(ticket, ok, ok ? "" : "the move could not be made"));
            if (!ok) _exit(0);
            continue;
        }
        if (passed >= 0) close(passed);
    }
}

void ReapFinished() {
    int status;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
}

}  // namespace

// At least one worker is forced, since Collect would otherwise never send anything and would loop
// for ever on a queue that stays full.
StateTree::StateTree(Hooks hooks, int workers, double orderTimeoutSeconds)
    : hooks_(std::move(hooks)), workers_(std::max(1, workers)), timeout_(orderTimeoutSeconds) {}

// Closing the sockets lets idle nodes leave by themselves; the signal to the whole group ends
// those still playing. The wait lasts about a second at most, 100 turns of 10 ms, and stops early
// once no child is left.
StateTree::~StateTree() {
    for (auto& [id, fd] : nodes_) close(fd);
    nodes_.clear();
    if (group_ > 0) {
        kill(-group_, SIGKILL);
        // The killed processes come back to this one (the subreaper) to be
        // buried; give them a moment.
        for (int i = 0; i < 100; ++i) {
            int status;
            pid_t p = waitpid(-1, &status, WNOHANG);
            if (p < 0 && errno == ECHILD) break;
            if (p == 0) usleep(10000);
        }
        prctl(PR_SET_CHILD_SUBREAPER, wasSubreaper_);
    }
}

bool StateTree::Start(std::string& error) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) {
        error = std::string("no socket pair: ") + std::strerror(errno);
        return false;
    }
    // Orphaned nodes come back here to be buried, wherever this runs.
    if (group_ < 0) prctl(PR_GET_CHILD_SUBREAPER, &wasSubreaper_);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("no fork: ") + std::strerror(errno);
        prctl(PR_SET_CHILD_SUBREAPER, wasSubreaper_);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
        // Copies bury themselves: no zombies pile up under a node.
        std::signal(SIGCHLD, SIG_IGN);
        close(fds[0]);
        const bool ok = hooks_.open();
        SendText(fds[1], ReplyText(-1, ok, ok ? "" : "the level did not start"));
        if (!ok) _exit(0);
        NodeLoop(fds[1], hooks_);
    }
    // Set on both sides of the fork: whichever process runs first, the group exists before a
    // signal is sent to it.
    setpgid(pid, pid);
    group_ = pid;
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string reply;
    if (poll(&p, 1, int(timeout_ * 1000)) <= 0 || !ReceiveText(fds[0], reply, nullptr)) {
        error = "the game did not start in time";
        close(fds[0]);
        return false;
    }
    // Ticket -1 marks the one reply that belongs to no order. The prefix "R -1 0 " is seven
    // characters long, so the reason for a failure starts at index 7.
    if (reply.rfind("R -1 1", 0) != 0) {
        error = reply.size() > 7 ? reply.substr(7) : "the level did not start";
        close(fds[0]);
        return false;
    }
    nodes_[nextNode_++] = fds[0];
    return true;
}

void StateTree::Try(int node, const std::string& move, int tag) { queue_.push_back({Order::Kind::Try, node, tag, -1, move}); }

// The id is handed out at once, before the process exists, so that the caller can match the reply
// to it; a failed spawn uses its id up.
int StateTree::Spawn(int node, const std::string& move) {
    const int made = nextNode_++;
    queue_.push_back({Order::Kind::Spawn, node, 0, made, move});
    return made;
}

void StateTree::Drop(int node) {
    auto it = nodes_.find(node);
    if (it == nodes_.end()) return;
    SendText(it->second, "X");
    close(it->second);
    nodes_.erase(it);
}

bool StateTree::Send(const Order& o, int ticket) {
    auto it = nodes_.find(o.node);
    if (it == nodes_.end()) return false;
    const std::string text = std::string(o.kind == Order::Kind::Try ? "T " : "S ") + std::to_string(ticket) + " " + o.move;
    if (o.kind == Order::Kind::Try) return SendText(it->second, text);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) return false;
    const bool sent = SendText(it->second, text, fds[1]);
    // The new node holds its own duplicate of this end. Keeping this one open would hide the
    // node's death, since no hang-up would be seen.
    close(fds[1]);
    if (!sent) {
        close(fds[0]);
        return false;
    }
    nodes_[o.made] = fds[0];
    return true;
}

void StateTree::Receive(int fd, std::vector<Reply>& replies) {
    std::string text;
    if (!ReceiveText(fd, text, nullptr) || text.size() < 5 || text[0] != 'R') return;
    char* end = nullptr;
    const long ticket = std::strtol(text.c_str() + 2, &end, 10);
    auto it = pending_.find(int(ticket));
    if (it == pending_.end() || !end || end[0] != ' ') return;  // late: its order ran out of time
    const Order& o = it->second.order;
    Reply r;
    r.kind = o.kind == Order::Kind::Try ? Reply::Kind::Tried : Reply::Kind::Spawned;
    r.tag = o.tag;
    r.node = o.kind == Order::Kind::Try ? o.node : o.made;
    r.ok = end[1] == '1';
    // In "R 12 1 S 0" strtol stops at index 4, the flag is at 5 and the text starts at 7.
    r.text = text.size() > size_t(end - text.c_str()) + 3 ? std::string(end + 3) : "";
    if (r.kind == Reply::Kind::Spawned && !r.ok) Drop(o.made);
    replies.push_back(std::move(r));
    pending_.erase(it);
}

std::vector<StateTree::Reply> StateTree::Collect() {
    std::vector<Reply> replies;
    auto fail = [&](const Order& o, const std::string& why) {
        Reply r;
        r.kind = o.kind == Order::Kind::Try ? Reply::Kind::Tried : Reply::Kind::Spawned;
        r.tag = o.tag;
        r.node = o.kind == Order::Kind::Try ? o.node : o.made;
        r.text = why;
        if (o.kind == Order::Kind::Spawn) Drop(o.made);
        replies.push_back(r);
    };
    while (!queue_.empty() || !pending_.empty()) {
        while (!queue_.empty() && int(pending_.size()) < workers_) {
            Order o = queue_.front();
            queue_.pop_front();
            const int ticket = nextTicket_++;
            if (!Send(o, ticket)) {
                fail(o, "the node is gone");
                continue;
            }
            pending_[ticket] = {o, std::chrono::steady_clock::now()};
        }
        if (pending_.empty()) continue;
        std::vector<pollfd> fds;
        for (auto& [id, fd] : nodes_) fds.push_back({fd, POLLIN, 0});
        int ready = poll(fds.data(), fds.size(), 100);
        if (ready < 0 && errno != EINTR) break;
        for (const pollfd& p : fds) {
            // Waiting data is read before a hang-up is acted on, so the last reply of a process
            // that has just ended is not lost.
            if (p.revents & POLLIN) {
                Receive(p.fd, replies);
            } else if (p.revents & (POLLHUP | POLLERR)) {
                // The node's process has gone; nothing more will come from it.
                for (auto& [id, fd] : nodes_)
                    if (fd == p.fd) {
                        close(fd);
                        nodes_.erase(id);
                        break;
                    }
            }
        }
        ReapFinished();
        const auto now = std::chrono::steady_clock::now();
        for (auto it = pending_.begin(); it != pending_.end();) {
            const Order& o = it->second.order;
            // Counted from the sending, so time spent in the queue is free. A copy that dies while
            // trying a move ends up here too: its node lives on, so no hang-up tells of it.
            const bool late = std::chrono::duration<double>(now - it->second.sent).count() > timeout_;
            const bool lost = !nodes_.count(o.kind == Order::Kind::Try ? o.node : o.made);
            if (late || lost) {
                // `o` refers into `pending_`, so the entry may be erased only after this.
                fail(o, late ? "ran out of time" : "the node's process ended");
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    return replies;
}

}  // namespace gp
