/*
 * Checks what UI pictures put on the screen, from the sprite's bitmap to the composed pixels.
 * Sprites are loaded or built from PNG and SVG bytes, shown through graphics on one canvas, and
 * then judged by the quads in the draw lists or by single pixels of the composed screen. Several
 * tests compare bitmap pointers rather than contents, since the same pointer proves that a picture
 * was kept and not made again. Masks and raw images are also asked where a pointer hits them.
 */
#include "engine/scene/template.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

#include <fstream>
#include <iterator>

namespace Engine {
namespace {

class ImageTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Makes a graphic under `parent`, or under the canvas when none is given. The graphic is added
    // first because its RectTransform comes with it. The position is left at the default, which
    // puts it in the middle of its parent.
    template <class T = UiImage>
    T* Make(Vec2 size, GameObject* parent = nullptr)
    {
        GameObject* object = GameObject::Create("Picture", parent != nullptr ? parent : canvas);
        T* graphic = object->AddComponent<T>();
        object->GetComponent<RectTransform>()->SetSizeDelta(size);
        return graphic;
    }
    // Screen heights count up from the bottom, bitmap rows down from the top: on a screen 960
    // high, yUp 0 is row 959 and yUp 480 is row 479. The result points into `screen`, with red
    // first, and must not outlive it.
    static const std::uint8_t* Pixel(const Bitmap& screen, int x, int yUp)
    {
        return screen.At(x, screen.size.y - 1 - yUp);
    }

    GameObject* canvas = nullptr;
};

TEST_F(ImageTest, AVectorPictureIsMadeAtTheSizeItIsShown)
{
    UiImage* coin = Make({100, 100});
    coin->SetSprite(Assets::Load<Sprite>("Art/UI/Coin"));
    EXPECT_TRUE(coin->GetSprite()->IsVector());
    EXPECT_EQ(coin->GetSprite()->GetSize(), Vec2(32, 32));
    // The second screen is twice the first in both directions, so the same 100 units take 200
    // pixels.
    for (const auto& [screen, pixels] : {std::pair{Vec2i(540, 960), 100}, std::pair{Vec2i(1080, 1920), 200}}) {
        Screen::SetSize(screen);
        const auto lists = Ui::BuildDrawLists();
        ASSERT_EQ(lists[0].quads.size(), 1u);
        // The bitmap has as many pixels as the quad covers, so the picture is not stretched when
        // drawn, although its own size stays 32 by 32.
        EXPECT_EQ(lists[0].quads[0].bitmap->size, Vec2i(pixels));
        EXPECT_NEAR(lists[0].quads[0].corners[2].x - lists[0].quads[0].corners[0].x, pixels, 0.01f);
    }
    // An asset that does not exist throws; it does not come back as a null sprite.
    EXPECT_THROW(Assets::Load<Sprite>("Art/UI/Missing"), AssetError);
}

TEST_F(ImageTest, APngIsSizedFromItsHeaderAndDecodedAheadToTheSamePixels)
{
    Bitmap picture({5, 3});
    // Fills 60 bytes, alpha included, with differing values; the cast wraps past 255, so byte 37
    // (259) becomes 3. Colour lost under a low alpha would show in the comparison.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        picture.rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    const auto file = ::Testing::BuildDirectory() / "decoded_ahead.png";
    ASSERT_TRUE(SavePng(picture, file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    const auto sprite = Sprite::FromPngDecodedAhead(bytes);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSize(), Vec2(5, 3));
    // The box asked for is larger than the picture, but a PNG comes back at its own 5 by 3 pixels.
    const auto bitmap = sprite->GetBitmap(Vec2i(40));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size, picture.size);
    EXPECT_EQ(bitmap->rgba, picture.rgba);
    // The same pointer again: the decoded bitmap is kept.
    EXPECT_EQ(sprite->GetBitmap(Vec2i(40)), bitmap);

    // A file cut short after its header still has a size to lay out, but nothing to draw.
    const auto broken = Sprite::FromPngDecodedAhead({bytes.begin(), bytes.begin() + 40});
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetSize(), Vec2(5, 3));
    EXPECT_EQ(broken->GetBitmap(Vec2i(40)), nullptr);
    // Bytes without a PNG signature give no sprite at all, unlike the cut file above.
    EXPECT_EQ(Sprite::FromPngDecodedAhead({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}), nullptr);
}

