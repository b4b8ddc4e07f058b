/*
 * Takes the game screen from building to attack and back. SimMode saves the castle, makes its
 * bodies and starts a timer; the timer starts the camera move, whose end calls SimTransitionNotify
 * to launch the attack and bring in the stop button. StopSimMode clears the run, sends controls
 * and camera home and loads the castle into fresh layers. The isActive flags of the start and stop
 * buttons decide which of the two may run, and the optional ids in SimState stand for timers and
 * camera moves still pending. The physics world outlives a run and is paused after it.
 */
#include "game/sim/SimMode.h"

#include <algorithm>

#include "common/Sounds.h"
#include "common/Tools.h"
#include "engine/scene/PicturesIn.h"
#include "game/editor/Discard.h"
#include "game/editor/SelectionHandle.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/Figures.h"
#include "game/scene/Scouting.h"
#include "game/scene/GameScreen.h"
#include "game/sim/AttackSpeed.h"
#include "game/sim/AddToPhysics.h"
#include "game/siege/Shot.h"
#include "game/toolbar/Toolbar.h"
#include "game/view/Camera.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

constexpr double kStopButtonSlideMs = 100;
constexpr double kControlsHomeMs = 1000;
constexpr double kTopLeftHomeMs = 1200;
constexpr double kStopCameraMs = 1000;
// Below this zoom the camera target needs no rescaling: the outcome's zoomed-out view.
constexpr double kOutcomeZoomLimit = 0.7;

void Slide(engine::Scope& scope, const engine::DisplayPtr& object, double time, std::optional<double> x,
           std::optional<double> y) {
    // An axis given as nullopt goes into the motion unset. A missing object is skipped, so callers
    // can pass toolbar parts unchecked.
    if (!object) return;
    engine::TransitionSpec motion;
    motion.time = time;
    motion.easing = engine::Easing::Linear;
    motion.x = x;
    motion.y = y;
    scope.transitionTo(object, std::move(motion));
}

// Clearing the id along with the cancel keeps the rule that a value here means a timer still to
// fire; the timers' own callbacks clear it too.
void CancelTimer(engine::Engine& engine, std::optional<engine::TimerId>& timer) {
    if (timer) engine.timers().cancel(*timer);
    timer.reset();
}

void CancelTransition(engine::Engine& engine, std::optional<engine::TransitionId>& transition) {
    if (transition) engine.transitions().cancel(*transition);
    transition.reset();
}

double BoundsWidth(const engine::DisplayPtr& object) { return object ? object->contentBounds().width() : 0; }
double BoundsHeight(const engine::DisplayPtr& object) { return object ? object->contentBounds().height() : 0; }

void SlideControlsAway(GameScreen& screen) {
    ToolbarButtons& toolbar = screen.state().toolbar.buttons;
    engine::Scope& scope = screen.levelScope();
    Slide(scope, toolbar.topRightGroup, CONTROLS_SLIDE_OUT_MS, WORLD_WIDTH + 2 * BoundsWidth(toolbar.topRightGroup),
          std::nullopt);
    Slide(scope, toolbar.buildGroup, CONTROLS_SLIDE_OUT_MS, std::nullopt,
          WORLD_HEIGHT + 2 * BoundsHeight(toolbar.buildGroup));
    // Far enough that the spyglass beside the start button goes too.
    Slide(scope, toolbar.topLeftGroup, CONTROLS_SLIDE_OUT_MS, -2 * BoundsWidth(toolbar.topLeftGroup), std::nullopt);
}

void SlideControlsHome(GameScreen& screen) {
    ToolbarButtons& toolbar = screen.state().toolbar.buttons;
    engine::Scope& scope = screen.levelScope();
    // The groups carry their home places in xpos and ypos; these are read before Slide can test
    // for null, hence the checks here.
    if (toolbar.topRightGroup) Slide(scope, toolbar.topRightGroup, kControlsHomeMs, toolbar.topRightGroup->xpos, {});
    if (toolbar.buildGroup) Slide(scope, toolbar.buildGroup, kControlsHomeMs, {}, toolbar.buildGroup->ypos);
    if (toolbar.topLeftGroup) Slide(scope, toolbar.topLeftGroup, kTopLeftHomeMs, toolbar.topLeftGroup->xpos, {});
    Slide(scope, toolbar.stopButton.button, kStopButtonSlideMs, {}, -2 * BoundsHeight(toolbar.stopButton.button));
}

