/*
 * Builds a plain level screen as one group, keeps it in root_, and leaves it through the back
 * button, which clears the screen and then calls returnToLevels_. The globals are held by
 * reference and must outlive this object.
 */
#include "app/PlaceholderGameScreen.h"

#include "app/Shared.h"
#include "engine/scene/Shapes.h"
#include "ui/Button.h"

namespace zorvath {

using namespace engine;

PlaceholderGameScreen::PlaceholderGameScreen(Engine& engine, const Globals& globals,
                                             std::function<void()> returnToLevels)
    : engine_(engine), globals_(globals), returnToLevels_(std::move(returnToLevels)) {}

// The previous screen is cleared first, so at most one is shown. The root is returned without a
// parent, and the caller puts it on the stage.
GroupPtr PlaceholderGameScreen::LoadLevel(int level, [[maybe_unused]] int region) {
    ClearLevel();
    root_ = Group::create();
    root_->name = "gameScreen";

    auto field = Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    field->x = CONTENT_WIDTH / 2;
    field->y = CONTENT_HEIGHT / 2;
    field->setFillColor(92, 160, 214);
    field->addTouchListener(NoResponseEvent);
    root_->insert(field);

    auto title = Text::create(engine_.fonts(), "Level " + std::to_string(level), "GROBOLD", 48);
    title->x = CONTENT_WIDTH / 2;
    title->y = CONTENT_HEIGHT / 2;
    title->setTextColor(254, 245, 105);
    root_->insert(title);

    ui::ButtonParams back;
    back.defaultFile = "Icon_ToLevels.png";
    back.over = "Icon_ToLevels_Pressed.png";
    back.dim = 86;
    back.x = 60;
    // 580 normally, 560 with isKF set.
    back.y = globals_.isKF ? 580 - KF_RAISE : 580;
    // Shared, so that copies of the handler see the same flag: a second release cannot return
    // twice.
    auto isActive = std::make_shared<bool>(true);
    back.onEvent = [this, isActive](ui::ButtonEvent& e) {
        if (e.phase != ui::ButtonPhase::Release || !*isActive) return true;
        *isActive = false;
        PlayClick(engine_.audio(), globals_);
        ClearLevel();
        returnToLevels_();
        return true;
    };
    root_->insert(ui::newButtonWithBackground(engine_, back));
    return root_;
}

// root_ keeps the group after it leaves the stage, so the back button is not destroyed while its
// handler runs.
void PlaceholderGameScreen::ClearLevel() {
    if (root_) root_->removeSelf();
}

}  // namespace zorvath
