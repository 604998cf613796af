// Loading by address: asynchronous loads, address forms, caching, the built-in asset types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace assettest;
using ::testing::HasSubstr;

namespace {

class AssetStoreTest : public AssetFixture {};

TEST_F(AssetStoreTest, LoadTakesAFrameAndCaches) {
    auto first = Store().LoadTextAsync("text/hello");
    EXPECT_FALSE(first.IsDone()) << "a load finishes no earlier than the next frame";
    world.Step();
    ASSERT_TRUE(first.IsDone());
    auto text = first.Result();
    EXPECT_EQ(*text, "hello, plates\n");

    // Cached: the same asset, and still a frame later.
    auto again = Store().LoadAsync<std::string>("text/hello");
    // The cached asset is not handed over at once, so callers see the same timing whether or not
    // the address was loaded before.
    EXPECT_FALSE(again.IsDone());
    world.Step();
    // Comparing the pointers, not the text, shows that the second load shares the first one's
    // object.
    EXPECT_EQ(again.Result().get(), text.get());
    EXPECT_EQ(Store().Find<std::string>("text/hello").get(), text.get());

    // Released: read again; the holder's copy lives on.
    Store().Release("text/hello");
    // Find looks in the cache without loading, so a released address gives null.
    EXPECT_EQ(Store().Find<std::string>("text/hello"), nullptr);
    auto reread = Store().LoadTextAsync("text/hello");
    Finish(reread);
    // `text` still owns the old string, so the new one cannot have been given the same memory.
    // That makes different pointers proof of a second read.
    EXPECT_NE(reread.Result().get(), text.get());
    EXPECT_EQ(*text, "hello, plates\n");
}

TEST_F(AssetStoreTest, UnknownAddressFailsTheAwaiter) {
    auto task = Store().LoadTemplateAsync("UI/UI_Nowhere");
    // The call itself does not throw for an unknown address. The failure is kept in the task and
    // surfaces one frame later.
    EXPECT_FALSE(task.IsDone());
    world.Step();
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Result rethrows the stored error. It is caught by hand because the message is checked as
        // well as the type.
        task.Result();
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("UI/UI_Nowhere"));
        EXPECT_THAT(e.what(), HasSubstr("no template"));
    }
}

TEST_F(AssetStoreTest, AddressesWithAndWithoutExtension) {
    // The game's address forms: a table with its extension, templates without, and an atlas
    // whose name is also a folder's.
    EXPECT_EQ(Store().Load<JsonDocument>("json/Table.json")->root.size(), 2u);
    EXPECT_EQ(Store().Load<JsonDocument>("json/Table")->root[1]["Name"], "second");
    EXPECT_EQ(Store().Load<Template>("Prefabs/Tree")->Name(), "Tree");
    auto ui = Store().Load<SpriteAtlas>("UI");
    EXPECT_EQ(ui->SpriteCount(), 2);
    EXPECT_EQ(ui->Name(), "UI");
}

TEST_F(AssetStoreTest, SyncTextIsNoneWhenMissing) {
    auto info = Store().LoadText("BuildInfo/BuildInfo");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(nlohmann::json::parse(*info)["BundleVerisonCode"], 45);
    // A missing text gives an empty optional here, where Load throws an AssetError.
    EXPECT_FALSE(Store().LoadText("BuildInfo/Missing").has_value());
}

TEST_F(AssetStoreTest, AtlasesAndClipLists) {
    auto icon = Store().Load<SpriteAtlas>("Icon");
    auto gear = icon->GetSprite("Icon_Gear");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->rect, glm::vec4(64, 0, 64, 32));
    EXPECT_EQ(gear->imagePath, "atlases/Icon.png");
    EXPECT_EQ(gear->atlas, "Icon");
    EXPECT_NE(icon->GetSprite("Icon_Wheel"), nullptr);
    EXPECT_EQ(icon->GetSprite("Icon_Nothing"), nullptr);

    auto sounds = Store().Load<ClipList>("sounds/Sounds");
    ASSERT_EQ(sounds->clips.size(), 2u);
    ASSERT_NE(sounds->Find("Click"), nullptr);
    // Settings of a clip other than its name, such as the volume of "StageStart", are kept in
    // params, which is empty for a clip without them.
    EXPECT_TRUE(sounds->Find("Click")->params.empty());
    EXPECT_EQ(sounds->Find("StageStart")->params["volume"], 0.5);
    EXPECT_EQ(sounds->Find("Nothing"), nullptr);
}

TEST_F(AssetStoreTest, MalformedDocumentNamesFileLineAndPath) {
    std::string msg = LoadError<JsonDocument>("bad/Malformed");
    EXPECT_THAT(msg, HasSubstr("bad/Malformed.json: /children/1/active: malformed JSON at line 2"));
}

// An asset type that exists only in this test, standing for one that another module adds.
struct Recipe {
    std::string dish;
};

TEST_F(AssetStoreTest, OtherModulesRegisterTheirTypes) {
    // The registration outlives the test's world, and a second one throws. The static makes it
    // happen once even when the test is repeated in the same process.
    static bool once = [] {
        AssetStore::RegisterType<Recipe>("recipe", [](const AssetSource& s) {
            auto doc = s.ParseJson();
            // contains() is false for an array as well as for an object without the key. So
            // json/Table, an array, is reported here with the path /Name, before the lookup by key
            // below, which would throw the JSON library's own error.
            if (!doc.contains("Name")) s.Fail("/Name", "missing");
            return std::make_shared<const Recipe>(Recipe{doc["Name"].get<std::string>()});
        });
        return true;
    }();
    (void)once;
    EXPECT_TRUE(AssetStore::IsTypeRegistered<Recipe>());
    EXPECT_THROW(AssetStore::RegisterType<Recipe>("recipe", [](const AssetSource&) {
                     return std::shared_ptr<const Recipe>();
                 }),
                 std::logic_error);
    // json/Table.json is an array: the loader's own error, with file and path.
    EXPECT_THAT(LoadError<Recipe>("json/Table"), HasSubstr("json/Table.json: /Name"));
    auto task = Store().LoadAsync<Recipe>("recipes/Soup");
    Finish(task);
    EXPECT_EQ(task.Result()->dish, "soup");
}

}  // namespace
