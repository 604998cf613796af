#pragma once
#include <optional>

#include "engine/services/NextFrame.h"
#include "engine/services/StoreReviewService.h"

namespace engine {

// Offline: the information comes on the next frame; the flow shows a short "Thank you" card
// (NoticeOverlay) and is over when the card has closed by itself. Each launch is counted.
class LocalStoreReviewService : public StoreReviewService {
public:
    static constexpr double kCardSeconds = 2.5;
    static constexpr const char* kCardTitle = "Thank you!";
    static constexpr const char* kCardText = "Your rating helps Pile & Plate grow.";

    Task<ReviewInfoResult> RequestReviewInfo() override;
    Task<> LaunchReviewFlow(ReviewInfo info) override;
    void Update() override;
    int LaunchCount() const { return launches_; }

private:
    int launches_ = 0;
    std::optional<PendingResult<>> flow_;
};

}  // namespace engine
