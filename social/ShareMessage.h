#pragma once

#include <string>

#include "common/Configuration.h"

namespace zorvath::social {

// The boast posted with the snapshot, with the store links for the player's friends.
std::string ShareMessage(const Configuration& config, bool isAmazon);
// The post's one action: a link to the game's own page.
std::string ShareActions(const Configuration& config);

}  // namespace zorvath::social
