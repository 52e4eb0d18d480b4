// The settings file of the outside services: the shipped file is whole,
// and every kind of bad line is named by file and line and skipped.
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Resources.h"

namespace gp {
namespace {

// Feeds settings text to Parse and checks both of its results: the settings it could read and the
// list of faults it adds to. A faulty line does not stop the parsing, so one text can show many
// faults together. The shipped file must give none.
TEST(ServiceSettings, ShippedFileGivesEveryKeyWithoutFaults) {
    auto text = Resources::LoadText(ServiceSettings::kFile);
    // The text is dereferenced below, so a file that cannot be loaded ends the test here.
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> errors;
    ServiceSettings s = ServiceSettings::Parse(*text, &errors);
    // The message after << is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* key : {"shareLink", "deepLinkDomain", "storePage", "privacyPage", "leaderboardId"})
        EXPECT_FALSE(s.Get(key).empty()) << key;
    EXPECT_EQ(s.adPlacement(), "default");
    EXPECT_EQ(s.reminderChannel(), "25");
}

TEST(ServiceSettings, BadLinesAreNamedByLineAndSkipped) {
    // Comment and blank lines count towards the line numbers, and both kinds of line ending are
    // mixed on purpose to be read alike.
    const std::string text =
        "# comment\r\n"
        "shareLink = https://play.example/join\r\n"
        "\n"
        "deepLinkDomain = play.example\n"
        "storePage https://store.example\n"           // 5: no '='
        "privacyPage = not a link\n"                  // 6: not an address
        "leaderboardId = stars\n"
        "shareLink = https://play.example/other\n"   // 8: again
        "colour = blue\n"                             // 9: unknown
        "adAppKey = key\n"
        "adPlacement = default\n"
        "reminderChannel = -3\n"                      // 12: not positive
        "deepLinkDomain = https://play.example/\n";  // 13: again (and not a domain)
    std::vector<std::string> errors;
    ServiceSettings s = ServiceSettings::Parse(text, &errors);
    // The six line faults come first, in file order, then the required keys left without a value.
    // storePage, privacyPage and reminderChannel appear in both groups, since a skipped line
    // leaves its key missing.
    const std::vector<std::string> prefixes = {"settings.txt:5: no '='",  "settings.txt:6: privacyPage",
                                               "settings.txt:8: shareLink", "settings.txt:9: unknown setting",
                                               "settings.txt:12: reminderChannel", "settings.txt:13: deepLinkDomain",
                                               "settings.txt: no storePage", "settings.txt: no privacyPage",
                                               "settings.txt: no reminderChannel"};
    ASSERT_EQ(errors.size(), prefixes.size()) << ::testing::PrintToString(errors);
    // rfind from position 0 matches only at the start of the message.
    for (size_t i = 0; i < prefixes.size(); ++i) EXPECT_EQ(errors[i].rfind(prefixes[i], 0), 0u) << errors[i];
    EXPECT_NE(errors[1].find("\"not a link\""), std::string::npos) << "the message names the value";
    EXPECT_EQ(s.shareLink(), "https://play.example/join") << "the first of two is kept";
    EXPECT_EQ(s.deepLinkDomain(), "play.example");
    EXPECT_EQ(s.leaderboardId(), "stars");
    EXPECT_TRUE(s.storePage().empty());
}

TEST(ServiceSettings, ShareLinkMustOpenTheGame) {
    std::vector<std::string> errors;
    ServiceSettings::Parse("shareLink = https://elsewhere.example/join\ndeepLinkDomain = play.example\n", &errors);
    const bool named = std::any_of(errors.begin(), errors.end(),
                                   [](const std::string& e) { return e.rfind("settings.txt:1: shareLink", 0) == 0; });
    EXPECT_TRUE(named) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace gp
