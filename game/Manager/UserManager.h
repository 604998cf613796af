#pragma once
// The player's profile and its save file. UserManager is the only writer of the profile:
// every change goes through one of its operations, and each operation rewrites the whole
// save file at once, synchronously. There is no save at pause or exit.
//
// The save file (persistent data folder + "/UserData.usav") is the profile's JSON text (see
// UserInfoJson.h) sealed by the enciphered-file layer, written atomically: a crash during a
// save leaves the previous profile readable. Development builds also write the plain text
// beside it: "UserData_DEV_LoadData.json" after each load and "UserData_DEV_SaveData.json"
// after each save.
//
// At start-up:
//   - no file: a new profile, saved at once;
//   - a damaged file (read whole, but altered, sealed with another password or no profile):
//     kept as "UserData.usav.bad" (replacing an older one), the log names both paths, and a
//     new profile is saved in its place;
//   - a file that cannot be read (permission or read error, not a regular file such as a pipe,
//     more than MAX_SAVE_BYTES): left exactly as it is, the log names it and the reason, and
//     the game plays on a new profile that is never written over it in this run.
// A save that fails is logged with the file and the reason; the next change writes the whole
// profile again.
//
// One game action that changes several values (a stage clear, a product of several items, a
// recharge step) holds a SaveBatch: its changes reach the disk in one save, so a crash leaves
// the profile as it was before the action or as it is after it. Memory and events change
// exactly as without the batch.
//
// A save written by an earlier build needs the old, slow key derivation (tens of milliseconds)
// once: it starts on a worker thread when the manager is created and is joined when the
// profile is first read, so the start-up does not wait for all of it. The next save writes the
// current format, whose key takes microseconds.
//
// Events, listeners called in the order they were added:
//   OnUpdate_UserInfo       after every inventory change (count changed, recharge told;
//                           before the analytics property and the save)
//   OnChanged_HasRemoveAds  after the remove-ads item was granted (before the save)
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/Enums.h"
#include "game/Manager/PersistentSingleton.h"
#include "game/Manager/UserInfo.h"

namespace engine {
class SealedFile;
}

namespace game {

class ItemRechargeSystem;

class UserManager : public PersistentSingleton<UserManager> {
public:
    static constexpr const char* BAD_FILE_SUFFIX = ".bad";
    // Far above any profile (a few hundred bytes); a larger file is not read.
    static constexpr std::size_t MAX_SAVE_BYTES = 1 << 20;
    static constexpr const char* DEV_LOAD_COPY = "/UserData_DEV_LoadData.json";
    static constexpr const char* DEV_SAVE_COPY = "/UserData_DEV_SaveData.json";

    UserManager();
    ~UserManager() override;

    // While one lives, the changes save once, when the outermost batch ends (also when it ends
    // by an exception); without a change inside, nothing is saved.
    class SaveBatch {
    public:
        explicit SaveBatch(UserManager& inUser);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        UserManager& user_;
    };

    // Loads the profile or creates (and saves) a new one, then starts the recharge, which
    // credits the time the game was closed. Once, after the content tables are loaded.
    void Initialize();

    game::UserInfo& UserInfo() { return userInfo_; }
    const game::UserInfo& UserInfo() const { return userInfo_; }
    int CurrentStageNum() const { return userInfo_.CurrentPlayStage; }
    game::ItemRechargeSystem& ItemRechargeSystem() { return *itemRechargeSystem_; }
    // The save file's full path (empty before Initialize).
    const std::string& UserDataPath() const { return userDataPath_; }
    // False when the save file could not be read at start-up: it is then left as it is and
    // this run's changes are not written over it.
    bool IsSaving() const { return !saveBlocked_; }

    // 0 for an item without an entry (no entry is made).
    int GetItemCount(int inItemID) const;
    // Adds a signed amount, without bounds; an item without an entry gets one at the end.
    void AddItemCount(int inItemID, int inAddCount);
    // Heart 1, Gold 2; std::invalid_argument for any other value.
    static int GetResourceName(EResource inResource);
    int GetResourceCount(EResource inResource) const;
    void AddResourceCount(EResource inResource, int inAddCount);
    // Timer 1002, Flipper 1001, Dishcover 1003; std::invalid_argument for any other value.
    static int GetHelperItemName(EHelperItem inHelperItem);
    int GetHelperItemCount(EHelperItem inHelperItem) const;
    void AddHelperItemCount(EHelperItem inHelperItem, int inAddCount);
    void SetNextAdInStages(int inNewNextAdInStage);
    // The next stage, with no attempts yet.
    void UpdateNextStageNum();
    void UpdateTryPlayCount();
    void AgreeTermsOfService();
    // Grants a product's items, one grant (events and save) per item; takes no payment. An id
    // without a product row does nothing.
    void PurchaseProduct(int inProductID);
    // The first record of the item; none when it has none.
    const RechargeItemData* GetRechargeItemInfo(int inItemID) const;
    // Every record of the item gets the time, each followed by a save; none -> no save.
    void SetRechargeItemInfo(int inItemID, UtcTime inLastRechargeTime);
    // A uniformly random mission (the current one may come again).
    void RandomUpdateMission();
    void AddMatchCount(int inMatchCount);

    engine::Event<> OnUpdate_UserInfo;
    engine::Event<> OnChanged_HasRemoveAds;

protected:
    void OnCreate() override;

private:
    enum class LoadResult { Loaded, Missing, Unreadable, Damaged };
    void CreateUserData();
    LoadResult TryLoadUserData(std::string& outWhy);
    void SaveUserDataToDisk();
    void EndSaveBatch();
    // Keeps a damaged save file as UserData.usav.bad before a new profile replaces it; false
    // when it could not be kept.
    bool MoveAsideDamagedFile(const std::string& inWhy);
    static std::optional<std::string> RandomMissionId();

    game::UserInfo userInfo_;
    std::string userDataPath_;
    std::string savePassword_;
    std::unique_ptr<engine::SealedFile> saveFileSettings_;
    bool saveBlocked_ = false;
    int batchDepth_ = 0;
    bool savePending_ = false;
    std::unique_ptr<game::ItemRechargeSystem> itemRechargeSystem_;
};

}  // namespace game
