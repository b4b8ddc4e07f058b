#pragma once

#include <functional>

namespace zorvath::engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* touchPhaseName(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // content coordinates
    double xStart = 0, yStart = 0;  // where this touch came down
    long id = 0;                    // stable for one finger from down to up
    double time = 0;                // ms
    DisplayObject* target = nullptr;  // the object whose listener is being called
};

// Returns true to consume the touch.
using TouchListener = std::function<bool(TouchEvent&)>;

}  // namespace zorvath::engine
