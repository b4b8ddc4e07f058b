// The game's own waits, measured on the headless game of the Release build:
// - BM_Attack: the whole attack of each level, from the start button to its outcome, with the level's
//   reference castle, with no castle and with random castles of the soak program's builder, and on level 5
//   with a fair castle that spends the whole budget (castle -2). Counters: frames simulated; the attack's speed
//   as a multiple of real time (60 frames a second; goal at least 300 for the full-budget castle), by the wall
//   clock and by this thread's processor time (what one core spends, on a busy machine too); the peak resident
//   memory during the attack, how much of it the attack added, and the peak of the whole process.
// - BM_StartToLevelList: a fresh engine and store, the game started and its first frame drawn (goal 0.3 s),
//   against BM_BareStart, the same engine and renderer drawing an empty stage.
// - BM_LevelShown: from the release of a level's button on the level list, pressed for a quick tap, to the
//   first frame that shows the level, drawn (goal 25 ms).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/HeadlessGame.h"
#include "common/Globals.h"
#include "game/view/Camera.h"
#include "tests/game/Attack.h"
#include "tests/game/RandomPlayer.h"

namespace {

using namespace zorvath;
using Clock = std::chrono::steady_clock;

constexpr double kFramesPerSecond = 60;
constexpr int kListWidth = 960, kListHeight = 640;
// From a screen's first showing to the quickest tap on it, and how long a quick tap holds the button down.
constexpr double kQuickestTapSeconds = 0.3;
constexpr double kTapPressSeconds = 0.08;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The processor time this thread has had: what the attack costs one core, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

ui::ButtonEvent LevelButton(int level, ui::ButtonPhase phase) {
    ui::ButtonEvent event;
    event.id = level;
    event.region = 0;
    event.phase = phase;
    return event;
}

// The level open from the list, its opening move over.
void OpenLevel(bench::HeadlessGame& game, int level) {
    ui::ButtonEvent release = LevelButton(level, ui::ButtonPhase::Release);
    game.app().OpenLevel(release);
    game.driver().advanceMs(OPENING_WAIT_MS + OPENING_MOVE_MS + 100);
}

constexpr int kReferenceCastle = -1;
constexpr int kFullBudget = -2;

std::string CastleFile(int level, int castle) {
    if (castle == kFullBudget) return bench::kFullBudgetCastle;
    char name[32];
    std::snprintf(name, sizeof name, "Scene%02d.castle", level);
    return std::string(ZORVATH_BENCH_SOURCE_DIR) + "/assets/levels/" + name;
}

// Seed 0 builds nothing; any other seed a random castle of the soak program's making.
void BuildCastle(bench::HeadlessGame& game, int seed) {
    if (seed <= 0) return;
    const GameState& s = game.app().gameScreen().state();
    testing::RandomPlayer player(s, std::uint32_t(seed));
    testing::BuildRandomCastle(player, s, [&game](const std::string& step) {
        game.script(step);
        if (const std::string answer = testing::AlertAnswer(game.engine().alerts()); !answer.empty()) {
            game.script(answer);
        }
    });
}

int ShownPieces(const GameState& s) {
    int shown = 0;
    for (const auto* list : {&s.world.lines, &s.world.brickblocks}) {
        for (const PiecePtr& p : *list) shown += p->isVisible;
    }
    return shown;
}

void BM_Attack(benchmark::State& state) {
    const int level = int(state.range(0));
    const int seed = int(state.range(1));
    long frames = 0;
    double seconds = 0, cpuSeconds = 0, peakMb = 0, addedMb = 0, pieces = 0;
    for (auto _ : state) {
        bench::HeadlessGame game(kListWidth, kListHeight, "attack");
        game.openEveryLevel();
        if (seed < 0 && !game.storeCastle(level, CastleFile(level, seed))) {
            state.SkipWithError(("no castle in " + CastleFile(level, seed)).c_str());
            break;
        }
        game.start();
        OpenLevel(game, level);
        BuildCastle(game, seed);
        const GameState& s = game.app().gameScreen().state();
        pieces = ShownPieces(s);

        bench::ResetPeakMemory();
        const double before = bench::ResidentMb("VmRSS");
        const auto started = Clock::now();
        const double cpuStarted = ThreadCpuSeconds();
        game.script(testing::RandomPlayer::TapOn(*s.toolbar.buttons.startButton.button));
        long attack = 0;
        const long limit = long(s.scene.levelData->armory.size()) * 30 * 60 + 120;
        for (; !testing::AttackOver(s) && attack < limit; ++attack) game.driver().advanceFrames(1);
        const double took = Seconds(started);
        cpuSeconds += ThreadCpuSeconds() - cpuStarted;
        state.SetIterationTime(took);
        if (!testing::AttackOver(s)) state.SkipWithError("the attack did not end");

        frames += attack;
        seconds += took;
        peakMb = std::max(peakMb, bench::ResidentMb("VmHWM"));
        addedMb = std::max(addedMb, bench::ResidentMb("VmHWM") - before);
    }
    const double runs = double(state.iterations());
    state.counters["frames"] = double(frames) / runs;
    state.counters["xRealTime"] = double(frames) / kFramesPerSecond / seconds;
    state.counters["xRealTimeCpu"] = double(frames) / kFramesPerSecond / cpuSeconds;
    state.counters["peakMB"] = peakMb;
    state.counters["processPeakMB"] = bench::ProcessPeakMb();
    state.counters["attackMB"] = addedMb;
    state.counters["pieces"] = pieces;
}

void Attacks(benchmark::internal::Benchmark* b) {
    b->ArgNames({"level", "castle"});
    // Castle -1 is the level's reference castle, 0 none; the others are soak seeds of that level (the soak
    // plays seed N on level N mod 5 + 1). Castle -2 spends the whole budget of level 5, the largest a player
    // can build.
    for (int level = 1; level <= MAX_LEVELS; ++level) {
        for (int seed : {kReferenceCastle, 0, level - 1 + 5, level - 1 + 10, level - 1 + 15}) b->Args({level, seed});
    }
    b->Args({MAX_LEVELS, kFullBudget});
}
BENCHMARK(BM_Attack)->Apply(Attacks)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The engine, its store and the renderer made, an empty stage drawn: the floor of any start.
void BM_BareStart(benchmark::State& state) {
    for (auto _ : state) {
        const auto started = Clock::now();
        bench::HeadlessGame game(kListWidth, kListHeight, "bare");
        game.shownFrame();
        state.SetIterationTime(Seconds(started));
    }
}
BENCHMARK(BM_BareStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToLevelList(benchmark::State& state) {
    for (auto _ : state) {
        const auto started = Clock::now();
        bench::HeadlessGame game(kListWidth, kListHeight, "start");
        game.start();
        game.shownFrame();
        state.SetIterationTime(Seconds(started));
        if (game.app().screenName() != "levels") state.SkipWithError("no level list");
    }
}
BENCHMARK(BM_StartToLevelList)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each time in a fresh game, so that none of the level's pictures is drawn before: its first opening. The
// level list stands for as long as the quickest player takes to tap a button on it, and the button is held
// for a quick tap's press, the list drawn meanwhile.
void BM_LevelShown(benchmark::State& state) {
    const int level = int(state.range(0));
    for (auto _ : state) {
        bench::HeadlessGame game(kListWidth, kListHeight, "shown");
        game.openEveryLevel();
        game.start();
        auto drawFor = [&](double seconds) {
            const auto since = Clock::now();
            do {
                game.shownFrame();
            } while (Seconds(since) < seconds);
        };
        drawFor(kQuickestTapSeconds);
        ui::ButtonEvent press = LevelButton(level, ui::ButtonPhase::Press);
        game.app().OpenLevel(press);
        drawFor(kTapPressSeconds);
        const auto started = Clock::now();
        ui::ButtonEvent release = LevelButton(level, ui::ButtonPhase::Release);
        game.app().OpenLevel(release);
        game.shownFrame();
        state.SetIterationTime(Seconds(started));
        if (game.app().screenName() != "game") state.SkipWithError("the level is not shown");
    }
}
BENCHMARK(BM_LevelShown)->DenseRange(1, MAX_LEVELS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
