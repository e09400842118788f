#include "engine/files/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/sdl/surface_bitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace Engine {

/// One open face for each pixel size and weight in use, so that each keeps its own glyph cache.
struct Font::Faces {
    std::map<std::pair<int, int>, TTF_Font*> open;

    ~Faces()
    {
        for (const auto& [key, face] : open) {
            TTF_CloseFont(face);
        }
    }
};

namespace {

bool StartFonts()
{
    static const bool started = TTF_WasInit() != 0 || TTF_Init() == 0;
    return started;
}

} // namespace

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes)
{
    if (bytes.empty() || !StartFonts()) {
        return nullptr;
    }
    TTF_Font* probe = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 12);
    if (probe == nullptr) {
        return nullptr;
    }
    TTF_CloseFont(probe);
    auto font = std::shared_ptr<Font>(new Font());
    font->m_bytes = std::move(bytes);
    font->m_faces = std::make_unique<Faces>();
    return font;
}

Font::~Font() = default;

namespace {

TTF_Font* Face(std::map<std::pair<int, int>, TTF_Font*>& open, const std::vector<std::uint8_t>& bytes, int pixels,
               bool bold, int outline)
{
    pixels = std::max(pixels, 1);
    const auto key = std::make_pair(pixels, bold ? 1 : 0);
    TTF_Font*& face = open[key];
    if (face == nullptr) {
        face = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
        if (face != nullptr) {
            TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        }
    }
    if (face != nullptr && TTF_GetFontOutline(face) != outline) {
        TTF_SetFontOutline(face, outline);
    }
    return face;
}

} // namespace

Font::Metrics Font::GetMetrics(int pixels, bool bold) const
{
    TTF_Font* face = Face(m_faces->open, m_bytes, pixels, bold, 0);
    return face != nullptr ? Metrics{TTF_FontAscent(face), TTF_FontLineSkip(face)} : Metrics{};
}

int Font::Measure(std::string_view utf8, int pixels, bool bold) const
{
    TTF_Font* face = Face(m_faces->open, m_bytes, pixels, bold, 0);
    int width = 0;
    int height = 0;
    if (face == nullptr || utf8.empty() || TTF_SizeUTF8(face, std::string(utf8).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

std::shared_ptr<Bitmap> Font::Render(std::string_view utf8, int pixels, bool bold, Color color, int outline) const
{
    TTF_Font* face = Face(m_faces->open, m_bytes, pixels, bold, std::max(outline, 0));
    if (face == nullptr || utf8.empty()) {
        return nullptr;
    }
    auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    const SDL_Color sdlColor{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    return TakeSurface(TTF_RenderUTF8_Blended(face, std::string(utf8).c_str(), sdlColor));
}

std::shared_ptr<Font> AssetLoader<Font>::Load(std::string_view path)
{
    std::optional<std::vector<std::uint8_t>> bytes = Resources::ReadBytes(path, {".ttf", ".otf"});
    if (!bytes) {
        throw AssetError(std::string(path) + ": no such font (.ttf or .otf)");
    }
    std::shared_ptr<Font> font = Font::FromBytes(std::move(*bytes));
    if (!font) {
        throw AssetError(std::string(path) + ": not a font that can be read");
    }
    return font;
}

} // namespace Engine
