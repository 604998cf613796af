// Everything the game ships loads cleanly and every cross-reference between tables holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/Files.h"
#include "game/Constants.h"
#include "game/Data/SheetContainer.h"

using namespace game;

namespace {
// The content root is a path fixed at compile time, so these tests read the real content folder
// and not a temporary one.
std::filesystem::path Content() { return PILEPLATE_DEFAULT_CONTENT_DIR; }

// Bakes a fresh container from the files on disk before each test, so no rows, error lines or
// result carry over from one test to the next. Tests that look inside the tables first assert on
// the result, because the checks after that dereference tables and rows directly.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        sheets = std::make_unique<SheetContainer>([this](const std::string& line) { errors.push_back(line); });
        result = sheets->Bake(
            [](const std::string& address) {
                auto text = engine::ReadFile(Content() / address);
                // Throwing keeps a missing document distinct from an empty one, and the message
                // carries the address that could not be read.
                if (!text) throw std::runtime_error("missing " + address);
                return *text;
            },
            &SheetContainer::DocumentAddress);
    }
    std::unique_ptr<SheetContainer> sheets;
    std::vector<std::string> errors;
    engine::LoadResult result;
};
}  // namespace

TEST_F(ShippedContent, EveryTableLoadsWithoutErrors) {
    EXPECT_TRUE(result.Ok()) << result.Summary();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(sheets->MissingTables().empty());
}

TEST_F(ShippedContent, StagesAreContiguousAndPlayable) {
    ASSERT_TRUE(result.Ok()) << result.Summary();
    const auto& stages = *sheets->StageInfo();
    ASSERT_GE(stages.Count(), 30);
    for (int i = 0; i < stages.Count(); ++i) {
        const auto& row = stages.At(i);
        // Checks order as well as gaps: the row at index 0 must have the id "1" and the row at
        // index 29 the id "30". Ids are text, hence the conversion.
        EXPECT_EQ(row.Id, std::to_string(i + 1)) << "stage ids run from 1 without gaps";
        EXPECT_GT(row.Time, 0) << row.Id;
        ASSERT_GE(row.MaxPhase(), 1) << row.Id;
        for (const auto& phase : row.Arr) {
            const AssemblyGoalInfoRow* goal = nullptr;
            // Fills goal, which the part checks below dereference. The assertion is fatal so that
            // a missing row ends the test instead of leading to a null pointer.
            ASSERT_TRUE(sheets->AssemblyGoalInfo()->TryGetValue(phase.ConditionID, goal))
                << "stage " << row.Id << " goal " << phase.ConditionID;
            // The same id is looked up in two tables: a phase's goal needs an assembly row and
            // also a part row of its own.
            EXPECT_TRUE(sheets->PartInfo()->Contains(phase.ConditionID)) << phase.ConditionID;
            EXPECT_GT(phase.ConditionValue, 0);
            // The two lists are parallel, and the loop below indexes PartValues by positions of
            // PartIDs. Unequal lengths have to stop the test before that.
            ASSERT_EQ(phase.PartIDs.size(), phase.PartValues.size());
            // Enough of every goal part to finish the phase.
            for (const auto& part : goal->PartIDs) {
                int needed = 0;
                // A goal may list a part more than once, so occurrences are counted and then
                // multiplied by the number of assemblies asked for. With parts A, B, A and a
                // ConditionValue of 3, A needs 2 * 3 = 6 and B needs 3.
                for (const auto& p : goal->PartIDs) needed += p == part;
                needed *= phase.ConditionValue;
                int spawned = 0;
                // Amounts are summed because a phase may name the same part in several entries: 4
                // and 2 of A together meet a need of 6.
                for (std::size_t k = 0; k < phase.PartIDs.size(); ++k)
                    if (phase.PartIDs[k] == part) spawned += phase.PartValues[k];
                EXPECT_GE(spawned, needed) << "stage " << row.Id << " part " << part;
            }
            // The loop above looks only at goal parts. This one also covers parts a phase spawns
            // that its goal does not use.
            for (const auto& part : phase.PartIDs) EXPECT_TRUE(sheets->PartInfo()->Contains(part)) << part;
        }
    }
}

