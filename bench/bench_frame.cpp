// Frames of the game's own scenes, each through the game's renderer (the engine's frame, then the offscreen
// software render), against the floor: a bare SDL loop that writes the same finished picture once, every
// output pixel once. Report: the time per frame, the ratio of the two, the render's own share of the
// frame, and the allocations a frame makes (the game's and SDL's) once the scene is built.
//
// A scene is a name and a set-up over the headless game, driven the way a player drives it. The whole attack
// is measured apart as well: its shown frames are timed through one whole attack each, at 1x, 2x and 4x.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "common/Tools.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessServices.h"
#include "engine/scene/Shapes.h"
#include "game/pieces/BrokenState.h"
#include "game/scene/GameScreen.h"
#include "common/ProgressStore.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the process counts, C++ through these and SDL's through its memory functions. Not
// inlined, so that the compiler never pairs their malloc and free with calls it cannot see replaced.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace zorvath;
using namespace zorvath::engine;

void* countedMalloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* countedCalloc(size_t n, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* countedRealloc(void* p, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}

// The window sizes measured: the default window and a full-HD one.
constexpr int kSizes[][2] = {{kContentWidth, kContentHeight}, {1920, 1080}};

// The headless game; each frame's render counts its allocations on its own.
class GameRun : public zorvath::bench::HeadlessGame {
public:
    GameRun(int width, int height, int density = 1) : HeadlessGame(width, height, "frame", density) {}

    void start() {
        openEveryLevel();
        HeadlessGame::start();
    }
    GameState& game() { return app().gameScreen().state(); }
    // Runs game frames, undrawn, until `done` holds; false when it still does not after `most` of them.
    bool runUntil(const std::function<bool(GameState&)>& done, long most) {
        for (long i = 0; i < most; ++i) {
            if (done(game())) return true;
            driver().advanceFrames(1);
        }
        return done(game());
    }
    // One frame as the window runs it: the engine's frame, then the render. The render's time and
    // allocations are counted on their own.
    void frame() {
        driver().advanceFrames(1);
        const long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        offscreen().renderStage(engine().stage());
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        drawAllocations += allocations.load() - before;
    }
    long drawAllocations = 0;
    double drawSeconds = 0;
};

// Level 5 open with its full-budget castle, the toolbar in.
void OpenLevelFiveBuilt(GameRun& run) {
    if (!run.storeCastle(5, bench::kFullBudgetCastle)) {
        throw std::runtime_error("no castle in " + bench::kFullBudgetCastle);
    }
    run.start();
    // Level 5's button, then the opening camera move and the toolbar.
    run.script("wait 1000\ntap 559 401\nwait 3000\n");
}

// A tap at the middle of what is on screen.
std::string TapOn(const DisplayObject& object) {
    const Bounds b = object.contentBounds();
    return "tap " + std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2) + "\n";
}

// The pieces lying broken in the scene: their fragments shown, each on its own body.
int BrokenPieces(const GameState& s) {
    int broken = 0;
    for (const auto* list : {&s.world.lines, &s.world.brickblocks}) {
        for (const PiecePtr& piece : *list) {
            if (piece->brokengrp && piece->brokengrp->isVisible && !piece->brokengrp->isRemoved()) ++broken;
        }
    }
    return broken;
}

// Level 5 built in full, its attack started from the start button.
void StartLevelFiveAttack(GameRun& run) {
    OpenLevelFiveBuilt(run);
    run.script(TapOn(*run.game().toolbar.buttons.startButton.button));
}

// A scene that moves on by itself is timed over this many frames from the same start, so that every run
// measures the same stretch of it; the end view lasts three seconds before the next screen comes up.
constexpr long kAttackFrames = 90;
constexpr long kMostAttackFrames = 60 * 60;

struct Scene {
    const char* name;
    std::function<void(GameRun&)> setUp;
    long frames = 0;  // 0: as many as the benchmark likes
};

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"LevelList", [](GameRun& run) {
             run.start();
             run.script("wait 1000\n");
         }},
        {"LevelFiveBuilt", OpenLevelFiveBuilt},
        // A shot has struck the castle: ten pieces lie broken, and more break while the fragments fly and fall.
        {"LevelFiveAttack",
         [](GameRun& run) {
             StartLevelFiveAttack(run);
             if (!run.runUntil([](GameState& s) { return BrokenPieces(s) >= 10; }, kMostAttackFrames)) {
                 throw std::runtime_error("the attack broke too little");
             }
         },
         kAttackFrames},
        // The attack is over: the world shows whole while the barbarians react, before the level-complete
        // screen comes up.
        {"LevelFiveEndView",
         [](GameRun& run) {
             StartLevelFiveAttack(run);
             if (!run.runUntil([](GameState& s) { return s.outcome.outcomeGroup && !s.outcome.levelCompleteScreen; },
                               kMostAttackFrames)) {
                 throw std::runtime_error("the attack never ended");
             }
         },
         kAttackFrames},
    };
    return all;
}

