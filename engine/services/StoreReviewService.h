#pragma once
// The store's in-app review flow: request the review information, then launch the flow with
// it. Both are tasks that finish in the frame loop.
#include <string>

#include "engine/async/Task.h"
#include "engine/services/Service.h"

namespace engine {

enum class ReviewErrorCode { NoError, StoreNotFound, NetworkError, Other };

struct ReviewInfo {
    std::string token;
};

struct ReviewInfoResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
    bool Ok() const { return error == ReviewErrorCode::NoError; }
};

class StoreReviewService : public Service {
public:
    virtual Task<ReviewInfoResult> RequestReviewInfo() = 0;
    // Finishes when the flow is over; its outcome is not told (stores never say).
    virtual Task<> LaunchReviewFlow(ReviewInfo info) = 0;
};

}  // namespace engine
