// The outside services in a whole run of the program: deep links from the
// command line and the script, the settings in the report, a bad settings
// file named by line, and the analytics file in the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunBinary.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

TEST(ServicesSession, LinksSetTheReferralAndTheReportCarriesTheSettings) {
    test::TempDir dir;
    dir.Write("s.txt",
              "wait 0.5\n"
              "link https://evil.example/?next=play.glimmerpop.example\n"
              "wait 0.2\n");
    auto r = test::RunGlimmerpop(dir, "--headless --data-dir '" + (dir / "data") + "' --script '" + (dir / "s.txt") +
                                          "' --report - --link https://play.glimmerpop.example/join");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"referal\": \"false\""), std::string::npos) << "the spoofed link came last: " << r.out;
    EXPECT_NE(r.out.find("\"settings\": {"), std::string::npos);
    EXPECT_NE(r.out.find("\"shareLink\": \"https://play.glimmerpop.example/join\""), std::string::npos);
    EXPECT_NE(r.out.find("\"leaderboardId\": "), std::string::npos);
}

TEST(ServicesSession, BadSettingsLinesAreNamedAndTheGamePlaysOn) {
    test::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::create_directories(assets);
    for (const char* part : {"Levels", "items.txt"})
        fs::create_symlink(fs::path(GLIMMERPOP_SOURCE_ASSETS) / part, assets / part);
    dir.Write("assets/settings.txt", "shareLink = https://play.glimmerpop.example/join\nleaderboardId\n");
    dir.Write("s.txt", "wait 0.1\n");
    setenv("GLIMMERPOP_ASSETS", assets.c_str(), 1);
    auto run = test::RunGlimmerpop(dir, "--headless --data-dir '" + (dir / "data") + "' --script '" + (dir / "s.txt") +
                                            "' --report -");
    setenv("GLIMMERPOP_ASSETS", GLIMMERPOP_SOURCE_ASSETS, 1);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("settings.txt:2: no '=' in \"leaderboardId\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("settings.txt: no deepLinkDomain"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("settings.txt:2:"), std::string::npos) << "the report's log has it too";
}

}  // namespace
}  // namespace gp
