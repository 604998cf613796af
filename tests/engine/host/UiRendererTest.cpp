// The UI renderer turns a small canvas into backend quads in draw order: a plain panel, a
// half-filled sprite image (its cut quad and uv), a radial fill (a fan of triangles from the
// centre), then the text's glyph quads on the glyph atlas's texture; a canvas on a camera gets
// the depth of its plane; a higher sorting order draws later.
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiRendererTest : public uitest::UiTest {
protected:
    void SetUp() override {
        SetScreen(200, 100);
        UiRenderer::Get();
        canvas = uitest::MakeCanvas("Canvas");
        auto* t = &canvas->GetTransform();
        panel = uitest::MakeBox("Panel", t, {0, 0}, {40, 20})->Owner().AddComponent<Image>();
        panel->color = Color::FromHex("#FF0000");
        bar = uitest::MakeBox("Bar", t, {-60, 0}, {40, 20})->Owner().AddComponent<Image>();
        bar->SetSprite(MakeSprite("Icon_Heart"));
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(0.5f);
        dial = uitest::MakeBox("Dial", t, {60, 0}, {20, 20})->Owner().AddComponent<Image>();
        dial->SetSprite(MakeSprite("Icon_Clock"));
        dial->type = ImageType::Filled;
        dial->fillMethod = FillMethod::Radial360;
        dial->SetFillAmount(0.25f);
        auto* label = uitest::MakeBox("Label", t, {0, 30}, {100, 30})->Owner().AddComponent<Text>();
        label->fontSize = 20;
        label->SetText("Hi");
        label->color = Color::FromHex("#00FF00");
    }
    static std::shared_ptr<const Sprite> MakeSprite(const char* name) {
        Sprite s;
        s.name = name;
        s.atlas = "test";
        return std::make_shared<const Sprite>(s);
    }
    NullBackend& Null() { return *world.GetEngine().Module<RenderModule>().BackendAs<NullBackend>(); }

    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    Image* bar = nullptr;
    Image* dial = nullptr;
};

}  // namespace

TEST_F(UiRendererTest, ACanvasBecomesQuadsInDrawOrder) {
    world.Step();
    const auto& quads = Null().Quads();
    // Panel, bar, the dial's fan (a quarter of the square from the centre: two triangles),
    // two glyphs.
    ASSERT_EQ(quads.size(), 1u + 1u + 2u + 2u);

    const Quad& p = quads[0];
    EXPECT_EQ(p.texture, 0u);
    EXPECT_EQ(p.color.ToHex(), panel->color.ToHex());
    EXPECT_EQ(p.corners[0], glm::vec2(80, 40));
    EXPECT_EQ(p.corners[2], glm::vec2(120, 60));

    // Filled halfway from the left: half the width, half the sprite's uv.
    const Quad& b = quads[1];
    EXPECT_NE(b.texture, 0u);
    EXPECT_EQ(b.corners[0], glm::vec2(20, 40));
    EXPECT_EQ(b.corners[1], glm::vec2(40, 40));
    ASSERT_TRUE(b.cornerUvs);
    EXPECT_FLOAT_EQ(b.cornerUv[1].x, 0.5f);
    EXPECT_FLOAT_EQ(b.cornerUv[0].y, 1.0f);  // the sprite's bottom is the image's last row
    EXPECT_FLOAT_EQ(b.cornerUv[2].y, 0.0f);

    // The fan: every triangle starts at the dial's centre with the sprite's middle uv, and its
    // last corners meet.
    glm::vec2 centre{160, 50};
    for (int i = 2; i < 4; ++i) {
        const Quad& f = quads[i];
        EXPECT_EQ(f.corners[0], centre);
        EXPECT_EQ(f.corners[2], f.corners[3]);
        EXPECT_EQ(f.cornerUv[0], glm::vec2(0.5f, 0.5f));
        EXPECT_NE(f.texture, b.texture);
    }
    // A quarter clockwise from the bottom: the fan covers the lower left quarter.
    for (int i = 2; i < 4; ++i)
        for (int k = 1; k < 4; ++k) {
            EXPECT_LE(quads[i].corners[k].x, centre.x + 1e-3f);
            EXPECT_LE(quads[i].corners[k].y, centre.y + 1e-3f);
        }

    // Glyphs: tinted by the text's colour, on one texture that is none of the sprites'.
    const Quad& h = quads[4];
    const Quad& i = quads[5];
    EXPECT_EQ(h.texture, i.texture);
    EXPECT_NE(h.texture, b.texture);
    EXPECT_EQ(h.color.ToHex(), "#00FF00FF");
    EXPECT_LT(h.corners[0].x, i.corners[0].x);
    EXPECT_GT(h.corners[0].y, 60.0f);

    // Textures are made once: a second frame draws the same quads with no new texture.
    auto made = Null().Totals().texturesCreated;
    world.Step();
    EXPECT_EQ(Null().Quads().size(), quads.size());
    EXPECT_EQ(Null().Totals().texturesCreated, made);
}

TEST_F(UiRendererTest, SortingOrderAndCameraCanvasesPlaceTheirQuads) {
    // A canvas above: its quad comes after everything of the first canvas.
    Canvas* top = uitest::MakeCanvas("Top", 5);
    uitest::MakeBox("Cover", &top->GetTransform(), {0, 0}, {10, 10})->Owner().AddComponent<Image>()->color =
        Color::FromHex("#0000FF");
    // A canvas on a camera: drawn with the depth of its plane in front of that camera.
    GameObject* camObj = GameObject::Create("Cam");
    auto* cam = camObj->AddComponent<Camera>();
    cam->depth = 3;
    Canvas* onCam = uitest::MakeCanvas("OnCamera");
    onCam->renderMode = RenderMode::ScreenSpaceCamera;
    onCam->planeDistance = 10;
    onCam->SetWorldCamera(cam);
    uitest::MakeBox("Back", &onCam->GetTransform(), {0, 0}, {50, 50})->Owner().AddComponent<Image>()->color =
        Color::FromHex("#FFFF00");
    world.Step();
    const auto& quads = Null().Quads();
    ASSERT_GE(quads.size(), 3u);
    // Camera canvases draw after their camera, before the overlays.
    EXPECT_EQ(quads.front().color.ToHex(), "#FFFF00FF");
    EXPECT_GT(quads.front().depth[0], -1.0f);
    EXPECT_LT(quads.front().depth[0], 1.0f);
    EXPECT_NEAR(quads.front().depth[0], quads.front().depth[2], 1e-4f);
    EXPECT_EQ(quads.back().color.ToHex(), "#0000FFFF");
    EXPECT_EQ(quads.back().depth[0], 0.0f);
    EXPECT_EQ(UiRenderer::Get().LastFrame().cameraPasses, 1);

    // The camera switched off: its canvas draws nothing.
    cam->SetEnabled(false);
    world.Step();
    for (const Quad& q : Null().Quads()) EXPECT_NE(q.color.ToHex(), "#FFFF00FF");
}
