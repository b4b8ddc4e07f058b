#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/Globals.h"
#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Launcher.h"
#include "engine/runtime/Scope.h"
#include "game/scene/GameScreen.h"
#include "menus/LevelsScreen.h"
#include "social/SocialShare.h"
#include "ui/Button.h"

namespace zorvath {

// The game as a whole: the start-up, the music loop, the switches between the level list and the game screen,
// the exit dialog. It owns the screen stack, the two whole screens and the state they share.
class Application {
public:
    // Builds the game on a ready engine. `configuration` carries the start-up switches (enableAllLevels,
    // infiniteMaterial, isAmazon); the rest of Globals is set here, the links from the context's
    // configuration file, whose bad lines are logged.
    static std::shared_ptr<Application> start(engine::Engine& engine, const engine::LaunchContext& context,
                                              Globals configuration = {});

    Application(engine::Engine& engine, Globals configuration);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Screen flow.
    bool OpenLevel(ui::ButtonEvent& event);
    void GameScreenLoaded();
    void ReturnToLevels();
    void LevelsScreenLoaded();

    // Music and the audio switch.
    void MusicTimer();
    bool SetAudio(engine::TouchEvent& event);

    void ShowExitConfirmation();
    void ExitConfirmDialog(int buttonIndex);
    // The game is closing (the window, the session, the exit dialog): the open level keeps its construction,
    // as the return button would keep it.
    void SaveBeforeQuitting();

    const Globals& globals() const { return globals_; }
    ScreenStack& screens() { return screens_; }
    menus::LevelsScreen& levels() { return *levels_; }
    GameScreen& gameScreen() { return *gameScreen_; }
    // What the level-complete screen's share button calls on.
    social::SocialShare& sharing() { return sharing_; }
    // Null while the game screen is shown.
    const std::shared_ptr<menus::LevelsScreenGroup>& levelsScreen() const { return levels_->group(); }
    const engine::GroupPtr& gameScreenRoot() const { return gameScreenRoot_; }
    const engine::DisplayPtr& touchBlocker() const { return touchBlocker_; }
    bool musicStopped() const { return musicStopped_; }
    int musicChannel() const { return musicChannel_; }
    bool musicGapPending() const;
    // "levels" or "game".
    std::string screenName() const { return screens_.name(); }

private:
    void main();
    void MusicFinished(unsigned play);
    void stopMusic();
    void raiseTouchBlocker();
    void dropTouchBlocker();
    void addDumpSections();

    engine::Engine& engine_;
    Globals globals_;
    ScreenStack screens_;
    std::shared_ptr<menus::LevelsScreen> levels_;
    std::shared_ptr<GameScreen> gameScreen_;
    social::SocialShare sharing_;

    engine::GroupPtr gameScreenRoot_;
    engine::DisplayPtr touchBlocker_;

    int musicChannel_ = 0;
    std::optional<engine::TimerId> musicGapTimer_;
    bool musicStopped_ = false;
    // Counts plays, so that the end of a play that was replaced cannot schedule a restart.
    unsigned musicPlay_ = 0;
    // Last, so that it goes first: what it registered refers to everything above.
    engine::Scope scope_;
};

}  // namespace zorvath
