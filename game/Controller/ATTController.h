#pragma once
// The tracking-permission prompt. This build targets Android, which has no such prompt.

namespace game {

class ATTController {
public:
    // Nothing to ask on Android.
    void Initialize() {}
    void UpdateATTrackingStatus() {}
};

}  // namespace game
