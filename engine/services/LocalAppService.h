#pragma once
#include "engine/services/AppService.h"

namespace engine {

// Without outside services: dependencies are available and the anonymous sign-in succeeds
// (it fails while the internet is unreachable), both on the next frame. The anonymous user id is made once and kept in the data folder (local_user_id).
class LocalAppService : public AppService {
public:
    Task<DependencyStatus> CheckAndFixDependencies() override;
    void SetCrashReportingEnabled(bool enabled) override { crashReporting_ = enabled; }
    bool IsCrashReportingEnabled() const override { return crashReporting_; }
    Task<SignInResult> SignInAnonymously() override;
    std::optional<AuthUser> CurrentUser() const override { return user_; }

private:
    static std::string LoadOrMakeUserId();
    bool crashReporting_ = false;
    std::optional<AuthUser> user_;
};

}  // namespace engine
