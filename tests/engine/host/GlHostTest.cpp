// The desktop picture on real GL: a board with parts seen by the main camera, one part held
// (outlined), the bar's plate on a canvas of the "UI" layer's camera with a part seated on it
// (the part stays in front of the plate), and an overlay button from the painted UI atlas with
// its label. Then the window host itself opens its window, plays a few frames of the same scene
// and writes the screenshot a player would see.
// Skips where no GL display can be opened, unless PILEPLATE_REQUIRE_GL is set (the ctest entry
// run under Xvfb sets it).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/platform/SdlLibrary.h"

#include "../ui/UiFixture.h"
#include "engine/host/Screenshot.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/Png.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteImages.h"
#include "engine/render/UiRenderer.h"
#include "engine/services/NoticeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kW = 270, kH = 480;

bool Near(const Color& a, const Color& b, float tol = 0.08f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The painted UI atlas's sprite of that name, as the asset store would give it.
std::shared_ptr<const Sprite> UiSprite(const std::string& name) {
    auto text = ReadFile(std::filesystem::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "UI.json");
    if (!text) return nullptr;
    auto doc = nlohmann::json::parse(*text);
    for (const auto& e : doc["sprites"])
        if (e["name"] == name) {
            Sprite s;
            s.name = name;
            s.atlas = "UI";
            s.imagePath = doc["image"].get<std::string>();
            for (int k = 0; k < 4; ++k) s.rect[k] = e["rect"][k].get<float>();
            return std::make_shared<const Sprite>(s);
        }
    return nullptr;
}

// The scene: builds into the running engine; the screen is kW x kH.
struct DeskScene {
    const Color board = Color::FromHex("#7A5230");
    const Color part = Color::FromHex("#2E7BD6");
    const Color ring = Color::FromHex("#FFE000");
    const Color seated = Color::FromHex("#E0302A");
    Camera* main = nullptr;
    Camera* ui = nullptr;
    MeshRenderer* boardMesh = nullptr;
    MeshRenderer* free = nullptr;
    MeshRenderer* held = nullptr;
    MeshRenderer* onPlate = nullptr;
    Image* plate = nullptr;
    Image* button = nullptr;
    Text* label = nullptr;

    void Build() {
        const int uiLayer = Layers::NameToLayer("UI");
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->GetTransform().SetPosition({0, 0, -10});
        main = camObj->AddComponent<Camera>();
        main->background = Color::FromHex("#203040");
        main->cullingMask = Layers::kEverything & ~(1u << uiLayer);
        boardMesh = Mesh("Board", {0, 0, 2}, {6, 9, 0.5f}, board, 0);
        free = Mesh("Part", {1, 1.5f, 0}, {1.2f, 1.2f, 1.2f}, part, 0);
        held = Mesh("Held", {-1.2f, -0.5f, 0}, {1.2f, 1.2f, 1.2f}, part, 0);
        auto* h = held->Owner().AddComponent<OutlineHighlight>();
        h->color = ring;
        h->width = 5;

        GameObject* uiCamObj = GameObject::Create("UI Camera");
        uiCamObj->GetTransform().SetPosition({100, 0, -10});
        ui = uiCamObj->AddComponent<Camera>();
        ui->depth = 1;
        ui->clearColor = false;
        ui->cullingMask = 1u << uiLayer;
        ui->orthographic = true;
        ui->orthographicSize = 5;

        Canvas* bar = uitest::MakeCanvas("Bar");
        bar->renderMode = RenderMode::ScreenSpaceCamera;
        bar->planeDistance = 10;
        bar->SetWorldCamera(ui);
        auto* plateRt = uitest::MakeRect("Plate", &bar->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {100, 100});
        plate = plateRt->Owner().AddComponent<Image>();
        plate->SetSprite(UiSprite("Plate"));
        plate->color = Color::FromHex("#FFFFFF");
        // A part seated on the plate: 5 units in front of the UI camera, the plate's at 10.
        glm::vec3 at = ui->ScreenToWorldPoint({kW / 2.0f, 60, 5});
        onPlate = Mesh("Seated", at, {0.6f, 0.6f, 0.6f}, seated, uiLayer);

        Canvas* hud = uitest::MakeCanvas("Hud", 10);
        auto* btnRt = uitest::MakeRect("Button_Play", &hud->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 80});
        button = btnRt->Owner().AddComponent<Image>();
        button->SetSprite(UiSprite("Button_Green"));
        auto* textRt = uitest::MakeRect("Text", &btnRt->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label = textRt->Owner().AddComponent<Text>();
        label->fontSize = 44;
        label->bold = true;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::FromHex("#FFFFFF");
        label->SetText("PLAY");
    }

    MeshRenderer* Mesh(const char* name, glm::vec3 at, glm::vec3 size, Color c, int layer) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(MeshDescription{Primitive::Box(size)});
        r->color = c;
        return r;
    }
};

