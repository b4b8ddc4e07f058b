#include "engine/audio/AudioFileLength.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using zorvath::testing::mpegFrame;
using zorvath::testing::wavFile;

std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes a frame, 418 with padding; 1152 samples.
const std::string kV1L3 = mpegFrame(0xFB, 0x90, 0x44, 417);
const std::string kV1L3Padded = mpegFrame(0xFB, 0x92, 0x44, 418);
constexpr double kV1L3FrameMs = 1152 * 1000.0 / 44100;

std::string id3v2Tag(int bodyBytes) {
    // Sizes are syncsafe: 7 bits a byte.
    std::string tag = {'I', 'D', '3', 4, 0, 0, 0, 0, static_cast<char>(bodyBytes >> 7),
                       static_cast<char>(bodyBytes & 0x7F)};
    return tag + std::string(static_cast<std::size_t>(bodyBytes), '\0');
}

std::string xingFrame(std::uint32_t frames) {
    std::string frame = kV1L3;
    const std::size_t at = 4 + 32;  // after the stereo side information
    frame.replace(at, 12, std::string("Info\0\0\0\x01", 8) +
                              std::string{char(frames >> 24), char(frames >> 16), char(frames >> 8), char(frames)});
    return frame;
}

// The layout LAME writes: Info with frames, bytes, table of contents and quality, then its own tag
// whose bytes 21..23 hold the encoder delay and padding (12 bits each).
std::string lameInfoFrame(std::uint32_t frames, int delay, int padding) {
    std::string fields = std::string("Info\0\0\0\x0F", 8);
    for (const std::uint32_t v : {frames, 1000u}) fields += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    fields += std::string(100, '\x40') + std::string(4, '\0') + "LAME3.100" + std::string(12, '\0');
    fields += {char(delay >> 4), char((delay & 0xF) << 4 | padding >> 8), char(padding & 0xFF)};
    std::string frame = kV1L3;
    frame.replace(4 + 32, fields.size(), fields);
    return frame;
}

TEST(AudioFileLength, ReadsTheLengthFromFrameHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        double expectedMs;
    };
    const Case cases[] = {
        {"mpeg1 layer3 with and without padding", repeat(kV1L3 + kV1L3Padded, 50), 100 * kV1L3FrameMs},
        {"after an id3v2 tag", id3v2Tag(300) + repeat(kV1L3, 10), 10 * kV1L3FrameMs},
        {"id3v1 tag at the end", repeat(kV1L3, 10) + "TAG" + std::string(125, ' '), 10 * kV1L3FrameMs},
        {"xing frame count", xingFrame(1000) + repeat(kV1L3, 3), 1000 * kV1L3FrameMs},
        // 4 frames of 1152 samples less 576 + 945 is 3087 samples: 70 ms at 44.1 kHz.
        {"lame delay and padding", lameInfoFrame(4, 576, 945) + repeat(kV1L3, 4), 70},
        // MPEG-2 layer III, 64 kbit/s, 22.05 kHz mono: 208 bytes, 576 samples.
        {"mpeg2 layer3", repeat(mpegFrame(0xF3, 0x80, 0xC4, 208), 20), 20 * 576 * 1000.0 / 22050},
        // MPEG-1 layer II, 192 kbit/s, 48 kHz: 576 bytes, 1152 samples = 24 ms.
        {"mpeg1 layer2", repeat(mpegFrame(0xFD, 0xA4, 0x04, 576), 25), 600},
        {"wav stereo 44.1 kHz", wavFile(44100, 2, 22050), 500},
        {"wav mono 8 kHz", wavFile(8000, 1, 2000), 250},
    };
    zorvath::testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zorvath::testing::writeFile(dir / "sound", c.bytes);
        const std::optional<double> ms = audioFileLengthMs(dir / "sound");
        ASSERT_TRUE(ms.has_value());
        EXPECT_NEAR(*ms, c.expectedMs, 1e-6);
    }
}

TEST(AudioFileLength, NothingForFilesThatAreNotAudio) {
    zorvath::testing::TempDir dir;
    for (const std::string& bytes : {std::string(), std::string("hello world, not a sound"),
                                     std::string(1000, '\xFF'), id3v2Tag(20)}) {
        zorvath::testing::writeFile(dir / "sound", bytes);
        EXPECT_EQ(audioFileLengthMs(dir / "sound"), std::nullopt);
    }
    EXPECT_EQ(audioFileLengthMs(dir / "absent.mp3"), std::nullopt);
}

}  // namespace
}  // namespace zorvath::engine
