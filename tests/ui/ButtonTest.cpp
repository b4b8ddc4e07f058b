/*
 * Checks the button from two sides: the children it builds from its parameters, and the events,
 * pictures and focus that follow a touch. Most touch tests build a button through the bench, send
 * scripted touches through the headless engine and compare the recorded events with what is
 * expected. Two tests also hand touch events straight to the button, to see the result it returns.
 * The stage's focus for touch 1 shows whether the button still holds the touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"
#include "ui/Button.h"

namespace zorvath::ui {
namespace {

using testing::TempDir;
using testing::TestEngine;

// A 100 x 60 button at (200, 200) that records the events it reports.
struct ButtonBench {
    ButtonBench() : t(dir.path()) {}

    ButtonPtr make(ButtonParams params) {
        // Replaces any handler the caller set, so tests that need a handler of their own create
        // the button without this method.
        params.onEvent = [this](ButtonEvent& e) {
            events.push_back(buttonPhaseName(e.phase));
            ids.push_back(e.id.value_or(0));
            return true;
        };
        auto button = newButtonWithBackground(t.engine(), params);
        t.engine().stage().root()->insert(button);
        return button;
    }
    ButtonPtr make() {
        ButtonParams p;
        p.defaultFile = "Icon_Help.png";
        p.over = "Icon_Help_Pressed.png";
        p.w = 100;
        p.h = 60;
        p.x = 200;
        p.y = 200;
        p.id = 7;
        return make(p);
    }

    // Declared before the engine so that the folder exists when the engine opens its store there,
    // and is removed only after the engine is gone.
    TempDir dir;
    TestEngine t;
    std::vector<std::string> events;
    std::vector<int> ids;
};

TEST(Button, ChildrenInOrderWithSizesAndCoinBadgeOnTheTopRightCorner) {
    ButtonBench b;
    ButtonParams p;
    p.defaultFile = "Icon_Levels_Score.png";
    p.over = "Icon_Levels_Score_Pressed.png";
    p.dim = 90;
    p.w = 150;  // wins over dim
    p.text = "250";
    p.levelText = " 3";
    p.size = 32;
    p.emboss = true;
    p.coin = 2;
    auto button = b.make(p);

    // Children count from 1: the touch area, two pictures, the coin badge, the score, the label's
    // shadow and the label.
    ASSERT_EQ(button->numChildren(), 7);
    EXPECT_STREQ(button->child(1)->kind(), "roundedRect");
    auto area = std::static_pointer_cast<engine::Rect>(button->child(1));
    EXPECT_EQ(area->width, 150);
    // No height is given, so `dim` supplies it, while the width comes from `w`.
    EXPECT_EQ(area->height, 90);
    // Fully transparent: the area has a size but draws no fill.
    EXPECT_EQ(area->fillColor.a, 0);
    EXPECT_EQ(button->child(2), button->normalPicture());
    EXPECT_EQ(button->child(3), button->pressedPicture());
    EXPECT_TRUE(button->normalPicture()->isVisible);
    EXPECT_FALSE(button->pressedPicture()->isVisible);
    EXPECT_EQ(button->pressedPicture()->file, "Icon_Levels_Score_Pressed.png");

    ASSERT_EQ(button->child(4), button->coinBadge());
    EXPECT_EQ(button->coinBadge()->file, "Coin2.png");
    // Positions are relative to the button's centre. Half the width is 75 and half the height 45,
    // so the badge sits 16 in from the right edge and 14 down from the top.
    EXPECT_EQ(button->coinBadge()->x, 75 - 16);
    EXPECT_EQ(button->coinBadge()->y, -45 + 14);

    EXPECT_EQ(button->child(5), button->scoreText());
    EXPECT_EQ(button->scoreText()->text(), "250");
    // The score keeps its own size; the 32 given above goes to the label.
    EXPECT_EQ(button->scoreText()->style.size, 18);
    EXPECT_EQ(button->scoreText()->y, 33);
    EXPECT_EQ(button->child(6), button->labelShadow());
    // With emboss, the shadow is four sizes larger than the label and starts half a unit further
    // left.
    EXPECT_EQ(button->labelShadow()->style.size, 36);
    EXPECT_EQ(button->labelShadow()->x, -5.5);
    EXPECT_EQ(button->child(7), button->labelText());
    EXPECT_EQ(button->labelText()->text(), " 3");
    EXPECT_EQ(button->labelText()->style.size, 32);
    EXPECT_EQ(button->labelText()->x, -5);
    EXPECT_EQ(button->labelText()->style.font, "GROBOLD");
}

TEST(Button, TextsOnlyWhenGivenAndUnlockedAndReplacedInPlace) {
    ButtonBench b;
    ButtonParams p;
    p.defaultFile = "Icon_Levels_Locked.png";
    p.over = "Icon_Levels_Locked.png";
    p.dim = 80;
    p.text = "12";
    p.locked = true;
    p.coin = 0;
    auto locked = b.make(p);
    // The score text was given, so it is the lock that holds it back here.
    EXPECT_EQ(locked->numChildren(), 3);  // no badge, no texts
    EXPECT_EQ(locked->coinBadge(), nullptr);

    p.locked = false;
    p.text.reset();
    EXPECT_EQ(b.make(p)->numChildren(), 3);  // no score text given: no texts either

    // An empty string still counts as given, unlike the reset above, so both the score and the
    // label are made.
    p.text = "";
    p.levelText = " 1";
    auto open = b.make(p);
    ASSERT_EQ(open->numChildren(), 5);  // empty score, label, no shadow without emboss
    EXPECT_EQ(open->labelShadow(), nullptr);
    EXPECT_EQ(open->labelText()->style.size, 20);  // default label size

    open->SetScore("99");
    open->setText(" 9");
    // The count stays at 5 and the new texts sit in slots 4 and 5, so replacing a text neither
    // adds a child nor changes the drawing order.
    ASSERT_EQ(open->numChildren(), 5);
    EXPECT_EQ(open->child(4), open->scoreText());
    EXPECT_EQ(open->scoreText()->text(), "99");
    EXPECT_EQ(open->child(5), open->labelText());
    EXPECT_EQ(open->labelText()->text(), " 9");
}

TEST(Button, PressThenReleaseInsideWithPressedPictureWhileHeld) {
    ButtonBench b;
    auto button = b.make();
    b.t.run("down 1 200 200");
    EXPECT_TRUE(button->pressedPicture()->isVisible);
    EXPECT_FALSE(button->normalPicture()->isVisible);
    EXPECT_TRUE(button->isFocus);
    // A lift 10 units sideways from the start is within the slide limit and inside the button, so
    // it counts as a release.
    b.t.run("up 1 210 205");
    EXPECT_EQ(b.events, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(b.ids, (std::vector<int>{7, 7}));
    EXPECT_TRUE(button->normalPicture()->isVisible);
    EXPECT_FALSE(button->isFocus);
    EXPECT_EQ(b.t.engine().stage().focusOf(1), nullptr);
}

// A slide of exactly 30 units either way keeps the press and 31 ends it; the vertical distance
// does not count towards this.
TEST(Button, SidewaysSlideRule) {
    struct Case {
        double dx, dy;
        bool keepsPress;
    } cases[] = {
        {30, 0, true}, {-30, 0, true}, {31, 0, false}, {-31, 0, false}, {0, 29, true},
    };
    for (const auto& c : cases) {
        // A new bench for each case, so events and focus do not carry over.
        ButtonBench b;
        auto button = b.make();
        // Start near the left edge so that a 31-unit slide still ends inside the button.
        const double x0 = c.dx > 0 ? 160 : 240;
        b.t.run("down 1 " + std::to_string(x0) + " 200\nmove 1 " + std::to_string(x0 + c.dx) + " " +
                std::to_string(200 + c.dy));
        EXPECT_EQ(button->pressedPicture()->isVisible, c.keepsPress) << c.dx;
        EXPECT_EQ(button->isFocus, c.keepsPress) << c.dx;
        b.t.run("up 1 " + std::to_string(x0 + c.dx) + " " + std::to_string(200 + c.dy));
        // Even a cancelled touch is lifted inside the button here, at 191 or 209, so the missing
        // release comes from the slide and not from the place of the lift.
        const std::vector<std::string> expected =
            c.keepsPress ? std::vector<std::string>{"press", "release"} : std::vector<std::string>{"press"};
        EXPECT_EQ(b.events, expected) << c.dx;
        EXPECT_TRUE(button->normalPicture()->isVisible);
    }
}

TEST(Button, CancelledTouchIsIgnoredFromThenOn) {
    ButtonBench b;
    auto button = b.make();
    // 35 units sideways is over the limit of 30, so the press is already cancelled before the
    // lift.
    b.t.run("down 1 160 200\nmove 1 195 200");
    ASSERT_FALSE(button->isFocus);
    // Back over the start and lifted inside: still no release, and the touch is not consumed by the button.
    engine::TouchEvent later;
    later.phase = engine::TouchPhase::Ended;
    // Start and position are the same, so neither the slide nor the place could be the reason for
    // refusing this event.
    later.x = later.xStart = 160;
    later.y = later.yStart = 200;
    later.id = 1;
    EXPECT_FALSE(button->dispatchTouch(later));
    b.t.run("move 1 160 200\nup 1 160 200");
    EXPECT_EQ(b.events, std::vector<std::string>{"press"});
    EXPECT_TRUE(button->normalPicture()->isVisible);
    EXPECT_FALSE(button->pressedPicture()->isVisible);
}

TEST(Button, VerticalSlideOffKeepsPressedPictureButLiftOutsideSendsNoRelease) {
    ButtonBench b;
    auto button = b.make();
    // 320 is 90 units below the bottom edge, yet the press holds, because only sideways movement
    // cancels it.
    b.t.run("down 1 200 200\nmove 1 200 320");
    EXPECT_TRUE(button->pressedPicture()->isVisible);
    EXPECT_TRUE(button->isFocus);
    b.t.run("up 1 200 320");
    EXPECT_EQ(b.events, std::vector<std::string>{"press"});
    EXPECT_FALSE(button->isFocus);
    EXPECT_TRUE(button->normalPicture()->isVisible);
}

TEST(Button, ReleaseOnTheEdgeCountsAsInside) {
    // The button spans x 150..250 and y 170..230 on screen; each touch comes down within 30 units sideways.
    struct Case {
        double downX, x, y;
        bool releases;
    } cases[] = {
        {225, 250, 200, true},   {175, 150, 230, true},    {200, 200, 170, true},
        {225, 250.5, 200, false}, {200, 200, 230.5, false},
    };
    // In the 250.5 case the touch moves 25.5 units sideways, under the limit of 30, so only its
    // place half a unit past the edge can stop the release.
    for (const auto& c : cases) {
        ButtonBench b;
        b.make();
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        b.t.run("down 1 " + std::to_string(c.downX) + " 200\nmove 1 " + at + "\nup 1 " + at);
        // Two events are a press and a release; one is the press alone.
        EXPECT_EQ(b.events.size(), c.releases ? 2u : 1u) << c.x << "," << c.y;
    }
}

TEST(Button, CancelledPhaseEndsThePressWithoutRelease) {
    ButtonBench b;
    auto button = b.make();
    // The touch is cancelled well inside the button, so the phase itself must be what withholds
    // the release.
    b.t.run("down 1 200 200\ncancel 1 200 200");
    EXPECT_EQ(b.events, std::vector<std::string>{"press"});
    EXPECT_FALSE(button->isFocus);
    EXPECT_EQ(b.t.engine().stage().focusOf(1), nullptr);
}

TEST(Button, PressRunsBeforeFocusAndItsResultIsTheHandlersResult) {
    ButtonBench b;
    ButtonParams p;
    p.defaultFile = "Icon_Help.png";
    p.over = "Icon_Help_Pressed.png";
    p.dim = 80;
    // Starts as true so that the check below also fails if the press handler never runs.
    bool focusedDuringPress = true;
    ButtonPtr button;
    p.onEvent = [&](ButtonEvent& e) {
        if (e.phase == ButtonPhase::Press) focusedDuringPress = b.t.engine().stage().focusOf(1) != nullptr;
        return false;
    };
    button = newButtonWithBackground(b.t.engine(), p);
    engine::TouchEvent down;
    down.phase = engine::TouchPhase::Began;
    down.id = 1;
    // The handler's false comes back as the result of the dispatch, but the button takes the focus
    // all the same.
    EXPECT_FALSE(button->dispatchTouch(down));
    EXPECT_FALSE(focusedDuringPress);
    EXPECT_EQ(b.t.engine().stage().focusOf(1), button);
}

TEST(Button, RawHandlersServeOnlyWithoutOnEvent) {
    ButtonBench b;
    ButtonParams p;
    p.defaultFile = "Icon_Help.png";
    p.over = "Icon_Help_Pressed.png";
    p.dim = 80;
    p.x = 100;
    p.y = 100;
    std::vector<std::string> raw;
    p.onPress = [&](engine::TouchEvent& e) {
        raw.push_back(std::string("press:") + engine::touchPhaseName(e.phase));
        return true;
    };
    p.onRelease = [&](engine::TouchEvent& e) {
        raw.push_back(std::string("release:") + engine::touchPhaseName(e.phase));
        return true;
    };
    // Inserted directly, because the bench's `make` would set `onEvent` and the raw handlers would
    // not be reached.
    b.t.engine().stage().root()->insert(newButtonWithBackground(b.t.engine(), p));
    b.t.run("tap 100 100");
    EXPECT_EQ(raw, (std::vector<std::string>{"press:began", "release:ended"}));

    raw.clear();
    // The first button is still on the stage around x 100. At 80 wide the new one spans 260 to
    // 340, so the two do not overlap and the tap reaches only the second.
    p.x = 300;
    // The raw handlers are still set in `p`, so an empty record shows that `onEvent` takes their
    // place.
    p.onEvent = [](ButtonEvent&) { return true; };
    b.t.engine().stage().root()->insert(newButtonWithBackground(b.t.engine(), p));
    b.t.run("tap 300 100");
    EXPECT_TRUE(raw.empty());
}

}  // namespace
}  // namespace zorvath::ui
