/*
 * Turns a string with simple tags into one picture and places it in its rectangle. ParseRichText
 * splits the string into styled runs, Tokenise cuts those into words, spaces and breaks, and
 * LineBreaker fills lines with measured pieces that refer back to their run by index, so a layout
 * must be used with the runs it was made from. Populate calls Prepare, which remakes the picture
 * only when its cache key changes, then adds one quad. Layout works in pixels with y downwards,
 * the rectangle in canvas units with y upwards.
 */
#include "engine/ui/text.h"

#include "engine/base/log.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace Engine {
namespace {

const char* const DEFAULT_FONT = "Fonts/Quicksand-Bold";
/// The largest text picture made, along either edge, in pixels.
constexpr int MAX_PICTURE = 4096;

// Bytes in the UTF-8 character whose lead byte is at `at`: 0xC3 shifted right by 5 is 6, so 2
// bytes. A stray continuation byte counts as 1, and a character cut off by the end of the text is
// clamped to what is left. The result is at least 1, so a loop stepping by it moves on.
std::size_t CodepointLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
    return std::min(length, text.size() - at);
}

// The style in force at one point of the text. No colour means the text's own, which Rasterise
// fills in.
struct Style {
    bool bold = false;
    std::optional<Color> color;
    float size = 0;
};

/// Reads the tag that starts at `at` ("<b>", "</color>", ...) into the style stack; false when it is not one of ours.
bool ReadTag(std::string_view text, std::size_t at, std::vector<Style>& stack, std::size_t& length)
{
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    length = close - at + 1;
    // An opening tag pushes a copy of the current style with one property changed, so nested tags
    // add up and a closing tag only has to pop.
    Style style = stack.back();
    if (tag == "b") {
        style.bold = true;
    } else if (tag.starts_with("color=")) {
        const std::optional<Color> color = Color::Parse(tag.substr(6));
        if (!color) {
            return false;
        }
        style.color = color;
    } else if (tag.starts_with("size=")) {
        char* end = nullptr;
        const std::string number(tag.substr(5));
        const float size = std::strtof(number.c_str(), &end);
        // Refuses a missing number, anything after it ("20px"), and zero, negative or NaN sizes;
        // the tag then stays in the text as written.
        if (end == number.c_str() || *end != '\0' || !(size > 0)) {
            return false;
        }
        style.size = size;
    } else if (tag == "/b" || tag == "/color" || tag == "/size") {
        // The bottom entry is the base style and has to remain, since the parser reads
        // `stack.back()` freely. A closing tag with nothing open is still swallowed.
        if (stack.size() > 1) {
            stack.pop_back();
        }
        return true;
    } else {
        return false;
    }
    stack.push_back(style);
    return true;
}

/// A word, a space or a line break, with the run it belongs to.
struct Token {
    enum class Kind { Word, Space, Break } kind;
    std::string text;
    std::size_t run;
};

