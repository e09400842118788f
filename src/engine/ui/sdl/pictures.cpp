/*
 * Decodes encoded pictures into RGBA bitmaps through SDL_image and writes bitmaps back out as PNG.
 * A decoder yields an SDL surface, which TakeSurface copies into a bitmap and frees, so a failed
 * decode travels through it as null. SVG bytes are recognised first, then either drawn at a
 * requested size or measured, from the root element's text if it states whole pixels and by a full
 * decode otherwise. Nothing is kept between calls.
 */
#include "engine/ui/bitmap.h"
#include "engine/ui/sdl/surface_bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace Engine {

std::shared_ptr<Bitmap> TakeSurface(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(Vec2i(converted->w, converted->h));
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may be larger than its width times four, while
    // the bitmap's rows are copied without that padding.
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(bitmap->At(0, y), static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return bitmap;
}

namespace {

// The stream reads the caller's memory in place, so `bytes` must stay alive until the stream is
// closed. SDL makes no stream for zero bytes, which is why the callers turn empty input away
// first.
SDL_RWops* Open(std::span<const std::uint8_t> bytes)
{
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool IsSvg(std::span<const std::uint8_t> bytes)
{
    SDL_RWops* stream = Open(bytes);
    const bool svg = stream != nullptr && IMG_isSVG(stream) != 0;
    SDL_RWclose(stream);
    return svg;
}

/// A whole number of pixels given in the root element's attribute `name` ("64" or "64px"); none for anything else,
/// which the full decoder then measures.
std::optional<int> PlainLength(std::string_view root, std::string_view name)
{
    // In `stroke-width="2" width="64px"` the first hit follows a '-' and is skipped; the second
    // follows a space and gives 64. A name with a space before its '=' is passed over as well.
    for (std::size_t at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
        // A whole attribute name: not the tail of another ("stroke-width"), followed by its value.
        if (at == 0 || std::isspace(static_cast<unsigned char>(root[at - 1])) == 0) {
            continue;
        }
        std::string_view rest = root.substr(at + name.size());
        if (rest.size() < 2 || rest[0] != '=' || (rest[1] != '"' && rest[1] != '\'')) {
            continue;
        }
        const char quote = rest[1];
        rest.remove_prefix(2);
        const std::size_t end = rest.find(quote);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view value = rest.substr(0, end);
        if (value.ends_with("px")) {
            value.remove_suffix(2);
        }
        int pixels = 0;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
        // The number must use up the whole value: "64.5" stops at the dot and "100%" at the sign,
        // so both give none, as do zero, negative and overflowing numbers.
        if (error != std::errc() || last != value.data() + value.size() || pixels <= 0) {
            return std::nullopt;
        }
        return pixels;
    }
    return std::nullopt;
}

/// The size that the root element states outright in whole pixels, read from the text: decoding the picture to learn
/// it draws the whole picture once.
std::optional<Vec2i> StatedSize(std::span<const std::uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos || open + 4 >= text.size() ||
        std::isspace(static_cast<unsigned char>(text[open + 4])) == 0) {
        return std::nullopt;
    }
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view root = text.substr(open, close - open);
    const std::optional<int> width = PlainLength(root, "width");
    const std::optional<int> height = PlainLength(root, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    return Vec2i(*width, *height);
}

} // namespace

std::shared_ptr<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes)
{
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    return bytes.empty() ? nullptr : TakeSurface(IMG_Load_RW(Open(bytes), 1));
}

std::shared_ptr<Bitmap> RasteriseSvg(std::span<const std::uint8_t> bytes, Vec2i size)
{
    if (bytes.empty() || size.x <= 0 || size.y <= 0 || !IsSvg(bytes)) {
        return nullptr;
    }
    SDL_RWops* stream = Open(bytes);
    std::shared_ptr<Bitmap> bitmap = TakeSurface(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
    // The SVG loaders leave the stream open, unlike IMG_Load_RW above, so it is closed here.
    SDL_RWclose(stream);
    return bitmap;
}

Vec2i SvgNaturalSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || !IsSvg(bytes)) {
        return Vec2i(0);
    }
    // Only when both width and height are stated is the full decode below avoided.
    if (const std::optional<Vec2i> stated = StatedSize(bytes)) {
        return *stated;
    }
    SDL_RWops* stream = Open(bytes);
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    const Vec2i size = surface != nullptr ? Vec2i(surface->w, surface->h) : Vec2i(0);
    SDL_FreeSurface(surface);
    return size;
}

bool SavePng(const Bitmap& bitmap, const std::string& file)
{
    if (bitmap.IsEmpty()) {
        return false;
    }
    // The surface borrows the bitmap's pixels rather than copying them. SDL wants a pointer to
    // mutable data, hence the cast; freeing the surface leaves the pixels with the bitmap.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.rgba.data()), bitmap.size.x, bitmap.size.y,
                                           32, bitmap.size.x * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Engine
