#pragma once

#include <memory>
#include <string>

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
    Offscreen(int width, int height, const std::string& assetsDir, FontLibrary& fonts);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SdlPainter& painter() { return *painter_; }
    SDL_Surface* surface() const { return surface_; }

    void renderStage(const Stage& stage);
    // Draws one object as it stands on screen, shifted so that its content bounds' top left is the origin.
    void renderObject(const DisplayObject& object, const Bounds& contentBounds);

    // Both return false (and log the reason) when the file cannot be written.
    bool savePng(const std::string& path) const;
    bool saveJpeg(const std::string& path, int quality = 90) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

// Writes the object's area on screen, clipped to the content area, into a JPEG. False when none of it is on
// screen or the file cannot be written.
bool captureToJpeg(const DisplayObject& object, const std::string& path, const std::string& assetsDir,
                   FontLibrary& fonts);

}  // namespace zorvath::engine
