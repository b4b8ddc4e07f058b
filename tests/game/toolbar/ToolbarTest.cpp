/*
 * Drives a whole game screen through scripted taps, presses and waits, then checks what the
 * toolbar shows and what the game state holds afterwards. A test normally opens a level, finds a
 * button through the toolbar state, turns its bounds into a script line and runs that, so the
 * buttons are exercised through real touches rather than direct calls. Budget changes also go
 * straight through UpdateMaterialCount where a test needs a counter at a certain value. Layout
 * expectations are in units of a 960 by 640 screen, and child positions count from 1. Some
 * fixtures repeat the checks for the Kindle Fire setting and for the shipped levels.
 */
#include "game/toolbar/Toolbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "tests/support/GameOnLevel.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath {
namespace {

const std::string kLevels = std::string(ZORVATH_TEST_SOURCE_DIR) + "/tests/game/toolbar/levels";
constexpr int kPlanksAndStones = 1;  // 2 planks, 1 stone block
constexpr int kEveryMaterial = 2;    // every kind, ropes too

// A counter above zero is drawn in the first colour, one at zero or below in the second.
constexpr engine::Color kCountColour{223, 234, 120, 255};
constexpr engine::Color kEmptyColour{255, 23, 80, 255};

// Makes one script line aimed at the centre of the object's bounds. The bounds are read when the
// string is built, not when the script runs, so in a chain of several calls every position is the
// one before the first command. The closing newline lets results be joined with + or followed by
// another command. For a press without a release the command carries the touch id, as in "down 1".
std::string At(const engine::DisplayObject& object, const char* command = "tap") {
    const engine::Bounds b = object.contentBounds();
    return std::string(command) + " " + std::to_string((b.xMin + b.xMax) / 2) + " " +
           std::to_string((b.yMin + b.yMax) / 2) + "\n";
}

// A game screen on the toolbar's test levels, the toolbar up once the opening move has ended.
class Toolbar : public testing::GameOnLevel {
protected:
    // An empty levelsDir selects the shipped levels instead of the test ones.
    explicit Toolbar(Globals startGlobals = {}, std::string levelsDir = kLevels)
        : GameOnLevel(std::move(levelsDir), startGlobals) {}

    void Load(int level) { OpenLevel(level); }
    ToolbarButtons& bar() { return s().toolbar.buttons; }
    // The slot is null for a kind that the level does not offer, so ask only for offered kinds;
    // tests of absence read materialButtons directly.
    MaterialButton& material(Tool tool) { return *bar().materialButtons[std::size_t(tool)]; }
    // Counts since the game began, not since the last call. A test that has already tapped
    // something compares with an earlier value.
    int clicks() {
        int n = 0;
        for (const auto& call : game.audio().calls()) n += call.file == "click.mp3";
        return n;
    }
    // Shortage pop-ups put on the game screen so far.
    int shortagePopups() const { return popupsShown; }
    // Samples the pop-up now on show and counts it when it is not the one seen last. It must be
    // called after each step that could bring one up, because a pop-up that comes and goes between
    // two calls is not counted.
    void CountPopups() {
        const auto shown = s().toolbar.buttons.shortageAlert.lock();
        if (shown && shown.get() != lastPopup) {
            lastPopup = shown.get();
            ++popupsShown;
        }
    }

