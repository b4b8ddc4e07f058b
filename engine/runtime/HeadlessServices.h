#pragma once

#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/net/RecordingHttpClient.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogSink.h"
#include "engine/system/RecordingUrlOpener.h"

namespace zorvath::engine {

// The services of a run without a window: silent audio, recorded links, an HTTP client that reaches no
// network and a clipboard of its own, each of which shows in the dump, as do the alerts and the alert panel. The store and the device
// are the caller's.
struct HeadlessServices {
    EngineServices services;
    SilentAudio* audio = nullptr;
    RecordingUrlOpener* urls = nullptr;
    RecordingHttpClient* http = nullptr;
    MemoryClipboard* clipboard = nullptr;

    static HeadlessServices make(const std::string& assetsDir, LogSink log = {});
    // Call once the engine owns the services. An HTTP client replaced before (`http` set to null) is left out.
    void addDumpSections(Engine& engine) const;
};

}  // namespace zorvath::engine