TEST_F(ShippedContent, AssembliesProductsItemsMissionsAndScreensReferToRealRows) {
    ASSERT_TRUE(result.Ok()) << result.Summary();
    // A set, so a part shared by several assemblies counts once towards the minimum of distinct
    // parts checked below.
    std::set<std::string> parts;
    for (const auto& a : *sheets->AssemblyGoalInfo()) {
        // Counts entries, not distinct parts, so a part listed twice counts twice here.
        EXPECT_GE(a.PartIDs.size(), 3u) << a.Id;
        for (const auto& p : a.PartIDs) {
            EXPECT_TRUE(sheets->PartInfo()->Contains(p)) << p;
            parts.insert(p);
        }
    }
    EXPECT_GE(sheets->AssemblyGoalInfo()->Count(), 12);
    EXPECT_GE(parts.size(), 24u);
    for (const auto& p : *sheets->PartInfo()) {
        EXPECT_FALSE(p.PrefabPath.empty()) << p.Id;
        EXPECT_FALSE(p.IconPath.empty()) << p.Id;
    }
    // These ids are constants in code, so no other table would reveal that one of their rows is
    // missing.
    for (int id : {ItemName::HEART, ItemName::GOLD, ItemName::ITEM_FLIPPER, ItemName::ITEM_TIMER,
                   ItemName::ITEM_DISHCOVER, ItemName::REMOVE_ADS})
        EXPECT_TRUE(sheets->Item()->Contains(id)) << id;
    for (const auto& product : *sheets->Product()) {
        ASSERT_EQ(product.ItemIds.size(), product.ItemCounts.size()) << product.Id;
        for (int item : product.ItemIds) EXPECT_TRUE(sheets->Item()->Contains(item)) << product.Id;
    }
    EXPECT_TRUE(sheets->RechargeItem()->Contains(ItemName::HEART));
    for (const auto& r : *sheets->RechargeItem()) {
        // Recharge rows are keyed by item id, so the row's own id must exist in the item table.
        EXPECT_TRUE(sheets->Item()->Contains(r.Id));
        EXPECT_GT(r.MaxCount, 0);
        EXPECT_GT(r.RechargeTime, 0);
    }
    // With an empty table the loop below would pass without checking anything.
    ASSERT_GE(sheets->Mission()->Count(), 1);
    for (const auto& m : *sheets->Mission()) EXPECT_TRUE(sheets->Item()->Contains(m.RewardItemId)) << m.Id;
    for (std::string_view name : {UIName::TITLE, UIName::LOBBY, UIName::INGAME, UIName::STAGE_CLEAR, UIName::STAGE_FAIL,
                             UIName::STAGE_CONTINUE, UIName::STAGE_PAUSE, UIName::STAGE_GIVE_UP,
                             UIName::TEMERS_OF_SERVICE, UIName::SHOP, UIName::HEART_SHOP, UIName::SETTING})
        EXPECT_TRUE(sheets->UI()->UIDic.count(std::string(name))) << name;
}

#include <functional>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestWorld.h"
#include "game/Data/CustomRuntimeSettings.h"
#include "game/Game.h"

namespace {
// Every Localization key and every "Atlas/Sprite" name a template document uses.
void CollectTemplateRefs(const nlohmann::json& node, std::set<std::string>& keys, std::set<std::string>& sprites) {
    // Walks the whole tree depth first and adds to the two sets, so one pair of sets can gather
    // names from many documents. Scalars match neither branch and end the recursion.
    if (node.is_object()) {
        if (node.value("type", "") == "Localization" && node.contains("localizationKey"))
            keys.insert(node["localizationKey"].get<std::string>());
        // A sprite value that is not a string adds no name here, but the loop below still descends
        // into it if it is an object or array.
        if (node.contains("sprite") && node["sprite"].is_string()) sprites.insert(node["sprite"].get<std::string>());
        for (auto& [k, v] : node.items()) CollectTemplateRefs(v, keys, sprites);
    } else if (node.is_array()) {
        for (auto& v : node) CollectTemplateRefs(v, keys, sprites);
    }
}
}  // namespace

