#pragma once
// The store's in-app review flow, as the game uses it: ask for review information, then
// launch the flow with it. The local service grants the request and shows nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace game {

// What the store hands back for one review flow.
struct ReviewInfo {
    std::string Id;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    // Ends with the information, or with nothing when the request failed.
    virtual engine::Task<std::optional<ReviewInfo>> RequestReviewInfo() = 0;
    // Ends when the flow has finished; its outcome is not reported.
    virtual engine::Task<> LaunchReviewFlow(ReviewInfo info) = 0;
};

class LocalReviewService : public IReviewService {
public:
    engine::Task<std::optional<ReviewInfo>> RequestReviewInfo() override {
        co_return ReviewInfo{"local"};
    }
    engine::Task<> LaunchReviewFlow(ReviewInfo /*info*/) override { co_return; }
};

}  // namespace game
