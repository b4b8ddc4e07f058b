#pragma once

#include "engine/runtime/Engine.h"

namespace zorvath::social {

// The small "Sharing…" notice at the top of the screen while a share is under way.
class SharingNotice {
public:
    explicit SharingNotice(engine::Engine& engine) : engine_(engine) {}
    ~SharingNotice() { hide(); }
    SharingNotice(const SharingNotice&) = delete;
    SharingNotice& operator=(const SharingNotice&) = delete;

    // On top of everything on screen.
    void show();
    void hide();
    bool shown() const { return group_ != nullptr; }

private:
    engine::Engine& engine_;
    engine::GroupPtr group_;
};

}  // namespace zorvath::social
