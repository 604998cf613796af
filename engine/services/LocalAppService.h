#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/services/AppService.h"

namespace engine {

// Without outside services: dependencies are available and the anonymous sign-in succeeds
// (it fails while the internet is unreachable), both on the next frame.
//
// The anonymous user id (the installation id: 28 letters and digits) is made once and kept
// in the data folder as kUserIdFile, read with the reader the save file uses:
//   - no file: a new id, written there;
//   - a file that cannot be read (permissions, a read error, not a regular file such as a
//     pipe or a link to a device, more than kMaxUserIdFileBytes): left as it is, the reason
//     is logged, and this run signs in with a new id kept in memory only;
//   - a damaged file (read whole, but no id: empty, junk): kept aside as kUserIdFile + ".bad"
//     (replacing an older one), logged, and a new id is written in its place; when it cannot
//     be moved aside it is left as it is and the new id is kept in memory only.
class LocalAppService : public AppService {
public:
    static constexpr const char* kUserIdFile = "local_user_id";
    static constexpr std::size_t kMaxUserIdFileBytes = 4096;
    static constexpr const char* kDamagedSuffix = ".bad";

    // The id kept in `file` (see above); an empty path makes an id that is not kept.
    static std::string LoadOrMakeUserId(const std::filesystem::path& file);

    Task<DependencyStatus> CheckAndFixDependencies() override;
    void SetCrashReportingEnabled(bool enabled) override { crashReporting_ = enabled; }
    bool IsCrashReportingEnabled() const override { return crashReporting_; }
    Task<SignInResult> SignInAnonymously() override;
    std::optional<AuthUser> CurrentUser() const override { return user_; }

private:
    bool crashReporting_ = false;
    std::optional<AuthUser> user_;
};

}  // namespace engine
