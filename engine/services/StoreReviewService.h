#pragma once
// The store's in-app review flow: request the review information, then launch the flow with
// it. Both are tasks that finish in the frame loop.
#include <string>

#include "engine/async/Task.h"
#include "engine/services/CallRecorder.h"
#include "engine/services/NextFrame.h"
#include "engine/services/Service.h"

namespace engine {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, Other };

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

// Offline: the information comes on the next frame and the flow "shows" for one frame.
class LocalStoreReviewService : public StoreReviewService {
public:
    Task<ReviewInfoResult> RequestReviewInfo() override;
    Task<> LaunchReviewFlow(ReviewInfo info) override;
    int LaunchCount() const { return launches_; }

private:
    int launches_ = 0;
};

// Records "RequestReviewInfo" and "LaunchReviewFlow <token>"; each waits until the test
// completes it (oldest first); the awaiting flow resumes on the next frame.
class FakeStoreReviewService : public StoreReviewService {
public:
    Task<ReviewInfoResult> RequestReviewInfo() override;
    Task<> LaunchReviewFlow(ReviewInfo info) override;

    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }
    bool CompleteRequest(ReviewInfoResult result);
    bool CompleteLaunch();

private:
    CallRecorder calls_;
    std::vector<PendingResult<ReviewInfoResult>> requests_;
    std::vector<PendingResult<>> launches_;
};

}  // namespace engine
