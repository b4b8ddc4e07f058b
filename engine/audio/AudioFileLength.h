#pragma once

#include <filesystem>
#include <optional>

namespace zorvath::engine {

// Playing time of an MP3 (MPEG audio frames, with or without an ID3v2 tag or a Xing/Info frame count) or a
// PCM WAV file, read from its headers without decoding; nothing when the file is neither.
std::optional<double> audioFileLengthMs(const std::filesystem::path& file);

}  // namespace zorvath::engine
