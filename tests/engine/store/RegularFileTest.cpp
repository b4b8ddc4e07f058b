#include "engine/store/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::writeFile;

// Whatever lies at the path, the read returns at once with the text or a reason, and never holds more than the
// limit: a FIFO without a writer would block a plain read forever, /dev/zero would fill the memory.
TEST(RegularFile, ReadsOnlyARegularFileUpToItsLimit) {
    TempDir dir;
    const std::filesystem::path fifo = dir / "fifo", zero = dir / "zero", folder = dir / "folder",
                                atLimit = dir / "at", overLimit = dir / "over", empty = dir / "empty";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_directory(folder);
    writeFile(atLimit, std::string(100, 'a'));
    writeFile(overLimit, std::string(101, 'a'));
    writeFile(empty, "");
    const struct {
        std::filesystem::path path;
        std::string text;
        std::string error;
        bool missing;
    } cases[] = {
        {atLimit, std::string(100, 'a'), "", false},
        {empty, "", "", false},
        {overLimit, "", "the level " + overLimit.string() + " is larger than 100 bytes", false},
        {fifo, "", "the level " + fifo.string() + " is not a regular file", false},
        {zero, "", "the level " + zero.string() + " is not a regular file", false},
        {folder, "", "the level " + folder.string() + " is not a regular file", false},
        {dir / "none", "", "cannot read the level " + (dir / "none").string() + ": No such file or directory", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileText read = readRegularFile(c.path, 100, "the level");
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.ok(), c.error.empty());
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.missing, c.missing);
    }
}

TEST(RegularFile, LimitsAreToldInThePlayersWords) {
    EXPECT_EQ(describeBytes(4 * 1024 * 1024), "4 MB");
    EXPECT_EQ(describeBytes(256 * 1024), "256 kB");
    EXPECT_EQ(describeBytes(1000), "1000 bytes");
    EXPECT_EQ(describeBytes(1536), "1536 bytes");
}

}  // namespace
}  // namespace zorvath::engine