    // Kept for comparing identity only; it is not followed, since the pop-up may be long gone.
    const engine::DisplayObject* lastPopup = nullptr;
    int popupsShown = 0;
};

TEST_F(Toolbar, NoneBeforeTheOpeningMoveEnds) {
    // Loads directly, because Load comes back with the toolbar already up. The two waits bracket
    // the end of the opening move: no toolbar at 1400 ms, toolbar there at 1600 ms.
    ASSERT_NE(screen.LoadLevel(kPlanksAndStones, 0), nullptr);
    game.waitMs(1400);
    EXPECT_EQ(bar().buildGroup, nullptr);
    // The toolbar adds six more to these two: three groups and the stop, speed and slow buttons,
    // which makes the eight children checked in the stacking test.
    EXPECT_EQ(s().world.gameScreenGroup->numChildren(), 2);
    game.waitMs(200);
    ASSERT_NE(bar().buildGroup, nullptr);
}

TEST_F(Toolbar, PlanksAndStonesShowTwoMaterialButtonsThenEraseAndZoomPackedFromTheLeft) {
    Load(kPlanksAndStones);
    const auto& group = *bar().buildGroup;
    // The bar, then the row, then the two pop-ups.
    ASSERT_EQ(group.numChildren(), 8);
    // The cast to a reference throws if the first child is no rectangle, so a changed child order
    // fails here instead of giving wrong measurements.
    const auto& strip = dynamic_cast<const engine::Rect&>(*group.child(1));
    EXPECT_EQ(strip.width, 960);
    EXPECT_EQ(strip.height, 86);
    EXPECT_EQ(strip.cornerRadius, 4);
    // With a height of 86 the strip runs from 554 down to the screen's bottom edge at 640. Its
    // middle is 597, the line on which the buttons are centred below.
    EXPECT_EQ(strip.contentBounds().yMax, 640);
    EXPECT_EQ(strip.fillColor, (engine::Color{0, 0, 0, 125}));
    EXPECT_EQ(strip.strokeWidth, 2);

    const std::vector<engine::DisplayPtr> row = {bar().materialButton(PieceType::Wood), bar().materialButton(PieceType::Stone),
                                                 bar().eraseButton, bar().zoomInButton, bar().zoomOutButton};
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(group.child(int(i) + 2), row[i]) << i;
    // Kinds missing from the level leave an empty slot, and the row closes up without a gap for
    // them.
    for (Tool tool : {MUD_MODE, BARREL_MODE, ARCH_MODE, SPIRE_MODE, COLUMN_MODE}) {
        EXPECT_EQ(bar().materialButtons[std::size_t(tool)], nullptr) << int(tool);
    }

    // Each picture's left edge 18 after the previous button's extent, the count included; all centred in the bar.
    double extentRight = 0;
    // The first picture spans 18 to 104. The next one starts 18 after the whole extent of the
    // button before it, so a count that sticks out past its picture pushes the neighbour further
    // right.
    for (const engine::DisplayPtr& button : row) {
        const auto& group = dynamic_cast<const engine::Group&>(*button);
        const engine::Bounds picture = group.child(2)->contentBounds();  // a widget's child 1 is its touch area
        // The two button families keep their pictures differently: a tool button names its normal
        // picture, while for a widget button the second child is measured. The button's full
        // bounds would not do for either, as they may take in the count or the touch area.
        const engine::Bounds image = dynamic_cast<const ToolButton*>(button.get())
                                         ? static_cast<const ToolButton&>(*button).normal->contentBounds()
                                         : picture;
        EXPECT_DOUBLE_EQ(image.xMin, extentRight + 18);
        EXPECT_DOUBLE_EQ(image.width(), 86);
        EXPECT_DOUBLE_EQ((image.yMin + image.yMax) / 2, 597);
        extentRight = button->contentBounds().xMax;
    }
}

TEST_F(Toolbar, CountsStandRightAlignedOnTheButtonsBottomEdge) {
    Load(kPlanksAndStones);
    const MaterialButton& planks = material(WOOD_MODE);
    ASSERT_EQ(planks.numChildren(), 3);
    EXPECT_EQ(planks.child(1), planks.normal);
    EXPECT_EQ(planks.child(2), planks.pressed);
    EXPECT_EQ(planks.child(3), planks.count);
    EXPECT_EQ(planks.normal->file, "Icon_Wood.png");
    EXPECT_EQ(planks.pressed->file, "Icon_Wood_Pressed.png");
    // The text is padded on the left to five characters, as are "    0" and "   -1" in later
    // tests, so the last digit keeps its place when the number changes.
    EXPECT_EQ(planks.count->text(), "    2");
    EXPECT_EQ(planks.count->style.font, "GROBOLD");
    EXPECT_EQ(planks.count->style.size, 40);
    EXPECT_EQ(planks.count->style.color, kCountColour);
    const engine::Bounds count = planks.count->contentBounds();
    EXPECT_DOUBLE_EQ((count.xMin + count.xMax) / 2, planks.x + 5);
    EXPECT_DOUBLE_EQ(count.yMax, planks.normal->contentBounds().yMax);
    EXPECT_EQ(material(STONE_MODE).normal->file, "Icon_StoneBlock.png");
}

TEST_F(Toolbar, EveryKindInTheTablesOrder) {
    Load(kEveryMaterial);
    const auto& group = *bar().buildGroup;
    // The row follows this order, which is not the order in which other tests list the tools.
    // Child 1 is the strip, so the seven kinds take children 2 to 8 and erase comes at 9.
    const Tool order[] = {WOOD_MODE, MUD_MODE, STONE_MODE, BARREL_MODE, ARCH_MODE, SPIRE_MODE, COLUMN_MODE};
    double x = 0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(group.child(i + 2), bar().materialButtons[std::size_t(order[i])]) << i;
        EXPECT_GT(material(order[i]).x, x);
        x = material(order[i]).x;
    }
    EXPECT_EQ(group.child(9), bar().eraseButton);
    EXPECT_EQ(material(COLUMN_MODE).normal->file, "Icon_StoneColumn.png");
    EXPECT_EQ(material(SPIRE_MODE).count->text(), "    2");
}

TEST_F(Toolbar, CornerGroupsAndTheStopSpeedAndSlowButtonsLieOnTopInThatOrder) {
    Load(kPlanksAndStones);
    // Later children lie above earlier ones, so this order decides which object a touch meets
    // first where two overlap. The world must stay below the toolbar groups.
    const auto& root = *s().world.gameScreenGroup;
    ASSERT_EQ(root.numChildren(), 8);
    EXPECT_EQ(root.child(2), s().world.drawingScreen);
    EXPECT_EQ(root.child(3), bar().buildGroup);
    EXPECT_EQ(root.child(4), bar().topRightGroup);
    EXPECT_EQ(root.child(5), bar().topLeftGroup);
    EXPECT_EQ(root.child(6), bar().stopButton.button);
    EXPECT_EQ(root.child(7), bar().speedButton.button);
    EXPECT_EQ(root.child(8), bar().slowButton);

    // The button is held by reference into the toolbar state, so the table is good only while this
    // level stays open.
    struct Expected {
        const ui::ButtonPtr& button;
        const char* normal;
        double x, y;
    };
    // Buttons are 86 wide and stand edge to edge: from the left corner 43, 129, 215, and from the
    // right 917, 831, 745, 659, where 917 + 43 is the screen's edge at 960. At y -172 a button
    // covers -215 to -129, wholly above the screen, which is where the stop, speed and slow
    // buttons wait for a run. The zoom button's x is its own, so that row checks only that its
    // picture is centred on it.
    const Expected buttons[] = {{bar().undoButton, "Icon_Undo.png", 917, 43},
                                {bar().resetButton, "Icon_Reset.png", 831, 43},
                                {bar().pasteButton, "Icon_PasteCastle.png", 745, 43},
                                {bar().copyButton, "Icon_CopyCastle.png", 659, 43},
                                {bar().returnButton.button, "Icon_ToLevels.png", 43, 43},
                                {bar().startButton.button, "Icon_Play.png", 129, 43},
                                {bar().scoutButton, "Icon_Scout.png", 215, 43},
                                {bar().stopButton.button, "Icon_Stop.png", 43, -172},
                                {bar().speedButton.button, "Icon_Speed1x.png", 129, -172},
                                {bar().slowButton, "Icon_SlowMotion.png", 215, -172},
                                {bar().zoomInButton, "Icon_ZoomIn.png", bar().zoomInButton->x, 597}};
    for (const Expected& e : buttons) {
        const engine::Bounds b = e.button->contentBounds();
        EXPECT_EQ(e.button->normalPicture()->file, e.normal);
        EXPECT_DOUBLE_EQ((b.xMin + b.xMax) / 2, e.x) << e.normal;
        EXPECT_DOUBLE_EQ((b.yMin + b.yMax) / 2, e.y) << e.normal;
        EXPECT_DOUBLE_EQ(b.width(), 86) << e.normal;
    }
    EXPECT_TRUE(bar().returnButton.isActive);
    EXPECT_TRUE(bar().startButton.isActive);
    EXPECT_FALSE(bar().stopButton.isActive);
    EXPECT_FALSE(bar().speedButton.isActive);
    // With the toolbar at rest, the place recorded in xpos and ypos has to agree with where each
    // group stands.
    for (const auto& g : {bar().buildGroup, bar().topRightGroup, bar().topLeftGroup}) {
        EXPECT_EQ(g->xpos, g->x);
        EXPECT_EQ(g->ypos, g->y);
    }
}