TEST_F(ShippedContent, TemplatesScenesAtlasesSettingsAndTextsResolve) {
    ASSERT_TRUE(result.Ok()) << result.Summary();
    engine::testing::TestWorld world;
    game::RegisterGame();
    auto& store = engine::AssetStore::Get();
    // Seeding the set sends these two keys through the same language checks as the keys found in
    // documents.
    std::set<std::string> keys = {"App_Title", "UI_TermsOfService_Desc"};  // used by code
    std::set<std::string> sprites;
    for (const auto& row : *sheets->UI()) {
        std::shared_ptr<const engine::Template> t;
        // Each screen is loaded twice: as a template, to show that it builds without throwing, and
        // then as plain JSON, which gives the tree to search for names.
        EXPECT_NO_THROW(t = store.Load<engine::Template>(row.AssetPath)) << row.Id;
        auto doc = store.Load<engine::JsonDocument>(row.AssetPath);
        CollectTemplateRefs(doc->root, keys, sprites);
    }
    for (const char* scene : {"Title", "OutGame"}) {
        EXPECT_TRUE(world.GetEngine().Scenes().Exists(scene)) << scene;
        auto doc = store.Load<engine::JsonDocument>(std::string("scenes/") + scene);
        CollectTemplateRefs(doc->root, keys, sprites);
    }
    for (const auto& key : keys) {
        const LocalizationRow* row = nullptr;
        // Fatal, because the row is dereferenced next. The first key without a row therefore ends
        // the test.
        ASSERT_TRUE(sheets->Localization()->TryGetValue(key, row)) << "missing text " << key;
        EXPECT_FALSE(row->ENG.empty()) << key;
        EXPECT_FALSE(row->PT_BR.empty()) << key;
        EXPECT_FALSE(row->KOR.empty()) << key;
    }
    auto icon = store.Load<engine::SpriteAtlas>("Icon");
    auto ui = store.Load<engine::SpriteAtlas>("UI");
    for (const auto& p : *sheets->PartInfo()) EXPECT_TRUE(icon->GetSprite(p.IconPath)) << p.IconPath;
    for (const auto& i : *sheets->Item()) EXPECT_TRUE(icon->GetSprite(i.Sprite)) << i.Sprite;
    for (const auto& s : sprites) {
        // Splits at the last slash, so "A/B/c" means sprite "c" in atlas "A/B". Without a slash,
        // rfind gives npos, npos + 1 wraps to 0, and the whole name serves as both atlas and
        // sprite.
        auto slash = s.rfind('/');
        auto atlas = store.Load<engine::SpriteAtlas>(s.substr(0, slash));
        EXPECT_TRUE(atlas->GetSprite(s.substr(slash + 1))) << s;
    }
    // Every shop tile sells a product of the table, whose granted items and amounts pair up.
    {
        std::vector<std::pair<std::string, int>> tiles;  // screen, product
        // Held in a std::function captured by reference so that the lambda can call itself. The
        // screen name is passed down unchanged, so a tile found deep in a nested template is still
        // reported under the screen that shows it.
        std::function<void(const std::string&, const nlohmann::json&)> walk = [&](const std::string& screen, const nlohmann::json& node) {
            if (node.is_object()) {
                // A tile without a product id is recorded as 0 and then has to pass the same table
                // lookup as the others.
                if (node.value("type", "") == "UIShopItem") tiles.emplace_back(screen, node.value("mProductID", 0));
                // Follows references into other documents, which CollectTemplateRefs does not do.
                // The handle returned by Load lives until the nested walk returns. The recursion
                // ends only as long as templates do not refer back to each other in a circle.
                if (node.contains("template") && node["template"].is_string())
                    walk(screen, store.Load<engine::JsonDocument>(node["template"].get<std::string>())->root);
                for (auto& [k, v] : node.items()) walk(screen, v);
            } else if (node.is_array()) {
                for (auto& v : node) walk(screen, v);
            }
        };
        for (const auto& row : *sheets->UI()) walk(row.Id, store.Load<engine::JsonDocument>(row.AssetPath)->root);
        // Guards the loop below, which would pass without a single check if no tile were found.
        EXPECT_FALSE(tiles.empty());
        for (const auto& [screen, id] : tiles) {
            const ProductSheet::Row* product = nullptr;
            ASSERT_TRUE(sheets->Product()->TryGetValue(id, product)) << screen << " sells product " << id;
            EXPECT_EQ(product->ItemIds.size(), product->ItemCounts.size()) << id;
        }
    }
    auto settingsDoc = store.Load<engine::JsonDocument>("settings/CustomRuntimeSettings");
    game::CustomRuntimeSettings settings;
    EXPECT_NO_THROW(settings = game::CustomRuntimeSettings::FromJson(settingsDoc->root, settingsDoc->file));
    // Every phase gives its customer its own avatar sprite.
    int maxPhases = 0;
    for (const auto& s : *sheets->StageInfo()) maxPhases = std::max(maxPhases, s.MaxPhase());
    // The stage with the most phases sets the minimum: if the longest has 5 phases, at least 5
    // avatars are needed.
    EXPECT_GE(settings.AvatarCount, maxPhases);
    for (int n = 1; n <= settings.AvatarCount; ++n) {
        char name[64];
        // Numbers start at 1 and are padded to two digits, so the suffixes run 01, 02 and on to
        // 10. Sprite names in the atlas must use the same padding.
        std::snprintf(name, sizeof name, "%s%02d", settings.AvatarName.c_str(), n);
        EXPECT_TRUE(ui->GetSprite(name)) << name;
    }
}
