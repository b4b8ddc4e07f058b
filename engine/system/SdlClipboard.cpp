/*
 * Moves text between SDL's clipboard and std::string, freeing SDL's buffer once copied and turning
 * its zero for success into true.
 */
#include "engine/system/SdlClipboard.h"

#include <SDL.h>

namespace zorvath::engine {

std::string SdlClipboard::text() {
    char* held = SDL_GetClipboardText();
    if (held == nullptr) return {};
    std::string out(held);
    SDL_free(held);
    return out;
}

bool SdlClipboard::setText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace zorvath::engine