// Expected vertical measures for one device. The values hang together: on the PC the bar's top is
// 640 - 86 = 554, the buttons' centre is 43 below it at 597, and a callout 129 high that ends at
// 554 is centred at 489.5. On the Kindle Fire the bar is 20 higher, so every position moves up by
// 20.
struct Layout {
    const char* model;
    double barHeight, buttonsY, popupY, largeY, mediumY, smallY;
};

Globals OnModel(bool isKF) {
    Globals globals;
    globals.isKF = isKF;
    return globals;
}

class ToolbarLayout : public Toolbar, public ::testing::WithParamInterface<Layout> {
protected:
    // Only the exact name "Kindle Fire" turns the setting on; any other model gets the ordinary
    // layout.
    ToolbarLayout() : Toolbar(OnModel(std::string(GetParam().model) == "Kindle Fire")) {}
};

TEST_P(ToolbarLayout, BarPopupsAndSizeButtons) {
    Load(kPlanksAndStones);
    const Layout& l = GetParam();
    const engine::Bounds strip = bar().buildGroup->child(1)->contentBounds();
    EXPECT_DOUBLE_EQ(strip.height(), l.barHeight);
    EXPECT_DOUBLE_EQ(strip.yMax, 640);
    EXPECT_DOUBLE_EQ(material(WOOD_MODE).y, l.buttonsY);
    EXPECT_DOUBLE_EQ(bar().zoomOutButton->y, l.buttonsY);
    // No tool is chosen yet, so both pop-ups are hidden; their bounds are measured all the same.
    for (const auto& popup : {bar().woodPopup, bar().columnPopup}) {
        EXPECT_FALSE(popup->isVisible);
        const engine::Bounds callout = popup->child(1)->contentBounds();
        EXPECT_DOUBLE_EQ(callout.xMax, 960);
        EXPECT_DOUBLE_EQ(callout.width(), 220);
        EXPECT_DOUBLE_EQ(callout.height(), 129);
        EXPECT_DOUBLE_EQ((callout.yMin + callout.yMax) / 2, l.popupY);
        // The three size pictures are 30 high and their centres 30 apart, so they touch without
        // overlapping: on the PC they cover 449.5 to 539.5, inside the callout's 425 to 554.
        const std::pair<const ToolButton*, double> sizes[] = {
            {popup->large.get(), l.largeY}, {popup->medium.get(), l.mediumY}, {popup->small.get(), l.smallY}};
        for (const auto& [size, y] : sizes) {
            const engine::Bounds b = size->normal->contentBounds();
            EXPECT_DOUBLE_EQ((b.xMin + b.xMax) / 2, 850);
            EXPECT_DOUBLE_EQ((b.yMin + b.yMax) / 2, y);
            EXPECT_DOUBLE_EQ(b.width(), 210);
            EXPECT_DOUBLE_EQ(b.height(), 30);
        }
    }
    EXPECT_EQ(bar().woodPopup->large->normal->file, "Log_long.png");
    EXPECT_EQ(bar().woodPopup->small->pressed->file, "Log_small_pressed.png");
    EXPECT_EQ(bar().columnPopup->medium->normal->file, "stone_Medium.png");
    EXPECT_EQ(bar().columnPopup->large->pressed->file, "stone_Big_pressed.png");
}

INSTANTIATE_TEST_SUITE_P(Devices, ToolbarLayout,
                         // The callouts stand on the bar's top edge, over the world.
                         ::testing::Values(Layout{"PC", 86, 597, 489.5, 464.5, 494.5, 524.5},
                                           Layout{"Kindle Fire", 106, 577, 469.5, 444.5, 474.5, 504.5}));

// The object that a touch at the point goes to first: the topmost one under it that listens, or an
// ancestor of it that does.
const engine::DisplayObject* FirstListenerAt(const engine::Stage& stage, engine::Point p) {
    // Relies on hitTest giving the topmost object first. The parents of one hit are all tried
    // before the next hit, so a picture that does not listen itself still counts for the button
    // that holds it. Null means that nothing under the point listens.
    for (const engine::DisplayPtr& hit : stage.hitTest(p)) {
        for (const engine::DisplayObject* o = hit.get(); o != nullptr; o = o->parent()) {
            if (o->hasTouchListener()) return o;
        }
    }
    return nullptr;
}

struct Shipped {
    int level;
    bool kf;
};

