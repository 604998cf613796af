/*
 * Answers the app-service calls locally, with results that arrive through ResultNextFrame. The
 * first successful sign-in reads or creates the installation id and stores the user in user_;
 * later ones reuse it without touching the file, so the id cannot change during a run.
 */
#include "engine/services/LocalAppService.h"

#include <optional>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/services/NextFrame.h"
#include "engine/services/Services.h"

namespace engine {

Task<DependencyStatus> LocalAppService::CheckAndFixDependencies() {
    return ResultNextFrame(DependencyStatus::Available);
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kIdLength = 28;

std::string MakeUserId() {
    // Not the engine's shared generator: making an id must not shift the game's random draws.
    std::random_device device;
    // The bounds are inclusive and sizeof counts the terminating zero: 63 bytes hold 62
    // characters, so the indices run from 0 to 61.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    std::string id;
    for (std::size_t i = 0; i < kIdLength; ++i) id += kAlphabet[pick(device)];
    return id;
}

// Why `text` is no id, or nothing when it is one.
std::optional<std::string> WhyNoUserId(const std::string& text) {
    if (text.empty()) return "it is empty";
    // The match is exact: a valid id followed by a newline is 29 bytes and counts as damaged.
    if (text.size() != kIdLength || text.find_first_not_of(kAlphabet) != std::string::npos)
        return "it holds " + std::to_string(text.size()) + " bytes, not an id of " + std::to_string(kIdLength) +
               " letters and digits";
    return std::nullopt;
}

}  // namespace

std::string LocalAppService::LoadOrMakeUserId(const std::filesystem::path& file) {
    if (file.empty()) return MakeUserId();
    const std::string name = "account: the installation id " + file.string();
    FileRead read = ReadRegularFile(file, kMaxUserIdFileBytes);
    // Only a missing file, or a damaged one already moved aside, gets past this switch to the
    // write below. The other cases return early, so a file that could not be read or moved is
    // never overwritten.
    switch (read.status) {
        case FileRead::Status::Missing: break;
        case FileRead::Status::Unreadable:
            Log::Warning("account: cannot read the installation id " + file.string() + " (" + read.error +
                         "); it is left as it is, and this run signs in with a new id kept in memory only");
            return MakeUserId();
        case FileRead::Status::Ok: {
            auto why = WhyNoUserId(read.bytes);
            // A member of a local is not moved implicitly on return, hence the explicit move.
            if (!why) return std::move(read.bytes);
            const std::string aside = file.string() + kDamagedSuffix;
            std::string moveError;
            if (!KeepAside(file, kDamagedSuffix, &moveError)) {
                Log::Warning(name + " is damaged (" + *why + ") and cannot be moved aside to " + aside + " (" +
                             moveError + "); it is left as it is, and this run signs in with a new id kept in memory only");
                return MakeUserId();
            }
            Log::Warning(name + " is damaged (" + *why + "); kept aside as " + aside + ", and a new id takes its place");
            break;
        }
    }
    std::string id = MakeUserId();
    std::string why;
    // A failed write is only logged: the id still serves this run, but the next one will not find
    // it.
    if (!WriteFileAtomic(file, id, &why)) Log::Warning(name + " is not saved (" + why + ")");
    return id;
}

Task<SignInResult> LocalAppService::SignInAnonymously() {
    // Signing in needs the network, as the real service does.
    if (Engine* e = Engine::TryCurrent(); e && !e->Module<Services>().IsInternetReachable())
        return ResultNextFrame(SignInResult{SignInOutcome::Faulted, std::nullopt, "the network is unreachable"});
    // Reached only when online, so an offline attempt faults even with a user already signed in,
    // and leaves that user in place.
    if (!user_) {
        std::filesystem::path file;
        // Without an engine or data folder the path stays empty, which yields an id that is not
        // saved.
        if (Engine* e = Engine::TryCurrent(); e && !e->GetPlatform().PersistentDataPath().empty())
            file = e->GetPlatform().PersistentDataPath() / kUserIdFile;
        user_ = AuthUser{LoadOrMakeUserId(file), true};
    }
    return ResultNextFrame(SignInResult{SignInOutcome::Succeeded, user_, {}});
}

}  // namespace engine
