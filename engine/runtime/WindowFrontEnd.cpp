/*
 * Opens the SDL window and renderer, feeds input to the engine and shows its frames. The
 * constructor reports failure through problem_ and may leave the window or renderer null, so the
 * methods that use them are for a front end that opened without a problem. In run, each pass
 * queues the waiting events, runs the frames that are due, draws if a picture is owed and sleeps
 * until the next frame. SDL's window and mouse coordinates are turned into content units on the
 * way in, so the engine does not deal with the window's size.
 */
#include "engine/runtime/WindowFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SdlPainter.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/FrameTiming.h"
#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {

// The mouse is touch 0; touch-screen fingers get ids of their own above it.
constexpr long kMouseTouchId = 0;

// Shown frames still drawn after the last that moved: the answer of a dialog or the end of a sound acts
// in the frames right after what started it, through no timer, transition or input of its own.
constexpr int kSettleFrames = 3;

// A variable that is set but empty counts as not given.
bool given(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string noDisplayMessage() {
    std::string what = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (given("DISPLAY") || given("WAYLAND_DISPLAY")) {
        // With both variables set the message names DISPLAY. getenv cannot return null here,
        // because given() has just found the variable.
        what = std::string("the display ") + std::getenv(given("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY") +
               " cannot be reached";
    }
    return what + "; zorvath --headless --script FILE runs the game without one";
}

bool drawsNowhere(const char* driver) {
    // A null driver name becomes an empty string, which matches neither name.
    const std::string name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

bool windowNeedsDrawing(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        // Restored is also passed on by windowEvent: the window needs a new picture and the game
        // hears that it is back.
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

std::optional<WindowEvent> windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent{WindowEvent::Kind::FocusLost};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent{WindowEvent::Kind::FocusGained};
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent{WindowEvent::Kind::Minimised};
        case SDL_WINDOWEVENT_RESTORED: return WindowEvent{WindowEvent::Kind::Restored};
        // Other window events have no meaning for the game and are not queued.
        default: return std::nullopt;
    }
}

std::string keyName(SDL_Keycode key, SDL_Scancode scan, Uint16 mod) {
    // Keys whose place or function matters are matched by scancode first, whatever the layout.
    // Characters are matched below by keycode, which follows the layout.
    switch (scan) {
        case SDL_SCANCODE_AC_BACK: return "back";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_LEFT: return "left";
        case SDL_SCANCODE_RIGHT: return "right";
        case SDL_SCANCODE_UP: return "up";
        case SDL_SCANCODE_DOWN: return "down";
        case SDL_SCANCODE_KP_PLUS: return "+";
        case SDL_SCANCODE_KP_MINUS: return "-";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return "enter";
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        default: break;
    }
    // On layouts where plus is Shift and "=", the unshifted key counts as plus too.
    if (key == SDLK_PLUS || key == SDLK_EQUALS) return "+";
    if (key == SDLK_MINUS) return "-";
    // Where "?" is Shift and the slash, as on US and UK keyboards.
    if (key == SDLK_QUESTION || (key == SDLK_SLASH && (mod & KMOD_SHIFT) != 0)) return "?";
    // SDL's keycodes for letters and digits are their ASCII codes, so the cast gives "a" or "7"
    // directly.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return std::string(1, static_cast<char>(key));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        std::string name = "f";
        // SDL numbers F1 to F12 in a row, so F5 gives 4 + 1, "f5".
        name += std::to_string(key - SDLK_F1 + 1);
        return name;
    }
    // The remaining keys keep SDL's own spelling, "Home" for instance, capitals included, unlike
    // the lower-case names above.
    return SDL_GetKeyName(key);
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const Options& options) : options_(options) {
    // Without a display SDL falls back to a driver that draws nowhere: a game nobody sees, run until killed.
    const bool driverAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    // Asked first: with neither, SDL's attempts only add their own complaints to the one line that matters.
    if (!driverAsked && !given("DISPLAY") && !given("WAYLAND_DISPLAY")) {
        problem_ = noDisplayMessage();
        displayFound_ = false;
        return;
    }
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a driver asked for by
    // name is accepted here even when it draws nowhere, as a test run may want.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
        (!driverAsked && drawsNowhere(SDL_GetCurrentVideoDriver()))) {
        problem_ = noDisplayMessage();
        displayFound_ = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    // Without controllers the game still plays: the keys and the mouse are enough.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logError(std::string("no game controllers: ") + SDL_GetError());
    }
    // Touches and mouse stay apart: the mouse is one finger, fingers are fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Shown once it is where the player left it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    // The centre is only a starting point; placeAsKept moves the window before it is shown.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = options.width, height = options.height;
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the desktop's size and corner, without borders, so that it covers the screen also where
        // no window manager acts on the full-screen request (a bare X server leaves the window as made).
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        x = y = 0;
        width = desktop.w;
        height = desktop.h;
    } else if (options.fullscreen) {
        // The desktop's size could not be read, so the window keeps the requested size and is left
        // to SDL to enlarge.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Zorvath", x, y, width, height, flags);
    if (window_ == nullptr) {
        // Unlike the two returns above, this one and the renderer's leave displayFound_ alone: a
        // display was there, and something else failed.
        problem_ = std::string("no window could be opened: ") + SDL_GetError();
        return;
    }
    // The same bounds that PlayerSettings applies on loading, so a size the player can drag to is
    // one that will be read back unchanged.
    SDL_SetWindowMinimumSize(window_, PlayerSettings::kSmallestWidth, PlayerSettings::kSmallestHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the second choice and is asked for without vsync; the pacer in run
    // then sets the speed.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        problem_ = std::string("nothing can be drawn in the window: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    const std::string renderer = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
    logNote(std::string("video driver ") + SDL_GetCurrentVideoDriver() + ", renderer " + renderer);
}

// Compares the renderer's output in pixels with the window's width in window units. In whole
// numbers, a 960 wide window with 1440 pixels gives 2880 >= 2880 and so 2, while 1439 pixels give
// 1. The max keeps a width of 0 from passing the test on its own.
int WindowFrontEnd::pixelDensity() const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // A screen of 1.5 pixels a point or more shows the twins better than the pictures stretched.
    const int density = 2 * outW >= 3 * std::max(1, winW) ? 2 : 1;
    logNote("drawable " + std::to_string(outW) + "x" + std::to_string(outH) + " in a window of " +
            std::to_string(winW) + "x" + std::to_string(winH) + ": pictures at " + std::to_string(density) + "x");
    return density;
}