std::vector<Token> Tokenise(const std::vector<TextRun>& runs)
{
    std::vector<Token> tokens;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& text = runs[run].text;
        std::size_t start = 0;
        // Runs one step past the last character so that a word reaching the end of its run is
        // emitted too. A word split by a tag therefore becomes two Word tokens in a row, which Lay
        // joins again.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const bool end = i == text.size();
            if (!end && text[i] != ' ' && text[i] != '\n' && text[i] != '\t') {
                continue;
            }
            if (i > start) {
                tokens.push_back({Token::Kind::Word, text.substr(start, i - start), run});
            }
            if (!end && text[i] == '\t') {
                // A tab is as wide as four spaces.
                tokens.insert(tokens.end(), 4, {Token::Kind::Space, " ", run});
            } else if (!end) {
                tokens.push_back({text[i] == ' ' ? Token::Kind::Space : Token::Kind::Break, " ", run});
            }
            start = i + 1;
        }
    }
    return tokens;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool rich)
{
    std::vector<TextRun> runs;
    std::vector<Style> stack{{false, std::nullopt, baseSize}};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({current, stack.back().bold, stack.back().color, stack.back().size});
            current.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        if (rich && text[i] == '<') {
            // The tag is read into a copy because the text gathered so far must be flushed in the
            // old style first. "a<b>c</b>" gives "a" plain, then "c" bold.
            std::vector<Style> changed = stack;
            if (ReadTag(text, i, changed, length)) {
                flush();
                stack = std::move(changed);
                i += length;
                continue;
            }
        }
        // A '<' that opens no known tag is kept as an ordinary character, and scanning goes on
        // right behind it.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text)
{
    std::string plain;
    // The base size only ends up in the runs' sizes, which are dropped here, so its value does not
    // matter.
    for (const TextRun& run : ParseRichText(text, 1, true)) {
        plain += run.text;
    }
    return plain;
}

namespace {

/// Fills lines from left to right, a word at a time, and starts a new line where the next word would run past the
/// width.
class LineBreaker {
public:
    // The font and the runs are held by reference and must outlive the breaker. An infinite
    // `maxWidth` leaves only explicit breaks. `m_basePixels` calls PixelsOf, so it has to stay
    // declared after `m_runs` and `m_scale`.
    LineBreaker(const Font& font, const std::vector<TextRun>& runs, float scale, float maxWidth, float lineSpacing)
        : m_font(font),
          m_runs(runs),
          m_scale(scale),
          m_maxWidth(maxWidth),
          m_lineSpacing(lineSpacing),
          m_basePixels(runs.empty() ? 1 : PixelsOf(0))
    {
    }

    // Moves the finished layout out, so a breaker serves for one call.
    TextLayout Lay(const std::vector<Token>& tokens)
    {
        for (std::size_t i = 0; i < tokens.size();) {
            const Token& token = tokens[i];
            if (token.kind == Token::Kind::Break) {
                FinishLine();
                ++i;
                continue;
            }
            if (token.kind == Token::Kind::Space) {
                // Spaces wait until a word follows on the same line. Those at a line's start, at a
                // wrap or at the end of the text are thus dropped and add no width.
                m_pendingSpaces.push_back({" ", token.run, PixelsOf(token.run), 0});
                ++i;
                continue;
            }
            // A word may run over several runs ("<b>Ca</b>se"): it moves to the next line whole.
            std::size_t end = i;
            while (end < tokens.size() && tokens[end].kind == Token::Kind::Word) {
                ++end;
            }
            PlaceWord(std::span(tokens).subspan(i, end - i));
            i = end;
        }
        // Empty text still gets one line, and "a\n" gets two, the second empty.
        if (!m_line.pieces.empty() || m_layout.lines.empty() ||
            (!tokens.empty() && tokens.back().kind == Token::Kind::Break)) {
            FinishLine();
        }
        for (const TextLayout::Line& each : m_layout.lines) {
            m_layout.size.x = std::max(m_layout.size.x, each.width);
            m_layout.size.y += each.height;
        }
        return std::move(m_layout);
    }

private:
    int PixelsOf(std::size_t run) const
    {
        // Rounded to whole pixels, as the font takes them, and never below 1: size 15 at scale 1.5
        // is 22.5, so 23.
        return std::max(1, static_cast<int>(std::lround(m_runs[run].size * m_scale)));
    }

    /// The word on this line after the spaces before it, else on a line of its own, else broken between letters.
    void PlaceWord(std::span<const Token> word)
    {
        // The word is tried on the line first and the line is put back if it overflows. With a
        // width of 100, a line of 60 and a space plus word of 50 come to 110, so the line ends at
        // 60 and the word starts the next one without its space.
        const TextLayout::Line before = m_line;
        AppendWord(word, !m_line.pieces.empty());
        if (m_line.width > m_maxWidth && !before.pieces.empty()) {
            m_line = before;
            FinishLine();
            AppendWord(word, false);
        }
        m_pendingSpaces.clear();
        if (m_line.width > m_maxWidth) {
            BreakBetweenLetters(word);
        }
    }

    void AppendWord(std::span<const Token> word, bool withSpaces)
    {
        if (withSpaces) {
            for (const TextLayout::Piece& space : m_pendingSpaces) {
                Append(space.text, space.run);
            }
        }
        for (const Token& part : word) {
            Append(part.text, part.run);
        }
    }

    /// A word longer than a whole line, laid again from the start of a line, a new line wherever it fills one.
    void BreakBetweenLetters(std::span<const Token> word)
    {
        // PlaceWord has already put the whole word alone on this line, so clearing the line loses
        // nothing else.
        m_line = {};
        for (const Token& part : word) {
            const std::string& text = part.text;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t length = CodepointLength(text, at);
                const TextLayout::Line kept = m_line;
                Append(text.substr(at, length), part.run);
                // A single letter wider than the line is kept when the line is empty; otherwise it
                // would only leave an empty line before it. The last stretch stays open for the
                // words that follow.
                if (m_line.width > m_maxWidth && !kept.pieces.empty()) {
                    m_line = kept;
                    FinishLine();
                    Append(text.substr(at, length), part.run);
                }
                at += length;
            }
        }
    }

    void Append(const std::string& text, std::size_t run)
    {
        // Neighbours in one run are drawn as one piece, which keeps the font's spacing between them; the piece is
        // measured whole, as it will be drawn.
        if (m_line.pieces.empty() || m_line.pieces.back().run != run) {
            m_line.pieces.push_back({"", run, PixelsOf(run), m_line.width});
        }
        TextLayout::Piece& piece = m_line.pieces.back();
        piece.text += text;
        // Replaces the width rather than adding to it: only the last piece grows, so the line ends
        // at that piece's x plus its newly measured width.
        m_line.width = piece.x + static_cast<float>(m_font.Measure(piece.text, piece.pixels, m_runs[run].bold));
    }

    void FinishLine()
    {
        float ascent = 0;
        float height = 0;
        for (const TextLayout::Piece& piece : m_line.pieces) {
            const Font::Metrics metrics = m_font.GetMetrics(piece.pixels, m_runs[piece.run].bold);
            ascent = std::max(ascent, static_cast<float>(metrics.ascent));
            height = std::max(height, static_cast<float>(metrics.lineSkip));
        }
        // An empty line has no piece to measure, so it takes its height from the first run's size.
        if (m_line.pieces.empty()) {
            const Font::Metrics metrics = m_font.GetMetrics(m_basePixels, false);
            ascent = static_cast<float>(metrics.ascent);
            height = static_cast<float>(metrics.lineSkip);
        }
        m_line.ascent = ascent;
        // Spacing stretches the distance to the next line but not the ascent, so the letters keep
        // their place below the line's top.
        m_line.height = height * m_lineSpacing;
        m_layout.lines.push_back(std::move(m_line));
        m_line = {};
        m_pendingSpaces.clear();
    }

    const Font& m_font;
    const std::vector<TextRun>& m_runs;
    float m_scale;
    float m_maxWidth;
    float m_lineSpacing;
    int m_basePixels;
    TextLayout m_layout;
    TextLayout::Line m_line;
    std::vector<TextLayout::Piece> m_pendingSpaces;
};

} // namespace

TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, float scale, float maxWidth,
                      float lineSpacing)
{
    return LineBreaker(font, runs, scale, maxWidth, lineSpacing).Lay(Tokenise(runs));
}

void Text::Describe(Schema<Text>& schema)
{
    DescribeGraphic(schema);
    schema.Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontSize", &Text::m_fontSize)
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_wrap", &Text::m_wrap)
        .Field("m_bestFit", &Text::m_bestFit)
        .Field("m_minSize", &Text::m_minSize)
        .Field("m_maxSize", &Text::m_maxSize)
        .Field("m_lineSpacing", &Text::m_lineSpacing)
        .Field("m_outlineColor", &Text::m_outlineColor)
        .Field("m_outlineWidth", &Text::m_outlineWidth)
        .Field("m_richText", &Text::m_richText);
}

std::string Text::GetPlainText() const
{
    return m_richText ? StripRichText(m_text) : m_text;
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize)
{
    m_bestFit = bestFit;
    m_minSize = minSize;
    m_maxSize = maxSize;
}

void Text::SetOutline(Color color, float width)
{
    m_outlineColor = color;
    m_outlineWidth = width;
}

float Text::MeasureWidth(std::string_view text) const
{
    const Font* font = GetUsedFont();
    if (font == nullptr || text.empty()) {
        return 0;
    }
    // At scale 1 a pixel is a canvas unit. The base size is used even with best fit on, and if the
    // text holds line breaks the widest line counts.
    const TextLayout layout = LayoutText(*font, ParseRichText(text, m_fontSize, m_richText), 1,
                                         std::numeric_limits<float>::infinity(), m_lineSpacing);
    return layout.size.x + 2 * m_outlineWidth;
}

const Font* Text::GetUsedFont() const
{
    if (m_font) {
        return m_font.get();
    }
    // Loaded once, on first need. A failure is remembered as null too, so the error is logged a
    // single time. The static keeps the font alive behind the raw pointer returned.
    static const std::shared_ptr<const Font> fallback = [] {
        try {
            return Assets::Load<Font>(DEFAULT_FONT);
        } catch (const AssetError& error) {
            Log::Error(fmt::format("Texts without a font of their own show nothing: {}", error.what()));
            return std::shared_ptr<const Font>();
        }
    }();
    return fallback.get();
}

