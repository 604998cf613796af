#include "engine/services/LocalAppService.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/services/NextFrame.h"
#include "engine/services/Services.h"

namespace engine {

Task<DependencyStatus> LocalAppService::CheckAndFixDependencies() {
    return ResultNextFrame(DependencyStatus::Available);
}

std::string LocalAppService::LoadOrMakeUserId() {
    std::filesystem::path file;
    if (Engine* e = Engine::TryCurrent(); e && !e->GetPlatform().PersistentDataPath().empty())
        file = e->GetPlatform().PersistentDataPath() / "local_user_id";
    if (!file.empty())
        if (auto text = ReadFile(file); text && text->size() == 28) return *text;
    // Not the engine's shared generator: making an id must not shift the game's random draws.
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::string id;
    for (int i = 0; i < 28; ++i) id += kAlphabet[pick(device)];
    if (!file.empty()) WriteFileAtomic(file, id);
    return id;
}

Task<SignInResult> LocalAppService::SignInAnonymously() {
    // Signing in needs the network, as the real service does.
    if (Engine* e = Engine::TryCurrent(); e && !e->Module<Services>().IsInternetReachable())
        return ResultNextFrame(SignInResult{SignInOutcome::Faulted, std::nullopt, "the network is unreachable"});
    if (!user_) user_ = AuthUser{LoadOrMakeUserId(), true};
    return ResultNextFrame(SignInResult{SignInOutcome::Succeeded, user_, {}});
}

}  // namespace engine
