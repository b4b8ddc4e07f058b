#pragma once

#include "common/Screen.h"
#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Group.h"
#include "ui/Button.h"

namespace zorvath::menus {

// A window over the level list (help, credits): on the stage while it is on the screen stack.
class ModalWindow : public engine::Group, public Screen {
public:
    std::string name() const override { return ""; }
    void enter() override { engine_.stage().root()->insert(shared_from_this()); }
    void leave() override { removeSelf(); }

protected:
    ModalWindow(engine::Engine& engine, ScreenStack& screens) : engine_(engine), screens_(screens) {}
    // Closes the window: the level list shows again. A handler for its closing button.
    bool ToLevels(ui::ButtonEvent& event);

    engine::Engine& engine_;
    ScreenStack& screens_;
};

}  // namespace zorvath::menus