// A scene whose set-up fails is reported as that benchmark's error; the others still run.
bool SetUp(benchmark::State& state, const Scene& scene, GameRun& run) {
    try {
        scene.setUp(run);
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError((std::string(scene.name) + ": " + e.what()).c_str());
        return false;
    }
}

// The scene's frame as the game draws it. With ZORVATH_BENCH_SHOTS set to a folder, each scene's picture
// is written there too, to look at and to compare between two builds.
void BM_GameFrame(benchmark::State& state, const Scene* scene, int width, int height) {
    GameRun run(width, height);
    if (!SetUp(state, *scene, run)) return;
    for (int i = 0; i < 3; ++i) run.frame();  // the caches fill
    if (const char* shots = std::getenv("ZORVATH_BENCH_SHOTS")) {
        std::ostringstream file;
        file << scene->name << "-" << width << "x" << height << ".png";
        run.offscreen().savePng((std::filesystem::path(shots) / file.str()).string());
    }
    const long before = allocations.load();
    run.drawAllocations = 0;
    run.drawSeconds = 0;
    for (auto _ : state) run.frame();
    const double frames = double(state.iterations());
    state.counters["draw ms/frame"] = benchmark::Counter(1000 * run.drawSeconds / frames);
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations.load() - before) / frames);
    state.counters["draw allocs/frame"] = benchmark::Counter(double(run.drawAllocations) / frames);
    state.counters["processPeakMB"] = bench::ProcessPeakMb();
}

// The scene's first picture, which loads every picture it shows (decoded ahead where the game asks for that),
// on an output of `density` pixels a content pixel: 2 is a HiDPI screen's, drawn with the pictures' twins.
// Reported beside its time: what the process holds resident after it, and at most.
void BM_FirstFrame(benchmark::State& state, const Scene* scene, int density) {
    double residentMb = 0;
    for (auto _ : state) {
        GameRun run(kContentWidth * density, kContentHeight * density, density);
        if (!SetUp(state, *scene, run)) return;
        const auto start = std::chrono::steady_clock::now();
        run.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        residentMb = bench::ResidentMb("VmRSS");
    }
    state.counters["residentMB"] = residentMb;
    state.counters["processPeakMB"] = bench::ProcessPeakMb();
}

// The same finished picture written once over the output, unblended: the least any renderer can do.
void BM_Floor(benchmark::State& state, const Scene* scene, int width, int height) {
    GameRun run(width, height);
    if (!SetUp(state, *scene, run)) return;
    run.frame();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, run.offscreen().surface()->format->format);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture = SDL_CreateTextureFromSurface(r, run.offscreen().surface());
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Level 5's full castle under its whole attack, from the first shot's wind-up to the end sequence, at `speed`:
// each shown frame runs `speed` game frames and one render, as the window runs them. Report: shown frames per
// second over the busiest second of the attack (the 60 shown frames in a row that took longest: the big rocks'
// hits, fragments flying), over the whole attack; the median, 99th percentile and slowest shown frame, as
// the window benchmark tells its attack. The time shown is the mean shown frame.
void BM_AttackShownFrame(benchmark::State& state, int speed, int width, int height) {
    constexpr std::size_t kSecond = 60;
    double busiestFps = 0, meanFps = 0, medianMs = 0, p99Ms = 0, slowestMs = 0, shownFrames = 0;
    for (auto _ : state) {
        GameRun run(width, height);
        OpenLevelFiveBuilt(run);
        const ToolbarButtons& bar = run.app().gameScreen().state().toolbar.buttons;
        const Bounds start = bar.startButton.button->contentBounds();
        run.script("tap " + std::to_string((start.xMin + start.xMax) / 2) + " " +
                   std::to_string((start.yMin + start.yMax) / 2) + "\n");
        for (int i = 0; i < 600 && !bar.speedButton.isActive; ++i) run.frame();
        if (!bar.speedButton.isActive) {
            state.SkipWithError("the attack never began");
            return;
        }
        for (int s = 1; s < speed; s *= 2) run.script("key f\n");
        if (run.app().gameScreen().state().sim.attackSpeed != speed) {
            state.SkipWithError("the speed was not taken");
            return;
        }
        std::vector<double> frameSeconds;
        // A cap far beyond any attack of the level, even at 1x.
        while (bar.speedButton.isActive && frameSeconds.size() < 40000) {
            const auto began = std::chrono::steady_clock::now();
            run.frame();
            frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        }
        if (bar.speedButton.isActive || frameSeconds.size() < kSecond) {
            state.SkipWithError("the attack did not end");
            return;
        }
        const double total = std::accumulate(frameSeconds.begin(), frameSeconds.end(), 0.0);
        double window = std::accumulate(frameSeconds.begin(), frameSeconds.begin() + kSecond, 0.0);
        double busiest = window;
        for (std::size_t i = kSecond; i < frameSeconds.size(); ++i) {
            window += frameSeconds[i] - frameSeconds[i - kSecond];
            busiest = std::max(busiest, window);
        }
        state.SetIterationTime(total / double(frameSeconds.size()));
        busiestFps = double(kSecond) / busiest;
        meanFps = double(frameSeconds.size()) / total;
        std::vector<double> sorted = frameSeconds;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double fraction) {
            const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(sorted.size())));
            return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] * 1e3;
        };
        medianMs = at(0.5);
        p99Ms = at(0.99);
        slowestMs = sorted.back() * 1e3;
        shownFrames = double(frameSeconds.size());
    }
    state.counters["busiestSecondFps"] = busiestFps;
    state.counters["attackFps"] = meanFps;
    state.counters["medianFrameMs"] = medianMs;
    state.counters["p99FrameMs"] = p99Ms;
    state.counters["slowestFrameMs"] = slowestMs;
    state.counters["shownFrames"] = shownFrames;
    state.counters["processPeakMB"] = bench::ProcessPeakMb();
}

