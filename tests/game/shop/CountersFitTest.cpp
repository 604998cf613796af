// The numbers the game writes into its counters and shop tiles are drawn whole inside their
// frames: seven-digit counts, prices and amounts, in every language the game ships, on the
// lobby, both shops and the in-game screen. The drawn glyphs are measured against the text's
// rectangle: every character drawn, every glyph and line inside the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Constants.h"
#include "game/Manager/UserManager.h"
#include "game/UI/InGame/UIInGameWindow.h"
#include "game/UI/OutGame/UIHeartShopPopup.h"
#include "game/UI/OutGame/UILobbyWindow.h"
#include "game/UI/OutGame/UIShopPopup.h"

using namespace game;

namespace {

constexpr int kSevenDigits = 9999999;

// Every product costs and grants seven digits, so each tile writes its longest price and amount.
void SevenDigitProducts(const std::filesystem::path& content) {
    auto products = apptest::ReadJson(content / "json/Product.json");
    for (auto& row : products) {
        row["Price"] = kSevenDigits;
        for (auto& count : row["ItemCounts"]) count = kSevenDigits;
    }
    apptest::WriteJson(content / "json/Product.json", products);
}

// Why the drawn text of `text` is not whole inside its rectangle; "" when it is.
std::string DrawnOutsideFrame(const engine::Text& text) {
    const std::string& s = text.GetText();
    std::size_t visible = 0;
    for (char32_t c : engine::DecodeUtf8(s)) visible += c != U' ' && c != U'\t' && c != U'\n';
    const engine::TextLayout& l = text.Layout();
    const engine::UiRect r = text.GetRectTransform()->Rect();
    const float slack = 0.5f;
    if (l.glyphs.size() != visible)
        return "draws " + std::to_string(l.glyphs.size()) + " of the " + std::to_string(visible) + " characters";
    for (const engine::TextGlyph& g : l.glyphs)
        if (g.box.x < r.x - slack || g.box.x + g.box.width > r.x + r.width + slack)
            return "a glyph reaches past the frame's side";
    for (const engine::TextLine& line : l.lines)
        if (line.top > r.y + r.height + slack || line.top - line.height < r.y - slack)
            return "a line reaches past the frame's top or bottom";
    return {};
}

// Checks every shown text under the objects of `screen` whose names start with one of `roots`.
int ExpectTextsWhole(engine::Component* screen, const std::vector<std::string>& roots, const std::string& where) {
    engine::Canvas::ForceUpdateCanvases();
    int checked = 0;
    for (engine::Text* text : screen->Owner().GetComponentsInChildren<engine::Text>(false)) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
        bool under = false;
        for (engine::Transform* t = &text->GetTransform(); t && !under; t = t->Parent())
            for (const std::string& root : roots) under = under || t->Owner().Name().rfind(root, 0) == 0;
        if (!under) continue;
        ++checked;
        std::string path = text->Owner().Name();
        for (engine::Transform* t = text->GetTransform().Parent(); t && t != &screen->GetTransform(); t = t->Parent())
            path = t->Owner().Name() + "/" + path;
        std::string why = DrawnOutsideFrame(*text);
        EXPECT_EQ(why, "") << where << ": " << path << " \"" << text->GetText() << "\"";
    }
    return checked;
}

}  // namespace

TEST(CountersFit, SevenDigitCountsPricesAndAmountsDrawWholeInEveryLanguage) {
    struct Language {
        const char* name;
        engine::SystemLanguage device;
    };
    const Language languages[] = {{"English", engine::SystemLanguage::English},
                                  {"Portuguese", engine::SystemLanguage::Portuguese},
                                  {"Korean", engine::SystemLanguage::Korean}};
    const std::vector<std::string> counters{"UIResources_"};
    const std::vector<std::string> countersAndTiles{"UIResources_", "UIShopItem_"};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        apptest::GameWorld game([&](const std::filesystem::path& content) {
            SevenDigitProducts(content);
            engine::Engine::Current().GetPlatform().SetLanguage(language.device);
        });
        ASSERT_TRUE(game.RunUntilContentLoaded());
        UserManager* user = UserManager::Instance();
        user->AgreeTermsOfService();
        ASSERT_TRUE(game.AnswerConsent());
        UIManager* ui = UIManager::Instance();
        ASSERT_TRUE(game.world.RunUntil([&] { return ui->GetUI<UILobbyWindow>(std::string(UIName::LOBBY)); }, 5));
        auto* lobby = ui->GetUI<UILobbyWindow>(std::string(UIName::LOBBY));
        auto setCount = [&](int item, int count) { user->AddItemCount(item, count - user->GetItemCount(item)); };

        // Three hearts: the heart counter counts down beside its count.
        setCount(ItemName::HEART, 3);
        setCount(ItemName::GOLD, kSevenDigits);
        // Hearts: count, countdown, plus; gold: count, plus (no countdown).
        EXPECT_EQ(ExpectTextsWhole(lobby, counters, "lobby, hearts counting down"), 5);
        setCount(ItemName::HEART, kSevenDigits);
        EXPECT_EQ(ExpectTextsWhole(lobby, counters, "lobby"), 5);

        ui->RequestPushUI(std::string(UIName::SHOP));
        game.world.RunFrames(2);  // the tiles fill themselves when first active
        auto* shop = ui->GetUI<UIShopPopup>(std::string(UIName::SHOP));
        ASSERT_NE(shop, nullptr);
        EXPECT_GE(ExpectTextsWhole(shop, countersAndTiles, "gold shop"), 8);
        shop->Close();

        ui->RequestPushUI(std::string(UIName::HEART_SHOP));
        game.world.RunFrames(2);
        auto* heartShop = ui->GetUI<UIHeartShopPopup>(std::string(UIName::HEART_SHOP));
        ASSERT_NE(heartShop, nullptr);
        EXPECT_GE(ExpectTextsWhole(heartShop, countersAndTiles, "heart shop"), 4);
        heartShop->Close();

        lobby->mButton_Play->Click();
        // The in-game screen shows its content once the stage has started.
        UIInGameWindow* window = nullptr;
        ASSERT_TRUE(game.world.RunUntil([&] {
            window = ui->GetUI<UIInGameWindow>(std::string(UIName::INGAME));
            engine::Transform* counter = window ? window->GetTransform().FindDeep("UIResources_Gold") : nullptr;
            return counter && counter->Owner().ActiveInHierarchy();
        }, 15));
        game.world.RunFrames(2);
        EXPECT_EQ(ExpectTextsWhole(window, {"UIResources_Gold"}, "in-game screen"), 2);  // count, plus
    }
}
