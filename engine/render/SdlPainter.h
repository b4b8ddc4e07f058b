#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace zorvath::engine {

class FontLibrary;
class PictureDecoder;

// Draws through an SDL renderer. Pictures are loaded once per file name; rendered texts are kept by
// (font, pixel size, text, colour) in a bounded cache. Once every picture and text of a scene has been drawn,
// drawing it again allocates nothing.
//
// The software renderer pays for every pixel it touches, so: a picture whose pixels are all opaque is kept in
// the output's pixel format and drawn at full opacity without blending (a plain copy or stretch); an
// unrotated picture is drawn only where it lands on the output; whatever lies wholly off the output is not
// drawn at all.
class SdlPainter : public Painter {
public:
    // Pictures come from `decoder` (decoded ahead there), or without one are decoded when first drawn.
    // `outputFormat`: the pixel format of what the renderer draws into; 0 for the window's.
    SdlPainter(SDL_Renderer* renderer, std::string assetsDir, FontLibrary& fonts, PictureDecoder* decoder = nullptr,
               std::uint32_t outputFormat = 0);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    Bounds output() const override;
    void fillConvex(const Point* points, std::size_t count, Color color, double alpha) override;
    void fillRect(const Bounds& rect, Color color, double alpha) override;
    void drawImage(const std::string& file, const Point (&quad)[4], double alpha) override;
    void drawImageRegion(const std::string& file, const Bounds& source, const Point (&quad)[4],
                         double alpha) override;
    void drawText(const std::string& text, const TextStyle& style, const Point (&quad)[4], double alpha) override;

    struct Picture {
        SDL_Texture* texture = nullptr;
        std::uint32_t format = 0;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
    };
    // nullptr when the file is missing or unreadable (reported once, naming the file).
    const Picture* picture(const std::string& file);
    const std::set<std::string>& missing() const { return missing_; }
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    // `keepCopy`: a translucent picture stretched on the output is blended from a copy stretched once and kept;
    // a sprite's frames change too often for that, and are stretched into a scratch picture for each frame.
    void drawPicture(const Picture& picture, const Bounds& source, const Point (&quad)[4], std::uint8_t alpha,
                     bool keepCopy);
    // The text rendered at this pixel size, from the cache or made now; nullptr when it cannot be rendered.
    const Picture* renderedText(const std::string& text, const TextStyle& style, int pixelSize, int outline);
    // Drops the stretched copies of a picture that is going away.
    void forgetStretched(const Picture& picture);
    void drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const Point (&quad)[4], Color tint);
    void copy(SDL_Texture* tex, const SDL_Rect* from, const SDL_Rect& to, std::uint8_t alpha);
    // The picture's `from` pixels stretched over `w` x `h`, made once and kept while drawn.
    SDL_Texture* stretched(const Picture& picture, const SDL_Rect& from, int w, int h);
    // A picture the size of the output to draw into, one per pixel format, kept between frames.
    SDL_Texture* scratch(std::uint32_t format);
    void stretchInto(SDL_Texture* target, const Picture& picture, const SDL_Rect& from, int w, int h);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    FontLibrary& fonts_;
    PictureDecoder* decoder_;
    std::uint32_t outputFormat_;
    std::unordered_map<std::string, Picture> pictures_;
    std::set<std::string> missing_;
    // Kept between fills, so that a fill allocates only while the tallest polygon so far grows.
    std::vector<SDL_FRect> spans_;

    using TextKey = std::tuple<std::string, int, std::string, std::uint32_t, int, std::uint32_t>;
    struct CachedText {
        Picture picture;
        std::list<TextKey>::iterator age;
    };
    std::map<TextKey, CachedText, std::less<>> texts_;
    std::list<TextKey> textAge_;  // most recently used first

    // A translucent picture blended from a copy stretched to its size on the output, as the renderer would
    // stretch it: stretching it for every frame costs a second pass and a picture made and freed each time.
    struct StretchKey {
        const Picture* picture;
        int x, y, w, h, width, height;
        auto operator<=>(const StretchKey&) const = default;
    };
    struct Stretched {
        SDL_Texture* texture;
        std::list<StretchKey>::iterator age;
    };
    std::map<StretchKey, Stretched> stretched_;
    std::list<StretchKey> stretchAge_;  // most recently used first
    struct Scratch {
        SDL_Texture* texture;
        std::uint32_t format;
        int width, height;
    };
    std::vector<Scratch> scratches_;
};

}  // namespace zorvath::engine
