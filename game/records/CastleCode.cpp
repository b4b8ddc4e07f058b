/*
 * Packs a castle into a short text and unpacks it again. Making a code drops the pieces that no
 * longer stand, writes the rest as the level record's two piece texts, compresses them, puts
 * version and level in front and a checksum behind, and encodes the bytes. Reading undoes these
 * steps in reverse and stops at the first one that fails, with a message for the player, so each
 * check may rely on the ones before it.
 */
#include "game/records/CastleCode.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "engine/net/UrlCodec.h"
#include "engine/store/Deflate.h"
#include "game/records/LevelManager.h"

namespace zorvath {

namespace {

// Raised whenever what the code holds changes meaning.
constexpr unsigned char kCodeVersion = 1;
// The version, the level number in two bytes; after the stream, the checksum of all before it in four.
constexpr std::size_t kHeaderBytes = 3;
constexpr std::size_t kChecksumBytes = 4;
// Between the track and the blocks texts, which never hold it.
constexpr char kSeparator = '\n';
constexpr const char* kIncomplete = "The castle code is incomplete or damaged: copy it again, all of it.";

// Highest byte first: 300 in two bytes gives 1 and 44. Bits that do not fit are dropped, so in two
// bytes a level number survives only from 0 to 65535.
std::string BigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xff);
    return out;
}

std::uint32_t ReadBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // Without the cast a byte above 127 could be sign-extended and set all the higher bits.
    for (const char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

PieceRecord Shared(PieceRecord piece) {
    piece.id.reset();
    piece.undo.clear();
    return piece;
}

Outcome<SavedCastle> Refused(const std::string& why) { return Outcome<SavedCastle>::failure(why); }

}  // namespace

std::string MakeCastleCode(int level, const ConstructionRecord& castle) {
    ConstructionRecord standing;
    for (const PieceRecord& plank : castle.lines) {
        if (plank.visible && !plank.removed) standing.lines.push_back(Shared(plank));
    }
    for (const PieceRecord& block : castle.brickblocks) {
        if (block.visible && !block.removed) standing.brickblocks.push_back(Shared(block));
    }
    const std::string record = LevelManager::TrackText(standing) + kSeparator + LevelManager::BlocksText(standing);
    std::string bytes = char(kCodeVersion) + BigEndian(std::uint32_t(level), 2) + engine::deflateBytes(record);
    bytes += BigEndian(engine::crc32Of(bytes), kChecksumBytes);
    return engine::base64Url(bytes);
}

Outcome<SavedCastle> ReadCastleCode(std::string_view code, int level) {
    if (code.size() > MAX_CASTLE_CODE_CHARS) return Refused("This text is far too long to be a castle code.");
    std::string text;
    for (const char c : code) {
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    }
    if (text.empty()) return Refused("The castle code is empty.");
    const auto inAlphabet = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    if (!std::all_of(text.begin(), text.end(), inAlphabet)) {
        return Refused("This is not a castle code: it holds characters that no code has.");
    }
    // Only a length that no code has is left to refuse it: a code cut short.
    const std::optional<std::string> bytes = engine::base64UrlDecode(text);
    if (!bytes) return Refused(kIncomplete);
    // Sizes are unsigned, so fewer than 7 bytes must not reach the subtraction, which would wrap
    // round to a huge number; 10 bytes leave a payload of 3.
    const std::size_t payload = bytes->size() < kHeaderBytes + kChecksumBytes
                                    ? 0
                                    : bytes->size() - kHeaderBytes - kChecksumBytes;
    const std::string_view all(*bytes);
    if (payload == 0 || engine::crc32Of(all.substr(0, kHeaderBytes + payload)) !=
                            ReadBigEndian(all.substr(kHeaderBytes + payload))) {
        return Refused(kIncomplete);
    }
    // Comes after the checksum, so a damaged version byte is reported as damage and not as another
    // version.
    if (static_cast<unsigned char>(all[0]) != kCodeVersion) {
        return Refused("This castle code was made by another version of the game.");
    }
    const int codeLevel = int(ReadBigEndian(all.substr(1, 2)));
    if (codeLevel != level) {
        return Refused("This castle code is for level " + std::to_string(codeLevel) + ", not level " +
                       std::to_string(level) + ".");
    }
    // A small stream can unpack to a very large text, hence the limit, the same as a castle
    // file's.
    const std::optional<std::string> record =
        engine::inflateBytes(all.substr(kHeaderBytes, payload), MAX_CASTLE_FILE_BYTES);
    // A stream that did not unpack takes the same refusal as a text without the separator.
    const std::size_t separator = record ? record->find(kSeparator) : std::string::npos;
    if (separator == std::string::npos) return Refused("The castle code holds no castle.");
    SavedCastle castle = {{"track", record->substr(0, separator)},
                          {"blocks", record->substr(separator + 1)},
                          {"undoids", std::string()}};
    // A matching checksum only shows that the text arrived as it was made; the pieces in it still
    // have to be readable and in range.
    for (const char* key : {"track", "blocks"}) {
        const std::string problem = RecordTextProblem(key, std::get<std::string>(castle[key]));
        if (!problem.empty()) return Refused("The castle code holds a castle the game cannot build: " + problem + ".");
    }
    return castle;
}

}  // namespace zorvath
