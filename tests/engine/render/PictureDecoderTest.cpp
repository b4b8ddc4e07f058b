#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

// A 30 x 20 picture (or `scale` times that), every pixel of it at `alpha`.
void writePicture(const std::filesystem::path& file, int alpha, int scale = 1) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30 * scale, 20 * scale, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, Uint8(alpha)));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

// Until the worker has decoded `count` pictures; false when it has not within ten seconds.
bool awaitReady(const PictureDecoder& decoder, std::size_t count) {
    for (int i = 0; i < 1000 && decoder.ready() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return decoder.ready() == count;
}

TEST(PictureDecoder, TellsOpaquePicturesAndNamesWhatCannotBeRead) {
    testing::TempDir dir;
    writePicture(dir / "opaque.png", 255);
    writePicture(dir / "clear.png", 254);
    PictureDecoder decoder(dir.path().string());
    // Ahead first: a picture once taken is not decoded ahead again.
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when taken");
        if (ahead) {
            decoder.prefetch({"opaque.png", "clear.png", "none.png"});
            ASSERT_TRUE(awaitReady(decoder, 3));
        }
        const DecodedPicture opaque = decoder.take("opaque.png"), clear = decoder.take("clear.png");
        ASSERT_NE(opaque.surface, nullptr);
        ASSERT_NE(clear.surface, nullptr);
        EXPECT_EQ(opaque.surface->w, 30);
        EXPECT_EQ(opaque.surface->h, 20);
        EXPECT_TRUE(opaque.opaque);
        EXPECT_FALSE(clear.opaque);
        const DecodedPicture none = decoder.take("none.png");
        EXPECT_EQ(none.surface, nullptr);
        EXPECT_NE(none.error, "");
        EXPECT_EQ(decoder.ready(), 0u);
        EXPECT_EQ(decoder.decodedByCaller(), ahead ? 0u : 3u);
    }
}

// What the worker decoded is handed over once: the file is not read again for it, the pixels are not kept
// behind, and asked for ahead once more (a level opened again) it is not decoded again.
TEST(PictureDecoder, APrefetchedPictureIsReadOnceAheadAndHandedOverOnce) {
    testing::TempDir dir;
    writePicture(dir / "ahead.png", 255);
    PictureDecoder decoder(dir.path().string());
    decoder.prefetch({"ahead.png", "ahead.png"});
    ASSERT_TRUE(awaitReady(decoder, 1));
    // Asked for again while it waits: it stays the one picture.
    decoder.prefetch({"ahead.png"});
    EXPECT_EQ(decoder.ready(), 1u);

    std::filesystem::remove(dir / "ahead.png");
    EXPECT_NE(decoder.take("ahead.png").surface, nullptr);
    writePicture(dir / "ahead.png", 255);
    decoder.prefetch({"ahead.png"});
    writePicture(dir / "later.png", 255);
    decoder.prefetch({"later.png"});
    ASSERT_TRUE(awaitReady(decoder, 1));
    EXPECT_NE(decoder.take("later.png").surface, nullptr);
    EXPECT_EQ(decoder.ready(), 0u) << "the picture taken before is not decoded again";
    std::filesystem::remove(dir / "ahead.png");
    EXPECT_EQ(decoder.take("ahead.png").surface, nullptr) << "taken a second time, it is read from the file again";
}

// At density 2 a picture's twin is decoded in its place, ahead or when taken, and said to be one; a picture
// without a twin is its own. Set back to 1, the pictures are the 1x ones again.
TEST(PictureDecoder, AtDensityTwoTheTwinIsDecodedInThePicturesPlace) {
    testing::TempDir dir;
    writePicture(dir / "face.png", 255);
    writePicture(dir / "face@2x.png", 255, 2);
    writePicture(dir / "plain.jpg", 255);
    PictureDecoder decoder(dir.path().string());
    decoder.setDensity(2);
    EXPECT_EQ(decoder.density(), 2);
    decoder.prefetch({"face.png", "plain.jpg"});
    ASSERT_TRUE(awaitReady(decoder, 2));
    decoder.setDensity(1);
    EXPECT_EQ(decoder.ready(), 0u) << "what was decoded for another density is dropped";
    decoder.setDensity(2);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when taken");
        if (ahead) {
            decoder.prefetch({"face.png", "plain.jpg"});
            ASSERT_TRUE(awaitReady(decoder, 2));
        }
        const DecodedPicture face = decoder.take("face.png"), plain = decoder.take("plain.jpg");
        ASSERT_NE(face.surface, nullptr);
        ASSERT_NE(plain.surface, nullptr);
        EXPECT_EQ(face.surface->w, 60);
        EXPECT_EQ(face.density, 2);
        EXPECT_EQ(plain.surface->w, 30);
        EXPECT_EQ(plain.density, 1);
    }
    decoder.setDensity(1);
    const DecodedPicture face = decoder.take("face.png");
    ASSERT_NE(face.surface, nullptr);
    EXPECT_EQ(face.surface->w, 30);
    EXPECT_EQ(face.density, 1);
}

}  // namespace
}  // namespace zorvath::engine
