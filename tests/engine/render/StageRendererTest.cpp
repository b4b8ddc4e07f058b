#include "engine/render/StageRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/FontLibrary.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {
namespace {

// The red channel of one output pixel.
int redAt(const Offscreen& out, int x, int y) {
    const SDL_Surface* s = out.surface();
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return r;
}

TEST(StageRenderer, OpacityMultipliesDownTheTree) {
    struct Case {
        const char* name;
        double groupAlpha;
        double rectAlpha;
        int fillAlpha;
        bool outlineOnly;  // a white outline 20 wide round a clear rectangle, sampled on its left edge
        int red;           // white over black
    };
    const Case cases[] = {
        {"opaque", 1, 1, 255, false, 255},
        {"the shape's own alpha", 1, 0.5, 255, false, 128},
        {"its group's alpha", 0.5, 1, 255, false, 128},
        {"both", 0.5, 0.5, 255, false, 64},
        {"fill colour and own alpha", 1, 0.5, 128, false, 64},
        {"outline, own and group alpha", 0.5, 0.5, 0, true, 64},
    };
    FontLibrary fonts(ZORVATH_TEST_ASSETS_DIR);
    Offscreen out(kContentWidth, kContentHeight, ZORVATH_TEST_ASSETS_DIR, fonts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        auto group = Group::create();
        group->alpha = c.groupAlpha;
        stage.root()->insert(group);
        auto rect = Rect::create(100, 100);
        rect->x = 480;
        rect->y = 320;
        rect->alpha = c.rectAlpha;
        rect->setFillColor(255, 255, 255, c.fillAlpha);
        if (c.outlineOnly) {
            rect->strokeWidth = 20;
            rect->setStrokeColor(255, 255, 255);
        }
        group->insert(rect);
        out.renderStage(stage);
        EXPECT_NEAR(redAt(out, c.outlineOnly ? 430 : 480, 320), c.red, 2);
        EXPECT_EQ(redAt(out, 10, 10), 0);
    }
}

// White letters on white: only an outline shows, a band round the letters where the text stands.
TEST(StageRenderer, AnOutlineIsADarkBandRoundTheTextWhereItStands) {
    FontLibrary fonts(ZORVATH_TEST_ASSETS_DIR);
    Offscreen out(kContentWidth, kContentHeight, ZORVATH_TEST_ASSETS_DIR, fonts);
    for (const double outline : {0.0, 4.0}) {
        SCOPED_TRACE(outline);
        Stage stage;
        auto page = Rect::create(kContentWidth, kContentHeight);
        page->x = kContentWidth / 2;
        page->y = kContentHeight / 2;
        stage.root()->insert(page);
        auto text = Text::create(fonts, "808", "GROBOLD", 80);
        text->x = 480;
        text->y = 320;
        text->style.outline = outline;
        stage.root()->insert(text);
        out.renderStage(stage);

        int xMin = 960, xMax = -1, yMin = 640, yMax = -1;
        for (int y = 0; y < 640; ++y) {
            for (int x = 0; x < 960; ++x) {
                if (redAt(out, x, y) > 128) continue;
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
            }
        }
        if (outline == 0) {
            EXPECT_EQ(xMax, -1);
            continue;
        }
        ASSERT_GE(xMax, 0);
        EXPECT_NEAR((xMin + xMax) / 2.0, 480, 3);
        EXPECT_NEAR((yMin + yMax) / 2.0, 320, 12);  // the letters sit above the line's descent
        EXPECT_LE(xMax - xMin, text->width() + 2 * outline + 2);
        EXPECT_GE(xMax - xMin, text->width() * 0.8);
        // The fill lies over the band: a letter's stroke stays white.
        EXPECT_GT(redAt(out, 480, int(yMin + (yMax - yMin) / 2)), 200);
    }
}

// A capture holds what the player sees of the group: a part slid off screen, as the build toolbar is at the
// end of an attack, is neither drawn nor makes the picture larger.
TEST(StageRenderer, ACaptureIsThePartOfTheGroupOnScreen) {
    FontLibrary fonts(ZORVATH_TEST_ASSETS_DIR);
    testing::TempDir dir;
    Stage stage;
    auto group = Group::create();
    stage.root()->insert(group);
    auto onScreen = Rect::create(960, 640);
    onScreen->x = 480;
    onScreen->y = 320;
    onScreen->setFillColor(255, 0, 0);
    group->insert(onScreen);
    for (const double x : {-400.0, 1500.0}) {
        auto slidAway = Rect::create(300, 100);
        slidAway->x = x;
        slidAway->y = 900;
        slidAway->setFillColor(0, 0, 255);
        group->insert(slidAway);
    }
    const std::string path = (dir / "capture.jpg").string();
    ASSERT_TRUE(captureToJpeg(*group, path, ZORVATH_TEST_ASSETS_DIR, fonts));
    const testing::Picture picture = testing::Picture::read(path);
    ASSERT_EQ(picture.width(), kContentWidth);
    ASSERT_EQ(picture.height(), kContentHeight);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{954, 634}, std::pair{480, 320}}) {
        EXPECT_GT(picture.at(x, y).r, 200) << x << ", " << y;
        EXPECT_LT(picture.at(x, y).b, 60) << x << ", " << y;
    }

    // Nothing of it on screen: no picture.
    onScreen->removeSelf();
    EXPECT_FALSE(captureToJpeg(*group, (dir / "none.jpg").string(), ZORVATH_TEST_ASSETS_DIR, fonts));
}

}  // namespace
}  // namespace zorvath::engine