TEST_F(ImageTest, AVectorPictureOfAnotherShapeIsRasterisedOnceForTheSizeItIsShownAt)
{
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                            R"(<rect width="40" height="30" fill="#2F4178"/></svg>)";
    const auto sprite = Sprite::FromSvg({svg.begin(), svg.end()});
    ASSERT_NE(sprite, nullptr);
    // The box allows a scale of 4 across and 4.33 down; the smaller one wins, which gives 160 by
    // 120.
    const std::shared_ptr<const Bitmap> first = sprite->GetBitmap({160, 130});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size, Vec2i(160, 120)) << "its shape kept";
    EXPECT_EQ(sprite->GetBitmap({160, 130}), first) << "not made again for the same box";
    EXPECT_NE(sprite->GetBitmap({80, 65}), first);
    // Making the smaller version did not push out the earlier one.
    EXPECT_EQ(sprite->GetBitmap({160, 130}), first);
}

TEST_F(ImageTest, PicturesFirstShownTogetherAreAllMadeAndKeptInThatFrame)
{
    // Made side by side on the workers, each at its own size, one picture at two sizes twice; the frame that first
    // shows them draws every one, and the next makes none again.
    const auto coin = Assets::Load<Sprite>("Art/UI/Coin");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                            R"(<rect width="40" height="30" fill="#2F4178"/></svg>)";
    const auto box = Sprite::FromSvg({svg.begin(), svg.end()});
    // The first and fourth entries match in picture and size and must share a bitmap. The box
    // sizes keep its 4 to 3 shape, so each bitmap fills its size exactly.
    const std::pair<std::shared_ptr<const Sprite>, Vec2> shown[] = {
        {coin, {100, 100}}, {coin, {50, 50}}, {box, {40, 30}}, {coin, {100, 100}}, {box, {80, 60}}};
    for (const auto& [sprite, size] : shown) {
        Make(size)->SetSprite(sprite);
    }
    const auto first = Ui::BuildDrawLists();
    // One quad for each picture, in the order they were made, so the same index serves both lists.
    ASSERT_EQ(first[0].quads.size(), std::size(shown));
    for (std::size_t at = 0; at < std::size(shown); ++at) {
        const auto& bitmap = first[0].quads[at].bitmap;
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->size, Vec2i(shown[at].second));
        // Asking the sprite directly returns the bitmap that was drawn, so the frame's work ended
        // up in the sprite itself.
        EXPECT_EQ(shown[at].first->GetBitmap(Vec2i(shown[at].second)), bitmap) << "kept";
    }
    EXPECT_EQ(first[0].quads[0].bitmap, first[0].quads[3].bitmap);
    const auto second = Ui::BuildDrawLists();
    for (std::size_t at = 0; at < std::size(shown); ++at) {
        EXPECT_EQ(second[0].quads[at].bitmap, first[0].quads[at].bitmap);
    }
}

