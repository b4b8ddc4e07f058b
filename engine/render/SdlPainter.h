#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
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
// drawn at all. A picture drawn the same way twice running (stretched to the same size, or turned to the same
// shape) is drawn into a copy of that size or shape, kept, and from then on only copied or blended.
class SdlPainter : public Painter {
public:
    // Pictures come from `decoder` (decoded ahead there), or without one are decoded when first drawn.
    // `outputFormat`: the pixel format of what the renderer draws into; 0 for the window's.
    SdlPainter(SDL_Renderer* renderer, std::string assetsDir, FontLibrary& fonts, PictureDecoder* decoder = nullptr,
               std::uint32_t outputFormat = 0);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // A frame begins on a black output and ends: the black is laid only if the frame's first drawing does not
    // cover the whole output with opaque pixels, as a world's backdrop does.
    void beginFrame();
    void finishFrame();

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
        int density = 1;      // 2 when drawn from its twin, whose pixels are half a pixel of the picture
    };
    // nullptr when the file is missing or unreadable (reported once, naming the file).
    const Picture* picture(const std::string& file);
    const std::set<std::string>& missing() const { return missing_; }
    // The pictures drawn so far from their twins, by name.
    std::vector<std::string> drawnFromTwins() const;
    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    // `keepCopy`: a picture stretched or turned on the output is drawn from a copy made once and kept; a
    // sprite's frames change too often for that, and are drawn from the picture itself each frame.
    void drawPicture(const Picture& picture, const Bounds& source, const Point (&quad)[4], std::uint8_t alpha,
                     bool keepCopy);
    // The text rendered at this pixel size, from the cache or made now; nullptr when it cannot be rendered.
    const Picture* renderedText(const std::string& text, const TextStyle& style, int pixelSize, int outline);
    struct StretchKey;
    // Drops the kept copies of a picture that is going away, or all but `keep`.
    void forgetStretched(const Picture& picture, const StretchKey* keep = nullptr);
    void clearIfOwed();
    void drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const Point (&quad)[4], Color tint);
    void copy(SDL_Texture* tex, const SDL_Rect* from, const SDL_Rect& to, std::uint8_t alpha);
    // The copy kept under `key`, or nullptr.
    SDL_Texture* keptCopy(const StretchKey& key);
    // A new copy to keep under `key`, for the caller to draw into: made if `now`, or if the same was asked for
    // before; nullptr until then, or when it cannot be made.
    SDL_Texture* newCopy(const StretchKey& key, bool now, std::uint32_t format);
    // The picture's `from` pixels stretched over `w` x `h`, as the kept copy.
    SDL_Texture* stretched(const Picture& picture, const SDL_Rect& from, int w, int h, bool now);
    struct Turned {
        SDL_Texture* texture;
        int x, y, w, h;  // where it lands on the output
    };
    // The picture's `source` pixels mapped onto the turned quad, as the kept copy.
    std::optional<Turned> turned(const Picture& picture, const Bounds& source, const Point (&quad)[4]);
    // A picture the size of the output to draw into, one per pixel format, kept between frames.
    SDL_Texture* scratch(std::uint32_t format);
    void stretchInto(SDL_Texture* target, const Picture& picture, const SDL_Rect& from, int w, int h);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    FontLibrary& fonts_;
    PictureDecoder* decoder_;
    std::uint32_t outputFormat_;
    bool clearOwed_ = false;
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

    // A picture copied or blended from a copy stretched to its size on the output, or turned to its shape, as
    // the renderer would draw it: stretching it for every frame costs a second pass, and a turned picture is
    // drawn as two triangles, each blended through a picture made and freed for it.
    struct StretchKey {
        const Picture* picture;
        int x, y, w, h;     // the source pixels
        int width, height;  // the copy's size
        // A turned copy: its corners after the first, from the first, in eighths of an output pixel.
        std::array<int, 6> corners{};
        auto operator<=>(const StretchKey&) const = default;
    };
    struct Stretched {
        SDL_Texture* texture;
        std::list<StretchKey>::iterator age;
    };
    std::map<StretchKey, Stretched> stretched_;
    std::list<StretchKey> stretchAge_;  // most recently used first
    double stretchedPixels_ = 0;
    // Asked for once and not made yet: made when asked for again.
    std::set<StretchKey> askedOnce_;
    struct Scratch {
        SDL_Texture* texture;
        std::uint32_t format;
        int width, height;
    };
    std::vector<Scratch> scratches_;
};

}  // namespace zorvath::engine