// GoogleTest finds this by its name and the argument's namespace and uses it to describe the
// parameter in a failure, in place of a dump of its bytes. It has to stay in the namespace of
// Shipped.
void PrintTo(const Shipped& s, std::ostream* out) { *out << "level " << s.level << (s.kf ? " on a Kindle Fire" : ""); }

class EveryShippedToolbar : public Toolbar, public ::testing::WithParamInterface<Shipped> {
protected:
    EveryShippedToolbar() : Toolbar(OnModel(GetParam().kf), std::string()) {}
};

// Ten buttons on levels 4 and 5: the row still fits the 960-unit screen, and neither size callout hides a
// button.
TEST_P(EveryShippedToolbar, EveryButtonIsWholeOnScreenAndTakesItsTap) {
    Load(GetParam().level);
    std::vector<engine::DisplayPtr> buttons;
    for (const auto& b : bar().materialButtons) {
        if (b) buttons.push_back(b);
    }
    // The stop, speed and slow buttons cannot join this list: they wait above the screen and would
    // fail the bounds checks.
    for (const engine::DisplayPtr& b :
         {engine::DisplayPtr(bar().eraseButton), engine::DisplayPtr(bar().zoomInButton),
          engine::DisplayPtr(bar().zoomOutButton), engine::DisplayPtr(bar().undoButton),
          engine::DisplayPtr(bar().resetButton), engine::DisplayPtr(bar().returnButton.button),
          engine::DisplayPtr(bar().startButton.button)}) {
        buttons.push_back(b);
    }
    // The three states are no size callout, the plank one and the column one. The tool is set by
    // hand and UpdateBuildIconStatus applies it to the toolbar, so the setup does not depend on
    // the taps whose way is being checked.
    for (const Tool tool : {NO_TOOL, WOOD_MODE, COLUMN_MODE}) {
        s().editing.currentTool = tool;
        UpdateBuildIconStatus(s());
        for (const engine::DisplayPtr& button : buttons) {
            const engine::Bounds b = button->contentBounds();
            SCOPED_TRACE(std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + " with tool " + std::to_string(int(tool)));
            EXPECT_GE(b.xMin, 0);
            EXPECT_LE(b.xMax, 960);
            EXPECT_GE(b.yMin, 0);
            EXPECT_LE(b.yMax, 640);
            for (const auto& popup : {bar().woodPopup, bar().columnPopup}) {
                if (!popup->isVisible) continue;
                const engine::Bounds callout = popup->contentBounds();
                // Two rectangles are apart when one lies wholly to one side of the other. Shared
                // edges are allowed, and needed: on the PC a callout ends at 554, exactly where an
                // 86 high button centred at 597 begins.
                EXPECT_TRUE(callout.xMax <= b.xMin || b.xMax <= callout.xMin || callout.yMax <= b.yMin ||
                            b.yMax <= callout.yMin);
            }
            // A tap anywhere on the button reaches it first, its corners too.
            for (const engine::Point p : {engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2},
                                          engine::Point{b.xMin + 4, b.yMin + 4}, engine::Point{b.xMax - 4, b.yMax - 4}}) {
                // The listener may sit on the button itself or on a direct child of it, such as a
                // touch area. Anything else that comes first, a callout for instance, would take
                // the tap away from the button.
                const engine::DisplayObject* first = FirstListenerAt(game.engine().stage(), p);
                EXPECT_TRUE(first == button.get() || (first != nullptr && first->parent() == button.get()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedToolbar,
                         ::testing::Values(Shipped{1, false}, Shipped{2, false}, Shipped{3, false}, Shipped{4, false},
                                           Shipped{5, false}, Shipped{5, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite, so level 5 needs the
                             // suffix to appear twice.
                             return "Level" + std::to_string(info.param.level) + (info.param.kf ? "KindleFire" : "");
                         });

class ShippedToolbar : public Toolbar {
protected:
    ShippedToolbar() : Toolbar({}, std::string()) {}
};

TEST_F(ShippedToolbar, WithThePlankSizesOpenTheLastButtonsOfTenStillAct) {
    Load(5);
    game.run(At(*material(WOOD_MODE).normal));
    ASSERT_TRUE(bar().woodPopup->isVisible);
    const double zoom = s().camera.zoomFactor;
    // The wait lets the zoom take effect before it is read. Zooming must leave the chosen tool
    // alone, while the erase tap that follows replaces it and closes the size pop-up.
    game.run(At(*bar().zoomOutButton) + "wait 600");
    EXPECT_LT(s().camera.zoomFactor, zoom);
    EXPECT_EQ(s().editing.currentTool, WOOD_MODE);
    game.run(At(*bar().eraseButton));
    EXPECT_EQ(s().editing.currentTool, DELETE_MODE);
    EXPECT_FALSE(bar().woodPopup->isVisible);
}

TEST_F(Toolbar, ChoosingToolsPressesOneButtonAndRetappingLeavesNone) {
    Load(kEveryMaterial);
    // Besides gathering the tools that look pressed, each call checks that every material button
    // shows exactly one of its two pictures. It needs a level with all seven kinds.
    auto pressed = [&] {
        std::vector<Tool> out;
        for (Tool tool : {WOOD_MODE, COLUMN_MODE, MUD_MODE, STONE_MODE, BARREL_MODE, ARCH_MODE, SPIRE_MODE}) {
            const MaterialButton& b = material(tool);
            EXPECT_NE(b.normal->isVisible, b.pressed->isVisible);
            if (b.pressed->isVisible) out.push_back(tool);
        }
        if (bar().eraseButton->pressed->isVisible) out.push_back(DELETE_MODE);
        return out;
    };
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_TRUE(pressed().empty());

    game.run(At(*material(STONE_MODE).normal));
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    EXPECT_EQ(pressed(), std::vector<Tool>{STONE_MODE});
    EXPECT_FALSE(bar().woodPopup->isVisible);

    game.run(At(*material(WOOD_MODE).normal));
    EXPECT_EQ(s().editing.currentTool, WOOD_MODE);
    EXPECT_EQ(pressed(), std::vector<Tool>{WOOD_MODE});
    EXPECT_TRUE(bar().woodPopup->isVisible);
    EXPECT_FALSE(bar().columnPopup->isVisible);

    game.run(At(*material(COLUMN_MODE).normal));
    EXPECT_TRUE(bar().columnPopup->isVisible);
    EXPECT_FALSE(bar().woodPopup->isVisible);

    // The column pop-up covers the right of a full bar: erase is reached from another tool.
    game.run(At(*material(STONE_MODE).normal) + At(*bar().eraseButton->normal));
    EXPECT_EQ(s().editing.currentTool, DELETE_MODE);
    EXPECT_EQ(pressed(), std::vector<Tool>{DELETE_MODE});
    EXPECT_FALSE(bar().columnPopup->isVisible);

    const int before = clicks();
    // The normal picture is hidden while the tool is in use, but its bounds still give the place
    // to tap. A second tap on the chosen tool puts it down, clears previousTool as well, and
    // clicks once.
    game.run(At(*bar().eraseButton->normal));
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_EQ(s().editing.previousTool, NO_TOOL);
    EXPECT_TRUE(pressed().empty());
    EXPECT_EQ(clicks(), before + 1);

    // Both taps are in one script: the first chooses the arch, the second lets go of it.
    game.run(At(*material(ARCH_MODE).normal) + At(*material(ARCH_MODE).normal));
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_TRUE(pressed().empty());
}

TEST_F(Toolbar, ToolButtonsActOnTheTouchDownAndSwallowTheRest) {
    Load(kPlanksAndStones);
    // Press and release are sent apart to show which of them acts. If the release acted too, it
    // would count as tapping the chosen tool again and leave NO_TOOL.
    game.run(At(*material(STONE_MODE).normal, "down 1"));
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    game.run(At(*material(STONE_MODE).normal, "up 1"));
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    // The bar between the buttons takes touches without doing anything.
    game.run("tap 900 630");
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
}

TEST_F(Toolbar, OneSizeForPlanksAndColumns) {
    Load(kEveryMaterial);
    // Which size looks pressed, in the order large, medium, small.
    auto shown = [](const SizePopup& p) {
        return std::vector<bool>{p.large->pressed->isVisible, p.medium->pressed->isVisible, p.small->pressed->isVisible};
    };
    using Sizes = std::vector<bool>;
    game.run(At(*material(WOOD_MODE).normal));
    EXPECT_EQ(shown(*bar().woodPopup), (Sizes{false, false, true}));  // 105 at load

    game.run(At(*material(COLUMN_MODE).normal));
    game.run(At(*bar().columnPopup->large->normal));
    // Both pop-ups share this one length: 225 for large, 165 for medium, 105 for small. A size
    // picked for columns is therefore the one marked when the plank pop-up opens next, and the
    // other way round.
    EXPECT_EQ(s().toolbar.pieceLength, 225);
    EXPECT_EQ(shown(*bar().columnPopup), (Sizes{true, false, false}));
    EXPECT_EQ(s().editing.currentTool, COLUMN_MODE);  // the size does not change the tool

    game.run(At(*material(WOOD_MODE).normal));
    EXPECT_EQ(shown(*bar().woodPopup), (Sizes{true, false, false}));
    EXPECT_TRUE(bar().woodPopup->large->normal->isVisible == false);

    game.run(At(*bar().woodPopup->medium->normal));
    EXPECT_EQ(s().toolbar.pieceLength, 165);
    EXPECT_EQ(shown(*bar().woodPopup), (Sizes{false, true, false}));
    game.run(At(*material(COLUMN_MODE).normal));
    EXPECT_EQ(shown(*bar().columnPopup), (Sizes{false, true, false}));
    game.run(At(*bar().columnPopup->small->normal));
    EXPECT_EQ(s().toolbar.pieceLength, 105);
}

TEST_F(Toolbar, EmptyCounterShowsRedZeroAndStaysChoosable) {
    Load(kPlanksAndStones);
    // True takes a piece from the budget and false gives one back. The level has a single stone
    // block, so this goes from 1 to 0.
    UpdateMaterialCount(s(), PieceType::Stone, true);
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, 0);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    0");
    EXPECT_EQ(material(STONE_MODE).count->style.color, kEmptyColour);

    game.run(At(*material(STONE_MODE).normal));
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    EXPECT_FALSE(isMaterialAvailable(screen, true));
    // The toolbar's handle does not keep the pop-up alive, so it has to be locked, and it gives
    // null once the pop-up is gone.
    const auto popup = bar().shortageAlert.lock();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->file, "PopUp_LackStone.png");
    EXPECT_EQ(popup->width, 550);
    EXPECT_EQ(popup->height, 130);
    EXPECT_EQ(popup->x, 480);
    EXPECT_EQ(popup->y, 100);
    // The last child is drawn on top, so the message lies over the toolbar as well as the world.
    EXPECT_EQ(s().world.gameScreenGroup->child(s().world.gameScreenGroup->numChildren()), popup);

    // Given back from nothing: one, in the normal colour again.
    UpdateMaterialCount(s(), PieceType::Stone, false);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    1");
    EXPECT_EQ(material(STONE_MODE).count->style.color, kCountColour);
    EXPECT_TRUE(isMaterialAvailable(screen, true));
}

TEST_F(Toolbar, TwoShortagesWithinTheFadeShowOnePopup) {
    Load(kPlanksAndStones);
    // Two planks taken from two leave none, so each request below is a shortage.
    UpdateMaterialCount(s(), PieceType::Wood, true);
    UpdateMaterialCount(s(), PieceType::Wood, true);
    game.run(At(*material(WOOD_MODE).normal));

    EXPECT_FALSE(isMaterialAvailable(screen, true));
    CountPopups();
    // Holding the pop-up here allows asking isRemoved after it has left the screen. It also keeps
    // its address in use, so the second pop-up must have another one and CountPopups can tell them
    // apart.
    const auto popup = bar().shortageAlert.lock();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->file, "PopUp_LackWood.png");
    game.waitMs(1000);
    EXPECT_EQ(popup->alpha, 1);
    game.waitMs(250);
    EXPECT_LT(popup->alpha, 1);
    EXPECT_FALSE(isMaterialAvailable(screen, true));  // 1.25 s after the first
    CountPopups();
    EXPECT_EQ(shortagePopups(), 1);
    // 1.35 s after the first shortage the pop-up is gone, so the second request, at 1.25 s,
    // neither renewed it nor restarted its fade.
    game.waitMs(100);
    EXPECT_TRUE(popup->isRemoved());

    // Once it is gone, the next shortage shows a new one; asking without the pop-up shows none.
    EXPECT_FALSE(isMaterialAvailable(screen, false));
    CountPopups();
    EXPECT_EQ(shortagePopups(), 1);
    EXPECT_FALSE(isMaterialAvailable(screen, true));
    CountPopups();
    EXPECT_EQ(shortagePopups(), 2);
}

TEST_F(Toolbar, BudgetAnswers) {
    // One row is a tool, the planks taken beforehand, the infinite setting, and the answer
    // expected with and without a message. Taking 2 of 2 leaves 0: refused, with a pop-up. With
    // infinite material the same state is allowed but still brings the pop-up up. Having no tool
    // is refused silently unless material is infinite.
    struct Case {
        Tool tool;
        int take;  // pieces taken from the level's 2 planks
        bool infinite;
        bool available, popup;
    };
    const Case cases[] = {
        {NO_TOOL, 0, false, false, false},        {WOOD_MODE, 0, false, true, false},
        {WOOD_MODE, 2, false, false, true},  {WOOD_MODE, 3, false, false, true},
        {WOOD_MODE, 2, true, true, true},    {NO_TOOL, 0, true, true, false},
        {DELETE_MODE, 0, false, true, false}, {COLUMN_MODE, 0, false, false, true},  // not offered: -1
    };
    for (const Case& c : cases) {
        globals.infiniteMaterial = c.infinite;
        // Each case opens the level anew, so the count starts over. Forgetting the last pop-up
        // matters too: a new one could be given the address of an old one and be taken as already
        // counted.
        popupsShown = 0;
        lastPopup = nullptr;
        Load(kPlanksAndStones);
        for (int i = 0; i < c.take; ++i) UpdateMaterialCount(s(), PieceType::Wood, true);
        s().editing.currentTool = c.tool;
        EXPECT_EQ(isMaterialAvailable(screen, true), c.available) << int(c.tool) << " " << c.take << " " << c.infinite;
        CountPopups();
        EXPECT_EQ(shortagePopups(), c.popup ? 1 : 0) << int(c.tool) << " " << c.take << " " << c.infinite;
    }
    // Counters go below 0 only with infinite material; the display shows it as it is.
    for (int i = 0; i < 3; ++i) UpdateMaterialCount(s(), PieceType::Wood, true);
    // The last case took no planks, so three taken from two leave -1. UpdateMaterialCount does not
    // stop at zero; the refusal comes from isMaterialAvailable.
    EXPECT_EQ(material(WOOD_MODE).count->text(), "   -1");
    EXPECT_EQ(material(WOOD_MODE).count->style.color, kEmptyColour);
}

// Two pieces in the layers and on the undo stack, their material taken.
void Build(GameState& s) {
    // Puts the pieces in place directly, without the checks of a tap in the world. A built piece
    // has to be in its layer, in the world's list and on the undo stack, with its material paid
    // for; leaving one out would make the reset tests start from a state that play does not
    // produce. The budget goes from 2 planks and 1 stone to 1 and 0.
    auto plank = Piece::create(PieceType::Wood, 600, 690, 0, 105);
    auto block = Piece::create(PieceType::Stone, 700, 670, 0);
    s.world.plankLayer->insert(plank);
    s.world.blockLayer->insert(block);
    s.world.lines.push_back(plank);
    s.world.brickblocks.push_back(block);
    s.editing.UndoStack = {plank, block};
    UpdateMaterialCount(s, PieceType::Wood, true);
    UpdateMaterialCount(s, PieceType::Stone, true);
}

TEST_F(Toolbar, ResetAsksFirstAndNoChangesNothing) {
    Load(kPlanksAndStones);
    Build(s());
    // Reset swaps the layers for new ones, so finding the same layer object after the "No" shows
    // that nothing was cleared.
    const auto plankLayer = s().world.plankLayer;
    game.run(At(*bar().resetButton) + "wait 50");
    ASSERT_EQ(game.alerts().shown().size(), 1u);
    const auto& asked = game.alerts().shown()[0];
    EXPECT_EQ(asked.title, "Zorvath");
    EXPECT_EQ(asked.message,
              "Are you sure you want to reset this level? All of your construction work will be gone!");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(clicks(), 1);

    // Alert buttons are numbered from 1 in the order shown: 1 is "Yes", 2 is "No".
    game.run("alert 2\nwait 50");
    EXPECT_EQ(s().world.plankLayer, plankLayer);
    EXPECT_EQ(s().world.lines.size(), 1u);
    EXPECT_EQ(s().editing.UndoStack.size(), 2u);
    EXPECT_EQ(s().scene.levelData->nWood, 1);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    0");
}

TEST_F(Toolbar, ResetYesClearsTheConstructionAndRestoresTheBudget) {
    Load(kPlanksAndStones);
    game.run(At(*material(WOOD_MODE).normal));
    Build(s());
    // The old layers are kept so that their removal can be checked after the state has moved on to
    // new ones. Their positions are noted because the new layers must take the same places, or
    // pieces would be drawn at another depth.
    const auto oldPlanks = s().world.plankLayer;
    const auto oldBlocks = s().world.blockLayer;
    const int plankAt = s().world.drawingScreen->indexOf(oldPlanks.get());
    const int blockAt = s().world.drawingScreen->indexOf(oldBlocks.get());

    // The answer stands in the script before the tap that raises the question, and the question
    // then takes it.
    game.run("alert 1\n" + At(*bar().resetButton) + "wait 50");
    EXPECT_TRUE(oldPlanks->isRemoved());
    EXPECT_TRUE(oldBlocks->isRemoved());
    EXPECT_EQ(s().world.drawingScreen->indexOf(s().world.plankLayer.get()), plankAt);
    EXPECT_EQ(s().world.drawingScreen->indexOf(s().world.blockLayer.get()), blockAt);
    EXPECT_EQ(s().world.plankLayer->numChildren(), 0);
    EXPECT_EQ(s().world.blockLayer->numChildren(), 0);
    EXPECT_TRUE(s().world.lines.empty());
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_TRUE(s().editing.UndoStack.empty());
    EXPECT_EQ(s().scene.levelData->nWood, 2);
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, 1);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    1");
    EXPECT_EQ(material(STONE_MODE).count->style.color, kCountColour);
    // The tool in use stays chosen.
    EXPECT_EQ(s().editing.currentTool, WOOD_MODE);
    EXPECT_TRUE(material(WOOD_MODE).pressed->isVisible);
    EXPECT_TRUE(bar().woodPopup->isVisible);
}

TEST_F(Toolbar, ReturnLeavesForTheLevelListOnce) {
    Load(kPlanksAndStones);
    // Leaving tears the level down, so the group and the button are held here for use during and
    // after it. The press alone only marks the button as held; the release is what leaves.
    const auto root = s().world.gameScreenGroup;
    const auto returnButton = bar().returnButton.button;
    game.run(At(*returnButton, "down 1"));
    EXPECT_TRUE(s().toolbar.buttonHeld);
    EXPECT_EQ(returns, 0);
    game.run(At(*returnButton, "up 1"));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(root->isRemoved());
    EXPECT_FALSE(s().scene.levelData.has_value());
    // The hold must end even though the button has left with its screen, otherwise the world would
    // stay closed to touches.
    EXPECT_FALSE(s().toolbar.buttonHeld);
}

TEST_F(Toolbar, InactiveReturnDoesNothing) {
    Load(kPlanksAndStones);
    bar().returnButton.isActive = false;
    game.run(At(*bar().returnButton.button));
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(s().world.gameScreenGroup->isRemoved());
}

TEST_F(Toolbar, HeldWidgetButtonKeepsTheWorldOffUntilItsTouchIsOver) {
    Load(kPlanksAndStones);
    const ui::Button& reset = *bar().resetButton;
    const engine::Bounds b = reset.contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Sends one step of touch 1. The short wait lets the frame listener that watches the held
    // button run before the state is read.
    auto touch = [&](const char* what, double px, double py) {
        game.run(std::string(what) + " 1 " + std::to_string(px) + " " + std::to_string(py) + "\nwait 20");
    };

    // Slid off downwards and lifted outside: no reset, the world is free again.
    touch("down", x, y);
    EXPECT_TRUE(s().toolbar.buttonHeld);
    touch("move", x, y + 200);
    EXPECT_TRUE(s().toolbar.buttonHeld);
    touch("up", x, y + 200);
    EXPECT_FALSE(s().toolbar.buttonHeld);
    EXPECT_TRUE(game.alerts().shown().empty());

    // A sideways slide cancels the press, but the world stays off until the finger lifts.
    touch("down", x, y);
    touch("move", x - 31, y);
    // Losing focus and ending the hold are separate: after 31 units sideways the button no longer
    // counts as pressed, yet buttonHeld lasts until touch 1 is lifted.
    EXPECT_FALSE(reset.isFocus);
    EXPECT_TRUE(s().toolbar.buttonHeld);
    touch("move", x - 300, y + 300);
    EXPECT_TRUE(s().toolbar.buttonHeld);
    touch("up", x - 300, y + 300);
    EXPECT_FALSE(s().toolbar.buttonHeld);
    EXPECT_TRUE(game.alerts().shown().empty());
    // Each press adds a watch that runs every frame. None may be left over, or they would pile up
    // with every press.
    EXPECT_EQ(game.engine().frameListeners().count(), 0);
}

// A second finger pressing another button takes the hold over: the first press's watch gives up, and the
// release of the second frees the world as any release does.
TEST_F(Toolbar, AHeldButtonHandedOverLeavesOneWatch) {
    Load(kPlanksAndStones);
    const auto centre = [](const ui::Button& b) {
        const engine::Bounds box = b.contentBounds();
        return std::to_string((box.xMin + box.xMax) / 2) + " " + std::to_string((box.yMin + box.yMax) / 2);
    };
    const std::string reset = centre(*bar().resetButton), zoomIn = centre(*bar().zoomInButton);
    const double zoom = s().camera.zoomFactor;
    // Touch 1 holds reset while touch 2 presses zoom in. One frame is enough for the older watch
    // to see that heldButton is no longer its own.
    game.run("down 1 " + reset + "\ndown 2 " + zoomIn + "\nframes 1\n");
    EXPECT_TRUE(s().toolbar.buttonHeld);
    EXPECT_EQ(s().toolbar.buttons.heldButton.lock(), bar().zoomInButton);
    EXPECT_EQ(game.engine().frameListeners().count(), 1) << "the first watch gave up";
    game.run("up 2 " + zoomIn + "\nframes 1\n");
    EXPECT_GT(s().camera.zoomFactor, zoom);
    EXPECT_FALSE(s().toolbar.buttonHeld);
    EXPECT_EQ(game.engine().frameListeners().count(), 0);
    // Touch 1 is lifted at 480, 100, well away from the reset button at 831, 43, so its press
    // comes to nothing and no question is asked.
    game.run("move 1 480 100\nup 1 480 100\nframes 1\n");
    EXPECT_FALSE(s().toolbar.buttonHeld);
    EXPECT_TRUE(game.alerts().shown().empty()) << "the reset was let go off the button";
}

TEST_F(Toolbar, DumpShowsCountersAndToolbar) {
    Load(kPlanksAndStones);
    // The zoom button is pressed and not released, so the dump catches buttonHeld as true. The
    // whole output is parsed as one JSON value, so nothing else in the script may print.
    game.run(At(*material(WOOD_MODE).normal) + At(*bar().zoomInButton, "down 1") + "dump");
    const auto dump = nlohmann::json::parse(game.output());
    const auto& g = dump["game"];
    EXPECT_EQ(g["levelData"]["nWood"], 2);
    EXPECT_EQ(g["currentTool"], WOOD_MODE);
    const auto& t = g["toolbar"];
    EXPECT_EQ(t["buttonHeld"], true);
    // The chosen button is named by its normal picture, not by the pressed one then on show.
    EXPECT_EQ(t["pressed"], "Icon_Wood.png");
    // Only the kinds that the level offers are listed, in row order, with the count as the padded
    // text on screen.
    EXPECT_EQ(t["materialButtons"], (nlohmann::json{{{"lineType", 0}, {"count", "    2"}},
                                                    {{"lineType", 3}, {"count", "    1"}}}));
    EXPECT_EQ(t["woodPopupShown"], true);
    EXPECT_EQ(t["columnPopupShown"], false);
    EXPECT_EQ(t["shortageAlert"], nullptr);
    EXPECT_EQ(t["returnActive"], true);
    EXPECT_EQ(t["startActive"], true);
    EXPECT_EQ(t["stopActive"], false);
}

// Placing and erasing through the world, with the level's single stone block.
TEST_F(Toolbar, TheLastStoneGoesThenPlacementsAreRefusedWithOnePopupAndErasingGivesItBack) {
    Load(kPlanksAndStones);
    // Turns a point in the world into a tap on the screen, using the view as it is when the string
    // is built. The view must not move between building the line and running it.
    auto onScreen = [&](double wx, double wy) {
        const engine::Point p = s().world.drawingScreen->localToContent({wx, wy});
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 100\n";
    };
    game.run(At(*material(STONE_MODE).normal) + onScreen(900, 600));
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    0");
    EXPECT_EQ(material(STONE_MODE).count->style.color, kEmptyColour);

    // Clear of the top-left buttons.
    game.run(onScreen(1000, 510));
    CountPopups();
    game.run(onScreen(1000, 510));
    CountPopups();
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, 0);
    EXPECT_EQ(shortagePopups(), 1);
    ASSERT_NE(bar().shortageAlert.lock(), nullptr);
    EXPECT_EQ(bar().shortageAlert.lock()->file, "PopUp_LackStone.png");

    game.run(At(*bar().eraseButton->normal) + onScreen(900, 600));
    // An erased piece stays in the list, only hidden, so the piece is still there to look at while
    // its stone is back in the budget.
    EXPECT_FALSE(s().world.brickblocks[0]->isVisible);
    EXPECT_EQ(material(STONE_MODE).count->text(), "    1");
    EXPECT_EQ(material(STONE_MODE).count->style.color, kCountColour);
}

