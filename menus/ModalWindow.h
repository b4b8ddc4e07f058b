#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/Screen.h"
#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/Group.h"
#include "ui/Button.h"

namespace zorvath::menus {

// A window over the level list (help, credits, options): on the stage while it is on the screen stack. While
// it is open it takes every key but Android's back: its focus ring moves and presses, Escape goes back.
class ModalWindow : public engine::Group, public Screen {
public:
    std::string name() const override { return ""; }
    void enter() override { engine_.stage().root()->insert(shared_from_this()); }
    void leave() override { removeSelf(); }
    bool input(const engine::KeyEvent& event) override;
    // The ring's place, null without one.
    nlohmann::json focusJson() const;

protected:
    ModalWindow(engine::Engine& engine, ScreenStack& screens) : engine_(engine), screens_(screens) {}
    // Closes the window: the level list shows again. A handler for its closing button.
    bool ToLevels(ui::ButtonEvent& event);
    // What Escape does, on its release: the level list below never hears that release.
    virtual void back() { screens_.remove(*this); }
    // The keys' way through the window's buttons, shown at once.
    void setFocusItems(std::vector<engine::FocusRing::Item> items, const std::string& focus = {});

    engine::Engine& engine_;
    ScreenStack& screens_;
    std::unique_ptr<engine::FocusRing> focusRing_;
};

}  // namespace zorvath::menus
