/*
 * Stands in for the tracking permission service with a plain stored status and a call log.
 */
#pragma once
#include <vector>

#include "engine/testing/CallRecorder.h"
#include "engine/services/TrackingService.h"

namespace engine {

// Records "RequestAuthorization"; the status is the test's to set.
class FakeTrackingService : public TrackingService {
public:
    TrackingAuthorizationStatus Status() const override { return status_; }
    // Leaves the status unchanged: it stays NotDetermined until the test calls SetStatus, which
    // plays the part of the user's answer.
    void RequestAuthorization() override { calls_.Record("RequestAuthorization"); }
    void SetStatus(TrackingAuthorizationStatus s) { status_ = s; }
    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }

private:
    TrackingAuthorizationStatus status_ = TrackingAuthorizationStatus::NotDetermined;
    CallRecorder calls_;
};

}  // namespace engine
