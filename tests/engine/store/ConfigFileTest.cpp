/*
 * Checks how configuration text turns into entries and problem messages, how the file is read from
 * disk, and which path it is looked for at. Parsing works on text alone and uses the path it is
 * given to word its messages, so those cases need no real file, while the reading cases build
 * theirs in a temporary folder. Bad input comes back as data: a bad line costs only itself,
 * whereas a file that is refused as a whole leaves no entries and one problem.
 */
#include "engine/store/ConfigFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using zorvath::testing::TempDir;
using zorvath::testing::writeFile;

TEST(ConfigFile, ReadsKeyValueLinesAndNamesEveryBadOne) {
    const ConfigFile file = ConfigFile::parse(
        "# links\n"
        "\n"
        "  ioslink =  https://example.com/a?b=c#top  \n"
        "just words\n"
        "= no key\n"
        "two words = x\n"
        "gamePage=\n"
        "\tandlink\t=\thttps://example.com/b\r\n",
        "/home/p/.config/zorvath/zorvath.conf");
    // An assertion that stops the test here keeps the indexing below from running past the end of
    // the entries.
    ASSERT_EQ(file.entries.size(), 3u);
    // Everything after the first "=" is the value, "=" and "#" included.
    EXPECT_EQ(file.entries[0].key, "ioslink");
    EXPECT_EQ(file.entries[0].value, "https://example.com/a?b=c#top");
    EXPECT_EQ(file.entries[0].line, 3);
    EXPECT_EQ(file.entries[1].key, "gamePage");
    EXPECT_EQ(file.entries[1].value, "");
    EXPECT_EQ(file.entries[2].key, "andlink");
    // The line ends in "\r\n" and has tabs around its "=", so the carriage return and the tabs
    // must be trimmed as spaces are.
    EXPECT_EQ(file.entries[2].value, "https://example.com/b");
    EXPECT_EQ(file.entries[2].line, 8);
    EXPECT_EQ(file.problems, (std::vector<std::string>{
                                 "/home/p/.config/zorvath/zorvath.conf, line 4: \"just words\" is not \"key = "
                                 "value\"; the line is ignored",
                                 "/home/p/.config/zorvath/zorvath.conf, line 5: \"\" is not a key (letters, digits, "
                                 "\"_\", \".\" and \"-\"); the line is ignored",
                                 "/home/p/.config/zorvath/zorvath.conf, line 6: \"two words\" is not a key (letters, "
                                 "digits, \"_\", \".\" and \"-\"); the line is ignored",
                             }));
    EXPECT_EQ(file.problemAt(file.entries[1], "no good"),
              "/home/p/.config/zorvath/zorvath.conf, line 7: no good; the line is ignored");
}

TEST(ConfigFile, AMissingFileIsAllDefaultsAnUnreadableOneIsTold) {
    TempDir dir;
    // Nothing has been written yet, so this path does not exist, which is an ordinary state and
    // not a problem.
    const ConfigFile missing = ConfigFile::read(dir / "zorvath.conf");
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_TRUE(missing.problems.empty());

    writeFile(dir / "zorvath.conf", "gamePage = https://example.com/\n");
    const ConfigFile present = ConfigFile::read(dir / "zorvath.conf");
    ASSERT_EQ(present.entries.size(), 1u);
    EXPECT_EQ(present.entries[0].value, "https://example.com/");
    EXPECT_TRUE(present.problems.empty());

    std::filesystem::create_directory(dir / "folder.conf");
    const ConfigFile folder = ConfigFile::read(dir / "folder.conf");
    ASSERT_EQ(folder.problems.size(), 1u);
    EXPECT_EQ(folder.problems[0],
              "The configuration file " + (dir / "folder.conf").string() + " is not a regular file; the defaults are used");

    if (geteuid() != 0) {  // root reads anything
        // Mode 0 takes away read permission while the file still exists, so this must give a
        // problem where the missing file above gave none.
        chmod((dir / "zorvath.conf").c_str(), 0);
        const ConfigFile locked = ConfigFile::read(dir / "zorvath.conf");
        EXPECT_TRUE(locked.entries.empty());
        EXPECT_EQ(locked.problems.size(), 1u);
    }
}

// Whatever lies in the configuration's place, the game reads at most the limit of it, never waits on it, and
// quotes at most the start of a bad line.
TEST(ConfigFile, ReadsOnlyARegularFileWithinItsLimits) {
    TempDir dir;
    const std::filesystem::path fifo = dir / "fifo.conf", zero = dir / "zero.conf", big = dir / "big.conf";
    // The FIFO has no writer, so a plain blocking open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    // One byte past the limit is the smallest size that has to be refused.
    writeFile(big, std::string(MAX_CONFIG_FILE_BYTES + 1, '#'));
    const struct {
        std::filesystem::path file;
        std::string problem;
    } cases[] = {
        {fifo, "The configuration file " + fifo.string() + " is not a regular file; the defaults are used"},
        {zero, "The configuration file " + zero.string() + " is not a regular file; the defaults are used"},
        {big, "The configuration file " + big.string() + " is larger than 256 kB; the defaults are used"},
    };
    for (const auto& c : cases) {
        const ConfigFile file = ConfigFile::read(c.file);
        EXPECT_TRUE(file.entries.empty()) << c.file;
        EXPECT_EQ(file.problems, std::vector<std::string>{c.problem});
    }

    // The value's padding alone is as long as the line limit, so with the key and address before
    // it the line is 31 characters too long.
    const std::string longLine = "gamePage = https://example.com/" + std::string(MAX_CONFIG_LINE_LENGTH, 'x');
    // The three lines show that a bad line does not spoil its neighbours: the first is kept, the
    // second is too long, and the third is within the limit but has no "=". Both quotes are cut to
    // the same length and end in "...".
    const ConfigFile lines = ConfigFile::parse("ioslink = a\n" + longLine + "\n" + std::string(200, 'w') + "\n", "z.conf");
    ASSERT_EQ(lines.entries.size(), 1u);
    EXPECT_EQ(lines.entries[0].key, "ioslink");
    EXPECT_EQ(lines.problems,
              (std::vector<std::string>{
                  "z.conf, line 2: \"" + longLine.substr(0, CONFIG_QUOTE_LENGTH) + "...\" is longer than 4096 "
                  "characters; the line is ignored",
                  "z.conf, line 3: \"" + std::string(CONFIG_QUOTE_LENGTH, 'w') + "...\" is not \"key = value\"; the line "
                  "is ignored"}));
}

TEST(ConfigFile, LivesUnderTheXdgConfigFolderElseUnderHome) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"xdg", {{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/p"}}, "/x/conf/zorvath/zorvath.conf"},
        {"relative xdg is ignored", {{"XDG_CONFIG_HOME", "conf"}, {"HOME", "/home/p"}},
         "/home/p/.config/zorvath/zorvath.conf"},
        {"home", {{"HOME", "/home/p"}}, "/home/p/.config/zorvath/zorvath.conf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the process environment, returning null for an unset variable as the real
        // getenv does. The pointer it returns stays valid because the case owns the string.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ConfigFile::defaultPath(getenv), c.expected);
    }
}

}  // namespace
}  // namespace zorvath::engine
