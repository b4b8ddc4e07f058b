#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// zlib's streams, for texts that travel by hand and must stay short.
namespace zorvath::engine {

// One zlib stream of the bytes at the best compression.
std::string deflateBytes(std::string_view bytes);
// The bytes of one whole zlib stream; nothing when it is not one, has bytes after its end, or would inflate
// to more than `maxBytes`.
std::optional<std::string> inflateBytes(std::string_view stream, std::size_t maxBytes);
// zlib's CRC-32.
std::uint32_t crc32Of(std::string_view bytes);

}  // namespace zorvath::engine
