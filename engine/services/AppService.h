#pragma once
// The app-services platform: a dependency check, crash reporting, and anonymous sign-in with
// the current user. Asynchronous results are tasks that finish in the frame loop; a flow bound
// to a component that is destroyed meanwhile ends as cancelled instead of resuming.
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/services/Service.h"

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

struct AuthUser {
    std::string userId;
    bool isAnonymous = true;
    bool operator==(const AuthUser&) const = default;
};

enum class SignInOutcome { Succeeded, Canceled, Faulted };

struct SignInResult {
    SignInOutcome outcome = SignInOutcome::Succeeded;
    std::optional<AuthUser> user;  // set when succeeded
    std::string error;             // set when faulted
    bool IsCanceled() const { return outcome == SignInOutcome::Canceled; }
    bool IsFaulted() const { return outcome == SignInOutcome::Faulted; }
};

class AppService : public Service {
public:
    // Checks (and where possible fixes) what the platform needs.
    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
    // Crash reporting: reports uncaught exceptions as fatal crashes while enabled.
    virtual void SetCrashReportingEnabled(bool enabled) = 0;
    virtual bool IsCrashReportingEnabled() const = 0;
    virtual Task<SignInResult> SignInAnonymously() = 0;
    virtual std::optional<AuthUser> CurrentUser() const = 0;
};

}  // namespace engine
