/*
 * Shows a blocking SDL error box without a parent window, ignoring its result.
 */
#include "engine/system/ErrorBox.h"

#include <SDL.h>

namespace zorvath::engine {

void showErrorBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace zorvath::engine
