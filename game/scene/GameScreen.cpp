/*
 * Builds a level from its file, opens it with a camera move and takes it down again. LoadLevel
 * clears the old level, parses the new one, then fills the state in a fixed order: groups,
 * material, pictures, figures, camp, restrict line. FrameLoadingView and StartOpeningMove then set
 * the camera going, and InitialTransitionNotify hands the screen to the player when the move ends;
 * until then `isScreenReady` is false. The parts share one GameState. Listeners for the whole
 * screen go in `screenScope_`, timers and transitions of the level in `levelScope_`.
 */
#include "game/scene/GameScreen.h"

#include <filesystem>
#include <vector>

#include "common/Globals.h"
#include "common/Layout.h"
#include "common/Levels.h"
#include "common/PadText.h"
#include "game/pieces/PieceKinds.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Shapes.h"
#include "game/editor/CastleClipboard.h"
#include "game/editor/EditorKeys.h"
#include "game/editor/Undo.h"
#include "game/outcome/EndSequence.h"
#include "game/outcome/OutcomeKeys.h"
#include "game/records/SavedConstruction.h"
#include "game/siege/Camp.h"
#include "game/scene/Figures.h"
#include "game/scene/GameScreenDump.h"
#include "game/scene/GridPicture.h"
#include "game/scene/Ground.h"
#include "game/scene/Scouting.h"
#include "game/sim/AttackSpeed.h"
#include "game/sim/SimMode.h"
#include "game/toolbar/Toolbar.h"
#include "game/touch/Touch.h"
#include "game/touch/TouchDesktop.h"
#include "game/view/Camera.h"
#include "game/view/ScreenToWorld.h"
#include "level/SVGParser.h"

