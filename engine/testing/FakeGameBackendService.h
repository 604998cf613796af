#pragma once
#include <vector>

#include "engine/testing/CallRecorder.h"
#include "engine/services/GameBackendService.h"

namespace engine {

// Records "LoginWithCustomId <id> createAccount=true", "GetLeaderboard <name> <start> <max>",
// "LinkStoreAccount <code>"; each request waits until the test completes or fails it (oldest
// first), and the callback runs on the next frame.
class FakeGameBackendService : public GameBackendService {
public:
    void LoginWithCustomId(const std::string& customId, bool createAccount,
                           std::function<void(const LoginResult&)> onSuccess,
                           ErrorCallback onError) override;
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                        std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                        ErrorCallback onError) override;
    void LinkStoreAccount(const std::string& serverAuthCode, std::function<void()> onSuccess,
                          ErrorCallback onError) override;

    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }

    // Counts logins only; leaderboard and link requests are not included.
    int PendingLogins() const { return static_cast<int>(logins_.size()); }
    // Like the other Complete and Fail methods, returns false and does nothing when no request of
    // its kind is waiting.
    bool CompleteLogin(LoginResult result);
    bool FailLogin(BackendError error);
    bool CompleteLeaderboard(std::vector<LeaderboardEntry> entries);
    bool FailLeaderboard(BackendError error);
    bool CompleteLink();
    bool FailLink(BackendError error);

private:
    // Templated on the success callback because its signature differs for each kind of request,
    // while the error callback has the same type throughout.
    template <class S>
    struct Pending {
        S onSuccess;
        ErrorCallback onError;
    };
    CallRecorder calls_;
    // Order is kept within a queue but not between queues, so a test may answer a leaderboard
    // request before an earlier login.
    std::vector<Pending<std::function<void(const LoginResult&)>>> logins_;
    std::vector<Pending<std::function<void(const std::vector<LeaderboardEntry>&)>>> boards_;
    std::vector<Pending<std::function<void()>>> links_;
};

}  // namespace engine