void registerScenes() {
    for (const Scene& scene : scenes()) {
        for (const auto& size : kSizes) {
            std::ostringstream suffix;
            suffix << "/" << scene.name << "/" << size[0] << "x" << size[1];
            auto* frame = benchmark::RegisterBenchmark(("BM_GameFrame" + suffix.str()).c_str(), BM_GameFrame, &scene,
                                                       size[0], size[1]);
            frame->Unit(benchmark::kMillisecond);
            if (scene.frames > 0) frame->Iterations(scene.frames);
            benchmark::RegisterBenchmark(("BM_Floor" + suffix.str()).c_str(), BM_Floor, &scene, size[0], size[1])
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Scene& scene : scenes()) {
        for (const int density : {1, 2}) {
            const std::string name = "BM_FirstFrame/" + std::string(scene.name) + "/" + std::to_string(density) + "x";
            benchmark::RegisterBenchmark(name.c_str(), BM_FirstFrame, &scene, density)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const int speed : {1, 2, 4}) {
        for (const auto& size : kSizes) {
            std::ostringstream name;
            name << "BM_AttackShownFrame/LevelFive/" << speed << "x/" << size[0] << "x" << size[1];
            benchmark::RegisterBenchmark(name.str().c_str(), BM_AttackShownFrame, speed, size[0], size[1])
                ->Iterations(1)
                ->Repetitions(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// A stage of 1,000 small pictures of our own against a bare SDL loop that draws the same 1,000 textures
// through the same software renderer: the cost of the scene graph itself.
constexpr int kImages = 1000;
constexpr int kTextures = 8;
constexpr int kSize = 48;

struct Placement {
    float x, y;
    int texture;
};

std::string pictureName(int texture) {
    std::string name = "p";
    name += std::to_string(texture);
    name += ".png";
    return name;
}

const std::filesystem::path& pictureDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zorvath-bench-frame";
        std::filesystem::create_directories(d);
        for (int i = 0; i < kTextures; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(40 * i), 120, Uint8(255 - 30 * i), 200));
            IMG_SavePNG(s, (d / pictureName(i)).c_str());
            SDL_FreeSurface(s);
        }
        return d;
    }();
    return dir;
}

std::vector<Placement> placements() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, 960), py(0, 640);
    std::vector<Placement> out;
    for (int i = 0; i < kImages; ++i) out.push_back({px(rng), py(rng), i % kTextures});
    return out;
}

void BM_StageFrame(benchmark::State& state) {
    HeadlessServices h = HeadlessServices::make(pictureDir().string());
    auto opened = BoxStore::open(":memory:");
    h.services.store = std::make_unique<BoxStore>(std::move(opened.store));
    Engine engine({pictureDir().string(), "", ""}, std::move(h.services));
    for (const Placement& p : placements()) {
        auto img = Image::create(pictureName(p.texture), kSize, kSize);
        img->x = p.x;
        img->y = p.y;
        engine.stage().root()->insert(img);
    }
    Offscreen out(kContentWidth, kContentHeight, pictureDir().string(), engine.fonts());
    for (auto _ : state) {
        engine.runShownFrame();
        out.renderStage(engine.stage());
    }
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlLoop(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kContentWidth, kContentHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Texture* t = IMG_LoadTexture(r, (pictureDir() / pictureName(i)).c_str());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    const auto where = placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placement& p : where) {
            const SDL_FRect dst{p.x - kSize / 2.0f, p.y - kSize / 2.0f, float(kSize), float(kSize)};
            SDL_RenderCopyF(r, textures[size_t(p.texture)], nullptr, &dst);
        }
        SDL_RenderPresent(r);
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, std::free);
    registerScenes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
