/*
 * Reads pictures into RGBA images and writes them as PNG, using SDL_image. Both loaders pass their
 * surface, even a null one, to FromSurface, which checks, converts and copies it. Failures are
 * thrown as ImageError with the file's name.
 */
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <cstring>
#include <memory>

namespace Engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of `loaded`, which is freed on return and on a throw alike.
Image FromSurface(SDL_Surface* loaded, const std::filesystem::path& file)
{
    const Surface owned(loaded);
    if (!owned) {
        throw ImageError(fmt::format("{}: cannot read the picture ({})", file.string(), IMG_GetError()));
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw ImageError(fmt::format("{}: cannot convert the picture ({})", file.string(), SDL_GetError()));
    }
    Image image({rgba->w, rgba->h});
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface may pad its rows: `pitch` can be more than width times
    // 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

void StartImageLibrary()
{
    // A function-local static, so the library is started once, on first use.
    static const bool started = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)started;
}

} // namespace

Image Image::Load(const std::filesystem::path& file)
{
    StartImageLibrary();
    return FromSurface(IMG_Load(file.c_str()), file);
}

Image Image::LoadSvg(const std::filesystem::path& file, Vec2i size)
{
    // One side may be 0, and SDL_image then derives it from the picture's proportions.
    if (size.x < 0 || size.y < 0 || size.x + size.y == 0) {
        throw ImageError(
            fmt::format("{}: a picture needs a width or a height, not {}x{}", file.string(), size.x, size.y));
    }
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        throw ImageError(fmt::format("{}: cannot open the picture ({})", file.string(), SDL_GetError()));
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, size.x, size.y);
    // The SVG loader leaves the stream open, so it is closed here before a failure can throw.
    SDL_RWclose(stream);
    return FromSurface(surface, file);
}

void Image::SavePng(const std::filesystem::path& file) const
{
    StartImageLibrary();
    // SDL wants writable pixels and only borrows them, so the copy must outlive the surface.
    std::vector<std::uint8_t> copy = pixels;
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw ImageError(fmt::format("{}: cannot write the picture ({})", file.string(), SDL_GetError()));
    }
}

} // namespace Engine
