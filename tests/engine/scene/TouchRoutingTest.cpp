/*
 * Feeds touches to a Stage and checks which listeners hear them, in what order and with which
 * start point. Without a focus, a touch goes to the topmost visible object under it, then to its
 * ancestors, then to what lies below, until a listener returns true; runtime listeners get what is
 * left over. A focus set for a touch id skips the hit test until that touch ends, while a focus
 * set without an id stays. Most listeners write into one shared log, so the order across objects
 * can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {
namespace {

// The listeners it makes keep a pointer to the recorder, so it must stay in place for as long as
// the stage may call them.
struct Recorder {
    std::vector<std::string> log;
    // The name is captured by value because the parameter is gone when the listener runs. The
    // consume flag is what the listener returns: false lets the touch travel on.
    TouchListener listener(std::string name, bool consume) {
        return [this, name, consume](TouchEvent& e) {
            log.push_back(name + ":" + touchPhaseName(e.phase) + ":" + std::to_string(e.id));
            return consume;
        };
    }
};

// The position is the centre: a rect at 50, 50 of size 20 by 20 covers 40 to 60 both ways. An
// object inserted later lies above its earlier siblings.
std::shared_ptr<Rect> rectAt(const GroupPtr& parent, double x, double y, double w, double h) {
    auto r = Rect::create(w, h);
    r->x = x;
    r->y = y;
    parent->insert(r);
    return r;
}

TEST(HitTest, TopmostFirstHiddenSkippedTransformsHonoured) {
    Stage stage;
    auto bottom = rectAt(stage.root(), 100, 100, 100, 100);
    auto group = Group::create();
    group->x = 100;
    group->y = 100;
    // Turned by 45 degrees, the square of 20 holds a point when the distances from its centre
    // along x and y add up to at most 14.1. So 13 + 0 is inside, and 9 + 9 = 18 is outside.
    group->rotation = 45;
    stage.root()->insert(group);
    auto top = rectAt(group, 0, 0, 20, 20);
    auto hidden = rectAt(stage.root(), 100, 100, 10, 10);
    hidden->isVisible = false;

    // The point is the centre of all three rects. The hidden one is left out although it lies on
    // top, and the group itself is not listed.
    auto hits = stage.hitTest({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], top);
    EXPECT_EQ(hits[1], bottom);
    // The rotated square's corner region: (100 + 13, 100) lies inside the diamond (half-diagonal 14.1).
    EXPECT_EQ(stage.hitTest({113, 100}).size(), 2u);
    // (100 + 9, 100 - 9) lies outside it although inside its unrotated box.
    EXPECT_EQ(stage.hitTest({109, 91}).size(), 1u);
}

TEST(TouchRouting, PropagatesFromTopToAncestorsUntilConsumed) {
    Stage stage;
    Recorder rec;
    auto lower = rectAt(stage.root(), 50, 50, 100, 100);
    lower->addTouchListener(rec.listener("lower", true));
    auto group = Group::create();
    group->addTouchListener(rec.listener("group", false));
    stage.root()->insert(group);
    auto upper = rectAt(group, 50, 50, 20, 20);
    upper->addTouchListener(rec.listener("upper", false));
    stage.addRuntimeTouchListener(rec.listener("runtime", true));

    // Upper and its group both let the touch pass, so it goes on to the rect below them. That one
    // consumes it, which is why the runtime listener is missing from the log.
    EXPECT_TRUE(stage.touch(TouchPhase::Began, 1, 50, 50, 0));
    EXPECT_EQ(rec.log, (std::vector<std::string>{"upper:began:1", "group:began:1", "lower:began:1"}));

    rec.log.clear();
    // No listener took the focus at the start, so the end of the touch is hit-tested afresh and
    // finds no object.
    EXPECT_TRUE(stage.touch(TouchPhase::Ended, 1, 500, 500, 0));  // nothing there
    EXPECT_EQ(rec.log, (std::vector<std::string>{"runtime:ended:1"}));
}

TEST(TouchRouting, FocusTakesLaterPhasesWhereverTheFingerIs) {
    Stage stage;
    Recorder rec;
    auto a = rectAt(stage.root(), 50, 50, 20, 20);
    auto b = rectAt(stage.root(), 300, 300, 20, 20);
    TouchEvent seen;
    a->addTouchListener([&](TouchEvent& e) {
        seen = e;
        // The focus is tied to the id of this touch, so other fingers are not affected.
        if (e.phase == TouchPhase::Began) stage.setFocus(a, e.id);
        return true;
    });
    b->addTouchListener(rec.listener("b", true));

    stage.touch(TouchPhase::Began, 7, 50, 50, 0);
    // The finger is now over b, yet a receives the move. The start point stays at 50, 50 and the
    // target is the focused object.
    stage.touch(TouchPhase::Moved, 7, 300, 300, 16);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(seen.phase, TouchPhase::Moved);
    EXPECT_EQ(seen.xStart, 50);
    EXPECT_EQ(seen.yStart, 50);
    EXPECT_EQ(seen.target, a.get());

    // A null object releases the focus, so the next phase is hit-tested again and reaches b.
    stage.setFocus(nullptr, 7);
    stage.touch(TouchPhase::Ended, 7, 300, 300, 32);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b:ended:7"}));
}

// Ids come back (the mouse is always the same finger): a focus left set must not capture the next touch.
TEST(TouchRouting, PerTouchFocusEndsWithItsTouchButStageFocusStays) {
    Stage stage;
    Recorder rec;
    auto a = rectAt(stage.root(), 50, 50, 20, 20);
    auto b = rectAt(stage.root(), 300, 300, 20, 20);
    a->addTouchListener([&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) stage.setFocus(a, e.id);  // and never released
        return rec.listener("a", true)(e);
    });
    b->addTouchListener(rec.listener("b", true));

    stage.touch(TouchPhase::Began, 1, 50, 50, 0);
    // The end still goes to a although the finger is over b; the focus is dropped only after that
    // delivery.
    stage.touch(TouchPhase::Ended, 1, 300, 300, 16);
    EXPECT_EQ(stage.focusOf(1), nullptr);
    stage.touch(TouchPhase::Began, 1, 300, 300, 32);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:began:1", "a:ended:1", "b:began:1"}));

    // Without an id the focus holds for the whole stage: it outlasts the end of touch 1 and also
    // answers for touch 2, which never began.
    stage.setFocus(a);
    stage.touch(TouchPhase::Ended, 1, 300, 300, 48);
    EXPECT_EQ(stage.focusOf(2), a);
}

TEST(TouchRouting, TwoFingersEachKeepTheirOwnFocusAndStart) {
    Stage stage;
    stage.setMultitouch(true);
    // Centred at 480, 320, it covers 0 to 960 by 0 to 640, so all the points below fall on it.
    auto world = rectAt(stage.root(), 480, 320, 960, 640);
    std::vector<std::pair<long, Point>> starts;
    world->addTouchListener([&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) stage.setFocus(world, e.id);
        starts.push_back({e.id, {e.xStart, e.yStart}});
        return true;
    });
    auto other = rectAt(stage.root(), 900, 600, 40, 40);
    int otherCalls = 0;
    other->addTouchListener([&](TouchEvent&) { return ++otherCalls, true; });

    stage.touch(TouchPhase::Began, 1, 100, 100, 0);
    stage.touch(TouchPhase::Began, 2, 200, 150, 0);
    stage.touch(TouchPhase::Moved, 2, 900, 600, 0);  // over `other`, but focused on the world
    stage.touch(TouchPhase::Moved, 1, 110, 100, 0);
    // The calls are began 1, began 2, moved 2, moved 1. The last one must still report the start x
    // of 100, not the 110 it moved to.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[2].first, 2);
    EXPECT_EQ(starts[2].second.x, 200);
    EXPECT_EQ(starts[3].second.x, 100);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(stage.activeTouches(), 2);
}

TEST(TouchRouting, WithoutMultitouchASecondFingerIsIgnored) {
    Stage stage;
    auto r = rectAt(stage.root(), 100, 100, 200, 200);
    std::vector<long> ids;
    r->addTouchListener([&](TouchEvent& e) { return ids.push_back(e.id), true; });
    stage.touch(TouchPhase::Began, 1, 10, 10, 0);
    stage.touch(TouchPhase::Began, 2, 20, 20, 0);
    // The began of this finger was ignored, so its move is dropped too, although the point lies on
    // the rect.
    stage.touch(TouchPhase::Moved, 2, 30, 30, 0);
    stage.touch(TouchPhase::Ended, 1, 10, 10, 0);
    stage.touch(TouchPhase::Began, 2, 20, 20, 0);  // a new touch after the first lifted
    EXPECT_EQ(ids, (std::vector<long>{1, 1, 2}));
}

TEST(TouchRouting, RemovedFocusObjectFallsBackToHitTestingAndListenersMayRemoveTheScene) {
    Stage stage;
    auto a = rectAt(stage.root(), 50, 50, 100, 100);
    auto b = rectAt(stage.root(), 50, 50, 100, 100);  // on top
    int aCalls = 0;
    a->addTouchListener([&](TouchEvent&) { return ++aCalls, true; });
    b->addTouchListener([&](TouchEvent& e) {
        // The focus is given to an object that leaves the scene on the next line, so the stage
        // must not go on using it.
        stage.setFocus(b, e.id);
        b->removeSelf();  // removal inside its own listener
        return false;
    });
    stage.touch(TouchPhase::Began, 1, 50, 50, 0);
    EXPECT_EQ(aCalls, 1);  // not consumed by b, passed down
    stage.touch(TouchPhase::Moved, 1, 50, 50, 0);
    EXPECT_EQ(aCalls, 2);  // b is gone, its focus with it
}

// What a listener removes is offered no more of the touch: neither the object's own later listeners nor an
// object further down the chain.
TEST(TouchRouting, AnObjectRemovedDuringADispatchReceivesNoMoreOfIt) {
    Stage stage;
    Recorder rec;
    auto below = rectAt(stage.root(), 50, 50, 100, 100);
    below->addTouchListener(rec.listener("below", true));
    auto group = Group::create();
    group->addTouchListener(rec.listener("group", false));
    stage.root()->insert(group);
    auto top = rectAt(group, 50, 50, 100, 100);
    top->addTouchListener([&](TouchEvent&) {
        rec.log.push_back("top removes the rest");
        below->removeSelf();
        top->removeSelf();
        return false;
    });
    top->addTouchListener(rec.listener("top's second listener", true));
    // The group still hears the touch although top was already detached from it. Nobody consumes
    // the touch, so the result is false.
    EXPECT_FALSE(stage.touch(TouchPhase::Began, 1, 50, 50, 0));
    EXPECT_EQ(rec.log, (std::vector<std::string>{"top removes the rest", "group:began:1"}));
}

}  // namespace
}  // namespace zorvath::engine
