// The GL backend draws a fixed scene offscreen: lit meshes against the background, the key
// light's shadows, the outline ring round an outlined mesh and none round a plain one, quads
// with colour, texture and alpha,
// and the pixels read back and saved. Skips where no GL display can be opened, unless
// PILEPLATE_REQUIRE_GL is set (the ctest entry run under Xvfb sets it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

bool Near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string Describe(const Color& c) { return c.ToHex(); }

class GlScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        auto backend = GlBackend::Create({.width = kWidth, .height = kHeight, .hidden = true, .vsync = false}, &why);
        if (!backend) {
            if (std::getenv("PILEPLATE_REQUIRE_GL")) FAIL() << "no GL where one is required: " << why;
            GTEST_SKIP() << "no GL display: " << why;
        }
        gl = backend.get();
        world.GetEngine().GetPlatform().SetScreenSize(kWidth, kHeight);
        world.GetEngine().Module<RenderModule>().SetBackend(std::move(backend));

        GameObject* camObj = GameObject::Create("Main");
        camObj->GetTransform().SetPosition({0, 0, -6});
        camera = camObj->AddComponent<Camera>();
        camera->background = kBackground;
        plain = MakeBox("Plain", {-1.3f, 0, 0});
        outlined = MakeBox("Outlined", {1.3f, 0, 0});
        outlined->outline = true;
        outlined->outlineColor = kRing;
        outlined->outlineWidth = 4;
    }

    MeshRenderer* MakeBox(const char* name, glm::vec3 at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(MeshDescription{Primitive::Box({1.4f, 1.4f, 1.4f})});
        r->color = kBoxColor;
        return r;
    }
    // Walks along the row through the object's centre, from the centre away from the screen's
    // middle, and counts the pixels of ring colour met before the background; `reach` is how
    // many pixels from the centre the background starts.
    int RingPixelsOutward(MeshRenderer* r, int* reach) {
        glm::vec3 s = camera->WorldToScreenPoint(r->GetTransform().Position());
        int y = static_cast<int>(s.y), x0 = static_cast<int>(s.x), ring = 0;
        int step = x0 < kWidth / 2 ? -1 : 1;
        *reach = -1;
        for (int x = x0; x >= 0 && x < kWidth; x += step) {
            Color c = gl->PixelAt(x, y);
            if (Near(c, kRing, 0.1f)) ++ring;
            if (Near(c, kBackground)) {
                *reach = (x - x0) * step;
                break;
            }
        }
        return ring;
    }

    const Color kBackground = Color::FromHex("#203040");
    const Color kBoxColor = Color::FromHex("#E04020");
    const Color kRing = Color::FromHex("#00FF00");
    engine::testing::TestWorld world;
    GlBackend* gl = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* plain = nullptr;
    MeshRenderer* outlined = nullptr;
};

}  // namespace

TEST_F(GlScene, MeshesAreLitAgainstTheBackgroundAndOutlinesRingTheFlaggedOne) {
    world.Step();
    ASSERT_EQ(gl->FrameSize(), glm::ivec2(kWidth, kHeight));
    Color corner = gl->PixelAt(2, 2);
    EXPECT_TRUE(Near(corner, kBackground)) << Describe(corner);

    for (MeshRenderer* r : {plain, outlined}) {
        glm::vec3 s = camera->WorldToScreenPoint(r->GetTransform().Position());
        Color c = gl->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
        // Red, darkened by the light's angle but brighter than ambient alone.
        EXPECT_GT(c.r, 0.45f) << r->Name() << " " << Describe(c);
        EXPECT_GT(c.r, c.g + 0.3f) << r->Name() << " " << Describe(c);
        EXPECT_LT(c.r, kBoxColor.r + 0.01f) << r->Name() << " " << Describe(c);
    }

    // The boxes mirror each other about the screen's middle; only the outlined one has a ring,
    // and the ring lies outside the box's own silhouette.
    int plainReach = 0, ringReach = 0;
    EXPECT_EQ(RingPixelsOutward(plain, &plainReach), 0);
    int ring = RingPixelsOutward(outlined, &ringReach);
    EXPECT_GE(ring, 3);
    EXPECT_LE(ring, 6);
    ASSERT_GT(plainReach, 0);
    EXPECT_NEAR(ringReach - plainReach, 4, 1.5);

    // Released: the ring goes.
    outlined->outline = false;
    world.Step();
    EXPECT_EQ(RingPixelsOutward(outlined, &ringReach), 0);
    EXPECT_NEAR(ringReach, plainReach, 1);
    EXPECT_EQ(gl->UploadedMeshCount(), 1);  // both boxes share one mesh
    EXPECT_EQ(gl->ErrorCount(), 0);
}

