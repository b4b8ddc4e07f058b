/*
 * Keeps the pace of an attack in three fields of the state, attackSpeed, isPaused and slowMotion,
 * and passes it on to the engine. Buttons, keys and window events change these fields and then
 * call Apply, which brings the engine's frame counts, the speed button's picture and the paused
 * notice in line with them. The speed button's isActive says whether an attack is on: the input
 * handlers check it, ShowAttackControls sets it and EndAttackControls clears it, so a touch or key
 * that comes after the end changes nothing.
 */
#include "game/sim/AttackSpeed.h"

#include <iterator>

#include "common/Layout.h"
#include "common/Sounds.h"
#include "engine/scene/Shapes.h"
#include "game/scene/GameScreen.h"

namespace zorvath {

namespace {

struct SpeedSetting {
    int speed;
    const char* picture;
    const char* pressedPicture;
};
// The order is the order of the cycle, and the first entry is what SettingOf falls back to, so 1x
// belongs at the front.
constexpr SpeedSetting kSpeeds[] = {{1, "Icon_Speed1x.png", "Icon_Speed1x_Pressed.png"},
                                    {2, "Icon_Speed2x.png", "Icon_Speed2x_Pressed.png"},
                                    {4, "Icon_Speed4x.png", "Icon_Speed4x_Pressed.png"}};

// Slow motion: one shown frame in this many runs the game, while this key is held.
constexpr int kSlowMotionShownFrames = 4;
constexpr const char* kSlowMotionKey = "l";
// As fast as the stop button beside it.
constexpr double kButtonSlideMs = 100;
constexpr double kNoticeY = 43;
constexpr double kNoticeWidth = 168, kNoticeHeight = 52, kNoticeCorner = 16;
constexpr int kNoticeShade = 110;
constexpr double kNoticeTextSize = 30;

// A speed that is not in the table gives index 0: the button then shows 1x and the next step of
// the cycle goes to 2x.
std::size_t SettingOf(int speed) {
    for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
        if (kSpeeds[i].speed == speed) return i;
    }
    return 0;
}

engine::GroupPtr MakePausedNotice(GameScreen& screen) {
    auto notice = engine::Group::create();
    notice->name = "pausedNotice";
    notice->x = CONTENT_WIDTH / 2;
    notice->y = kNoticeY;
    auto shade = engine::Rect::create(kNoticeWidth, kNoticeHeight, kNoticeCorner);
    shade->setFillColor(0, 0, 0, kNoticeShade);
    notice->insert(shade);
    auto words = engine::Text::create(screen.engine().fonts(), "Paused", "GROBOLD", kNoticeTextSize);
    words->setTextColor(255, 243, 210);
    words->style.outline = 2;
    words->style.outlineColor = {40, 24, 10, 255};
    notice->insert(words);
    return notice;
}

// Brings the engine's pace, the button's picture and the notice in line with the state.
void Apply(GameScreen& screen) {
    GameState& state = screen.state();
    SimState& sim = state.sim;
    // Held, slow motion wins over the speed chosen, which comes back on letting go.
    screen.engine().setFramesPerShownFrame(sim.isPaused ? 0 : sim.slowMotion ? 1 : sim.attackSpeed);
    // The two counts work together: with 4x chosen and slow motion held they are 1 and 4, one game
    // frame in four shown ones; on letting go they are 4 and 1. A pause sets the first to 0
    // whatever the rest says.
    screen.engine().setShownFramesPerGameFrame(sim.slowMotion ? kSlowMotionShownFrames : 1);
    if (const ui::ButtonPtr& button = state.toolbar.buttons.speedButton.button) {
        const SpeedSetting& setting = kSpeeds[SettingOf(sim.attackSpeed)];
        button->setPictures(setting.picture, setting.pressedPicture);
    }
    // The pointer doubles as the mark that the notice is on screen, so calling Apply again during
    // a pause adds no second one.
    if (sim.isPaused && !sim.pausedNotice && state.world.gameScreenGroup) {
        sim.pausedNotice = MakePausedNotice(screen);
        state.world.gameScreenGroup->insert(sim.pausedNotice);
    } else if (!sim.isPaused && sim.pausedNotice) {
        sim.pausedNotice->removeSelf();
        sim.pausedNotice.reset();
    }
}

void SlideSpeedButtons(GameScreen& screen, double y) {
    const ToolbarButtons& toolbar = screen.state().toolbar.buttons;
    for (const ui::ButtonPtr& button : {toolbar.speedButton.button, toolbar.slowButton}) {
        if (!button) continue;
        engine::TransitionSpec slide;
        slide.time = kButtonSlideMs;
        slide.easing = engine::Easing::Linear;
        slide.y = y;
        screen.levelScope().transitionTo(button, std::move(slide));
    }
}

void HoldSlowMotion(GameScreen& screen, bool held) {
    SimState& sim = screen.state().sim;
    // Button, watcher and key may all let go of the same hold; the later calls end here.
    if (sim.slowMotion == held) return;
    sim.slowMotion = held;
    Apply(screen);
}

// The button's touch may end off it or slide away, which the button reports to no one: it is watched.
void WatchSlowButton(GameScreen& screen) {
    // The listener must know its own id to remove itself, but the id exists only once it has been
    // added: the shared pointer, copied into the lambda, is filled in afterwards.
    auto watch = std::make_shared<engine::FrameListenerId>();
    engine::Engine& engine = screen.engine();
    *watch = screen.levelScope().addFrameListener([&screen, &engine, watch](double) {
        const ui::ButtonPtr& button = screen.state().toolbar.buttons.slowButton;
        // The watch goes on as long as the button keeps the focus and the attack is on; the first
        // frame on which one of these fails ends slow motion and the watch with it.
        if (button && button->isFocus && screen.state().toolbar.buttons.speedButton.isActive) return;
        HoldSlowMotion(screen, false);
        engine.frameListeners().remove(*watch);
    });
}

bool OnKey(GameScreen& screen, const engine::KeyEvent& key) {
    if (key.ctrl || !screen.state().toolbar.buttons.speedButton.isActive) return false;
    if (key.keyName == kSlowMotionKey) {
        if (!key.repeat) HoldSlowMotion(screen, key.phase == engine::KeyEvent::Phase::Down);
        return true;
    }
    if (key.phase != engine::KeyEvent::Phase::Down) return false;
    if (key.keyName != "f" && key.keyName != "space") return false;
    // Held down, a key would flicker between settings.
    if (key.repeat) return true;
    if (key.keyName == "f") {
        PlayClick(screen.engine().audio(), screen.globals());
        CycleAttackSpeed(screen);
    } else {
        TogglePause(screen);
    }
    return true;
}

}  // namespace

