/*
 * Runs the camera's trip to the camp and back during building, and draws the faint line of the
 * first shot. The trip is a chain of callbacks over ScoutState: Scout saves the current pose and
 * zooms and starts the outward move, its arrival starts the hold timer, the timer calls ComeBack,
 * and the arrival of that move restores the zooms and input. The ids of the pending moves and
 * timer are stored so that CancelScout can break the chain at whichever link it has reached. The
 * fire hint shares the same struct but does not depend on the trip's phase.
 */
#include "game/scene/Scouting.h"

#include <cmath>
#include <numbers>

#include "common/Sounds.h"
#include "common/Tools.h"
#include "engine/scene/Shapes.h"
#include "game/scene/GameScreen.h"
#include "game/siege/Shot.h"
#include "game/sim/SimMode.h"

namespace zorvath {

namespace {

// Where a projectile leaves the siege engine: made at the load point, nudged at frames 9 and 10.
constexpr double kReleaseDX = LOAD_DX + FRAME9_DX + FRAME10_DX;
constexpr double kReleaseDY = LOAD_DY + FRAME9_DY + FRAME10_DY;
constexpr double kHintLength = 260, kHintDash = 22, kHintGap = 14, kHintWidth = 6, kHintHead = 26;
constexpr double kHintAlpha = 0.45;

CameraPose PoseOf(const engine::DisplayObject& object) { return {object.x, object.y, object.xScale, object.yScale}; }

// Asked by both Scout and the key listener, so the key is taken only when a look could start. The
// phase must be None: a second start in mid-trip would save a moving camera as the pose to return
// to.
bool AcceptsLook(const GameState& state) {
    return state.scene.levelData && state.scene.isScreenReady && !state.toolbar.buttonHeld && state.editing.currentTool != SIM_MODE &&
           !state.touch.isFocus && state.scout.phase == ScoutState::Phase::None;
}

engine::TransitionSpec MoveTo(const CameraPose& pose) {
    engine::TransitionSpec move;
    move.time = SCOUT_MOVE_MS;
    move.x = pose.x;
    move.y = pose.y;
    move.xScale = pose.xScale;
    move.yScale = pose.yScale;
    return move;
}

// Moves both layers for the same time, but only the world's transition carries `onArrival`, so
// each leg of the trip continues once and not twice.
void Move(GameScreen& screen, const CameraPose& world, const CameraPose& background,
          std::function<void()> onArrival) {
    GameState& state = screen.state();
    engine::TransitionSpec w = MoveTo(world);
    w.onComplete = std::move(onArrival);
    state.scout.worldMove = screen.levelScope().transitionTo(state.world.drawingScreen, std::move(w));
    state.scout.backgroundMove = screen.levelScope().transitionTo(state.world.backgroundGroup, MoveTo(background));
}

// Called by the hold timer, whose id is dropped first because that timer has already fired. The
// saved zooms and input return only on arrival, so building stays blocked for the whole way back.
void ComeBack(GameScreen& screen) {
    ScoutState& scout = screen.state().scout;
    scout.hold.reset();
    scout.phase = ScoutState::Phase::Back;
    Move(screen, scout.world, scout.background, [&screen] {
        GameState& state = screen.state();
        ScoutState& s = state.scout;
        s.worldMove.reset();
        s.backgroundMove.reset();
        s.phase = ScoutState::Phase::None;
        state.camera.zoomFactor = s.zoomFactor;
        state.world.backgroundGroup->zoom = s.backgroundZoom;
        state.scene.isScreenReady = true;
    });
}

std::shared_ptr<engine::Line> HintStroke(std::vector<Point> points) {
    auto stroke = engine::Line::create(std::move(points), kHintWidth);
    stroke->setColor(255, 243, 210);
    return stroke;
}

}  // namespace

// Acts on the release alone, but returns true for every phase of the press, even when Scout
// declines.
bool ScoutMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release) Scout(screen);
    return true;
}

void Scout(GameScreen& screen) {
    GameState& state = screen.state();
    if (!AcceptsLook(state)) return;
    PlayClick(screen.engine().audio(), screen.globals());
    ScoutState& scout = state.scout;
    // Everything ComeBack needs is saved here, before the lines below overwrite both zooms and the
    // move changes the poses.
    scout.world = PoseOf(*state.world.drawingScreen);
    scout.background = PoseOf(*state.world.backgroundGroup);
    scout.zoomFactor = state.camera.zoomFactor;
    scout.backgroundZoom = state.world.backgroundGroup->zoom;
    scout.phase = ScoutState::Phase::ToCamp;
    // The world takes no touch and no key until the camera is back: nothing is built from the camp's view.
    state.scene.isScreenReady = false;
    state.camera.zoomFactor = SIM_ZOOM;
    state.world.backgroundGroup->zoom = SIM_BACKGROUND_ZOOM;
    const double dy = CampCameraOffset(screen);
    Move(screen, {0, -dy, SIM_ZOOM, SIM_ZOOM}, {SIM_BACKGROUND_X, -dy, SIM_BACKGROUND_ZOOM, SIM_BACKGROUND_ZOOM},
         [&screen] {
             ScoutState& s = screen.state().scout;
             s.worldMove.reset();
             s.backgroundMove.reset();
             s.phase = ScoutState::Phase::AtCamp;
             s.hold = screen.levelScope().performWithDelay(SCOUT_HOLD_MS, [&screen] { ComeBack(screen); });
         });
}

