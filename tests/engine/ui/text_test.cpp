/*
 * Checks how text is parsed, laid out and drawn, from styled runs up to the pixels on a screen.
 * The parser and the layout are called directly, while the drawing tests put a Text below a
 * canvas, build the draw lists and paint them on the processor with Compose. The drawn size and
 * rectangle of a Text are read after the draw lists are built, so a test that changes a setting
 * builds them again before it looks. Rectangles are in screen units with y growing upwards, on a
 * screen of 540 by 960.
 */
#include "engine/files/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <vector>

namespace Engine {
namespace {

class TextTest : public Testing::UiTest {
protected:
    // The base goes first: it sets the asset folders, registers the interface types and sizes the
    // screen before the canvas is made.
    void SetUp() override
    {
        UiTest::SetUp();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        canvas = root;
    }
    // Needs the canvas from SetUp. Only the size of the rectangle is set, so the text stays
    // centred on the screen, which the expected box of the alignment test relies on.
    Text* MakeText(std::string content, Vec2 size, float fontSize)
    {
        GameObject* object = GameObject::Create("Text", canvas);
        auto* text = object->AddComponent<Text>();
        object->GetComponent<RectTransform>()->SetSizeDelta(size);
        text->SetText(std::move(content));
        text->SetFontSize(fontSize);
        return text;
    }
    /// The screen rectangle that the text's visible pixels cover.
    static Rect InkBounds(const Bitmap& screen)
    {
        // The corners start reversed, so that the first lit pixel replaces both. On a screen with
        // no lit pixel they stay reversed.
        Vec2 min(1e9f);
        Vec2 max(-1e9f);
        for (int y = 0; y < screen.size.y; ++y) {
            for (int x = 0; x < screen.size.x; ++x) {
                // Only the red channel is looked at, so the text needs a strong red part on a dark
                // background. Faint edge pixels of 40 or less are left out.
                if (screen.At(x, y)[0] > 40) {
                    // Rows are stored from the top while rectangles count from the bottom: on a
                    // screen 960 high, row 0 covers y from 959 to 960.
                    min = glm::min(min, Vec2(x, screen.size.y - 1 - y));
                    max = glm::max(max, Vec2(x + 1, screen.size.y - y));
                }
            }
        }
        return Rect::FromCorners(min, max);
    }

    GameObject* canvas = nullptr;
};

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns)
{
    // The six runs are "a ", "bold ", "red", a single space, "small" and the unknown tag with the
    // space before it.
    const auto runs =
        ParseRichText("a <b>bold <color=#EF5350>red</color></b> <size=12>small</size> <i>x</i>", 20, true);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "a ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].color);
    EXPECT_EQ(runs[2].text, "red");
    // The colour tag is nested in the bold one, so its run carries both styles.
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::FromRgb(0xEF5350));
    EXPECT_FALSE(runs[3].bold); // closed again
    EXPECT_EQ(runs[4].size, 12);
    EXPECT_EQ(runs[5].text, " <i>x</i>"); // not one of ours: kept as written
    // With the last argument false, tags are plain text and the whole string is one run.
    EXPECT_EQ(ParseRichText("<b>a</b>", 20, false)[0].text, "<b>a</b>");
    EXPECT_EQ(StripRichText("<color=#FFFFFF>Case</color> <b>12</b>"), "Case 12");
    // A lone "<" and a colour that cannot be read both stay in the text.
    EXPECT_EQ(StripRichText("1 < 2 <color=nope>"), "1 < 2 <color=nope>");
    EXPECT_EQ(ParseRichText("<color=cyan>1</color><color=lime>2</color>", 20, true)[1].color, Color::FromRgb(0x00FF00));
}

TEST_F(TextTest, ATabIsAsWideAsFourSpaces)
{
    Text* text = MakeText("", {400, 40}, 22);
    // A tab has a fixed width and does not run to a tab stop: after the five letters of "free:",
    // stops at every fourth column would add only three spaces.
    EXPECT_EQ(text->MeasureWidth("free:\t12"), text->MeasureWidth("free:    12"));
}

