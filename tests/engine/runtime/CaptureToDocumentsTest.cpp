#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <optional>

#include "engine/scene/Shapes.h"
#include "tests/support/Picture.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// What a capture told, and on which frame.
struct Told {
    std::optional<bool> written;
    std::uint64_t frame = 0;
};

void Capture(Engine& e, const DisplayObject& object, const char* file, Told& told) {
    e.captureToDocuments(object, file, [&e, &told](bool written) {
        told.written = written;
        told.frame = e.frameNumber();
    });
}

// The picture is written off the frame loop; headless, what came of it is told on the very next frame, every
// run alike. A capture that cannot be written leaves no file behind: the picture of an earlier capture, or
// the part of this one that was written, must not pass for it.
TEST(CaptureToDocuments, ToldOnTheNextFrameAndOnAFullDiskNoPictureIsLeftUnderTheName) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    auto scene = Rect::create(960, 640);
    scene->x = 480;
    scene->y = 320;
    scene->setFillColor(200, 40, 40);
    e.stage().root()->insert(scene);
    const std::filesystem::path documents = e.paths().documentsDir;
    Told told;
    Capture(e, *scene, "snapshot.jpg", told);
    const std::uint64_t asked = e.frameNumber();
    EXPECT_FALSE(told.written.has_value()) << "told within the frame that asked";
    t.frames(1);
    ASSERT_EQ(told.written, true);
    EXPECT_EQ(told.frame, asked + 1);
    const testing::Picture picture = testing::Picture::read(documents / "snapshot.jpg");
    EXPECT_EQ(picture.width(), 960);
    EXPECT_GT(picture.at(480, 320).r, 180);

    // The name now leads to a device that refuses every write for want of space, as a full disk does.
    std::filesystem::remove(documents / "snapshot.jpg");
    std::filesystem::create_symlink("/dev/full", documents / "snapshot.jpg");
    told = {};
    Capture(e, *scene, "snapshot.jpg", told);
    t.frames(1);
    EXPECT_EQ(told.written, false);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(documents / "snapshot.jpg")));
}

// The capture draws with the pictures the screen was drawn with: it reads no picture file again. With the
// file gone after the screen was drawn, the picture still shows in the capture.
TEST(CaptureToDocuments, DrawsWithThePicturesAlreadyDrawn) {
    TempDir assets, data;
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 30, 220, 60, 255));
    ASSERT_EQ(IMG_SavePNG(green, (assets / "green.png").c_str()), 0);
    SDL_FreeSurface(green);
    TestEngine t(data.path(), {"PC", "Linux"}, assets.path());
    Engine& e = t.engine();
    auto picture = Image::create("green.png", 960, 640);
    picture->x = 480;
    picture->y = 320;
    e.stage().root()->insert(picture);
    ASSERT_TRUE(t.screenshot((data / "shown.png").string()));
    std::filesystem::remove(assets / "green.png");

    Told told;
    Capture(e, *picture, "snapshot.jpg", told);
    t.frames(1);
    ASSERT_EQ(told.written, true);
    const testing::Picture::Rgba at = testing::Picture::read(data / "Documents" / "snapshot.jpg").at(480, 320);
    EXPECT_GT(at.g, 180);
    EXPECT_LT(at.r, 80);
}

}  // namespace
}  // namespace zorvath::engine
