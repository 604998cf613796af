#pragma once
#include "engine/services/StoreReviewService.h"

namespace engine {

// Offline: the information comes on the next frame and the flow "shows" for one frame.
class LocalStoreReviewService : public StoreReviewService {
public:
    Task<ReviewInfoResult> RequestReviewInfo() override;
    Task<> LaunchReviewFlow(ReviewInfo info) override;
    int LaunchCount() const { return launches_; }

private:
    int launches_ = 0;
};

}  // namespace engine
