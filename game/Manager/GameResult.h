#pragma once
// The result of the last stage, one object for the whole run (owned by the game manager).

namespace game {

class GameResult {
public:
    int MatchCount = 0;        // combinations completed in the last stage
    bool IsClearStage = false; // the last stage was cleared

    void Reset() {
        MatchCount = 0;
        IsClearStage = false;
    }
};

}  // namespace game
