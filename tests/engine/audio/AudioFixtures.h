/*
 * Builds small audio files in memory as byte strings, for tests to write to disk.
 */
#pragma once

#include <cstdint>
#include <string>

namespace zorvath::testing {

inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    // Shifting puts the low byte first whatever the host's byte order: 0x0203 in two bytes becomes
    // 03, then 02.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV of silence.
inline std::string wavFile(int sampleRate, int channels, int frames) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::string out = "RIFF";
    // The RIFF length leaves out its own tag and size field, eight bytes of the 44-byte header,
    // hence 36 plus the samples.
    appendLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittleEndian(out, 16, 4);
    appendLittleEndian(out, 1, 2);  // PCM
    appendLittleEndian(out, channels, 2);
    appendLittleEndian(out, sampleRate, 4);
    appendLittleEndian(out, sampleRate * channels * 2, 4);
    appendLittleEndian(out, channels * 2, 2);
    appendLittleEndian(out, 16, 2);
    out += "data";
    appendLittleEndian(out, dataBytes, 4);
    out.append(dataBytes, '\0');
    return out;
}

// One MPEG audio frame: the four header bytes, then zeros up to `bytes`.
inline std::string mpegFrame(std::uint8_t h1, std::uint8_t h2, std::uint8_t h3, int bytes) {
    std::string frame = {'\xFF', static_cast<char>(h1), static_cast<char>(h2), static_cast<char>(h3)};
    // A `bytes` below four would cut the header itself, since resize also shrinks.
    frame.resize(static_cast<std::size_t>(bytes), '\0');
    return frame;
}

}  // namespace zorvath::testing
