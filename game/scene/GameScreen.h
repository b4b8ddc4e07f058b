#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/Globals.h"
#include "common/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scope.h"
#include "game/scene/GameState.h"
#include "game/world/GameContext.h"
#include "ui/Button.h"

namespace zorvath {

// The largest pictures a level shows: its region's backdrop and its own terrain.
struct LevelPictures {
    std::string background, terrain;
};

// The game screen: one level's scene, built and then besieged. Owned by the application; its state is
// shared by the screen's parts through `state()`. On the screen stack once the level's screen has taken over.
class GameScreen : public Screen {
public:
    // Level files ("Scene01.svg"...) are read from `levelsDir`, the assets folder when it is empty.
    // `returnToLevels` takes the player back to the level list once the screen has cleared itself.
    GameScreen(engine::Engine& engine, const Globals& globals, std::function<void()> returnToLevels,
               std::string levelsDir = {});
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    std::string name() const override { return "game"; }
    // Android's back key does nothing here, and not the system's back action either.
    bool input(const engine::KeyEvent& key) override;
    // A window above (the controls) takes the keys and the wheel, and pauses the attack.
    void setCovered(bool covered) override;
    bool covered() const { return covered_; }
    // For the screen's whole life; it hears nothing while covered.
    void addKeyListener(std::function<bool(const engine::KeyEvent&)> listener);
    nlohmann::json dump() const override;

    // Builds the level's screen at the origin, on top of the stage, and starts the opening camera move.
    // Returns its root group; null when the level file does not load, and then `loadError()` says why.
    engine::GroupPtr LoadLevel(int level, int region);
    static LevelPictures PicturesOf(int level, int region);
    // The largest pictures of the level's first frame, decoded from now on, off the frame loop.
    void PrefetchLevel(int level, int region);
    const std::string& loadError() const { return loadError_; }
    // Removes the level's screen and forgets everything about the level.
    void ClearLevel();
    // Hands the player back to the level list; the screen has cleared itself first.
    void ReturnToLevels() { returnToLevels_(); }
    // Where the build half hands over to the attack and the siege to the end of the attack: the two halves
    // never call each other's way back.
    bool StartAttack(ui::ButtonEvent& event);
    bool StopAttack(ui::ButtonEvent& event);
    bool ChangeAttackSpeed(ui::ButtonEvent& event);
    // The toolbar's spyglass: a look at the camp and back.
    bool Scout(ui::ButtonEvent& event);
    // The slow-motion button, held.
    bool SlowAttack(ui::ButtonEvent& event);
    // Leaving the level: the world's bodies go, and the world pauses soon after.
    void ClearAttack();
    // A shot is over and the camera is back: the next shot, or the end of the attack.
    void AfterShot();
    // Posts the won level's snapshot through the sharing module, which the application hands over at start-up
    // (the game screen knows nothing of it). Without one, the share button does nothing.
    void setSharePhotoOnFB(std::function<void(int level)> share) { sharePhotoOnFB_ = std::move(share); }
    void SharePhotoOnFB(int level) {
        if (sharePhotoOnFB_) sharePhotoOnFB_(level);
    }

    GameState& state() { return *state_; }
    const GameState& state() const { return *state_; }
    engine::Engine& engine() { return engine_; }
    // The engine, the globals, the two scopes and the usable screen, for the parts that take no more.
    const GameContext& context() const { return context_; }
    // What lives as long as the screen (its key, zoom and dump registrations) and what lives as long as the
    // open level (its timers, transitions and frame listeners): each cancelled in one call when it ends.
    engine::Scope& screenScope() { return screenScope_; }
    engine::Scope& levelScope() { return levelScope_; }
    const Globals& globals() const { return globals_; }
    // The usable screen: the bottom edge is raised on a Kindle Fire.
    double screenWidth() const { return screenWidth_; }
    double screenHeight() const { return screenHeight_; }

private:
    void InitDataStructs();
    void CountMaterial();
    void LoadPictures(const LevelPictures& pictures);
    void DrawRestrictLine();
    void FrameLoadingView();
    void StartOpeningMove();
    void InitialTransitionNotify();

    engine::Engine& engine_;
    const Globals& globals_;
    std::function<void()> returnToLevels_;
    std::function<void(int)> sharePhotoOnFB_;
    std::string levelsDir_;
    double screenWidth_;
    double screenHeight_;
    std::shared_ptr<GameState> state_;
    std::string loadError_;
    // Last, so that they go first: nothing they registered runs on a screen being taken apart.
    engine::Scope screenScope_;
    bool covered_ = false;
    engine::Scope levelScope_;
    GameContext context_;
};

// The level file's name: "Scene" and the level number in two digits.
std::string LevelFileStem(int level);
// The backdrop picture of the region's levels.
std::string BackdropOf(int region);

}  // namespace zorvath