TEST_F(TextTest, WrappedTextStaysInsideItsWidth)
{
    const Font& font = *Assets::Load<Font>("Fonts/Quicksand-Bold");
    const auto runs = ParseRichText("He peered at me through round, black glasses! Supercalifragilistic", 30, true);
    // At 90 the last word, twenty letters at size 30, is wider than a whole line, so the limit
    // holds only if a single word can be broken as well.
    for (const float width : {400.0f, 200.0f, 90.0f}) {
        const TextLayout layout = LayoutText(font, runs, 1, width, 1);
        EXPECT_GT(layout.lines.size(), 1u);
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.width, width) << line.pieces.front().text;
        }
    }
    // A word made of several runs moves to the next line whole.
    const auto styled = ParseRichText("aaaa aaaa <b>Ca</b><color=#EF5350>se</color>", 30, true);
    // The line has room for the first two words and 10 pixels more, too little for "Case", so a
    // break has to come before it.
    const float twoWords = static_cast<float>(font.Measure("aaaa aaaa", 30, false));
    const TextLayout split = LayoutText(font, styled, 1, twoWords + 10, 1);
    ASSERT_EQ(split.lines.size(), 2u);
    // Both halves of "Case" are on the second line, though the change of style between them is
    // also the end of a run.
    EXPECT_EQ(split.lines[1].pieces.size(), 2u);
    EXPECT_EQ(split.lines[1].pieces[0].text, "Ca");
    // The width is far more than the words need, so only the newlines break the text, and the
    // empty line between them counts as a line.
    const TextLayout breaks = LayoutText(font, ParseRichText("one\n\ntwo", 30, false), 1, 1000, 1);
    EXPECT_EQ(breaks.lines.size(), 3u);
}

TEST_F(TextTest, AFontHoldsAFewFacesAndEachSizeDrawsAsOnAFaceOpenedForItAlone)
{
    const std::vector<std::uint8_t> bytes = *Resources::ReadBytes("Fonts/Quicksand-Bold", {".ttf"});
    struct Drawn {
        int width = 0;
        Font::Metrics metrics;
        Vec2i size{0};
        std::vector<std::uint8_t> pixels;
    };
    const auto draw = [](const Font& font, int pixels, bool bold, int outline) {
        const std::shared_ptr<Bitmap> bitmap = font.Render("Case 12: Who?", pixels, bold, WHITE, outline);
        // Render may give no bitmap; that is recorded as size zero and no pixels, so two such
        // results still compare equal.
        return Drawn{font.Measure("Case 12: Who?", pixels, bold), font.GetMetrics(pixels, bold),
                     bitmap ? bitmap->size : Vec2i{0}, bitmap ? bitmap->rgba : std::vector<std::uint8_t>{}};
    };
    const std::shared_ptr<Font> font = Font::FromBytes(bytes);
    ASSERT_TRUE(font);
    // What fitting texts to their boxes does: many sizes, with and without outlines, some of them more than once.
    for (int round = 0; round < 2; ++round) {
        // The first round takes every size from 6 to 79, the second every seventh (6, 13, up to
        // 76), which asks again for sizes whose faces may have been closed since.
        for (int pixels = 6; pixels < 80; pixels += 1 + round * 6) {
            // The outline cycles through 0 to 3 and every third size is bold, so the two combine
            // differently from one size to the next.
            const int outline = pixels % 4;
            const bool bold = pixels % 3 == 0;
            const Drawn shared = draw(*font, pixels, bold, outline);
            // The reference is a new font for each size, which has never held a face of another
            // size.
            const Drawn alone = draw(*Font::FromBytes(bytes), pixels, bold, outline);
            EXPECT_EQ(shared.width, alone.width) << pixels;
            EXPECT_EQ(shared.metrics.ascent, alone.metrics.ascent) << pixels;
            EXPECT_EQ(shared.metrics.lineSkip, alone.metrics.lineSkip) << pixels;
            // The outline widens the picture on both sides: a text measured 100 wide with an
            // outline of 3 is drawn 106 wide.
            EXPECT_EQ(shared.size.x, shared.width + 2 * outline) << pixels << " pixels, outline " << outline;
            EXPECT_TRUE(shared.pixels == alone.pixels) << pixels << " pixels, outline " << outline;
        }
    }
    EXPECT_LE(font->OpenFaces(), 4u);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsAndNeverSpillsOver)
{
    Text* text = MakeText("Dressed like a ripe tomato, with a hat that smelled of fish.", {300, 90}, 40);
    text->SetBestFit(true, 10, 40);
    const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
    EXPECT_LT(text->GetDrawnFontSize(), 40);
    EXPECT_GE(text->GetDrawnFontSize(), 10);
    const Rect box = text->GetComponent<RectTransform>()->GetScreenRect();
    const Rect ink = InkBounds(screen);
    EXPECT_GE(ink.x, box.x);
    EXPECT_GE(ink.y, box.y);
    EXPECT_LE(ink.Max().x, box.Max().x);
    EXPECT_LE(ink.Max().y, box.Max().y);

    // One size larger would not have fitted.
    text->SetBestFit(false, 10, 40);
    // Best fit is off by now, so the size set here is the one drawn, once the lists are built
    // again.
    text->SetFontSize(text->GetDrawnFontSize() + 1);
    Ui::BuildDrawLists();
    const Rect larger = text->GetDrawnScreenRect();
    EXPECT_TRUE(larger.width > box.width || larger.height > box.height);
}

