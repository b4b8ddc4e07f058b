/*
 * Runs a slideshow in one window by swapping a single picture between a fixed backdrop and the
 * button. First the backdrop, page 1 and the button go in, in that order, because later pictures
 * are placed by index. From then on the button's handler turns the pages and finally closes the
 * window.
 */
#include "menus/HelpShow.h"

#include "common/Layout.h"
#include "common/TouchBlocker.h"

namespace zorvath::menus {

using namespace engine;

namespace {

constexpr double kNextButtonSize = 96;
constexpr double kNextButtonFromRight = 125;
constexpr int kBackdropIndex = 1;

}  // namespace

std::shared_ptr<HelpWindow> HelpWindow::create(Engine& engine, ScreenStack& screens) {
    std::shared_ptr<HelpWindow> window(new HelpWindow(engine, screens));

    auto backdrop = Rect::create(CONTENT_WIDTH, CONTENT_HEIGHT);
    backdrop->x = CONTENT_WIDTH / 2;
    backdrop->y = CONTENT_HEIGHT / 2;
    backdrop->setFillColor(0, 0, 0);
    backdrop->addTouchListener(NoResponseEvent);
    window->insert(backdrop);

    window->showPage(1);

    ui::ButtonParams next;
    next.defaultFile = "Icon_Check.png";
    next.over = "Icon_Check_Pressed.png";
    next.dim = kNextButtonSize;
    next.x = CONTENT_WIDTH - kNextButtonFromRight;
    next.y = CONTENT_HEIGHT / 2;
    HelpWindow* self = window.get();
    next.onEvent = [self](ui::ButtonEvent& e) { return self->NextScreen(e); };
    window->next_ = ui::newButtonWithBackground(engine, next);
    window->insert(window->next_);
    window->setFocusItems({ui::focusItem("next", window->next_)});
    return window;
}

void HelpWindow::showPage(int page) {
    page_ = page;
    // The old picture has to go first: the button then sits at index 2, and inserting there pushes
    // it up.
    if (picture_) picture_->removeSelf();
    picture_ = Image::create("HelpScreen" + std::to_string(page) + ".jpg", CONTENT_WIDTH, CONTENT_HEIGHT);
    picture_->x = CONTENT_WIDTH / 2;
    picture_->y = CONTENT_HEIGHT / 2;
    // Directly above the backdrop, under the button.
    insertAt(kBackdropIndex + 1, picture_);
}

bool HelpWindow::NextScreen(ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release) return true;
    // On page 6 this shows page 7; on page 7 the test fails and the release goes on to ToLevels.
    if (page_ < kPages) {
        showPage(page_ + 1);
        return true;
    }
    return ToLevels(event);
}

}  // namespace zorvath::menus
