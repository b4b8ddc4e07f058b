/*
 * Covers small helpers used across the game: number padding, sound playback and store links. The
 * last two run against a TestEngine, whose records of audio calls, opened links and alerts are
 * compared with what each helper should have caused.
 */
#include <gtest/gtest.h>

#include "common/Configuration.h"
#include "common/Globals.h"
#include "common/Market.h"
#include "common/PadText.h"
#include "common/Sounds.h"
#include "tests/support/TestEngine.h"

namespace zorvath {
namespace {

using testing::TempDir;
using testing::TestEngine;

// The width is a minimum and never cuts digits: 123 at width 2 stays "123", and 0 at width 0 still
// prints its one digit.
TEST(Shared, PaddingFillsOnTheLeftUpToTheWidth) {
    struct Case {
        long long value;
        int width;
        const char* zero;
        const char* space;
    } cases[] = {
        {7, 2, "07", " 7"}, {12, 2, "12", "12"}, {123, 2, "123", "123"}, {5, 4, "0005", "   5"}, {0, 0, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(padzero(c.value, c.width), c.zero);
        EXPECT_EQ(padspace(c.value, c.width), c.space);
    }
}

TEST(Shared, SoundsPlayAtHalfVolumeOnlyWhileAudioIsOn) {
    TempDir dir;
    TestEngine t(dir.path());
    Globals globals;
    PlayClick(t.engine().audio(), globals);
    PlaySound(t.engine().audio(), globals, "cow.mp3");
    globals.isAudioOn = false;
    PlayClick(t.engine().audio(), globals);
    PlaySound(t.engine().audio(), globals, "cow.mp3");

    const auto& calls = t.audio().calls();
    // Each sound makes two calls, playSound and then setVolume on the channel it plays on. Two
    // sounds with audio on give four calls, and the two attempts with it off add none. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, "playSound");
    EXPECT_EQ(calls[0].file, "click.mp3");
    EXPECT_EQ(calls[1].what, "setVolume");
    EXPECT_EQ(calls[1].channel, calls[0].channel);
    EXPECT_EQ(calls[1].volume, 0.5);
    EXPECT_EQ(calls[2].file, "cow.mp3");
    EXPECT_EQ(calls[3].volume, 0.5);
}

TEST(Shared, StoreLinksByStoreAndPlatformOnBeganOrRelease) {
    struct Case {
        const char* platform;
        bool isAmazon;
        // Pointers to members let the table name which link is expected; the text itself is read
        // later from each case's own configuration.
        std::string Configuration::*full;
        std::string Configuration::*lite;
    } cases[] = {
        {"iPhone OS", false, &Configuration::ioslink, &Configuration::ioslinkLite},
        {"Android", false, &Configuration::andlink, &Configuration::andlinkLite},
        {"Android", true, &Configuration::amzlink, &Configuration::amzlinkLite},
        {"iPhone OS", true, &Configuration::amzlink, &Configuration::amzlinkLite},
        {"Linux", false, &Configuration::gamePage, &Configuration::gamePage},
        {"macOS", true, &Configuration::gamePage, &Configuration::gamePage},
    };
    for (const auto& c : cases) {
        TempDir dir;
        TestEngine t(dir.path(), {"PC", c.platform});
        Globals globals{.isAmazon = c.isAmazon};
        // The desktop rows need a page set, since without one the buttons show an alert and open
        // nothing.
        globals.config.gamePage = "https://example.com/zorvath";
        // These phases return true as well, so the result can't tell whether a link was opened;
        // the list of opened links has to be checked.
        for (const char* ignored : {"press", "moved", "ended"}) {
            EXPECT_TRUE(ToMarket(ignored, t.engine(), globals));
            EXPECT_TRUE(ToMarketLite(ignored, t.engine(), globals));
        }
        EXPECT_TRUE(t.urls().opened().empty());
        EXPECT_TRUE(ToMarket("began", t.engine(), globals));
        EXPECT_TRUE(ToMarket("release", t.engine(), globals));
        EXPECT_TRUE(ToMarketLite("release", t.engine(), globals));
        EXPECT_EQ(t.urls().opened(),
                  (std::vector<std::string>{globals.config.*c.full, globals.config.*c.full, globals.config.*c.lite}))
            << c.platform << c.isAmazon;
    }
}

// Until a page is configured the desktop's store buttons open nothing and tell the player so.
TEST(Shared, WithoutAGamePageTheDesktopStoreLinksSayThereIsNoPageYet) {
    TempDir dir;
    TestEngine t(dir.path(), {"PC", "Linux"});
    const Globals globals;
    EXPECT_TRUE(ToMarket("release", t.engine(), globals));
    EXPECT_TRUE(ToMarketLite("began", t.engine(), globals));
    t.frames(1);
    EXPECT_TRUE(t.urls().opened().empty());
    // One alert for each of the two calls. The count is asserted first because the loop below
    // would pass on an empty list without checking anything.
    ASSERT_EQ(t.alerts().shown().size(), 2u);
    for (const auto& alert : t.alerts().shown()) {
        EXPECT_NE(alert.message.find("no page"), std::string::npos) << alert.message;
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    }
}

}  // namespace
}  // namespace zorvath
