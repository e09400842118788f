#pragma once

#include "engine/assets/assets.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

/// How far in from each edge a nine-slice picture's corners reach, in the picture's own pixels.
struct SliceBorders {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;

    bool IsEmpty() const { return left <= 0 && right <= 0 && bottom <= 0 && top <= 0; }
};

/// A picture for the interface: a bitmap (PNG), or a vector picture (SVG) that is rasterised afresh at the size it is
/// shown, so that it stays sharp. Packaged as "Art/UI/Panel.svg" or ".png", with an optional "Art/UI/Panel.json"
/// beside it: {"borders": [left, right, bottom, top]}.
class Sprite final {
public:
    static std::shared_ptr<Sprite> FromBitmap(std::shared_ptr<const Bitmap> bitmap, SliceBorders borders = {});
    /// A PNG whose header gives its size, decoded on a worker thread: the frame that loads it does not wait for its
    /// pixels, and the first one to draw it waits only for what is left. Null when the header is not a PNG's.
    static std::shared_ptr<Sprite> FromPngDecodedAhead(std::vector<std::uint8_t> png, SliceBorders borders = {});
    /// Null when the bytes are not an SVG.
    static std::shared_ptr<Sprite> FromSvg(std::vector<std::uint8_t> svg, SliceBorders borders = {});

    /// The picture's own size in pixels.
    Vec2 GetSize() const { return m_size; }
    const SliceBorders& GetBorders() const { return m_borders; }
    bool IsVector() const { return !m_svg.empty(); }
    /// The picture at `pixels` (a vector picture rasterised to fit that size, keeping its shape, the last few sizes
    /// kept); a bitmap picture is the same at every size.
    std::shared_ptr<const Bitmap> GetBitmap(Vec2i pixels) const;

    /// While one lives, a vector picture asked for at a size it has not been made at is noted and given as none, rather
    /// than made there and then; `MakeNoted` then makes all of them side by side on the worker threads. A screen that
    /// first shows a score of pictures waits for the slowest of them instead of for their sum. Main thread only.
    class Batch final {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        bool HasNoted() const { return !m_noted.empty(); }
        /// Makes and keeps what was noted, and ends the noting.
        void MakeNoted();

    private:
        friend class Sprite;
        struct Noted {
            const Sprite* sprite = nullptr;
            Vec2i pixels{0};
        };
        std::vector<Noted> m_noted;
        bool m_noting = true;
    };

private:
    Sprite() = default;
    void Keep(Vec2i pixels, std::shared_ptr<const Bitmap> bitmap) const;

    Vec2 m_size{0};
    SliceBorders m_borders;
    mutable std::shared_ptr<const Bitmap> m_bitmap;
    /// The bitmap while a worker still decodes it; taken into m_bitmap on first use.
    mutable std::future<std::shared_ptr<Bitmap>> m_decoding;
    std::vector<std::uint8_t> m_svg;
    /// A raster and the size it was asked for, which a picture of another shape does not fill.
    struct Raster {
        Vec2i asked{0};
        std::shared_ptr<const Bitmap> bitmap;
    };
    mutable std::vector<Raster> m_rasters; // most recent first
};

template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(std::string_view path);
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// A picture in its rectangle (the data type "Image"): stretched, nine-sliced (corners keep their size), or filled part
/// of the way (along x, along y or round the centre). Without a picture it is a plain rectangle of its colour.
class UiImage final : public Graphic {
public:
    static void Describe(Schema<UiImage>& schema);

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    ImageType GetType() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    void SetFillMethod(FillMethod method, int origin, bool clockwise);
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    void Populate(DrawContext& context) override;

private:
    void PopulateSimple(DrawContext& context, const Rect& rect, Color color);
    void PopulateSliced(DrawContext& context, const Rect& rect, Color color);
    void PopulateFilled(DrawContext& context, const Rect& rect, Color color);
    void PopulateRadial(DrawContext& context, const Rect& rect, const std::shared_ptr<const Bitmap>& bitmap,
                        Color color);
    Rect FitAspect(const Rect& rect) const;
    std::shared_ptr<const Bitmap> BitmapFor(Vec2 canvasSize, float pixelScale) const;

    std::shared_ptr<const Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    /// Canvas units per picture pixel are 1 / this, for the corners of a sliced picture.
    float m_pixelsPerUnitMultiplier = 1;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
};

/// Shows a whole texture (a render target, a picture made by code) in its rectangle, through a part of it.
class RawImage final : public Graphic {
public:
    static void Describe(Schema<RawImage>& schema);

    void SetTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }
    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    void SetBitmap(std::shared_ptr<const Bitmap> bitmap) { m_bitmap = std::move(bitmap); }
    const std::shared_ptr<const Bitmap>& GetBitmap() const { return m_bitmap; }
    /// The part of the texture shown, in texture coordinates from its bottom left.
    Rect GetUvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { m_uvRect = uv; }
    /// The texture coordinates under a screen point, through the uv rect; none when the point is off the rectangle's
    /// plane. Not clamped, so a point outside reads outside 0..1.
    std::optional<Vec2> ScreenToUv(Vec2 screenPoint) const;

    void Populate(DrawContext& context) override;

private:
    std::shared_ptr<const Texture> m_texture;
    std::shared_ptr<const Bitmap> m_bitmap;
    /// A packaged picture, for data.
    std::shared_ptr<const Sprite> m_picture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace Engine
