#include "game/outcome/ScoreLabels.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/Layout.h"
#include "game/pieces/PieceKinds.h"
#include "game/outcome/Overview.h"
#include "game/outcome/Score.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/ToolbarButtons.h"

namespace zorvath {

namespace {

constexpr const char* kLabelFont = "GROBOLD";
constexpr double kStartSize = 2;
constexpr double kCharacterLabelLargest = 30;
constexpr double kMaterialLabelLargest = 40;
constexpr double kAboveFigure = 40;      // world units above the figure's centre
constexpr double kAboveIcon = 45;        // screen units above the material's icon
constexpr double kSizeStep = 3;
// Light digits over sky and meadow: a dark band around them, growing with them, keeps them readable.
constexpr double kOutlineShare = 0.1;

// Text sizes are content units here, so only the world's zoom scales them.
double LabelScale(const GameState& state) { return 1 / state.camera.zoomFactor; }

void SetLabelSize(engine::Text& label, double size) {
    label.setSize(size);
    label.style.outline = size * kOutlineShare;
}

void AddLabel(GameScreen& screen, const std::string& text, double x, double y, double largest) {
    OutcomeState& outcome = screen.state().outcome;
    auto label = engine::Text::create(screen.engine().fonts(), text, kLabelFont, kStartSize);
    label->setTextColor(255, 222, 89);
    label->style.outlineColor = {40, 24, 10, 255};
    SetLabelSize(*label, kStartSize);
    label->x = x;
    label->y = y;
    outcome.scoreLabelGroup->insert(label);
    outcome.scoreLabels.push_back(label);
    outcome.scoreLabelLargest.push_back(largest);
}

// The toolbar's row as it looked, without its touches: the sizes scaled by the world's zoom, the gaps and
// places by its horizontal scale, so that it lies along the bottom of the screen.
void AddToolbarReplica(GameScreen& screen) {
    GameState& state = screen.state();
    const bool isKF = screen.globals().isKF;
    auto replica = engine::Group::create();
    state.outcome.scoreLabelGroup->insert(replica);

    const double barHeight = ToolbarBarHeight(isKF);
    auto bar = CreateToolbarBar(CONTENT_WIDTH / OVERVIEW_X_SCALE, barHeight / OVERVIEW_ZOOM);
    bar->x = CONTENT_WIDTH / OVERVIEW_X_SCALE / 2;
    bar->y = (CONTENT_HEIGHT - barHeight / 2) / OVERVIEW_ZOOM;
    replica->insert(bar);

    // The icons first, each with its left edge at 0, to measure how far it reaches.
    struct Item {
        engine::GroupPtr icon;
        double extent;
        std::optional<std::string> points;  // a material's points for its leftover
    };
    const double size = TOOLBAR_BUTTON_SIZE / OVERVIEW_ZOOM;
    std::vector<Item> row;
    auto add = [&](const engine::GroupPtr& icon, std::optional<std::string> points) {
        icon->setScale(1 / OVERVIEW_ZOOM);
        icon->x = size / 2;
        replica->insert(icon);
        const double right = replica->contentToLocal({icon->contentBounds().xMax, 0}).x;
        row.push_back({icon, std::max(size, right), std::move(points)});
    };
    for (const PieceKind& kind : kPieceKinds) {
        if (!(*state.scene.levelData.*kind.shown)) continue;
        const int count = *state.scene.levelData.*kind.counter;
        add(MaterialButton::create(screen.engine().fonts(), kind, count),
            count >= 0 ? std::optional(std::to_string(count * kind.scorePoints)) : std::nullopt);
    }
    for (const auto& [normal, pressed] : {std::pair{"Icon_Delete.png", "Icon_Delete_Pressed.png"},
                                          std::pair{"Icon_GridOn.png", "Icon_GridOn.png"},
                                          std::pair{"Icon_ZoomIn.png", "Icon_ZoomIn_Pressed.png"},
                                          std::pair{"Icon_ZoomOut.png", "Icon_ZoomOut_Pressed.png"}}) {
        add(ToolButton::create(normal, pressed, TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE), std::nullopt);
    }

    // Packed as the toolbar packs its row: the gaps shrink alike where the row would run off the screen.
    const double width = CONTENT_WIDTH / OVERVIEW_X_SCALE;
    double total = 0;
    for (const Item& item : row) total += item.extent;
    const double gap = std::min(TOOLBAR_BUTTON_GAP / OVERVIEW_X_SCALE, (width - total) / double(row.size() + 1));
    const double rowY = ToolbarRowY(isKF) / OVERVIEW_ZOOM;
    double left = gap;
    for (const Item& item : row) {
        item.icon->x = left + size / 2;
        item.icon->y = rowY;
        left += item.extent + gap;
        if (item.points) {
            AddLabel(screen, *item.points, item.icon->x, rowY - kAboveIcon / OVERVIEW_ZOOM, kMaterialLabelLargest);
        }
    }
}

}  // namespace

void DisplayScore(GameScreen& screen) {
    GameState& state = screen.state();
    OutcomeState& outcome = state.outcome;
    RemoveScoreLabels(screen);
    outcome.scoreLabelGroup = engine::Group::create();
    state.world.drawingScreen->insert(outcome.scoreLabelGroup);
    for (const Character& c : state.world.characters) {
        if (c.isDead) continue;
        AddLabel(screen, std::to_string(CharacterPoints(c)), c.figure->x, c.figure->y - kAboveFigure,
                 kCharacterLabelLargest);
    }
    AddToolbarReplica(screen);
    outcome.scoreAnim = {};
    outcome.scoreAnim.listener = screen.levelScope().addFrameListener([&screen](double) { ScoreAnim(screen); });
}

void ScoreAnim(GameScreen& screen) {
    GameState& state = screen.state();
    OutcomeState& outcome = state.outcome;
    auto& labels = outcome.scoreLabels;
    const double s = LabelScale(state);
    bool grew = false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double size = labels[i]->style.size;
        if (size + kSizeStep * s <= outcome.scoreLabelLargest[i] * s) {
            SetLabelSize(*labels[i], size + kSizeStep * s);
            grew = true;
        }
    }
    // Grown, they stay to be read until the level-complete screen's account takes over from them.
    if (!grew) {
        ScoreAnimState& anim = outcome.scoreAnim;
        if (anim.listener) screen.engine().frameListeners().remove(*anim.listener);
        anim = {};
    }
}

void RemoveScoreLabels(GameScreen& screen) {
    OutcomeState& outcome = screen.state().outcome;
    if (outcome.scoreAnim.listener) screen.engine().frameListeners().remove(*outcome.scoreAnim.listener);
    outcome.scoreAnim = {};
    if (outcome.scoreLabelGroup) outcome.scoreLabelGroup->removeSelf();
    outcome.scoreLabelGroup = nullptr;
    outcome.scoreLabels.clear();
    outcome.scoreLabelLargest.clear();
}

}  // namespace zorvath
