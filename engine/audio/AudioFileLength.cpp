/*
 * Loads the whole file and works out its length from header fields. A RIFF/WAVE signature leads to
 * a walk over chunks, where the data size is divided by the byte rate. Other content is tried as
 * MPEG audio: a frame count in the first frame is preferred, otherwise the frames are added up one
 * by one.
 */
#include "engine/audio/AudioFileLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace zorvath::engine {

namespace {

using Bytes = std::string;

// The caller must ensure that four bytes exist from `at`. The step through uint8_t keeps a
// negative char from spreading its sign into the higher bits.
std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint32_t littleEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

struct MpegFrame {
    std::size_t bytes = 0;
    int samples = 0;
    int sampleRate = 0;
    std::size_t xingOffset = 0;  // where a Xing/Info tag would start in this frame
};

// Layers are indexed 1..3; row 0 of each version is unused.
constexpr int kBitratesV1[4][15] = {
    {},
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
};
// Used for MPEG 2 and 2.5 alike; values are kbit/s, by layer and then by the header's bitrate
// index.
constexpr int kBitratesV2[4][15] = {
    {},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// MPEG 2 uses half of these rates and MPEG 2.5 a quarter.
constexpr int kSampleRatesV1[3] = {44100, 48000, 32000};

std::optional<MpegFrame> mpegFrameAt(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const auto h1 = std::uint8_t(b[at + 1]), h2 = std::uint8_t(b[at + 2]), h3 = std::uint8_t(b[at + 3]);
    // A frame starts with eleven set bits: the first byte and the top three of the second.
    if (std::uint8_t(b[at]) != 0xFF || (h1 & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (h1 >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = 4 - ((h1 >> 1) & 3);  // bits 3, 2, 1 stand for layers 1, 2, 3
    const int bitrateIndex = h2 >> 4;
    const int rateIndex = (h2 >> 2) & 3;
    // Bitrate index 0 is the free format, which gives no rate to compute a frame size from; the
    // other refused values are not valid in a header. This also keeps the table lookups below in
    // range.
    if (versionBits == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    const bool mpeg1 = versionBits == 3;
    const int kbps = (mpeg1 ? kBitratesV1 : kBitratesV2)[layer][bitrateIndex];
    const int sampleRate = kSampleRatesV1[rateIndex] / (mpeg1 ? 1 : versionBits == 2 ? 2 : 4);
    const int padding = (h2 >> 1) & 1;
    const bool mono = (h3 >> 6) == 3;

    MpegFrame frame;
    frame.sampleRate = sampleRate;
    frame.samples = layer == 1 ? 384 : (layer == 3 && !mpeg1) ? 576 : 1152;
    // Layer 1 counts in slots of 4 bytes, the others in single bytes. MPEG 1 layer 3 at 128 kbit/s
    // and 44100 Hz gives 144 * 128 * 1000 / 44100 = 417 bytes, or 418 with padding.
    frame.bytes = layer == 1 ? std::size_t(12 * kbps * 1000 / sampleRate + padding) * 4
                             : std::size_t(frame.samples / 8 * kbps * 1000 / sampleRate + padding);
    // The tag follows the header and the side information, whose size depends on version and
    // channel mode. The offset counts from the start of the file.
    frame.xingOffset = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return frame;
}

std::optional<double> mp3LengthMs(const Bytes& b) {
    std::size_t at = 0;
    if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
        // Each size byte carries 7 bits, so 0, 0, 2, 1 means 257. The size leaves out the 10-byte
        // header and the footer.
        const std::size_t size = std::size_t(b[6] & 0x7F) << 21 | std::size_t(b[7] & 0x7F) << 14 |
                                 std::size_t(b[8] & 0x7F) << 7 | std::size_t(b[9] & 0x7F);
        const bool footer = b[5] & 0x10;
        at = 10 + size + (footer ? 10 : 0);
    }
    const std::optional<MpegFrame> first = mpegFrameAt(b, at);
    if (!first) return std::nullopt;

    // An encoder's Xing/Info frame is itself silent and carries the frame count; a LAME extension after it
    // tells how many samples of those frames are the encoder's delay and padding.
    const std::size_t tag = first->xingOffset;
    // The length check must come first, as it covers the reads after it. Flag bit 0 says that a
    // frame count is present; without it the frames are added up below.
    if (tag + 12 <= b.size() && (b.compare(tag, 4, "Xing") == 0 || b.compare(tag, 4, "Info") == 0) &&
        (bigEndian32(b, tag + 4) & 1)) {
        const std::uint32_t flags = bigEndian32(b, tag + 4);
        double samples = double(bigEndian32(b, tag + 8)) * first->samples;
        // Skips the optional byte count, seek table and quality field; with all three present the
        // extension starts at tag + 120.
        const std::size_t lame = tag + 12 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        if (lame + 24 <= b.size() && (b.compare(lame, 4, "LAME") == 0 || b.compare(lame, 4, "Lavc") == 0)) {
            // The mask drops the first of the four bytes read. A gap of 0x240480 means 576 samples
            // of delay and 1152 of padding.
            const std::uint32_t gap = bigEndian32(b, lame + 20) & 0xFFFFFF;  // 12 bits delay, 12 bits padding
            samples = std::max(0.0, samples - double(gap >> 12) - double(gap & 0xFFF));
        }
        return 1000.0 * samples / first->sampleRate;
    }
    double ms = 0;
    // Each frame is measured by itself, so a varying bitrate is handled. The walk ends at the
    // first bytes that are not a whole frame, such as a trailing tag.
    for (std::optional<MpegFrame> frame = first; frame && at + frame->bytes <= b.size();
         frame = mpegFrameAt(b, at)) {
        ms += 1000.0 * frame->samples / frame->sampleRate;
        at += frame->bytes;
    }
    return ms > 0 ? std::optional<double>(ms) : std::nullopt;
}

std::optional<double> wavLengthMs(const Bytes& b) {
    std::uint32_t byteRate = 0;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = littleEndian32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && size >= 12 && at + 20 <= b.size()) byteRate = littleEndian32(b, at + 16);
        if (b.compare(at, 4, "data") == 0) {
            // The format chunk has to come before the data, or there is no rate to divide by.
            if (byteRate == 0) return std::nullopt;
            return 1000.0 * size / byteRate;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> audioFileLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        return wavLengthMs(bytes);
    }
    return mp3LengthMs(bytes);
}

}  // namespace zorvath::engine
