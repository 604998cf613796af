// Text metrics, wrapping, alignment and links.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

// DejaVu Sans advance widths in font units (2048 per em): H 1540, e 1260, l 569, o 1253.
TEST(TextMetrics, KnownStringWidthAtSize) {
    const Font& f = Font::Get(false);
    EXPECT_FLOAT_EQ(f.MeasureLine(U"Hello", 2048), 1540 + 1260 + 569 + 569 + 1253);
    EXPECT_NEAR(f.MeasureLine(U"Hello", 40), (1540 + 1260 + 569 + 569 + 1253) * 40.0f / 2048, 1e-3);
    // Bold is wider; the line height is ascent - descent + gap.
    EXPECT_GT(Font::Get(true).MeasureLine(U"Hello", 40), f.MeasureLine(U"Hello", 40));
    EXPECT_NEAR(f.LineHeight(2048), f.Ascent(2048) - f.Descent(2048) + f.LineGap(2048), 1e-3);
    EXPECT_GT(f.Ascent(2048), 1800);
    EXPECT_LT(f.Descent(2048), -400);
}

TEST_F(UiTest, TextPreferredSizeAndWrapping) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Label", &canvas->GetTransform(), {0, 0}, {10000, 200});
    auto* text = rt->Owner().AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Hello Hello Hello");
    const Font& f = Font::Get(false);
    float word = f.MeasureLine(U"Hello", 40), space = f.Advance(U' ', 40);
    EXPECT_NEAR(text->PreferredWidth(), 3 * word + 2 * space, 1e-2);
    EXPECT_NEAR(text->PreferredHeight(), f.LineHeight(40), 1e-3);
    // Narrow enough for two words per line: "Hello Hello" / "Hello".
    rt->SetSizeDelta({2 * word + space + 1, 200});
    const TextLayout& l = text->Layout();
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_NEAR(l.lines[0].width, 2 * word + space, 1e-2);
    EXPECT_NEAR(l.lines[1].width, word, 1e-2);
    EXPECT_NEAR(text->PreferredHeight(), 2 * f.LineHeight(40), 1e-3);
    text->lineSpacing = 1.5f;
    EXPECT_NEAR(text->PreferredHeight(), 2 * 1.5f * f.LineHeight(40), 1e-3);
    text->lineSpacing = 1.0f;
    // Narrower than one word: characters break.
    rt->SetSizeDelta({word * 0.6f, 1000});
    EXPECT_GE(text->Layout().lines.size(), 6u);
    // Truncate drops lines that do not fit; overflow keeps them.
    rt->SetSizeDelta({2 * word + space + 1, f.LineHeight(40) * 1.5f});
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().lines.size(), 2u);
    // Explicit line breaks and rich text tags take no width.
    text->SetText("<b>Hel</b><color=#FF0000>lo</color>\nHello");
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_EQ(text->Layout().lines.size(), 2u);
    EXPECT_EQ(text->Layout().glyphs.size(), 10u);
    EXPECT_TRUE(text->Layout().glyphs[0].bold);
    EXPECT_EQ(text->Layout().glyphs[3].color, Color::FromHex("#FF0000"));
    // An unknown tag stays as text.
    text->SetText("<x>");
    EXPECT_EQ(text->Layout().glyphs.size(), 3u);
}

TEST_F(UiTest, TextAlignmentPlacesLines) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Label", &canvas->GetTransform(), {0, 0}, {600, 300});
    auto* text = rt->Owner().AddComponent<Text>();
    text->fontSize = 50;
    text->SetText("Hello");
    const Font& f = Font::Get(false);
    float w = f.MeasureLine(U"Hello", 50), h = f.LineHeight(50);
    struct Case {
        TextAnchor a;
        float left, top;
    } cases[] = {{TextAnchor::UpperLeft, -300, 150},          {TextAnchor::MiddleCenter, -w / 2, h / 2},
                 {TextAnchor::LowerRight, 300 - w, -150 + h}, {TextAnchor::UpperRight, 300 - w, 150},
                 {TextAnchor::LowerLeft, -300, -150 + h}};
    for (const Case& c : cases) {
        text->alignment = c.a;
        const TextLayout& l = text->Layout();
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].left, c.left, 1e-3) << static_cast<int>(c.a);
        EXPECT_NEAR(l.lines[0].top, c.top, 1e-3) << static_cast<int>(c.a);
    }
}