// Gives the hidden window its size and position and then shows it, so the player does not see it
// jump. With --fullscreen the constructor has already made it cover the screen and it is only
// shown.
void WindowFrontEnd::placeAsKept(const PlayerSettings& kept) {
    if (!options_.fullscreen) {
        PlayerSettings wanted = kept;
        if (options_.sizeGiven) {
            // --size replaces the kept size but not the kept position.
            wanted.width = options_.width;
            wanted.height = options_.height;
        }
        std::vector<ScreenArea> screens;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            // Usable bounds leave out taskbars and docks. A display that cannot be read is
            // skipped.
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
        }
        const ScreenArea at = wanted.placeOn(screens);
        SDL_SetWindowSize(window_, at.width, at.height);
        // With no screens to go by, the window stays centred as it was created.
        if (!screens.empty()) SDL_SetWindowPosition(window_, at.x, at.y);
        // Full screen comes after the size and position, so that leaving it returns to the kept
        // window.
        if (kept.fullscreen) showFullscreen(true);
    }
    SDL_ShowWindow(window_);
}

void WindowFrontEnd::keepPlace(Engine& engine) const {
    // In these states the size and position are not ones the player chose for the plain window,
    // and keeping them would lose the real ones. SDL's desktop full-screen flag contains the
    // SDL_WINDOW_FULLSCREEN bit, so one test covers both kinds.
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    engine.keepWindowPlace(x, y, w, h);
}