std::unique_ptr<GlBackend> MakeGl(std::string* why) {
    return GlBackend::Create({.width = kW, .height = kH, .hidden = true, .vsync = false}, why);
}

#define SKIP_WITHOUT_GL(ok, why)                                                                \
    if (!(ok)) {                                                                                \
        if (std::getenv("PILEPLATE_REQUIRE_GL")) FAIL() << "no GL where one is required: " << why; \
        GTEST_SKIP() << "no GL display: " << why;                                               \
    }

}  // namespace

TEST(GlHost, BoardPartsOutlineSeatedPartAndButtonLabelShow) {
    engine::testing::TestWorld world;
    world.GetEngine().GetPlatform().SetScreenSize(kW, kH);
    std::string why;
    auto backend = MakeGl(&why);
    SKIP_WITHOUT_GL(backend, why);
    GlBackend* gl = backend.get();
    world.GetEngine().Module<RenderModule>().SetBackend(std::move(backend));
    UiRenderer::Get();
    DeskScene s;
    s.Build();
    ASSERT_TRUE(s.plate->GetSprite() && s.button->GetSprite()) << "content/UI.json lacks Plate or Button_Green";
    world.Step();
    world.Step();
    if (const char* dir = std::getenv("PILEPLATE_SHOT_DIR")) gl->SavePng(std::filesystem::path(dir) / "gl_host.png");

    auto at = [&](const Camera* cam, MeshRenderer* r) {
        glm::vec3 p = cam->WorldToScreenPoint(r->GetTransform().Position());
        return gl->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The part against the board.
    Color partPx = at(s.main, s.free), boardPx = gl->PixelAt(kW / 2 - 60, kH / 2 + 100);
    EXPECT_GT(partPx.b, partPx.r + 0.2f) << partPx.ToHex();
    EXPECT_GT(boardPx.r, boardPx.b + 0.1f) << boardPx.ToHex();
    // The ring round the held part: walk left from its centre to find ring pixels before the
    // board; the free part has none.
    auto ringLeftOf = [&](MeshRenderer* r) {
        glm::vec3 p = s.main->WorldToScreenPoint(r->GetTransform().Position());
        int n = 0;
        for (int x = static_cast<int>(p.x); x > static_cast<int>(p.x) - 60 && x >= 0; --x)
            if (Near(gl->PixelAt(x, static_cast<int>(p.y)), s.ring, 0.12f)) ++n;
        return n;
    };
    EXPECT_GE(ringLeftOf(s.held), 3);
    EXPECT_EQ(ringLeftOf(s.free), 0);
    // The seated part is drawn in front of its plate; the plate shows round it.
    Color seatedPx = at(s.ui, s.onPlate);
    EXPECT_GT(seatedPx.r, seatedPx.g + 0.3f) << seatedPx.ToHex();
    Color plateRim = gl->PixelAt(kW / 2 - 45, 60);
    EXPECT_GT(plateRim.g, 0.6f) << plateRim.ToHex();
    EXPECT_GT(plateRim.b, 0.6f) << plateRim.ToHex();
    // The button: green from its atlas image, with white letters across its middle row.
    int row = kH - 20 - 40, white = 0, green = 0;
    for (int x = kW / 2 - 90; x < kW / 2 + 90; ++x) {
        Color c = gl->PixelAt(x, row);
        if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        if (c.g > c.r + 0.2f && c.g > c.b + 0.2f) ++green;
    }
    EXPECT_GE(white, 10);
    EXPECT_GE(green, 40);
    EXPECT_EQ(gl->ErrorCount(), 0);
}

TEST(GlHost, TheWindowHostPlaysFramesAndWritesTheScreenshot) {
    engine::testing::TestWorld world;
    std::string why;
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "pileplate_window_host.png";
    if (const char* dir = std::getenv("PILEPLATE_SHOT_DIR")) shot = std::filesystem::path(dir) / "window_host.png";
    std::filesystem::remove(shot);
    WindowHostOptions o;
    o.width = kW;
    o.height = kH;
    o.frames = 3;
    o.fixedDt = 1.0 / 60;
    o.screenshot = shot;
    auto host = WindowHost::Create(world.GetEngine(), o, &why);
    SKIP_WITHOUT_GL(host, why);
    // The platform's screen follows the drawable.
    EXPECT_EQ(world.GetEngine().GetPlatform().ScreenWidth(), host->Backend().DrawableSize().x);
    DeskScene s;
    s.Build();
    EXPECT_EQ(host->Run(), 0);
    RgbaImage img = LoadImageFile(shot);
    ASSERT_FALSE(img.Empty()) << shot;
    EXPECT_EQ(img.width, host->Backend().DrawableSize().x);
    // Rows from the top: the button near the top is green, the board in the middle brown.
    glm::u8vec4 top = img.At(img.width / 2 - 80, 60), mid = img.At(img.width / 2 - 60, img.height / 2 - 100);
    EXPECT_GT(top.g, top.r + 40);
    EXPECT_GT(mid.r, mid.b + 20);
}

TEST(GlHost, WindowPointsMapToDrawablePixelsFromTheBottomLeft) {
    // A window of 270x480 points drawn at twice the pixels (high DPI).
    EXPECT_EQ(WindowHost::ToScreenPoint({0, 0}, {270, 480}, {540, 960}), glm::vec2(1, 959));
    EXPECT_EQ(WindowHost::ToScreenPoint({269, 479}, {270, 480}, {540, 960}), glm::vec2(539, 1));
    EXPECT_EQ(WindowHost::ToScreenPoint({10, 20}, {540, 960}, {540, 960}), glm::vec2(10.5f, 939.5f));
}

TEST(GlHost, TheGameAreaKeepsAPhonesUprightShapeAtAnyWindowShape) {
    struct Case {
        glm::ivec2 drawable;
        glm::ivec4 area;
    };
    const std::vector<Case> cases = {
        {{540, 960}, {0, 0, 540, 960}},      // 9:16, the reference phone
        {{540, 1170}, {0, 0, 540, 1170}},    // a tall phone
        {{1080, 2400}, {0, 0, 1080, 2400}},  // 9:20
        {{960, 540}, {328, 0, 304, 540}},    // landscape: bars left and right
        {{1920, 1080}, {656, 0, 608, 1080}},
        {{540, 540}, {118, 0, 304, 540}},
        {{300, 1000}, {0, 150, 300, 700}},   // narrower than any phone: bars above and below
        {{1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawable.x) + "x" + std::to_string(c.drawable.y));
        EXPECT_EQ(WindowHost::GameArea(c.drawable), c.area);
    }
    // Window points land in the game area: the middle of a landscape window is the area's.
    EXPECT_EQ(WindowHost::ToScreenPoint({480, 270}, {960, 540}, {960, 540}), glm::vec2(152.5f, 269.5f));
    // The same window at twice the pixels.
    EXPECT_EQ(WindowHost::ToScreenPoint({240, 135}, {480, 270}, {960, 540}), glm::vec2(153, 269));
    // A point on the left bar lies left of the game area.
    EXPECT_LT(WindowHost::ToScreenPoint({10, 270}, {960, 540}, {960, 540}).x, 0.0f);
}

TEST(GlHost, ALandscapeWindowShowsTheGameUprightBetweenBarsAndTheMouseMapsIntoIt) {
    engine::testing::TestWorld world;
    std::string why;
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "pileplate_window_landscape.png";
    if (const char* dir = std::getenv("PILEPLATE_SHOT_DIR")) shot = std::filesystem::path(dir) / "window_landscape.png";
    std::filesystem::remove(shot);
    WindowHostOptions o;
    o.width = kH;
    o.height = kW;
    o.hidden = true;
    o.frames = 3;
    o.fixedDt = 1.0 / 60;
    o.screenshot = shot;
    auto host = WindowHost::Create(world.GetEngine(), o, &why);
    SKIP_WITHOUT_GL(host, why);
    glm::ivec2 d = host->Backend().DrawableSize();
    glm::ivec4 area = WindowHost::GameArea(d);
    ASSERT_LT(area.z, d.x);
    Platform& platform = world.GetEngine().GetPlatform();
    EXPECT_EQ(glm::ivec2(platform.ScreenWidth(), platform.ScreenHeight()), glm::ivec2(area.z, area.w));
    EXPECT_EQ(platform.SafeArea(), (ScreenRect{0, 0, static_cast<float>(area.z), static_cast<float>(area.w)}));
    DeskScene s;
    s.Build();
    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(host->Backend().FrameSize(), glm::ivec2(area.z, area.w));

    // The picture is the window's: black bars left and right, the board upright between them.
    RgbaImage img = LoadImageFile(shot);
    ASSERT_FALSE(img.Empty()) << shot;
    ASSERT_EQ(glm::ivec2(img.width, img.height), d);
    for (int x : {1, area.x - 2, area.x + area.z + 1, d.x - 2}) {
        glm::u8vec4 bar = img.At(x, d.y / 2);
        EXPECT_LT(bar.r + bar.g + bar.b, 10) << "x " << x;
    }
    glm::u8vec4 mid = img.At(area.x + area.z / 2, d.y / 2);
    EXPECT_GT(mid.r, mid.b + 20);  // the brown board

    int ww = 0, wh = 0;
    engine::SdlLibrary::Get().GetWindowSize(host->Backend().Window(), &ww, &wh);
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        host->HandleEvent(e);
    };
    Input& in = Input::Get();
    // A press on a bar is nobody's.
    mouse(SDL_MOUSEBUTTONDOWN, 2, wh / 2);
    world.Step();
    EXPECT_FALSE(in.PointerWentDown());
    mouse(SDL_MOUSEBUTTONUP, 2, wh / 2);
    world.Step();
    EXPECT_FALSE(in.PointerWentUp());
    // A press in the middle of the window is the middle of the game's screen.
    mouse(SDL_MOUSEBUTTONDOWN, ww / 2, wh / 2);
    world.Step();
    EXPECT_TRUE(in.PointerWentDown());
    glm::vec2 at = in.PointerPosition();
    EXPECT_NEAR(at.x, area.z / 2.0f, 1.5f);
    EXPECT_NEAR(at.y, area.w / 2.0f, 1.5f);
    // Dragged onto the left bar and let go there: the finger stays at the game's left edge.
    mouse(SDL_MOUSEMOTION, 0, wh / 2);
    mouse(SDL_MOUSEBUTTONUP, 0, wh / 2);
    world.Step();
    EXPECT_TRUE(in.PointerWentUp());
    EXPECT_FLOAT_EQ(in.PointerPosition().x, 0.5f);
}

