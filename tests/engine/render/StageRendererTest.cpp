#include "engine/render/StageRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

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
    // Drawn by a painter whose output is another size: the capture is of its own size all the same.
    Offscreen out(200, 100, ZORVATH_TEST_ASSETS_DIR, fonts);
    const std::string path = (dir / "capture.jpg").string();
    const SurfacePtr captured = captureObject(out.painter(), *group);
    ASSERT_NE(captured, nullptr);
    ASSERT_TRUE(saveJpeg(captured.get(), path));
    const testing::Picture picture = testing::Picture::read(path);
    ASSERT_EQ(picture.width(), kContentWidth);
    ASSERT_EQ(picture.height(), kContentHeight);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{954, 634}, std::pair{480, 320}}) {
        EXPECT_GT(picture.at(x, y).r, 200) << x << ", " << y;
        EXPECT_LT(picture.at(x, y).b, 60) << x << ", " << y;
    }

    // Nothing of it on screen: no picture.
    onScreen->removeSelf();
    EXPECT_EQ(captureObject(out.painter(), *group), nullptr);
}

// Signed distance from (x, y) to a rounded rectangle centred on (cx, cy), half sizes hw x hh, corner radius
// r, turned by `degrees`: negative inside.
double RoundedRectDistance(double x, double y, double cx, double cy, double hw, double hh, double r, double degrees) {
    const double a = -degrees * M_PI / 180;
    const double dx = x - cx, dy = y - cy;
    const double px = std::abs(dx * std::cos(a) - dy * std::sin(a)), py = std::abs(dx * std::sin(a) + dy * std::cos(a));
    const double qx = px - (hw - r), qy = py - (hh - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// A translucent shape is blended once over every pixel it covers, whatever its outline and wherever it lies
// on the output: the same grey all through, up to its edge, no seam where its triangles meet, and nothing
// outside it.
TEST(StageRenderer, ATranslucentShapeIsBlendedOnceAllThrough) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Shape>()> make;
        double x, y;
        std::function<double(double, double)> distance;  // from a pixel's centre to the shape's edge
    };
    const Case cases[] = {
        {"a circle", [] { return Circle::create(100); }, 480, 320,
         [](double x, double y) { return std::hypot(x - 480, y - 320) - 100; }},
        {"a rounded rectangle half off the output", [] { return Rect::create(300, 200, 30); }, 0, 320,
         [](double x, double y) { return RoundedRectDistance(x, y, 0, 320, 150, 100, 30, 0); }},
        {"a turned square",
         [] {
             auto square = Rect::create(200, 200);
             square->rotation = 30;
             return square;
         },
         480, 320, [](double x, double y) { return RoundedRectDistance(x, y, 480, 320, 100, 100, 0, 30); }},
    };
    FontLibrary fonts(ZORVATH_TEST_ASSETS_DIR);
    Offscreen out(kContentWidth, kContentHeight, ZORVATH_TEST_ASSETS_DIR, fonts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        auto shape = c.make();
        shape->x = c.x;
        shape->y = c.y;
        shape->setFillColor(255, 255, 255, 128);
        stage.root()->insert(shape);
        out.renderStage(stage);
        int wrongInside = 0, touchedOutside = 0;
        for (int y = 0; y < kContentHeight; ++y) {
            for (int x = 0; x < kContentWidth; ++x) {
                const double d = c.distance(x + 0.5, y + 0.5);
                const int red = redAt(out, x, y);
                if (d < -1.5 && std::abs(red - 128) > 1) ++wrongInside;
                if (d > 1.5 && red != 0) ++touchedOutside;
            }
        }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(touchedOutside, 0);
    }
}

// Texts are kept by their look, and a text blended from a stretched copy is stretched once: a text drawn
// after hundreds of others have come and gone shows its own colour, never the copy of one that went.
TEST(StageRenderer, ATextDrawnAfterManyOthersLooksAsOnAFreshScreen) {
    FontLibrary fonts(ZORVATH_TEST_ASSETS_DIR);
    // A small output: the text is stretched from the size it is rendered at.
    constexpr int kWidth = 300, kHeight = 200;
    auto scene = [&](Stage& stage, int green) {
        auto text = Text::create(fonts, "Castle", "GROBOLD", 61);
        text->x = 480;
        text->y = 320;
        text->setTextColor(255, green, 0);
        stage.root()->insert(text);
        return text;
    };
    Stage fresh;
    scene(fresh, 255);
    Offscreen want(kWidth, kHeight, ZORVATH_TEST_ASSETS_DIR, fonts);
    want.renderStage(fresh);

    Stage busy;
    auto text = scene(busy, 0);
    Offscreen out(kWidth, kHeight, ZORVATH_TEST_ASSETS_DIR, fonts);
    out.renderStage(busy);
    // As many other colours as the painter keeps texts (512), off the output so that none is stretched: the
    // first text goes, and the next one made takes its place.
    text->x = -1000;
    for (int i = 1; i <= 512; ++i) {
        text->setTextColor(255, i % 250, i / 250);
        out.renderStage(busy);
    }
    text->x = 480;
    text->setTextColor(255, 255, 0);
    out.renderStage(busy);
    const SDL_Surface* a = want.surface();
    const SDL_Surface* b = out.surface();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        differing += std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                                 static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, size_t(kWidth) * 4) != 0;
    }
    EXPECT_EQ(differing, 0) << "rows unlike the fresh screen's";
}

}  // namespace
}  // namespace zorvath::engine