void WindowFrontEnd::showFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // A refused switch is logged and the game goes on in the window as it is.
        logError(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

void WindowFrontEnd::setIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (icon == nullptr) {
        logError("no window icon: " + std::string(IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL makes its own copy of the icon, so the surface can be freed right away.
    SDL_FreeSurface(icon);
}

bool WindowFrontEnd::plugController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return false;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        logError(std::string("cannot open the game controller: ") + SDL_GetError());
        return false;
    }
    // The device index shifts as controllers come and go, while the instance id stays with one
    // controller and is what the removal event carries. The map is therefore keyed by the id.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL tells of controllers already plugged in at start as it tells of new ones, once each.
    if (controllers_.contains(id)) {
        // SDL counts the opens of one controller, so this close only gives back the extra open and
        // the stored handle stays valid.
        SDL_GameControllerClose(pad);
        return false;
    }
    controllers_[id] = pad;
    logNote(std::string("game controller ") + SDL_GameControllerName(pad));
    return true;
}

bool WindowFrontEnd::unplugController(int instanceId) {
    const auto it = controllers_.find(instanceId);
    // A controller that was not opened here is not in the map; returning false keeps its removal
    // from being announced to the game.
    if (it == controllers_.end()) return false;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    return true;
}

// The renderer belongs to the window and goes before it. The null checks cover a constructor that
// returned early.
WindowFrontEnd::~WindowFrontEnd() {
    for (const auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

int WindowFrontEnd::run(Engine& engine) {
    engine.pictures().setDensity(pixelDensity());
    SdlPainter painter(renderer_, engine.paths().assetsDir, engine.fonts(), &engine.pictures());
    engine.setPainter(&painter);
    engine.setFileWorkWaited(false);
    bool mouseDown = false;
    FramePacer pacer;
    int stillFrames = 0;  // shown frames since the picture last changed
    // Starts out true so that the first picture is drawn even if nothing in the game moves.
    bool windowDirty = true;
    // The performance counter's rate differs between machines, so ticks are divided by ticks per
    // millisecond.
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    auto clockMs = [ticksPerMs] { return double(SDL_GetPerformanceCounter()) / ticksPerMs; };

    FrameTiming timing;

    placeAsKept(engine.settings());
    engine.setFullscreenListener([this](bool on) { showFullscreen(on); });
    int winW = 0, winH = 0;
    // Read after the window is placed; from here on the size follows from the size-changed events.
    SDL_GetWindowSize(window_, &winW, &winH);

    while (!engine.exitRequested()) {
        const double passStart = clockMs();
        int mouseX = 0, mouseY = 0;
        // Wheel, pinch and focus events bring no pointer position that is used here, so they take
        // the one from the start of the pass.
        SDL_GetMouseState(&mouseX, &mouseY);

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Read for each event: a resize among them moves every later click to the new layout.
            const double toContentX = kContentWidth / std::max(1.0, double(winW));
            // In a window twice as high as the content the factor is 0.5, and a click at 600 lands
            // at 300. The max avoids dividing by a height of 0.
            const double toContentY = kContentHeight / std::max(1.0, double(winH));
            switch (e.type) {
                // The window manager's close, Alt+F4, a signal or the session ending.
                case SDL_QUIT:
                case SDL_APP_TERMINATING: engine.quit(); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // A mouse event made from a touch would count the same finger twice.
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    // The right button goes in as a key named "mouse-right", so key listeners can
                    // take it; the test for the left button below then ends the case.
                    if (e.button.button == SDL_BUTTON_RIGHT) {
                        KeyEvent k;
                        k.keyName = "mouse-right";
                        k.phase = e.type == SDL_MOUSEBUTTONDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up;
                        engine.queueInput(k);
                    }
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    // Remembered so that motion counts as a drag only while the left button is
                    // held.
                    mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                    engine.queueInput(TouchInput{mouseDown ? TouchPhase::Began : TouchPhase::Ended, kMouseTouchId,
                                                 e.button.x * toContentX, e.button.y * toContentY});
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                        engine.queueInput(TouchInput{TouchPhase::Moved, kMouseTouchId, e.motion.x * toContentX,
                                                     e.motion.y * toContentY});
                    }
                    break;
                case SDL_RENDER_TARGETS_RESET:
                // The renderer has lost what it held, so the picture must be drawn again even if
                // the game stands still.
                case SDL_RENDER_DEVICE_RESET: windowDirty = true; break;
                case SDL_WINDOWEVENT:
                    windowDirty |= windowNeedsDrawing(e.window);
                    // SDL sends this one for changes made by the program as well as by the player;
                    // the resized event covers only the latter.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        winW = e.window.data1;
                        winH = e.window.data2;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) {
                        keepPlace(engine);
                    }
                    if (const auto happened = windowEvent(e.window)) engine.queueInput(*happened);
                    // The button may be let go over another window, where no release would reach
                    // this one. Cancelling ends the touch, and clearing mouseDown stops later
                    // motion from dragging.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown) {
                        mouseDown = false;
                        engine.queueInput(TouchInput{TouchPhase::Cancelled, kMouseTouchId, mouseX * toContentX,
                                                     mouseY * toContentY});
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // A trackpad's fingers are not touches on the screen: only its pinch counts.
                    if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
                    const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                             : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                    // The low 24 bits plus 1 give ids from 1 to 16777216: above the mouse's 0 and
                    // below Pointer::kTouchId. Finger positions come as fractions of the window,
                    // so they are multiplied by the content size directly.
                    engine.queueInput(TouchInput{phase, 1 + static_cast<long>(e.tfinger.fingerId & 0xffffff),
                                                 e.tfinger.x * kContentWidth, e.tfinger.y * kContentHeight});
                    break;
                }
                case SDL_MULTIGESTURE:
                    // On a touch screen the same fingers are already queued as touches, so only
                    // other devices zoom here. Tiny changes of distance are dropped, so resting
                    // fingers do not zoom. A dDist of 0.05 gives a factor of 1.1, around the mouse
                    // pointer.
                    if (SDL_GetTouchDeviceType(e.mgesture.touchId) != SDL_TOUCH_DEVICE_DIRECT &&
                        e.mgesture.numFingers == 2 && std::abs(e.mgesture.dDist) > 0.0005f) {
                        engine.queueInput(ZoomGesture{mouseX * toContentX, mouseY * toContentY,
                                                      1.0 + 2.0 * e.mgesture.dDist, false});
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    // A power makes steps multiply: two notches give 1.21, and one notch back
                    // undoes one notch forward. preciseY also carries the fractions of a notch
                    // that smooth wheels send. The last field tells whether Ctrl is held.
                    if (e.wheel.preciseY != 0) {
                        engine.queueInput(ZoomGesture{mouseX * toContentX, mouseY * toContentY,
                                                      std::pow(1.1, e.wheel.preciseY),
                                                      (SDL_GetModState() & KMOD_CTRL) != 0});
                    }
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    // The event goes to the game only when the controller was newly opened, so a
                    // repeated notice is not announced twice.
                    if (plugController(e.cdevice.which)) engine.queueInput(PadEvent{PadEvent::Kind::Added, {}, false, 0});
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    if (unplugController(e.cdevice.which)) engine.queueInput(PadEvent{PadEvent::Kind::Removed, {}, false, 0});
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP: {
                    const char* name =
                        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                    // SDL has no name for a button it does not know, and a std::string cannot be
                    // made from null.
                    if (name == nullptr) break;
                    engine.queueInput(
                        PadEvent{PadEvent::Kind::Button, name, e.type == SDL_CONTROLLERBUTTONDOWN, 0});
                    break;
                }
                case SDL_CONTROLLERAXISMOTION: {
                    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                    if (name == nullptr) break;
                    // Scales to -1 to 1. The lowest raw value, -32768, would come out just below
                    // -1, hence the clamp.
                    engine.queueInput(
                        PadEvent{PadEvent::Kind::Axis, name, false, std::clamp(e.caxis.value / 32767.0, -1.0, 1.0)});
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    KeyEvent k;
                    k.keyName = keyName(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
                    k.phase = e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up;
                    k.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                    k.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    // Repeats from a held key are passed on with a mark, so listeners can tell
                    // them from a fresh press.
                    k.repeat = e.key.repeat != 0;
                    engine.queueInput(k);
                    break;
                }
                default: break;
            }
        }

        // Counted after the events are queued, so input from this pass is there for the frames it
        // runs. It can be 0, or more than 1 after a slow pass.
        const int due = pacer.framesDue(clockMs());
        // Once a frame asks to quit, the remaining due frames are not run.
        for (int i = 0; i < due && !engine.exitRequested(); ++i) {
            engine.runShownFrame();
            // Stops at 4, one past kSettleFrames, so the count does not grow through a long still
            // spell; a frame that moved sets it back to 0.
            stillFrames = engine.moved() ? 0 : std::min(stillFrames + 1, kSettleFrames + 1);
        }
        // While nothing moves the last picture stands: no drawing, and the loop only sleeps.
        const bool draws = pictureOwed(windowDirty, due, stillFrames, kSettleFrames);
        if (draws) {
            int outW = 0, outH = 0;
            // Asked anew for each drawing, in pixels, which on a dense screen are more than the
            // window's own units.
            SDL_GetRendererOutputSize(renderer_, &outW, &outH);
            renderStage(engine.stage(), painter, outW, outH);
            SDL_RenderPresent(renderer_);
            // Cleared only after a picture was shown, so a request is not lost in a pass that
            // draws nothing.
            windowDirty = false;
        }
        // Timing is measured from before the events to after the drawing, and leaves out the sleep
        // below.
        if (debugLogging()) {
            for (const std::string& report : timing.pass(passStart, clockMs(), draws, engine.shownPhase())) {
                logDebug(report);
            }
        }

        // Vsync usually paces us; this keeps 60 Hz where it does not, waking once the next frame is owed.
        const double wait = pacer.msUntilNextFrame(clockMs());
        // SDL_Delay takes whole milliseconds. Rounding 3.2 up to 4 wakes when the frame is due;
        // rounding down would wake early and make an extra pass for nothing.
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait)));
    }
    if (debugLogging()) {
        for (const std::string& report : timing.finish()) logDebug(report);
    }
    // The painter lives in this function and the listener holds `this`; both are taken back so
    // that the engine is not left with a pointer to something gone.
    engine.setPainter(nullptr);
    engine.setFullscreenListener({});
    // Saved after the loop, when no further event or frame from it can change the settings.
    engine.saveSettings();
    return engine.exitStatus();
}

}  // namespace zorvath::engine
