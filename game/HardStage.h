#pragma once
// The root of a fixed board layout ("Prefabs/Stage_<n>"): its parts and their ids.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Part;

class HardStage : public engine::Component {
public:
    std::vector<std::string> PartIDs;
    std::vector<engine::Ref<Part>> PartList;  // in the order of PartIDs

protected:
    // Gives each layout part its id. A layout with fewer parts than ids is a content error:
    // the extra ids are reported and skipped.
    void OnCreate() override;
};

}  // namespace game
