// The economy on screen: the resource counters over their life, the shop tiles' sale by
// payment type, the remove-ads tile, late advertisement rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/testing/FakeAdService.h"
#include "engine/ui/RectTransform.h"
#include "game/Constants.h"
#include "game/Manager/ItemRechargeSystem.h"
#include "game/Manager/UserManager.h"
#include "game/UI/OutGame/UIHeartShopPopup.h"
#include "game/UI/OutGame/UILobbyWindow.h"
#include "game/UI/OutGame/UIResources.h"
#include "game/UI/OutGame/UIShopItem.h"
#include "game/UI/OutGame/UIShopPopup.h"

using namespace game;

namespace {

template <class T>
T* Find(engine::Component* screen, const std::string& name) {
    engine::Transform* t = screen ? screen->GetTransform().FindDeep(name) : nullptr;
    return t ? t->Owner().GetComponent<T>() : nullptr;
}

// Two extra products for the edge cases the shipped table does not have.
void AddTestProducts(const std::filesystem::path& content) {
    auto products = apptest::ReadJson(content / "json/Product.json");
    products.push_back({{"Id", 990}, {"Price", 99.5}, {"PaymentType", "Gold"}, {"DisplayStringKey", "Product_Timer"},
                        {"ItemIds", {1002}}, {"ItemCounts", {1}}});
    products.push_back({{"Id", 991}, {"Price", 0}, {"PaymentType", "Free"}, {"DisplayStringKey", "Product_FreeHeart"},
                        {"ItemIds", nlohmann::ordered_json::array()}, {"ItemCounts", nlohmann::ordered_json::array()}});
    apptest::WriteJson(content / "json/Product.json", products);
}

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilContentLoaded());
        User()->AgreeTermsOfService();
        ASSERT_TRUE(game.AnswerConsent());
        ASSERT_TRUE(game.world.RunUntil([] { return UIManager::Instance()->GetUI<UILobbyWindow>("UI_Lobby_Window"); }, 5));
        lobby = UIManager::Instance()->GetUI<UILobbyWindow>("UI_Lobby_Window");
        heart = Find<UIResources>(lobby, "UIResources_Heart");
        gold = Find<UIResources>(lobby, "UIResources_Gold");
        ASSERT_TRUE(heart && gold);
    }
    static UserManager* User() { return UserManager::Instance(); }
    engine::FakeAdService& Ads() { return game.world.Fakes().ads; }
    // The advertisement service started (once) and a rewarded view loaded into its placement.
    std::shared_ptr<engine::FakeFullScreenAd> LoadRewarded() {
        if (Ads().IsInitializePending()) {
            Ads().CompleteInitialize();
            game.world.RunFrames(2);
        }
        auto ad = Ads().CompleteLoad(engine::AdFormat::Rewarded);
        game.world.Step();
        return ad;
    }
    // Plays the view the tile asked for: opened, the reward earned or not, closed.
    void PlayView(engine::FakeFullScreenAd& ad, bool earned) {
        game.world.Step();
        ASSERT_EQ(ad.ShowCount(), 1);
        ad.FireOpened();
        game.world.Step();
        if (earned) ad.FireReward();
        ad.FireClosed();
        game.world.RunFrames(3);
    }
    static Timer* HeartTimer() { return User()->ItemRechargeSystem().GetTimer(ItemName::HEART); }
    static void SetCount(int item, int count) { User()->AddItemCount(item, count - User()->GetItemCount(item)); }
    std::string HeartTimerText() const { return heart->mText_Timer->GetText(); }
    // The lobby goes to the pool and comes back, as around a stage.
    void ReopenLobby() {
        UIManager::Instance()->RequestPopUI(lobby);
        UIManager::Instance()->RequestPushUI(std::string(UIName::LOBBY));
    }
    template <class Popup>
    Popup* Open(std::string_view name) {
        UIManager::Instance()->RequestPushUI(std::string(name));
        return UIManager::Instance()->GetUI<Popup>(std::string(name));
    }

    apptest::GameWorld game{AddTestProducts};
    UILobbyWindow* lobby = nullptr;
    UIResources* heart = nullptr;
    UIResources* gold = nullptr;
};

}  // namespace

