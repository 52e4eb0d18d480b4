// The system's requests to end the game reach it as a quit: a closed
// terminal (SIGHUP) used to end it on the spot, without the exit save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "support/RunBinary.h"

extern char** environ;

namespace gp {
namespace {

// The game headless for as long as it is let run, its save data and report
// in `dir`; its start-up figures go into the FIFO `stats`.
pid_t StartGame(const test::TempDir& dir, const std::string& stats) {
    std::vector<std::string> args = {GLIMMERPOP_BINARY, "--headless", "--frames", "1000000000", "--data-dir",
                                     dir / "data", "--report", dir / "report.json", "--stats", stats};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, GLIMMERPOP_BINARY, &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

TEST(QuitSignals, EachRequestToEndQuitsWithTheExitSave) {
    for (int number : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        test::TempDir dir;
        const std::string stats = dir / "stats";
        ASSERT_EQ(mkfifo(stats.c_str(), 0644), 0);
        const pid_t pid = StartGame(dir, stats);
        ASSERT_GT(pid, 0);
        // The game is up once it has counted its first frame: the save file
        // is open by then. Its figures are read to their end, so it is never
        // stopped by a pipe no one reads.
        FILE* figures = std::fopen(stats.c_str(), "r");
        ASSERT_NE(figures, nullptr);
        std::string lines;
        char line[512];
        while (lines.find("\"frames\"") == std::string::npos && std::fgets(line, sizeof line, figures)) lines += line;
        ASSERT_NE(lines.find("\"frames\""), std::string::npos) << test::ReadAll(dir / "stderr.txt");
        ASSERT_EQ(kill(pid, number), 0);
        while (std::fgets(line, sizeof line, figures)) {
        }
        std::fclose(figures);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadAll(dir / "stderr.txt");
        const std::string report = test::ReadAll(dir / "report.json");
        ASSERT_FALSE(report.empty()) << "the run ended as a quit does, report and all";
        Prefs kept;
        ASSERT_TRUE(kept.Open(Prefs::FilePathIn(dir / "data")));
        EXPECT_EQ("\"" + kept.GetString("DateOfExit") + "\"", test::ReportValue(report, "DateOfExit"))
            << "the exit save reached the file";
        EXPECT_EQ(test::ReportValue(report, "unsaved"), "false");
    }
}

}  // namespace
}  // namespace gp
