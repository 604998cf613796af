#pragma once
// One open group of the collection bar: a copy of the goal assembly being collected, one entry
// per part id of the assembly's row.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class Part;

// One entry of a group: the part id it wants and the part that fills it.
struct PartInfo {
    std::string PartID;
    engine::Ref<game::Part> Part;
};

class Combination {
public:
    bool IsCombination = false;
    std::vector<game::PartInfo> PartInfo;

    explicit Combination(const std::vector<std::string>& inPartIDs) {
        for (const auto& id : inPartIDs) PartInfo.push_back({id, {}});
    }
    void PlayCombination() { IsCombination = true; }

    // The first empty entry wanting this id (exact comparison); -1 when none.
    int FindCombinationIndex(const std::string& inPartID) const {
        for (std::size_t i = 0; i < PartInfo.size(); ++i)
            if (!PartInfo[i].Part && PartInfo[i].PartID == inPartID) return static_cast<int>(i);
        return -1;
    }
    // Filled entries with an index below `inEndIndex`.
    int GetCountFillPart(int inEndIndex) const {
        int n = 0;
        for (int i = 0; i < inEndIndex && i < static_cast<int>(PartInfo.size()); ++i)
            if (PartInfo[i].Part) ++n;
        return n;
    }
    bool HasAnyPart() const { return GetCountFillPart(static_cast<int>(PartInfo.size())) > 0; }
};

}  // namespace game
