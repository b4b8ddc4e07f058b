/*
 * Opens fonts on demand, keeps them by name and point size until the library is destroyed, and
 * measures text with them. Measuring uses a single size, kMeasureSize, and scales the result;
 * without the font file it falls back to estimates.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {
// Measured at a large size and scaled, so metrics do not jump with hinting at small sizes.
constexpr int kMeasureSize = 64;
}  // namespace

FontLibrary::FontLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) logError(std::string("font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_) {
        // Failed loads are kept as null entries.
        if (f != nullptr) TTF_CloseFont(f);
    }
}

TTF_Font* FontLibrary::font(const std::string& name, int pointSize) {
    pointSize = std::max(1, pointSize);
    const auto key = std::make_pair(name, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string path = assetsDir_ + "/" + name + ".ttf";
    TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
    // insert() reports true only the first time, so other sizes of the same missing file are not
    // logged again.
    if (f == nullptr && missing_.insert(name + ".ttf").second) {
        logError("missing font file " + path + ": " + TTF_GetError());
    }
    // A null is stored too, so a missing file is not looked for on each call.
    fonts_[key] = f;
    return f;
}

Point FontLibrary::measure(const std::string& text, const std::string& name, double size) {
    TTF_Font* f = font(name, kMeasureSize);
    const double k = size / kMeasureSize;
    // Counts bytes, not letters: 10 bytes at size 20 give 110 by 24.
    if (f == nullptr) return {0.55 * size * static_cast<double>(text.size()), size * 1.2};
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    // Empty text has no width but still takes a line's height.
    if (h == 0) h = TTF_FontHeight(f);
    return {w * k, h * k};
}

double FontLibrary::lineHeight(const std::string& name, double size) {
    TTF_Font* f = font(name, kMeasureSize);
    // Same estimate as in measure(), so both agree on a missing font's height.
    return f == nullptr ? size * 1.2 : TTF_FontHeight(f) * size / kMeasureSize;
}

}  // namespace zorvath::engine
