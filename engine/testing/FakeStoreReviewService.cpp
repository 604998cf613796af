/*
 * Holds review requests and launches in two independent queues of PendingResult, each completed
 * oldest first. Completing a request does not start a launch; the awaiting flow has to call
 * LaunchReviewFlow itself.
 */
#include "engine/testing/FakeStoreReviewService.h"

namespace engine {

Task<ReviewInfoResult> FakeStoreReviewService::RequestReviewInfo() {
    calls_.Record("RequestReviewInfo");
    requests_.emplace_back();
    return requests_.back().GetTask();
}

Task<> FakeStoreReviewService::LaunchReviewFlow(ReviewInfo info) {
    calls_.Record("LaunchReviewFlow " + info.token);
    launches_.emplace_back();
    return launches_.back().GetTask();
}

bool FakeStoreReviewService::CompleteRequest(ReviewInfoResult result) {
    if (requests_.empty()) return false;
    requests_.front().Deliver(std::move(result));
    requests_.erase(requests_.begin());
    return true;
}

bool FakeStoreReviewService::CompleteLaunch() {
    if (launches_.empty()) return false;
    // A launch carries no result, so delivery only signals that it ended.
    launches_.front().Deliver();
    launches_.erase(launches_.begin());
    return true;
}

}  // namespace engine
