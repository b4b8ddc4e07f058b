#pragma once

#include "engine/system/Clipboard.h"

namespace zorvath::engine {

// The desktop's clipboard through SDL's video subsystem, which the window has started.
class SdlClipboard : public Clipboard {
public:
    std::string text() override;
    bool setText(const std::string& text) override;
};

}  // namespace zorvath::engine
