#pragma once

#include <string>

namespace zorvath::engine {

// A system message box for what goes wrong before the game can draw its own alerts (no assets, no
// window, no renderer). Waits for the player; does nothing where no display can show it.
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace zorvath::engine
