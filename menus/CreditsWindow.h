#pragma once

#include <memory>

#include "common/Globals.h"
#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "menus/ModalWindow.h"
#include "ui/Button.h"

namespace zorvath::menus {

// The credits over a grey veil, with links to the game's social page and this edition's store page, and a
// close button on the picture's right edge. Centred on the screen.
class CreditsWindow : public ModalWindow {
public:
    static std::shared_ptr<CreditsWindow> create(engine::Engine& engine, ScreenStack& screens,
                                                 const Globals& globals);

    const ui::ButtonPtr& visitButton() const { return visit_; }
    const ui::ButtonPtr& rateButton() const { return rate_; }
    const ui::ButtonPtr& closeButton() const { return close_; }

private:
    using ModalWindow::ModalWindow;
    ui::ButtonPtr visit_, rate_, close_;
};

}  // namespace zorvath::menus
