/*
 * Pairs ids and parts by index when the component is created.
 */
#include "game/HardStage.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/Part.h"

namespace game {

void HardStage::OnCreate() {
    for (std::size_t i = 0; i < PartIDs.size(); ++i) {
        // A missing slot and an empty reference both give null here: with 3 ids and 2 parts, index
        // 2 is logged. Parts past the last id are left untouched.
        Part* p = i < PartList.size() ? PartList[i].Get() : nullptr;
        if (!p) {
            engine::Log::Error("fixed layout '" + Owner().Name() + "': no part for id " + PartIDs[i] + " at " +
                               std::to_string(i));
            continue;
        }
        p->SetData(PartIDs[i]);
    }
}

ENGINE_COMPONENT(HardStage, "HardStage") {
    r.Field("PartIDs", &HardStage::PartIDs);
    engine::RefField(r, "PartList", &HardStage::PartList);
}

}  // namespace game
