#pragma once

namespace zorvath::social {

// How long each step of a share may take before the player is told it failed.
struct ShareTimeouts {
    long probeConnectMs = 5000;
    long probeMs = 10000;
    double loginMs = 120000;  // the player's time in the browser
    long connectMs = 5000;
    long uploadMs = 30000;    // the token exchange and the photo upload, each
};

}  // namespace zorvath::social