TEST(GlHost, WebPagesGoToTheDesktopsOpenerOrTheirAddressShows) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pileplate_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string script;  // the opener's body; empty: no opener at all
        bool noticeShows;
    };
    const std::vector<Case> cases = {
        {"opens", "exit 0", false},
        {"no browser set up", "exit 3", true},
        {"no opener", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        WindowHostOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.browser = dir / (std::string("opener_") + (c.script.empty() ? "missing" : c.script.substr(5)));
        std::filesystem::path ran = o.browser.string() + ".ran";
        std::filesystem::remove(ran);
        if (!c.script.empty()) {
            std::ofstream(o.browser) << "#!/bin/sh\n: > '" << ran.string() << "'\n" << c.script << "\n";
            std::filesystem::permissions(o.browser, std::filesystem::perms::owner_all);
        }
        std::string why;
        auto host = WindowHost::Create(world.GetEngine(), o, &why);
        SKIP_WITHOUT_GL(host, why);
        const std::string url = "https://pileplate.example.com/terms";
        world.GetEngine().GetPlatform().OpenURL(url);
        EXPECT_EQ(world.GetEngine().GetPlatform().OpenedUrls(), std::vector<std::string>{url});  // still recorded
        NoticeOverlay& notice = world.GetEngine().Module<NoticeOverlay>();
        // The opener ends at once; the host looks at it every frame (a few more after it ran).
        for (int i = 0, after = 0; i < 4000 && !notice.Showing() && after < 40; ++i) {
            host->Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (c.script.empty() || std::filesystem::exists(ran)) ++after;
        }
        EXPECT_EQ(notice.Showing(), c.noticeShows);
        if (c.noticeShows) {
            EXPECT_EQ(notice.Body(), url);
            GameObject* body = world.GetEngine().FindObject("NoticeOverlay/Notice/Card/Text_Body");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetComponent<Text>()->GetText(), url);
            // It closes by itself.
            for (int i = 0; i < 60 * 7; ++i) host->Frame(1.0 / 60);
            EXPECT_FALSE(notice.Showing());
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(GlHost, HeadlessScreenshotsNeedGlOrSayWhy) {
    engine::testing::TestWorld world;
    world.GetEngine().GetPlatform().SetScreenSize(kW, kH);
    DeskScene s;
    s.Build();
    world.Step();
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "pileplate_headless_shot.png";
    std::filesystem::remove(shot);
    std::string why;
    bool ok = SaveScreenshot(world.GetEngine(), shot, &why);
    // The null renderer is back afterwards either way.
    EXPECT_NE(world.GetEngine().Module<RenderModule>().BackendAs<NullBackend>(), nullptr);
    std::string probe;
    if (!MakeGl(&probe)) {
        EXPECT_FALSE(ok);
        EXPECT_NE(why.find("no GL"), std::string::npos) << why;
        EXPECT_FALSE(std::filesystem::exists(shot));
        return;
    }
    ASSERT_TRUE(ok) << why;
    RgbaImage img = LoadImageFile(shot);
    ASSERT_EQ(img.width, kW);
    glm::u8vec4 mid = img.At(kW / 2 - 60, kH / 2 - 100);
    EXPECT_GT(mid.r, mid.b + 20);
    world.Step();  // frames go on headless
}

TEST(GlHost, PartIconsAreRenderedFromTheirMeshesOrPlaceholdersHeadless) {
    engine::testing::TestWorld world;
    world.GetEngine().GetPlatform().SetScreenSize(kW, kH);
    GameObject* root = GameObject::Create("P_Test");
    root->GetTransform().SetPosition({20, 5, 3});  // icons are about the part, not where it lies
    GameObject* model = GameObject::Create("Model", &root->GetTransform());
    auto* r = model->AddComponent<MeshRenderer>();
    r->SetMesh(MeshDescription{Primitive::Box({1, 0.4f, 2})});
    r->color = Color::FromHex("#30A050");
    auto meshes = CollectIconMeshes(*root);
    ASSERT_EQ(meshes.size(), 1u);

    // Headless: a placeholder disk of the part's colour.
    RgbaImage placeholder = RenderIcon(world.GetEngine().Module<RenderModule>().Backend(), meshes, 64);
    ASSERT_EQ(placeholder.width, 64);
    EXPECT_GT(placeholder.At(32, 32).g, placeholder.At(32, 32).r + 60);

    std::string why;
    auto backend = MakeGl(&why);
    SKIP_WITHOUT_GL(backend, why);
    GlBackend* gl = backend.get();
    world.GetEngine().Module<RenderModule>().SetBackend(std::move(backend));
    world.Step();
    RgbaImage icon = RenderIcon(*gl, meshes, 96);
    ASSERT_EQ(icon.width, 96);
    EXPECT_EQ(icon.At(1, 1).a, 0);  // transparent round the part
    glm::u8vec4 mid = icon.At(48, 48);
    EXPECT_EQ(mid.a, 255);
    EXPECT_GT(mid.g, mid.r + 30);
    // The frame after still has the screen's size.
    world.Step();
    EXPECT_EQ(gl->FrameSize(), glm::ivec2(kW, kH));
    if (const char* dir = std::getenv("PILEPLATE_SHOT_DIR")) WritePng(std::filesystem::path(dir) / "icon.png", 96, 96, icon.pixels.data());
}

TEST(GlHost, MouseAndKeysReachTheEngineAsTouchBackAndShake) {
    engine::testing::TestWorld world;
    WindowHostOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    std::string why;
    auto host = WindowHost::Create(world.GetEngine(), o, &why);
    SKIP_WITHOUT_GL(host, why);
    glm::ivec2 d = host->Backend().DrawableSize();
    int ww = 0, wh = 0;
    engine::SdlLibrary::Get().GetWindowSize(host->Backend().Window(), &ww, &wh);
    glm::vec2 expected = WindowHost::ToScreenPoint({10, 20}, {ww, wh}, d);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    host->HandleEvent(e);
    SDL_Event right = e;
    right.button.button = SDL_BUTTON_RIGHT;  // not the primary touch
    host->HandleEvent(right);
    world.Step();
    Input& in = Input::Get();
    EXPECT_TRUE(in.PointerWentDown());
    EXPECT_EQ(in.PointerPosition(), expected);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    host->HandleEvent(move);
    SDL_Event up = e;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 30;
    up.button.y = 40;
    host->HandleEvent(up);
    world.Step();
    EXPECT_EQ(in.PointerPosition(), WindowHost::ToScreenPoint({30, 40}, {ww, wh}, d));
    EXPECT_TRUE(in.PointerWentUp());

    struct Key {
        SDL_Keycode key;
        bool back, shake;
    };
    for (Key k : {Key{SDLK_ESCAPE, true, false}, Key{SDLK_BACKSPACE, true, false}, Key{SDLK_s, false, true},
                  Key{SDLK_a, false, false}}) {
        SDL_Event kd{};
        kd.type = SDL_KEYDOWN;
        kd.key.keysym.sym = k.key;
        host->HandleEvent(kd);
        world.Step();
        EXPECT_EQ(in.BackKeyPressed(), k.back) << k.key;
        EXPECT_EQ(in.Acceleration() == glm::vec3(0, 3, -1), k.shake) << k.key;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    host->HandleEvent(quit);
    EXPECT_TRUE(host->QuitRequested());
}
