#pragma once

#include <memory>

#include "engine/runtime/Scope.h"
#include "engine/scene/Shapes.h"

namespace zorvath {

class GameScreen;

// The pop-up that says the current tool's material has run out: on top of the game screen for a second,
// then faded out and removed. Only one at a time; further shortages meanwhile show nothing new.
void ShowAlert(GameScreen& screen);
void FadeAlert(engine::Scope& level, const std::weak_ptr<engine::Image>& alert);
void AlertNotify(const std::weak_ptr<engine::Image>& alert);

}  // namespace zorvath
