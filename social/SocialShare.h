#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Globals.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scope.h"
#include "social/ShareTimeouts.h"
#include "social/SharingNotice.h"

namespace zorvath::social {

// Posting a won level's snapshot to the player's wall: a probe of the service's site, the login, one photo
// upload, and the alerts that tell the player how it went. The network work runs off the frame loop; its
// outcome comes back between frames.
class SocialShare {
public:
    SocialShare(engine::Engine& engine, const Globals& globals, ShareTimeouts timeouts = {});

    // The share button's action. The level plays no part in the post. Does nothing while a share is under way.
    void SharePhotoOnFB(int level);
    // The login's listener: session events, then the upload's request event.
    void SharePhotoOnFBListener(const engine::SocialEvent& event);

    bool isSharing() const { return phase_ != Phase::Idle; }
    nlohmann::json toJson() const;

private:
    enum class Phase { Idle, Probing, LoggingIn, Uploading };

    void ProbeAnswered(bool reached);
    void Upload();
    void Finish();
    void ShowFailure(const std::string& reason);
    std::string screenshotPath() const;

    engine::Engine& engine_;
    const Globals& globals_;
    ShareTimeouts timeouts_;
    SharingNotice notice_;
    Phase phase_ = Phase::Idle;
    // Network completions and the client's listener may come after this is gone: they check this first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    engine::Scope scope_;
};

}  // namespace zorvath::social
