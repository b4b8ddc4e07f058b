#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/pieces/PieceKinds.h"
#include "common/Tools.h"
#include "engine/sprite/Sprite.h"
#include "game/editor/Drag.h"
#include "game/editor/TapPlacement.h"
#include "game/editor/Turn.h"
#include "game/pieces/Blocks.h"
#include "game/pieces/Planks.h"
#include "game/scene/GameScreen.h"
#include "game/editor/WorldTouch.h"
#include "game/view/ScreenToWorld.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {

// Test level 1 after its opening move, driven through the editing handlers with touches as the dispatcher
// hands them on. Its ground is flat at y 690 right of x 700 (a rock rises between x 800 and 900), the
// figures stand on it from x 1110 to 1350, the restrict line is at x 350. On screen is the world from
// about (813, 400) to (1613, 933).
class Editor : public GameOnLevel {
protected:
    explicit Editor(std::string levelsDir = TestLevelsDir()) : GameOnLevel(std::move(levelsDir)) {}
    void SetUp() override { OpenLevel(1); }

    // Where the world point is on screen.
    Point ScreenOf(Point world) { return WorldToScreenPoint(s().camera, s().world, world); }

    // A touch at the world point; it came down where it is unless told otherwise.
    WorldTouch Touch(engine::TouchPhase phase, Point world, std::optional<Point> cameDown = {}) {
        WorldTouch t;
        t.phase = phase;
        const Point at = ScreenOf(world);
        const Point start = cameDown ? ScreenOf(*cameDown) : at;
        t.x = at.x;
        t.y = at.y;
        t.xStart = start.x;
        t.yStart = start.y;
        t.id = 1;
        return t;
    }

    // A tap with the tool on the grid point; returns the piece it placed, if any.
    PiecePtr Tap(Tool tool, Point grid) {
        s().editing.currentTool = tool;
        const bool block = IsBlockType(*PieceTypePlacedBy(tool));
        auto& list = block ? s().world.brickblocks : s().world.lines;
        const std::size_t before = list.size();
        auto handle = block ? HandleStone_MudBlock : HandleWood_Column;
        handle(screen, Touch(engine::TouchPhase::Began, grid));
        handle(screen, Touch(engine::TouchPhase::Ended, grid));
        return list.size() > before ? list.back() : nullptr;
    }

    // A drag of the piece at `index` (into `brickblocks`, or into `lines` plus plankIndexOffset) to the
    // finger's grid point.
    void Drag(std::size_t index, Point finger) {
        WorldTouch began = Touch(engine::TouchPhase::Began, finger);
        began.index = index;
        MoveObject(screen, began);
        MoveObject(screen, Touch(engine::TouchPhase::Moved, finger));
        MoveObject(screen, Touch(engine::TouchPhase::Ended, finger));
    }

    // A turn of the selected piece by its knob, the finger ending on `finger`.
    void Turn(Point finger) {
        RotateObject(screen, Touch(engine::TouchPhase::Began, finger));
        RotateObject(screen, Touch(engine::TouchPhase::Moved, finger));
        RotateObject(screen, Touch(engine::TouchPhase::Ended, finger));
    }

    int Count(Tool tool) { return (*s().scene.levelData).*FindPieceKind(tool)->counter; }

    engine::Color RingFill() { return s().editing.rotationHandle->ring->fillColor; }
    bool ShortageShown() {
        const auto alert = s().toolbar.buttons.shortageAlert.lock();
        return alert && !alert->isRemoved();
    }
    int Poofs() {
        int n = 0;
        for (const auto& call : game.audio().calls()) n += call.file == "poof.mp3";
        return n;
    }
    int PoofSprites() {
        int n = 0;
        for (int i = 1; i <= s().world.characterLayer->numChildren(); ++i) {
            n += dynamic_cast<engine::Sprite*>(s().world.characterLayer->child(i).get()) != nullptr;
        }
        return n;
    }
    std::vector<int> UndoIds() {
        std::vector<int> ids;
        for (const PiecePtr& p : s().editing.UndoStack) ids.push_back(p->id.value_or(0));
        return ids;
    }
};

}  // namespace zorvath::testing