std::string Text::CacheKey(float pixelScale) const
{
    // The alpha of `m_color` is left out on purpose of reuse: Rasterise fills at alpha 1 and
    // Populate applies the real one, so a fading text keeps its picture.
    const Rect rect = GetRectTransform().GetRect();
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{},{},{}|{},{},{},{}|{}|{}", m_text, pixelScale, m_fontSize,
                       static_cast<int>(m_alignment), m_wrap, m_bestFit, m_minSize, m_maxSize, m_lineSpacing,
                       rect.width, rect.height, m_color.r, m_color.g, m_color.b, m_outlineColor.r, m_outlineColor.g,
                       m_outlineColor.b, m_outlineColor.a, m_outlineWidth, m_richText);
}

bool Text::Fits(const std::vector<TextRun>& runs, float scale, const Rect& rect, TextLayout& layout) const
{
    // `layout` is filled in whatever the answer, and Prepare relies on that. Without wrapping the
    // lines may run past the width, which then counts as not fitting. The half pixel allows for
    // rounding. The used font must not be null.
    const float width = rect.width * scale;
    layout =
        LayoutText(*GetUsedFont(), runs, scale, m_wrap ? width : std::numeric_limits<float>::infinity(), m_lineSpacing);
    const float outline = 2 * std::round(m_outlineWidth * scale);
    return layout.size.x + outline <= width + 0.5f && layout.size.y + outline <= rect.height * scale + 0.5f;
}

void Text::Prepare(float pixelScale)
{
    const std::string key = CacheKey(pixelScale);
    if (key == m_cacheKey) {
        return;
    }
    // Stored before the work, so a text that yields no picture is not tried again on every call
    // until the key changes.
    m_cacheKey = key;
    m_picture.reset();
    const Font* font = GetUsedFont();
    const Rect rect = GetRectTransform().GetRect();
    if (font == nullptr || m_text.empty() || pixelScale <= 0) {
        m_pictureRect = {rect.Center().x, rect.Center().y, 0, 0};
        return;
    }
    // Sizes written in the text grow and shrink with the base size.
    auto runsAt = [&](float size) {
        std::vector<TextRun> runs = ParseRichText(m_text, m_fontSize, m_richText);
        for (TextRun& run : runs) {
            // With a base size of 20, a run tagged 30 becomes 15 when 10 is tried. The floor on
            // the divisor guards against a base size of 0.
            run.size *= size / std::max(m_fontSize, 1e-3f);
        }
        return runs;
    };
    TextLayout layout;
    m_drawnSize = m_fontSize;
    if (m_bestFit) {
        // The largest whole size that fits, found by halving; the smallest one when none does.
        int low = static_cast<int>(std::ceil(std::max(1.0f, m_minSize)));
        // `high` is never below `low`, so at least one size is tried. From 10 to 40 the first is
        // 25, then 33 if it fits or 17 if not. The search counts on smaller sizes fitting whenever
        // a larger one does.
        int high = static_cast<int>(std::floor(std::max(static_cast<float>(low), m_maxSize)));
        int best = low;
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (Fits(runsAt(static_cast<float>(middle)), pixelScale, rect, layout)) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        m_drawnSize = static_cast<float>(best);
    }
    const std::vector<TextRun> runs = runsAt(m_drawnSize);
    // Laid out again because `layout` holds the last size tried, which need not be the best one.
    // The answer is ignored: text that does not fit is drawn all the same.
    Fits(runs, pixelScale, rect, layout);
    const int outline = static_cast<int>(std::lround(m_outlineWidth * pixelScale));
    m_picture = Rasterise(layout, runs, outline);
    if (!m_picture) {
        m_pictureRect = {rect.Center().x, rect.Center().y, 0, 0};
        return;
    }
    const Vec2 content = layout.size / pixelScale;
    const float pad = static_cast<float>(outline) / pixelScale;
    // The alignment's value is read as row times 3 plus column: 5 gives column 2 and row 1, so
    // right and middle.
    const int index = static_cast<int>(m_alignment);
    const int column = index % 3;
    const int row = index / 3;
    const Vec2 align(static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f);
    // Content larger than the rectangle makes the difference negative, so it spills according to
    // the alignment: 120 wide in 100, centred, starts 10 to the left.
    const float left = rect.x + (rect.width - content.x) * align.x;
    const float top = rect.Max().y - (rect.height - content.y) * align.y;
    // The picture has the outline's margin around the content, so its corner moves out by `pad`.
    // Its size comes from the bitmap, which was rounded up to whole pixels, so that it is not
    // stretched.
    m_pictureRect = {left - pad, top - content.y - pad, Vec2(m_picture->size).x / pixelScale,
                     Vec2(m_picture->size).y / pixelScale};
}

