#pragma once
// The nine content tables: stages with their phases, assemblies, screens, localised texts,
// parts, shop products, items, recharging items and missions. Each is one JSON array document
// at "json/<Name>.json"; DataManager owns the container and loads it at start-up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tables/Decimal.h"
#include "engine/tables/KeyedTable.h"
#include "engine/tables/Schema.h"
#include "engine/tables/TableContainer.h"
#include "game/Enums.h"

namespace game {

// ---- stages ----
struct StageInfoElem {
    std::string ConditionID;  // the phase goal's assembly id
    int ConditionValue = 0;   // copies of that assembly to complete
    std::vector<std::string> PartIDs;
    std::vector<int> PartValues;
};
struct StageInfoRow {
    std::string Id;  // the stage number as decimal text
    int Gold = 0;
    int Time = 0;
    std::vector<StageInfoElem> Arr;

    // The phase numbered from 1; std::out_of_range outside 1..MaxPhase().
    const StageInfoElem& GetPhase(int inPhase) const;
    int MaxPhase() const { return static_cast<int>(Arr.size()); }
};
class StageInfoSheet : public engine::KeyedTable<std::string, StageInfoRow> {
public:
    using Elem = StageInfoElem;
    static engine::Schema<Row> MakeSchema();
    bool TryGetStageInfo(const std::string& inId, const Row*& stageInfo) const {
        return TryGetValue(inId, stageInfo);
    }
};

// ---- assemblies ----
struct AssemblyGoalInfoRow {
    std::string Id;
    std::vector<std::string> PartIDs;  // the parts of one copy, in order
};
class AssemblyGoalInfoSheet : public engine::KeyedTable<std::string, AssemblyGoalInfoRow> {
public:
    static engine::Schema<Row> MakeSchema();
};

// ---- screens ----
struct UIRow {
    std::string Id;         // the screen name
    std::string AssetPath;  // the screen template's address
    EUIType Type = EUIType::None;
};
class UISheet : public engine::KeyedTable<std::string, UIRow> {
public:
    static engine::Schema<Row> MakeSchema();
    // Screen name to row, built after all tables were read.
    std::map<std::string, const Row*> UIDic;
    void PostLoad() override;
};

// ---- texts ----
struct LocalizationRow {
    std::string Id;
    std::string KOR;
    std::string ENG;
    std::string PT_BR;
    std::string value;  // the text in the language current when it was filled; not in the document

    // The column that serves a language: KOR and ENG read ENG, PT_BR reads PT_BR; any other
    // language throws std::invalid_argument("unknown type").
    const std::string& GetStringByLanguage(ELanguage language) const;
    // The cached text, filled on demand in the current language.
    const std::string& GetValue();
    void ClearCache() { value.clear(); }
};
class LocalizationSheet : public engine::KeyedTable<std::string, LocalizationRow> {
public:
    static engine::Schema<Row> MakeSchema();
    // The key's text in the current language; "" for a key without a row or an empty text.
    std::string Localize(const std::string& inId);
    void ClearCache();
};

// ---- parts and assemblies as objects ----
struct PartInfoRow {
    std::string Id;
    std::string PrefabPath;  // the object template's address
    std::string IconPath;    // the icon's sprite name in the atlas "Icon"
};
class PartInfoSheet : public engine::KeyedTable<std::string, PartInfoRow> {
public:
    static engine::Schema<Row> MakeSchema();
    bool TryGetStageInfo(const std::string& inId, const Row*& stageInfo) const {
        return TryGetValue(inId, stageInfo);
    }
};

// ---- shop products ----
struct ProductRow {
    int Id = 0;
    engine::Decimal Price;
    EPaymentType PaymentType = EPaymentType::Ads;
    std::string DisplayStringKey;
    std::vector<int> ItemIds;
    std::vector<int> ItemCounts;
};
class ProductSheet : public engine::KeyedTable<int, ProductRow> {
public:
    static engine::Schema<Row> MakeSchema();
};

// ---- items ----
struct ItemRow {
    int Id = 0;
    EItemType Type = EItemType::Resource;
    std::string NameKey;
    std::string Sprite;
    int Price = 0;
};
class ItemSheet : public engine::KeyedTable<int, ItemRow> {
public:
    static engine::Schema<Row> MakeSchema();
};

// ---- items that refill over time ----
struct RechargeItemRow {
    int Id = 0;
    int MaxCount = 0;
    int RechargeTime = 0;  // seconds per unit
};
class RechargeItemSheet : public engine::KeyedTable<int, RechargeItemRow> {
public:
    static engine::Schema<Row> MakeSchema();
};

// ---- missions ----
struct MissionRow {
    std::string Id;
    int RequireMatchCount = 0;
    int RewardItemId = 0;
    int RewardItemCount = 0;
};
class MissionSheet : public engine::KeyedTable<std::string, MissionRow> {
public:
    static engine::Schema<Row> MakeSchema();
    // A uniformly random row (the engine's random generator). The table holds at least one
    // row (the content load checks it).
    const Row& RandomMissionId() const;
    // The row at a position counted from 0; no caller.
    const Row& GetProduct(int productId) const { return At(productId); }
};

class SheetContainer : public engine::TableContainer {
public:
    explicit SheetContainer(engine::TableLogger logger);

    StageInfoSheet* StageInfo() const { return stageInfo_.get(); }
    AssemblyGoalInfoSheet* AssemblyGoalInfo() const { return assemblyGoalInfo_.get(); }
    UISheet* UI() const { return ui_.get(); }
    LocalizationSheet* Localization() const { return localization_.get(); }
    PartInfoSheet* PartInfo() const { return partInfo_.get(); }
    ProductSheet* Product() const { return product_.get(); }
    ItemSheet* Item() const { return item_.get(); }
    RechargeItemSheet* RechargeItem() const { return rechargeItem_.get(); }
    MissionSheet* Mission() const { return mission_.get(); }

    // "json/" + name + ".json"
    static std::string DocumentAddress(const std::string& tableName);

private:
    std::unique_ptr<StageInfoSheet> stageInfo_;
    std::unique_ptr<AssemblyGoalInfoSheet> assemblyGoalInfo_;
    std::unique_ptr<UISheet> ui_;
    std::unique_ptr<LocalizationSheet> localization_;
    std::unique_ptr<PartInfoSheet> partInfo_;
    std::unique_ptr<ProductSheet> product_;
    std::unique_ptr<ItemSheet> item_;
    std::unique_ptr<RechargeItemSheet> rechargeItem_;
    std::unique_ptr<MissionSheet> mission_;
};

// The table library's name table for one of the game's enumerations.
template <class E>
engine::EnumNames<E> TableEnum(const char* typeName) {
    engine::EnumNames<E> names;
    names.typeName = typeName;
    for (const auto& e : game::EnumNames<E>::Entries()) names.values.emplace_back(std::string(e.name), e.value);
    return names;
}

}  // namespace game
