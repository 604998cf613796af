// What the render module gathers each frame and hands its backend: cameras in depth order,
// meshes filtered by layer and culling mask, outlines, overlay passes between cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

// Logs the order of what it is asked to draw.
class LoggingBackend : public NullBackend {
public:
    // Holds one frame only, because BeginFrame empties it. Views and quads go into the same list,
    // which is what lets a test see how they interleave.
    std::vector<std::string> log;
    void BeginFrame(glm::ivec2 size) override {
        log.clear();
        NullBackend::BeginFrame(size);
    }
    void RenderView(const FrameInfo& view, std::span<const DrawItem> items,
                    const LightSettings& light) override {
        log.push_back("view " + view.camera->Name());
        // Passing the call on keeps the base class's record of views, which Views() below reads.
        NullBackend::RenderView(view, items, light);
    }
    void DrawQuads(std::span<const Quad> quads) override {
        log.push_back("quads " + std::to_string(quads.size()));
        NullBackend::DrawQuads(quads);
    }
};

// Each test builds its scene with MakeCamera and MakeMesh, calls world.Step() to have a frame
// gathered, then reads the backend's log, its recorded views or the module's LastFrame counts.
// Nothing reaches the backend until that step.
class Gathering : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers are process-wide and outlive the world, so they are reset both before and after
        // each test.
        Layers::ResetToDefaults();
        // Has to be defined before MakeMesh looks the name up.
        Layers::Define(8, "Part");
        // The viewport and overlay expectations below are worked out from 800 x 600.
        world.GetEngine().GetPlatform().SetScreenSize(800, 600);
        auto b = std::make_unique<LoggingBackend>();
        // The plain pointer is taken before the move, after which the module owns the backend and
        // the local is empty.
        backend = b.get();
        Module().SetBackend(std::move(b));
    }
    void TearDown() override { Layers::ResetToDefaults(); }

    RenderModule& Module() { return world.GetEngine().Module<RenderModule>(); }

    Camera* MakeCamera(const char* name, float depth, std::uint32_t mask = Layers::kEverything) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }
    // Gives each renderer the same unit box, so tests that tell objects apart must place them at
    // different positions.
    MeshRenderer* MakeMesh(const char* name, const char* layer, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetLayer(Layers::NameToLayer(layer));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(MeshDescription{Primitive::Box({1, 1, 1})});
        return r;
    }
    // The names of the objects each view of the last frame drew, "camera: a b" (names
    // sorted: draw order within a view is no promise).
    std::vector<std::string> Views() {
        std::vector<std::string> out;
        // Draw items carry no name, so each is traced back to a renderer by mesh and world matrix.
        // Two renderers alike in both would each be listed for either item. Matrices are read now,
        // not when the frame was drawn, so call this before moving anything.
        for (auto& v : backend->Views()) {
            std::vector<std::string> names;
            for (auto& item : v.items)
                for (MeshRenderer* r : world.GetEngine().FindObjectsOfType<MeshRenderer>())
                    if (r->GetMesh() == item.mesh && r->GetTransform().LocalToWorldMatrix() == item.world)
                        names.push_back(r->Name());
            std::sort(names.begin(), names.end());
            // A view that drew nothing gives just "Nothing:", with no space after the colon.
            std::string s = v.info.camera->Name() + ":";
            for (auto& n : names) s += " " + n;
            out.push_back(s);
        }
        return out;
    }

    engine::testing::TestWorld world;
    // Not owned: it points into the module and is good only while that module keeps this backend.
    LoggingBackend* backend = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(Gathering, CamerasRenderInRisingDepthAndOnlyWhileEnabledAndActive) {
    // The cameras are created out of depth order, so a module that simply kept creation order
    // would fail.
    MakeCamera("Late", 5);
    MakeCamera("First", -1);
    MakeCamera("Middle", 2);
    // Depths 0 and 1 would put the disabled and the inactive camera between First and Middle if
    // they were wrongly kept.
    MakeCamera("Disabled", 0)->SetEnabled(false);
    MakeCamera("Inactive", 1)->Owner().SetActive(false);
    // On equal depth the camera created first renders first.
    MakeCamera("SameDepthAsMiddle", 2);
    world.Step();
    EXPECT_EQ(backend->log, (Names{"view First", "view Middle", "view SameDepthAsMiddle", "view Late"}));
    // Six cameras less the disabled and the inactive one.
    EXPECT_EQ(Module().LastFrame().cameras, 4);
    EXPECT_EQ(backend->ScreenSize(), glm::ivec2(800, 600));
}

