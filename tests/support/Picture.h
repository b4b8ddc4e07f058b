#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zorvath::testing {

// A picture file read back as RGBA, to judge what a screenshot or an asset shows.
class Picture {
public:
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
    };

    // A failure of the test, and an empty picture, when the file cannot be read.
    static Picture read(const std::filesystem::path& path) {
        Picture picture;
        SDL_Surface* raw = IMG_Load(path.string().c_str());
        if (raw == nullptr) {
            ADD_FAILURE() << path << ": " << IMG_GetError();
            return picture;
        }
        picture.rgba_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
        return picture;
    }

    explicit operator bool() const { return rgba_ != nullptr; }
    int width() const { return rgba_ ? rgba_->w : 0; }
    int height() const { return rgba_ ? rgba_->h : 0; }

    Rgba at(double x, double y) const {
        const auto* row = static_cast<const std::uint8_t*>(rgba_->pixels) + int(y) * rgba_->pitch;
        const std::uint8_t* p = row + int(x) * 4;  // RGBA32 keeps the bytes in R, G, B, A order
        return {p[0], p[1], p[2], p[3]};
    }
    int alpha(double x, double y) const { return at(x, y).a; }

    // True when the two pictures differ at the point by more than rounding in some colour channel.
    bool differsAt(const Picture& other, double x, double y) const {
        const Rgba a = at(x, y), b = other.at(x, y);
        constexpr int kSlack = 2;
        return std::abs(a.r - b.r) > kSlack || std::abs(a.g - b.g) > kSlack || std::abs(a.b - b.b) > kSlack;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba_{nullptr, SDL_FreeSurface};
};

}  // namespace zorvath::testing