TEST_F(Shop, HeartCounterTextOverItsLife) {
    // Enabled while full: "full", whatever the text showed before.
    heart->mText_Timer->SetText("0:10");
    ReopenLobby();
    EXPECT_EQ(heart->mText_Count->GetText(), "5");
    EXPECT_EQ(HeartTimerText(), "full");

    // Three of five: the countdown of the heart's period follows the timer each second.
    User()->AddItemCount(ItemName::HEART, -2);
    EXPECT_EQ(heart->mText_Count->GetText(), "3");
    EXPECT_EQ(HeartTimerText(), "30:00");
    game.world.RunFor(1.05);
    EXPECT_EQ(HeartTimerText(), "29:59");

    // Hidden while the countdown runs on: shown again, it shows the time left now.
    UIManager::Instance()->RequestPopUI(lobby);
    game.world.RunFor(5.0);
    UIManager::Instance()->RequestPushUI(std::string(UIName::LOBBY));
    EXPECT_EQ(HeartTimerText(), "29:54");

    // A grant that fills the hearts ends the countdown: "full".
    User()->AddItemCount(ItemName::HEART, 2);
    EXPECT_EQ(heart->mText_Count->GetText(), "5");
    EXPECT_EQ(HeartTimerText(), "full");

    // Filled while the counter was hidden (a heart given back after a stage): "full" on return.
    User()->AddItemCount(ItemName::HEART, -1);
    EXPECT_EQ(HeartTimerText(), "30:00");
    UIManager::Instance()->RequestPopUI(lobby);
    User()->AddItemCount(ItemName::HEART, 1);
    EXPECT_EQ(heart->mText_Count->GetText(), "4");  // hidden: untouched
    UIManager::Instance()->RequestPushUI(std::string(UIName::LOBBY));
    EXPECT_EQ(heart->mText_Count->GetText(), "5");
    EXPECT_EQ(HeartTimerText(), "full");

    // Long and short countdowns: hours, minutes and seconds; minutes and two-digit seconds.
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1:02:05"}, Case{59, "0:59"}, Case{61, "1:01"}, Case{3600, "1:00:00"}}) {
        HeartTimer()->SetTimer(c.seconds);
        HeartTimer()->PlayTimer();
        EXPECT_EQ(HeartTimerText(), c.text) << c.seconds;
    }
    HeartTimer()->StopTimer();
}

TEST_F(Shop, CountersListenOnlyWhileEnabledAndStayBalancedOverPoolCycles) {
    const std::size_t userHandlers = User()->OnUpdate_UserInfo.HandlerCount();
    const std::size_t timerHandlers = HeartTimer()->OnUpdate_Event.HandlerCount();
    for (int i = 0; i < 3; ++i) ReopenLobby();
    EXPECT_EQ(User()->OnUpdate_UserInfo.HandlerCount(), userHandlers);
    EXPECT_EQ(HeartTimer()->OnUpdate_Event.HandlerCount(), timerHandlers);
    UIManager::Instance()->RequestPopUI(lobby);
    EXPECT_EQ(User()->OnUpdate_UserInfo.HandlerCount(), userHandlers - 2);  // both counters
    EXPECT_EQ(HeartTimer()->OnUpdate_Event.HandlerCount(), timerHandlers - 1);  // the heart's only
    User()->AddItemCount(ItemName::GOLD, 40);
    EXPECT_EQ(gold->mText_Count->GetText(), "0");
    UIManager::Instance()->RequestPushUI(std::string(UIName::LOBBY));
    EXPECT_EQ(gold->mText_Count->GetText(), "40");
    User()->AddItemCount(ItemName::GOLD, 1234567);
    EXPECT_EQ(gold->mText_Count->GetText(), "1234607");  // plain, no grouping
}

TEST_F(Shop, PlusButtonsOpenTheMatchingShop) {
    heart->mButton_Plus->Click();
    EXPECT_TRUE(UIManager::Instance()->HasUIEntered(std::string(UIName::HEART_SHOP)));
    auto* heartShop = UIManager::Instance()->GetUI<UIHeartShopPopup>(std::string(UIName::HEART_SHOP));
    ASSERT_NE(heartShop, nullptr);
    heartShop->mButton_Close->Click();
    EXPECT_FALSE(UIManager::Instance()->HasUIEntered(std::string(UIName::HEART_SHOP)));
    gold->mButton_Plus->Click();
    EXPECT_TRUE(UIManager::Instance()->HasUIEntered(std::string(UIName::SHOP)));

    // A kind outside the enumeration opens nothing and has no resource.
    auto* shop = UIManager::Instance()->GetUI<UIShopPopup>(std::string(UIName::SHOP));
    shop->Close();
    gold->mResourcesType = static_cast<EResourcesType>(7);
    gold->OnClick_Plus();
    EXPECT_FALSE(UIManager::Instance()->HasUIEntered(std::string(UIName::SHOP)));
    EXPECT_THROW(gold->GetCurrentResource(), std::invalid_argument);
    gold->mResourcesType = EResourcesType::Gold;
}

