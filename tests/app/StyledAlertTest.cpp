#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Configuration.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/Stage.h"
#include "tests/app/AppRun.h"

namespace zorvath {
namespace {

using testing::AppRun;
using testing::tapAt;
namespace spots = testing;

constexpr const char* kExitQuestion = "Are you sure that you want to exit Zorvath?";

// The level list, with the exit dialog asked by the close button and drawn in the game's panel.
struct AlertRun : AppRun {
    AlertRun() {
        seedAllOpen();
        start();
    }
    void askToExit() {
        t.run(tapAt(spots::kCloseButton));
        ASSERT_EQ(t.alerts().waiting(), 1u);
        ASSERT_FALSE(panel().is_null());
    }
    nlohmann::json panel() { return t.engine().alertPanel().toJson(); }
    // The centre of the panel's button with this label, as drawn.
    std::string tapOn(const std::string& label) {
        const nlohmann::json shown = panel();
        for (const auto& b : shown["buttons"]) {
            if (b["label"] == label) {
                const double x = (b["left"].get<double>() + b["right"].get<double>()) / 2;
                const double y = (b["top"].get<double>() + b["bottom"].get<double>()) / 2;
                return tapAt({x, y});
            }
        }
        ADD_FAILURE() << "no button " << label << " in " << shown;
        return "";
    }
    const std::vector<engine::AlertQueue::Shown>& shown() { return t.alerts().shown(); }
};

struct Answer {
    const char* name;
    // Script lines that answer the dialog, given the run (for the buttons' places).
    std::string (*script)(AlertRun&);
    int answer;
};

void PrintTo(const Answer& a, std::ostream* out) { *out << a.name; }

class StyledAlertAnswer : public ::testing::TestWithParam<Answer> {};

// Every way of answering, through the driver's keys and taps: "Yes" ends the game, "No" leaves the list as
// it was, with the panel gone and no second dialog.
TEST_P(StyledAlertAnswer, ChoosesItsButtonAndThePanelGoes) {
    AlertRun run;
    run.askToExit();
    const auto levels = run.app->levelsScreen();
    run.t.run(GetParam().script(run) + "wait 50\n");

    ASSERT_EQ(run.shown().size(), 1u);
    EXPECT_EQ(run.shown()[0].answer, GetParam().answer);
    EXPECT_EQ(run.t.engine().exitRequested(), GetParam().answer == 1);
    if (GetParam().answer == 2) {
        EXPECT_TRUE(run.panel().is_null());
        EXPECT_TRUE(run.t.engine().stage().overlay()->children().empty());
        EXPECT_EQ(run.app->levelsScreen(), levels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alert, StyledAlertAnswer,
    ::testing::Values(Answer{"Enter", [](AlertRun&) { return std::string("key enter\n"); }, 1},
                      Answer{"Escape", [](AlertRun&) { return std::string("key escape\n"); }, 2},
                      Answer{"TapOnYes", [](AlertRun& r) { return r.tapOn("Yes"); }, 1},
                      Answer{"TapOnNo", [](AlertRun& r) { return r.tapOn("No"); }, 2},
                      Answer{"Script", [](AlertRun&) { return std::string("alert 2\n"); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StyledAlert, TheScreenBehindTakesNoTouchKeyOrWheel) {
    AlertRun run;
    run.askToExit();
    // A level button, the close button again, the wheel, and the panel between its buttons.
    run.t.run(tapAt(spots::kLevelButton[0]) + tapAt(spots::kCloseButton) + "wheel 480 320 3\ntap 480 200\n" +
              "drag 200 600 700 100\nwait 100\n");
    EXPECT_EQ(run.app->screenName(), "levels");
    EXPECT_EQ(run.app->gameScreenRoot(), nullptr);
    EXPECT_EQ(run.shown().size(), 1u);
    EXPECT_EQ(run.t.alerts().waiting(), 1u);
    // Escape answers the dialog and never reaches the list, whose own Escape would ask again.
    run.t.run("key escape\nwait 50\n");
    EXPECT_EQ(run.shown().size(), 1u);
    EXPECT_EQ(run.shown()[0].answer, 2);
    EXPECT_EQ(run.t.alerts().waiting(), 0u);
}

TEST(StyledAlert, AFingerDownWhenAnAlertComesIsCalledOff) {
    AlertRun run;
    run.t.run("down 1 277 250\n");
    run.t.engine().alerts().show("Zorvath", "Something to know", {"OK"}, {});
    run.t.run("up 1 277 250\nwait 100\n");
    EXPECT_EQ(run.app->gameScreenRoot(), nullptr);
    EXPECT_EQ(run.app->screenName(), "levels");
}

TEST(StyledAlert, AKeyPressedBeforeTheAlertCameAnswersNothingOnRelease) {
    AlertRun run;
    run.t.run("key enter down\n");
    run.t.engine().alerts().show("Zorvath", "Something to know", {"OK"}, {});
    run.t.run("key enter up\nwait 50\n");
    EXPECT_EQ(run.t.alerts().waiting(), 1u);
    run.t.run("key enter\nwait 50\n");
    EXPECT_EQ(run.t.alerts().waiting(), 0u);
}

TEST(StyledAlert, AlertsQueuedShowOneAfterAnotherEachWithItsAnswer) {
    AlertRun run;
    std::vector<std::string> answers;
    auto note = [&answers](const std::string& name) {
        return [&answers, name](int index) { answers.push_back(name + ":" + std::to_string(index)); };
    };
    engine::Alerts& alerts = run.t.engine().alerts();
    alerts.show("Zorvath", "first", {"OK"}, note("first"));
    alerts.show("Zorvath", "second", {"Yes", "No"}, note("second"));
    EXPECT_EQ(run.panel()["lines"], nlohmann::json::array({"first"}));

    run.t.run(run.tapOn("OK") + "wait 50\n");
    EXPECT_EQ(answers, std::vector<std::string>{"first:1"});
    EXPECT_EQ(run.panel()["lines"], nlohmann::json::array({"second"}));

    run.t.run(run.tapOn("No") + "wait 50\n");
    EXPECT_EQ(answers, (std::vector<std::string>{"first:1", "second:2"}));
    EXPECT_TRUE(run.panel().is_null());
}

// Two choices land in one frame (a double click, Enter with a tap): only the alert on screen is answered,
// the one behind it is the player's to read.
TEST(StyledAlert, TwoChoicesInOneFrameAnswerOnlyTheAlertOnScreen) {
    AlertRun run;
    engine::Alerts& alerts = run.t.engine().alerts();
    alerts.show("Zorvath", "first", {"OK"}, {});
    alerts.show("Zorvath", "second", {"Yes", "No"}, {});
    const nlohmann::json ok = run.panel()["buttons"][0];
    const double x = (ok["left"].get<double>() + ok["right"].get<double>()) / 2;
    const double y = (ok["top"].get<double>() + ok["bottom"].get<double>()) / 2;
    for (int i = 0; i < 2; ++i) {
        run.t.engine().queueInput(engine::TouchInput{engine::TouchPhase::Began, 0, x, y});
        run.t.engine().queueInput(engine::TouchInput{engine::TouchPhase::Ended, 0, x, y});
    }
    run.t.engine().queueInput(engine::KeyEvent{"enter", engine::KeyEvent::Phase::Down});
    run.t.engine().queueInput(engine::KeyEvent{"enter", engine::KeyEvent::Phase::Up});
    run.t.frames(2);
    ASSERT_EQ(run.shown().size(), 2u);
    EXPECT_EQ(run.shown()[0].answer, 1);
    EXPECT_EQ(run.shown()[1].answer, std::nullopt);
    EXPECT_EQ(run.panel()["lines"], nlohmann::json::array({"second"}));
}

// The panel in the dump: centred on the screen, its buttons in a row inside it, the message inside it
// between the title and the buttons; gone once answered.
TEST(StyledAlert, TheDumpShowsThePanelCentredWithItsButtonsInside) {
    AlertRun run;
    run.askToExit();
    run.t.run("dump\n");
    const nlohmann::json p = nlohmann::json::parse(run.t.output())["alertPanel"];
    EXPECT_EQ(p["title"], "Zorvath");
    EXPECT_EQ(p["lines"].size(), 2u);  // the question does not fit one line of the panel
    const nlohmann::json& b = p["bounds"];
    EXPECT_DOUBLE_EQ((b["left"].get<double>() + b["right"].get<double>()) / 2, 480);
    EXPECT_DOUBLE_EQ((b["top"].get<double>() + b["bottom"].get<double>()) / 2, 320);
    ASSERT_EQ(p["buttons"].size(), 2u);
    EXPECT_EQ(p["buttons"][0]["label"], "Yes");
    EXPECT_EQ(p["buttons"][1]["label"], "No");
    EXPECT_LT(p["buttons"][0]["right"].get<double>(), p["buttons"][1]["left"].get<double>());
    const nlohmann::json& m = p["messageBounds"];
    for (const nlohmann::json& inside : {m, p["buttons"][0], p["buttons"][1]}) {
        EXPECT_GE(inside["left"].get<double>(), b["left"].get<double>());
        EXPECT_LE(inside["right"].get<double>(), b["right"].get<double>());
        EXPECT_GE(inside["top"].get<double>(), b["top"].get<double>());
        EXPECT_LE(inside["bottom"].get<double>(), b["bottom"].get<double>());
    }
    EXPECT_LT(m["bottom"].get<double>(), p["buttons"][0]["top"].get<double>());

    run.t.run("alert 2\ndump\n");
    std::string last = run.t.output();
    last.pop_back();
    EXPECT_TRUE(nlohmann::json::parse(last.substr(last.rfind('\n') + 1))["alertPanel"].is_null());
}

struct LongMessage {
    const char* name;
    std::string message;
    bool cut;  // too long for the panel even at its smallest size
};

void PrintTo(const LongMessage& m, std::ostream* out) { *out << m.name; }

class StyledAlertLongMessage : public ::testing::TestWithParam<LongMessage> {};

// Long messages wrap inside the panel, a link without spaces too; what no size can hold is cut visibly.
TEST_P(StyledAlertLongMessage, WrapsInsideThePanel) {
    AlertRun run;
    const std::string& message = GetParam().message;
    run.t.engine().alerts().show("Zorvath", message, {"OK"}, {});
    const nlohmann::json p = run.panel();
    const nlohmann::json& b = p["bounds"];
    const nlohmann::json& m = p["messageBounds"];
    EXPECT_GE(m["left"].get<double>(), b["left"].get<double>());
    EXPECT_LE(m["right"].get<double>(), b["right"].get<double>());
    EXPECT_LE(m["bottom"].get<double>(), p["buttons"][0]["top"].get<double>());
    std::string shownText, expected;
    for (const auto& line : p["lines"]) shownText += line.get<std::string>();
    for (char c : message)
        if (c != ' ' && c != '\n') expected += c;
    std::erase(shownText, ' ');
    if (GetParam().cut) {
        EXPECT_EQ(shownText.substr(shownText.size() - 3), "...");
        EXPECT_EQ(expected.substr(0, shownText.size() - 3), shownText.substr(0, shownText.size() - 3));
    } else {
        EXPECT_EQ(shownText, expected);
    }
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Alert, StyledAlertLongMessage,
    ::testing::Values(
        LongMessage{"LinkFailure",
                    "The link could not be opened here. You can visit it in a browser:\n" + Configuration{}.gameFBPage,
                    false},
        LongMessage{"LongLink", "Visit https://example.org/" + Repeated("abcdefghij", 12), false},
        LongMessage{"SaveFailure",
                    "The construction could not be saved into \"temp_level1\": the disk is full. Free some "
                    "space on the device and build on; the game goes on either way.",
                    false},
        LongMessage{"FarTooLong", Repeated("far too many words here ", 60), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath
