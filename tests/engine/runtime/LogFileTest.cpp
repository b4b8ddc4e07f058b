/*
 * Starts logs in a temporary folder and reads the files back, to check how many runs are kept, how
 * large one file may grow and what happens where no folder can be made. Files are asked for by
 * age, with 0 for the latest run.
 */
#include "engine/runtime/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using testing::readFile;
using testing::TempDir;

TEST(LogFile, KeepsTheLastRunsNewestFirstAndDropsOlderOnes) {
    TempDir dir;
    const auto folder = dir / "state" / "zorvath";
    // Two runs more than are kept, so runs 1 and 2 must be gone and run 3 is the oldest left.
    for (int run = 1; run <= LogFile::kKeptRuns + 2; ++run) {
        auto log = LogFile::start(folder);
        ASSERT_NE(log, nullptr);
        log->write("run " + std::to_string(run));
    }
    for (int runsAgo = 0; runsAgo < LogFile::kKeptRuns; ++runsAgo) {
        EXPECT_EQ(readFile(LogFile::fileOfRun(folder, runsAgo)),
                  "run " + std::to_string(LogFile::kKeptRuns + 2 - runsAgo) + "\n");
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, size_t(LogFile::kKeptRuns));
}

TEST(LogFile, AFloodOfLinesStopsAtTheLimitAndSaysSo) {
    TempDir dir;
    auto log = LogFile::start(dir.path());
    ASSERT_NE(log, nullptr);
    const std::string line(1000, 'x');
    // With their newlines these lines come to 1,001,000 bytes, which must be more than kMostBytes
    // for the limit to be met.
    for (int i = 0; i < 1000; ++i) log->write(line);
    // Ends the log, so that the file is complete when it is read.
    log.reset();
    const std::string text = readFile(LogFile::fileOfRun(dir.path(), 0));
    EXPECT_LE(text.size(), LogFile::kMostBytes + 100);
    EXPECT_GT(text.size(), LogFile::kMostBytes - 2 * line.size());
    // The search starts before the final newline and so finds the one that ends the line before
    // the last.
    const std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(lastLine.find("size limit"), std::string::npos) << lastLine;
    EXPECT_EQ(text.find("size limit"), text.rfind("size limit")) << "said once";
}

TEST(LogFile, AFolderThatCannotBeMadeGivesNoLog) {
    TempDir dir;
    // A plain file stands where a parent folder is needed, so the folder can't be made.
    testing::writeFile(dir / "file", "in the way");
    EXPECT_EQ(LogFile::start(dir / "file" / "zorvath"), nullptr);
}

}  // namespace
}  // namespace zorvath::engine
