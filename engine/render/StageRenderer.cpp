/*
 * Draws a stage, or one object of it, into pixels, and turns pixels into PNG or JPEG files. The
 * free renderStage draws both layers between beginFrame and finishFrame; Offscreen gives it a
 * surface, a software renderer and a painter, and presents the result so that the surface can be
 * saved. captureObject borrows a painter's renderer instead, points it at a temporary texture and
 * reads the pixels back. Both savers go through savePicture, which encodes in memory before it
 * touches the disk.
 */
#include "engine/render/StageRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "engine/runtime/Log.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {

void renderStage(const Stage& stage, SdlPainter& painter, int outputWidth, int outputHeight) {
    painter.beginFrame();
    // Each axis has its own factor: a 1920 x 960 output gives 2 across and 1.5 down.
    const Affine toOutput =
        Affine::scale(double(outputWidth) / kContentWidth, double(outputHeight) / kContentHeight);
    // The overlay comes second, so it lands on top of the root.
    for (const Group* layer : {stage.root().get(), stage.overlay().get()}) {
        if (layer->isVisible) layer->draw(painter, toOutput * layer->localTransform(), layer->alpha);
    }
    painter.finishFrame();
}

Offscreen::Offscreen(int width, int height, const std::string& assetsDir, FontLibrary& fonts, PictureDecoder* decoder)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // The format of a desktop window's surface, so that a frame drawn here costs what it costs in the window.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        logError(std::string("offscreen renderer: ") + SDL_GetError());
        // painter_ stays null, which makes renderStage a no-op; a surface that was made is still
        // freed by the destructor.
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, assetsDir, fonts, decoder, surface_->format->format);
}

Offscreen::~Offscreen() {
    // The painter must go before the renderer it draws through, and the renderer before its
    // surface. Left to member destruction, the painter would go only after this body, too late.
    painter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void Offscreen::renderStage(const Stage& stage) {
    if (!painter_) return;
    engine::renderStage(stage, *painter_, width_, height_);
    // SDL may queue drawing commands; presenting carries them out, so surface_ then holds the
    // whole frame.
    SDL_RenderPresent(renderer_);
}

namespace {

// An SDL stream over a growing string: the picture is encoded in memory first, since the image library does
// not notice a write that fails.
struct MemorySink {
    std::string bytes;
    std::size_t at = 0;

    static MemorySink& of(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

    SDL_RWops* stream() {
        SDL_RWops* rw = SDL_AllocRW();
        if (rw == nullptr) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* r) -> Sint64 { return Sint64(of(r).bytes.size()); };
        rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
            MemorySink& sink = of(r);
            // With 100 bytes held and the position at 40, an offset of -8 gives 32 from the
            // current position and 92 from the end.
            const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(sink.at) : Sint64(sink.bytes.size());
            if (from + offset < 0) return -1;
            sink.at = std::size_t(from + offset);
            return Sint64(sink.at);
        };
        rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
        rw->write = [](SDL_RWops* r, const void* data, std::size_t size, std::size_t count) -> std::size_t {
            MemorySink& sink = of(r);
            const std::size_t n = size * count;
            // Grows only by what passes the end: 20 bytes written at 90 of 100 make 110, the first
            // ten overwriting what was there.
            if (sink.at + n > sink.bytes.size()) sink.bytes.resize(sink.at + n);
            std::memcpy(sink.bytes.data() + sink.at, data, n);
            sink.at += n;
            return count;
        };
        // Frees the stream alone. The bytes belong to the sink, and savePicture reads them after
        // the encoder has closed the stream.
        rw->close = [](SDL_RWops* r) -> int {
            SDL_FreeRW(r);
            return 0;
        };
        return rw;
    }
};

// Encodes the surface with `encode` and writes the file; a full disk or a folder that refuses the file is
// logged and reported.
bool savePicture(SDL_Surface* surface, const std::string& path, const std::function<int(SDL_RWops*)>& encode) {
    MemorySink sink;
    // A null surface gets no stream, so `encode` is never called with it and the save fails below.
    SDL_RWops* stream = surface == nullptr ? nullptr : sink.stream();
    if (stream == nullptr || encode(stream) != 0) {
        logError("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(sink.bytes.data(), std::streamsize(sink.bytes.size()));
    // Closing flushes what is still buffered, so the check that follows also catches a failure on
    // the last bytes.
    out.close();
    if (!out) {
        logError("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

bool Offscreen::savePng(const std::string& path) const {
    return savePicture(surface_, path, [this](SDL_RWops* stream) { return IMG_SavePNG_RW(surface_, stream, 1); });
}

bool saveJpeg(SDL_Surface* picture, const std::string& path, int quality) {
    return savePicture(picture, path,
                       [picture, quality](SDL_RWops* stream) { return IMG_SaveJPG_RW(picture, stream, 1, quality); });
}

SurfacePtr captureObject(SdlPainter& painter, const DisplayObject& object) {
    // What the player sees of it: parts slid off screen (a toolbar out of the way) are not in the picture.
    Bounds b = object.contentBounds();
    b.xMin = std::max(b.xMin, 0.0);
    b.yMin = std::max(b.yMin, 0.0);
    b.xMax = std::min(b.xMax, double(kContentWidth));
    b.yMax = std::min(b.yMax, double(kContentHeight));
    if (b.empty() || b.width() < 1 || b.height() < 1) return nullptr;
    // Rounded up to whole pixels: a width of 100.4 gives 101.
    const int w = static_cast<int>(std::ceil(b.width())), h = static_cast<int>(std::ceil(b.height()));

    // Drawn into a picture of the renderer's, in the format of a desktop window where the renderer has it.
    SDL_Renderer* r = painter.renderer();
    std::uint32_t format = SDL_PIXELFORMAT_XRGB8888;
    SDL_Texture* target = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        format = SDL_PIXELFORMAT_ARGB8888;
        target = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    // Made only if there is a texture, so one null check covers the failure of either.
    SurfacePtr picture(target != nullptr ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format) : nullptr);
    if (!picture) {
        logError(std::string("cannot capture: ") + SDL_GetError());
        if (target != nullptr) SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Moves the clipped corner to the origin, then stretches the fraction lost to rounding: 100.4
    // units are scaled by 101 / 100.4 and fill all 101 pixels.
    const Affine shift = Affine::scale(w / std::max(1.0, b.width()), h / std::max(1.0, b.height())) *
                         Affine::translate(-b.xMin, -b.yMin);
    object.draw(painter, shift * object.contentTransform(), object.alpha);
    // Must come before the target is switched back, since SDL reads from the current render
    // target.
    const bool read = SDL_RenderReadPixels(r, nullptr, format, picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    if (!read) {
        logError(std::string("cannot capture: ") + SDL_GetError());
        return nullptr;
    }
    return picture;
}

}  // namespace zorvath::engine
