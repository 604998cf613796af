/*
 * Binds the JSON columns of the content tables to row fields and registers each table with the
 * table library. Each sheet's MakeSchema names the key, columns and lists of its row, and the
 * SheetContainer constructor hands the schemas over with the table names. Lookups beyond the plain
 * key are here too: stage phases, the screen index, cached texts and the random mission. A text is
 * cached in the language current at its first read, so after a language change the old text stays
 * until ClearCache.
 */
#include "game/Data/SheetContainer.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "game/Data/LanguageSource.h"

namespace game {

// Phases count from 1 and Arr from 0, so GetPhase(1) returns Arr[0]. With three phases, 0 and 4
// throw; with an empty Arr, MaxPhase() is 0 and every number throws.
const StageInfoElem& StageInfoRow::GetPhase(int inPhase) const {
    if (inPhase < 1 || inPhase > MaxPhase())
        throw std::out_of_range("inPhase " + std::to_string(inPhase) + " is outside 1.." +
                                std::to_string(MaxPhase()));
    return Arr[static_cast<std::size_t>(inPhase - 1)];
}

engine::Schema<StageInfoSheet::Row> StageInfoSheet::MakeSchema() {
    // The entries of Arr are objects with columns of their own, so their schema is built first and
    // handed to List below.
    engine::Schema<StageInfoElem> phase;
    phase.Column("ConditionID", &StageInfoElem::ConditionID)
        .Column("ConditionValue", &StageInfoElem::ConditionValue)
        .List("PartIDs", &StageInfoElem::PartIDs)
        .List("PartValues", &StageInfoElem::PartValues)
        .Paired("PartIDs", "PartValues");
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id).Column("Gold", &Row::Gold).Column("Time", &Row::Time).List("Arr", &Row::Arr, phase);
    return s;
}

engine::Schema<AssemblyGoalInfoSheet::Row> AssemblyGoalInfoSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id).List("PartIDs", &Row::PartIDs);
    return s;
}

engine::Schema<UISheet::Row> UISheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id)
        .Column("AssetPath", &Row::AssetPath)
        .Column("Type", &Row::Type, TableEnum<EUIType>("EUIType"));
    return s;
}

void UISheet::PostLoad() {
    // Built aside and moved in, so a repeated call replaces the old pointers instead of adding to
    // them. The pointers refer to this table's own rows and hold only while those rows stay in
    // place.
    std::map<std::string, const Row*> dic;
    for (const Row& r : *this) dic.emplace(r.Id, &r);
    UIDic = std::move(dic);
}

const std::string& LocalizationRow::GetStringByLanguage(ELanguage language) const {
    switch (language) {
        case ELanguage::KOR: return ENG;  // the Korean column ships unread
        case ELanguage::ENG: return ENG;
        case ELanguage::PT_BR: return PT_BR;
        // None, CN and JP end here although the enumeration lists them.
        default: throw std::invalid_argument("unknown type");
    }
}

const std::string& LocalizationRow::GetValue() {
    // Empty doubles as "not filled yet", so a text that is itself empty is looked up again on each
    // call.
    if (value.empty()) value = GetStringByLanguage(CurrentLanguage());
    return value;
}

engine::Schema<LocalizationSheet::Row> LocalizationSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id).Column("KOR", &Row::KOR).Column("ENG", &Row::ENG).Column("PT_BR", &Row::PT_BR);
    return s;
}

std::string LocalizationSheet::Localize(const std::string& inId) {
    // The row is taken as non-const because GetValue may fill its cache. The text is returned as a
    // copy, so it outlives a later ClearCache.
    Row* row = Find(inId);
    if (!row) return {};
    return row->GetValue();
}

void LocalizationSheet::ClearCache() {
    for (Row& r : *this) r.ClearCache();
}

engine::Schema<PartInfoSheet::Row> PartInfoSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id).Column("PrefabPath", &Row::PrefabPath).Column("IconPath", &Row::IconPath);
    return s;
}

engine::Schema<ProductSheet::Row> ProductSheet::MakeSchema() {
    engine::Schema<Row> s;
    // ProductType, InAppID and InAppTier have no field in ProductRow, so they are named as ignored
    // columns.
    s.Key("Id", &Row::Id)
        .Column("Price", &Row::Price)
        .Column("PaymentType", &Row::PaymentType, TableEnum<EPaymentType>("EPaymentType"))
        .Column("DisplayStringKey", &Row::DisplayStringKey)
        .List("ItemIds", &Row::ItemIds)
        .List("ItemCounts", &Row::ItemCounts)
        .Paired("ItemIds", "ItemCounts")
        .Ignore("ProductType")
        .Ignore("InAppID")
        .Ignore("InAppTier");
    return s;
}

engine::Schema<ItemSheet::Row> ItemSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id)
        .Column("Type", &Row::Type, TableEnum<EItemType>("EItemType"))
        .Column("NameKey", &Row::NameKey)
        .Column("Sprite", &Row::Sprite)
        .Column("Price", &Row::Price);
    return s;
}

engine::Schema<RechargeItemSheet::Row> RechargeItemSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id).Column("MaxCount", &Row::MaxCount).Column("RechargeTime", &Row::RechargeTime);
    return s;
}

engine::Schema<MissionSheet::Row> MissionSheet::MakeSchema() {
    engine::Schema<Row> s;
    s.Key("Id", &Row::Id)
        .Column("RequireMatchCount", &Row::RequireMatchCount)
        .Column("RewardItemId", &Row::RewardItemId)
        .Column("RewardItemCount", &Row::RewardItemCount);
    return s;
}

const MissionSheet::Row& MissionSheet::RandomMissionId() const {
    // Count() is passed as the upper bound, so this relies on Range excluding it: with four rows
    // the valid positions are 0 to 3.
    return At(engine::Random::Range(0, Count()));
}

// The table pointers are still null when this body starts. A new sheet needs a member, a
// MakeSchema and a line here.
SheetContainer::SheetContainer(engine::TableLogger logger) : TableContainer(std::move(logger)) {
    Table("StageInfo", stageInfo_, StageInfoSheet::MakeSchema());
    Table("AssemblyGoalInfo", assemblyGoalInfo_, AssemblyGoalInfoSheet::MakeSchema());
    Table("UI", ui_, UISheet::MakeSchema());
    Table("Localization", localization_, LocalizationSheet::MakeSchema());
    Table("PartInfo", partInfo_, PartInfoSheet::MakeSchema());
    Table("Product", product_, ProductSheet::MakeSchema());
    Table("Item", item_, ItemSheet::MakeSchema());
    Table("RechargeItem", rechargeItem_, RechargeItemSheet::MakeSchema());
    Table("Mission", mission_, MissionSheet::MakeSchema());
}

std::string SheetContainer::DocumentAddress(const std::string& tableName) {
    return "json/" + tableName + ".json";
}

}  // namespace game
