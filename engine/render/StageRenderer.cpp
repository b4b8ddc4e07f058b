#include "engine/render/StageRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {

void renderStage(const Stage& stage, SdlPainter& painter, int outputWidth, int outputHeight) {
    SDL_Renderer* r = painter.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const Affine toOutput =
        Affine::scale(double(outputWidth) / kContentWidth, double(outputHeight) / kContentHeight);
    const Group& root = *stage.root();
    if (root.isVisible) root.draw(painter, toOutput * root.localTransform(), root.alpha);
}

Offscreen::Offscreen(int width, int height, const std::string& assetsDir, FontLibrary& fonts)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // The format of a desktop window's surface, so that a frame drawn here costs what it costs in the window.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        logError(std::string("offscreen renderer: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, assetsDir, fonts, surface_->format->format);
}

Offscreen::~Offscreen() {
    painter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void Offscreen::renderStage(const Stage& stage) {
    if (!painter_) return;
    engine::renderStage(stage, *painter_, width_, height_);
    SDL_RenderPresent(renderer_);
}

void Offscreen::renderObject(const DisplayObject& object, const Bounds& contentBounds) {
    if (!painter_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Affine shift = Affine::scale(width_ / std::max(1.0, contentBounds.width()),
                                       height_ / std::max(1.0, contentBounds.height())) *
                         Affine::translate(-contentBounds.xMin, -contentBounds.yMin);
    object.draw(*painter_, shift * object.contentTransform(), object.alpha);
    SDL_RenderPresent(renderer_);
}

bool Offscreen::savePng(const std::string& path) const {
    if (surface_ == nullptr || IMG_SavePNG(surface_, path.c_str()) != 0) {
        logError("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool Offscreen::saveJpeg(const std::string& path, int quality) const {
    if (surface_ == nullptr || IMG_SaveJPG(surface_, path.c_str(), quality) != 0) {
        logError("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool captureToJpeg(const DisplayObject& object, const std::string& path, const std::string& assetsDir,
                   FontLibrary& fonts) {
    // What the player sees of it: parts slid off screen (a toolbar out of the way) are not in the picture.
    Bounds b = object.contentBounds();
    b.xMin = std::max(b.xMin, 0.0);
    b.yMin = std::max(b.yMin, 0.0);
    b.xMax = std::min(b.xMax, double(kContentWidth));
    b.yMax = std::min(b.yMax, double(kContentHeight));
    if (b.empty() || b.width() < 1 || b.height() < 1) return false;
    Offscreen out(static_cast<int>(std::ceil(b.width())), static_cast<int>(std::ceil(b.height())), assetsDir,
                  fonts);
    out.renderObject(object, b);
    return out.saveJpeg(path);
}

}  // namespace zorvath::engine