TEST_F(Shop, TileSellsByPaymentType) {
    // Tiles sit on the heart shop, so a short gold payment can open the gold shop above it.
    auto* heartShop = Open<UIHeartShopPopup>(UIName::HEART_SHOP);
    auto* tile = Find<UIShopItem>(heartShop, "UIShopItem_202");
    ASSERT_NE(tile, nullptr);
    struct Case {
        const char* what;
        int product;
        int goldBefore;
        int goldAfter;
        std::vector<std::pair<int, int>> grants;  // item, amount added
        bool opensGoldShop;
        enum class View { None, Watched, ClosedEarly } view = View::None;  // the rewarded view played
    };
    using View = Case::View;
    const Case cases[] = {
        {"gold, exactly the price", 104, 250, 0, {{1001, 1}, {1002, 1}, {1003, 1}}, false},
        {"gold, one short", 104, 249, 249, {}, true},
        {"gold, a price with a fraction is paid whole", 990, 100, 0, {{1002, 1}}, false},
        {"gold, one short of the whole price", 990, 99, 99, {}, true},
        {"no product row", 999, 500, 500, {}, false},
        {"advertisement, watched to the end", 201, 0, 0, {{ItemName::HEART, 1}}, false, View::Watched},
        {"advertisement, closed without the reward", 201, 0, 0, {}, false, View::ClosedEarly},
        {"in-app, granted at once", 107, 0, 1000, {}, false},
        {"free", 203, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCount(ItemName::GOLD, c.goldBefore);
        std::vector<int> before;
        for (int item : {ItemName::HEART, 1001, 1002, 1003}) before.push_back(User()->GetItemCount(item));
        // The gold is taken before the first item is given.
        std::vector<std::pair<int, int>> seen;  // gold, flippers at each inventory change
        auto watch = User()->OnUpdate_UserInfo.Subscribe(
            [&] { seen.emplace_back(User()->GetItemCount(ItemName::GOLD), User()->GetItemCount(1001)); });
        std::shared_ptr<engine::FakeFullScreenAd> ad;
        if (c.view != View::None) {
            ad = LoadRewarded();
            ASSERT_NE(ad, nullptr) << "the rewarded placement asked for a view";
        }
        tile->mProductID = c.product;
        tile->OnClick_Item();
        if (ad) {
            // Nothing is granted before the view has played.
            EXPECT_EQ(User()->GetItemCount(ItemName::HEART), before[0]);
            PlayView(*ad, c.view == View::Watched);
        }
        User()->OnUpdate_UserInfo.Unsubscribe(watch);

        EXPECT_EQ(User()->GetItemCount(ItemName::GOLD), c.goldAfter);
        std::vector<int> expected = before;
        const int items[] = {ItemName::HEART, 1001, 1002, 1003};
        for (auto [item, amount] : c.grants)
            for (int k = 0; k < 4; ++k)
                if (items[k] == item) expected[k] += amount;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(User()->GetItemCount(items[k]), expected[k]) << items[k];
        if (c.product == 104) {
            if (c.goldAfter == 0) {
                ASSERT_EQ(seen.size(), 4u);  // the payment, then one change per granted item
                EXPECT_EQ(seen[0], std::make_pair(0, before[1]));
            } else {
                EXPECT_TRUE(seen.empty());
            }
        }
        EXPECT_EQ(UIManager::Instance()->HasUIEntered(std::string(UIName::SHOP)), c.opensGoldShop);
        if (auto* shop = UIManager::Instance()->GetUI<UIShopPopup>(std::string(UIName::SHOP))) shop->Close();
    }
    tile->mProductID = 202;
}

TEST_F(Shop, GoldTileOnTheGoldShopShortOfGoldChangesNothing) {
    auto* shop = Open<UIShopPopup>(UIName::SHOP);
    auto* pack = Find<UIShopItem>(shop, "UIShopItem_104");
    ASSERT_NE(pack, nullptr);
    SetCount(ItemName::GOLD, 100);
    const std::size_t screens = UIManager::Instance()->Stack().size();
    pack->mButton_Item->Click();
    EXPECT_EQ(User()->GetItemCount(ItemName::GOLD), 100);
    EXPECT_EQ(UIManager::Instance()->Stack().size(), screens);
}

TEST_F(Shop, TileShowsItsProductByPaymentType) {
    auto* shop = Open<UIShopPopup>(UIName::SHOP);
    game.world.RunFrames(2);  // tiles fill on their first start pass
    auto* pack = Find<UIShopItem>(shop, "UIShopItem_104");
    auto* bag = Find<UIShopItem>(shop, "UIShopItem_107");
    ASSERT_TRUE(pack && bag);
    auto page = [](UIShopItem* t) { return t->mSwitcher_Price->mWidgetIndex; };
    EXPECT_EQ(page(pack), UIShopItem::PAGE_PRICE);
    EXPECT_TRUE(pack->mImage_Icon->Owner().ActiveSelf());
    EXPECT_EQ(pack->mText_Price->GetText(), "250");
    EXPECT_EQ(pack->mText_Count->GetText(), "+1");
    EXPECT_EQ(page(bag), UIShopItem::PAGE_PRICE);
    EXPECT_FALSE(bag->mImage_Icon->Owner().ActiveSelf());
    EXPECT_EQ(bag->mText_Price->GetText(), "$1.99");
    EXPECT_EQ(bag->mText_Count->GetText(), "+1,000");

    // The same tile given other rows: advertisement, free, a whole price, no amount.
    const ProductSheet& products = *DataManager::Instance()->Product();
    const ProductSheet::Row* row = nullptr;
    ASSERT_TRUE(products.TryGetValue(201, row));
    pack->SetData(*row);
    EXPECT_EQ(page(pack), UIShopItem::PAGE_AD);
    ASSERT_TRUE(products.TryGetValue(202, row));
    pack->SetData(*row);
    EXPECT_EQ(pack->mText_Count->GetText(), "+5");
    ASSERT_TRUE(products.TryGetValue(990, row));
    pack->SetData(*row);
    EXPECT_EQ(pack->mText_Price->GetText(), "100");  // what the tile charges
    ASSERT_TRUE(products.TryGetValue(991, row));
    pack->SetData(*row);
    EXPECT_EQ(page(pack), UIShopItem::PAGE_FREE);
    EXPECT_FALSE(pack->mText_Count->Owner().ActiveSelf());
}

TEST_F(Shop, RemoveAdsTileHidesTheNextTimeTheShopOpens) {
    auto* shop = Open<UIShopPopup>(UIName::SHOP);
    auto* removeAds = Find<UIShopItem>(shop, "UIShopItem_108");
    ASSERT_NE(removeAds, nullptr);
    EXPECT_TRUE(removeAds->Owner().ActiveSelf());
    removeAds->mButton_Item->Click();
    EXPECT_TRUE(User()->UserInfo().HasRemoveAds);
    EXPECT_TRUE(removeAds->Owner().ActiveSelf());  // until the shop opens again
    shop->Close();
    shop = Open<UIShopPopup>(UIName::SHOP);
    EXPECT_FALSE(removeAds->Owner().ActiveSelf());
    EXPECT_TRUE(Find<UIShopItem>(shop, "UIShopItem_107")->Owner().ActiveInHierarchy());
}

TEST_F(Shop, AdvertisementRewardAfterThePopupClosedGrantsOnce) {
    auto* heartShop = Open<UIHeartShopPopup>(UIName::HEART_SHOP);
    const int hearts = User()->GetItemCount(ItemName::HEART);

    // Through the advertisement manager: the heart shop closes while the view runs; the
    // watched view still grants its heart, once, and a second tap meanwhile adds nothing.
    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    auto* tile = Find<UIShopItem>(heartShop, "UIShopItem_201");
    ASSERT_NE(tile, nullptr);
    tile->mButton_Item->Click();
    game.world.Step();
    tile->mButton_Item->Click();
    heartShop->Close();
    PlayView(*ad, true);
    EXPECT_EQ(User()->GetItemCount(ItemName::HEART), hearts + 1);
    game.world.RunFrames(3);
    EXPECT_EQ(User()->GetItemCount(ItemName::HEART), hearts + 1);

    // The reward itself holds nothing of the popup and grants once however often it runs.
    heartShop = Open<UIHeartShopPopup>(UIName::HEART_SHOP);
    std::function<void()> reward = UIShopItem::MakeAdReward(201);
    heartShop->Close();
    game.world.RunFrames(3);
    reward();
    reward();
    EXPECT_EQ(User()->GetItemCount(ItemName::HEART), hearts + 2);
}

TEST_F(Shop, GoldCounterFillsASlotMadeForItAndElseKeepsItsOwnPlace) {
    // The in-game screen gives the counter a 300x100 slot; the lobby's strip lets it sit at its
    // own 380x110 place at the top right.
    auto counterTemplate = engine::AssetStore::Get().Load<engine::Template>("UI/Common/UIResources_Gold");
    struct Case {
        const char* parent;
        glm::vec2 size;
    };
    for (const Case& c : {Case{"Slot_Gold", {300, 100}}, Case{"Panel_Top", {380, 110}}}) {
        SCOPED_TRACE(c.parent);
        engine::GameObject* holder = engine::GameObject::Create(c.parent, &lobby->GetTransform());
        auto* holderRect = holder->AddComponent<engine::RectTransform>();
        holderRect->SetLayout({{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {300, 100}});
        engine::GameObject* counter = engine::Instantiate(*counterTemplate, &holder->GetTransform());
        auto* rect = counter->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        rect->Refresh();
        EXPECT_EQ(rect->Rect().Size(), c.size);
        holder->SetActive(false);
    }
    auto* lobbyCounter = gold->Owner().GetComponent<engine::RectTransform>();
    lobbyCounter->Refresh();
    EXPECT_EQ(lobbyCounter->Rect().Size(), glm::vec2(380, 110));
}
