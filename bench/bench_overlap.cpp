// The placement judgement of one candidate piece against a busy level: 200 placed pieces (half planks and
// columns, half blocks of every kind), 8 figures and 6 ground polygons. It runs on every drag step, so it
// must stay far below a frame: goal under 20 microseconds a call, with no allocation. Report: time per
// call and the allocations counted per call by the replaced global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "common/Tools.h"
#include "game/editor/Placement.h"
#include "game/pieces/LineEntity.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// These are the replacement pair: GCC cannot see that the deletes free what this new took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace zorvath;

OverlapShape Ground(PointList points) {
    OverlapShape g;
    g.bounds = {{}, 1e9, 1e9, -1e9, -1e9};
    for (const Point& p : points) {
        g.bounds.left = std::min(g.bounds.left, p.x);
        g.bounds.right = std::max(g.bounds.right, p.x);
        g.bounds.top = std::min(g.bounds.top, p.y);
        g.bounds.bottom = std::max(g.bounds.bottom, p.y);
    }
    points.push_back(points.front());
    g.bounds.polygons = {points};
    CreateProjection(g);
    return g;
}

// A castle on a lattice of 75-unit cells standing on the ground at y 690, with three cells of one column
// left free for the candidate; figures in a row at its foot. Planks are cut short to fit their cells.
GameState BusyLevel() {
    GameState state;
    state.scene.restrictLineX = 350;
    state.world.grounds = {Ground({{0, 700}, {500, 700}, {700, 690}, {1650, 690}, {1650, 960}, {0, 960}}),
                     Ground({{800, 690}, {860, 650}, {900, 690}}),
                     Ground({{1000, 690}, {1030, 670}, {1060, 690}}),
                     Ground({{1500, 690}, {1550, 600}, {1600, 690}}),
                     Ground({{100, 700}, {200, 660}, {300, 700}}),
                     Ground({{400, 700}, {450, 680}, {480, 700}})};
    const PieceType blockTypes[] = {PieceType::Stone, PieceType::Mud, PieceType::Barrel, PieceType::Arch, PieceType::Spire};
    int id = 1;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 21; ++col) {
            if (row >= 4 && row <= 6 && col == 10) continue;  // the candidate's cells
            if (id > 200) break;
            const double x = 440 + col * 75, y = 650 - row * 75;
            PiecePtr piece;
            if ((row + col) % 2 == 0) {
                piece = Piece::create((col % 2) ? PieceType::Column : PieceType::Wood, x, y, 15.0 * (col % 4), 45);
                state.world.lines.push_back(piece);
            } else {
                const PieceType type = blockTypes[(row * 7 + col) % 5];
                // Blocks shrink to their cell: arches and spires stand alone in a wider spacing.
                piece = Piece::create(type == PieceType::Arch || type == PieceType::Spire ? PieceType::Stone : type, x, y, 0);
                state.world.brickblocks.push_back(piece);
            }
            piece->id = id++;
        }
    }
    for (int i = 0; i < 8; ++i) {
        auto figure = Figure::create();
        const double l = 600 + i * 70, r = l + 60;
        figure->bounds = {{{{l, 615}, {r, 615}, {r, 690}, {l, 690}}}, l, 615, r, 690};
        CreateProjection(*figure);
        state.world.characters.push_back({figure, "Guard", false});
    }
    return state;
}

void JudgeCandidate(benchmark::State& bench, const Piece& candidate) {
    const GameState state = BusyLevel();
    const PlacementVerdict check = CheckLineOverlap(state, candidate);
    const long before = gAllocations.load();
    for (auto _ : bench) {
        PlacementVerdict verdict = CheckLineOverlap(state, candidate);
        benchmark::DoNotOptimize(verdict);
    }
    bench.counters["allocations_per_call"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(bench.iterations()));
    bench.counters["pieces"] = double(state.world.lines.size() + state.world.brickblocks.size());
    bench.SetLabel(check.blocked ? "blocked" : "clear");
}

// A stone block in the free cell: nothing blocks it, so every list is walked to its end.
void BM_CheckLineOverlap_ClearBlock(benchmark::State& bench) {
    JudgeCandidate(bench, *Piece::create(PieceType::Stone, 440 + 10 * 75, 650 - 5 * 75, 0));
}
BENCHMARK(BM_CheckLineOverlap_ClearBlock);

// An arch turned upright in the free cells: four sub-polygons against each near neighbour.
void BM_CheckLineOverlap_TurnedArch(benchmark::State& bench) {
    JudgeCandidate(bench, *Piece::create(PieceType::Arch, 440 + 10 * 75, 650 - 5 * 75, 90));
}
BENCHMARK(BM_CheckLineOverlap_TurnedArch);

}  // namespace

BENCHMARK_MAIN();
