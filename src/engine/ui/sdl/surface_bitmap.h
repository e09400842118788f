#pragma once

#include <memory>

struct SDL_Surface;

namespace Engine {

struct Bitmap;

/// Copies a surface into a bitmap in RGBA byte order and frees the surface; none when there is no surface or it
/// cannot be converted.
std::shared_ptr<Bitmap> TakeSurface(SDL_Surface* surface);

} // namespace Engine