TEST_F(ImageTest, AVectorPictureIsTheSizeItsRootStatesAndOtherwiseTheSizeItDraws)
{
    const auto svg = [](const std::string& root) {
        // The inner rectangle carries a width, a height and a stroke width of its own, which must
        // not be taken for the root's.
        const std::string text = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + root +
                                 R"(><rect x="0" y="0" width="20" height="10" stroke-width="3" fill="#2F4178"/></svg>)";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    // The root's width and height win over its viewBox, in either order and with either kind of
    // quote. A stroke-width is not a width. With only a viewBox, its size counts. Inches become 96
    // pixels each, so 2.5in is 240.
    const std::pair<const char*, Vec2i> cases[] = {
        {R"(width="64" height="32")", {64, 32}},
        {R"(viewBox="0 0 8 8" height='12px' width='40px')", {40, 12}},
        {R"(stroke-width="2" width="7" height="5")", {7, 5}},
        {R"(viewBox="0 0 20 10")", {20, 10}},
        {R"(width="2.5in" height="1in")", {240, 96}},
    };
    for (const auto& [root, size] : cases) {
        EXPECT_EQ(SvgNaturalSize(svg(root)), size) << root;
    }
}

TEST_F(ImageTest, SlicedCornersKeepTheirSize)
{
    UiImage* panel = Make({300, 100});
    panel->SetSprite(Assets::Load<Sprite>("Art/UI/Panel"));
    panel->SetType(ImageType::Sliced);
    auto quads = Ui::BuildDrawLists()[0].quads;
    // Three columns by three rows, from the bottom-left corner at 0 to the top-right corner at 8.
    ASSERT_EQ(quads.size(), 9u);
    // The bottom-left corner: 22 wide and 24 high; the top-right one 22 by 22.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 22, 1e-3f);
    EXPECT_NEAR(quads[0].corners[2].y - quads[0].corners[0].y, 24, 1e-3f);
    EXPECT_NEAR(quads[8].corners[2].x - quads[8].corners[0].x, 22, 1e-3f);
    // The right column starts 22 pixels before the edge of a picture 64 wide, at u = 0.65625.
    EXPECT_NEAR(quads[8].uvs[0].x, 1 - 22.0f / 64, 1e-5f);
    // Too small for the corners: they shrink together and still meet.
    panel->GetComponent<RectTransform>()->SetSizeDelta({30, 100});
    quads = Ui::BuildDrawLists()[0].quads;
    // Two corners of 22 need 44 but have 30, so each shrinks by 30/44 to 15.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 15, 1e-3f);
}

TEST_F(ImageTest, FilledPicturesCoverOnlyTheirShare)
{
    // Covers x 170 to 370 and y 380 to 580, so the sample points lie 50 pixels from the centre
    // along both axes.
    UiImage* bar = Make({200, 200});
    bar->SetType(ImageType::Filled);
    bar->SetColor(WHITE);
    // The centre is (270, 480); sample a point in each quarter.
    const Vec2i topRight(320, 530);
    const Vec2i topLeft(220, 530);
    const Vec2i bottomLeft(220, 430);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool topRight, topLeft, bottomLeft;
    };
    // A radial amount of 0.8 is 288 degrees. Clockwise from the top it stops 72 degrees short of a
    // full turn, and the top-left sample, at 315 degrees, stays empty.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, false, true, true},  {FillMethod::Vertical, 1, 0.5f, true, true, false},
        {FillMethod::Radial360, 2, 0.25f, true, false, false}, // from the top, clockwise
        {FillMethod::Radial360, 2, 0.8f, true, false, true},   // all but most of the top left
        {FillMethod::Radial360, 0, 0.25f, false, false, true}, // from the bottom, clockwise
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.method) << " " << each.origin << " " << each.amount);
        bar->SetFillMethod(each.method, each.origin, true);
        bar->SetFillAmount(each.amount);
        const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
        // White on black: a red byte of 255 means the point is covered, and the result must match
        // the case both ways.
        EXPECT_EQ(Pixel(screen, topRight.x, topRight.y)[0] == 255, each.topRight);
        EXPECT_EQ(Pixel(screen, topLeft.x, topLeft.y)[0] == 255, each.topLeft);
        EXPECT_EQ(Pixel(screen, bottomLeft.x, bottomLeft.y)[0] == 255, each.bottomLeft);
    }
}

