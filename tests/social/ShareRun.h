#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "social/SocialShare.h"
#include "tests/support/FakeSocialService.h"
#include "tests/support/Multipart.h"
#include "tests/support/TestBrowser.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// Short enough for a quick test, long enough for a loaded machine.
inline social::ShareTimeouts fastTimeouts() { return {2000, 3000, 3000, 2000, 3000}; }

// Runs frames until the share is over or the wall-clock limit passes: the network answers in real time. The
// browser, if any, visits each page the game opened after the first `browsed` ones.
inline void RunUntilShared(TestEngine& t, const social::SocialShare& share, TestBrowser* browser, size_t& browsed,
                           double limitMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(limitMs));
    while (std::chrono::steady_clock::now() < deadline) {
        t.frames(1);
        const auto& opened = t.urls().opened();
        for (; browsed < opened.size(); ++browsed) {
            if (browser) browser->visit(opened[browsed]);
        }
        if (!share.isSharing()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A headless engine with a real HTTP client, a fake service on loopback, the player's browser and a snapshot
// in the documents folder: everything a share needs.
class ShareRun {
public:
    explicit ShareRun(bool isAmazon = false, social::ShareTimeouts timeouts = fastTimeouts()) {
        globals.isAmazon = isAmazon;
        globals.config = service.configuration();
        // The end of a win takes the picture; a JPEG holds bytes a text transfer would damage (zeros, 0xFF).
        const auto scene = engine::Group::create();
        const auto backdrop = engine::Rect::create(200, 100);
        backdrop->x = 100;
        backdrop->y = 50;
        scene->insert(backdrop);
        std::optional<bool> written;
        t.engine().captureToDocuments(*scene, "screenshot.jpg", [&written](bool w) { written = w; });
        for (int frame = 0; frame < 100 && !written; ++frame) t.frames(1);
        if (!written.value_or(false)) std::abort();
        picture = readFile(screenshotPath());
        share = std::make_unique<social::SocialShare>(t.engine(), globals, timeouts);
    }

    std::filesystem::path screenshotPath() const { return dir / "Documents" / "screenshot.jpg"; }

    // Runs frames until the share is over or the wall-clock limit passes; the player's browser visits each
    // page the game opens, unless the player walked away.
    void runUntilDone(double limitMs = 20000) {
        RunUntilShared(t, *share, playerAnswers ? &browser : nullptr, browsed_, limitMs);
    }

    std::vector<std::string> alertMessages() {
        std::vector<std::string> out;
        for (const auto& a : t.alerts().shown()) out.push_back(a.message);
        return out;
    }

    std::string failureAlert(const std::string& reason) const {
        return "Your snapshot could not be shared: " + reason + ".\nThe picture \"screenshot.jpg\" is kept in\n" +
               (dir / "Documents").string();
    }

    TempDir dir;
    FakeSocialService service;
    TestEngine t{dir.path(), {"PC", "Linux"}, ZORVATH_TEST_ASSETS_DIR, std::make_unique<engine::CurlHttpClient>()};
    Globals globals;
    TestBrowser browser;
    std::string picture;
    bool playerAnswers = true;
    std::unique_ptr<social::SocialShare> share;

private:
    size_t browsed_ = 0;
};

}  // namespace zorvath::testing
