#include "engine/ui/bitmap.h"
#include "engine/ui/sdl/surface_bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(bitmap->At(0, y), static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return bitmap;
}

namespace {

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

} // namespace

std::shared_ptr<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes)
{
    return bytes.empty() ? nullptr : TakeSurface(IMG_Load_RW(Open(bytes), 1));
}

std::shared_ptr<Bitmap> RasteriseSvg(std::span<const std::uint8_t> bytes, Vec2i size)
{
    if (bytes.empty() || size.x <= 0 || size.y <= 0 || !IsSvg(bytes)) {
        return nullptr;
    }
    SDL_RWops* stream = Open(bytes);
    std::shared_ptr<Bitmap> bitmap = TakeSurface(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
    SDL_RWclose(stream);
    return bitmap;
}

Vec2i SvgNaturalSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || !IsSvg(bytes)) {
        return Vec2i(0);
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
