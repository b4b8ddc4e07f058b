/*
 * Starts the game, keeps its background music looping and moves the player between the level list
 * and the game screen. start() completes the globals before the constructor builds both screens
 * from them, then main() starts the music and pushes the list. A screen switch runs in stages: a
 * touch blocker goes up, the screen stack is swapped, and the completion of a transition takes the
 * blocker down. The music obeys two flags, one for the player's audio switch and one for stops,
 * and plays only while both allow it.
 */
#include "app/Application.h"

#include <sstream>

#include "common/GameAlertStyle.h"
#include "common/Globals.h"
#include "common/Layout.h"
#include "common/Log.h"
#include "common/Market.h"
#include "common/SaveFailureAlert.h"
#include "common/TouchBlocker.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Shapes.h"
#include "game/toolbar/Toolbar.h"

namespace zorvath {

using namespace engine;

namespace {

constexpr const char* kMusicFile = "background-music.mp3";
constexpr double kMusicVolume = 0.5;
constexpr double kMusicGapMs = 1000;
// Shared by both slides of the return, so the list arrives just as the game screen has left.
constexpr double kReturnMs = 400;

// Works on its own copy, and the device model overrides any isKF the caller passed in.
Globals forDevice(Globals globals, const Engine& engine) {
    globals.isKF = engine.device().model == KINDLE_FIRE_MODEL;
    return globals;
}

}  // namespace

std::shared_ptr<Application> Application::start(Engine& engine, const LaunchContext& context, Globals configuration) {
    std::vector<std::string> problems;
    configuration.config = ReadConfiguration(context.config, problems);
    for (const std::string& problem : problems) logError(problem);
    // Device pixels per content unit: 1920 pixels over a content width of 960 give 2. Set before
    // the Application is made, because its constructor logs the scales and hands the globals to
    // the screens.
    configuration.scaleX = context.options.width / engine.contentWidth();
    configuration.scaleY = context.options.height / engine.contentHeight();
    auto app = std::make_shared<Application>(engine, configuration);
    TellFailedSaves(engine);
    // The engine holds only a weak pointer, so the listener neither keeps the game alive nor
    // touches it once it is gone.
    engine.setQuitListener([app = std::weak_ptr<Application>(app)] {
        if (const auto a = app.lock()) a->SaveBeforeQuitting();
    });
    app->main();
    // Comes after main(), when the level list has already been pushed.
    if (!context.storeProblem.empty()) engine.alerts().show("Zorvath", context.storeProblem, {"OK"}, {});
    return app;
}

// isKF comes first: the screens fix their layout from it as they are made.
Application::Application(Engine& engine, Globals configuration)
    : engine_(engine), globals_(forDevice(configuration, engine)),
      screens_(engine),
      levels_(std::make_shared<menus::LevelsScreen>(
          engine, screens_, globals_,
          menus::LevelsScreenHooks{[this](ui::ButtonEvent& e) { return OpenLevel(e); },
                                   [this](TouchEvent& e) { return SetAudio(e); },
                                   [this] { ShowExitConfirmation(); }})),
      gameScreen_(std::make_shared<GameScreen>(engine, globals_, [this] { ReturnToLevels(); })),
      sharing_(engine, globals_), scope_(engine) {
    engine_.alertPanel().setStyle(GameAlertStyle(engine_));
    std::ostringstream scale;
    scale << "scaleX:" << globals_.scaleX << "\tscaleY:" << globals_.scaleY;
    Log(scale.str());
    gameScreen_->setSharePhotoOnFB([this](int level) { sharing_.SharePhotoOnFB(level); });
    addDumpSections();
    TellLinksThatDoNotOpen(engine_);
}

void Application::main() {
    MusicTimer();
    screens_.push(levels_);
    // After the game screen's own keys, which come first while its level is open and nothing covers it.
    scope_.addKeyListener([this](const engine::KeyEvent& e) {
        if (e.keyName != "f1" && e.keyName != "?") return screens_.input(e);
        // Only the first press, without Ctrl or Alt, opens the controls page. Repeats, releases
        // and those combinations are still consumed below and never reach the screen stack.
        if (e.phase == engine::KeyEvent::Phase::Down && !e.repeat && !e.ctrl && !e.alt) {
            levels_->OpenOptions(menus::OptionsWindow::Page::Controls);
        }
        return true;
    });
    if (levels_->group()->bShowHelp) levels_->StartHelpShow();
}

// --- music ---------------------------------------------------------------------------------------------

void Application::MusicTimer() {
    // Also reached from the gap timer itself, whose id is spent by then.
    musicGapTimer_.reset();
    if (musicStopped_ || !globals_.isAudioOn) return;
    const unsigned play = ++musicPlay_;
    // The completion carries the number of its own play. If play 3 is replaced by play 4, the late
    // end of 3 finds 3 != 4 in MusicFinished and does nothing.
    musicChannel_ = engine_.audio().playStream(kMusicFile, [this, play](bool) { MusicFinished(play); });
    if (musicChannel_ > 0) engine_.audio().setVolume(musicChannel_, kMusicVolume);
}

void Application::MusicFinished(unsigned play) {
    if (play != musicPlay_ || musicStopped_ || !globals_.isAudioOn) return;
    musicGapTimer_ = scope_.performWithDelay(kMusicGapMs, [this] { MusicTimer(); });
}

// musicStopped is set by the caller first, so the stop's own completion schedules nothing.
void Application::stopMusic() {
    if (musicChannel_ > 0) engine_.audio().stop(musicChannel_);
    // Covers a stop during the gap between two plays, when a timer is waiting to start the next
    // one.
    if (musicGapTimer_) engine_.timers().cancel(*musicGapTimer_);
    musicGapTimer_.reset();
}

// An id alone is not enough, so the engine is asked whether that timer is still waiting.
bool Application::musicGapPending() const { return musicGapTimer_ && engine_.timers().pending(*musicGapTimer_); }

bool Application::SetAudio(TouchEvent& event) {
    // Acts on the first phase only, so one touch flips the switch once; later phases are just
    // consumed.
    if (event.phase != TouchPhase::Began) return true;
    auto* audioSwitch = dynamic_cast<Group*>(event.target);
    if (audioSwitch == nullptr || audioSwitch->numChildren() < 2) return true;
    // Children count from 1: the first is the "on" picture, the second the "off" one.
    const DisplayPtr on = audioSwitch->child(1), off = audioSwitch->child(2);
    if (globals_.isAudioOn) {
        on->isVisible = false;
        off->isVisible = true;
        globals_.isAudioOn = false;
        musicStopped_ = true;
        stopMusic();
    } else {
        on->isVisible = true;
        off->isVisible = false;
        globals_.isAudioOn = true;
        musicStopped_ = false;
        MusicTimer();
    }
    return true;
}

// --- screen flow ---------------------------------------------------------------------------------------

// The screen being left takes no touch from here on: not a new one (the blocker lies over it) and not one
// already held on it, which is called off.
void Application::raiseTouchBlocker() {
    engine_.stage().cancelTouches();
    auto blocker = Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    blocker->x = CONTENT_WIDTH / 2;
    blocker->y = CONTENT_HEIGHT / 2;
    // The last value is the alpha: at 0 the blocker is invisible and the screens show through.
    blocker->setFillColor(125, 125, 125, 0);
    blocker->addTouchListener(NoResponseEvent);
    blocker->name = "touchBlocker";
    engine_.stage().root()->insert(blocker);
    touchBlocker_ = blocker;
}

void Application::dropTouchBlocker() {
    if (touchBlocker_) touchBlocker_->removeSelf();
    touchBlocker_.reset();
}

bool Application::OpenLevel(ui::ButtonEvent& event) {
    // A missing id reads as -1, so it is consumed like zero or a negative id. Below this line the
    // id can be dereferenced.
    if (event.id.value_or(-1) <= 0) return true;
    // While the finger is down.
    if (event.phase == ui::ButtonPhase::Press) gameScreen_->PrefetchLevel(*event.id, 0);
    if (event.phase != ui::ButtonPhase::Release) return true;
    // A second finger's release on another level button, once this switch is under way.
    if (touchBlocker_) return true;
    musicStopped_ = true;
    stopMusic();
    raiseTouchBlocker();

    gameScreenRoot_ = gameScreen_->LoadLevel(*event.id, 0);
    if (!gameScreenRoot_) {
        // The level list stays; the player is told why.
        dropTouchBlocker();
        // Cleared before MusicTimer(), which would otherwise return at its first check.
        musicStopped_ = false;
        MusicTimer();
        engine_.alerts().show("Zorvath", gameScreen_->loadError(), {"OK"}, {});
        return true;
    }
    if (gameScreenRoot_->parent() == nullptr) engine_.stage().root()->insert(gameScreenRoot_);

    TransitionSpec away;
    // No visible slide, but the transition's completion still drives the rest of the switch.
    away.time = 0;
    away.easing = Easing::Linear;
    // 1.5 * 640 = 960 units down, past the bottom edge of the content.
    away.y = 1.5 * CONTENT_HEIGHT;
    away.onComplete = [this] { GameScreenLoaded(); };
    scope_.transitionTo(levels_->group(), away);

    TransitionSpec in;
    in.time = 0;
    in.easing = Easing::OutExpo;
    in.x = 0;
    scope_.transitionTo(gameScreenRoot_, in);
    return true;
}

void Application::GameScreenLoaded() {
    // The stack is swapped before the blocker goes, so the old list cannot take a touch in
    // between.
    screens_.replace(*levels_, gameScreen_);
    dropTouchBlocker();
}

void Application::ReturnToLevels() {
    musicStopped_ = false;
    MusicTimer();
    raiseTouchBlocker();
    screens_.replace(*gameScreen_, levels_);
    // Over the rebuilt list: it shows at once but takes no touch until the switch ends.
    engine_.stage().root()->insert(touchBlocker_);

    TransitionSpec away;
    away.time = kReturnMs;
    // -1.5 * 960 = -1440, off to the left.
    away.x = -1.5 * CONTENT_WIDTH;
    away.onComplete = [this] { LevelsScreenLoaded(); };
    TransitionSpec in;
    in.time = kReturnMs;
    in.x = 0;
    // Exactly one transition carries the completion. With no game root to slide out, the list's
    // own slide takes it over; otherwise the blocker would stay up and OpenLevel would ignore
    // every release.
    if (gameScreenRoot_) {
        scope_.transitionTo(gameScreenRoot_, away);
    } else {
        in.onComplete = away.onComplete;
    }
    scope_.transitionTo(levels_->group(), in);
}

void Application::LevelsScreenLoaded() {
    // Held until now because the root was still sliding out.
    gameScreenRoot_.reset();
    dropTouchBlocker();
}

// --- leaving ---------------------------------------------------------------------------------------------

void Application::ShowExitConfirmation() {
    engine_.alerts().show("Zorvath", "Are you sure that you want to exit Zorvath?", {"Yes", "No"},
                          [this](int button) { ExitConfirmDialog(button); });
}

void Application::ExitConfirmDialog(int buttonIndex) {
    // Buttons count from 1 in the order given to the alert: 1 is Yes, 2 is No. Any other index
    // changes nothing.
    if (buttonIndex == 1) {
        engine_.quit();
    } else if (buttonIndex == 2) {
        engine_.stage().setFocus(nullptr);
    }
}

// Nothing to do unless a level is open: leaving it clears it.
void Application::SaveBeforeQuitting() { SaveLeavingLevel(*gameScreen_); }

// --- dump ------------------------------------------------------------------------------------------------

void Application::addDumpSections() {
    // Sections are callbacks, so a dump shows the state at the time it is taken.
    scope_.addDumpSection("screen", [this] { return nlohmann::json(screenName()); });
    scope_.addDumpSection("music", [this] {
        return nlohmann::json{{"musicStopped", musicStopped_},
                              {"isAudioOn", globals_.isAudioOn},
                              {"musicChannel", musicChannel_},
                              {"musicGapTimerPending", musicGapPending()}};
    });
}

}  // namespace zorvath
