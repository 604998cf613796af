#pragma once
// The online game backend: login with a custom id (optionally creating the account), and the
// leaderboard and store-account link requests. Result and error callbacks reach the game on
// the main thread in the frame loop.
#include <functional>
#include <string>
#include <vector>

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

}  // namespace engine