TEST_F(Gathering, EachCameraSeesTheLayersOfItsCullingMask) {
    Camera* main = MakeCamera("Main", 0, ~Layers::GetMask({"UI"}));
    MakeCamera("UICam", 1, Layers::GetMask({"UI"}));
    // An empty mask does not switch a camera off: its view is still rendered, without items.
    MakeCamera("Nothing", 2, 0);
    MakeMesh("a", "Default");
    MeshRenderer* b = MakeMesh("b", "Part");
    MakeMesh("c", "UI");
    // Moved sideways so each mesh has its own world matrix.
    int i = 0;
    for (auto* r : world.GetEngine().FindObjectsOfType<MeshRenderer>())
        r->GetTransform().SetPosition({static_cast<float>(i++), 0, 0});
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: a b", "UICam: c", "Nothing:"}));

    // Collected into the bar: the part moves to the UI layer.
    b->Owner().SetLayer(Layers::NameToLayer("UI"));
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: a", "UICam: b c", "Nothing:"}));

    main->cullingMask = Layers::kEverything;
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: a b c", "UICam: b c", "Nothing:"}));
    // Items are counted per view and not per object: 3 for Main, 2 for UICam and 0 for Nothing
    // make 5.
    EXPECT_EQ(Module().LastFrame().items, 5);
}

TEST_F(Gathering, OnlyEnabledActiveRenderersWithAMeshAreDrawn) {
    MakeCamera("Main", 0);
    MeshRenderer* parentMesh = MakeMesh("parent", "Default");
    parentMesh->GetTransform().SetPosition({0, 5, 0});
    MeshRenderer* child = MakeMesh("child", "Default", &parentMesh->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});
    MeshRenderer* off = MakeMesh("off", "Default");
    off->GetTransform().SetPosition({0, -5, 0});
    off->SetEnabled(false);
    // Enabled and active but without a mesh, so it must yield no item.
    GameObject::Create("empty")->AddComponent<MeshRenderer>();
    MeshRenderer* doomed = MakeMesh("doomed", "Default");
    doomed->GetTransform().SetPosition({9, 9, 9});
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: child doomed parent"}));
    // The child is drawn where its parent carries it.
    const auto& items = backend->Views()[0].items;
    // Column 3 of the matrix is the translation: parent (0, 5, 0) plus local (1, 0, 0) gives (1,
    // 5, 0). Index 1 counts on items coming in creation order, parent before child.
    EXPECT_EQ(glm::vec3(items[1].world[3]), glm::vec3(1, 5, 0));

    // The child has to vanish too, though its own active flag is untouched.
    parentMesh->Owner().SetActive(false);
    off->SetEnabled(true);
    Destroy(&doomed->Owner());
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: off"}));
    // A second frame shows that the destroyed and inactive objects stay away and do not return
    // from a list kept between frames.
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: off"}));

    parentMesh->Owner().SetActive(true);
    world.Step();
    EXPECT_EQ(Views(), (Names{"Main: child off parent"}));
}

