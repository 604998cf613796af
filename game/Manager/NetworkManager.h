#pragma once
// The online account: when its object starts (once per launch) it runs two chains that do not
// wait for each other: the app services' dependency check, which switches crash reporting on
// when the dependencies are available, and the anonymous sign-in, which then logs into the game
// backend with the signed-in user's id as custom id (creating the account for a new id).
// Nothing in the game waits for either; the results stay in memory.
//
// The chains' completions run on the manager's own worker thread and touch only the manager's
// guarded fields there; whatever they ask of the services (crash reporting, the backend login)
// is carried out on the main thread at the next frame, so the worker never touches the scene or
// the engine.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/async/Task.h"
#include "engine/services/AppService.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class NetworkManager : public PersistentSingleton<NetworkManager> {
public:
    NetworkManager();
    ~NetworkManager() override;

    void InitializeAppServices();
    void SignInAnonymous();
    void LoginWithBackend(const std::string& inCustomId);
    // No caller: the top ten of "Leaderboard_Score".
    void GetLeaderboard();
    // No caller: links the store account of the server authorisation code.
    void LinkPlatformAccount(const std::string& inServerAuthCode);

    std::optional<engine::AuthUser> AuthUser() const;
    std::string BackendPlayerId() const;
    std::string DisplayName;

    // Blocks until the worker has handled everything handed to it so far (tests).
    void WaitForWorker();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // What the worker writes and the main thread reads, under one lock.
    struct Shared {
        mutable std::mutex mutex;
        std::optional<engine::AuthUser> authUser;
        std::string backendPlayerId;
        bool crashReportingWanted = false;
        std::optional<std::string> loginWanted;
    };
    class Worker;

    engine::Task<> CoInitializeAppServices();
    engine::Task<> CoSignInAnonymous();
    void StopWorker();

    engine::AppService* auth = nullptr;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace game
