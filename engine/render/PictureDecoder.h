#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace zorvath::engine {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture file read into pixels, ready to become a texture.
struct DecodedPicture {
    SurfacePtr surface;  // null when the file is missing or unreadable
    bool opaque = false;  // every pixel fully opaque
    std::string error;    // why there is no surface
    int density = 1;      // pixels of the file to a pixel of the picture it stands for: 2 for a twin
};

// Reads and decodes one picture file, on whatever thread calls it.
DecodedPicture decodePicture(const std::string& path);

// Pictures decoded on a worker thread ahead of their first drawing, so that the frame that first shows them
// does not wait on the files. A picture is handed over once: whoever takes it keeps its pixels (as a texture),
// so that nothing is held twice, and it is not decoded ahead again.
class PictureDecoder {
public:
    explicit PictureDecoder(std::string assetsDir);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The output's pixels to a content pixel: 1, or 2 on a HiDPI screen, where a picture's twin "NAME@2x.png"
    // (or ".jpg") is decoded in its place when the assets have one. What was decoded ahead before is dropped.
    void setDensity(int density);
    int density() const;

    // Queues the files, in order, for the worker; those already queued, being decoded, decoded or taken are left.
    void prefetch(const std::vector<std::string>& files);
    // The file's picture: as the worker decoded it, once it has (waiting while it decodes), or decoded now on
    // the caller's thread when the worker has not begun it.
    DecodedPicture take(const std::string& file);
    // Decoded and not yet taken.
    std::size_t ready() const;
    // Queued or being decoded.
    std::size_t pending() const;
    // Taken before the worker had begun them, so decoded on the caller's thread.
    std::size_t decodedByCaller() const;

private:
    void work();
    struct Source {
        std::string file;  // the twin's name, or the picture's own
        int density;
    };
    Source source(const std::string& file) const;

    const std::string assetsDir_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, decoded_;
    std::deque<std::string> queue_;
    std::set<std::string> decoding_;
    std::map<std::string, DecodedPicture> ready_;
    std::set<std::string> taken_;
    std::size_t decodedByCaller_ = 0;
    bool stopping_ = false;
    int density_ = 1;
    std::thread worker_;  // started by the first prefetch
};

}  // namespace zorvath::engine
