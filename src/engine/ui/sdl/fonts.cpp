#include "engine/files/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/sdl/surface_bitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

namespace {

/// Faces a font keeps open at once: enough for one text's size in both weights, with and without its outline. Each
/// face holds a glyph cache of a hundred kilobytes or so once texts are drawn with it, and the texts that fit
/// themselves to their box try many sizes; a size that comes back after its face went to another is set on the face
/// least recently used, which draws the very same pixels as a face opened at that size and costs no more than
/// drawing its letters afresh.
constexpr std::size_t MAX_FACES = 4;

} // namespace

/// A few open faces, each set to one pixel size, weight and outline, the most recently used kept.
struct Font::Faces {
    struct Face {
        TTF_Font* face = nullptr;
        int pixels = 0;
        bool bold = false;
        int outline = 0;
        std::uint64_t used = 0;
    };
    std::vector<Face> open;
    std::uint64_t uses = 0;

    TTF_Font* At(const std::vector<std::uint8_t>& bytes, int pixels, bool bold, int outline);

    ~Faces()
    {
        for (const Face& each : open) {
            TTF_CloseFont(each.face);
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

std::size_t Font::OpenFaces() const
{
    return m_faces->open.size();
}

/// The face at `pixels`, `bold` and `outline`: one already set so, else a new one while there is room, else the one
/// least recently used, set to them.
TTF_Font* Font::Faces::At(const std::vector<std::uint8_t>& bytes, int pixels, bool bold, int outline)
{
    pixels = std::max(pixels, 1);
    outline = std::max(outline, 0);
    const std::uint64_t use = ++uses;
    const auto same = std::find_if(open.begin(), open.end(), [&](const Face& each) {
        return each.pixels == pixels && each.bold == bold && each.outline == outline;
    });
    if (same != open.end()) {
        same->used = use;
        return same->face;
    }
    Face* face = nullptr;
    if (open.size() < MAX_FACES) {
        TTF_Font* opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
        if (opened == nullptr) {
            return nullptr;
        }
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        face = &open.emplace_back(Face{opened, pixels, false, 0, 0});
    } else {
        face =
            &*std::min_element(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.used < b.used; });
        if (face->pixels != pixels) {
            // Until it is set again the face matches no size.
            face->pixels = 0;
            if (TTF_SetFontSize(face->face, pixels) != 0) {
                return nullptr;
            }
            face->pixels = pixels;
        }
    }
    face->used = use;
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(face->face) != style) {
        TTF_SetFontStyle(face->face, style);
    }
    face->bold = bold;
    if (TTF_GetFontOutline(face->face) != outline) {
        TTF_SetFontOutline(face->face, outline);
    }
    face->outline = outline;
    return face->face;
}

Font::Metrics Font::GetMetrics(int pixels, bool bold) const
{
    TTF_Font* face = m_faces->At(m_bytes, pixels, bold, 0);
    return face != nullptr ? Metrics{TTF_FontAscent(face), TTF_FontLineSkip(face)} : Metrics{};
}

int Font::Measure(std::string_view utf8, int pixels, bool bold) const
{
    TTF_Font* face = m_faces->At(m_bytes, pixels, bold, 0);
    int width = 0;
    int height = 0;
    if (face == nullptr || utf8.empty() || TTF_SizeUTF8(face, std::string(utf8).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

std::shared_ptr<Bitmap> Font::Render(std::string_view utf8, int pixels, bool bold, Color color, int outline) const
{
    TTF_Font* face = m_faces->At(m_bytes, pixels, bold, outline);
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
