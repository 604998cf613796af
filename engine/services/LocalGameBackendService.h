#pragma once
#include "engine/services/GameBackendService.h"

namespace engine {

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

}  // namespace engine
