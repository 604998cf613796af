/*
 * Queues each asynchronous request as a PendingResult and hands its task to the caller, so the
 * request stays open until the test delivers an answer. Dependency checks and sign-ins have
 * separate queues, each served oldest first.
 */
#include "engine/testing/FakeAppService.h"

namespace engine {

Task<DependencyStatus> FakeAppService::CheckAndFixDependencies() {
    calls_.Record("CheckAndFixDependencies");
    checks_.emplace_back();
    return checks_.back().GetTask();
}

void FakeAppService::SetCrashReportingEnabled(bool enabled) {
    calls_.Record(std::string("SetCrashReportingEnabled ") + (enabled ? "true" : "false"));
    crashReporting_ = enabled;
}

Task<SignInResult> FakeAppService::SignInAnonymously() {
    calls_.Record("SignInAnonymously");
    signIns_.emplace_back();
    return signIns_.back().GetTask();
}

bool FakeAppService::CompleteDependencyCheck(DependencyStatus status) {
    if (checks_.empty()) return false;
    // Delivers before erasing, since the erase destroys the front element.
    checks_.front().Deliver(status);
    checks_.erase(checks_.begin());
    return true;
}

bool FakeAppService::FinishSignIn(SignInResult result) {
    if (signIns_.empty()) return false;
    signIns_.front().Deliver(std::move(result));
    signIns_.erase(signIns_.begin());
    return true;
}

bool FakeAppService::CompleteSignIn(std::string userId) {
    // Checked here as well as in FinishSignIn, so that with nothing pending the current user stays
    // unchanged.
    if (signIns_.empty()) return false;
    // The user is set before the delivery, so CurrentUser() already returns it when the awaiting
    // flow resumes. Failing or cancelling leaves user_ alone.
    user_ = AuthUser{std::move(userId), true};
    return FinishSignIn({SignInOutcome::Succeeded, user_, {}});
}
bool FakeAppService::FailSignIn(std::string error) {
    return FinishSignIn({SignInOutcome::Faulted, std::nullopt, std::move(error)});
}
bool FakeAppService::CancelSignIn() { return FinishSignIn({SignInOutcome::Canceled, std::nullopt, {}}); }

}  // namespace engine
