#include "engine/services/LocalStoreReviewService.h"

#include "engine/core/Log.h"
#include "engine/services/NextFrame.h"

namespace engine {


Task<ReviewInfoResult> LocalStoreReviewService::RequestReviewInfo() {
    return ResultNextFrame(ReviewInfoResult{ReviewErrorCode::NoError, ReviewInfo{"local"}});
}

Task<> LocalStoreReviewService::LaunchReviewFlow(ReviewInfo) {
    ++launches_;
    Log::Info("store review: the review flow would show here");
    return DoneNextFrame();
}

}  // namespace engine
