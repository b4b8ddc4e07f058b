#pragma once

#include <string>
#include <vector>

#include "engine/scene/DisplayObject.h"

namespace zorvath::engine {

// The picture files the object and everything in it show, the hidden ones too (what waits hidden until a
// moment shows it, such as a piece's damage), each once, in drawing order: to decode them ahead of that moment.
std::vector<std::string> picturesIn(const DisplayObject& object);

}  // namespace zorvath::engine
