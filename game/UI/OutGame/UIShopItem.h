#pragma once
// One tile of a shop: a product of the product table, sold for gold, for a rewarded
// advertisement, at once (in-app: there is no store behind it in this build) or for free
// (which does nothing). A tile fills itself once, the first time it is active; a tile whose
// product grants the remove-ads item is hidden once the player has it (checked every time
// the tile is enabled).
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/SheetContainer.h"
#include "game/UI/Common/Widgets.h"
#include "game/UI/UIBase.h"

namespace game {

class UIShopItem : public UIBase {
public:
    static constexpr const char* REWARD_AD_NAME = "Reward_AddHeart";
    // Pages of the price switcher.
    static constexpr int PAGE_PRICE = 0;
    static constexpr int PAGE_AD = 1;
    static constexpr int PAGE_FREE = 2;

    engine::Ref<engine::Button> mButton_Item;   // "THIS"
    engine::Ref<engine::Image> mImage_Icon;     // "Icon": the gold icon beside a gold price
    engine::Ref<engine::Text> mText_Price;      // "Text_Price"
    engine::Ref<engine::Text> mText_Count;      // "Text_Count"
    engine::Ref<engine::Text> mText_Name;       // "Text_Name"
    engine::Ref<Switcher> mSwitcher_Price;      // "Price"
    int mProductID = 0;

    void Init();
    void SetData(const ProductSheet::Row& inProduct);
    void OnClick_Item();

    // The gold a gold product costs: its price rounded up to whole gold. The gold check, the
    // payment and the price shown all use it, so a tile never takes more than it shows or
    // grants after checking a different amount.
    static int GoldPrice(const ProductSheet::Row& inProduct);
    // What a finished rewarded advertisement grants: the product, once, whether or not the
    // tile or its popup is still there (the player watched the advertisement).
    static std::function<void()> MakeAdReward(int inProductID);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { Init(); }

private:
    const ProductSheet::Row* Product() const;
};

}  // namespace game
