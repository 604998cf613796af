// Anchors, pivots and sizes to world and screen rectangles through canvases and scalers.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

using namespace engine;
using uitest::UiTest;

namespace {

// One screen size with the scale worked out by hand for it. The name becomes the suffix of the
// generated test, so it must be unique and hold only letters, digits and underscores.
struct ScalerCase {
    const char* name;
    int screenW, screenH;
    // 0 scales by the width ratio, 1 by the height ratio, and values between blend the two.
    float match;
    // Screen pixels per canvas unit; the test multiplies reference sizes by it to get pixels.
    float expectedScale;
};

// UiTest is already a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class ScalerRects : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

}  // namespace

// A canvas with a 1080x1920 reference resolution; a panel anchored to the top-right corner
// (pivot at its own top right) and a stretched bar along the bottom with 20 px margins.
TEST_P(ScalerRects, AnchorsAndPivotsGiveScreenRects) {
    const ScalerCase& c = GetParam();
    SetScreen(c.screenW, c.screenH);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    auto* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = c.match;
    // No world step runs in this test, so the scaler's settings are applied here before the scale
    // is read.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4);

    Transform* root = &canvas->GetTransform();
    // Anchors and pivot all sit at (1, 1), so the position (-10, -30) is the box's own top-right
    // corner. The opposite corner lies a further 200 x 100 units in: 10 + 200 = 210 and 30 + 100 =
    // 130.
    RectTransform* corner = uitest::MakeRect("Corner", root, {1, 1}, {1, 1}, {1, 1}, {-10, -30}, {200, 100});
    // On the stretched x axis the size is a difference from the parent's width: -40 with a centred
    // pivot leaves 20 on each side. On y the anchors coincide, so 80 is the plain height.
    RectTransform* bar = uitest::MakeRect("Bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 80});

    float s = c.expectedScale;
    float W = static_cast<float>(c.screenW), H = static_cast<float>(c.screenH);
    auto wc = corner->GetWorldCorners();
    EXPECT_NEAR(wc[2].x, W - 10 * s, 1e-2);      // top right
    EXPECT_NEAR(wc[2].y, H - 30 * s, 1e-2);
    EXPECT_NEAR(wc[0].x, W - 210 * s, 1e-2);     // bottom left
    EXPECT_NEAR(wc[0].y, H - 130 * s, 1e-2);

    UiRect br = bar->ScreenRect();
    EXPECT_NEAR(br.x, 20 * s, 1e-2);
    EXPECT_NEAR(br.width, W - 40 * s, 1e-2);
    EXPECT_NEAR(br.y, 20 * s, 1e-2);
    EXPECT_NEAR(br.height, 80 * s, 1e-2);
    // The stretched bar's local rect follows the canvas's reference-scaled width.
    EXPECT_NEAR(bar->Rect().width, W / s - 40, 1e-2);
    // Offsets stay in canvas units, so the scale does not enter: half of -40 on each side of the
    // pivot gives 20 and -20.
    EXPECT_NEAR(bar->OffsetMin().x, 20, 1e-4);
    EXPECT_NEAR(bar->OffsetMax().x, -20, 1e-4);
}

// On the 1536 x 2048 screen the width ratio is about 1.422 and the height ratio about 1.067; a
// match of 0.5 gives their geometric mean, about 1.232.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerRects,
    ::testing::Values(ScalerCase{"reference_match_width", 1080, 1920, 0, 1.0f},
                      ScalerCase{"tablet_match_width", 1536, 2048, 0, 1536.0f / 1080},
                      ScalerCase{"tablet_match_height", 1536, 2048, 1, 2048.0f / 1920},
                      // log blend: 2^(0.5 log2(1536/1080) + 0.5 log2(2048/1920))
                      ScalerCase{"tablet_half", 1536, 2048, 0.5f, std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
                      ScalerCase{"tall_match_height", 1080, 2400, 1, 2400.0f / 1920},
                      ScalerCase{"landscape_match_width", 1920, 1080, 0, 1920.0f / 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ScreenChangeResizesCanvasAndChildren) {
    SetScreen(1080, 1920);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* full = uitest::MakeRect("Full", &canvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(full->ScreenRect().width, 1080);
    SetScreen(720, 1280);
    // The new screen size reaches the stretched rect through this step.
    world.Step();
    EXPECT_FLOAT_EQ(full->ScreenRect().width, 720);
    EXPECT_FLOAT_EQ(full->GetTransform().Position().x, 360);  // the Transform follows without a query
}

TEST_F(UiTest, OffsetsAndTransformMovesStayConsistent) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    // An off-centre pivot that differs per axis makes the offsets depend on position and size
    // together.
    RectTransform* rt = uitest::MakeRect("Panel", &canvas->GetTransform(), {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});
    // Size is max minus min: -30 - 10 = -40 and -40 - 20 = -60. In a 1000 x 1000 parent that
    // leaves 960 x 940.
    rt->SetOffsetMax({-30, -40});
    UiRect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.width, 960);
    EXPECT_FLOAT_EQ(r.height, 940);
    EXPECT_EQ(rt->SizeDelta(), glm::vec2(-40, -60));
    // A tween moving the Transform moves the anchored position with it.
    glm::vec2 before = rt->AnchoredPosition();
    // There is no scaler here, so 5 units are 5 pixels and the left edge goes from 10 to 15.
    rt->GetTransform().Translate({5, -7, 0});
    EXPECT_EQ(rt->AnchoredPosition(), before + glm::vec2(5, -7));
    EXPECT_FLOAT_EQ(rt->ScreenRect().x, 15);
    // Edges from a template give the same rect.
    RectTransform* twin = uitest::MakeRect("Twin", &canvas->GetTransform(), {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    // The fields are found by string, so these names must match the registered ones.
    const auto* info = ComponentRegistry::Get().FindByName("RectTransform");
    info->FindField("offsetMin")->read(*twin, nlohmann::json::array({10, 20}), nullptr);
    info->FindField("offsetMax")->read(*twin, nlohmann::json::array({-30, -40}), nullptr);
    EXPECT_EQ(twin->SizeDelta(), glm::vec2(-40, -60));
    // Still 10, since only the first panel was translated.
    EXPECT_FLOAT_EQ(twin->ScreenRect().x, 10);
}

// A screen-space camera canvas puts rects on the same screen pixels as an overlay would.
TEST_F(UiTest, CameraCanvasMatchesOverlayOnScreen) {
    SetScreen(1080, 1920);
    GameObject* camObj = GameObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->GetTransform().SetPosition({3, 4, -20});
    // With the camera moved and turned, the rect can match only if the canvas follows the camera's
    // pose.
    camObj->GetTransform().SetEulerAngles({10, 20, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        Canvas* canvas = uitest::MakeCanvas(ortho ? "Ortho" : "Persp");
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->planeDistance = 10;
        canvas->SetWorldCamera(cam);
        // Anchors and pivot at the bottom left make the position the lower-left pixel: the box
        // spans x 100 to 400 and y 200 to 350, with its centre at (250, 275).
        RectTransform* box = uitest::MakeRect("Box", &canvas->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 150});
        Canvas::ForceUpdateCanvases();
        UiRect r = box->ScreenRect();
        EXPECT_NEAR(r.x, 100, 0.05) << ortho;
        EXPECT_NEAR(r.y, 200, 0.05) << ortho;
        EXPECT_NEAR(r.width, 300, 0.05) << ortho;
        EXPECT_NEAR(r.height, 150, 0.05) << ortho;
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {110, 210}, cam));
        // Only x differs from the point before: 90 is 10 pixels left of the box's edge.
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {90, 210}, cam));
        glm::vec2 centre;
        ASSERT_TRUE(RectTransformUtility::TryGetScreenCenter(box->Owner(), centre));
        EXPECT_NEAR(centre.x, 250, 0.05);
        EXPECT_NEAR(centre.y, 275, 0.05);
        // The object outlives its pass, so it is switched off before the same camera changes
        // projection for the next canvas.
        canvas->Owner().SetActive(false);
    }
}
