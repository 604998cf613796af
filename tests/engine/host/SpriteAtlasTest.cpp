// The sprite painter's atlas: every described sprite gets a rectangle inside the image, no two
// overlap, each has visible pixels; the committed UI atlas matches its descriptions; a sprite
// nobody described is still painted, from its name.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/render/SpriteImages.h"

using namespace engine;

namespace {

std::vector<SpriteDescription> ShippedDescriptions() {
    auto text = ReadFile(std::filesystem::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "sprites/ui_sprites.json");
    if (!text) throw std::runtime_error("no content/sprites/ui_sprites.json");
    return ReadSpriteDescriptions(nlohmann::json::parse(*text));
}

bool AnyOpaque(const RgbaImage& img, glm::ivec4 r) {
    for (int y = r.y; y < r.y + r.w; ++y)
        for (int x = r.x; x < r.x + r.z; ++x)
            if (img.At(x, y).a > 200) return true;
    return false;
}

}  // namespace

TEST(SpriteAtlas, PackedRectsCoverEveryDescribedSprite) {
    auto list = ShippedDescriptions();
    ASSERT_FALSE(list.empty());
    PackedAtlas atlas = PackSpriteAtlas(list);
    ASSERT_EQ(atlas.sprites.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = atlas.sprites[i];
        EXPECT_EQ(e.name, list[i].name);
        EXPECT_EQ(glm::ivec2(e.rect.z, e.rect.w), list[i].size) << e.name;
        EXPECT_GE(e.rect.x, 0);
        EXPECT_GE(e.rect.y, 0);
        EXPECT_LE(e.rect.x + e.rect.z, atlas.image.width) << e.name;
        EXPECT_LE(e.rect.y + e.rect.w, atlas.image.height) << e.name;
        // "Panel_Dim" is see-through by design.
        if (list[i].colour.a > 0.9f) {
            EXPECT_TRUE(AnyOpaque(atlas.image, e.rect)) << e.name;
        }
        for (std::size_t k = 0; k < i; ++k) {
            const auto& o = atlas.sprites[k].rect;
            bool apart = e.rect.x >= o.x + o.z || o.x >= e.rect.x + e.rect.z || e.rect.y >= o.y + o.w ||
                         o.y >= e.rect.y + e.rect.w;
            EXPECT_TRUE(apart) << e.name << " overlaps " << atlas.sprites[k].name;
        }
    }
    // The committed atlas document was made from these descriptions.
    auto doc = ReadFile(std::filesystem::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "UI.json");
    ASSERT_TRUE(doc) << "content/UI.json missing: run ninja paint_sprites";
    EXPECT_EQ(nlohmann::json::parse(*doc), atlas.Document("UI.png")) << "UI.json is stale: run ninja paint_sprites";
    RgbaImage png = LoadImageFile(std::filesystem::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "UI.png");
    EXPECT_EQ(png.width, atlas.image.width);
    EXPECT_EQ(png.height, atlas.image.height);
}

TEST(SpriteAtlas, BadDescriptionsAreRefusedAndUndescribedSpritesGuessed) {
    EXPECT_THROW(ReadSpriteDescriptions(nlohmann::json::parse(R"([{"shape": "circle"}])")), std::runtime_error);
    EXPECT_THROW(ReadSpriteDescriptions(nlohmann::json::parse(R"([{"name": "A", "size": [0, 4]}])")), std::runtime_error);
    EXPECT_THROW(PackSpriteAtlas({{"A", "circle", {}, {8, 8}}, {"A", "rect", {}, {8, 8}}}), std::runtime_error);

    struct Case {
        const char* name;
        const char* shape;
    };
    for (Case c : {Case{"Icon_Heart_Full", "heart"}, Case{"Coin_Small", "coin"}, Case{"Avatar_03", "avatar"},
                   Case{"Button_Play", "button"}, Case{"Loading_Panel", "panel"}, Case{"Icon_Ad", "ad"}}) {
        SpriteDescription d = GuessSpriteDescription(c.name);
        EXPECT_EQ(d.shape, c.shape) << c.name;
        RgbaImage img = PaintSprite(d);
        EXPECT_TRUE(AnyOpaque(img, {0, 0, img.width, img.height})) << c.name;
    }
    // Avatars differ by their number.
    EXPECT_NE(PaintSprite(GuessSpriteDescription("Avatar_01")).pixels,
              PaintSprite(GuessSpriteDescription("Avatar_02")).pixels);
}

// The icons with a silhouette (the heart's two lobes, the plate's round rim, a button's rounded
// corners) are painted whole inside their square: nothing of them touches the image's edge rows,
// where the square would cut them flat, and the heart's lobes still reach up near the top.
TEST(SpriteAtlas, SilhouettesAreNotCutByTheirSquare) {
    auto edgeAlpha = [](const RgbaImage& img, int row) {
        int most = 0;
        for (int x = 0; x < img.width; ++x) most = std::max<int>(most, img.At(x, row).a);
        return most;
    };
    for (const SpriteDescription& d : ShippedDescriptions()) {
        if (d.shape != "heart" && d.shape != "plate") continue;
        SCOPED_TRACE(d.name);
        RgbaImage img = PaintSprite(d);
        EXPECT_LT(edgeAlpha(img, 0), 16) << "the top row";
        EXPECT_LT(edgeAlpha(img, img.height - 1), 16) << "the bottom row";
        if (d.shape == "heart")
            EXPECT_TRUE(AnyOpaque(img, {0, 0, img.width, img.height / 8})) << "the lobes reach the top eighth";
    }
    // A button's face keeps the rim's rounded corners: the corner pixel stays clear.
    for (glm::ivec2 size : {glm::ivec2(128, 128), glm::ivec2(240, 96)}) {
        RgbaImage img = PaintSprite({"Button_Test", "button", Color{1, 1, 1, 1}, size});
        EXPECT_LT(img.At(1, 1).a, 16) << size.x << "x" << size.y;
        EXPECT_LT(img.At(img.width - 2, 1).a, 16) << size.x << "x" << size.y;
        EXPECT_GT(img.At(img.width / 2, 3).a, 200) << size.x << "x" << size.y;
    }
}