// Link hit tests through an overlay and through a UI camera.
TEST_F(UiTest, LinkUnderScreenPoint) {
    SetScreen(1080, 1920);
    GameObject* camObj = GameObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->GetTransform().SetPosition({0, 0, -10});
    for (bool throughCamera : {false, true}) {
        Canvas* canvas = uitest::MakeCanvas(throughCamera ? "CamCanvas" : "Overlay");
        if (throughCamera) {
            canvas->renderMode = RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(cam);
        }
        Camera* hitCam = throughCamera ? cam : nullptr;
        RectTransform* rt = uitest::MakeRect("Terms", &canvas->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 500}, {900, 300});
        auto* text = rt->Owner().AddComponent<Text>();
        text->fontSize = 40;
        text->SetText("Read the <link=\"id_1\">Terms</link> and <link=id_2>Privacy Policy</link>.");
        Canvas::ForceUpdateCanvases();
        ASSERT_EQ(text->LinkCount(), 2);
        EXPECT_EQ(text->LinkId(0), "id_1");
        EXPECT_EQ(text->LinkId(1), "id_2");
        EXPECT_EQ(text->LinkId(2), "");
        EXPECT_EQ(text->LinkId(-1), "");
        const Font& f = Font::Get(false);
        // Upper-left aligned: the first line's baseline sits one ascent below the top (500 + 300).
        float baseline = 800 - f.Ascent(40);
        float termsStart = 100 + f.MeasureLine(U"Read the ", 40);
        float termsEnd = termsStart + f.MeasureLine(U"Terms", 40);
        EXPECT_EQ(text->FindIntersectingLink({(termsStart + termsEnd) / 2, baseline + 10}, hitCam), 0);
        float privacyStart = 100 + f.MeasureLine(U"Read the Terms and ", 40);
        EXPECT_EQ(text->FindIntersectingLink({privacyStart + 5, baseline + 10}, hitCam), 1);
        EXPECT_EQ(text->FindIntersectingLink({110, baseline + 10}, hitCam), -1);  // "Read"
        EXPECT_EQ(text->FindIntersectingLink({(termsStart + termsEnd) / 2, baseline - 200}, hitCam), -1);
        canvas->Owner().SetActive(false);
    }
}

// A link that wraps has a rect on each line it spans.
TEST_F(UiTest, WrappedLinkSpansLines) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    const Font& f = Font::Get(false);
    float w = f.MeasureLine(U"aaaa bbbb", 40) + 1;
    RectTransform* rt = uitest::MakeRect("T", &canvas->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {w, 500});
    auto* text = rt->Owner().AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("aaaa <link=\"x\">bbbb cccc</link>");
    ASSERT_EQ(text->Links().size(), 1u);
    EXPECT_EQ(text->Links()[0].rects.size(), 2u);
    float secondLine = 500 - f.LineHeight(40) - f.Ascent(40) + 10;
    EXPECT_EQ(text->FindIntersectingLink({5, secondLine}, nullptr), 0);
}

// A number too wide for its rect: wrapped, it breaks inside itself and truncation drops the
// rest ("1228" drawn as "122"). With best fit it is drawn whole at the largest size that fits.
TEST_F(UiTest, BestFitDrawsTheWholeTextInsideItsRect) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    const Font& bold = Font::Get(true);
    struct Case {
        const char* name;
        const char* text;
        HorizontalWrapMode wrap;
        glm::vec2 size;
        std::size_t glyphs;  // all of the text's visible characters
    };
    const Case cases[] = {
        {"a number in a wrapping rect", "1228", HorizontalWrapMode::Wrap, {125, 110}, 4},
        {"seven digits on one line", "9999999", HorizontalWrapMode::Overflow, {125, 110}, 7},
        {"words wrap at spaces, never inside a word", "Sound effects off", HorizontalWrapMode::Wrap, {200, 60}, 15},
        {"a size tag shrinks with the text", "<size=60>+</size>1,000,000", HorizontalWrapMode::Wrap, {150, 60}, 10},
    };
    for (const Case& c : cases) {
        RectTransform* rt = uitest::MakeBox(c.name, &canvas->GetTransform(), {0, 0}, c.size);
        auto* text = rt->Owner().AddComponent<Text>();
        text->fontSize = 48;
        text->bold = true;
        text->horizontalOverflow = c.wrap;
        text->SetText(c.text);
        EXPECT_FALSE(text->Layout().fits) << c.name;

        text->bestFit = true;
        const TextLayout& l = text->Layout();
        EXPECT_TRUE(l.fits) << c.name;
        EXPECT_EQ(l.glyphs.size(), c.glyphs) << c.name;
        EXPECT_LT(l.fontSize, 48) << c.name;
        EXPECT_EQ(text->DrawnFontSize(), l.fontSize) << c.name;
        UiRect r = rt->Rect();
        for (const TextGlyph& g : l.glyphs) {
            EXPECT_GE(g.penX, r.x - 1e-3f) << c.name;
            EXPECT_LE(g.box.x + g.box.width, r.x + r.width + 1e-3f) << c.name;
        }
        for (const TextLine& line : l.lines) {
            EXPECT_LE(line.top, r.y + r.height + 1e-3f) << c.name;
            EXPECT_GE(line.top - line.height, r.y - 1e-3f) << c.name;
        }
        // The largest whole size: one point more would not fit (plain texts; a size tag keeps
        // its own size unfitted).
        if (std::string(c.text).find('<') == std::string::npos) {
            const float fitted = l.fontSize;
            text->bestFit = false;
            text->fontSize = fitted + 1;
            EXPECT_FALSE(text->Layout().fits) << c.name;
        }
    }
    // One line at 48 points in bold is as tall as it reads: the number keeps its size when it fits.
    RectTransform* roomy = uitest::MakeBox("roomy", &canvas->GetTransform(), {0, 0}, {400, 110});
    auto* text = roomy->Owner().AddComponent<Text>();
    text->fontSize = 48;
    text->bold = true;
    text->bestFit = true;
    text->SetText("1228");
    EXPECT_EQ(text->Layout().fontSize, 48);
    EXPECT_TRUE(text->Layout().fits);
    EXPECT_NEAR(text->Layout().width, bold.MeasureLine(U"1228", 48), 1.0);
    // Below its least size the text stops shrinking and says it does not fit.
    text->minFontSize = 40;
    text->SetText("12345678901234567890");
    EXPECT_EQ(text->Layout().fontSize, 40);
    EXPECT_FALSE(text->Layout().fits);
}
