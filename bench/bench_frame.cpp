// One frame of a stage of 1,000 pictures (update and offscreen render) against a bare SDL loop that draws
// the same 1,000 textures through the same software renderer. Report: the ratio of the two times.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <random>
#include <vector>

#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessServices.h"
#include "engine/scene/Shapes.h"

namespace {

using namespace zorvath::engine;

constexpr int kImages = 1000;
constexpr int kTextures = 8;
constexpr int kSize = 48;

struct Placement {
    float x, y;
    int texture;
};

// Pictures of our own, so the benchmark does not depend on the built assets.
const std::filesystem::path& pictureDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zorvath-bench-frame";
        std::filesystem::create_directories(d);
        for (int i = 0; i < kTextures; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(40 * i), 120, Uint8(255 - 30 * i), 200));
            IMG_SavePNG(s, (d / ("p" + std::to_string(i) + ".png")).c_str());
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
        auto img = Image::create("p" + std::to_string(p.texture) + ".png", kSize, kSize);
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
        SDL_Texture* t = IMG_LoadTexture(r, (pictureDir() / ("p" + std::to_string(i) + ".png")).c_str());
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

BENCHMARK_MAIN();
