#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/StageRenderer.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const Offscreen& out, int x, int y) {
    const SDL_Surface* s = out.surface();
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return {r, g, b};
}

// A picture of 40 x 20 pixels: red on the left half, blue on the right, both of `alpha`; with `hole`, the
// top left quarter is clear.
void writePicture(const std::filesystem::path& path, std::uint8_t alpha, bool hole) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 20; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 40; ++x) {
            const bool left = x < 20;
            const std::uint8_t px[4] = {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255),
                                        (hole && left && y < 10) ? std::uint8_t(0) : alpha};
            std::memcpy(row + x * 4, px, 4);
        }
    }
    if (path.extension() == ".jpg") {
        IMG_SaveJPG(s, path.c_str(), 100);
    } else {
        IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
}

// A picture of `w` x `h` pixels, its left half of one colour and its right half of another.
void writeHalves(const std::filesystem::path& path, int w, int h, Rgb left, Rgb right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect leftHalf{0, 0, w / 2, h}, rightHalf{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &leftHalf, SDL_MapRGBA(s->format, Uint8(left.r), Uint8(left.g), Uint8(left.b), 255));
    SDL_FillRect(s, &rightHalf, SDL_MapRGBA(s->format, Uint8(right.r), Uint8(right.g), Uint8(right.b), 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// One picture over a white screen, its left edge at (left, top), `scale` output pixels a picture pixel.
struct Scene {
    Stage stage;
    std::shared_ptr<Image> image;
    Scene(const std::string& file, double left, double top, double scale, double alpha) {
        auto white = Rect::create(kContentWidth, kContentHeight);
        white->x = kContentWidth / 2.0;
        white->y = kContentHeight / 2.0;
        stage.root()->insert(white);
        image = Image::create(file, 40 * scale, 20 * scale);
        image->x = left + 20 * scale;
        image->y = top + 10 * scale;
        image->alpha = alpha;
        stage.root()->insert(image);
    }
};

void expectNear(Rgb got, Rgb want, const char* where, int tolerance = 3) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// Whichever way a picture is drawn (copied, stretched unblended, blended from a stretched copy, or cut to the
// part on screen), the first time and from the copies kept after, it shows its own pixels where they land,
// blends when it is translucent or faded, and shows what lies below through its clear pixels.
TEST(PicturePainting, EveryWayOfDrawingShowsThePictureWhereItLands) {
    struct Case {
        const char* name;
        const char* file;
        std::uint8_t pictureAlpha;
        bool hole;
        double left, top, scale;  // on the 960 x 640 output
        double alpha;
    };
    const Case cases[] = {
        {"opaque, one to one", "opaque.png", 255, false, 100, 100, 1, 1},
        {"opaque, stretched", "opaque.png", 255, false, 100, 100, 5, 1},
        {"opaque, faded", "opaque.png", 255, false, 100, 100, 5, 0.5},
        {"without alpha channel, faded", "opaque.jpg", 255, false, 100, 100, 5, 0.5},
        {"opaque, larger than the screen", "opaque.png", 255, false, -500, -300, 50, 1},
        {"with a clear corner, stretched", "holed.png", 255, true, 100, 100, 5, 1},
        {"translucent, stretched", "half.png", 128, false, 100, 100, 5, 1},
        {"translucent, half off the screen", "half.png", 128, false, -80, -40, 5, 1},
        {"with a clear corner, larger than the screen", "holed.png", 255, true, -500, -300, 50, 1},
        {"opaque, a little larger than the screen", "opaque.png", 255, false, -100, -20, 30, 1},
        {"translucent, a little larger than the screen", "half.png", 128, false, -100, -20, 30, 1},
    };
    testing::TempDir dir;
    for (const Case& c : cases) writePicture(dir / c.file, c.pictureAlpha, c.hole);
    FontLibrary fonts(dir.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offscreen out(kContentWidth, kContentHeight, dir.path().string(), fonts);
        Scene scene(c.file, c.left, c.top, c.scale, c.alpha);
        for (int drawing = 1; drawing <= 3; ++drawing) {
            SCOPED_TRACE(drawing);
            out.renderStage(scene.stage);
            // Where the picture's colours and its clear corner land: a picture pixel in from each of them.
            const double a = c.alpha * c.pictureAlpha / 255.0;
            const int keep = int(std::lround(255 * (1 - a)));
            const Rgb red{255, keep, keep}, blue{keep, keep, 255}, white{255, 255, 255};
            const int seamX = int(c.left + 20 * c.scale), seamY = int(c.top + 10 * c.scale);
            const int d = int(std::ceil(c.scale)) + 1;
            // A JPEG does not keep pure red and blue exactly.
            const int tolerance = std::string(c.file).ends_with(".jpg") ? 24 : 3;
            expectNear(pixelAt(out, seamX - d, seamY + d), red, "left half", tolerance);
            expectNear(pixelAt(out, seamX + d, seamY + d), blue, "right half", tolerance);
            expectNear(pixelAt(out, seamX - d, seamY - d), c.hole ? white : red, "top left quarter", tolerance);
            expectNear(pixelAt(out, seamX + d, seamY - d), blue, "top right quarter", tolerance);
            // The seam itself lies where the whole picture would put it.
            const Rgb before = pixelAt(out, seamX - 1, seamY + d), after = pixelAt(out, seamX + 1, seamY + d);
            EXPECT_GT(before.r, after.r);
            EXPECT_LT(before.b, after.b);
            // Nothing outside the picture is touched.
            const int right = int(c.left + 40 * c.scale);
            if (right + 2 < kContentWidth) expectNear(pixelAt(out, right + 2, seamY + d), white, "right of it");
        }
    }
}

// Each frame starts on black, after a white one too, unless its first picture covers the whole output with
// opaque pixels.
TEST(PicturePainting, AFrameStartsOnBlackUnlessAnOpaquePictureCoversIt) {
    struct Case {
        const char* name;
        const char* file;  // none: an empty stage
        double alpha;
        Rgb left;  // a pixel of the picture's left half
    };
    const Case cases[] = {
        {"opaque, covering", "opaque.png", 1, {255, 0, 0}},
        {"translucent, covering", "half.png", 1, {128, 0, 0}},
        {"opaque, faded", "opaque.png", 0.5, {128, 0, 0}},
        {"nothing", nullptr, 1, {0, 0, 0}},
    };
    testing::TempDir dir;
    writePicture(dir / "opaque.png", 255, false);
    writePicture(dir / "half.png", 128, false);
    FontLibrary fonts(dir.path().string());
    Offscreen out(kContentWidth, kContentHeight, dir.path().string(), fonts);
    Stage white;
    auto page = Rect::create(kContentWidth, kContentHeight);
    page->x = kContentWidth / 2.0;
    page->y = kContentHeight / 2.0;
    white.root()->insert(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        if (c.file != nullptr) {
            auto cover = Image::create(c.file, kContentWidth + 40, kContentHeight + 40);
            cover->x = kContentWidth / 2.0;
            cover->y = kContentHeight / 2.0;
            cover->alpha = c.alpha;
            stage.root()->insert(cover);
        }
        for (int drawing = 1; drawing <= 2; ++drawing) {
            SCOPED_TRACE(drawing);
            out.renderStage(white);
            out.renderStage(stage);
            expectNear(pixelAt(out, 100, 320), c.left, "left half");
        }
    }
}

// A turned translucent picture, drawn again from the copy kept of its shape, and moved on: its halves land
// where they should, blended, and nothing around it is touched.
TEST(PicturePainting, ATurnedPictureShowsWhereItLandsFromItsKeptCopy) {
    testing::TempDir dir;
    writePicture(dir / "half.png", 128, false);
    FontLibrary fonts(dir.path().string());
    Offscreen out(kContentWidth, kContentHeight, dir.path().string(), fonts);
    Scene scene("half.png", 300, 200, 5, 1);
    scene.image->rotation = 30;
    const double turn = 30 * std::numbers::pi / 180;
    // A point of the picture, in its own units from its centre, on the output.
    auto at = [&](double u, double v) {
        return std::pair{int(std::lround(scene.image->x + 5 * (u * std::cos(turn) - v * std::sin(turn)))),
                         int(std::lround(scene.image->y + 5 * (u * std::sin(turn) + v * std::cos(turn))))};
    };
    const Rgb red{255, 127, 127}, blue{127, 127, 255}, white{255, 255, 255};
    for (const double shift : {0.0, 0.0, 0.0, 10.4, 10.4, -3.3}) {
        SCOPED_TRACE(shift);
        scene.image->x += shift;
        out.renderStage(scene.stage);
        for (const double v : {-6.0, 0.0, 6.0}) {
            const auto [lx, ly] = at(-10, v);
            expectNear(pixelAt(out, lx, ly), red, "left half", 4);
            const auto [rx, ry] = at(10, v);
            expectNear(pixelAt(out, rx, ry), blue, "right half", 4);
        }
        for (const auto& [u, v] : {std::pair{-23.0, 0.0}, {23.0, 0.0}, {0.0, -13.0}, {0.0, 13.0}}) {
            const auto [x, y] = at(u, v);
            expectNear(pixelAt(out, x, y), white, "around it");
        }
    }
}

// A translucent picture is blended from a copy stretched to its size: when its size changes, the copy follows.
TEST(PicturePainting, AStretchedPictureFollowsItsSize) {
    testing::TempDir dir;
    writePicture(dir / "half.png", 128, false);
    FontLibrary fonts(dir.path().string());
    Offscreen out(kContentWidth, kContentHeight, dir.path().string(), fonts);
    Scene scene("half.png", 100, 100, 4, 1);
    for (double scale : {4.0, 6.0, 4.0}) {
        SCOPED_TRACE(scale);
        scene.image->width = 40 * scale;
        scene.image->height = 20 * scale;
        scene.image->x = 100 + 20 * scale;
        scene.image->y = 100 + 10 * scale;
        out.renderStage(scene.stage);
        const int right = int(100 + 40 * scale), bottom = int(100 + 20 * scale);
        EXPECT_LT(pixelAt(out, right - 2, 110).r, 200) << "inside, right edge";
        expectNear(pixelAt(out, right + 2, 110), {255, 255, 255}, "past the right edge");
        EXPECT_LT(pixelAt(out, 110, bottom - 2).g, 200) << "inside, bottom edge";
        expectNear(pixelAt(out, 110, bottom + 2), {255, 255, 255}, "below");
    }
}

// On an output of 2 pixels a content pixel a picture with a twin is drawn from the twin, and a part of it from
// the same part of the twin; a picture without one, and every picture at 1, from itself.
TEST(PicturePainting, AtDensityTwoATwinIsDrawnInItsPicturesPlace) {
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 255, 0};
    testing::TempDir dir;
    writeHalves(dir / "face.png", 40, 20, red, blue);
    writeHalves(dir / "face@2x.png", 80, 40, green, yellow);
    writeHalves(dir / "plain.png", 40, 20, red, blue);
    FontLibrary fonts(dir.path().string());
    struct Case {
        const char* name;
        int density;
        const char* file;
        bool rightHalf;  // only the right half of the picture, as a sprite's frame is drawn
        Rgb left, right;  // what lands on the left and the right of the quad
    };
    const Case cases[] = {
        {"at 1, the picture", 1, "face.png", false, red, blue},
        {"at 2, its twin", 2, "face.png", false, green, yellow},
        {"at 2, the twin's right half", 2, "face.png", true, yellow, yellow},
        {"at 2, a picture without a twin", 2, "plain.png", false, red, blue},
        {"at 2, the right half of a picture without a twin", 2, "plain.png", true, blue, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDecoder decoder(dir.path().string());
        decoder.setDensity(c.density);
        const double d = c.density;
        Offscreen out(int(kContentWidth * d), int(kContentHeight * d), dir.path().string(), fonts, &decoder);
        SdlPainter& painter = out.painter();
        const Point quad[4] = {{100 * d, 100 * d}, {180 * d, 100 * d}, {180 * d, 140 * d}, {100 * d, 140 * d}};
        painter.beginFrame();
        if (c.rightHalf) {
            painter.drawImageRegion(c.file, {20, 0, 40, 20}, quad, 1);
        } else {
            painter.drawImage(c.file, quad, 1);
        }
        painter.finishFrame();
        SDL_RenderPresent(painter.renderer());
        expectNear(pixelAt(out, int(110 * d), int(120 * d)), c.left, "left");
        expectNear(pixelAt(out, int(170 * d), int(120 * d)), c.right, "right");
        const bool fromTwin = c.density == 2 && std::string(c.file) == "face.png";
        EXPECT_EQ(painter.drawnFromTwins(), fromTwin ? std::vector<std::string>{"face.png"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zorvath::engine
