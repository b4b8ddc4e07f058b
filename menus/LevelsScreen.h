#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "common/Globals.h"
#include "common/Levels.h"
#include "common/Screen.h"
#include "common/ScreenStack.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scope.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/Group.h"
#include "menus/CreditsWindow.h"
#include "menus/HelpShow.h"
#include "menus/OptionsWindow.h"
#include "ui/Button.h"

namespace zorvath::menus {

// The level select screen's group, rebuilt from the store every time it is shown.
class LevelsScreenGroup : public engine::Group {
public:
    // Set when the store was just created: the help slideshow opens by itself.
    bool bShowHelp = false;

    std::vector<ui::ButtonPtr> levelButtons;  // levels 1 to MAX_LEVELS in order
    ui::ButtonPtr closeButton, buyButton, helpButton, infoButton, optionsButton;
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

// The level select module: the screen, the help slideshow and the credits window, which it opens above itself
// on the screen stack.
class LevelsScreen : public Screen {
public:
    LevelsScreen(engine::Engine& engine, ScreenStack& screens, const Globals& globals, LevelsScreenHooks hooks);

    // Built from the store on entering, on top of the stage; taken off on leaving.
    std::string name() const override { return "levels"; }
    void enter() override;
    void leave() override;
    // The focus ring over the levels and the bottom buttons; the exit question: Android's back key, Escape
    // on the desktop.
    bool input(const engine::KeyEvent& key) override;
    // Empty while the list is not shown.
    nlohmann::json dump() const override;

    // Null while the list is not shown.
    const std::shared_ptr<LevelsScreenGroup>& group() const { return group_; }
    // Opens a help window on page 1 above everything else.
    void StartHelpShow();

    // The options above whatever is up, on the page given: O and the gear on the list open the options, F1
    // and "?" anywhere the controls.
    void OpenOptions(OptionsWindow::Page page);

    // Null unless open.
    std::shared_ptr<HelpWindow> helpWindow() const;
    std::shared_ptr<OptionsWindow> optionsWindow() const;
    std::shared_ptr<CreditsWindow> creditsWindow() const;

private:
    std::shared_ptr<LevelsScreenGroup> CreateLevelsScreen();
    engine::GroupPtr CreateLevelsSection(LevelsScreenGroup& screen, int section, const engine::Box& settings);
    void addBottomControls(LevelsScreenGroup& screen);
    // The keys' way through the open levels and the bottom buttons.
    void addFocusRing();
    ui::ButtonPtr makeButton(LevelsScreenGroup& screen, ui::ButtonParams params);
    // Button handlers; each acts on release.
    bool ShowExitConfirm(ui::ButtonEvent& event);
    bool LetsBuy(ui::ButtonEvent& event);
    bool ShowHelpBtn(ui::ButtonEvent& event);
    bool CreateCreditScreen(ui::ButtonEvent& event);

    engine::Engine& engine_;
    ScreenStack& screens_;
    const Globals& globals_;
    LevelsScreenHooks hooks_;
    std::shared_ptr<LevelsScreenGroup> group_;
    std::weak_ptr<HelpWindow> helpWindow_;
    std::weak_ptr<CreditsWindow> creditsWindow_;
    std::weak_ptr<OptionsWindow> optionsWindow_;
    std::unique_ptr<engine::FocusRing> focusRing_;
    // Where the ring was when the list last went, so that coming back from a level finds it there.
    std::string lastFocus_;
    bool ringShown_ = false;
    engine::Scope scope_;
};

}  // namespace zorvath::menus
