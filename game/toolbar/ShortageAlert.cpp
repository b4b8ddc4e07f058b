/*
 * Shows the shortage picture of the current tool in three chained steps: ShowAlert inserts it and
 * starts a delay, FadeAlert runs the transition, AlertNotify removes it. The later steps hold weak
 * pointers, so an alert that goes early just ends the chain.
 */
#include "game/toolbar/ShortageAlert.h"

#include "common/Layout.h"
#include "game/pieces/PieceKinds.h"
#include "game/scene/GameScreen.h"

namespace zorvath {

namespace {

constexpr double kAlertWidth = 550, kAlertHeight = 130;
constexpr double kAlertCentreY = 100;
constexpr double kAlertShownMs = 1000;
constexpr double kAlertFadeMs = 300;

}  // namespace

void ShowAlert(GameScreen& screen) {
    GameState& state = screen.state();
    const auto shown = state.toolbar.buttons.shortageAlert.lock();
    // An alert still fading counts as shown, so a new one can appear 1000 + 300 = 1300 ms after
    // the last at the earliest.
    if (shown && !shown->isRemoved()) return;
    const PieceKind* kind = FindPieceKind(state.editing.currentTool);
    // A tool without a piece kind has no pop-up picture to show.
    if (kind == nullptr || !state.world.gameScreenGroup) return;

    auto alert = engine::Image::create(std::string(kind->shortagePopup), kAlertWidth, kAlertHeight);
    alert->name = "shortageAlert";
    alert->x = CONTENT_WIDTH / 2;
    alert->y = kAlertCentreY;
    state.world.gameScreenGroup->insert(alert);
    state.toolbar.buttons.shortageAlert = alert;
    engine::Scope& level = screen.levelScope();
    level.performWithDelay(kAlertShownMs, [&level, weak = std::weak_ptr<engine::Image>(alert)] { FadeAlert(level, weak); });
}

void FadeAlert(engine::Scope& level, const std::weak_ptr<engine::Image>& alert) {
    const auto shown = alert.lock();
    if (!shown || shown->isRemoved()) return;
    engine::TransitionSpec fade;
    fade.time = kAlertFadeMs;
    fade.alpha = 0;
    fade.onComplete = [alert] { AlertNotify(alert); };
    level.transitionTo(shown, std::move(fade));
}

void AlertNotify(const std::weak_ptr<engine::Image>& alert) {
    if (const auto shown = alert.lock()) shown->removeSelf();
}

}  // namespace zorvath