TEST_F(TextTest, TextThatDoesNotFitSpillsOverRatherThanBeingCut)
{
    Text* text = MakeText("A long statement that cannot fit in this little box at all", {120, 30}, 28);
    const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
    const Rect drawn = text->GetDrawnScreenRect();
    const Rect ink = InkBounds(screen);
    EXPECT_GT(drawn.height, 30);
    EXPECT_GE(ink.y, drawn.y);
    EXPECT_LE(ink.Max().y, drawn.Max().y);
    // The text wraps at the box's 120, with one pixel of tolerance, so it spills over in height
    // only.
    EXPECT_LE(drawn.width, 121);
}

TEST_F(TextTest, RichColoursAndTheOutlineAreDrawn)
{
    Text* text = MakeText("<color=#EF5350>RED</color> <color=#43C26B>GREEN</color>", {500, 80}, 40);
    text->SetOutline(Color::FromRgb(0x2F4178), 3);
    text->SetColor(WHITE);
    const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
    int red = 0;
    int green = 0;
    int navy = 0;
    for (int y = 0; y < screen.size.y; ++y) {
        for (int x = 0; x < screen.size.x; ++x) {
            const std::uint8_t* p = screen.At(x, y);
            // Each comparison adds 0 or 1. Only exact matches count, so edge pixels blended with
            // the outline or the background are left out.
            red += p[0] == 0xEF && p[1] == 0x53 && p[2] == 0x50;
            green += p[0] == 0x43 && p[1] == 0xC2 && p[2] == 0x6B;
            navy += p[0] == 0x2F && p[1] == 0x41 && p[2] == 0x78;
            // the left word is red and the right one green
            if (p[0] == 0xEF && p[1] == 0x53) {
                // 270 is the middle of the 540 wide screen, on which the text is centred.
                EXPECT_LT(x, 270);
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_GT(navy, 100);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle)
{
    Text* text = MakeText("Hi", {400, 200}, 30);
    // The box is centred on the screen: (540 - 400) / 2 = 70 and (960 - 200) / 2 = 380.
    const Rect box{70, 380, 400, 200};
    for (const auto& [anchor, expectLeft, expectTop] :
         {std::tuple{TextAnchor::UpperLeft, true, true}, std::tuple{TextAnchor::LowerRight, false, false}}) {
        text->SetAlignment(anchor);
        Ui::BuildDrawLists();
        const Rect drawn = text->GetDrawnScreenRect();
        // Comparing the two booleans also demands that the text keeps away from the opposite edge,
        // so a text that filled the box would fail.
        EXPECT_EQ(std::abs(drawn.x - box.x) < 1, expectLeft);
        EXPECT_EQ(std::abs(drawn.Max().x - box.Max().x) < 1, !expectLeft);
        EXPECT_EQ(std::abs(drawn.Max().y - box.Max().y) < 1, expectTop);
        EXPECT_EQ(std::abs(drawn.y - box.y) < 1, !expectTop);
    }
}

} // namespace
} // namespace Engine
