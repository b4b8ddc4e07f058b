#pragma once

#include "ui/Button.h"

namespace zorvath::menus {

// Closes the window that the pressed button belongs to (help and credits); the level list shows again.
bool ToLevels(ui::ButtonEvent& event);

}  // namespace zorvath::menus
