/*
 * Stores the success and error callbacks of each request as a pair in a queue for its kind, then
 * lets the test settle the oldest pair. Settling takes the pair out, posts one of its callbacks to
 * the main thread queue and drops the other, so a request gets at most one answer.
 */
#include "engine/testing/FakeGameBackendService.h"

#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
template <class F, class... A>
void CallNextFrame(F fn, A... args) {
    // An empty callback posts nothing, yet the caller still returns true because the request was
    // settled. Arguments are copied into the closure, so they outlive the call that posts them.
    if (fn) PostToMainThread([fn = std::move(fn), args...] { fn(args...); });
}

// Needs a non-empty vector, which is why each caller checks first. The item is moved out before
// the erase destroys its slot, and the later requests move up by one.
template <class V>
auto TakeFront(V& v) {
    auto item = std::move(v.front());
    v.erase(v.begin());
    return item;
}
}  // namespace

void FakeGameBackendService::LoginWithCustomId(const std::string& customId, bool createAccount,
                                               std::function<void(const LoginResult&)> onSuccess,
                                               ErrorCallback onError) {
    calls_.Record("LoginWithCustomId " + customId +
                  (createAccount ? " createAccount=true" : " createAccount=false"));
    // Moves both callbacks into the queue; neither is called here.
    logins_.push_back({std::move(onSuccess), std::move(onError)});
}

void FakeGameBackendService::GetLeaderboard(
    const std::string& statisticName, int startPosition, int maxResultsCount,
    std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess, ErrorCallback onError) {
    calls_.Record("GetLeaderboard " + statisticName + " " + std::to_string(startPosition) + " " +
                  std::to_string(maxResultsCount));
    boards_.push_back({std::move(onSuccess), std::move(onError)});
}

void FakeGameBackendService::LinkStoreAccount(const std::string& serverAuthCode,
                                              std::function<void()> onSuccess,
                                              ErrorCallback onError) {
    calls_.Record("LinkStoreAccount " + serverAuthCode);
    links_.push_back({std::move(onSuccess), std::move(onError)});
}

bool FakeGameBackendService::CompleteLogin(LoginResult result) {
    if (logins_.empty()) return false;
    // With two logins waiting, this answers the first one made and leaves the second at the front.
    // The pair's onError is discarded with the temporary.
    CallNextFrame(TakeFront(logins_).onSuccess, std::move(result));
    return true;
}
bool FakeGameBackendService::FailLogin(BackendError error) {
    if (logins_.empty()) return false;
    CallNextFrame(TakeFront(logins_).onError, std::move(error));
    return true;
}
bool FakeGameBackendService::CompleteLeaderboard(std::vector<LeaderboardEntry> entries) {
    if (boards_.empty()) return false;
    CallNextFrame(TakeFront(boards_).onSuccess, std::move(entries));
    return true;
}
bool FakeGameBackendService::FailLeaderboard(BackendError error) {
    if (boards_.empty()) return false;
    CallNextFrame(TakeFront(boards_).onError, std::move(error));
    return true;
}
bool FakeGameBackendService::CompleteLink() {
    if (links_.empty()) return false;
    // The link callback takes no arguments, so the argument pack is empty and the posted closure
    // just calls it.
    CallNextFrame(TakeFront(links_).onSuccess);
    return true;
}
bool FakeGameBackendService::FailLink(BackendError error) {
    if (links_.empty()) return false;
    CallNextFrame(TakeFront(links_).onError, std::move(error));
    return true;
}

}  // namespace engine
