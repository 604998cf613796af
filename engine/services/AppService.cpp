/*
 * Two versions of the app service. The local one answers by itself through ResultNextFrame and
 * signs in with an id kept in the persistent data folder. The fake one records calls and leaves
 * each task open until a matching Complete, Finish, Fail or Cancel method delivers its result,
 * oldest request first.
 */
#include "engine/services/AppService.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/services/FakeAppService.h"
#include "engine/services/NextFrame.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

// ---- local ---------------------------------------------------------------------------------

Task<DependencyStatus> LocalAppService::CheckAndFixDependencies() {
    return ResultNextFrame(DependencyStatus::Available);
}

std::string LocalAppService::LoadOrMakeUserId() {
    std::filesystem::path file;
    if (Engine* e = Engine::TryCurrent(); e && !e->GetPlatform().PersistentDataPath().empty())
        file = e->GetPlatform().PersistentDataPath() / "local_user_id";
    // Only the length is tested, against the 28 characters generated below. A file of any other
    // length, even by one trailing newline, is replaced by a new id.
    if (!file.empty())
        if (auto text = ReadFile(file); text && text->size() == 28) return *text;
    // Not the engine's shared generator: making an id must not shift the game's random draws.
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // Both bounds are inclusive and sizeof counts the closing zero: 62 characters give 63, so the
    // highest index is 61.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::string id;
    for (int i = 0; i < 28; ++i) id += kAlphabet[pick(device)];
    // Without a data folder the id lives only in user_, and the next run makes another.
    if (!file.empty()) WriteFileAtomic(file, id);
    return id;
}

Task<SignInResult> LocalAppService::SignInAnonymously() {
    // The file is consulted on the first sign-in only; later ones return the same user.
    if (!user_) user_ = AuthUser{LoadOrMakeUserId(), true};
    return ResultNextFrame(SignInResult{SignInOutcome::Succeeded, user_, {}});
}

// ---- fake ----------------------------------------------------------------------------------

Task<DependencyStatus> FakeAppService::CheckAndFixDependencies() {
    calls_.Record("CheckAndFixDependencies");
    // Each call adds its own entry, so two checks can be open at once, and the first status
    // delivered goes to the first caller.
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
    // False tells the caller that no request was waiting; the status is not kept for a later one.
    if (checks_.empty()) return false;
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
    // Tested here as well as in FinishSignIn, so that user_ stays unchanged when nobody is signing
    // in.
    if (signIns_.empty()) return false;
    // Set before the delivery, so code that reacts to the result already finds the user. Calling
    // FinishSignIn directly does not set user_.
    user_ = AuthUser{std::move(userId), true};
    return FinishSignIn({SignInOutcome::Succeeded, user_, {}});
}
bool FakeAppService::FailSignIn(std::string error) {
    // A failed sign-in, like a canceled one, leaves an earlier user_ in place.
    return FinishSignIn({SignInOutcome::Faulted, std::nullopt, std::move(error)});
}
bool FakeAppService::CancelSignIn() { return FinishSignIn({SignInOutcome::Canceled, std::nullopt, {}}); }

}  // namespace engine