TEST_F(ImageTest, AMaskClipsWhatIsDrawnAndPressedInsideIt)
{
    UiImage* window = Make({100, 100});
    window->GetGameObject().AddComponent<RectMask>();
    // Reaches from x 70 to 470, while the mask lets through 220 to 320. The point at 400 is thus
    // on the picture but outside the mask.
    UiImage* wide = Make({400, 50}, &window->GetGameObject());
    wide->SetColor(Color::FromRgb(0xEF5350));
    const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, BLACK);
    EXPECT_EQ(Pixel(screen, 300, 480)[1], 0x53); // inside the mask: red
    EXPECT_EQ(Pixel(screen, 400, 480)[0], 0);    // outside: nothing
    EXPECT_EQ(EventSystem::RaycastGraphic({300, 480}), wide);
    // The hidden part does not catch presses either.
    EXPECT_EQ(EventSystem::RaycastGraphic({400, 480}), nullptr);
}

TEST_F(ImageTest, ARawImageMapsScreenPointsToItsPixelsAtAnySize)
{
    RawImage* sketch = Make<RawImage>({400, 400});
    sketch->SetUvRect({0, 0, 1, 1});
    for (const Vec2i screen : {Vec2i(540, 960), Vec2i(450, 1000), Vec2i(768, 1024)}) {
        Screen::SetSize(screen);
        Ui::Layout();
        const Rect rect = sketch->GetRectTransform().GetScreenRect();
        const auto corner = sketch->ScreenToUv(rect.Min());
        // A quarter across and three quarters up must give the same fractions as u and v, so v
        // grows upwards like the screen's y.
        const auto quarter = sketch->ScreenToUv(rect.Min() + rect.Size() * Vec2(0.25f, 0.75f));
        ASSERT_TRUE(corner && quarter);
        EXPECT_NEAR(corner->x, 0, 1e-5f);
        EXPECT_NEAR(quarter->x, 0.25f, 1e-5f);
        EXPECT_NEAR(quarter->y, 0.75f, 1e-5f);
    }
    // Turned a quarter round, the picture still answers for the pixel under the pointer.
    sketch->GetTransform().SetLocalEuler({0, 0, 90});
    Ui::Layout();
    const Vec2 center = sketch->GetRectTransform().GetScreenRect().Center();
    const auto turned = sketch->ScreenToUv(center + Vec2(0, -100));
    ASSERT_TRUE(turned);
    // After the turn the picture's u runs up the screen, so 100 pixels down lowers it. The
    // distance is divided by the width in pixels, 400 times the canvas scale; at scale 1 the
    // answer would be 0.25.
    EXPECT_NEAR(turned->x, 0.5f - 100 / (400 * sketch->GetRectTransform().GetTransform().GetLossyScale().x), 1e-4f);
}

TEST_F(ImageTest, ASampleScreenLooksRight)
{
    // Leaves the template's canvas as the only one in the composed picture.
    GameObject::DestroyImmediate(canvas);
    Assets::Load<Template>("Templates/UiSample")->Instantiate();
    Frame();
    const Bitmap screen = Testing::Compose(Ui::BuildDrawLists(), {540, 960}, Color::FromRgb(0xBFE0DC));
    ASSERT_TRUE(SavePng(screen, (::Testing::BuildDirectory() / "ui_sample.png").string()));
    // The green button's face, the cream panel, and a panel corner that stays round (the background shows).
    const std::uint8_t* face = Pixel(screen, 100, 440);
    EXPECT_EQ(face[1], 0xC2);
    const std::uint8_t* panel = Pixel(screen, 270, 680);
    EXPECT_EQ(panel[2], 0xE9);
    // One pixel in from the top-left corner of the panel, whose rectangle starts at x 50 and ends
    // at y 690. Background here means that the corner is cut round.
    const std::uint8_t* corner = Pixel(screen, 51, 689);
    EXPECT_EQ(corner[0], 0xBF);
}

} // namespace
} // namespace Engine