void MoveCameraToCamp(GameScreen& screen) {
    GameState& state = screen.state();
    const double dy = CampCameraOffset(screen);
    engine::TransitionSpec background;
    background.time = START_CAMERA_MOVE_MS;
    background.x = SIM_BACKGROUND_X;
    background.y = -dy;
    background.xScale = background.yScale = SIM_BACKGROUND_ZOOM;
    screen.levelScope().transitionTo(state.world.backgroundGroup, std::move(background));
    engine::TransitionSpec world;
    world.time = START_CAMERA_MOVE_MS;
    world.x = 0;
    world.y = -dy;
    world.xScale = world.yScale = SIM_ZOOM;
    // The drawing screen's move alone carries the callback and the stored id, as the background
    // takes the same time. The id is cleared first, since the move is over when the attack begins.
    world.onComplete = [&screen] {
        screen.state().sim.startCameraTransition.reset();
        SimTransitionNotify(screen);
    };
    state.sim.startCameraTransition = screen.levelScope().transitionTo(state.world.drawingScreen, std::move(world));
}

void MoveCameraHome(GameScreen& screen) {
    GameState& state = screen.state();
    engine::Scope& scope = screen.levelScope();
    // Taken from the zoom of the view being left, so it must come before zoomFactor is overwritten
    // below: at 0.6 the scale is 1, at SIM_ZOOM it is 0.8 / LOADING_ZOOM.
    const double scale = state.camera.zoomFactor < kOutcomeZoomLimit ? 1 : state.camera.zoomFactor / LOADING_ZOOM;
    const CameraState& camera = state.camera;
    const Point target = ConvertdrawingScreenToView(camera, state.world, camera.xKingdom * scale, camera.yKingdom * scale);
    state.camera.zoomFactor = BUILD_ZOOM;
    state.world.backgroundGroup->zoom = BUILD_BACKGROUND_ZOOM;

    engine::TransitionSpec move;
    move.time = kStopCameraMs;
    move.x = target.x;
    move.y = target.y;
    move.onComplete = [&screen] { screen.state().sim.stopCameraTransition.reset(); };
    state.sim.stopCameraTransition = scope.transitionTo(state.world.drawingScreen, std::move(move));
    engine::TransitionSpec background;
    background.time = kStopCameraMs;
    background.xScale = background.yScale = BUILD_BACKGROUND_ZOOM;
    background.x = state.camera.xKingdom;
    background.y = state.camera.yKingdom;
    screen.levelScope().transitionTo(state.world.backgroundGroup, std::move(background));
    engine::TransitionSpec zoom;
    zoom.time = kStopCameraMs;
    zoom.xScale = zoom.yScale = BUILD_ZOOM;
    screen.levelScope().transitionTo(state.world.drawingScreen, std::move(zoom));
}

// New empty layers in place of the old ones, which take every piece and broken state with them.
void ReplaceConstructionLayers(GameState& state) {
    state.world.plankLayer->removeSelf();
    state.world.blockLayer->removeSelf();
    state.world.plankLayer = engine::Group::create();
    state.world.blockLayer = engine::Group::create();
    // The plank layer goes in first: the index 4 for the block layer counts on it standing at 3.
    state.world.drawingScreen->insertAt(3, state.world.plankLayer);
    state.world.drawingScreen->insertAt(4, state.world.blockLayer);
}

}  // namespace

double CampCameraOffset(const GameScreen& screen) {
    const auto& barbarians = screen.state().scene.levelData->barbarian;
    if (!barbarians || barbarians->empty()) return 0;
    // A first barbarian at y = 800 gives 90, one at 600 gives 0: the camera goes down for a low
    // camp but not up for a high one.
    return std::max(0.0, barbarians->front().y - CAMP_VIEW_Y);
}

bool SimMode(GameScreen& screen, ui::ButtonEvent& event) {
    GameState& state = screen.state();
    ToolbarButtons& toolbar = state.toolbar.buttons;
    if (event.phase != ui::ButtonPhase::Release || !toolbar.startButton.isActive) return true;
    engine::Engine& engine = screen.engine();

    CancelScout(screen);
    // Seen once, the attack needs no hint.
    RemoveFireHint(state);
    state.sim.simStopped = false;
    state.sim.damageCounts = false;
    RemoveOverlapped(screen);
    RemoveRotationHandle(state);
    // A camera move home still under way would go on shifting the drawing screen during the new
    // run.
    CancelTransition(engine, state.sim.stopCameraTransition);
    // A stop's pause still pending would freeze the new run's world.
    CancelTimer(engine, state.sim.stopNotifyTimer);

    toolbar.startButton.isActive = false;
    toolbar.returnButton.isActive = false;
    engine.setShownPhase("attack");
    // Must come before currentTool becomes SIM_MODE, or previousTool would hold that instead of
    // the player's tool.
    state.editing.previousTool = state.editing.currentTool;
    PlayClick(engine.audio(), screen.globals());

    SlideControlsAway(screen);
    state.editing.currentTool = SIM_MODE;
    // Saved before the bodies are made, so the record holds the castle whole and StopSimMode can
    // load it again after the attack has broken it.
    SaveBothRecords(screen.engine().store(), ConstructionOf(state));

    state.world.gridLayer->isVisible = false;
    state.world.drawingScreen->setReferencePoint(0, 0);
    state.camera.zoomFactor = SIM_ZOOM;
    state.world.backgroundGroup->zoom = SIM_BACKGROUND_ZOOM;

    if (!state.sim.world) state.sim.world = std::make_unique<engine::PhysicsWorld>(engine);
    // The world is kept from run to run and may have been left paused by StopNotify.
    state.sim.world->start();
    AddToPhysics(screen);
    // The castle's damage and fragments wait hidden until the hits show them, and a figure's marker until it
    // falls: decoded now, the frames of the hits do not wait on the files.
    const WorldLayers& world = state.world;
    std::vector<std::string> hidden;
    for (const engine::GroupPtr& layer : {world.plankLayer, world.spareLayer, world.blockLayer, world.topSpareLayer}) {
        for (std::string& file : engine::picturesIn(*layer)) hidden.push_back(std::move(file));
    }
    for (const Character& figure : world.characters) hidden.push_back(FallMarkerPicture(figure.myName));
    engine.pictures().prefetch(hidden);

    // The wait of 1000 ms outlasts the controls' 600 ms slide, and the camera then takes 500 ms,
    // so the attack begins about 1500 ms after the button's release.
    state.sim.startCameraTimer = screen.levelScope().performWithDelay(START_CAMERA_WAIT_MS, [&screen] {
        screen.state().sim.startCameraTimer.reset();
        MoveCameraToCamp(screen);
    });
    return true;
}