namespace zorvath {

namespace {

constexpr double kRestrictLineMargin = 200;
constexpr double kRestrictLineWidth = 5;
// Red and plain to see: nothing is built left of it.
constexpr double kRestrictLineAlpha = 0.6;
constexpr double kGridAlpha = 0.25;

// Pictures are placed by their centre, so half the world's width and height puts the top left
// corner at the origin.
std::shared_ptr<engine::Image> WorldPicture(const std::string& file) {
    auto picture = engine::Image::create(file, WORLD_WIDTH, WORLD_HEIGHT);
    picture->x = WORLD_WIDTH / 2;
    picture->y = WORLD_HEIGHT / 2;
    return picture;
}

}  // namespace

std::string LevelFileStem(int level) { return "Scene" + padzero(level, 2); }

// `region` indexes the table directly, so callers keep it from 0 to MAX_REGIONS - 1; LoadLevel
// checks this before it asks for any picture.
std::string BackdropOf(int region) { return std::string(regionslist[std::size_t(region)]) + "_BG.jpg"; }

GameScreen::GameScreen(engine::Engine& engine, const Globals& globals, std::function<void()> returnToLevels,
                       std::string levelsDir)
    : engine_(engine),
      globals_(globals),
      returnToLevels_(std::move(returnToLevels)),
      levelsDir_(levelsDir.empty() ? engine.paths().assetsDir : std::move(levelsDir)),
      screenWidth_(CONTENT_WIDTH),
      screenHeight_(globals.isKF ? CONTENT_HEIGHT - KF_RAISE : CONTENT_HEIGHT),
      state_(std::make_shared<GameState>()),
      screenScope_(engine),
      levelScope_(engine),
      context_{engine_, globals_, screenScope_, levelScope_, screenWidth_, screenHeight_} {
    // Two fingers pinch-zoom the world.
    engine_.stage().setMultitouch(true);
    screenScope_.addDumpSection("game", [this] { return dump(); });
    AddUndoShortcut(*this);
    AddCastleCodeShortcuts(*this);
    // Before the return shortcut, which takes every Escape on the level.
    AddOutcomeKeys(*this);
    AddReturnShortcut(*this);
    // This pointer looks at `scene` but shares ownership of the whole GameState, so the state
    // lives as long as the dump registration. It stays valid from level to level because
    // ClearLevel overwrites the state in place.
    AddRecordsDump(screenScope_, std::shared_ptr<const SceneState>(state_, &state_->scene));
    AddDesktopControls(*this);
    AddEditorKeys(*this);
    AddAttackSpeedKeys(*this);
    AddScoutKey(*this);
    // The backdrops are the largest pictures of a level's first frame, the same for all the levels of a
    // region: decoded while the level list is up.
    std::vector<std::string> backdrops;
    for (int region = 0; region < MAX_REGIONS; ++region) backdrops.push_back(BackdropOf(region));
    engine_.pictures().prefetch(backdrops);
}

// The body runs before any member is destroyed, so the state and both scopes are still usable
// here.
GameScreen::~GameScreen() { ClearLevel(); }

bool GameScreen::input(const engine::KeyEvent& key) {
    return key.keyName == "back" && engine_.device().platformName == ANDROID_PLATFORM;
}

// Uncovering only lets keys through again; nothing here resumes the attack that covering paused.
void GameScreen::setCovered(bool covered) {
    covered_ = covered;
    if (covered) PauseAttack(*this);
}

void GameScreen::addKeyListener(std::function<bool(const engine::KeyEvent&)> listener) {
    screenScope_.addKeyListener(
        [this, listener = std::move(listener)](const engine::KeyEvent& key) { return !covered_ && listener(key); });
}

nlohmann::json GameScreen::dump() const { return DumpGameScreen(*state_); }

bool GameScreen::StartAttack(ui::ButtonEvent& event) { return SimMode(*this, event); }
bool GameScreen::StopAttack(ui::ButtonEvent& event) { return StopSimMode(*this, event); }
bool GameScreen::ChangeAttackSpeed(ui::ButtonEvent& event) { return SpeedMode(*this, event); }
bool GameScreen::Scout(ui::ButtonEvent& event) { return ScoutMode(*this, event); }
bool GameScreen::SlowAttack(ui::ButtonEvent& event) { return SlowMotionMode(*this, event); }

void GameScreen::ClearAttack() {
    ClearPhysics(*this);
    ScheduleStopNotify(*this, LEAVE_NOTIFY_MS);
}

void GameScreen::AfterShot() { resumeAfterLoading(*this); }

engine::GroupPtr GameScreen::LoadLevel(int level, int region) {
    // The old level goes first, so after a failed load no level is open: the state is blank,
    // `levelData` is empty and only `loadError_` tells what happened.
    ClearLevel();
    loadError_.clear();
    if (region < 0 || region >= MAX_REGIONS) {
        loadError_ = "There is no region " + std::to_string(region) + ".";
        engine::logError(loadError_);
        return nullptr;
    }
    const std::string stem = LevelFileStem(level);
    // Asked for on the level button's press already; decoded meanwhile, while the level is read and built.
    PrefetchLevel(level, region);
    Outcome<LevelData> parsed = SVGParser::parseSVG((std::filesystem::path(levelsDir_) / (stem + ".svg")).string());
    if (!parsed.ok()) {
        loadError_ = parsed.error();
        engine::logError(loadError_);
        return nullptr;
    }
    state_->scene.isScreenReady = false;
    state_->scene.currentLevel = level;
    state_->scene.currentRegion = region;
    state_->editing.currentTool = NO_TOOL;
    state_->scene.region = std::string(regionslist[std::size_t(region)]);
    InitDataStructs();
    state_->scene.levelData = GameLevelData{std::move(parsed).value(), {}};
    // Needs `levelData`, and must come before `ConstructionOf` below passes `initialMaterial` on
    // to the undo records.
    CountMaterial();
    LoadPictures(PicturesOf(level, region));
    LoadGround(*state_);
    state_->camera.threshold = {0, 0};
    const Point centre = LoadCharacters(*state_);
    state_->scene.kingdomCenterX = centre.x;
    state_->scene.kingdomCenterY = centre.y;
    AddBarbarians(*this);
    LoadLevelDataForUndo(engine_.store(), ConstructionOf(*state_), false);
    // Measured from the first barbarian point, so the level must have one: a point at x = 300 puts
    // the line at x = 500.
    state_->scene.restrictLineX = state_->scene.levelData->barbarian->front().x + kRestrictLineMargin;
    DrawRestrictLine();
    DrawFireHint(*this);
    FrameLoadingView();
    StartOpeningMove();
    engine_.setShownPhase("build view");
    return state_->world.gameScreenGroup;
}

// Works with no level open too, since LoadLevel and the destructor call it regardless. Timers and
// transitions are cancelled before the groups go, because their callbacks reach into `state_` and
// would find null groups after the reset. The GameState object itself is kept and only its
// contents are replaced, so pointers shared with other parts still hold.
void GameScreen::ClearLevel() {
    // A level left while paused or fast must not leave the next screen so.
    ResetAttackSpeed(*this);
    levelScope_.cancelAll();
    ReleaseTouchInput(*this);
    if (state_->world.gameScreenGroup) state_->world.gameScreenGroup->removeSelf();
    *state_ = GameState{};
}

// The backdrop is inserted before the world and so lies behind it. The five layers made at the end
// have no parent yet: LoadPictures attaches them, once the terrain is in.
void GameScreen::InitDataStructs() {
    state_->world.gameScreenGroup = engine::Group::create();
    state_->world.gameScreenGroup->name = "gameScreen";
    state_->world.backgroundGroup = BackgroundGroup::create();
    state_->world.drawingScreen = WorldGroup::create();
    state_->world.gameScreenGroup->insert(state_->world.backgroundGroup);
    state_->world.gameScreenGroup->insert(state_->world.drawingScreen);
    engine_.stage().root()->insert(state_->world.gameScreenGroup);
    state_->world.gridLayer = engine::Group::create();
    state_->world.plankLayer = engine::Group::create();
    state_->world.spareLayer = engine::Group::create();
    state_->world.topSpareLayer = engine::Group::create();
    state_->world.blockLayer = engine::Group::create();
}

void GameScreen::CountMaterial() {
    GameLevelData& d = *state_->scene.levelData;
    // Ropes only add to the total: there is no rope tool.
    state_->budget.totalMaterial = PositiveTotal(d);
    // A kind whose counter is zero or less is not shown; a counter of 3 sets its flag.
    for (const PieceKind& kind : kPieceKinds) d.*kind.shown = d.*kind.counter > 0;
    state_->budget.initialMaterial = d;
}

// Takes its names from PicturesOf, as LoadLevel does, so the files decoded early are the very ones
// LoadPictures asks for.
void GameScreen::PrefetchLevel(int level, int region) {
    const LevelPictures pictures = PicturesOf(level, region);
    engine_.pictures().prefetch({pictures.terrain, pictures.background});
}

LevelPictures GameScreen::PicturesOf(int level, int region) { return {BackdropOf(region), LevelFileStem(level) + ".png"}; }

void GameScreen::LoadPictures(const LevelPictures& pictures) {
    state_->world.backgroundGroup->insert(WorldPicture(pictures.background));

    state_->world.terrainGroup = engine::Group::create();
    state_->world.terrainGroup->insert(WorldPicture(pictures.terrain));
    state_->world.drawingScreen->insert(state_->world.terrainGroup);
    // The order here is the drawing order over the terrain, from grid to top spares.
    // LoadCharacters later inserts its layer at a fixed index among these, so adding or moving a
    // layer shifts the figures' depth.
    const WorldLayers& world = state_->world;
    for (const engine::GroupPtr& layer :
         {world.gridLayer, world.plankLayer, world.spareLayer, world.blockLayer, world.topSpareLayer}) {
        state_->world.drawingScreen->insert(layer);
    }
    auto grid = GridPicture::create(WORLD_WIDTH, WORLD_HEIGHT);
    grid->x = WORLD_WIDTH / 2;
    grid->y = WORLD_HEIGHT / 2;
    grid->alpha = kGridAlpha;
    state_->world.gridLayer->insert(grid);
}

void GameScreen::DrawRestrictLine() {
    const double x = state_->scene.restrictLineX;
    auto line = engine::Line::create({{x, 0}, {x, WORLD_HEIGHT}}, kRestrictLineWidth);
    line->setColor(200, 40, 30);
    line->alpha = kRestrictLineAlpha;
    state_->world.gridLayer->insert(line);
}

// Loading shows the whole world's height; the opening move then closes in on the kingdom.
void GameScreen::FrameLoadingView() {
    // With the reference point at the origin, scaling keeps the top left corner in place and x = y
    // = 0 lines both groups up with the screen.
    state_->world.drawingScreen->setReferencePoint(0, 0);
    state_->world.backgroundGroup->setReferencePoint(0, 0);
    state_->world.backgroundGroup->setScale(LOADING_BACKGROUND_ZOOM);
    state_->world.backgroundGroup->x = state_->world.backgroundGroup->y = 0;
    state_->world.drawingScreen->setScale(LOADING_ZOOM);
    state_->world.drawingScreen->x = state_->world.drawingScreen->y = 0;
    state_->camera.zoomFactor = LOADING_ZOOM;

    const Point target = KingdomCameraTarget(state_->scene.kingdomCenterX, state_->scene.kingdomCenterY);
    state_->camera.xKingdom = target.x;
    state_->camera.yKingdom = target.y;
    // The build value is stored already, though the group still has the loading scale: the opening
    // move brings the scale to it.
    state_->world.backgroundGroup->zoom = BUILD_BACKGROUND_ZOOM;
}

// The target is worked out when the wait is over, with `zoomFactor` still at LOADING_ZOOM;
// InitialTransitionNotify changes it only after the move. Both transitions take the same time, so
// one `onComplete`, on the world, is enough. Leaving the level cancels the wait and the moves
// through `levelScope_`.
void GameScreen::StartOpeningMove() {
    levelScope_.performWithDelay(OPENING_WAIT_MS, [this] {
        // Converted at the loading scale, so the world travels further than the backdrop: a parallax.
        const CameraState& camera = state_->camera;
        const Point to = ConvertdrawingScreenToView(camera, state_->world, camera.xKingdom, camera.yKingdom);
        engine::TransitionSpec world;
        world.time = OPENING_MOVE_MS;
        world.xScale = world.yScale = BUILD_ZOOM;
        world.x = to.x;
        world.y = to.y;
        world.onComplete = [this] { InitialTransitionNotify(); };
        engine::TransitionSpec background;
        background.time = OPENING_MOVE_MS;
        background.xScale = background.yScale = BUILD_BACKGROUND_ZOOM;
        background.x = state_->camera.xKingdom;
        background.y = state_->camera.yKingdom;
        levelScope_.transitionTo(state_->world.drawingScreen, std::move(world));
        levelScope_.transitionTo(state_->world.backgroundGroup, std::move(background));
    });
}

// Touches reach the world only from here on, so the player cannot disturb the opening move. The
// listener sits on this level's own `drawingScreen`, which is made anew for the next level.
// `zoomFactor` now catches up with the scale the transition has reached.
void GameScreen::InitialTransitionNotify() {
    LoadBuildModeButtons(*this);
    UpdateBuildIconStatus(*state_);
    state_->world.drawingScreen->addTouchListener([this](engine::TouchEvent& event) { return HandleTouch(*this, event); });
    state_->camera.zoomFactor = BUILD_ZOOM;
    state_->scene.isScreenReady = true;
}

}  // namespace zorvath