// Stops the trip without restoring the saved pose or zooms. Input has to be given back here,
// because the arrival callback that normally does it will no longer run. With no look under way it
// returns early and leaves isScreenReady as it was.
void CancelScout(GameScreen& screen) {
    GameState& state = screen.state();
    ScoutState& scout = state.scout;
    if (scout.phase == ScoutState::Phase::None) return;
    engine::Engine& engine = screen.engine();
    for (auto* move : {&scout.worldMove, &scout.backgroundMove}) {
        if (*move) engine.transitions().cancel(**move);
        move->reset();
    }
    // A hold left running would call ComeBack later and pull the camera away from the attack.
    if (scout.hold) engine.timers().cancel(*scout.hold);
    scout.hold.reset();
    scout.phase = ScoutState::Phase::None;
    state.scene.isScreenReady = true;
}

void AddScoutKey(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || key.ctrl || key.keyName != SCOUT_KEY) return false;
        if (!AcceptsLook(screen.state())) return false;
        // Repeats of a held key are consumed but start nothing, so holding it down does not set
        // off one look after another.
        if (!key.repeat) Scout(screen);
        return true;
    });
}

void DrawFireHint(GameScreen& screen) {
    GameState& state = screen.state();
    const auto& armory = state.scene.levelData->armory;
    if (armory.empty() || !state.siege.siegeEngine || !state.world.gridLayer) return;
    const ArmoryEntry& first = armory.front();
    // A zero push has no direction; atan2 would still answer 0 and the hint would point right.
    if (first.ximp == 0 && first.yimp == 0) return;
    // With y running down, a positive angle turns clockwise: a push of (100, -100) gives -45
    // degrees, up and to the right.
    const double angle = std::atan2(first.yimp, first.ximp);
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double x0 = state.siege.siegeEngine->x + kReleaseDX, y0 = state.siege.siegeEngine->y + kReleaseDY;

    auto hint = engine::Group::create();
    hint->name = "fireHint";
    hint->alpha = kHintAlpha;
    // The dashes stop short of the head: 260 - 26 leaves 234. They start every 36 units, at 0, 36
    // and so on up to 216, and the last is cut to end at 234, making it 18 long instead of 22.
    const double shaft = kHintLength - kHintHead;
    for (double at = 0; at < shaft; at += kHintDash + kHintGap) {
        const double to = std::min(shaft, at + kHintDash);
        hint->insert(HintStroke({{x0 + ux * at, y0 + uy * at}, {x0 + ux * to, y0 + uy * to}}));
    }
    // The head: two barbs back from the tip.
    const Point tip{x0 + ux * kHintLength, y0 + uy * kHintLength};
    // Each barb points backwards, 30 degrees to one side of the shaft. For a shot straight right
    // they end about 22.5 units behind the tip and 13 above or below it.
    for (const double side : {-1.0, 1.0}) {
        const double barb = angle + std::numbers::pi + side * std::numbers::pi / 6;
        hint->insert(HintStroke({tip, {tip.x + std::cos(barb) * kHintHead, tip.y + std::sin(barb) * kHintHead}}));
    }
    state.world.gridLayer->insert(hint);
    state.scout.fireHint = hint;
    state.scout.fireAngle = angle * 180 / std::numbers::pi;
    state.scout.fireFrom = {x0, y0};
}

// Clearing the pointer is what makes DumpScouting report null; a second call finds nothing to
// remove.
void RemoveFireHint(GameState& state) {
    if (state.scout.fireHint) state.scout.fireHint->removeSelf();
    state.scout.fireHint = nullptr;
}

nlohmann::json DumpScouting(const GameState& state) {
    const ScoutState& scout = state.scout;
    nlohmann::json phase = nullptr;
    switch (scout.phase) {
    case ScoutState::Phase::None:
        break;
    case ScoutState::Phase::ToCamp:
        phase = "toCamp";
        break;
    case ScoutState::Phase::AtCamp:
        phase = "atCamp";
        break;
    case ScoutState::Phase::Back:
        phase = "back";
        break;
    }
    nlohmann::json hint = nullptr;
    // The angle and start point keep their last values after the hint is removed, so the pointer
    // decides whether they are reported.
    if (scout.fireHint) hint = {{"angle", scout.fireAngle}, {"x", scout.fireFrom.x}, {"y", scout.fireFrom.y}};
    return {{"phase", phase}, {"fireHint", hint}};
}

}  // namespace zorvath
