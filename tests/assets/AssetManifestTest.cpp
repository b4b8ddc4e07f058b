/*
 * Checks three things against each other: the JSON manifest in the source tree, the files built
 * from it, and the asset names written as literals in the code. The tests load the manifest afresh
 * through manifestEntries or manifestNames and share only two constant paths, so they can run in
 * any order. Picture sizes come from the header bytes alone: readHead loads the start of a file
 * and pngSize or jpegSize picks the dimensions out, giving nullopt when the bytes are not of that
 * format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/FrameTable.h"

namespace zorvath {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = ZORVATH_TEST_ASSETS_DIR;
const fs::path kSource = ZORVATH_TEST_SOURCE_DIR;

// The headers that say a picture's size lie near the start of the file.
std::vector<unsigned char> readHead(const fs::path& path) {
    // A file that cannot be opened gives a count of 0 and so an empty vector, which both size
    // readers reject as too short.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(64 * 1024);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Cut to what was really read, so that the length checks of the size readers also hold for
    // files shorter than the buffer.
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

struct PixelSize {
    int width = 0;
    int height = 0;
};

std::optional<PixelSize> pngSize(const std::vector<unsigned char>& b) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the first chunk's length and type (4 + 4), and the width
    // and height (4 + 4). The length test must come first, because std::equal reads eight bytes
    // without checking.
    if (b.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 3, 192 gives 3 x 256 + 192 = 960.
    auto be32 = [&](std::size_t i) { return int(b[i]) << 24 | int(b[i + 1]) << 16 | int(b[i + 2]) << 8 | int(b[i + 3]); };
    return PixelSize{be32(16), be32(20)};
}

// Walks the JPEG markers to the frame header (any SOF but the DHT/JPG/DAC codes).
std::optional<PixelSize> jpegSize(const std::vector<unsigned char>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps each access inside the vector. A
    // frame header that lies beyond the bytes read ends in nullopt.
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const unsigned char marker = b[i + 1];
        const std::size_t length = std::size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // After the marker, the length and one byte of precision, the height comes at i + 5
            // and the width at i + 7, so the two are swapped into PixelSize's order.
            return PixelSize{int(b[i + 7]) << 8 | b[i + 8], int(b[i + 5]) << 8 | b[i + 6]};
        }
        // The stored length counts its own two bytes but not the marker's: a segment at 2 with
        // length 16 is followed by one at 20. The 2 also keeps the walk moving when the length is
        // 0.
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<PixelSize> pictureSize(const fs::path& path) {
    const std::vector<unsigned char> bytes = readHead(path);
    // Only ".jpg" goes to the JPEG reader; a file with another extension has to be a PNG to get a
    // size.
    return path.extension() == ".jpg" ? jpegSize(bytes) : pngSize(bytes);
}

std::vector<json> manifestEntries() {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(kSource / "assets" / "manifest")) {
        if (item.path().extension() == ".json") files.push_back(item.path());
    }
    // Directory order is unspecified; sorting gives the entries, and so the failure messages, the
    // same order on each run.
    std::sort(files.begin(), files.end());
    std::vector<json> entries;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        // With false as the last argument a syntax error yields a discarded value instead of an
        // exception. That value is no array, so a broken file is reported below and the other
        // files are still read.
        const json group = json::parse(in, nullptr, false);
        if (!group.is_array()) {
            ADD_FAILURE() << file << " is not a JSON array";
            continue;
        }
        for (const json& entry : group) entries.push_back(entry);
    }
    return entries;
}

std::set<std::string> manifestNames() {
    std::set<std::string> names;
    // The set swallows duplicates, so a check for names listed twice has to work on
    // manifestEntries instead.
    for (const json& entry : manifestEntries()) names.insert(entry.value("name", ""));
    return names;
}

TEST(AssetManifest, ListsEveryNameOnceWithAKindAndARule) {
    const std::vector<json> entries = manifestEntries();
    // Without this floor an empty manifest would pass, since the loop below would have nothing to
    // check.
    ASSERT_GT(entries.size(), 150u);
    std::set<std::string> seen;
    for (const json& e : entries) {
        const std::string name = e.value("name", "");
        EXPECT_FALSE(name.empty()) << e.dump();
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        EXPECT_TRUE(e.contains("kind") && e.contains("rule")) << name;
        if (e.value("kind", "") == "picture") {
            // contains must be asked first: reading a missing key of a const json object is not
            // allowed.
            EXPECT_TRUE(e.contains("size") && e["size"].size() == 2) << name << " has no size";
        }
    }
}

// Pictures come out with the aspect of the size the game shows them at, and never smaller.
TEST(AssetManifest, EveryEntryIsBuiltAndPicturesHaveTheirShape) {
    for (const json& e : manifestEntries()) {
        const std::string name = e.value("name", "");
        const fs::path path = kAssets / name;
        if (!fs::exists(path)) {
            ADD_FAILURE() << name << " was not built into " << kAssets;
            continue;
        }
        EXPECT_GT(fs::file_size(path), 0u) << name;
        // Sounds and other kinds need only exist and hold some bytes; the shape is checked for
        // pictures alone.
        if (e.value("kind", "") != "picture") continue;
        const std::optional<PixelSize> size = pictureSize(path);
        if (!size) {
            ADD_FAILURE() << name << " is not a readable " << path.extension();
            continue;
        }
        // The aspects are compared by cross products, which avoids a division. For an entry of 100
        // x 50, a file of 200 x 101 differs by |200 x 50 - 101 x 100| = 100 and passes, while 200
        // x 102 differs by 200 and fails.
        const double w = e["size"][0].get<double>();
        const double h = e["size"][1].get<double>();
        // one pixel of rounding on the longer side
        EXPECT_LE(std::abs(size->width * h - size->height * w), std::max(w, h)) << name << " is " << size->width
                                                                               << " x " << size->height;
        // One pixel short is tolerated: for a width of 100, 99 passes and 98 fails. The height
        // needs no test of its own, as the aspect check ties it to the width.
        EXPECT_GE(size->width + 1, w) << name << " is smaller than it is shown";
    }
}

// The menus' and the toolbar's pictures have twins drawn at 2 pixels a unit, of the same aspect, for HiDPI
// screens; the world's pictures have none.
TEST(AssetManifest, ContentPicturesHaveTwinsAtTwoPixelsAUnit) {
    std::map<std::string, json> listed;
    for (const json& e : manifestEntries()) listed[e.value("name", "")] = e;
    int twins = 0;
    for (const auto& item : fs::directory_iterator(kAssets)) {
        const std::string name = item.path().filename().string();
        const std::size_t at = name.find("@2x.");
        if (at == std::string::npos) continue;
        ++twins;
        const auto own = listed.find(name.substr(0, at) + name.substr(at + 3));
        if (own == listed.end()) {
            ADD_FAILURE() << name << " is the twin of no picture of the manifest";
            continue;
        }
        const std::optional<PixelSize> size = pictureSize(item.path());
        ASSERT_TRUE(size.has_value()) << name;
        EXPECT_NEAR(size->width, 2 * own->second["size"][0].get<double>(), 1) << name;
        EXPECT_NEAR(size->height, 2 * own->second["size"][1].get<double>(), 1) << name;
    }
    // Shows that the loop did meet twins; in a folder without them it would check nothing and
    // pass.
    EXPECT_GT(twins, 100);
    for (const char* name : {"LevelsScreenBG@2x.jpg", "Icon_Play@2x.png", "Icon_Play_Pressed@2x.png", "AlertPanel@2x.png"}) {
        EXPECT_TRUE(fs::exists(kAssets / name)) << name;
    }
    for (const char* name : {"grid@2x.png", "Char_King_Norm@2x.png", "barbarians@2x.png", "Log_long@2x.png"}) {
        EXPECT_FALSE(fs::exists(kAssets / name)) << name;
    }
}

TEST(AssetManifest, JpegNamesAreJpegAndPngNamesArePng) {
    for (const json& e : manifestEntries()) {
        const std::string name = e.value("name", "");
        // Files that were not built are passed over here, as
        // EveryEntryIsBuiltAndPicturesHaveTheirShape already reports them.
        if (e.value("kind", "") != "picture" || !fs::exists(kAssets / name)) continue;
        const std::vector<unsigned char> bytes = readHead(kAssets / name);
        if (name.ends_with(".jpg")) {
            EXPECT_TRUE(jpegSize(bytes).has_value()) << name;
        } else {
            EXPECT_TRUE(pngSize(bytes).has_value()) << name;
        }
    }
}

// Names of frames inside sheets appear in code too; they are not files of their own.
std::set<std::string> frameNames() {
    std::set<std::string> names;
    for (const fs::path& table : {kSource / "level/tables/barbarians.json", kSource / "level/tables/commander.json"}) {
        std::ifstream in(table);
        const json t = json::parse(in, nullptr, false);
        // A table that cannot be parsed adds no names and no failure here; a frame name used in
        // the code then shows up as unknown in the scan.
        if (!t.is_object()) continue;
        for (const json& f : t["frames"]) names.insert(f.value("name", ""));
    }
    for (const char* stem : {"Viking1_Happy", "Viking1_Sad", "Viking2_Happy", "Viking2_Sad", "Viking4_Happy", "Viking4_Sad"}) {
        for (const std::string& name : barbarianFrameNames(stem)) names.insert(name);
    }
    return names;
}

TEST(AssetManifest, EveryPictureAndSoundNamedInTheCodeIsListed) {
    const std::set<std::string> listed = manifestNames();
    const std::set<std::string> frames = frameNames();
    // Written by the game at run time, not shipped.
    const std::set<std::string> documents{"screenshot.jpg"};
    // Captures the text between the quotes, so "Coin3.png" gives Coin3.png. Literals with a
    // backslash or an upper-case extension do not match. The scan sees plain text, so a quoted
    // name inside a comment counts too.
    const std::regex literal(R"re("([^"\\]*\.(png|jpg|mp3))")re");
    int names = 0;
    for (const char* folder : {"level", "ui", "game", "menus", "app", "social"}) {
        // The iterator would throw on a folder that does not exist.
        if (!fs::exists(kSource / folder)) continue;
        for (const auto& item : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = item.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(item.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The match iterators point into text, which therefore has to be a named string that
            // outlives the loop.
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                // A part of a name put together at run time ("_crack.png", ".png") must end a listed name.
                const bool whole = !name.empty() && std::isalnum(static_cast<unsigned char>(name[0]));
                // "Coin3.png" starts with a letter and must be found exactly in one of the three
                // sets. "_crack.png" needs only one listed name that ends with it, and a bare
                // ".png" passes as soon as any PNG is listed.
                const bool known = whole ? listed.count(name) || frames.count(name) || documents.count(name)
                                         : std::any_of(listed.begin(), listed.end(),
                                                       [&](const std::string& n) { return n.ends_with(name); });
                EXPECT_TRUE(known) << item.path() << " names \"" << name << "\", which is not in the manifest";
                ++names;
            }
        }
    }
    EXPECT_GT(names, 0) << "no asset names found in the code: the scan is looking in the wrong place";
}

// The built barbarian tables are read by the game's own reader, and their frames lie on the sheet.
TEST(AssetManifest, BarbarianTablesFitTheirSheets) {
    for (const char* stem : {"Viking1_Happy", "Viking1_Sad", "Viking2_Happy", "Viking2_Sad", "Viking4_Happy", "Viking4_Sad"}) {
        const Outcome<FrameTable> table = loadBarbarianTable(kAssets, stem);
        // A fatal check, because value() below needs a table that loaded.
        ASSERT_TRUE(table.ok()) << table.error();
        const std::optional<PixelSize> sheet = pictureSize(kAssets / (std::string(stem) + ".png"));
        ASSERT_TRUE(sheet.has_value()) << stem;
        for (const Frame& f : table.value().frames) {
            const FrameRect& r = f.textureRect;
            // The far edges may equal the sheet's size: x 90 with width 10 just fits a sheet 100
            // wide.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= sheet->width && r.y + r.height <= sheet->height)
                << stem << " " << f.name;
            // The two rectangles may lie at different positions, but must agree in width and
            // height.
            EXPECT_EQ(r.width, f.spriteColorRect.width) << f.name;
            EXPECT_EQ(r.height, f.spriteColorRect.height) << f.name;
        }
    }
}

TEST(AssetManifest, TabledSheetsHoldEveryFrameRectangle) {
    for (const FrameTableId id : {FrameTableId::Barbarians, FrameTableId::Commander}) {
        const Outcome<FrameTable> table = loadFrameTable(id);
        ASSERT_TRUE(table.ok()) << table.error();
        // These tables name their own sheet, whereas a barbarian sheet is found by its stem.
        const std::optional<PixelSize> sheet = pictureSize(kAssets / table.value().sheet);
        ASSERT_TRUE(sheet.has_value()) << table.value().sheet;
        for (const Frame& f : table.value().frames) {
            EXPECT_LE(f.textureRect.x + f.textureRect.width, sheet->width) << f.name;
            EXPECT_LE(f.textureRect.y + f.textureRect.height, sheet->height) << f.name;
        }
    }
}

}  // namespace
}  // namespace zorvath
