/*
 * Three keyed tables pair a plain row struct with a static MakeSchema, which binds column names to
 * the struct's members. Between them the schemas cover text and integer keys, enum columns, plain
 * and nested lists, paired lists and ignored columns. UISheet also builds an index of row pointers
 * in PostLoad, so that index is only as current as the latest PostLoad call.
 */
#pragma once
// Row types shaped like the game's sheets, for the table tests.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tables/Decimal.h"
#include "engine/tables/KeyedTable.h"
#include "engine/tables/Schema.h"

namespace tables_test {

enum class EUIType { None = 0, Window = 1, Overlay = 2, Popup = 3, OverlayCanvas = 4 };
enum class EPaymentType { Ads = 0, Gold = 1, InApp = 2, Free = 3 };

inline engine::EnumNames<EUIType> UITypeNames() {
    return {"EUIType",
            {{"None", EUIType::None},
             {"Window", EUIType::Window},
             {"Overlay", EUIType::Overlay},
             {"Popup", EUIType::Popup},
             {"OverlayCanvas", EUIType::OverlayCanvas}}};
}

struct UIRow {
    std::string Id;
    std::string AssetPath;
    EUIType Type = EUIType::None;
    int Order = 0;
    bool Modal = false;
};

class UISheet : public engine::KeyedTable<std::string, UIRow> {
public:
    static engine::Schema<UIRow> MakeSchema() {
        engine::Schema<UIRow> s;
        s.Key("Id", &UIRow::Id)
            .Column("AssetPath", &UIRow::AssetPath)
            .Column("Type", &UIRow::Type, UITypeNames())
            .Column("Order", &UIRow::Order)
            .Column("Modal", &UIRow::Modal);
        return s;
    }
    // Clearing comes first because entries from an earlier load may point at rows that no longer
    // exist. If two rows shared an Id, the later one would win.
    void PostLoad() override {
        UIDic.clear();
        for (const UIRow& row : *this) UIDic[row.Id] = &row;
        ++postLoads;
    }
    // Borrows rows that the table itself holds, so an entry is valid only while its row stays in
    // place.
    std::unordered_map<std::string, const UIRow*> UIDic;
    int postLoads = 0;
};

// PartIDs and PartValues are parallel: index i in one belongs to index i in the other, which the
// schema declares with Paired.
struct PhaseElem {
    std::string ConditionID;
    int ConditionValue = 0;
    std::vector<std::string> PartIDs;
    std::vector<int> PartValues;
};

struct StageRow {
    std::string Id;
    int Gold = 0;
    int Time = 0;
    std::vector<PhaseElem> Arr;
};

class StageSheet : public engine::KeyedTable<std::string, StageRow> {
public:
    static engine::Schema<StageRow> MakeSchema() {
        // Describes one element of Arr. It is built first because the row schema below takes it as
        // the description of its list elements.
        engine::Schema<PhaseElem> phase;
        phase.Column("ConditionID", &PhaseElem::ConditionID)
            .Column("ConditionValue", &PhaseElem::ConditionValue)
            .List("PartIDs", &PhaseElem::PartIDs)
            .List("PartValues", &PhaseElem::PartValues)
            .Paired("PartIDs", "PartValues");
        engine::Schema<StageRow> s;
        s.Key("Id", &StageRow::Id)
            .Column("Gold", &StageRow::Gold)
            .Column("Time", &StageRow::Time)
            .List("Arr", &StageRow::Arr, phase);
        return s;
    }
};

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
    static engine::Schema<ProductRow> MakeSchema() {
        // ProductType, InAppID and InAppTier have no member in ProductRow, so they are named
        // through Ignore instead of being bound.
        engine::Schema<ProductRow> s;
        s.Key("Id", &ProductRow::Id)
            .Column("Price", &ProductRow::Price)
            .Column("PaymentType", &ProductRow::PaymentType,
                    {"EPaymentType",
                     {{"Ads", EPaymentType::Ads},
                      {"Gold", EPaymentType::Gold},
                      {"InApp", EPaymentType::InApp},
                      {"Free", EPaymentType::Free}}})
            .Column("DisplayStringKey", &ProductRow::DisplayStringKey)
            .List("ItemIds", &ProductRow::ItemIds)
            .List("ItemCounts", &ProductRow::ItemCounts)
            .Paired("ItemIds", "ItemCounts")
            .Ignore("ProductType")
            .Ignore("InAppID")
            .Ignore("InAppTier");
        return s;
    }
};

}  // namespace tables_test
