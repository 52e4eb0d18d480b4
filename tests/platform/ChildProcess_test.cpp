// A program run beside the game: its output read as it comes, its end
// seen, and stopping it stops what it started too.
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace gp {
namespace {

bool PollUntilEnd(ChildProcess& p, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (p.Poll(0.05))
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

TEST(ChildProcess, ReadsItsLinesAndHowItEnded) {
    ChildProcess p;
    std::string error;
    ASSERT_TRUE(p.Start({"/bin/sh", "-c", "echo one; echo two >&2; printf 'two\\nthree'; exit 3"}, error)) << error;
    ASSERT_TRUE(PollUntilEnd(p, 10));
    EXPECT_EQ(p.TakeLines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(p.err(), "two\n");
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.TakeLines().empty());

    ChildProcess missing;
    EXPECT_FALSE(missing.Start({"/no/such/program"}, error));
    EXPECT_NE(error.find("/no/such/program"), std::string::npos);
}

TEST(ChildProcess, KillStopsItAndWhatItStarted) {
    ChildProcess p;
    std::string error;
    // The program starts a second one that outlives it unless its group is stopped.
    ASSERT_TRUE(p.Start({"/bin/sh", "-c", "sleep 60 & echo $!; wait"}, error)) << error;
    std::vector<std::string> lines;
    for (int i = 0; i < 200 && lines.empty(); ++i) {
        p.Poll(0.05);
        lines = p.TakeLines();
    }
    ASSERT_EQ(lines.size(), 1u);
    const pid_t grandchild = pid_t(std::atoi(lines[0].c_str()));
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(p.Poll(0));
    p.Kill();
    EXPECT_FALSE(p.running());
    EXPECT_EQ(p.signal(), SIGKILL);
    // The grandchild is gone (a zombie reaped by init at most a moment later).
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = kill(grandchild, 0) != 0;
        if (!gone) usleep(20000);
    }
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace gp
