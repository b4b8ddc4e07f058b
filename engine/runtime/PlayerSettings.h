#pragma once

#include <optional>
#include <vector>

#include "engine/store/BoxStore.h"

namespace zorvath::engine {

// A rectangle of the desktop in window coordinates (pixels, y down).
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the player chose about the window and the sound, kept between runs in the store's "options" box.
// Whatever the box holds is read back within bounds: volumes 0 to 1, a size of at least the smallest window.
struct PlayerSettings {
    static constexpr const char* kBox = "options";
    static constexpr int kSmallestWidth = 320, kSmallestHeight = 213;

    // The window when not full screen; no position until the window was placed by the player.
    std::optional<int> x, y;
    int width = 960, height = 640;
    bool fullscreen = false;
    double musicVolume = 1;
    double effectsVolume = 1;

    static PlayerSettings load(const BoxStore& store);
    // False when the store refused the write.
    bool save(BoxStore& store) const;

    // The window as it may open on these screens: no larger than the screen it is on, and with its top edge,
    // where the title bar is grabbed, on a screen; a window that would be on no screen is centred on the
    // first one. Unchanged when there are no screens to go by.
    ScreenArea placeOn(const std::vector<ScreenArea>& screens) const;
};

}  // namespace zorvath::engine
