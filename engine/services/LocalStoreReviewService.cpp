/*
 * Plays the review flow with a notice card: a launch shows the card and returns a pending task,
 * and Update completes that task once the card is gone.
 */
#include "engine/services/LocalStoreReviewService.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/NoticeOverlay.h"

namespace engine {

Task<ReviewInfoResult> LocalStoreReviewService::RequestReviewInfo() {
    return ResultNextFrame(ReviewInfoResult{ReviewErrorCode::NoError, ReviewInfo{"local"}});
}

Task<> LocalStoreReviewService::LaunchReviewFlow(ReviewInfo) {
    ++launches_;
    // A flow still on screen is over: its card gives way to this one.
    if (flow_) flow_->Deliver();
    flow_.emplace();
    Task<> task = flow_->GetTask();
    NoticeOverlay::Get().Show(kCardTitle, kCardText, kCardSeconds);
    return task;
}

void LocalStoreReviewService::Update() {
    if (!flow_) return;
    Engine* e = Engine::TryCurrent();
    NoticeOverlay* notice = e ? e->FindModule<NoticeOverlay>() : nullptr;
    // The title marks the card as this flow's own, so a newer notice with another title ends the
    // flow early, as does a missing overlay.
    if (notice && notice->Showing() && notice->Title() == kCardTitle) return;
    std::exchange(flow_, std::nullopt)->Deliver();
}

}  // namespace engine
