/*
 * Checks that the device model is read from a file, with "PC" as the fallback, and that single
 * fields can be overridden. desktop() builds the basic values, and withOverrides() returns a
 * changed copy of them.
 */
#include "engine/system/DeviceInfo.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

TEST(DeviceInfo, ModelComesFromTheFirmwareOrIsPC) {
    struct Case {
        const char* name;
        std::optional<std::string> fileContent;
        const char* model;
    };
    const Case cases[] = {
        {"trimmed first line", "  ThinkPad X1 Carbon \nsecond line\n", "ThinkPad X1 Carbon"},
        {"blank", " \n", "PC"},
        {"no file", std::nullopt, "PC"},
    };
    zorvath::testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file name of its own, so "no file" cannot find what an earlier case
        // wrote.
        const std::filesystem::path file = dir / c.name;
        if (c.fileContent) zorvath::testing::writeFile(file, *c.fileContent);
        const DeviceInfo info = DeviceInfo::desktop(file);
        EXPECT_EQ(info.model, c.model);
        EXPECT_EQ(info.platformName, "Linux");
    }
}

TEST(DeviceInfo, OverridesReplaceOnlyWhatIsGiven) {
    const DeviceInfo desktop{"PC", "Linux"};
    const DeviceInfo kindle = desktop.withOverrides("Kindle Fire", std::nullopt);
    EXPECT_EQ(kindle.model, "Kindle Fire");
    EXPECT_EQ(kindle.platformName, "Linux");
    // Starts again from desktop, whose model is still "PC": the Kindle override did not change it.
    const DeviceInfo android = desktop.withOverrides(std::nullopt, "Android");
    EXPECT_EQ(android.model, "PC");
    EXPECT_EQ(android.platformName, "Android");
}

}  // namespace
}  // namespace zorvath::engine
