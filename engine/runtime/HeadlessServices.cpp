/*
 * Builds the services for a windowless run and hooks them into the engine's dump. Ownership sits
 * in `services`, while plain pointers beside it still reach the same objects after the caller has
 * moved the services into an engine.
 */
#include "engine/runtime/HeadlessServices.h"

namespace zorvath::engine {

HeadlessServices HeadlessServices::make(const std::string& assetsDir, LogSink log) {
    HeadlessServices h;
    auto audio = std::make_unique<SilentAudio>(assetsDir, std::move(log));
    // The pointer is taken before the move empties `audio`; the object itself stays where it is.
    // The other services follow the same order.
    h.audio = audio.get();
    h.services.audio = std::move(audio);
    auto urls = std::make_unique<RecordingUrlOpener>();
    h.urls = urls.get();
    h.services.urls = std::move(urls);
    auto http = std::make_unique<RecordingHttpClient>();
    h.http = http.get();
    h.services.http = std::move(http);
    auto clipboard = std::make_unique<MemoryClipboard>();
    h.clipboard = clipboard.get();
    h.services.clipboard = std::move(clipboard);
    return h;
}

// The callbacks copy the pointers, not this struct, so the services must live as long as dumps are
// taken.
void HeadlessServices::addDumpSections(Engine& engine) const {
    engine.addDumpSection("sounds", [a = audio] { return a->toJson(); });
    engine.addDumpSection("soundCount", [a = audio] { return a->callCount(); });
    engine.addDumpSection("alerts", [&engine] { return engine.alerts().toJson(); });
    engine.addDumpSection("alertPanel", [&engine] { return engine.alertPanel().toJson(); });
    engine.addDumpSection("urlsOpened", [u = urls] { return u->toJson(); });
    if (http) engine.addDumpSection("httpRequests", [h = http] { return h->toJson(); });
    if (clipboard) engine.addDumpSection("clipboard", [c = clipboard] { return c->text(); });
}

}  // namespace zorvath::engine
