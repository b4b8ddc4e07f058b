/*
 * Wraps zlib's one-shot compression, streaming decompression and checksum for whole texts in
 * memory. Inflating goes through a small fixed buffer, so the size limit is checked as the output
 * grows and not after it.
 */
#include "engine/store/Deflate.h"

#include <zlib.h>

namespace zorvath::engine {

namespace {

Bytef* ZlibInput(std::string_view bytes) { return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())); }

}  // namespace

std::string deflateBytes(std::string_view bytes) {
    // The worst-case size, so that the compressed stream fits; `size` then becomes the real
    // length.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, ZlibInput(bytes), uLong(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::optional<std::string> inflateBytes(std::string_view stream, std::size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = ZlibInput(stream);
    z.avail_in = uInt(stream.size());
    std::string out;
    char chunk[16384];
    // A cut stream ends in Z_BUF_ERROR: no progress is possible.
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const std::size_t produced = sizeof chunk - z.avail_out;
        // Checked before appending, so `out` never exceeds `maxBytes`; a result of exactly that
        // size is accepted.
        if (out.size() + produced > maxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
    }
    // Input left over after the end of the stream makes the whole text invalid.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::uint32_t crc32Of(std::string_view bytes) {
    return std::uint32_t(crc32(crc32(0L, Z_NULL, 0), ZlibInput(bytes), uInt(bytes.size())));
}

}  // namespace zorvath::engine
