#pragma once

#include <memory>
#include <string>

#include "engine/render/PictureDecoder.h"
#include "engine/render/SdlPainter.h"
#include "engine/scene/DisplayObject.h"

struct SDL_Surface;

namespace zorvath::engine {

class Stage;

// The 960 x 640 content area.
constexpr int kContentWidth = 960;
constexpr int kContentHeight = 640;

// Draws the stage stretched over an output of any size, each axis on its own (no letterboxing).
void renderStage(const Stage& stage, SdlPainter& painter, int outputWidth, int outputHeight);

// A software-rendered picture in memory: for screenshots, captures and benchmarks, no window needed.
class Offscreen {
public:
    Offscreen(int width, int height, const std::string& assetsDir, FontLibrary& fonts,
              PictureDecoder* decoder = nullptr);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // False when the renderer could not be made: nothing is drawn then.
    bool drawable() const { return painter_ != nullptr; }
    SdlPainter& painter() { return *painter_; }
    SDL_Surface* surface() const { return surface_; }

    void renderStage(const Stage& stage);

    // False (and the reason logged) when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

// The object's area on screen, clipped to the content area, drawn by `painter` (with the pictures it already
// holds) into a picture of its own, a pixel a content unit. Null when none of it is on screen.
SurfacePtr captureObject(SdlPainter& painter, const DisplayObject& object);

// False (and the reason logged) when the file cannot be written.
bool saveJpeg(SDL_Surface* picture, const std::string& path, int quality = 90);

}  // namespace zorvath::engine
