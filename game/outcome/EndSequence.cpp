/*
 * Decides whether the siege goes on with another shot or is over, and runs the ending. ShowAll
 * winds down the attack and moves the world out to the overview; when that move completes,
 * ShowAllNotify adds the reactions at the camp, the sound and the snapshot, and after a delay
 * LevelCompleteTimer loads the closing screen. The result travels in `state.outcome.levelWon`,
 * which must be set before ShowAll, since the later steps read it and take an empty value as a
 * loss.
 */
#include "game/outcome/EndSequence.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "common/Sounds.h"
#include "engine/runtime/Log.h"
#include "engine/sprite/Sprite.h"
#include "game/outcome/Kingdom.h"
#include "game/outcome/LevelCompleteScreen.h"
#include "game/outcome/Overview.h"
#include "game/outcome/ScoreLabels.h"
#include "game/scene/FrameSheets.h"
#include "game/scene/GameScreen.h"
#include "game/siege/Camp.h"
#include "game/siege/Shot.h"
#include "game/sim/AddToPhysics.h"
#include "game/sim/AttackSpeed.h"
#include "game/sim/SimMode.h"

namespace zorvath {

namespace {

constexpr double kStopButtonSlideMs = 100;
constexpr double kRollDownWidth = 250;
constexpr double kRollDownHeight = 280;
constexpr const char* kRollDownPicture = "RollDown_01.png";
// The barbarians who react at the camp, each a sheet of either mood.
constexpr std::array<std::string_view, 3> kReactingBarbarians{"Viking1", "Viking2", "Viking4"};

// One of the three barbarians, its feet on the camp's line, centred at `x`.
void AddBarbarian(GameScreen& screen, const BarbarianSheet& kind, double x, double footY) {
    Outcome<FrameTable> table = loadBarbarianTable(screen.engine().paths().assetsDir, kind.stem);
    if (!table.ok()) {
        // A sheet that fails to load costs only this figure; the rest of the end view goes on.
        engine::logError(table.error());
        return;
    }
    auto sheet = SheetFromTable(table.value(), kind.sequence);
    auto sprite = engine::Sprite::create(screen.engine().sprites(), sheet);
    sprite->prepare(std::string(kind.sequence.name));
    sprite->setScale(BARBARIAN_REACTION_SCALE);
    sprite->x = x;
    // The sprite is placed by its centre, so it is raised by half its drawn height: a source
    // height of 200 at scale 0.5 would lift it by 50.
    sprite->y = footY - BARBARIAN_SOURCE_HEIGHT * BARBARIAN_REACTION_SCALE / 2;
    screen.state().outcome.outcomeGroup->insert(sprite);
    sprite->play();
}

const BarbarianSheet& Sheet(std::string_view stem) {
    for (const BarbarianSheet& sheet : BARBARIAN_SHEETS) {
        if (sheet.stem == stem) return sheet;
    }
    // An unknown stem falls back to the first sheet, so the table must not be empty.
    return BARBARIAN_SHEETS.front();
}

// The barbarians cheer a fallen kingdom and sulk at one that held.
const BarbarianSheet& Reacting(std::size_t barbarian, bool won) {
    // Barbarian 0 gives "Viking1_Sad" after a win and "Viking1_Happy" after a loss. The joined
    // string lasts only for the lookup, but the returned reference points into the sheet table.
    // The index is not checked and must be below 3.
    return Sheet(std::string(kReactingBarbarians[barbarian]) + (won ? "_Sad" : "_Happy"));
}

// The end view's largest pictures, decoded while the world moves out to show it.
void PrefetchEndView(GameScreen& screen, bool won) {
    std::vector<std::string> pictures{kRollDownPicture};
    for (std::size_t i = 0; i < kReactingBarbarians.size(); ++i) {
        Outcome<FrameTable> table = loadBarbarianTable(screen.engine().paths().assetsDir, Reacting(i, won).stem);
        // A failure is passed over quietly here, because AddBarbarian loads the same table again
        // and logs the error.
        if (table.ok()) pictures.push_back(table.value().sheet);
    }
    screen.engine().pictures().prefetch(pictures);
}

}  // namespace

void resumeAfterLoading(GameScreen& screen) {
    GameState& state = screen.state();
    // A stopped run must neither fire again nor be given a result.
    if (state.sim.simStopped) return;
    // Tested before the remaining shots, so a kingdom brought down by the very last shot still
    // counts as lost.
    if (!IsKing_QueenAlive(state.world.characters).stands) {
        state.outcome.levelWon = false;
        ShowAll(screen);
    } else if (state.siege.weaponIndex <= int(state.scene.levelData->armory.size())) {
        // With five entries in the armory, a weapon index of 5 still fires and 6 ends the attack
        // as a win.
        FireNextShot(screen);
    } else {
        state.outcome.levelWon = true;
        ShowAll(screen);
    }
}

void ShowAll(GameScreen& screen) {
    GameState& state = screen.state();
    PrefetchEndView(screen, state.outcome.levelWon.value_or(false));
    DecodeLevelCompleteAhead(screen, state.outcome.levelWon.value_or(false));
    screen.engine().setShownPhase("end view");
    // What follows runs at its own pace, whatever the attack's was.
    EndAttackControls(screen);
    RemoveSensors(screen);
    ScheduleStopNotify(screen, LEAVE_NOTIFY_MS);
    // It stays active: trying again stops the run through it.
    const auto& stop = state.toolbar.buttons.stopButton.button;
    engine::TransitionSpec away;
    away.time = kStopButtonSlideMs;
    away.easing = engine::Easing::Linear;
    // Negative y is upwards, and twice the height clears the screen's edge with room to spare: a
    // button 60 high goes to -120.
    away.y = -2 * stop->contentBounds().height();
    screen.levelScope().transitionTo(stop, std::move(away));

    // The camera takes its final zoom at once, while the groups drawn below reach it only over the
    // length of the move.
    state.camera.zoomFactor = OVERVIEW_ZOOM;
    state.world.backgroundGroup->zoom = OVERVIEW_ZOOM;
    const WorldLayers& world = state.world;
    // Both groups get the same time and targets, so the scenery and the pieces arrive together.
    for (const engine::GroupPtr& group : {engine::GroupPtr(world.drawingScreen), engine::GroupPtr(world.backgroundGroup)}) {
        engine::TransitionSpec whole;
        whole.time = OVERVIEW_MOVE_MS;
        whole.x = 0;
        whole.y = 0;
        whole.xScale = OVERVIEW_X_SCALE;
        whole.yScale = OVERVIEW_ZOOM;
        // Only one of the two transitions carries the callback; on both, the end view would be
        // built twice.
        if (group == state.world.drawingScreen) whole.onComplete = [&screen] { ShowAllNotify(screen); };
        screen.levelScope().transitionTo(group, std::move(whole));
    }
}

void ShowAllNotify(GameScreen& screen) {
    GameState& state = screen.state();
    const bool won = state.outcome.levelWon.value_or(false);
    // The level must have at least one camp point, as nothing here checks for it.
    const LevelPoint camp = state.scene.levelData->barbarian->front();
    state.world.barbarianCamp->isVisible = false;
    // AddBarbarian inserts into this group, so it has to exist before the calls below. Being
    // inside the drawing screen, its contents use world coordinates and shrink with the overview.
    state.outcome.outcomeGroup = engine::Group::create();
    state.world.drawingScreen->insert(state.outcome.outcomeGroup);

    auto rollDown = engine::Image::create(kRollDownPicture, kRollDownWidth, kRollDownHeight);
    rollDown->x = camp.x;
    // Raised by half its height so that its lower edge rests on the camp's line: for a camp at y
    // 600 the centre is at 460.
    rollDown->y = camp.y - kRollDownHeight / 2;
    state.outcome.outcomeGroup->insert(rollDown);
    AddBarbarian(screen, Reacting(0, won), camp.x + SIEGE_ENGINE_WIDTH / 2, camp.y);
    AddBarbarian(screen, Reacting(1, won), camp.x - SIEGE_ENGINE_WIDTH / 2 - BARBARIAN_SOURCE_WIDTH / 4.0, camp.y);
    AddBarbarian(screen, Reacting(2, won), camp.x - SIEGE_ENGINE_WIDTH / 2 + 0.3 * BARBARIAN_SOURCE_WIDTH, camp.y);

    if (won) DisplayScore(screen);
    PlaySound(screen.engine().audio(), screen.globals(), won ? "fanfare.mp3" : "barbarians.mp3");
    screen.levelScope().performWithDelay(LEVEL_COMPLETE_DELAY_MS, [&screen] { LevelCompleteTimer(screen); });
    // Asked for after the outcome group is filled, so the reactions belong to the captured scene.
    // A failed write is only logged, and the closing screen's delay does not wait for it.
    screen.engine().captureToDocuments(*state.world.gameScreenGroup, SNAPSHOT_FILE, [](bool written) {
        if (!written) engine::logError("The snapshot of the level could not be written to the documents folder.");
    });
}

void LevelCompleteTimer(GameScreen& screen) {
    LoadLevelCompleteScreen(screen, screen.state().outcome.levelWon.value_or(false));
}

}  // namespace zorvath
