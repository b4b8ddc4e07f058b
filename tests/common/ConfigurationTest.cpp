/*
 * Checks how the text of a settings file becomes a Configuration and what is said about the lines
 * that cannot be used. The first two tests parse a literal file body and hand the result to
 * ReadConfiguration, which returns the settings and adds its complaints to the caller's vector. A
 * key with no accepted line ends up equal to the same field of a default Configuration. The last
 * test puts the parsed file into the launch context instead, and observes the opened link and the
 * error log of a running game.
 */
#include "common/Configuration.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "tests/app/AppRun.h"

namespace zorvath {
namespace {

using testing::AppRun;

TEST(Configuration, TheFilesLinksOverTheDefaultsBadLinesNamedAndIgnored) {
    const engine::ConfigFile file = engine::ConfigFile::parse(
        "gameFBPage = https://social.example.com/zorvath\n"
        "ioslink = file:///etc/passwd\n"
        "andlink = --help\n"
        "amzlink = https://example.com/two words\n"
        "colour = blue\n"
        "broken line\n"
        "amzlinkLite = http://example.com/lite\n",
        "zorvath.conf");
    std::vector<std::string> problems;
    const Configuration config = ReadConfiguration(file, problems);
    const Configuration defaults;
    EXPECT_EQ(config.gameFBPage, "https://social.example.com/zorvath");
    EXPECT_EQ(config.amzlinkLite, "http://example.com/lite");
    EXPECT_EQ(config.ioslink, defaults.ioslink);
    EXPECT_EQ(config.andlink, defaults.andlink);
    EXPECT_EQ(config.amzlink, defaults.amzlink);
    EXPECT_EQ(config.gamePage, defaults.gamePage);
    // The reader's own problem comes first, then each key's, by line.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "zorvath.conf, line 6: \"broken line\" is not \"key = value\"; the line is ignored");
    EXPECT_EQ(problems[1],
              "zorvath.conf, line 2: \"ioslink\" must be a web link starting with https:// or http://, not "
              "\"file:///etc/passwd\"; the line is ignored");
    EXPECT_NE(problems[2].find("line 3: \"andlink\" must be a web link"), std::string::npos);
    EXPECT_NE(problems[3].find("line 4: \"amzlink\" must be a web link"), std::string::npos);
    EXPECT_EQ(problems[4], "zorvath.conf, line 5: \"colour\" is not a setting of Zorvath; the line is ignored");
}

TEST(Configuration, TheSharingServiceMayBeAnotherOneThatSpeaksTheSameWay) {
    // Two keys appear twice, first with a good value and then with a bad one, so the test shows
    // what a rejected repeat does to a value already taken.
    const engine::ConfigFile file = engine::ConfigFile::parse(
        "facebookSite = https://social.example.com/\n"
        "facebookAuthorizeUrl = https://social.example.com/oauth/authorize\n"
        "facebookTokenUrl = https://social.example.com/oauth/token\n"
        "facebookGraphUrl = https://api.social.example.com/v2\n"
        "facebookAppId = zorvath-desktop.1\n"
        "facebookAppId = 12&redirect_uri=https://evil.example.com\n"
        "facebookTokenUrl = ftp://social.example.com/token\n",
        "zorvath.conf");
    std::vector<std::string> problems;
    const Configuration config = ReadConfiguration(file, problems);
    EXPECT_EQ(config.facebookSite, "https://social.example.com/");
    EXPECT_EQ(config.facebookAuthorizeUrl, "https://social.example.com/oauth/authorize");
    // The ftp line comes later, yet it neither replaces the accepted address nor puts the default
    // back.
    EXPECT_EQ(config.facebookTokenUrl, "https://social.example.com/oauth/token");
    EXPECT_EQ(config.facebookGraphUrl, "https://api.social.example.com/v2");
    // An id that would smuggle more into the login's address keeps the good value before it.
    EXPECT_EQ(config.facebookAppId, "zorvath-desktop.1");
    // Only the two bad values are reported; giving a key a second time is not a problem in itself.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("line 6: \"facebookAppId\" must be letters, digits"), std::string::npos);
    EXPECT_NE(problems[1].find("line 7: \"facebookTokenUrl\" must be a web link"), std::string::npos);
}

TEST(Configuration, TheGameOpensTheConfiguredLinkAndLogsTheBadLine) {
    // The error log outlives a single test, and the last check compares it whole, so entries left
    // by earlier tests must go first.
    engine::clearLoggedErrors();
    AppRun run({"PC", "Android"});
    run.seedAllOpen();
    engine::LaunchContext context;
    // The second line has no "=", so it is dropped while the first still takes effect.
    context.config = engine::ConfigFile::parse("andlink = https://store.example.com/zorvath\nandlink https://x\n",
                                               "/conf/zorvath.conf");
    run.start({}, context);
    run.t.run(testing::tapAt(testing::kBuyButton));
    EXPECT_EQ(run.t.urls().opened(), std::vector<std::string>{"https://store.example.com/zorvath"});
    EXPECT_EQ(engine::loggedErrors(),
              std::vector<std::string>{
                  "/conf/zorvath.conf, line 2: \"andlink https://x\" is not \"key = value\"; the line is ignored"});
}

}  // namespace
}  // namespace zorvath
