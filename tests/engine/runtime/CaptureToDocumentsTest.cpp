#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Shapes.h"
#include "tests/support/Picture.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// A capture that cannot be written leaves no file behind: the picture of an earlier capture, or the part of
// this one that was written, must not pass for it.
TEST(CaptureToDocuments, OnAFullDiskNoPictureIsLeftUnderTheName) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    auto scene = Rect::create(960, 640);
    scene->x = 480;
    scene->y = 320;
    scene->setFillColor(200, 40, 40);
    e.stage().root()->insert(scene);
    const std::filesystem::path documents = e.paths().documentsDir;
    ASSERT_TRUE(e.captureToDocuments(*scene, "snapshot.jpg"));
    EXPECT_EQ(testing::Picture::read(documents / "snapshot.jpg").width(), 960);

    // The name now leads to a device that refuses every write for want of space, as a full disk does.
    std::filesystem::remove(documents / "snapshot.jpg");
    std::filesystem::create_symlink("/dev/full", documents / "snapshot.jpg");
    EXPECT_FALSE(e.captureToDocuments(*scene, "snapshot.jpg"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(documents / "snapshot.jpg")));
}

}  // namespace
}  // namespace zorvath::engine
