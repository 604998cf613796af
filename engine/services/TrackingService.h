#pragma once
// The app-tracking authorisation prompt. On this platform (Android) there is no such prompt:
// the local implementation reports NotDetermined and its request does nothing.
#include "engine/services/CallRecorder.h"
#include "engine/services/Service.h"

namespace engine {

enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class TrackingService : public Service {
public:
    virtual TrackingAuthorizationStatus Status() const = 0;
    virtual void RequestAuthorization() = 0;
};

class LocalTrackingService : public TrackingService {
public:
    TrackingAuthorizationStatus Status() const override {
        return TrackingAuthorizationStatus::NotDetermined;
    }
    void RequestAuthorization() override {}
};

// Records "RequestAuthorization"; the status is the test's to set.
class FakeTrackingService : public TrackingService {
public:
    TrackingAuthorizationStatus Status() const override { return status_; }
    void RequestAuthorization() override { calls_.Record("RequestAuthorization"); }
    void SetStatus(TrackingAuthorizationStatus s) { status_ = s; }
    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }

private:
    TrackingAuthorizationStatus status_ = TrackingAuthorizationStatus::NotDetermined;
    CallRecorder calls_;
};

}  // namespace engine
