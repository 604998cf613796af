/*
 * Fills a shop tile from its product row and carries out the purchase when the tile is clicked.
 * The tile keeps just the product id and looks the row up again for each enable, fill and click.
 * The row's payment type then decides both the page shown and what a click does, in two switches
 * that have to stay in step. A gold purchase is settled inside the click, while an advertisement
 * leaves the grant to a callback that may run after the tile is gone.
 */
#include "game/UI/OutGame/UIShopItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

// Null when there is no data manager, no product sheet or no row for the id, so callers test the
// result before using it.
const ProductSheet::Row* UIShopItem::Product() const {
    DataManager* data = DataManager::TryGetInstance();
    const ProductSheet* sheet = data ? data->Product() : nullptr;
    const ProductSheet::Row* row = nullptr;
    if (!sheet || !sheet->TryGetValue(mProductID, row)) return nullptr;
    return row;
}

int UIShopItem::GoldPrice(const ProductSheet::Row& inProduct) {
    // A price of 99.2 becomes 100, and a whole price stays as it is.
    const double price = std::ceil(inProduct.Price.Value());
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined; a negative price becomes 0.
    return static_cast<int>(std::clamp(price, 0.0, 2147483647.0));
}

std::function<void()> UIShopItem::MakeAdReward(int inProductID) {
    // The flag lives on the heap because std::function can be copied: every copy shares it, so a
    // second call through another copy grants nothing.
    auto granted = std::make_shared<bool>(false);
    return [inProductID, granted] {
        // The flag is set before the purchase, so a call made from within the purchase is refused
        // too.
        if (*granted) return;
        *granted = true;
        if (UserManager* user = UserManager::TryGetInstance()) user->PurchaseProduct(inProductID);
    };
}

void UIShopItem::OnCreate() { BindClick(mButton_Item, &UIShopItem::OnClick_Item); }

void UIShopItem::OnEnable() {
    const ProductSheet::Row* row = Product();
    if (!row) return;
    // Tiles whose product lacks the remove-ads item leave here, with their active state untouched.
    if (std::find(row->ItemIds.begin(), row->ItemIds.end(), ItemName::REMOVE_ADS) == row->ItemIds.end()) return;
    UserManager* user = UserManager::TryGetInstance();
    // Without a user manager the player counts as not having the item, and the tile stays visible.
    const bool hasRemoveAds = user && user->UserInfo().HasRemoveAds;
    Owner().SetActive(!hasRemoveAds);
}

void UIShopItem::Init() {
    if (const ProductSheet::Row* row = Product()) SetData(*row);
}

void UIShopItem::SetData(const ProductSheet::Row& inProduct) {
    if (mText_Count) {
        // Both lists must have an entry, although just the first count is shown; otherwise the
        // text object is hidden.
        const bool hasAmount = !inProduct.ItemCounts.empty() && !inProduct.ItemIds.empty();
        if (hasAmount) mText_Count->SetText("+" + Utils::FormatNumber(inProduct.ItemCounts[0]));
        mText_Count->Owner().SetActive(hasAmount);
    }
    switch (inProduct.PaymentType) {
        case EPaymentType::Ads:
            if (mSwitcher_Price) mSwitcher_Price->SetWidgetIndex(PAGE_AD);
            break;
        case EPaymentType::Gold:
            if (mSwitcher_Price) mSwitcher_Price->SetWidgetIndex(PAGE_PRICE);
            // Switched on explicitly because filling the same tile with an in-app product switches
            // it off.
            if (mImage_Icon) mImage_Icon->Owner().SetActive(true);
            if (mText_Price) mText_Price->SetText(Utils::FormatNumber(GoldPrice(inProduct)));
            break;
        case EPaymentType::InApp:
            if (mSwitcher_Price) mSwitcher_Price->SetWidgetIndex(PAGE_PRICE);
            if (mImage_Icon) mImage_Icon->Owner().SetActive(false);
            // No store answers here: the price the product table lists, in dollars.
            if (mText_Price) mText_Price->SetText("$" + Utils::ToPriceString(inProduct.Price.Value()));
            break;
        case EPaymentType::Free:
            if (mSwitcher_Price) mSwitcher_Price->SetWidgetIndex(PAGE_FREE);
            break;
    }
}

void UIShopItem::OnClick_Item() {
    const ProductSheet::Row* row = Product();
    UserManager* user = UserManager::TryGetInstance();
    if (!row || !user) return;
    const int productId = mProductID;
    switch (row->PaymentType) {
        case EPaymentType::Gold: {
            const int price = GoldPrice(*row);
            // An exact balance is enough: 100 gold buys a product priced at 100 and leaves 0.
            if (price <= user->GetItemCount(ItemName::GOLD)) {
                // The charge and the grant reach the disk in one save: a crash between them
                // neither loses the gold nor grants for free.
                UserManager::SaveBatch purchase(*user);
                user->AddItemCount(ItemName::GOLD, -price);
                user->PurchaseProduct(productId);
            } else if (UIManager* ui = UIManager::Instance()) {
                // Too little gold charges nothing and opens the shop instead.
                ui->RequestPushUI(std::string(UIName::SHOP));
            }
            break;
        }
        case EPaymentType::Ads:
            // The click itself grants nothing here; the product comes from the callback, which
            // holds the id and not the tile.
            AdControlManager::Instance()->ShowAds(REWARD_AD_NAME, MakeAdReward(productId));
            break;
        case EPaymentType::InApp:
            user->PurchaseProduct(productId);
            break;
        case EPaymentType::Free:
            break;
    }
}

ENGINE_COMPONENT(UIShopItem, "UIShopItem") {
    engine::BindChild(r, "mButton_Item", &UIShopItem::mButton_Item, "THIS");
    engine::BindChild(r, "mImage_Icon", &UIShopItem::mImage_Icon, "Icon");
    engine::BindChild(r, "mText_Price", &UIShopItem::mText_Price);
    engine::BindChild(r, "mText_Count", &UIShopItem::mText_Count);
    engine::BindChild(r, "mText_Name", &UIShopItem::mText_Name);
    engine::BindChild(r, "mSwitcher_Price", &UIShopItem::mSwitcher_Price, "Price");
    r.Field("mProductID", &UIShopItem::mProductID);
}

}  // namespace game
