#pragma once
#include <vector>

#include "engine/testing/CallRecorder.h"
#include "engine/services/NextFrame.h"
#include "engine/services/StoreReviewService.h"

namespace engine {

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
