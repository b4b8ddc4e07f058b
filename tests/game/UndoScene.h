#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/pieces/PieceKinds.h"
#include "common/Tools.h"
#include "game/scene/GameScreen.h"
#include "game/view/ScreenToWorld.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {

// Test level 1 after its opening move, played through the toolbar and the world with scripted touches.
// Its ground is flat at y 690 right of x 700; the king stands on it at x 1200; the world on screen runs
// from about (813, 400) to (1613, 933). The budget: 10 planks, 6 stone blocks, 4 mud bricks, 2 arches, 3
// columns. Open spots for pieces lie around x 1400 to 1550, y 500 to 650.
class UndoScene : public GameOnLevel {
protected:
    void SetUp() override { Open(); }

    void Open() { OpenLevel(1); }
    // The return button, then the level again from the list.
    void Reopen() {
        run("tap 43 43\nwait 300");
        ASSERT_EQ(s().scene.levelData, std::nullopt);
        Open();
    }

    void run(const std::string& script) { game.run(script); }

    Point ScreenOf(Point world) { return WorldToScreenPoint(s().camera, s().world, world); }
    static std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    static std::string Centre(const engine::DisplayObject& o) {
        const engine::Bounds b = o.contentBounds();
        return At({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }

    void Pick(Tool tool) {
        const auto& button = tool == DELETE_MODE ? s().toolbar.buttons.eraseButton
                                                 : engine::GroupPtr(s().toolbar.buttons.materialButtons[std::size_t(tool)]);
        ASSERT_NE(button, nullptr);
        run("tap " + Centre(*button->child(1)));
        ASSERT_EQ(s().editing.currentTool, tool);
    }
    void Tap(Point world) { run("tap " + At(ScreenOf(world)) + "\nwait 100"); }
    void Drag(Point from, Point to) { run("drag " + At(ScreenOf(from)) + " " + At(ScreenOf(to)) + "\nwait 100"); }
    void Undo() { run("tap " + Centre(*s().toolbar.buttons.undoButton) + "\nwait 100"); }
    void ChooseNoTool() {
        if (s().editing.currentTool != NO_TOOL) Pick(s().editing.currentTool);
    }
    // Places with the tool at the world point; the piece, or null when nothing was placed.
    PiecePtr Place(Tool tool, Point world) {
        if (s().editing.currentTool != tool) Pick(tool);
        auto& list = IsBlockType(*PieceTypePlacedBy(tool)) ? s().world.brickblocks : s().world.lines;
        const std::size_t before = list.size();
        Tap(world);
        return list.size() > before ? list.back() : nullptr;
    }

    int Count(Tool tool) { return (*s().scene.levelData).*FindPieceKind(tool)->counter; }
    std::vector<int> UndoIds() {
        std::vector<int> ids;
        for (const PiecePtr& p : s().editing.UndoStack) ids.push_back(p->id.value_or(0));
        return ids;
    }
    int Clicks() {
        int n = 0;
        for (const auto& call : game.audio().calls()) n += call.file == "click.mp3";
        return n;
    }
};

}  // namespace zorvath::testing
