/*
 * Plays an attack and checks the marks it leaves: a brief strike mark where the shot lands, and a
 * notice, a marker and a toll for a figure that falls. The fixture sets two views of one screen
 * side by side: the live state tells that something happened, the JSON dump tells what is shown
 * for it. WatchTheAttack does so while the attack runs and ends at the level-complete screen, so
 * its callers can examine what is left over. The fading test stops at the first landing instead,
 * to follow a single mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/outcome/OutcomeDump.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/GameScreenDump.h"
#include "tests/game/Attack.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// A bomb on the flat test level lands at about x 420 and goes off near x 470, where the king stands; the
// queen, far to the right, lives through it.
const SiegeScene kBombOnTheKing{R"(<circle name="bomb" ximp="60" yimp="-33"/>)", 800, 470, 1560};

// What the frame-by-frame watch saw, each at the frame it happened.
struct Watched {
    std::vector<std::uint64_t> landingFrames;
    std::vector<std::uint64_t> deathFrames;
};

class AttackMarks : public Siege {
protected:
    nlohmann::json Game() { return DumpGameScreen(s()); }
    // Sums over the shots, so a comparison with an earlier total reveals a new landing whichever
    // shot made it.
    std::size_t Landings() {
        std::size_t n = 0;
        for (const ShotRecord& shot : s().siege.shotLog) n += shot.landings.size();
        return n;
    }
    bool Dead(std::size_t i) { return s().world.characters[i].isDead; }
    // Counts from the first sound on record, so the number means something only against an earlier
    // count.
    std::size_t TollsSoFar() {
        const auto files = SoundsFrom(0);
        return std::size_t(std::count(files.begin(), files.end(), FALL_SOUND));
    }

    // Runs the attack to its end, frame by frame. Each frame in which the shot log gains a landing, or a figure
    // turns dead, the dump must show its mark or its notice, marker and toll, at that frame and place.
    Watched WatchTheAttack() {
        Watched seen;
        PressStart();
        std::size_t landings = 0;
        // One flag per figure, sized once: index i has to mean the same figure for the whole run.
        // A flag turns true when its fall is checked, which keeps a figure that stays dead from
        // being checked again in later frames.
        std::vector<bool> dead(s().world.characters.size(), false);
        std::size_t tolls = TollsSoFar();
        RunUntil(
            [&] {
                const std::uint64_t frame = game.engine().frameNumber();
                const nlohmann::json dump = Game();
                const nlohmann::json& marks = dump["attackMarks"];
                if (Landings() > landings) {
                    for (const nlohmann::json& shot : dump["siege"]["shots"]) {
                        for (const nlohmann::json& landing : shot["landings"]) {
                            // The dump lists earlier landings too, and the frame number picks out
                            // the new ones: with landings at frames 310 and 342 and the current
                            // frame 342, just the second is looked up.
                            if (landing["frame"] != frame) continue;
                            seen.landingFrames.push_back(frame);
                            const bool marked =
                                std::any_of(marks["strikes"].begin(), marks["strikes"].end(), [&](const auto& m) {
                                    return m["frame"] == frame && m["x"] == landing["x"] && m["y"] == landing["y"];
                                });
                            EXPECT_TRUE(marked) << "no strike mark at frame " << frame << " where the shot struck "
                                                << landing["hit"];
                        }
                    }
                    landings = Landings();
                }
                for (std::size_t i = 0; i < dead.size(); ++i) {
                    if (dead[i] || !Dead(i)) continue;
                    dead[i] = true;
                    seen.deathFrames.push_back(frame);
                    const std::string who = s().world.characters[i].myName;
                    const std::string text = FallNoticeText(who);
                    const bool noticed = std::any_of(marks["notices"].begin(), marks["notices"].end(),
                                                     [&](const auto& n) { return n["text"] == text && n["frame"] == frame; });
                    EXPECT_TRUE(noticed) << "no \"" << text << "\" at frame " << frame;
                    const bool marked = std::any_of(marks["markers"].begin(), marks["markers"].end(), [&](const auto& m) {
                        return m["myName"] == who && m["frame"] == frame && m["file"] == FallMarkerPicture(who);
                    });
                    EXPECT_TRUE(marked) << "no marker where the " << who << " fell";
                    // Exactly one more toll is accepted per fall, so a scene used here must not
                    // let two figures fall in one frame: starting from 0, two tolls would already
                    // have sounded at the first check, giving 2 where 1 is expected.
                    EXPECT_EQ(TollsSoFar(), tolls + 1) << "the toll for the " << who;
                    tolls = TollsSoFar();
                }
                return s().outcome.levelCompleteScreen != nullptr;
            },
            60000);
        return seen;
    }
};

TEST_F(AttackMarks, EachStrikeAndEachFallShowsInTheFrameItHappens) {
    Open(kBombOnTheKing);
    const Watched seen = WatchTheAttack();
    ASSERT_FALSE(seen.landingFrames.empty()) << "the bomb never came down";
    ASSERT_EQ(seen.deathFrames.size(), 1u) << "the king alone falls";
    // Index 0 is the king, index 1 the queen.
    EXPECT_TRUE(Dead(0));
    EXPECT_FALSE(Dead(1));

    // The strike's mark is brief; the notice goes after its time; the marker stays as long as the run.
    const nlohmann::json marks = Game()["attackMarks"];
    EXPECT_TRUE(marks["strikes"].empty());
    EXPECT_TRUE(marks["notices"].empty());
    ASSERT_EQ(marks["markers"].size(), 1u);
    EXPECT_EQ(marks["markers"][0]["file"], "Fallen_King.png");
    EXPECT_NEAR(marks["markers"][0]["x"].get<double>(), 470, 60) << "where the king stood";
}

TEST_F(AttackMarks, AStrikeMarkFadesWithinItsTime) {
    Open(kBombOnTheKing);
    PressStart();
    // Stopping at the first landing reads the mark before it has had time to fade.
    ASSERT_TRUE(RunUntil([&] { return Landings() > 0; }, 10000));
    nlohmann::json strikes = Game()["attackMarks"]["strikes"];
    ASSERT_EQ(strikes.size(), 1u);
    const double first = strikes[0]["alpha"].get<double>();
    game.waitMs(STRIKE_MARK_MS / 2);
    strikes = Game()["attackMarks"]["strikes"];
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_LT(strikes[0]["alpha"].get<double>(), first);
    // With the first half, this wait passes STRIKE_MARK_MS by 50 ms, a margin for the mark's last
    // frame.
    game.waitMs(STRIKE_MARK_MS / 2 + 50);
    EXPECT_TRUE(Game()["attackMarks"]["strikes"].empty());
}

TEST_F(AttackMarks, AWinWithTheKingFallenSaysSoAndTryingAgainClearsTheMarker) {
    Open(kBombOnTheKing);
    WatchTheAttack();
    const nlohmann::json outcome = DumpOutcome(s());
    ASSERT_EQ(outcome["levelWon"], true) << "the queen lives: one royal is enough";
    const nlohmann::json& account = outcome["account"];
    EXPECT_EQ(account["verdict"], "savedAtACost");
    EXPECT_EQ(account["fallen"], nlohmann::json::array({"King"}));
    const std::string text = "Saved at a cost: the king fell.";
    EXPECT_EQ(account["text"], text);
    const nlohmann::json& shown = outcome["levelCompleteScreen"];
    // An element of the screen may have no text. value() then gives a default, where operator[] on
    // a const element with a missing key would be undefined.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& e) { return e.value("text", "") == text; }));
    // No bonus without both royals; the queen's and the material's points make the score.
    EXPECT_EQ(account["bonus"], 0);
    EXPECT_EQ(account["total"], account["figurePoints"].get<int>() + account["materialPoints"].get<int>());

    // OverlayButton's result is dereferenced at once, so the overlay has to be up by now; the
    // watch above waited for the level-complete screen.
    game.run(RandomPlayer::TapOn(*OverlayButton(s(), "Btn_TryAgain_Normal.png")));
    EXPECT_TRUE(Game()["attackMarks"]["markers"].empty()) << "the rebuilt kingdom has everyone back";
    EXPECT_EQ(s().marks.layer, nullptr);
}

}  // namespace
}  // namespace zorvath::testing
