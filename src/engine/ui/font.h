#pragma once

#include "engine/assets/assets.h"
#include "engine/math/color.h"
#include "engine/ui/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

/// A typeface packaged as "Fonts/Quicksand-Bold.ttf" (or .otf), measured and drawn at any size in pixels. Main
/// thread only.
class Font final {
public:
    struct Metrics {
        int ascent = 0;
        int lineSkip = 0;
    };

    /// Null when the bytes are not a font.
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    Metrics GetMetrics(int pixels, bool bold) const;
    /// The advance of the text, in pixels.
    int Measure(std::string_view utf8, int pixels, bool bold) const;
    /// The text in `color` on a transparent bitmap as tall as the font's height; `outline` pixels wider on each side
    /// when drawn as an outline. Null for empty text.
    std::shared_ptr<Bitmap> Render(std::string_view utf8, int pixels, bool bold, Color color, int outline = 0) const;
    /// The faces held open, each for one size, weight and outline: a few at most, however many sizes are asked for.
    std::size_t OpenFaces() const;

private:
    struct Faces;
    Font() = default;

    std::vector<std::uint8_t> m_bytes;
    std::unique_ptr<Faces> m_faces;
};

template <>
struct AssetLoader<Font> {
    static std::shared_ptr<Font> Load(std::string_view path);
};

} // namespace Engine
