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

// A 30 x 20 picture, every pixel of it at `alpha`.
void writePicture(const std::filesystem::path& file, int alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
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

}  // namespace
}  // namespace zorvath::engine