TEST_F(Gathering, OutlinesComeFromTheFlagOrAnEnabledHighlightAbove) {
    MakeCamera("Main", 0);
    GameObject* part = GameObject::Create("Part");
    auto* highlight = part->AddComponent<OutlineHighlight>();
    highlight->color = Color::FromHex("#00FF00");
    highlight->width = 7;
    // Set up in full but disabled, so the first frame proves that its presence alone draws no
    // outline.
    highlight->SetEnabled(false);
    // Puts an object between highlight and mesh, so the search upwards has to go past the direct
    // parent.
    GameObject* model = GameObject::Create("Model", &part->GetTransform());
    MeshRenderer* modelMesh = MakeMesh("modelMesh", "Default", &model->GetTransform());
    MeshRenderer* flagged = MakeMesh("flagged", "Default");
    // outlineOf finds items by matrix alone, so this mesh must not sit on top of modelMesh.
    flagged->GetTransform().SetPosition({3, 0, 0});
    flagged->outline = true;
    flagged->outlineColor = Color::FromHex("#FF0000");
    flagged->outlineWidth = 3;

    // Returns a copy, so the result can be kept after the frame. If nothing matches, it records a
    // failure and hands back a default item, which lets the remaining checks run.
    auto outlineOf = [&](MeshRenderer* r) {
        for (auto& item : backend->Views().at(0).items)
            if (item.world == r->GetTransform().LocalToWorldMatrix()) return item;
        ADD_FAILURE() << "not drawn: " << r->Name();
        return DrawItem{};
    };
    world.Step();
    EXPECT_FALSE(outlineOf(modelMesh).outline);
    EXPECT_TRUE(outlineOf(flagged).outline);
    EXPECT_EQ(outlineOf(flagged).outlineColor, Color::FromHex("#FF0000"));
    EXPECT_EQ(outlineOf(flagged).outlineWidth, 3);

    highlight->SetEnabled(true);  // grabbed
    world.Step();
    DrawItem held = outlineOf(modelMesh);
    EXPECT_TRUE(held.outline);
    EXPECT_EQ(held.outlineColor, Color::FromHex("#00FF00"));
    EXPECT_EQ(held.outlineWidth, 7);
    // One from the renderer's own flag and one from the highlight.
    EXPECT_EQ(Module().LastFrame().outlined, 2);

    highlight->SetEnabled(false);  // released
    world.Step();
    EXPECT_FALSE(outlineOf(modelMesh).outline);

    // Destroying the highlighted part leaves nothing behind.
    highlight->SetEnabled(true);
    // The model and its mesh go with the part, so only the flagged renderer is left to count, also
    // a frame later.
    Destroy(part);
    world.Step();
    world.Step();
    EXPECT_EQ(Module().LastFrame().outlined, 1);
}

TEST_F(Gathering, ViewsCarryTheCamerasMatricesViewportAndClears) {
    Camera* cam = MakeCamera("Right", 0);
    cam->viewport = {0.5f, 0, 0.5f, 1};
    cam->clearColor = false;
    cam->background = Color::FromHex("#102030");
    cam->GetTransform().SetPosition({0, 10, -10});
    cam->GetTransform().SetEulerAngles({45, 0, 0});
    world.Step();
    ASSERT_EQ(backend->Views().size(), 1u);
    const FrameInfo& v = backend->Views()[0].info;
    // The camera's viewport is in fractions of the screen, the view's in pixels: 0.5 * 800 = 400
    // for the left edge and the width, 1 * 600 for the height.
    EXPECT_EQ(v.viewport, glm::vec4(400, 0, 400, 600));
    EXPECT_EQ(v.view, cam->ViewMatrix());
    EXPECT_EQ(v.projection, cam->ProjectionMatrix());
    // Projection times view, in that order, because GLM multiplies column vectors from the right.
    EXPECT_EQ(v.viewProjection, cam->ProjectionMatrix() * cam->ViewMatrix());
    EXPECT_FALSE(v.clearColor);
    // Only the colour clear was switched off; the two flags must not be tied together.
    EXPECT_TRUE(v.clearDepth);
    EXPECT_EQ(v.background, Color::FromHex("#102030"));
}

