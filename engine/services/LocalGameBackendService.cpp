/*
 * Answers login, leaderboard and account-link requests on the spot, posting each callback to the
 * main-thread queue so that it runs after the call has returned. Only login looks at the
 * registry's reachability and can end in the error callback.
 */
#include "engine/services/LocalGameBackendService.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
template <class F, class... A>
void CallNextFrame(F fn, A... args) {
    // An empty function is skipped, so callers may pass none. The arguments are held by value
    // because the caller's own are gone when the queue runs.
    if (fn) PostToMainThread([fn = std::move(fn), args...] { fn(args...); });
}
}  // namespace

std::string LocalGameBackendService::PlayerIdFor(const std::string& customId) {
    // FNV-1a: stable across runs and platforms.
    std::uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps those from 0x80 up from being sign-extended, which would
    // give other ids where char is signed.
    for (unsigned char c : customId) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits plus the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(h));
    return buf;
}

void LocalGameBackendService::LoginWithCustomId(const std::string& customId, bool createAccount,
                                                std::function<void(const LoginResult&)> onSuccess,
                                                ErrorCallback onError) {
    if (Engine* e = Engine::TryCurrent(); e && !e->Module<Services>().IsInternetReachable()) {
        CallNextFrame(std::move(onError), BackendError{1, "the network is unreachable"});
        return;
    }
    // No account is looked up; createAccount goes straight into the result.
    CallNextFrame(std::move(onSuccess), LoginResult{PlayerIdFor(customId), createAccount});
}

void LocalGameBackendService::GetLeaderboard(
    const std::string&, int, int, std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
    ErrorCallback) {
    CallNextFrame(std::move(onSuccess), std::vector<LeaderboardEntry>{});
}

void LocalGameBackendService::LinkStoreAccount(const std::string&, std::function<void()> onSuccess,
                                               ErrorCallback) {
    CallNextFrame(std::move(onSuccess));
}

}  // namespace engine
