#pragma once

#include <map>
#include <string>

#include "engine/runtime/Options.h"
#include "engine/runtime/PlayerSettings.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace zorvath::engine {

class Engine;

// The desktop window: the content area stretched over it, the mouse as one finger, touch-screen fingers as
// real multi-touch, the wheel and trackpad pinches as zoom gestures, keys by name, game controllers as they
// are plugged in and out.
class WindowFrontEnd {
public:
    // Opens the window; `ok()` is false and `problem()` says why when no display can be had. SDL's invisible
    // drivers (offscreen, dummy) count as none unless SDL_VIDEODRIVER asks for them.
    explicit WindowFrontEnd(const Options& options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // The picture that the title bar, the task bar and the window switcher show; a missing one is logged.
    void setIcon(const std::string& pngFile);
    const std::string& problem() const { return problem_; }
    // False when there is no display at all, where not even a message box can be shown.
    bool displayFound() const { return displayFound_; }
    SDL_Window* window() const { return window_; }

    // Runs frames until the game asks to exit or the window is closed; returns the exit status.
    int run(Engine& engine);

private:
    void showFullscreen(bool on);
    // Where and how the player left the window last time, unless the command line says otherwise.
    void placeAsKept(const PlayerSettings& kept);
    void keepPlace(Engine& engine) const;
    // 2 where the drawable has about twice the window's pixels (a HiDPI screen), else 1.
    int pixelDensity() const;
    // Opens a controller plugged in, closes one pulled out; false for a device that is no controller.
    bool plugController(int deviceIndex);
    bool unplugController(int instanceId);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Options options_;
    std::string problem_;
    bool displayFound_ = true;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace zorvath::engine
