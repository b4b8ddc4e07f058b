/*
 * Carries the player away from the end of an attack: back to building, to the level list, on to
 * the next level or out to a web page. Handlers ignore phases other than release. The paths that
 * leave a level take down the outcome screens first, then clear the physics and schedule the stop
 * notice, and only then clear or replace the level. NextLevelFrom decides where to go from plain
 * numbers alone, and ToNextLevel carries the decision out.
 */
#include "game/outcome/OutcomeButtons.h"

#include "common/Levels.h"
#include "common/ProgressStore.h"
#include "game/outcome/PromoScreen.h"
#include "game/outcome/ScoreLabels.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/GameScreen.h"
#include "game/sim/SimMode.h"

namespace zorvath {

namespace {

bool Released(const ui::ButtonEvent& event) { return event.phase == ui::ButtonPhase::Release; }

// Takes the caller's own pointer and empties it, so an absent group or a second call does nothing.
void RemoveGroup(engine::GroupPtr& group) {
    if (group) group->removeSelf();
    group = nullptr;
}

void LeaveForLevelList(GameScreen& screen) {
    RemoveOutcomeScreens(screen);
    ClearPhysics(screen);
    ScheduleStopNotify(screen, LEAVE_NOTIFY_MS);
    screen.ClearLevel();
    screen.ReturnToLevels();
}

}  // namespace

// Leaves the promotion screen alone, which is why LoadLevelsScreen removes that one itself first.
void RemoveOutcomeScreens(GameScreen& screen) {
    OutcomeState& outcome = screen.state().outcome;
    RemoveScoreLabels(screen);
    RemoveGroup(outcome.outcomeGroup);
    RemoveGroup(outcome.levelCompleteScreen);
    outcome.focus.reset();
}

bool RetryMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (!Released(event)) return true;
    RemoveOutcomeScreens(screen);
    return StopSimMode(screen, event);
}

bool ReturnModeSim(GameScreen& screen, ui::ButtonEvent& event) {
    if (Released(event)) LeaveForLevelList(screen);
    return true;
}

bool LoadLevelsScreen(GameScreen& screen, ui::ButtonEvent& event) {
    if (!Released(event)) return true;
    RemovePromoScreen(screen);
    LeaveForLevelList(screen);
    return true;
}

NextLevelStep NextLevelFrom(int level, int region, int maxLevels, bool regionSaved) {
    // Tested before the region, so the last level leads to the promotion even when its region is
    // not saved.
    if (level >= maxLevels) return {NextLevelStep::Kind::Promotion, level, region};
    const int next = level + 1;
    // Regions count from 0 and levels from 1. If a region had ten levels, level 10 of region 0
    // would lead to 11 > 10 and need the region saved; level 9 would not.
    if (next > LEVELS_PER_REGION * (region + 1)) {
        if (!regionSaved) return {NextLevelStep::Kind::RegionLocked, level, region};
        ++region;
    }
    return {NextLevelStep::Kind::Level, next, region};
}

std::string RegionLockedMessage(int region) {
    const auto name = [](int r) {
        // The sign is checked before the cast, since a negative number would turn into a huge
        // index. A region past the list is named by its number.
        return r >= 0 && std::size_t(r) < regionnames.size() ? std::string(regionnames[std::size_t(r)])
                                                             : "region " + std::to_string(r);
    };
    return "You may not proceed to " + name(region + 1) + " until all parts of " + name(region) +
           " have been saved from the barbarian onslaught!";
}

bool IsCurrentRegionSaved(GameScreen& screen) {
    return IsRegionSaved(screen.engine().store(), screen.state().scene.currentRegion);
}

bool ToNextLevel(GameScreen& screen, ui::ButtonEvent& event) {
    if (!Released(event)) return true;
    GameState& state = screen.state();
    const int level = state.scene.currentLevel;
    const int region = state.scene.currentRegion;
    // The store is read only when the step crosses a region's end; otherwise false is passed, and
    // NextLevelFrom does not look at it.
    const bool leavesRegion = level + 1 > LEVELS_PER_REGION * (region + 1);
    const NextLevelStep step =
        NextLevelFrom(level, region, MAX_LEVELS, leavesRegion && IsCurrentRegionSaved(screen));
    switch (step.kind) {
        case NextLevelStep::Kind::Promotion:
            ShowPromoScreen(screen);
            return true;
        case NextLevelStep::Kind::RegionLocked:
            screen.engine().alerts().show("Zorvath", RegionLockedMessage(region), {"OK"}, {});
            return true;
        case NextLevelStep::Kind::Level: break;
    }
    RemoveOutcomeScreens(screen);
    // Uses the number copied before loading, so the record deleted belongs to the level being
    // left.
    screen.engine().store().deleteBox(TempRecordName(level));
    ClearPhysics(screen);
    ScheduleStopNotify(screen, LEAVE_NOTIFY_MS);
    if (!screen.LoadLevel(step.level, step.region)) {
        // The old level is gone with the load: the player is told why and goes back to the list.
        screen.engine().alerts().show("Zorvath", screen.loadError(), {"OK"}, {});
        screen.ReturnToLevels();
    }
    return true;
}

bool ToFaceBook(GameScreen& screen, ui::ButtonEvent& event) {
    if (Released(event)) screen.engine().urls().open(screen.globals().config.gameFBPage);
    return true;
}

bool ShareScoreOnFB(GameScreen& screen, ui::ButtonEvent& event) {
    if (Released(event)) screen.SharePhotoOnFB(screen.state().scene.currentLevel);
    return true;
}

}  // namespace zorvath
