/*
 * Reads the player's window and sound choices from the store, writes them back, and fits the
 * window to the screens present now. Loading replaces a missing or mistyped value with its default
 * and pulls the numbers into range, so one bad entry does not cost the others. placeOn works on a
 * copy and leaves the kept values alone.
 */
#include "engine/runtime/PlayerSettings.h"

#include <algorithm>
#include <cmath>

namespace zorvath::engine {

namespace {

std::optional<double> number(const Box& box, const char* key) {
    const auto value = box.retrieve(key);
    if (!value || !std::holds_alternative<double>(*value)) return std::nullopt;
    return std::get<double>(*value);
}

// Window coordinates beyond any desktop are a damaged box, not a place.
constexpr double kFarthest = 1 << 20;

std::optional<int> coordinate(const Box& box, const char* key) {
    const auto v = number(box, key);
    if (!v || std::abs(*v) > kFarthest) return std::nullopt;
    return static_cast<int>(std::lround(*v));
}

bool overlaps(const ScreenArea& a, const ScreenArea& b) {
    // Strict comparisons: areas that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

PlayerSettings PlayerSettings::load(const BoxStore& store) {
    const Box box = store.openBox(kBox);
    PlayerSettings s;
    s.x = coordinate(box, "windowX");
    s.y = coordinate(box, "windowY");
    // Half a position is no position: one missing coordinate drops both.
    if (!s.x || !s.y) s.x = s.y = std::nullopt;
    s.width = std::max(kSmallestWidth, coordinate(box, "windowWidth").value_or(s.width));
    s.height = std::max(kSmallestHeight, coordinate(box, "windowHeight").value_or(s.height));
    s.fullscreen = number(box, "fullscreen").value_or(0) != 0;
    s.musicVolume = std::clamp(number(box, "musicVolume").value_or(s.musicVolume), 0.0, 1.0);
    s.effectsVolume = std::clamp(number(box, "effectsVolume").value_or(s.effectsVolume), 0.0, 1.0);
    return s;
}

bool PlayerSettings::save(BoxStore& store) const {
    Box box = store.openBox(kBox);
    // Without a position neither key is written, so no made-up corner is stored.
    if (x && y) {
        box.store("windowX", double(*x));
        box.store("windowY", double(*y));
    }
    box.store("windowWidth", double(width));
    box.store("windowHeight", double(height));
    box.store("fullscreen", fullscreen ? 1.0 : 0.0);
    box.store("musicVolume", musicVolume);
    box.store("effectsVolume", effectsVolume);
    return box.save();
}

ScreenArea PlayerSettings::placeOn(const std::vector<ScreenArea>& screens) const {
    ScreenArea w{x.value_or(0), y.value_or(0), width, height};
    if (screens.empty()) return w;
    // The strip a player grabs to move the window.
    constexpr int kTitleBar = 32;
    const ScreenArea* on = nullptr;
    if (x && y) {
        for (const ScreenArea& s : screens) {
            // The title strip is tested, not the whole window: a window whose lower part alone
            // shows could not be grabbed. The first match wins.
            if (overlaps({w.x, w.y, w.width, kTitleBar}, s)) {
                on = &s;
                break;
            }
        }
    }
    const ScreenArea& screen = on != nullptr ? *on : screens.front();
    w.width = std::min(w.width, std::max(kSmallestWidth, screen.width));
    w.height = std::min(w.height, std::max(kSmallestHeight, screen.height));
    if (on == nullptr) {
        // A 960x640 window on a 1920x1040 screen at 0,0 opens at 480,200.
        w.x = screen.x + (screen.width - w.width) / 2;
        w.y = screen.y + (screen.height - w.height) / 2;
    } else {
        // Its top edge wholly on that screen.
        w.x = std::clamp(w.x, screen.x, std::max(screen.x, screen.x + screen.width - w.width));
        // On a screen 1040 high at 0, y stops at 1008. The inner max keeps the upper bound from
        // falling below the lower, which std::clamp requires.
        w.y = std::clamp(w.y, screen.y, std::max(screen.y, screen.y + screen.height - kTitleBar));
    }
    return w;
}

}  // namespace zorvath::engine