TEST_F(Toolbar, AfterAPressSlidOffAButtonTheWorldTakesTouchesAgain) {
    Load(kPlanksAndStones);
    const engine::Bounds b = bar().zoomInButton->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    const double zoom = s().camera.zoomFactor;
    // The finger goes from the zoom button in the bar up to y 300 and lifts there, so the release
    // is off the button and the zoom must not change.
    game.run("down 1 " + std::to_string(x) + " " + std::to_string(y) + "\nmove 1 " + std::to_string(x) + " 300\n" +
             "up 1 " + std::to_string(x) + " 300\nwait 50\n");
    EXPECT_EQ(s().camera.zoomFactor, zoom);
    EXPECT_FALSE(s().toolbar.buttonHeld);
    const engine::Point p = s().world.drawingScreen->localToContent({900, 600});
    // The first tap chooses the stone and the second places it. One block in the list shows that
    // the world received that tap, which it would not while a button counted as held.
    game.run(At(*material(STONE_MODE).normal) + "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
}

// Pictures to look at: the first shipped level with its toolbar, on a normal screen and on a Kindle Fire.
class ToolbarScreenshot : public Toolbar, public ::testing::WithParamInterface<bool> {
protected:
    ToolbarScreenshot() : Toolbar(OnModel(GetParam()), std::string()) {}
};

TEST_P(ToolbarScreenshot, OfTheFirstShippedLevel) {
    Load(1);
    game.run(At(*material(WOOD_MODE).normal));
    // The two runs write to different names, so neither picture overwrites the other.
    const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) +
                             (GetParam() ? "/toolbar-level1-kindle-fire.png" : "/toolbar-level1.png");
    ASSERT_TRUE(game.screenshot(path));
    testing::ExpectScreenshotShows(game, path, *material(WOOD_MODE).pressed, {480, 5});
}

INSTANTIATE_TEST_SUITE_P(NormalAndKindleFire, ToolbarScreenshot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "KindleFire" : "Normal");
                         });

}  // namespace
}  // namespace zorvath
