#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Stage.h"
#include "game/toolbar/ToolbarButtons.h"
#include "tests/app/AppRun.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath {
namespace {

using testing::AppRun;
using testing::ExpectScreenshotShows;
using testing::tapAt;
namespace spots = testing;

// A point of the sky, clear of every control and of the alert panel.
constexpr engine::Point kClear{480, 100};

std::string TapOn(const engine::DisplayObject& object) {
    const engine::Bounds b = object.contentBounds();
    return tapAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

void ExpectWholeOnScreen(const engine::Bounds& b) {
    EXPECT_GE(b.xMin, 0);
    EXPECT_LE(b.xMax, 960);
    EXPECT_GE(b.yMin, 0);
    EXPECT_LE(b.yMax, 640);
}

// The game as a player sees it, written under the build folder to be looked at.
struct Shot : AppRun {
    explicit Shot(const std::string& configuration = "") {
        seedAllOpen();
        engine::LaunchContext context;
        context.config = engine::ConfigFile::parse(configuration);
        start({}, context);
    }
    std::string take(const std::string& name) {
        const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/screen-" + name + ".png";
        t.run("screenshot " + path + "\n");
        return path;
    }
};

struct SizePopupCase {
    const char* name;
    Tool tool;
};

void PrintTo(const SizePopupCase& c, std::ostream* out) { *out << c.name; }

class Level5Screenshot : public ::testing::TestWithParam<SizePopupCase> {};

// Level 5 has the full bar of ten buttons: with a size pop-up open, every button is whole on screen, clear
// of the pop-up, and drawn where it is.
TEST_P(Level5Screenshot, Level5WithTheSizePopupOpenShowsEveryButton) {
    Shot run;
    run.t.run(tapAt(spots::kLevelButton[4]));
    run.t.waitMs(spots::kToolbarShownMs);
    ASSERT_EQ(run.app->screenName(), "game");
    ToolbarButtons& bar = run.app->gameScreen().state().toolbar.buttons;
    ASSERT_NE(bar.materialButton(*PieceTypePlacedBy(GetParam().tool)), nullptr);
    run.t.run(TapOn(*bar.materialButton(*PieceTypePlacedBy(GetParam().tool))->normal));
    const auto& popup = GetParam().tool == WOOD_MODE ? bar.woodPopup : bar.columnPopup;
    ASSERT_TRUE(popup->isVisible);
    const std::string path = run.take(std::string("level5-") + GetParam().name + "-sizes");

    std::vector<engine::DisplayPtr> buttons;
    for (const auto& b : bar.materialButtons)
        if (b) buttons.push_back(b);
    for (const engine::DisplayPtr& b :
         {engine::DisplayPtr(bar.eraseButton), engine::DisplayPtr(bar.zoomInButton),
          engine::DisplayPtr(bar.zoomOutButton), engine::DisplayPtr(bar.undoButton),
          engine::DisplayPtr(bar.resetButton), engine::DisplayPtr(bar.returnButton.button),
          engine::DisplayPtr(bar.startButton.button)}) {
        buttons.push_back(b);
    }
    EXPECT_EQ(buttons.size(), 14u);  // ten along the bottom, four in the corners
    const engine::Bounds callout = popup->contentBounds();
    ExpectWholeOnScreen(callout);
    for (const engine::DisplayPtr& button : buttons) {
        const engine::Bounds b = button->contentBounds();
        SCOPED_TRACE(std::to_string(b.xMin) + ", " + std::to_string(b.yMin));
        ExpectWholeOnScreen(b);
        EXPECT_FALSE(Overlap(b, callout));
        ExpectScreenshotShows(run.t, path, *button, kClear);
    }
    ExpectScreenshotShows(run.t, path, *popup, kClear);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5Screenshot,
                         ::testing::Values(SizePopupCase{"planks", WOOD_MODE}, SizePopupCase{"columns", COLUMN_MODE}),
                         [](const auto& info) { return std::string(info.param.name); });

// The objects of the alert panel on screen: its background first, then its buttons.
std::vector<engine::DisplayPtr> AlertParts(const engine::Stage& stage) {
    std::vector<engine::DisplayPtr> parts;
    std::vector<engine::DisplayPtr> todo{stage.overlay()};
    while (!todo.empty()) {
        const engine::DisplayPtr o = todo.back();
        todo.pop_back();
        if (const auto* image = dynamic_cast<const engine::Image*>(o.get()); image && image->file == "AlertPanel.png") {
            parts.insert(parts.begin(), o);
        } else if (std::string(o->kind()) == "button") {
            parts.push_back(o);
        } else if (const auto group = std::dynamic_pointer_cast<engine::Group>(o)) {
            for (const auto& child : group->children()) todo.push_back(child);
        }
    }
    return parts;
}

// The exit dialog over the level list: the game's panel centred on the screen, its two buttons inside it
// and drawn; the list behind it shaded.
TEST(ScreenShot, TheExitDialogIsTheGamesPanelCentredWithItsButtonsInside) {
    Shot run;
    const std::string before = run.take("levels-before-alert");
    run.t.run(tapAt(spots::kCloseButton));
    const std::string path = run.take("alert");

    const std::vector<engine::DisplayPtr> parts = AlertParts(run.t.engine().stage());
    ASSERT_EQ(parts.size(), 3u);
    const engine::Bounds panel = parts[0]->contentBounds();
    EXPECT_DOUBLE_EQ((panel.xMin + panel.xMax) / 2, 480);
    EXPECT_DOUBLE_EQ((panel.yMin + panel.yMax) / 2, 320);
    for (const engine::DisplayPtr& part : parts) {
        const engine::Bounds b = part->contentBounds();
        EXPECT_TRUE(b.xMin >= panel.xMin && b.xMax <= panel.xMax && b.yMin >= panel.yMin && b.yMax <= panel.yMax);
    }
    ExpectScreenshotShows(run.t, path, *parts[0], kClear);
    ExpectScreenshotShows(run.t, path, *parts[1], kClear);
    ExpectScreenshotShows(run.t, path, *parts[2], kClear);
    // Outside the panel the list shows darker than without the dialog.
    const testing::Picture with = testing::Picture::read(path), without = testing::Picture::read(before);
    const auto light = [](const testing::Picture::Rgba& c) { return c.r + c.g + c.b; };
    EXPECT_LT(light(with.at(kClear.x, kClear.y)), light(without.at(kClear.x, kClear.y)));
}

// A link that does not open is told with the link written out: the long message wraps inside the panel,
// clear of its title band and its button, and the button shows.
TEST(ScreenShot, ALongMessageWrapsInsideThePanel) {
    Shot run("gamePage = https://example.com/zorvath/the-castle-builders-own-page\n");
    run.t.urls().refuseLinks(true);
    run.t.run(tapAt(spots::kBuyButton) + "wait 50\n");
    const std::string path = run.take("alert-link");
    const nlohmann::json shown = run.t.engine().alertPanel().toJson();
    ASSERT_FALSE(shown.is_null());
    EXPECT_GE(shown["lines"].size(), 3u);
    const std::vector<engine::DisplayPtr> parts = AlertParts(run.t.engine().stage());
    ASSERT_EQ(parts.size(), 2u);
    const engine::Bounds panel = parts[0]->contentBounds(), button = parts[1]->contentBounds();
    const nlohmann::json& m = shown["messageBounds"];
    // The title band is the top 80 units of the panel picture.
    EXPECT_GE(m["top"].get<double>(), panel.yMin + 80);
    EXPECT_LE(m["bottom"].get<double>(), button.yMin);
    EXPECT_GE(m["left"].get<double>(), panel.xMin);
    EXPECT_LE(m["right"].get<double>(), panel.xMax);
    ExpectScreenshotShows(run.t, path, *parts[1], kClear);
}

// The level list of a later launch: every level button and its number whole on screen and drawn.
TEST(ScreenShot, TheLevelListShowsEveryLevelWithItsNumber) {
    Shot run;
    const std::string path = run.take("levels");
    const menus::LevelsScreenGroup& list = run.levelsScreen();
    ASSERT_EQ(list.levelButtons.size(), 5u);
    for (const ui::ButtonPtr& button : list.levelButtons) {
        SCOPED_TRACE(button->id.value_or(0));
        ExpectWholeOnScreen(button->contentBounds());
        ExpectScreenshotShows(run.t, path, *button, kClear);
        ASSERT_NE(button->labelText(), nullptr);
        ExpectWholeOnScreen(button->labelText()->contentBounds());
    }
    for (const ui::ButtonPtr& button : {list.closeButton, list.buyButton, list.helpButton, list.infoButton}) {
        ExpectWholeOnScreen(button->contentBounds());
        ExpectScreenshotShows(run.t, path, *button, kClear);
    }
}

}  // namespace
}  // namespace zorvath