bool SpeedMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release || !screen.state().toolbar.buttons.speedButton.isActive) return true;
    PlayClick(screen.engine().audio(), screen.globals());
    CycleAttackSpeed(screen);
    return true;
}

bool SlowMotionMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (!screen.state().toolbar.buttons.speedButton.isActive) return true;
    if (event.phase == ui::ButtonPhase::Press) {
        HoldSlowMotion(screen, true);
        WatchSlowButton(screen);
    } else {
        HoldSlowMotion(screen, false);
    }
    return true;
}

void AddAttackSpeedKeys(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) { return OnKey(screen, key); });
    // The player who turns to another window, or hides this one, misses nothing of the attack.
    screen.screenScope().addWindowListener([&screen](const engine::WindowEvent& event) {
        using Kind = engine::WindowEvent::Kind;
        if (event.kind == Kind::FocusLost || event.kind == Kind::Minimised) PauseAttack(screen);
    });
}

void PauseAttack(GameScreen& screen) {
    if (!screen.state().toolbar.buttons.speedButton.isActive) return;
    // The key that held slow motion may come up in the other window, or over the window above.
    HoldSlowMotion(screen, false);
    // TogglePause would set a paused attack going again, so losing the focus and then being
    // minimised must toggle just once.
    if (!screen.state().sim.isPaused) TogglePause(screen);
}

void CycleAttackSpeed(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    // From 4x, index 2, (2 + 1) % 3 gives 0 and so 1x. During a pause the choice and the picture
    // change, but the engine stays at 0 frames.
    sim.attackSpeed = kSpeeds[(SettingOf(sim.attackSpeed) + 1) % std::size(kSpeeds)].speed;
    Apply(screen);
}

void TogglePause(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    sim.isPaused = !sim.isPaused;
    Apply(screen);
}

void ShowAttackControls(GameScreen& screen) {
    GuardedButton& speed = screen.state().toolbar.buttons.speedButton;
    // Without a speed button the attack controls stay inactive, the keys included.
    if (!speed.button) return;
    speed.isActive = true;
    ResetAttackSpeed(screen);
    SlideSpeedButtons(screen, speed.button->height() / 2);
}

void EndAttackControls(GameScreen& screen) {
    GuardedButton& speed = screen.state().toolbar.buttons.speedButton;
    // Comes before the early return, so that a pause is lifted even where the controls were not
    // shown.
    ResetAttackSpeed(screen);
    if (!speed.button || !speed.isActive) return;
    speed.isActive = false;
    SlideSpeedButtons(screen, -2 * speed.button->height());
}

void ResetAttackSpeed(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    sim.attackSpeed = 1;
    sim.isPaused = false;
    sim.slowMotion = false;
    Apply(screen);
}

}  // namespace zorvath
