#pragma once
// The online game backend: login with a custom id (optionally creating the account), and the
// leaderboard and store-account link requests. Result and error callbacks reach the game on
// the main thread in the frame loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/CallRecorder.h"
#include "engine/services/Service.h"

namespace engine {

struct BackendError {
    int code = 0;
    std::string message;
};

struct LoginResult {
    std::string playerId;
    bool newlyCreated = false;
};

struct LeaderboardEntry {
    int position = 0;
    std::string playerId;
    std::string displayName;
    int statValue = 0;
};

class GameBackendService : public Service {
public:
    using ErrorCallback = std::function<void(const BackendError&)>;

    virtual void LoginWithCustomId(const std::string& customId, bool createAccount,
                                   std::function<void(const LoginResult&)> onSuccess,
                                   ErrorCallback onError) = 0;
    virtual void GetLeaderboard(const std::string& statisticName, int startPosition,
                                int maxResultsCount,
                                std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                                ErrorCallback onError) = 0;
    virtual void LinkStoreAccount(const std::string& serverAuthCode, std::function<void()> onSuccess,
                                  ErrorCallback onError) = 0;
};

// Offline: every login succeeds on the next frame with a player id made from the custom id;
// the leaderboard is empty; links succeed.
class LocalGameBackendService : public GameBackendService {
public:
    void LoginWithCustomId(const std::string& customId, bool createAccount,
                           std::function<void(const LoginResult&)> onSuccess,
                           ErrorCallback onError) override;
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                        std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                        ErrorCallback onError) override;
    void LinkStoreAccount(const std::string& serverAuthCode, std::function<void()> onSuccess,
                          ErrorCallback onError) override;
    // The player id the local backend gives a custom id (stable across runs).
    static std::string PlayerIdFor(const std::string& customId);
};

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

    int PendingLogins() const { return static_cast<int>(logins_.size()); }
    bool CompleteLogin(LoginResult result);
    bool FailLogin(BackendError error);
    bool CompleteLeaderboard(std::vector<LeaderboardEntry> entries);
    bool FailLeaderboard(BackendError error);
    bool CompleteLink();
    bool FailLink(BackendError error);

private:
    template <class S>
    struct Pending {
        S onSuccess;
        ErrorCallback onError;
    };
    CallRecorder calls_;
    std::vector<Pending<std::function<void(const LoginResult&)>>> logins_;
    std::vector<Pending<std::function<void(const std::vector<LeaderboardEntry>&)>>> boards_;
    std::vector<Pending<std::function<void()>>> links_;
};

}  // namespace engine
