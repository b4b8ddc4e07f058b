/*
 * Puts each failure that the store reports into an alert. The listener keeps a reference to the
 * engine's alerts, which must outlive it.
 */
#include "common/SaveFailureAlert.h"

namespace zorvath {

void TellFailedSaves(engine::Engine& engine) {
    engine.store().setFailureListener([&alerts = engine.alerts()](const engine::StoreError& error) {
        alerts.show("Zorvath",
                    "Your game could not be saved: " + error.reason +
                        ". You can play on, but what is not saved will be lost when the game ends.",
                    {"OK"}, {});
    });
}

}  // namespace zorvath
