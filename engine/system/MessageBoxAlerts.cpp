/*
 * Shows an alert as a blocking SDL message box and keeps the player's answer until the next
 * update(). show() pairs the callback with the chosen button, counted from 1, and update() runs
 * the stored pairs, so a callback never runs inside show().
 */
#include "engine/system/MessageBoxAlerts.h"

#include <SDL.h>

namespace zorvath::engine {

void MessageBoxAlerts::show(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons, OnClick onClick) {
    std::vector<SDL_MessageBoxButtonData> buttonData;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        // Return picks the first button, Escape or closing the box the last (the "No" of a question).
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The text pointers borrow from `buttons`, which outlives the blocking call below.
        buttonData.push_back({flags, static_cast<int>(i + 1), buttons[i].c_str()});
    }
    const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                     parent_,
                                     title.c_str(),
                                     message.c_str(),
                                     static_cast<int>(buttonData.size()),
                                     buttonData.data(),
                                     nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        if (log_) log_("Alert \"" + title + "\" could not be shown: " + SDL_GetError());
        return;
    }
    // A box closed without a button leaves -1, which becomes the last button: 3 of three. With no
    // buttons it becomes 0 and the callback is dropped.
    if (pressed < 1) pressed = static_cast<int>(buttons.size());
    if (onClick && pressed >= 1) answered_.emplace_back(std::move(onClick), pressed);
}

void MessageBoxAlerts::update() {
    // Emptied before the calls, so a callback may show another alert without disturbing this loop.
    std::vector<std::pair<OnClick, int>> answered = std::move(answered_);
    answered_.clear();
    for (auto& [onClick, index] : answered) onClick(index);
}

}  // namespace zorvath::engine