TEST_F(GlScene, QuadsDrawInScreenPixelsWithTexturesAndAlpha) {
    // 2x2 texture, rows from the top: red green / blue white.
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureHandle tex = gl->CreateTexture(2, 2, pixels);
    ASSERT_NE(tex, 0u);
    world.GetEngine().Module<RenderModule>().AddOverlayPass([tex](RenderBackend& b, const FrameInfo&) {
        Quad quads[] = {Quad::Rect({10, 10, 30, 20}, Color::FromHex("#FFFF00")),
                        Quad::Rect({250, 180, 40, 40}, Color{}, tex),
                        Quad::Rect({100, 200, 20, 20}, Color{1, 1, 1, 0.5f})};
        b.DrawQuads(quads);
    });
    world.Step();
    EXPECT_TRUE(Near(gl->PixelAt(20, 20), Color::FromHex("#FFFF00")));
    EXPECT_TRUE(Near(gl->PixelAt(45, 20), kBackground));
    EXPECT_TRUE(Near(gl->PixelAt(254, 215), Color{1, 0, 0, 1})) << Describe(gl->PixelAt(254, 215));
    EXPECT_TRUE(Near(gl->PixelAt(286, 215), Color{0, 1, 0, 1})) << Describe(gl->PixelAt(286, 215));
    EXPECT_TRUE(Near(gl->PixelAt(254, 184), Color{0, 0, 1, 1})) << Describe(gl->PixelAt(254, 184));
    EXPECT_TRUE(Near(gl->PixelAt(286, 184), Color{1, 1, 1, 1})) << Describe(gl->PixelAt(286, 184));
    Color half = gl->PixelAt(110, 210);
    EXPECT_TRUE(Near(half, Color::Lerp(kBackground, Color{1, 1, 1, 1}, 0.5f))) << Describe(half);

    // Read back as an image (rows from the top) and saved as PNG.
    std::vector<std::uint8_t> image = gl->ReadPixels();
    ASSERT_EQ(image.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    auto at = [&](int x, int yFromBottom) {
        const std::uint8_t* p = &image[(static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + x) * 4];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    EXPECT_TRUE(Near(at(20, 20), Color::FromHex("#FFFF00")));
    EXPECT_TRUE(Near(at(254, 215), Color{1, 0, 0, 1}));
    auto path = world.DataDir() / "shot.png";
    ASSERT_TRUE(gl->SavePng(path));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    gl->DestroyTexture(tex);
    world.Step();
    EXPECT_EQ(gl->ErrorCount(), 0);
}

TEST_F(GlScene, CamerasDrawIntoTheirViewportsAndKeepWhatTheyDoNotClear) {
    // A second camera over the right quarter, clearing to magenta, sees nothing.
    GameObject* o = GameObject::Create("Inset");
    auto* inset = o->AddComponent<Camera>();
    inset->depth = 1;
    inset->viewport = {0.75f, 0, 0.25f, 1};
    inset->background = Color::FromHex("#FF00FF");
    inset->cullingMask = 0;
    world.Step();
    EXPECT_TRUE(Near(gl->PixelAt(kWidth - 3, kHeight / 2), Color::FromHex("#FF00FF")));
    EXPECT_TRUE(Near(gl->PixelAt(kWidth / 2, kHeight - 3), kBackground));
    // Not clearing colour: the main camera's picture shows through.
    inset->clearColor = false;
    world.Step();
    EXPECT_TRUE(Near(gl->PixelAt(kWidth - 3, kHeight / 2), kBackground));
    EXPECT_EQ(gl->ErrorCount(), 0);
}

// The key light, slanting to the right, throws the box's shadow onto the wall behind it: the
// wall there is darker than the open wall above, and nothing else changes with shadows on.
TEST_F(GlScene, TheKeyLightCastsShadowsOntoWhatLiesBehind) {
    outlined->Owner().SetActive(false);
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0, 0, 2});
    auto* w = wall->AddComponent<MeshRenderer>();
    w->SetMesh(MeshDescription{Primitive::Box({8.0f, 8.0f, 0.2f})});
    w->color = Color::FromHex("#C0C0C0");
    LightSettings& light = world.GetEngine().Module<RenderModule>().Lighting();
    light.direction = {0.5f, 0.0f, 1.0f};
    auto pixel = [&](glm::vec3 p) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        return gl->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec3 behind{-0.2f, 0.0f, 1.9f}, open{-0.2f, 2.0f, 1.9f}, face{-1.3f, 0.0f, -0.7f};
    light.shadows = false;
    world.Step();
    Color behindOff = pixel(behind), openOff = pixel(open), faceOff = pixel(face);
    EXPECT_TRUE(Near(behindOff, openOff, 0.02f)) << Describe(behindOff) << " " << Describe(openOff);
    light.shadows = true;
    world.Step();
    Color shade = pixel(behind);
    EXPECT_LT(shade.r, openOff.r - 0.1f) << Describe(shade) << " " << Describe(openOff);
    EXPECT_GT(shade.r, 0.2f) << Describe(shade);  // ambient still lights the shade
    // No speckle where the light falls freely, on the wall or on the box's lit face.
    EXPECT_TRUE(Near(pixel(open), openOff, 0.02f)) << Describe(pixel(open));
    EXPECT_TRUE(Near(pixel(face), faceOff, 0.02f)) << Describe(pixel(face));
    EXPECT_EQ(gl->ErrorCount(), 0);
}

TEST(GlWindow, AShownWindowPresentsItsFrames) {
    // Opens a real window, so only where one is expected to open (the Xvfb entry).
    if (!std::getenv("PILEPLATE_REQUIRE_GL")) GTEST_SKIP() << "opens a window only under Xvfb";
    engine::testing::TestWorld world;
    world.GetEngine().GetPlatform().SetScreenSize(200, 100);
    std::string why;
    auto backend = GlBackend::Create({.width = 200, .height = 100, .hidden = false}, &why);
    ASSERT_NE(backend, nullptr) << why;
    GlBackend* gl = backend.get();
    EXPECT_EQ(gl->DrawableSize(), glm::ivec2(200, 100));
    world.GetEngine().Module<RenderModule>().SetBackend(std::move(backend));
    GameObject::Create("Main")->AddComponent<Camera>()->background = Color::FromHex("#336699");
    world.RunFrames(3);
    EXPECT_TRUE(Near(gl->PixelAt(100, 50), Color::FromHex("#336699")));
    EXPECT_EQ(gl->ErrorCount(), 0);
}