std::shared_ptr<Bitmap> Text::Rasterise(const TextLayout& layout, const std::vector<TextRun>& runs, int outline) const
{
    const Font& font = *GetUsedFont();
    // Room for the outline on both sides: a 100 by 40 layout with an outline of 3 makes a 106 by
    // 46 picture.
    const Vec2i size(static_cast<int>(std::ceil(layout.size.x)) + 2 * outline,
                     static_cast<int>(std::ceil(layout.size.y)) + 2 * outline);
    if (size.x <= 2 * outline || size.y <= 2 * outline) {
        return nullptr;
    }
    if (size.x > MAX_PICTURE || size.y > MAX_PICTURE) {
        Log::Warning(fmt::format("A text of {}x{} pixels is too big to draw; it starts \"{}\"", size.x, size.y,
                                 m_text.substr(0, 40)));
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(size);
    const float alignX = static_cast<float>(static_cast<int>(m_alignment) % 3) * 0.5f;
    // Outlines first, so that no outline lies over a neighbouring letter.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        float top = 0;
        for (const TextLayout::Line& line : layout.lines) {
            const float lineLeft = std::round((layout.size.x - line.width) * alignX);
            for (const TextLayout::Piece& piece : line.pieces) {
                const TextRun& run = runs[piece.run];
                const Font::Metrics metrics = font.GetMetrics(piece.pixels, run.bold);
                // A colour from a tag keeps its own alpha in the picture, while the text's own
                // colour goes in opaque.
                const Color fill = run.color.value_or(m_color.WithAlpha(1));
                const bool outlined = pass == 0;
                std::shared_ptr<Bitmap> glyphs = font.Render(piece.text, piece.pixels, run.bold,
                                                             outlined ? m_outlineColor : fill, outlined ? outline : 0);
                if (!glyphs) {
                    continue;
                }
                // Outlined glyphs come out larger by the outline on each side, so they start at
                // the margin's edge and the fill is moved in by the outline to sit in their
                // middle.
                const int shift = outlined ? 0 : outline;
                // Pieces of different sizes share a baseline: with a line ascent of 30, a piece
                // whose ascent is 20 is drawn 10 pixels lower.
                const Vec2i at(static_cast<int>(std::lround(lineLeft + piece.x)) + shift,
                               static_cast<int>(std::lround(top + line.ascent - static_cast<float>(metrics.ascent))) +
                                   shift);
                bitmap->BlendOver(glyphs->rgba.data(), glyphs->size, glyphs->size.x * 4, at);
            }
            top += line.height;
        }
    }
    return bitmap;
}

void Text::Populate(DrawContext& context)
{
    Prepare(context.pixelScale);
    if (!m_picture) {
        return;
    }
    // The letters' colours are already in the picture, so the quad carries only the state tint and
    // the combined alpha.
    const Color color = m_stateTint.WithAlpha(m_color.a * m_stateTint.a * context.alpha);
    const std::size_t before = context.quads.size();
    AddQuad(context, m_picture, m_pictureRect, {0, 0, 1, 1}, color);
    // No quad was added, so `back()` below would be another element's quad or none at all.
    if (context.quads.size() == before) {
        return;
    }
    // Letters stay sharp when their pixels fall on the screen's; only an upright picture can be moved onto them.
    UiQuad& quad = context.quads.back();
    const bool upright = std::abs(quad.corners[0].y - quad.corners[1].y) < 1e-3f;
    if (upright) {
        // The corners all move by the same amount, which keeps the quad's size: a corner 3 at
        // (10.3, 20.6) shifts them by (-0.3, 0.4).
        const Vec2 shift = glm::round(quad.corners[3]) - quad.corners[3];
        for (Vec2& corner : quad.corners) {
            corner += shift;
        }
    }
}

Rect Text::GetDrawnScreenRect() const
{
    if (!m_picture) {
        return {};
    }
    const Transform& transform = GetTransform();
    const Vec2 a(transform.TransformPoint({m_pictureRect.x, m_pictureRect.y, 0}));
    const Vec2 b(transform.TransformPoint({m_pictureRect.Max().x, m_pictureRect.Max().y, 0}));
    // The transform may mirror the picture and swap the two corners, so they are put in order
    // again.
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

} // namespace Engine
