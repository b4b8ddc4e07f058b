#pragma once

#include <string>

#include "engine/runtime/Options.h"

struct SDL_Window;
struct SDL_Renderer;

namespace zorvath::engine {

class Engine;

// The desktop window: the content area stretched over it, the mouse as one finger, touch-screen fingers as
// real multi-touch, the wheel and trackpad pinches as zoom gestures, keys by name.
class WindowFrontEnd {
public:
    // Opens the window; `ok()` is false (and the reason logged) when no display can be had.
    explicit WindowFrontEnd(const Options& options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // The picture that the title bar, the task bar and the window switcher show; a missing one is logged.
    void setIcon(const std::string& pngFile);
    SDL_Window* window() const { return window_; }

    // Runs frames until the game asks to exit or the window is closed; returns the exit status.
    int run(Engine& engine);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace zorvath::engine
