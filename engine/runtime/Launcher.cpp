#include "engine/runtime/Launcher.h"

#include <filesystem>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/MixerAudio.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/AssetsFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/HeadlessServices.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/WindowFrontEnd.h"
#include "engine/store/BoxStore.h"
#include "engine/store/ConfigFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/InstanceLock.h"
#include "engine/store/RegularFile.h"
#include "engine/system/DesktopUrlOpener.h"
#include "engine/system/SdlClipboard.h"
#include "engine/system/ErrorBox.h"

namespace zorvath::engine {

namespace fs = std::filesystem;

namespace {

// One of the desktop icons that the asset build makes.
constexpr const char* kWindowIcon = "zorvath-64.png";

std::string readScript(const std::string& path, std::string& error) {
    const std::string tooLarge = "the script " + path + " is larger than " + describeBytes(MAX_SCRIPT_BYTES);
    if (path == "-") {
        std::string text;
        char chunk[64 * 1024];
        while (text.size() <= MAX_SCRIPT_BYTES && std::cin.read(chunk, sizeof chunk).gcount() > 0) {
            text.append(chunk, std::size_t(std::cin.gcount()));
        }
        if (text.size() > MAX_SCRIPT_BYTES) error = tooLarge;
        return text;
    }
    FileText file = readRegularFile(path, MAX_SCRIPT_BYTES, "the script");
    error = file.error;
    return std::move(file.text);
}

// Gives the store and the services a log sink that ends in logError, so their messages are kept as
// well as printed.
void logToEngine(const std::string& line) { logError(line); }

}  // namespace

int launch(int argc, char** argv, const std::string& version, const GameFactory& makeGame) {
#ifdef __GLIBC__
    // Freeing a picture of a few MB raises malloc's threshold for giving a block a mapping of its own to that
    // size; pictures of that size then come from the heap, whose pages stay with the process once freed: some
    // 16 MB of the window's peak. Held fixed, every picture's pixels go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "zorvath";
    ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    LaunchContext ctx;
    ctx.options = parsed.options;
    const Options& o = ctx.options;
    if (o.help) {
        std::cout << usageText(program);
        return 0;
    }
    if (o.version) {
        std::cout << "zorvath " << version << "\n";
        return 0;
    }
    setDebugLogging(o.debug);
    // A player's run keeps a log for bug reports; a script's run has its errors in the dump.
    if (!o.headless) {
        if (const auto folder = DataPaths::stateFolder(); folder && startLogFile(*folder)) {
            logNote("zorvath " + version);
        }
    }
    // Started from a desktop, the player sees no console: until the game can draw, a box tells it too.
    auto failBeforeDrawing = [&](const std::string& message) {
        logError(message);
        if (!o.headless) showErrorBox("Zorvath", message);
        return 1;
    };

    EnginePaths paths;
    const AssetsSearch assets = findAssetsFolder(o.assetsDir, programDir());
    if (!assets.found) return failBeforeDrawing(assets.problem());
    paths.assetsDir = assets.found->string();
    const DataPaths data = DataPaths::resolve(o.dataDir.empty() ? std::nullopt : std::optional<fs::path>(o.dataDir));
    if (const std::string problem = data.createFolders(); !problem.empty()) return failBeforeDrawing(problem);
    paths.dataDir = data.dataDir.string();
    paths.documentsDir = data.documentsDir().string();

    ctx.config = ConfigFile::read(ConfigFile::defaultPath());

    std::unique_ptr<WindowFrontEnd> window;
    if (!o.headless) {
        // Before the lock: a game that cannot be shown must not keep the next one from the store.
        window = std::make_unique<WindowFrontEnd>(o);
        if (!window->ok()) {
            if (!window->displayFound()) {
                logError(window->problem());
                return 1;
            }
            return failBeforeDrawing(window->problem() + "; try --headless --script FILE");
        }
        window->setIcon((fs::path(paths.assetsDir) / kWindowIcon).string());
    }

    // Without the lock the store may be another game's: it is shown, never written.
    const InstanceLock instance(data.lockFile());
    BoxStore::Opened opened = instance.held()
                                  ? BoxStore::open(data.storeFile(), logToEngine)
                                  : BoxStore::readOnlyCopy(data.storeFile(), instance.problem(), logToEngine);
    ctx.storeProblem = opened.problem;

    EngineServices services;
    services.store = std::make_unique<BoxStore>(std::move(opened.store));
    auto given = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
    services.device = DeviceInfo::desktop().withOverrides(given(o.deviceModel), given(o.platform));

    HeadlessServices headless;
    ParsedScript script;

    if (o.headless) {
        std::string error;
        const std::string text = readScript(o.script, error);
        if (!error.empty()) {
            std::cerr << program << ": " << error << "\n";
            return 2;
        }
        script = parseScript(text);
        if (!script.error.empty()) {
            std::cerr << program << ": " << o.script << ", " << script.error << "\n";
            return 2;
        }
        headless = HeadlessServices::make(paths.assetsDir, logToEngine);
        services.audio = std::move(headless.services.audio);
        services.urls = std::move(headless.services.urls);
        services.http = std::move(headless.services.http);
        services.clipboard = std::move(headless.services.clipboard);
    } else {
        services.audio = o.mute ? std::unique_ptr<Audio>(std::make_unique<SilentAudio>(paths.assetsDir, logToEngine,
                                                                                          SilentAudio::Recording::Off))
                                : MixerAudio::open(paths.assetsDir, logToEngine);
        services.urls = std::make_unique<DesktopUrlOpener>("xdg-open", logToEngine);
        services.http = std::make_unique<CurlHttpClient>();
        services.clipboard = std::make_unique<SdlClipboard>();
    }

    Engine engine(paths, std::move(services));
    engine.setFullscreen(o.fullscreen);
    if (o.headless) {
        headless.addDumpSections(engine);
        // Its network reaches nothing and answers at once: on the virtual clock, a run with a share repeats.
        engine.net().runJobsAtOnce();
    }

    const std::shared_ptr<void> game = makeGame(engine, ctx);

    if (o.headless) {
        engine.pictures().setDensity(o.pixelScale);
        Offscreen offscreen(kContentWidth * o.pixelScale, kContentHeight * o.pixelScale, paths.assetsDir,
                            engine.fonts(), &engine.pictures());
        HeadlessDriver driver(engine, offscreen, std::cout,
                              [&engine](int button) { engine.alerts().answerNext(button); });
        return driver.run(script.commands);
    }
    return window->run(engine);
}

}  // namespace zorvath::engine
