#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/Painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zorvath::engine {

class FontLibrary;

// Draws through an SDL renderer. Pictures are loaded once per file name; rendered texts are kept by
// (font, pixel size, text, colour) in a bounded cache.
class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* renderer, std::string assetsDir, FontLibrary& fonts);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void fillConvex(const std::vector<Point>& points, Color color, double alpha) override;
    void drawImage(const std::string& file, const Point (&quad)[4], double alpha) override;
    void drawImageRegion(const std::string& file, const Bounds& source, const Point (&quad)[4],
                         double alpha) override;
    void drawText(const std::string& text, const TextStyle& style, const Point (&quad)[4], double alpha) override;

    // nullptr when the file is missing or unreadable (reported once, naming the file).
    SDL_Texture* texture(const std::string& file);
    const std::set<std::string>& missing() const { return missing_; }
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    void drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const Point (&quad)[4], Color tint);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::set<std::string> missing_;

    using TextKey = std::tuple<std::string, int, std::string, std::uint32_t, int, std::uint32_t>;
    struct CachedText {
        SDL_Texture* texture;
        std::list<TextKey>::iterator age;
    };
    std::map<TextKey, CachedText> texts_;
    std::list<TextKey> textAge_;  // most recently used first
};

}  // namespace zorvath::engine
