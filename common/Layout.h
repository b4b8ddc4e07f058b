#pragma once

namespace zorvath {

// The content area every screen is laid out in.
constexpr double CONTENT_WIDTH = 960;
constexpr double CONTENT_HEIGHT = 640;

}  // namespace zorvath
