/*
 * Loads pictures and turns image components into textured quads. A Sprite holds a finished bitmap,
 * a PNG still being decoded on a worker, or SVG bytes drawn at whatever size is asked for, and
 * GetBitmap hides the difference. Populate asks for a bitmap in screen pixels and adds no quads
 * when it gets null. While a Batch is noting, a missing vector raster is written down and null
 * comes back; MakeNoted then draws the noted ones in parallel, and a later Populate finds them.
 */
#include "engine/ui/image.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_readers.h"
#include "engine/threads/thread_pool.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>

namespace Engine {
namespace {

/// Rasters larger than this along an edge are not made; a picture that big is shown a little soft instead.
constexpr int MAX_RASTER = 2048;
// Counted for each sprite, one raster to a size.
constexpr std::size_t RASTERS_KEPT = 4;

/// Workers asked to help make a batch's pictures; the shared pool has no more.
constexpr std::size_t BATCH_HELPERS = 4;

/// The batch that notes vector pictures still to be made, while one lives.
Sprite::Batch* s_batch = nullptr;

Vec2i RasterSize(Vec2 pixels)
{
    // Rounds up, with a little slack for float error: 100.004 becomes 100 and 100.3 becomes 101.
    // Each axis is limited on its own, so a very long picture loses its proportions in the raster,
    // and the quad stretches them back.
    return glm::clamp(Vec2i(glm::ceil(pixels - 0.01f)), Vec2i(1), Vec2i(MAX_RASTER));
}

SliceBorders ReadBorders(std::string_view path)
{
    const std::optional<std::string> text = Resources::ReadText(path, {".json"});
    if (!text) {
        // A picture without a .json has no borders, which is no error; a .json that is there must
        // be valid.
        return {};
    }
    const std::string file = std::string(path) + ".json";
    // Broken JSON, a missing "borders" key and an entry that is not a number all throw
    // Json::exception, which is turned into an AssetError naming the file.
    try {
        const Json json = Json::parse(*text);
        const Json& borders = json.at("borders");
        if (!borders.is_array() || borders.size() != 4) {
            throw AssetError(file + ": \"borders\" must be [left, right, bottom, top]");
        }
        return {borders[0].get<float>(), borders[1].get<float>(), borders[2].get<float>(), borders[3].get<float>()};
    } catch (const Json::exception& error) {
        throw AssetError(file + ": " + error.what());
    }
}

/// The width and height in a PNG's header; zero when the bytes do not open as a PNG does.
Vec2i PngHeaderSize(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t HEADER[] = {'I', 'H', 'D', 'R'};
    // Signature, the header chunk's length, its name, then width and height, each four bytes, most significant first.
    if (bytes.size() < 24 || !std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), bytes.begin()) ||
        !std::equal(std::begin(HEADER), std::end(HEADER), bytes.begin() + 12)) {
        return Vec2i(0);
    }
    const auto word = [&](std::size_t at) {
        // Each byte is widened before the shift, so the top one cannot run into a sign bit. The
        // bytes 0, 0, 1, 0 give 256.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    // The upper limit also makes sure that both values fit an int.
    if (width == 0 || height == 0 || width > (1u << 16) || height > (1u << 16)) {
        return Vec2i(0);
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

// Angles grow anticlockwise with y upwards: 0 points right and 90 points up.
Vec2 AngleDirection(float degrees)
{
    const float radians = degrees * PI / 180;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

std::shared_ptr<Sprite> Sprite::FromBitmap(std::shared_ptr<const Bitmap> bitmap, SliceBorders borders)
{
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    // Read before the bitmap is moved away. A null bitmap gives a size of zero, for which
    // FitAspect keeps the whole rectangle.
    sprite->m_size = bitmap ? Vec2(bitmap->size) : Vec2(0);
    sprite->m_bitmap = std::move(bitmap);
    sprite->m_borders = borders;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPngDecodedAhead(std::vector<std::uint8_t> png, SliceBorders borders)
{
    // Only the header is read here, so the size is known at once while the pixels follow later.
    // Damage further on in the file shows up only in GetBitmap.
    const Vec2i size = PngHeaderSize(png);
    if (size.x <= 0 || size.y <= 0) {
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_size = Vec2(size);
    sprite->m_borders = borders;
    // The task owns the bytes, so it does not depend on the sprite for them.
    sprite->m_decoding =
        ThreadPool::Shared().Submit([png = std::move(png)]() -> std::shared_ptr<Bitmap> { return DecodePicture(png); });
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::vector<std::uint8_t> svg, SliceBorders borders)
{
    const Vec2i size = SvgNaturalSize(svg);
    if (size.x <= 0 || size.y <= 0) {
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_size = Vec2(size);
    // The bytes are kept for the sprite's whole life, as each new size is drawn from them again.
    sprite->m_svg = std::move(svg);
    sprite->m_borders = borders;
    return sprite;
}

// `pixels` matters only for vector pictures; the others return their one bitmap at its own size.
std::shared_ptr<const Bitmap> Sprite::GetBitmap(Vec2i pixels) const
{
    if (!IsVector()) {
        if (m_decoding.valid()) {
            // Waits here if the worker has not finished yet.
            m_bitmap = m_decoding.get();
            // The header's size was already given out as the sprite's size, so a decoded picture
            // of another size is refused too.
            if (m_bitmap == nullptr || m_bitmap->size != Vec2i(m_size)) {
                Log::Error("a PNG picture could not be decoded; it is left out");
                m_bitmap = nullptr;
            }
        }
        return m_bitmap;
    }
    // Clamped before the lookup, so that all sizes beyond the limit share one raster.
    pixels = glm::clamp(pixels, Vec2i(1), Vec2i(MAX_RASTER));
    const auto found =
        std::find_if(m_rasters.begin(), m_rasters.end(), [&](const Raster& raster) { return raster.asked == pixels; });
    if (found != m_rasters.end()) {
        // Moves the raster to the front, keeping the list in order of last use: finding C in A, B,
        // C, D gives C, A, B, D.
        std::rotate(m_rasters.begin(), found, found + 1);
        return m_rasters.front().bitmap;
    }
    if (s_batch != nullptr && s_batch->m_noting) {
        // Several images may ask for the same sprite at the same size; one note keeps it from
        // being drawn twice.
        const bool noted =
            std::any_of(s_batch->m_noted.begin(), s_batch->m_noted.end(),
                        [&](const Batch::Noted& entry) { return entry.sprite == this && entry.pixels == pixels; });
        if (!noted) {
            s_batch->m_noted.push_back({this, pixels});
        }
        return nullptr;
    }
    std::shared_ptr<const Bitmap> raster = RasteriseSvg(m_svg, pixels);
    // A failed drawing is not kept, so the next request tries again.
    if (raster) {
        Keep(pixels, raster);
    }
    return raster;
}

void Sprite::Keep(Vec2i pixels, std::shared_ptr<const Bitmap> bitmap) const
{
    m_rasters.insert(m_rasters.begin(), {pixels, std::move(bitmap)});
    // The last one is the least recently used. Duplicates are not checked for: callers add a size
    // only after a lookup has missed it.
    if (m_rasters.size() > RASTERS_KEPT) {
        m_rasters.pop_back();
    }
}

Sprite::Batch::Batch()
{
    // Only one batch is registered at a time. Under an outer batch GetBitmap keeps writing to the
    // outer one, and MakeNoted on the inner one finds nothing to do.
    if (s_batch == nullptr) {
        s_batch = this;
    } else {
        m_noting = false; // an outer batch notes
    }
}

Sprite::Batch::~Batch()
{
    // The end of an inner batch must leave the outer one registered.
    if (s_batch == this) {
        s_batch = nullptr;
    }
}

void Sprite::Batch::MakeNoted()
{
    // Comes before the early return: from here on GetBitmap draws a missing raster on the spot,
    // even if nothing was noted.
    m_noting = false;
    if (m_noted.empty()) {
        return;
    }
    // The main thread and up to as many workers as the pool has take the pictures one by one until none is left. A
    // worker that starts late finds none and touches nothing, so this waits only for the pictures themselves, whose
    // bytes stay put meanwhile: each sprite is held by what asked for it.
    struct Making {
        std::vector<Noted> noted;
        std::vector<std::shared_ptr<Bitmap>> made;
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;
    };
    // Shared with each copy of `work`, because a helper may start after this function has returned
    // and still reads the counter and the list.
    auto making = std::make_shared<Making>();
    making->noted = std::move(m_noted);
    making->made.resize(making->noted.size());
    const auto work = [making] {
        // fetch_add gives each index to one thread only. The counter ends above the number of
        // pictures, as each thread takes one index too many before it stops.
        for (std::size_t at; (at = making->next.fetch_add(1)) < making->noted.size();) {
            // Drawn outside the lock, or the threads would take turns; only storing the result is
            // guarded.
            std::shared_ptr<Bitmap> raster = RasteriseSvg(making->noted[at].sprite->m_svg, making->noted[at].pixels);
            const std::scoped_lock lock(making->mutex);
            making->made[at] = std::move(raster);
            // Counted even when the drawing failed, otherwise the wait below would never end.
            ++making->done;
            making->finished.notify_all();
        }
    };
    // Starts at 1 because this thread does a share as well: three pictures ask for two helpers,
    // ten pictures for four.
    for (std::size_t helper = 1; helper < std::min(making->noted.size(), BATCH_HELPERS + 1); ++helper) {
        ThreadPool::Shared().Run(work);
    }
    work();
    std::unique_lock lock(making->mutex);
    // This thread may run out of indices while helpers are still drawing, so it waits for the
    // finished count.
    making->finished.wait(lock, [&making] { return making->done == making->noted.size(); });
    for (std::size_t at = 0; at < making->noted.size(); ++at) {
        if (making->made[at]) {
            // Done here and not in the workers, because a sprite's raster list has no lock of its
            // own.
            making->noted[at].sprite->Keep(making->noted[at].pixels, std::move(making->made[at]));
        }
    }
    // The list was moved from above; clearing it puts it in a known state.
    m_noted.clear();
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(std::string_view path)
{
    const std::optional<std::filesystem::path> file = Resources::Find(path, {".svg", ".png", ".jpg"});
    if (!file) {
        throw AssetError(std::string(path) + ": no such picture (.svg, .png or .jpg)");
    }
    // Asks for exactly the extension that was found, so the bytes and the choice of decoder below
    // belong to the same file.
    std::optional<std::vector<std::uint8_t>> bytes = Resources::ReadBytes(path, {file->extension().string()});
    const SliceBorders borders = ReadBorders(path);
    std::shared_ptr<Sprite> sprite;
    if (bytes && file->extension() == ".svg") {
        sprite = Sprite::FromSvg(std::move(*bytes), borders);
    } else if (bytes && file->extension() == ".png") {
        sprite = Sprite::FromPngDecodedAhead(std::move(*bytes), borders);
    } else if (bytes) {
        // A .jpg is decoded completely here, so a broken one fails the load, whereas a PNG with a
        // good header passes and fails later.
        if (std::shared_ptr<Bitmap> bitmap = DecodePicture(*bytes)) {
            sprite = Sprite::FromBitmap(std::move(bitmap), borders);
        }
    }
    if (!sprite) {
        throw AssetError(file->filename().string() + ": not a picture that can be read");
    }
    return sprite;
}

void UiImage::Describe(Schema<UiImage>& schema)
{
    DescribeGraphic(schema);
    schema.Field("m_sprite", &UiImage::m_sprite)
        .Field("m_type", &UiImage::m_type)
        .Field("m_preserveAspect", &UiImage::m_preserveAspect)
        .Field("m_fillCenter", &UiImage::m_fillCenter)
        .Field("m_pixelsPerUnitMultiplier", &UiImage::m_pixelsPerUnitMultiplier)
        .Field("m_fillMethod", &UiImage::m_fillMethod)
        .Field("m_fillOrigin", &UiImage::m_fillOrigin)
        .Field("m_fillAmount", &UiImage::m_fillAmount)
        .Field("m_fillClockwise", &UiImage::m_fillClockwise);
}

void UiImage::SetFillMethod(FillMethod method, int origin, bool clockwise)
{
    m_fillMethod = method;
    m_fillOrigin = origin;
    m_fillClockwise = clockwise;
}

void UiImage::Populate(DrawContext& context)
{
    const Rect rect = GetRectTransform().GetRect();
    if (rect.IsEmpty()) {
        return;
    }
    const Color color = DrawColor(context);
    // Sliced needs a sprite with borders; without them it is drawn as a simple picture, as is a
    // filled one at full amount. Slicing ignores `m_preserveAspect`.
    if (m_type == ImageType::Sliced && m_sprite && !m_sprite->GetBorders().IsEmpty()) {
        PopulateSliced(context, rect, color);
    } else if (m_type == ImageType::Filled && m_fillAmount < 1) {
        PopulateFilled(context, m_preserveAspect ? FitAspect(rect) : rect, color);
    } else {
        PopulateSimple(context, m_preserveAspect ? FitAspect(rect) : rect, color);
    }
}

Rect UiImage::FitAspect(const Rect& rect) const
{
    if (!m_sprite || m_sprite->GetSize().x <= 0 || m_sprite->GetSize().y <= 0) {
        return rect;
    }
    const Vec2 natural = m_sprite->GetSize();
    // The tighter axis decides. A 200 by 100 picture in a 100 by 100 rectangle gets min(0.5, 1) =
    // 0.5, so 100 by 50, with 25 left above and below.
    const float scale = std::min(rect.width / natural.x, rect.height / natural.y);
    const Vec2 size = natural * scale;
    const Vec2 min = rect.Center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

std::shared_ptr<const Bitmap> UiImage::BitmapFor(Vec2 canvasSize, float pixelScale) const
{
    if (!m_sprite) {
        // White times the colour is the colour, so an image without a sprite is a plain rectangle.
        return Bitmap::White();
    }
    return m_sprite->GetBitmap(RasterSize(canvasSize * pixelScale));
}

void UiImage::PopulateSimple(DrawContext& context, const Rect& rect, Color color)
{
    if (auto bitmap = BitmapFor(rect.Size(), context.pixelScale)) {
        AddQuad(context, std::move(bitmap), rect, {0, 0, 1, 1}, color);
    }
}

void UiImage::PopulateSliced(DrawContext& context, const Rect& rect, Color color)
{
    const Vec2 natural = m_sprite->GetSize();
    const SliceBorders& borders = m_sprite->GetBorders();
    // The floor avoids dividing by zero. A multiplier of 2 draws the borders at half their size.
    const float unitsPerPixel = 1 / std::max(m_pixelsPerUnitMultiplier, 1e-4f);
    // The corners keep their size on screen; the vector picture is made at the scale they are shown at.
    auto bitmap = BitmapFor(natural * unitsPerPixel, context.pixelScale);
    if (!bitmap) {
        return;
    }
    Vec2 low(borders.left, borders.bottom);
    Vec2 high(borders.right, borders.top);
    low *= unitsPerPixel;
    high *= unitsPerPixel;
    // Corners that would overlap shrink together.
    for (int axis = 0; axis < 2; ++axis) {
        const float both = low[axis] + high[axis];
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves the
        // middle no width.
        if (both > rect.Size()[axis] && both > 0) {
            const float shrink = rect.Size()[axis] / both;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    const float xs[4] = {rect.x, rect.x + low.x, rect.Max().x - high.x, rect.Max().x};
    const float ys[4] = {rect.y, rect.y + low.y, rect.Max().y - high.y, rect.Max().y};
    // Texture coordinates use the borders before any shrinking, so a shrunk corner still shows its
    // whole part of the picture. A border of 20 in a picture 100 wide ends at 0.2.
    const float us[4] = {0, borders.left / natural.x, 1 - borders.right / natural.x, 1};
    const float vs[4] = {0, borders.bottom / natural.y, 1 - borders.top / natural.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells without width or height are left out, such as the middle between corners that
            // meet.
            if ((row == 1 && column == 1 && !m_fillCenter) || xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            AddQuad(context, bitmap, Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                    Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
        }
    }
}

void UiImage::PopulateFilled(DrawContext& context, const Rect& rect, Color color)
{
    auto bitmap = BitmapFor(rect.Size(), context.pixelScale);
    if (!bitmap || m_fillAmount <= 0) {
        return;
    }
    if (m_fillMethod == FillMethod::Radial360) {
        PopulateRadial(context, rect, bitmap, color);
        return;
    }
    const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    Vec2 uvMin(0);
    Vec2 uvMax(1);
    const float length = rect.Size()[axis] * m_fillAmount;
    // Origin 0 fills from the left or the bottom, any other from the right or the top. The texture
    // is cut along with the rectangle, so the picture is uncovered and not squeezed: a quarter of
    // 200 units is 50 wide and shows u from 0 to 0.25.
    if (m_fillOrigin == 0) {
        max[axis] = min[axis] + length;
        uvMax[axis] = m_fillAmount;
    } else {
        min[axis] = max[axis] - length;
        uvMin[axis] = 1 - m_fillAmount;
    }
    AddQuad(context, bitmap, Rect::FromCorners(min, max), Rect::FromCorners(uvMin, uvMax), color);
}

void UiImage::PopulateRadial(DrawContext& context, const Rect& rect, const std::shared_ptr<const Bitmap>& bitmap,
                             Color color)
{
    // The filled part is the rectangle cut by a wedge from its centre: its outline runs from the start ray along the
    // edge, through the corners the sweep passes, to the end ray; a fan from the centre covers it.
    const Vec2 center = rect.Center();
    const Vec2 half = rect.Size() * 0.5f;
    // The origins 0 to 3 start at the bottom, right, top and left; other values go to the nearest
    // of these.
    const float start = std::array<float, 4>{-90, 0, 90, 180}[static_cast<std::size_t>(std::clamp(m_fillOrigin, 0, 3))];
    const float sweep = 360 * m_fillAmount;
    const float turn = m_fillClockwise ? -1.0f : 1.0f;
    auto onEdge = [&](float degrees) {
        const Vec2 direction = AngleDirection(degrees);
        // Distances along the ray to the vertical and the horizontal sides; the shorter one is
        // where it leaves the rectangle. With half sizes 100 and 50, a ray at 45 degrees meets the
        // top after about 70.7, at (50, 50) from the centre. A ray parallel to a side never meets
        // it, hence infinity.
        const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
        const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
        return center + direction * std::min(tx, ty);
    };
    std::vector<std::pair<float, Vec2>> outline{{0.0f, onEdge(start)}};
    for (const Vec2 corner : {rect.Min(), Vec2(rect.Max().x, rect.y), rect.Max(), Vec2(rect.x, rect.Max().y)}) {
        const Vec2 offset = corner - center;
        const float degrees = std::atan2(offset.y, offset.x) * 180 / PI;
        // How far into the sweep the corner lies. Clockwise from the top of a square, the top
        // right corner is at (45 - 90) * -1 = 45 and the bottom right at 135, so a half fill takes
        // in both.
        const float along = Repeat((degrees - start) * turn, 360);
        if (along > 0 && along < sweep) {
            outline.emplace_back(along, corner);
        }
    }
    outline.emplace_back(sweep, onEdge(start + turn * sweep));
    // The corners were gathered in a fixed order, while the fan needs them in the order the sweep
    // meets them.
    std::sort(outline.begin(), outline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto uvOf = [&](Vec2 point) { return (point - rect.Min()) / rect.Size(); };
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const Vec2 a = outline[i].second;
        const Vec2 b = outline[i + 1].second;
        // The last corner is given twice, which makes each quad a triangle.
        AddQuad(context, bitmap, {center, a, b, b}, {uvOf(center), uvOf(a), uvOf(b), uvOf(b)}, color);
    }
}

void RawImage::Describe(Schema<RawImage>& schema)
{
    DescribeGraphic(schema);
    schema.Field("m_picture", &RawImage::m_picture).Field("m_uvRect", &RawImage::m_uvRect);
}

std::optional<Vec2> RawImage::ScreenToUv(Vec2 screenPoint) const
{
    const std::optional<Vec2> normalized = GetRectTransform().ScreenToNormalizedPoint(screenPoint);
    if (!normalized) {
        return std::nullopt;
    }
    // Maps the point into the part of the picture that is shown: with a `m_uvRect` at (0.5, 0) of
    // size (0.5, 1), the middle of the rectangle is (0.75, 0.5).
    return m_uvRect.Min() + *normalized * m_uvRect.Size();
}

void RawImage::Populate(DrawContext& context)
{
    const Rect rect = GetRectTransform().GetRect();
    if (rect.IsEmpty()) {
        return;
    }
    // A texture wins over everything, as it replaces the bitmap at the end; then come the bitmap
    // set directly, the sprite and plain white.
    std::shared_ptr<const Bitmap> bitmap = m_bitmap;
    if (!bitmap && !m_texture && m_picture) {
        bitmap = m_picture->GetBitmap(RasterSize(rect.Size() * context.pixelScale));
    }
    if (!bitmap && !m_texture) {
        bitmap = Bitmap::White();
    }
    const std::size_t before = context.quads.size();
    AddQuad(context, std::move(bitmap), rect, m_uvRect, DrawColor(context));
    // AddQuad appends nothing for an invisible colour, and the last quad would then belong to
    // another graphic.
    if (context.quads.size() > before && m_texture) {
        context.quads.back().bitmap.reset();
        context.quads.back().texture = m_texture;
    }
}

} // namespace Engine
