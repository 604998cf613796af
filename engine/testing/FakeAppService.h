#pragma once
// Scriptable app services: records "CheckAndFixDependencies", "SetCrashReportingEnabled true",
// "SignInAnonymously"; every request waits until the test completes it, and the result reaches
// the awaiting flow on the next frame.
#include <vector>

#include "engine/services/AppService.h"
#include "engine/testing/CallRecorder.h"
#include "engine/services/NextFrame.h"

namespace engine {

class FakeAppService : public AppService {
public:
    Task<DependencyStatus> CheckAndFixDependencies() override;
    void SetCrashReportingEnabled(bool enabled) override;
    bool IsCrashReportingEnabled() const override { return crashReporting_; }
    Task<SignInResult> SignInAnonymously() override;
    std::optional<AuthUser> CurrentUser() const override { return user_; }

    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }

    int PendingDependencyChecks() const { return static_cast<int>(checks_.size()); }
    int PendingSignIns() const { return static_cast<int>(signIns_.size()); }
    // Complete the oldest pending request; false when none is pending.
    bool CompleteDependencyCheck(DependencyStatus status);
    bool CompleteSignIn(std::string userId);  // also makes it the current user
    bool FailSignIn(std::string error);
    bool CancelSignIn();

private:
    bool FinishSignIn(SignInResult result);
    CallRecorder calls_;
    bool crashReporting_ = false;
    std::optional<AuthUser> user_;
    std::vector<PendingResult<DependencyStatus>> checks_;
    std::vector<PendingResult<SignInResult>> signIns_;
};

}  // namespace engine
