#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A stretch of text in one style, from simple rich text: <b>bold</b>, <color=#RRGGBB[AA]>colour</color>,
/// <size=20>size in canvas units</size>. A tag that is not one of these stays as written.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    /// Canvas units.
    float size = 0;
};

/// Splits rich text into runs; without `rich` the whole text is one run of the base style.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool rich);
/// The text without its tags.
std::string StripRichText(std::string_view text);

/// Text laid out in lines, in pixels: each piece a run's text at an x from the line's start.
struct TextLayout {
    struct Piece {
        std::string text;
        std::size_t run = 0;
        int pixels = 0;
        float x = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float ascent = 0;
        float height = 0;
    };
    std::vector<Line> lines;
    Vec2 size{0};
};

/// Breaks the runs into lines no wider than `maxWidth` pixels (words longer than that are broken between letters);
/// `scale` turns canvas units into pixels. Explicit line breaks always count.
TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, float scale, float maxWidth,
                      float lineSpacing);

/// UTF-8 text in its rectangle: aligned, wrapped at the rectangle's width, optionally shrunk to fit (best fit between
/// a smallest and a largest size), with an outline and simple rich text. It is drawn as one picture made at the
/// screen's resolution. Text that does not fit spills over the rectangle rather than being cut.
class Text final : public Graphic {
public:
    Text() { m_raycastTarget = false; }
    static void Describe(Schema<Text>& schema);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// The text as a player reads it, without rich-text tags.
    std::string GetPlainText() const;
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    void SetFont(std::shared_ptr<const Font> font) { m_font = std::move(font); }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    void SetBestFit(bool bestFit, float minSize, float maxSize);
    void SetOutline(Color color, float width);
    void SetRichText(bool rich) { m_richText = rich; }

    /// How wide `text` would be on one line in this text's font, size and outline, in canvas units.
    float MeasureWidth(std::string_view text) const;
    /// The size the text was last drawn at (after best fit), in canvas units.
    float GetDrawnFontSize() const { return m_drawnSize; }
    /// Where the text's picture lands, in screen pixels from the bottom left, as of the last Prepare.
    Rect GetDrawnScreenRect() const;
    /// Makes the picture for the current text and layout at `pixelScale`, if anything changed.
    void Prepare(float pixelScale);

    void Populate(DrawContext& context) override;

private:
    std::string CacheKey(float pixelScale) const;
    bool Fits(const std::vector<TextRun>& runs, float scale, const Rect& rect, TextLayout& layout) const;
    std::shared_ptr<Bitmap> Rasterise(const TextLayout& layout, const std::vector<TextRun>& runs, int outline) const;
    const Font* GetUsedFont() const;

    std::string m_text;
    std::shared_ptr<const Font> m_font;
    float m_fontSize = 28;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = true;
    bool m_bestFit = false;
    float m_minSize = 10;
    float m_maxSize = 40;
    float m_lineSpacing = 1;
    Color m_outlineColor = BLACK;
    /// Canvas units; 0 draws none.
    float m_outlineWidth = 0;
    bool m_richText = true;

    std::string m_cacheKey;
    std::shared_ptr<const Bitmap> m_picture;
    /// Where the picture sits in the rectangle's space.
    Rect m_pictureRect;
    float m_drawnSize = 0;
};

} // namespace Engine