TEST_F(Gathering, OverlayPassesRunBetweenCamerasByDepth) {
    MakeCamera("World", 0);
    MakeCamera("UICam", 10);
    auto quads = [](int n) {
        // The count is captured by value because the pass runs long after quads() has returned.
        return [n](RenderBackend& b, const FrameInfo& screen) {
            // A pass belongs to no camera: it gets a null camera and the whole screen, so a pass
            // must not read screen.camera.
            EXPECT_EQ(screen.camera, nullptr);
            EXPECT_EQ(screen.viewport, glm::vec4(0, 0, 800, 600));
            std::vector<Quad> q(n, Quad::Rect({0, 0, 10, 10}, Color{}));
            b.DrawQuads(q);
        };
    };
    Module().AddOverlayPass(quads(1));               // after every camera
    // Shares depth 0 with the World camera and still comes after it: at equal depth cameras go
    // first.
    int canvas = Module().AddOverlayPass(quads(2), 0);  // over the world, under the UI camera
    Module().AddOverlayPass(quads(3), -5);           // before any camera
    // Passes without a depth follow the last camera in the order they were added, so this one runs
    // after the single quad.
    Module().AddOverlayPass(quads(4));
    world.Step();
    EXPECT_EQ(backend->log,
              (Names{"quads 3", "view World", "quads 2", "view UICam", "quads 1", "quads 4"}));

    Module().RemoveOverlayPass(canvas);
    // A pass that throws must cost only itself: the later camera and passes still run, and the
    // error goes to the log.
    Module().AddOverlayPass([](RenderBackend&, const FrameInfo&) { throw std::runtime_error("boom"); }, 0);
    LogCapture logs;
    world.Step();
    EXPECT_EQ(backend->log, (Names{"quads 3", "view World", "view UICam", "quads 1", "quads 4"}));
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST(MeshRendererTemplate, ReadsMeshColourAndOutlineSettings) {
    engine::testing::TestWorld world;
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("MeshRenderer");
    ASSERT_NE(info, nullptr);
    // Made straight from the registry without a game object, so the field readers must work on a
    // component that has no owner.
    auto c = info->create();
    auto& r = static_cast<MeshRenderer&>(*c);
    auto set = [&](const char* field, const char* value) {
        // Goes through the same field lookup by name for each setting, with the value given as
        // JSON text; strings therefore need their own quotes inside the raw literal.
        info->FindField(field)->read(r, nlohmann::json::parse(value), nullptr);
    };
    set("mesh", R"({ "cylinder": [0.5, 0.2] })");
    set("color", R"("#3A7BD5")");
    set("outline", "true");
    ASSERT_NE(r.GetMesh(), nullptr);
    // The default cylinder has 4 * 16 + 6 = 70 vertices.
    EXPECT_EQ(r.GetMesh()->VertexCount(), 70);
    EXPECT_EQ(r.GetColor(), Color::FromHex("#3A7BD5"));
    EXPECT_TRUE(r.outline);
    set("outline", R"({ "enabled": false, "color": "#FFFFFF80", "width": 2 })");
    // The object form sets flag, colour and width together, and can switch off an outline that an
    // earlier plain true switched on.
    EXPECT_FALSE(r.outline);
    // Eight hex digits carry alpha in the last two, so 80 is about half.
    EXPECT_EQ(r.outlineColor, Color::FromHex("#FFFFFF80"));
    EXPECT_EQ(r.outlineWidth, 2);
    set("color", "[1, 0, 0, 0.5]");
    EXPECT_EQ(r.GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_THROW(set("color", R"("red")"), std::invalid_argument);
    EXPECT_THROW(set("mesh", R"({ "torus": 1 })"), std::invalid_argument);
    // Only a boolean or an object is accepted; a number is refused and not taken as true.
    EXPECT_THROW(set("outline", "3"), std::invalid_argument);
    ASSERT_NE(ComponentRegistry::Get().FindByName("OutlineHighlight"), nullptr);
}

TEST(CameraTemplate, ReadsBackgroundAndViewport) {
    engine::testing::TestWorld world;
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("Camera");
    ASSERT_NE(info, nullptr);
    auto c = info->create();
    auto& cam = static_cast<Camera&>(*c);
    info->FindField("background")->read(cam, nlohmann::json::parse(R"("#102030")"), nullptr);
    info->FindField("viewport")->read(cam, nlohmann::json::parse("[0.5, 0, 0.5, 1]"), nullptr);
    EXPECT_EQ(cam.background, Color::FromHex("#102030"));
    EXPECT_EQ(cam.viewport, glm::vec4(0.5f, 0, 0.5f, 1));
    // Two numbers where four are needed are refused instead of being filled up with defaults.
    EXPECT_THROW(info->FindField("viewport")->read(cam, nlohmann::json::parse("[1, 2]"), nullptr),
                 std::invalid_argument);
}
