#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {

constexpr size_t kMaxCachedTexts = 512;

std::uint8_t scaledAlpha(std::uint8_t a, double alpha) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(a * alpha), 0L, 255L));
}

std::uint32_t packed(Color c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

// The text in its colour, over the same text drawn `outline` pixels fatter in the outline's colour; the
// picture is `outline` pixels larger on every side than the text alone.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, const TextStyle& style, int outline) {
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, text.c_str(), {style.color.r, style.color.g, style.color.b, 255});
    if (fill == nullptr || outline == 0) return fill;
    TTF_SetFontOutline(font, outline);
    const Color o = style.outlineColor;
    SDL_Surface* band = TTF_RenderUTF8_Blended(font, text.c_str(), {o.r, o.g, o.b, o.a});
    TTF_SetFontOutline(font, 0);
    if (band == nullptr) return fill;
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, band, &at);
    SDL_FreeSurface(fill);
    return band;
}

SDL_Vertex vertex(Point p, Color c, float u, float v) {
    SDL_Vertex out;
    out.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
    out.color = {c.r, c.g, c.b, c.a};
    out.tex_coord = {u, v};
    return out;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string assetsDir, FontLibrary& fonts)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), fonts_(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
    for (auto& [name, tex] : textures_) {
        if (tex != nullptr) SDL_DestroyTexture(tex);
    }
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlPainter::texture(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    const std::string path = assetsDir_ + "/" + file;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Texture* tex = IMG_LoadTexture(renderer_, path.c_str());
    if (tex == nullptr) {
        if (missing_.insert(file).second) logError("missing picture " + path + ": " + IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    textures_[file] = tex;
    return tex;
}

void SdlPainter::fillConvex(const std::vector<Point>& points, Color color, double alpha) {
    if (points.size() < 3) return;
    const Color c{color.r, color.g, color.b, scaledAlpha(color.a, alpha)};
    if (c.a == 0) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(points.size());
    for (const Point& p : points) verts.push_back(vertex(p, c, 0, 0));
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlPainter::drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const Point (&quad)[4],
                          Color tint) {
    const SDL_Vertex verts[4] = {vertex(quad[0], tint, u0, v0), vertex(quad[1], tint, u1, v0),
                                 vertex(quad[2], tint, u1, v1), vertex(quad[3], tint, u0, v1)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, verts, 4, indices, 6);
}

void SdlPainter::drawImage(const std::string& file, const Point (&quad)[4], double alpha) {
    SDL_Texture* tex = texture(file);
    if (tex == nullptr) return;
    drawQuad(tex, 0, 0, 1, 1, quad, {255, 255, 255, scaledAlpha(255, alpha)});
}

void SdlPainter::drawImageRegion(const std::string& file, const Bounds& source, const Point (&quad)[4],
                                 double alpha) {
    SDL_Texture* tex = texture(file);
    if (tex == nullptr) return;
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    if (w == 0 || h == 0) return;
    drawQuad(tex, float(source.xMin / w), float(source.yMin / h), float(source.xMax / w), float(source.yMax / h),
             quad, {255, 255, 255, scaledAlpha(255, alpha)});
}

void SdlPainter::drawText(const std::string& text, const TextStyle& style, const Point (&quad)[4], double alpha) {
    // Render at the size the text has on screen, so it stays sharp when the window is large.
    const double screenHeight = std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    const double unitHeight = fonts_.lineHeight(style.font, style.size);
    const double pixelScale = unitHeight > 0 ? screenHeight / unitHeight : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * pixelScale)));
    const int outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * pixelScale))) : 0;
    TextKey key{style.font, pixelSize, text, packed(style.color), outline, packed(style.outlineColor)};

    SDL_Texture* tex = nullptr;
    if (auto it = texts_.find(key); it != texts_.end()) {
        textAge_.splice(textAge_.begin(), textAge_, it->second.age);
        tex = it->second.texture;
    } else {
        TTF_Font* font = fonts_.font(style.font, pixelSize);
        if (font == nullptr) return;
        SDL_Surface* surface = renderText(font, text, style, outline);
        if (surface == nullptr) return;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        tex = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (tex == nullptr) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        textAge_.push_front(key);
        texts_[key] = {tex, textAge_.begin()};
        while (texts_.size() > kMaxCachedTexts) {
            auto old = texts_.find(textAge_.back());
            SDL_DestroyTexture(old->second.texture);
            texts_.erase(old);
            textAge_.pop_back();
        }
    }
    Point at[4] = {quad[0], quad[1], quad[2], quad[3]};
    if (outline > 0) {
        // The quad is the text's own box: the outline reaches that many pixels of the text past it.
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        const double textW = std::max(1, w - 2 * outline), textH = std::max(1, h - 2 * outline);
        const Point across{(quad[1].x - quad[0].x) / textW * outline, (quad[1].y - quad[0].y) / textW * outline};
        const Point down{(quad[3].x - quad[0].x) / textH * outline, (quad[3].y - quad[0].y) / textH * outline};
        at[0] = {quad[0].x - across.x - down.x, quad[0].y - across.y - down.y};
        at[1] = {quad[1].x + across.x - down.x, quad[1].y + across.y - down.y};
        at[2] = {quad[2].x + across.x + down.x, quad[2].y + across.y + down.y};
        at[3] = {quad[3].x - across.x + down.x, quad[3].y - across.y + down.y};
    }
    drawQuad(tex, 0, 0, 1, 1, at, {255, 255, 255, scaledAlpha(style.color.a, alpha)});
}

}  // namespace zorvath::engine
