#pragma once

#include <memory>

#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Shapes.h"
#include "menus/ModalWindow.h"
#include "ui/Button.h"

namespace zorvath::menus {

// The help slideshow: seven pages over a black backdrop, leafed through with the next button; the next button
// on the last page closes it.
class HelpWindow : public ModalWindow {
public:
    static constexpr int kPages = 7;

    static std::shared_ptr<HelpWindow> create(engine::Engine& engine, ScreenStack& screens);

    int page() const { return page_; }
    const std::shared_ptr<engine::Image>& picture() const { return picture_; }
    const ui::ButtonPtr& nextButton() const { return next_; }

    // The next button's handler.
    bool NextScreen(ui::ButtonEvent& event);

private:
    using ModalWindow::ModalWindow;
    void showPage(int page);

    int page_ = 0;
    std::shared_ptr<engine::Image> picture_;
    ui::ButtonPtr next_;
};

}  // namespace zorvath::menus
