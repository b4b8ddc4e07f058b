#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/StageRenderer.h"
#include "engine/scene/DisplayObject.h"
#include "tests/support/Picture.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// Judges a screenshot by one object in it: the picture has the screen's size, and the same frame drawn
// with the object hidden differs at the object's centre, and not at `away`, a point clear of it.
inline void ExpectScreenshotShows(TestEngine& game, const std::filesystem::path& shotPath,
                                  engine::DisplayObject& object, engine::Point away) {
    const Picture shot = Picture::read(shotPath);
    ASSERT_EQ(shot.width(), engine::kContentWidth) << shotPath;
    ASSERT_EQ(shot.height(), engine::kContentHeight) << shotPath;

    const std::filesystem::path without = shotPath.parent_path() / (shotPath.stem().string() + "-without.png");
    const bool shown = object.isVisible;
    object.isVisible = false;
    ASSERT_TRUE(game.screenshot(without.string()));
    object.isVisible = shown;
    const Picture hidden = Picture::read(without);
    std::filesystem::remove(without);

    const engine::Bounds b = object.contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    ASSERT_TRUE(x >= 0 && x < shot.width() && y >= 0 && y < shot.height()) << object.kind() << " is off screen";
    EXPECT_TRUE(shot.differsAt(hidden, x, y)) << "nothing of the " << object.kind() << " shows at " << x << ", " << y;
    EXPECT_FALSE(shot.differsAt(hidden, away.x, away.y)) << "hiding it changed " << away.x << ", " << away.y;
}

}  // namespace zorvath::testing
