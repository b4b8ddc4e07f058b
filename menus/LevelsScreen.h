#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "common/Globals.h"
#include "common/Levels.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scope.h"
#include "engine/scene/Group.h"
#include "menus/CreditsWindow.h"
#include "menus/HelpShow.h"
#include "ui/Button.h"

namespace zorvath::menus {

// The level select screen's group, rebuilt from the store every time it is shown.
class LevelsScreenGroup : public engine::Group {
public:
    // Set when the store was just created: the help slideshow opens by itself.
    bool bShowHelp = false;

    std::vector<ui::ButtonPtr> levelButtons;  // levels 1 to MAX_LEVELS in order
    ui::ButtonPtr closeButton, buyButton, helpButton, infoButton;
    engine::GroupPtr audioSwitch;  // the "on" picture first, the "off" picture second

private:
    friend class LevelsScreen;
    LevelsScreenGroup() = default;
};

// What the level list calls back in the app shell.
struct LevelsScreenHooks {
    ui::ButtonHandler OpenLevel;       // level buttons
    engine::TouchListener SetAudio;    // the audio switch
    std::function<void()> ShowExitConfirmation;
};

// The level select module: the screen, the help slideshow and the credits window.
class LevelsScreen {
public:
    LevelsScreen(engine::Engine& engine, const Globals& globals, LevelsScreenHooks hooks);

    std::shared_ptr<LevelsScreenGroup> CreateLevelsScreen();
    // Opens a help window on page 1 above everything else.
    void StartHelpShow();

    // Null unless open.
    std::shared_ptr<HelpWindow> helpWindow() const;
    std::shared_ptr<CreditsWindow> creditsWindow() const;

    // The screen as the dump shows it.
    nlohmann::json toJson() const;

private:
    engine::GroupPtr CreateLevelsSection(LevelsScreenGroup& screen, int section, const engine::Box& settings);
    void addBottomControls(LevelsScreenGroup& screen);
    ui::ButtonPtr makeButton(LevelsScreenGroup& screen, ui::ButtonParams params);
    // Button handlers; each acts on release.
    bool ShowExitConfirm(ui::ButtonEvent& event);
    bool LetsBuy(ui::ButtonEvent& event);
    bool ShowHelpBtn(ui::ButtonEvent& event);
    bool CreateCreditScreen(ui::ButtonEvent& event);

    engine::Engine& engine_;
    const Globals& globals_;
    LevelsScreenHooks hooks_;
    std::weak_ptr<LevelsScreenGroup> screen_;
    std::weak_ptr<HelpWindow> helpWindow_;
    std::weak_ptr<CreditsWindow> creditsWindow_;
    engine::Scope scope_;
};

}  // namespace zorvath::menus
