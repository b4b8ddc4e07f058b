/*
 * Checks a queue of message boxes whose answers arrive separately from the alerts. show() adds an
 * alert, answerNext() queues an answer for whichever alert comes next, answerFront() answers the
 * one on screen, and update() is where the click callbacks run. Button indexes count from 1, so
 * with kYesNo a 2 means "No". The tests record callback calls as "name:index", which shows both
 * the order and the absence of repeats.
 */
#include "engine/system/AlertQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;

const std::vector<std::string> kYesNo = {"Yes", "No"};

class AlertQueueTest : public ::testing::Test {
protected:
    Alerts::OnClick note(const std::string& name) {
        // The name is captured by value because the callback runs in a later update(), when the
        // argument may be gone.
        return [this, name](int index) { clicks.push_back(name + ":" + std::to_string(index)); };
    }
    AlertQueue alerts;
    std::vector<std::string> clicks;
};

TEST_F(AlertQueueTest, AQueuedAnswerIsGivenOnTheNextUpdateNotInsideShow) {
    alerts.answerNext(2);
    alerts.show("Zorvath", "Are you sure that you want to exit Zorvath?", kYesNo, note("exit"));
    EXPECT_TRUE(clicks.empty());
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("exit:2"));
    // A second update must not repeat the callback: the answered alert has left the queue.
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("exit:2"));
}

TEST_F(AlertQueueTest, AnAlertWaitsUntilItsAnswerArrivesAndAnswersGoInOrder) {
    alerts.show("Zorvath", "first", kYesNo, note("first"));
    alerts.show("Zorvath", "second", {"OK"}, note("second"));
    alerts.update();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(alerts.waiting(), 2u);

    alerts.answerNext(1);
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("first:1"));
    alerts.answerNext(1);
    alerts.answerNext(2);  // kept for the next alert
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("first:1", "second:1"));
    alerts.show("Zorvath", "third", kYesNo, note("third"));
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("first:1", "second:1", "third:2"));
}

// Both answers are queued before the first update, yet "inner" gets its answer in the second. An
// update therefore leaves alone the alerts added by its own callbacks, which keeps a callback that
// shows a new alert from running on within one update.
TEST_F(AlertQueueTest, AnAlertShownByAnAnswerWaitsForTheFollowingUpdate) {
    alerts.show("Zorvath", "outer", kYesNo, [&](int index) {
        note("outer")(index);
        alerts.show("Zorvath", "inner", {"OK"}, note("inner"));
    });
    alerts.answerNext(1);
    alerts.answerNext(1);
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("outer:1"));
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("outer:1", "inner:1"));
}

TEST_F(AlertQueueTest, EveryAlertShownIsInTheJsonWithItsAnswer) {
    // An alert may have an empty callback; answering it must still work and be recorded.
    alerts.show("Zorvath", "Moved \"a\"\nto b", {"OK"}, {});
    alerts.show("Zorvath", "Are you sure that you want to exit Zorvath?", kYesNo, note("exit"));
    alerts.answerNext(1);
    alerts.update();
    // The answered alert stays in the JSON after it has left the queue, and null marks the one
    // still waiting.
    EXPECT_EQ(alerts.toJson(), nlohmann::json::parse(R"([
        {"title": "Zorvath", "message": "Moved \"a\"\nto b", "buttons": ["OK"], "answer": 1},
        {"title": "Zorvath", "message": "Are you sure that you want to exit Zorvath?", "buttons": ["Yes", "No"],
         "answer": null}
    ])"));
}

TEST_F(AlertQueueTest, ThePlayersChoiceAnswersOnlyTheAlertOnScreenAndOnlyOnce) {
    alerts.answerFront(1);  // nothing on screen: kept for nobody
    alerts.show("Zorvath", "first", kYesNo, note("first"));
    alerts.show("Zorvath", "second", kYesNo, note("second"));
    alerts.answerFront(3);  // no such button
    // This is the choice that counts. The 1 given before any alert was shown is dropped, 3 is
    // beyond the two buttons, and the later 1 neither replaces this answer nor passes on to
    // "second".
    alerts.answerFront(2);
    alerts.answerFront(1);  // a second choice in the same frame
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("first:2"));
    ASSERT_NE(alerts.front(), nullptr);
    EXPECT_EQ(alerts.front()->message, "second");
    alerts.update();
    EXPECT_THAT(clicks, ElementsAre("first:2"));
}

TEST_F(AlertQueueTest, TheFrontListenerHearsEachChangeOfTheAlertOnScreenOutsideTheCallbacks) {
    std::vector<std::string> fronts;
    alerts.setFrontListener([&] { fronts.push_back(alerts.front() ? alerts.front()->message : "none"); });
    alerts.show("Zorvath", "outer", {"OK"}, [&](int) {
        EXPECT_TRUE(fronts.size() == 1u);  // not told inside the answer's callback
        alerts.show("Zorvath", "inner", {"OK"}, {});
    });
    alerts.show("Zorvath", "behind", {"OK"}, {});  // waits behind: the front stays
    EXPECT_THAT(fronts, ElementsAre("outer"));
    alerts.answerFront(1);
    alerts.update();
    // "inner" joined the queue behind "behind", so the latter is the new front, and it is
    // announced once the callback has returned.
    EXPECT_THAT(fronts, ElementsAre("outer", "behind"));
    alerts.answerNext(1);
    alerts.answerNext(1);
    alerts.update();
    // Two answers clear "behind" and "inner" in one update. The listener hears just the final
    // state, so "inner" is not announced although it was next in line.
    EXPECT_THAT(fronts, ElementsAre("outer", "behind", "none"));
}

}  // namespace
}  // namespace zorvath::engine
