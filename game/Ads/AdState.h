#pragma once
// What one advertisement placement knows about its advertisement: loaded, opened, closed,
// rewarded or failed, and the callbacks waiting for the view to end. One per placement, made
// with it.
#include <functional>
#include <optional>
#include <vector>

namespace game {

class AdState {
public:
    static constexpr int MAX_LOAD_FAIL_COUNT = 10;
    static constexpr double LOAD_BREAK_DURATION = 30.0;

    bool IsLoad = false;
    bool IsOpen = false;
    bool IsClose = false;
    // The queued callbacks may run after the close (reward earned, or an interstitial closed).
    bool IsReward = false;
    // Showing failed.
    bool IsFailLoad = false;
    std::vector<std::function<void()>> SuccessWatchAd;
    int SkipCount = 0;
    // Show failures of this placement since the game started (no reset clears it).
    int LoadFailCount = 0;
    // Failures in a row, load errors and show failures alike (no reset clears it): a load that
    // succeeds, or the internet coming back, sets it to 0.
    int FailCountInRow = 0;
    // When the wait after a load error ends (unscaled seconds); none while no wait runs. A time
    // already past means "load at the next handled frame".
    std::optional<double> CoWaitLoadBreak;

    // Clears everything but the failure counts.
    void Reset();

    bool CanShow() const { return IsLoad && !IsOpen && !IsClose && !IsFailLoad; }
    // Enough failures in a row: the placement stops loading until a load succeeds or the
    // internet comes back.
    bool IsLoadFailureLimit() const { return FailCountInRow >= MAX_LOAD_FAIL_COUNT; }
    bool WaitingLoadBreak() const { return CoWaitLoadBreak.has_value(); }
    // The break after a failure is still running at `inNow`.
    bool InLoadBreak(double inNow) const { return CoWaitLoadBreak && inNow + 1e-9 < *CoWaitLoadBreak; }
};

}  // namespace game