void SimTransitionNotify(GameScreen& screen) {
    GameState& state = screen.state();
    ToolbarButtons& toolbar = state.toolbar.buttons;
    // The stop button wakes after the start timer and the camera move have finished, which is why
    // StopSimMode cancels neither.
    toolbar.stopButton.isActive = true;
    // Set before the launch, so that even the first hits count; what the castle took while
    // settling did not.
    state.sim.damageCounts = true;
    LaunchAttack(screen);
    Slide(screen.levelScope(), toolbar.stopButton.button, kStopButtonSlideMs, {},
          BoundsHeight(toolbar.stopButton.button) / 2);
    ShowAttackControls(screen);
}

bool StopSimMode(GameScreen& screen, ui::ButtonEvent& event) {
    GameState& state = screen.state();
    ToolbarButtons& toolbar = state.toolbar.buttons;
    if (event.phase != ui::ButtonPhase::Release || !toolbar.stopButton.isActive) return true;
    engine::Engine& engine = screen.engine();

    state.sim.simStopped = true;
    // The next attack has yet to end.
    state.outcome.levelWon.reset();
    toolbar.stopButton.isActive = false;
    toolbar.startButton.isActive = true;
    toolbar.returnButton.isActive = true;
    engine.setShownPhase("build view");
    // Also from a pause: what follows needs the frames running.
    EndAttackControls(screen);

    StopAttack(screen);
    removeWeapon(screen);
    PlayClick(engine.audio(), screen.globals());

    ClearPhysics(screen);
    // ClearPhysics has set the world running, so the pause is scheduled after it; a new start
    // within these 500 ms cancels it.
    ScheduleStopNotify(screen, STOP_NOTIFY_MS);

    SlideControlsHome(screen);
    MoveCameraHome(screen);

    state.world.gridLayer->isVisible = true;
    state.editing.currentTool = NO_TOOL;
    // The layers are replaced before the saved castle is loaded; the other way round the loaded
    // pieces would go with the old layers.
    ReplaceConstructionLayers(state);
    if (state.world.barbarianCamp) state.world.barbarianCamp->isVisible = true;

    LoadLevelDataForUndo(screen.engine().store(), ConstructionOf(state), true);
    LoadCharacters(state);
    UpdateBuildIconStatus(state);
    return true;
}

void StopNotify(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    if (sim.world) sim.world->pause();
}

void ScheduleStopNotify(GameScreen& screen, double delayMs) {
    SimState& sim = screen.state().sim;
    // At most one pause is pending and the latest call wins: 200 ms asked for while a 500 ms wait
    // is running counts from now.
    CancelTimer(screen.engine(), sim.stopNotifyTimer);
    sim.stopNotifyTimer = screen.levelScope().performWithDelay(delayMs, [&screen] {
        screen.state().sim.stopNotifyTimer.reset();
        StopNotify(screen);
    });
}

void ClearPhysics(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    if (sim.world) sim.world->start();
    RemoveSensors(screen);
    ClearWeapon(screen);
    ClearWood(screen);
    ClearStones(screen);
    ClearCharacters(screen.state());
    ClearAttackMarks(screen.state().marks);
    // The pieces' pictures stay for whoever clears their layers; their bodies go now, joints with them.
    for (const engine::BodyPtr& body : sim.runBodies) body->remove();
    // The ground's bodies are kept in a list of their own, so they stay in the world for the next
    // run.
    sim.runBodies.clear();
    sim.castle.clear();
}

}  // namespace zorvath
