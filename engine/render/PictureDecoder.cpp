/*
 * Decodes pictures ahead of use on one worker thread, and on the caller's thread when the worker
 * has not reached them. prefetch() queues file names, work() moves a name from queue_ through
 * decoding_ into ready_, and take() removes the result and marks the name as taken. One mutex
 * guards these containers, the density and the stop flag; files are read and decoded outside it,
 * so callers are not held up meanwhile.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace zorvath::engine {

void SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

// No alpha channel and no colour key, or an alpha of 255 in every pixel.
bool isOpaque(SDL_Surface* surface) {
    if (SDL_HasColorKey(surface)) return false;
    // A palette can carry alpha although its format has no alpha mask, so indexed pictures go on
    // to the pixel test.
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && surface->format->Amask == 0) return true;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    // An undecided picture counts as not opaque: it is then blended, which draws opaque pixels
    // correctly too.
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by the pitch because they may be padded. RGBA32 keeps alpha in the
        // fourth byte on either byte order.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

}  // namespace

DecodedPicture decodePicture(const std::string& path) {
    DecodedPicture picture;
    picture.surface.reset(IMG_Load(path.c_str()));
    if (!picture.surface) {
        picture.error = IMG_GetError();
        return picture;
    }
    picture.opaque = isOpaque(picture.surface.get());
    return picture;
}

PictureDecoder::PictureDecoder(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    // The image library loads its decoders on first use, which two threads must not both do.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureDecoder::~PictureDecoder() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // condition and falling asleep. A decode under way still finishes before join() returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::setDensity(int density) {
    std::lock_guard lock(mutex_);
    if (density == density_) return;
    density_ = density;
    queue_.clear();
    ready_.clear();
}

int PictureDecoder::density() const {
    std::lock_guard lock(mutex_);
    return density_;
}

PictureDecoder::Source PictureDecoder::source(const std::string& file) const {
    // density() locks mutex_, which is not recursive, so source() must be called without holding
    // it.
    const int density = this->density();
    if (density < 2) return {file, 1};
    const std::size_t dot = file.rfind('.');
    std::string twin = dot == std::string::npos ? file + "@2x" : file.substr(0, dot) + "@2x" + file.substr(dot);
    std::error_code ec;
    if (std::filesystem::is_regular_file(assetsDir_ + "/" + twin, ec)) return {std::move(twin), 2};
    return {file, 1};
}

void PictureDecoder::prefetch(const std::vector<std::string>& pictures) {
    std::vector<std::string> files;
    for (const std::string& picture : pictures) files.push_back(source(picture).file);
    std::lock_guard lock(mutex_);
    for (const std::string& file : files) {
        const bool known = taken_.count(file) || ready_.count(file) || decoding_.count(file) ||
                           std::find(queue_.begin(), queue_.end(), file) != queue_.end();
        if (!known) queue_.push_back(file);
    }
    if (!worker_.joinable() && !queue_.empty()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

DecodedPicture PictureDecoder::take(const std::string& picture) {
    const auto [file, density] = source(picture);
    DecodedPicture taken;
    {
        std::unique_lock lock(mutex_);
        decoded_.wait(lock, [&] { return !decoding_.count(file); });
        taken_.insert(file);
        if (auto it = ready_.find(file); it != ready_.end()) {
            taken = std::move(it->second);
            ready_.erase(it);
        } else if (auto queued = std::find(queue_.begin(), queue_.end(), file); queued != queue_.end()) {
            queue_.erase(queued);
        }
        // A failed decode by the worker leaves its error text in `taken`, so it counts as
        // delivered and the file is not read a second time.
        if (!taken.surface && taken.error.empty()) ++decodedByCaller_;
    }
    if (!taken.surface && taken.error.empty()) taken = decodePicture(assetsDir_ + "/" + file);
    taken.density = density;
    return taken;
}

std::size_t PictureDecoder::ready() const {
    std::lock_guard lock(mutex_);
    return ready_.size();
}

std::size_t PictureDecoder::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + decoding_.size();
}

std::size_t PictureDecoder::decodedByCaller() const {
    std::lock_guard lock(mutex_);
    return decodedByCaller_;
}

void PictureDecoder::work() {
    for (;;) {
        std::string file;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            file = std::move(queue_.front());
            queue_.pop_front();
            // The name leaves queue_ and enters decoding_ under one lock; otherwise take() could
            // find it in neither and decode it twice.
            decoding_.insert(file);
        }
        DecodedPicture picture = decodePicture(assetsDir_ + "/" + file);
        {
            std::lock_guard lock(mutex_);
            decoding_.erase(file);
            ready_[file] = std::move(picture);
        }
        decoded_.notify_all();
    }
    // SDL keeps its error text per thread, freed only for threads it started itself.
    SDL_TLSCleanup();
}

}  // namespace zorvath::engine
