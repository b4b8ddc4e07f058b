#pragma once

#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogSink.h"
#include "engine/system/RecordingUrlOpener.h"
#include "engine/system/ScriptedAlerts.h"

namespace zorvath::engine {

// The services of a run without a window: silent audio, scripted alerts and recorded links, each of which
// shows in the dump. The store and the device are the caller's.
struct HeadlessServices {
    EngineServices services;
    SilentAudio* audio = nullptr;
    ScriptedAlerts* alerts = nullptr;
    RecordingUrlOpener* urls = nullptr;

    static HeadlessServices make(const std::string& assetsDir, LogSink log = {});
    // Call once the engine owns the services.
    void addDumpSections(Engine& engine) const;
};

}  // namespace zorvath::engine
