/*
 * Draws polygons, rectangles, pictures and text through an SDL renderer, doing costly stretching
 * once and reusing the result. beginFrame() only notes that a clear is owed; the first drawing
 * that needs it pays it, an opaque picture over the whole output cancels it, and finishFrame()
 * settles what is left. Pictures and rendered texts both end in drawPicture(), which picks a
 * direct copy, a kept copy, a scratch picture or a textured quad. Kept copies are keyed by their
 * picture's address, so they must go before a text's picture does. Blending is the resting mode of
 * the renderer and of the picture textures.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/PictureDecoder.h"
#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {

// Limits by number: past 512 texts or 256 kept copies the one used longest ago is dropped, and
// past 1024 keys the record of copies asked for once starts afresh.
constexpr size_t kMaxCachedTexts = 512;
constexpr size_t kMaxStretched = 256;
constexpr size_t kMaxAskedOnce = 1024;
// The kept copies together hold at most this many outputs' worth of pixels, and one copy at most
// `kLargestStretched` of them: a larger picture is stretched each frame, only where it lands on the output.
// A world's backdrop and terrain, seen whole, fit.
constexpr double kStretchedOutputs = 5;
// On an output of 1000 by 800 pixels, one copy may have up to 2,000,000 pixels and the copies
// together 4,000,000.
constexpr double kLargestStretched = 2.5;
constexpr size_t kRunsACall = 7;

std::uint8_t scaledAlpha(std::uint8_t a, double alpha) {
    // Clamped before the narrowing, so that an `alpha` above 1 saturates at 255 instead of
    // wrapping round. For example, 128 at 0.5 gives 64.
    return static_cast<std::uint8_t>(std::clamp(std::lround(a * alpha), 0L, 255L));
}

std::uint32_t packed(Color c) {
    // One number per colour for the text cache's key, red in the top byte: (1, 2, 3, 4) becomes
    // 0x01020304.
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

// The text in its colour, over the same text drawn `outline` pixels fatter in the outline's colour; the
// picture is `outline` pixels larger on every side than the text alone.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, const TextStyle& style, int outline) {
    // The letters are rendered fully opaque, because drawText() applies the text colour's own
    // alpha when it draws. The outline's alpha, in contrast, is rendered into the picture. The
    // caller owns the surface returned.
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, text.c_str(), {style.color.r, style.color.g, style.color.b, 255});
    if (fill == nullptr || outline == 0) return fill;
    TTF_SetFontOutline(font, outline);
    const Color o = style.outlineColor;
    SDL_Surface* band = TTF_RenderUTF8_Blended(font, text.c_str(), {o.r, o.g, o.b, o.a});
    // The font object is shared through the font library, so the outline is taken off at once;
    // left on, it would fatten later texts.
    TTF_SetFontOutline(font, 0);
    if (band == nullptr) return fill;
    // The band is larger by `outline` on each side, so the letters go in by that much to sit in
    // its middle.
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

// Four corners in order along the edges of a rectangle with upright sides.
bool isUprightRectangle(const Point* p) {
    // The first edge may run across or down, so either winding is accepted. The comparison is
    // exact: a corner off by a fraction makes it an ordinary polygon.
    const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    return across || down;
}

bool overlaps(const Bounds& a, const Bounds& b) {
    // Strict comparisons: boxes that merely share an edge have no pixel in common and do not
    // overlap.
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// A source rectangle and where it lands; a zero size in `to` means there is nothing to draw.
struct Cut {
    SDL_Rect from, to;
};

// The part of `to` on the output, and the source pixels that land on it, to the nearest whole pixel.
Cut cutToOutput(const SDL_Rect& from, const SDL_Rect& to, const Bounds& out) {
    const int x0 = std::max(to.x, int(out.xMin)), x1 = std::min(to.x + to.w, int(out.xMax));
    const int y0 = std::max(to.y, int(out.yMin)), y1 = std::min(to.y + to.h, int(out.yMax));
    // Both ends are mapped and then subtracted, so neighbouring cuts meet. A 100 pixel wide source
    // drawn from -50 at a width of 200 onto an output 100 wide shows output 0 to 100, which is
    // source 25 to 75. `to` must not be empty, since its size is the divisor.
    auto sourceX = [&](int x) { return from.x + int(std::lround(double(x - to.x) * from.w / to.w)); };
    auto sourceY = [&](int y) { return from.y + int(std::lround(double(y - to.y) * from.h / to.h)); };
    Cut cut;
    cut.from = {sourceX(x0), sourceY(y0), sourceX(x1) - sourceX(x0), sourceY(y1) - sourceY(y0)};
    cut.to = {x0, y0, x1 - x0, y1 - y0};
    // A thin strip of a strongly enlarged picture can round to no source pixels at all; the empty
    // `to` tells the caller to skip it.
    if (cut.from.w <= 0 || cut.from.h <= 0) cut.to.w = cut.to.h = 0;
    return cut;
}

// An opaque picture in the output's own format, so that drawing it needs no conversion. nullptr when the
// renderer cannot hold that format.
SDL_Texture* textureInFormat(SDL_Renderer* renderer, SDL_Surface* surface, std::uint32_t format) {
    if (format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (converted == nullptr) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
    // A texture whose pixels could not be filled is discarded, so the caller sees one kind of
    // failure and falls back to SDL's own choice of format.
    if (tex != nullptr && SDL_UpdateTexture(tex, nullptr, converted->pixels, converted->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    SDL_FreeSurface(converted);
    return tex;
}

std::uint32_t windowFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // A renderer without a window yields the unknown format, which makes textureInFormat()
    // decline.
    return window != nullptr ? SDL_GetWindowPixelFormat(window) : std::uint32_t(SDL_PIXELFORMAT_UNKNOWN);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string assetsDir, FontLibrary& fonts, PictureDecoder* decoder,
                       std::uint32_t outputFormat)
    : renderer_(renderer),
      assetsDir_(std::move(assetsDir)),
      fonts_(fonts),
      decoder_(decoder),
      outputFormat_(outputFormat != 0 ? outputFormat : windowFormat(renderer)) {
    // fillRect() sets no blend mode and relies on this one, so whoever changes it must put it
    // back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The renderer is borrowed and must outlive the painter, whose textures are destroyed here.
// Pictures and scratches can hold a null texture after a failed load or creation; texts and kept
// copies are stored only once they have one.
SdlPainter::~SdlPainter() {
    for (auto& [name, picture] : pictures_) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.picture.texture);
    for (auto& [key, cached] : stretched_) SDL_DestroyTexture(cached.texture);
    for (const Scratch& kept : scratches_) {
        if (kept.texture != nullptr) SDL_DestroyTexture(kept.texture);
    }
}

void SdlPainter::beginFrame() { clearOwed_ = true; }

// A frame in which nothing was drawn still has its clear outstanding; without this it would show
// the old contents.
void SdlPainter::finishFrame() { clearIfOwed(); }

void SdlPainter::clearIfOwed() {
    if (!clearOwed_) return;
    // The flag falls first, so later drawings in the frame do not wipe earlier ones. The clear
    // goes to the current render target and changes the draw colour, so callers run this before
    // switching target or setting their own colour.
    clearOwed_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

Bounds SdlPainter::output() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, double(w), double(h)};
}

const SdlPainter::Picture* SdlPainter::picture(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.texture ? &it->second : nullptr;
    const std::string path = assetsDir_ + "/" + file;
    // The entry is made before loading, so a failed file leaves one without a texture and later
    // calls return nullptr without reading the disk again. Kept copies store the address of this
    // entry, so it must not move.
    Picture& picture = pictures_[file];
    DecodedPicture decoded = decoder_ != nullptr ? decoder_->take(file) : decodePicture(path);
    SDL_Surface* surface = decoded.surface.get();
    if (surface == nullptr) {
        if (missing_.insert(file).second) logError("missing picture " + path + ": " + decoded.error);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    picture.opaque = decoded.opaque;
    picture.density = decoded.density;
    if (picture.opaque) picture.texture = textureInFormat(renderer_, surface, outputFormat_);
    // Taken for pictures with transparency, and for opaque ones when the output's format could not
    // be used.
    if (picture.texture == nullptr) picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_QueryTexture(picture.texture, &picture.format, nullptr, nullptr, nullptr);
    // The size is in pixels of the file, so a twin counts double; drawImageRegion() allows for
    // that through the density.
    picture.width = surface->w;
    picture.height = surface->h;
    if (picture.texture == nullptr) {
        if (missing_.insert(file).second) logError("unusable picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return &picture;
}

// Invisible shapes return before the owed clear is paid, leaving a later opaque picture the chance
// to cancel it.
void SdlPainter::fillConvex(const Point* points, std::size_t count, Color color, double alpha) {
    if (count < 3) return;
    const Color c{color.r, color.g, color.b, scaledAlpha(color.a, alpha)};
    if (c.a == 0) return;
    Bounds box;
    for (std::size_t i = 0; i < count; ++i) box.add(points[i]);
    const Bounds out = output();
    if (!overlaps(box, out)) return;
    clearIfOwed();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // At full alpha, replacing gives the same colour as blending, without reading the pixels
    // underneath.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (count == 4 && isUprightRectangle(points)) {
        // Whole pixels as the renderer cuts an upright rectangle.
        const SDL_FRect r{float(box.xMin), float(box.yMin), float(box.width()), float(box.height())};
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // The software renderer tests every pixel of a triangle's bounding box, and blends a triangle through a
    // picture made and freed for it. Filled as the runs of pixels whose centres lie inside, row by row (rows
    // of the same run joined), the polygon costs one pass over what it covers and allocates nothing.
    spans_.clear();
    // A pixel belongs to the shape when its centre does, with the lower bound included and the
    // upper one not. For yMin 2.3 and yMax 5.5 the rows are 2 to 4: centre 2.5 is inside, while
    // 5.5 lies on the edge and is left out. Shapes sharing an edge therefore do not both fill a
    // pixel, which would show when they are translucent.
    const int top = std::max(int(out.yMin), int(std::ceil(box.yMin - 0.5)));
    const int bottom = std::min(int(out.yMax), int(std::ceil(box.yMax - 0.5)));
    for (int y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        // Started inside out, so that a row no edge crosses ends with x0 at or past x1 and is
        // skipped.
        double left = box.xMax, right = box.xMin;
        for (std::size_t i = 0; i < count; ++i) {
            const Point p = points[i], q = points[(i + 1) % count];
            // Only an edge with its ends on different sides of the centre line counts. That leaves
            // out level edges, so the division below has no zero divisor.
            if ((p.y <= centre) == (q.y <= centre)) continue;
            const double x = p.x + (centre - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const int x0 = std::max(int(out.xMin), int(std::ceil(left - 0.5)));
        const int x1 = std::min(int(out.xMax), int(std::ceil(right - 0.5)));
        if (x0 >= x1) continue;
        SDL_FRect* last = spans_.empty() ? nullptr : &spans_.back();
        // Rows 3, 4 and 5 all running from x 10 to 20 become one rectangle at (10, 3), 10 wide and
        // 3 high.
        if (last != nullptr && last->x == float(x0) && last->w == float(x1 - x0) && last->y + last->h == float(y)) {
            ++last->h;
        } else {
            spans_.push_back({float(x0), float(y), float(x1 - x0), 1});
        }
    }
    // The renderer copies the runs it is given onto the stack, or into memory of its own past seven.
    for (std::size_t i = 0; i < spans_.size(); i += kRunsACall) {
        // Twenty runs go out as calls of 7, 7 and 6.
        SDL_RenderFillRectsF(renderer_, spans_.data() + i, static_cast<int>(std::min(kRunsACall, spans_.size() - i)));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Has no blend mode of its own and expects the renderer to be blending. Nothing visible to draw
// leaves the clear owed.
void SdlPainter::fillRect(const Bounds& rect, Color color, double alpha) {
    const std::uint8_t a = scaledAlpha(color.a, alpha);
    if (a == 0 || rect.empty()) return;
    clearIfOwed();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
    const SDL_FRect r{float(rect.xMin), float(rect.yMin), float(rect.width()), float(rect.height())};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const Point (&quad)[4],
                          Color tint) {
    // Corners run top left, top right, bottom right, bottom left of the source, with texture
    // coordinates as fractions of the picture from 0 to 1. Two triangles sharing the diagonal from
    // corner 0 to corner 2 make up the quad.
    const SDL_Vertex verts[4] = {vertex(quad[0], tint, u0, v0), vertex(quad[1], tint, u1, v0),
                                 vertex(quad[2], tint, u1, v1), vertex(quad[3], tint, u0, v1)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, verts, 4, indices, 6);
}

SDL_Texture* SdlPainter::keptCopy(const StretchKey& key) {
    const auto it = stretched_.find(key);
    if (it == stretched_.end()) return nullptr;
    // Splicing moves the key to the front as the most recently used, and the iterator stored in
    // the entry stays valid.
    stretchAge_.splice(stretchAge_.begin(), stretchAge_, it->second.age);
    return it->second.texture;
}

// Creates an empty copy for a key that keptCopy() did not find; the caller must fill it before
// drawing. Unless `now` is set, the first request is only noted and the second creates the
// texture, so that a size seen for a single frame costs none. A nullptr means either not yet or
// that creation failed.
SDL_Texture* SdlPainter::newCopy(const StretchKey& key, bool now, std::uint32_t format) {
    if (!now && askedOnce_.insert(key).second) {
        // What moves asks for a new copy every frame: forget those from long ago.
        if (askedOnce_.size() > kMaxAskedOnce) askedOnce_ = {key};
        return nullptr;
    }
    askedOnce_.erase(key);
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (tex == nullptr) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The age list, the map and the pixel total describe the same copies and must change together.
    stretchAge_.push_front(key);
    stretched_[key] = {tex, stretchAge_.begin()};
    stretchedPixels_ += double(key.width) * key.height;
    const Bounds out = output();
    const double mostPixels = kStretchedOutputs * out.width() * out.height();
    // The oldest go from the back, while the new copy sits at the front. The size test spares it
    // even when it alone exceeds the pixel limit, so the texture returned below is alive.
    while (stretched_.size() > kMaxStretched || (stretched_.size() > 1 && stretchedPixels_ > mostPixels)) {
        auto old = stretched_.find(stretchAge_.back());
        stretchedPixels_ -= double(old->first.width) * old->first.height;
        SDL_DestroyTexture(old->second.texture);
        stretched_.erase(old);
        stretchAge_.pop_back();
    }
    return tex;
}

SDL_Texture* SdlPainter::stretched(const Picture& picture, const SDL_Rect& from, int w, int h, bool now) {
    // The position on the output is not part of the key, so a picture that moves without changing
    // size keeps using its copy.
    const StretchKey key{&picture, from.x, from.y, from.w, from.h, w, h};
    if (SDL_Texture* kept = keptCopy(key)) return kept;
    SDL_Texture* tex = newCopy(key, now, picture.format);
    if (tex == nullptr) return nullptr;
    stretchInto(tex, picture, from, w, h);
    // A world's backdrop seen at another zoom: the copies of the zoom before are not drawn again soon.
    const Bounds out = output();
    if (double(w) * h > out.width() * out.height()) forgetStretched(picture, &key);
    return tex;
}

// Makes or finds a copy of the picture already turned, so that drawing it again is a plain upright
// copy. An empty result means the shape is too large or has no copy yet, and the caller draws the
// quad directly.
std::optional<SdlPainter::Turned> SdlPainter::turned(const Picture& picture, const Bounds& source,
                                                     const Point (&quad)[4]) {
    // The shape to an eighth of a pixel; the copy lands on the nearest whole pixel.
    StretchKey key{&picture, int(std::lround(source.xMin)), int(std::lround(source.yMin)),
                   int(std::lround(source.width())), int(std::lround(source.height())), 0, 0};
    Point corner[4] = {{0, 0}};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 1; i < 4; ++i) {
        // Corners are taken relative to the first one, so moving the shape leaves the key alone.
        // An offset of 10.3 is stored as 82 eighths and drawn as 10.25.
        key.corners[2 * i - 2] = int(std::lround((quad[i].x - quad[0].x) * 8));
        key.corners[2 * i - 1] = int(std::lround((quad[i].y - quad[0].y) * 8));
        corner[i] = {key.corners[2 * i - 2] / 8.0, key.corners[2 * i - 1] / 8.0};
        left = std::min(left, corner[i].x);
        top = std::min(top, corner[i].y);
        right = std::max(right, corner[i].x);
        bottom = std::max(bottom, corner[i].y);
    }
    // Rounded outwards so that the copy holds the whole shape: a left of -3.25 and a right of 6.5
    // give -4 and a width of 11.
    left = std::floor(left);
    top = std::floor(top);
    key.width = int(std::ceil(right - left));
    key.height = int(std::ceil(bottom - top));
    const Bounds out = output();
    const double most = kLargestStretched * out.width() * out.height();
    if (key.width <= 0 || key.height <= 0 || double(key.width) * key.height > most) return std::nullopt;
    SDL_Texture* tex = keptCopy(key);
    // The copy needs an alpha channel of its own, as the corners around a turned picture must stay
    // transparent.
    if (tex == nullptr && (tex = newCopy(key, false, SDL_PIXELFORMAT_ARGB8888)) != nullptr) {
        for (Point& p : corner) p = {p.x - left, p.y - top};
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, tex);
        // A new target's contents are undefined and the quad does not cover all of it, so it is
        // cleared to transparent first.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Pixels are written with their alpha as it is; blending them here and again on the output
        // would apply it twice. drawPicture() restores the mode.
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        drawQuad(picture.texture, float(source.xMin / picture.width), float(source.yMin / picture.height),
                 float(source.xMax / picture.width), float(source.yMax / picture.height), corner,
                 {255, 255, 255, 255});
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (tex == nullptr) return std::nullopt;
    // The copy starts at the shape's top left, not at its first corner: with quad[0].x at 100.4
    // and left at -4, it lands at 96.
    return Turned{tex, int(std::lround(quad[0].x + left)), int(std::lround(quad[0].y + top)), key.width, key.height};
}

// Lends an output-sized target, one per format, remade when the output changes size. The next use
// overwrites it, so the contents must be copied out straight away. A failed creation is remembered
// with its size and gives nullptr until the size changes.
SDL_Texture* SdlPainter::scratch(std::uint32_t format) {
    const Bounds out = output();
    const int w = int(out.width()), h = int(out.height());
    auto kept = std::find_if(scratches_.begin(), scratches_.end(), [&](const Scratch& s) { return s.format == format; });
    if (kept != scratches_.end() && kept->width == w && kept->height == h) return kept->texture;
    if (kept == scratches_.end()) {
        kept = scratches_.insert(scratches_.end(), Scratch{nullptr, format, 0, 0});
    } else if (kept->texture != nullptr) {
        SDL_DestroyTexture(kept->texture);
    }
    kept->texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    kept->width = w;
    kept->height = h;
    if (kept->texture != nullptr) SDL_SetTextureBlendMode(kept->texture, SDL_BLENDMODE_BLEND);
    return kept->texture;
}

void SdlPainter::stretchInto(SDL_Texture* target, const Picture& picture, const SDL_Rect& from, int w, int h) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    // Replacing instead of blending keeps old scratch contents from showing through and carries
    // the picture's alpha over unchanged. The picture is left in this mode for drawPicture() to
    // reset.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect to{0, 0, w, h};
    SDL_RenderCopy(renderer_, picture.texture, &from, &to);
    SDL_SetRenderTarget(renderer_, previous);
}

void SdlPainter::copy(SDL_Texture* tex, const SDL_Rect* from, const SDL_Rect& to, std::uint8_t alpha) {
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_RenderCopy(renderer_, tex, from, &to);
    // Left in place, the alpha would also be applied when this texture is next stretched into a
    // copy.
    SDL_SetTextureAlphaMod(tex, 255);
}

void SdlPainter::drawPicture(const Picture& picture, const Bounds& source, const Point (&quad)[4], std::uint8_t a,
                             bool keepCopy) {
    if (a == 0 || source.width() <= 0 || source.height() <= 0) return;
    Bounds onScreen;
    for (const Point& p : quad) onScreen.add(p);
    const Bounds out = output();
    if (!overlaps(onScreen, out)) return;
    // Only an opaque picture at full alpha may simply overwrite what is below it.
    const bool blended = !(picture.opaque && a == 255);
    SDL_SetTextureBlendMode(picture.texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);

    // Mirrored pictures fail the last two tests and are drawn as quads, because the upright path
    // needs positive sizes.
    const bool upright = quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y &&
                         quad[3].x == quad[0].x && quad[1].x > quad[0].x && quad[3].y > quad[0].y;
    if (!upright) {
        clearIfOwed();
        const std::optional<Turned> copy = blended && keepCopy ? turned(picture, source, quad) : std::nullopt;
        if (copy) {
            this->copy(copy->texture, nullptr, {copy->x, copy->y, copy->w, copy->h}, a);
        } else {
            drawQuad(picture.texture, float(source.xMin / picture.width), float(source.yMin / picture.height),
                     float(source.xMax / picture.width), float(source.yMax / picture.height), quad,
                     {255, 255, 255, a});
        }
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        return;
    }
    // The output pixels the renderer covers with the quad: its corner and size cut to whole pixels.
    const float left = float(quad[0].x), top = float(quad[0].y);
    // The casts cut towards zero, and the width comes from the uncut difference: corners at 10.7
    // and 30.2 give x = 10 and a width of 19, not 20.
    const SDL_Rect to{int(left), int(top), int(float(quad[1].x) - left), int(float(quad[3].y) - top)};
    const SDL_Rect from{int(std::lround(source.xMin)), int(std::lround(source.yMin)), int(std::lround(source.width())),
                        int(std::lround(source.height()))};
    if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
    const bool stretches = to.w != from.w || to.h != from.h;
    const bool inside = to.x >= 0 && to.y >= 0 && to.x + to.w <= int(out.xMax) && to.y + to.h <= int(out.yMax);
    const bool covers = to.x <= 0 && to.y <= 0 && to.x + to.w >= int(out.xMax) && to.y + to.h >= int(out.yMax);
    // Every output pixel is about to be overwritten, so the clear would be wasted. Otherwise it
    // must happen here, before the render target can change.
    if (covers && !blended) {
        clearOwed_ = false;
    } else {
        clearIfOwed();
    }
    const double area = double(to.w) * to.h, outArea = out.width() * out.height();
    // A blended picture no larger than the output gets its copy at once, as it would otherwise be
    // stretched into a scratch this very frame. Opaque or larger ones wait for a second request.
    SDL_Texture* kept = stretches && keepCopy && area <= kLargestStretched * outArea
                            ? stretched(picture, from, to.w, to.h, blended && area <= outArea)
                            : nullptr;
    if (!stretches) {
        copy(picture.texture, &from, to, a);
    } else if (kept != nullptr) {
        // Stretched once at this size, then only the part on the output copied or blended each frame.
        const Cut cut = cutToOutput({0, 0, to.w, to.h}, to, out);
        SDL_SetTextureBlendMode(kept, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (cut.to.w > 0 && cut.to.h > 0) copy(kept, &cut.from, cut.to, a);
    } else if (!blended) {
        // A picture wholly on the output skips the cut and its rounding.
        const Cut cut = inside ? Cut{from, to} : cutToOutput(from, to, out);
        if (cut.to.w > 0 && cut.to.h > 0) copy(picture.texture, &cut.from, cut.to, a);
    } else {
        // The part on the output, stretched into a scratch picture, then blended.
        const Cut cut = inside ? Cut{from, to} : cutToOutput(from, to, out);
        SDL_Texture* tex = cut.to.w > 0 && cut.to.h > 0 ? scratch(picture.format) : nullptr;
        if (tex != nullptr) {
            stretchInto(tex, picture, cut.from, cut.to.w, cut.to.h);
            const SDL_Rect part{0, 0, cut.to.w, cut.to.h};
            copy(tex, &part, cut.to, a);
        }
    }
    // Stretching may have switched the picture to replacing, so its resting mode is put back.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
}

void SdlPainter::drawImage(const std::string& file, const Point (&quad)[4], double alpha) {
    const Picture* p = picture(file);
    if (p == nullptr) return;
    // The size is already in pixels of the file, so a twin needs no scaling here.
    drawPicture(*p, {0, 0, double(p->width), double(p->height)}, quad, scaledAlpha(255, alpha), true);
}

void SdlPainter::drawImageRegion(const std::string& file, const Bounds& source, const Point (&quad)[4],
                                 double alpha) {
    const Picture* p = picture(file);
    if (p == nullptr) return;
    const double d = p->density;
    // A region is given in content pixels: 10 to 20 becomes 20 to 40 in a twin. No copy is kept
    // for regions.
    drawPicture(*p, {source.xMin * d, source.yMin * d, source.xMax * d, source.yMax * d}, quad,
                scaledAlpha(255, alpha), false);
}

std::vector<std::string> SdlPainter::drawnFromTwins() const {
    std::vector<std::string> names;
    for (const auto& [name, picture] : pictures_) {
        // Lists the names the pictures were asked for by, not those of the twin files, and leaves
        // out failed loads.
        if (picture.texture != nullptr && picture.density > 1) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SdlPainter::drawText(const std::string& text, const TextStyle& style, const Point (&quad)[4], double alpha) {
    // Render at the size the text has on screen, so it stays sharp when the window is large.
    const double screenHeight = std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    const double unitHeight = fonts_.lineHeight(style.font, style.size);
    const double pixelScale = unitHeight > 0 ? screenHeight / unitHeight : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * pixelScale)));
    // A requested outline stays at least one pixel wide, however small the text is drawn.
    const int outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * pixelScale))) : 0;
    const Picture* rendered = renderedText(text, style, pixelSize, outline);
    if (rendered == nullptr) return;
    Point at[4] = {quad[0], quad[1], quad[2], quad[3]};
    if (outline > 0) {
        // The quad is the text's own box: the outline reaches that many pixels of the text past it.
        const double textW = std::max(1, rendered->width - 2 * outline);
        const double textH = std::max(1, rendered->height - 2 * outline);
        // One pixel of the text measured along the quad's edge, times the outline. A picture 106
        // wide with an outline of 3 has 100 pixels of text; on a quad 200 wide the corners move
        // out by 6.
        const Point across{(quad[1].x - quad[0].x) / textW * outline, (quad[1].y - quad[0].y) / textW * outline};
        const Point down{(quad[3].x - quad[0].x) / textH * outline, (quad[3].y - quad[0].y) / textH * outline};
        at[0] = {quad[0].x - across.x - down.x, quad[0].y - across.y - down.y};
        at[1] = {quad[1].x + across.x - down.x, quad[1].y + across.y - down.y};
        at[2] = {quad[2].x + across.x + down.x, quad[2].y + across.y + down.y};
        at[3] = {quad[3].x - across.x + down.x, quad[3].y - across.y + down.y};
    }
    drawPicture(*rendered, {0, 0, double(rendered->width), double(rendered->height)}, at,
                scaledAlpha(style.color.a, alpha), true);
}

// Returns the text's picture from the cache or renders it. The pointer holds until a later call
// evicts the text, so it is for immediate use. Failures are not stored, and the next call tries
// again.
const SdlPainter::Picture* SdlPainter::renderedText(const std::string& text, const TextStyle& style, int pixelSize,
                                                    int outline) {
    const std::uint32_t fill = packed(style.color), band = packed(style.outlineColor);
    if (auto it = texts_.find(std::forward_as_tuple(style.font, pixelSize, text, fill, outline, band));
        it != texts_.end()) {
        textAge_.splice(textAge_.begin(), textAge_, it->second.age);
        return &it->second.picture;
    }
    TTF_Font* font = fonts_.font(style.font, pixelSize);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface = renderText(font, text, style, outline);
    if (surface == nullptr) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Picture picture;
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (picture.texture == nullptr) return nullptr;
    SDL_QueryTexture(picture.texture, &picture.format, nullptr, nullptr, nullptr);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    TextKey key{style.font, pixelSize, text, fill, outline, band};
    // The list comes first because the map entry stores an iterator into it. Being at the front,
    // the new text is not the one evicted below.
    textAge_.push_front(key);
    const Picture* kept = &(texts_[key] = {picture, textAge_.begin()}).picture;
    while (texts_.size() > kMaxCachedTexts) {
        auto old = texts_.find(textAge_.back());
        // Its stretched copies must go with it: a later picture could receive the same address and
        // would be drawn from them.
        forgetStretched(old->second.picture);
        SDL_DestroyTexture(old->second.picture.texture);
        texts_.erase(old);
        textAge_.pop_back();
    }
    return kept;
}

// Drops the kept copies made from one picture, except that of `keep` when given, which stretched()
// uses to save the copy it is about to return.
void SdlPainter::forgetStretched(const Picture& picture, const StretchKey* keep) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->first.picture != &picture || (keep != nullptr && it->first == *keep)) {
            ++it;
            continue;
        }
        // The pixel total is reduced while the key is still there to be read, and the age entry
        // goes before the map entry that holds its iterator.
        stretchedPixels_ -= double(it->first.width) * it->first.height;
        SDL_DestroyTexture(it->second.texture);
        stretchAge_.erase(it->second.age);
        it = stretched_.erase(it);
    }
}

}  // namespace zorvath::engine
