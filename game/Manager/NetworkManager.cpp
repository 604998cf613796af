/*
 * Runs the start-up service calls as coroutines whose results go to one private job thread. The
 * jobs leave requests in the lock-guarded Shared block, and OnUpdate picks these up and makes the
 * follow-up service calls. A sign-in thus travels from coroutine to job to loginWanted to OnUpdate
 * to the backend login, whose reply stores the player id. OnStart has to create the worker before
 * it starts the coroutines, because a coroutine that resumes without one drops its result.
 */
#include "game/Manager/NetworkManager.h"

#include "engine/core/Registry.h"
#include "engine/services/Services.h"

namespace game {

// One thread running the jobs handed to it in order. Jobs hold only the shared fields.
class NetworkManager::Worker {
public:
    Worker() : thread_([this] { Run(); }) {}
    // Jobs already queued still run before the join returns, because Run looks at the stop only
    // once the queue is empty.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            // The lock is released while the job runs, so Post never has to wait for a job to
            // finish. With one job queued, jobs_ is already empty here, and busy_ alone keeps
            // WaitIdle waiting.
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    bool busy_ = false;
    // Declared last so that the mutex, the queue and the flags are constructed before the thread
    // starts using them.
    std::thread thread_;
};

NetworkManager::NetworkManager() : shared_(std::make_shared<Shared>()) {}

NetworkManager::~NetworkManager() { StopWorker(); }

// Blocks until the queue is drained and the thread joined. Both OnDestroy and the destructor call
// it; the second call finds a null pointer and does nothing.
void NetworkManager::StopWorker() { worker_.reset(); }

void NetworkManager::OnStart() {
    auth = &engine::Services::Get().App();
    worker_ = std::make_unique<Worker>();
    InitializeAppServices();
    SignInAnonymous();
}

void NetworkManager::OnDestroy() { StopWorker(); }

void NetworkManager::InitializeAppServices() { CoInitializeAppServices().Forget(); }
void NetworkManager::SignInAnonymous() { CoSignInAnonymous().Forget(); }

engine::Task<> NetworkManager::CoInitializeAppServices() {
    engine::DependencyStatus status = co_await engine::Services::Get().App().CheckAndFixDependencies();
    // Once StopWorker has run there is no thread to post to, so a late result is dropped.
    if (!worker_) co_return;
    worker_->Post([shared = shared_, status] {
        if (status != engine::DependencyStatus::Available) return;
        std::lock_guard lock(shared->mutex);
        shared->crashReportingWanted = true;
    });
}

engine::Task<> NetworkManager::CoSignInAnonymous() {
    engine::SignInResult result = co_await engine::Services::Get().App().SignInAnonymously();
    if (!worker_) co_return;
    worker_->Post([shared = shared_, result] {
        if (result.IsCanceled() || result.IsFaulted() || !result.user) return;
        std::lock_guard lock(shared->mutex);
        shared->authUser = result.user;
        shared->loginWanted = result.user->userId;
    });
}

void NetworkManager::OnUpdate() {
    bool crash = false;
    std::optional<std::string> login;
    {
        std::lock_guard lock(shared_->mutex);
        crash = std::exchange(shared_->crashReportingWanted, false);
        login = std::move(shared_->loginWanted);
        // A moved-from optional still holds a value, so without this reset every later frame would
        // log in again.
        shared_->loginWanted.reset();
    }
    if (crash) engine::Services::Get().App().SetCrashReportingEnabled(true);
    if (login) LoginWithBackend(*login);
}

void NetworkManager::LoginWithBackend(const std::string& inCustomId) {
    // The reply may come after the manager and its fields are gone; lock() then gives null and the
    // reply is ignored.
    std::weak_ptr<Shared> weak = shared_;
    engine::Services::Get().Backend().LoginWithCustomId(
        inCustomId, true,
        [weak](const engine::LoginResult& r) {
            if (auto shared = weak.lock()) {
                std::lock_guard lock(shared->mutex);
                shared->backendPlayerId = r.playerId;
            }
        },
        [](const engine::BackendError&) {});
}

void NetworkManager::GetLeaderboard() {
    engine::Services::Get().Backend().GetLeaderboard(
        "Leaderboard_Score", 0, 10,
        [](const std::vector<engine::LeaderboardEntry>& entries) {
            for (const auto& e : entries)
                if (e.displayName.empty()) continue;
        },
        [](const engine::BackendError&) {});
}

void NetworkManager::LinkPlatformAccount(const std::string& inServerAuthCode) {
    engine::Services::Get().Backend().LinkStoreAccount(inServerAuthCode, [] {}, [](const engine::BackendError&) {});
}

std::optional<engine::AuthUser> NetworkManager::AuthUser() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->authUser;
}

std::string NetworkManager::BackendPlayerId() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->backendPlayerId;
}

void NetworkManager::WaitForWorker() {
    if (worker_) worker_->WaitIdle();
}

ENGINE_COMPONENT(NetworkManager, "NetworkManager") {}

}  // namespace game
