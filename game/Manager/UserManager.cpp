/*
 * Owns the player's profile in memory and writes it to the enciphered save file after changes.
 * OnCreate starts preparing the key and Initialize loads, repairs or creates the profile, so
 * Initialize must run before anything is saved. Changes go through methods that alter userInfo_
 * and call SaveUserDataToDisk, which writes the whole record. While a SaveBatch is open that call
 * merely notes that a save is due, and the outermost batch writes once as it closes. When a save
 * file can be neither read nor moved aside, saveBlocked_ keeps this run from overwriting it.
 */
#include "game/Manager/UserManager.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SealedFile.h"
#include "game/AppInfo.h"
#include "game/Constants.h"
#include "game/LOG.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/ItemRechargeSystem.h"
#include "game/Manager/UserDataConfig.h"
#include "game/Manager/UserInfoJson.h"

namespace game {
namespace {

std::string DataFolder() { return engine::Engine::Current().GetPlatform().PersistentDataPath().string(); }

// The plain development copy, replacing any earlier one. It only helps a developer: it
// does not wait for the disk, and one that cannot be written costs a log line, nothing more.
void WriteDevCopy(const char* name, const std::string& text) {
    // The name is appended as it stands, without a separator.
    const std::string path = DataFolder() + name;
    std::string why;
    if (!engine::WriteFileAtomic(path, text, &why, engine::FileSync::Unsynced))
        engine::Log::Warning("profile: the development copy " + path + " is not written (" + why + ")");
}

// Counts add the way the game's 32-bit counters always did: no bounds, wrapping at the ends.
int AddWrapping(int a, int b) {
    // The sum is taken on unsigned values because signed overflow is undefined in C++. 2147483647
    // plus 1 gives -2147483648, and a negative amount works as usual: 5 plus -1 is 4.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// ---- Inventory ----

bool Inventory::Contains(int id) const {
    for (const auto& e : entries_)
        if (e.first == id) return true;
    return false;
}
int Inventory::Get(int id) const {
    for (const auto& e : entries_)
        if (e.first == id) return e.second;
    return 0;
}
// The reference points into the vector, so a later call that appends an entry can leave it
// dangling.
int& Inventory::operator[](int id) {
    for (auto& e : entries_)
        if (e.first == id) return e.second;
    entries_.emplace_back(id, 0);
    return entries_.back().second;
}

// ---- UserManager ----

UserManager::UserManager()
    : savePassword_(UserDataConfig::SavePassword()),
      itemRechargeSystem_(std::make_unique<game::ItemRechargeSystem>(*this)) {}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
UserManager::~UserManager() = default;

std::optional<std::string> UserManager::RandomMissionId() {
    DataManager* data = DataManager::TryGetInstance();
    const MissionSheet* missions = data ? data->Mission() : nullptr;
    // No data manager, no sheet and an empty sheet all give no mission; callers must accept that.
    if (!missions || missions->Empty()) return std::nullopt;
    return missions->RandomMissionId().Id;
}

void UserManager::OnCreate() {
    if (!OnCreateSingleton()) return;
    // A save of an earlier build: its key is derived while the content loads.
    const std::string folder = DataFolder();
    // Without a folder nothing is prepared, and Initialize makes the settings itself.
    if (folder.empty()) return;
    saveFileSettings_ = std::make_unique<engine::SealedFile>(savePassword_);
    saveFileSettings_->Prepare(folder + std::string(GameConstant::UserDataPath));
}

void UserManager::Initialize() {
    userDataPath_ = DataFolder() + std::string(GameConstant::UserDataPath);
    // The settings made at creation may hold a key being derived; a key prepared for another
    // file is simply not used.
    if (!saveFileSettings_) saveFileSettings_ = std::make_unique<engine::SealedFile>(savePassword_);

    std::string why;
    // Each result decides both which profile is played and whether the file may be written.
    switch (TryLoadUserData(why)) {
        case LoadResult::Loaded: {
            // Repairs of a loaded profile; the next save writes them.
            if (!userInfo_.MissionID || userInfo_.MissionID->empty()) {
                userInfo_.MissionID = RandomMissionId();
                // The match count belongs to the mission, so a newly drawn one starts from zero.
                userInfo_.MatchCount = 0;
            }
            DataManager* data = DataManager::TryGetInstance();
            if (const RechargeItemSheet* sheet = data ? data->RechargeItem() : nullptr) {
                // Items in the table that the saved profile does not list yet get a record whose
                // period starts now. Existing records keep their times.
                for (const RechargeItemRow& row : *sheet)
                    if (!GetRechargeItemInfo(row.Id))
                        userInfo_.RechargeItemDataList.push_back({row.Id, UtcClock::Now()});
            }
            break;
        }
        case LoadResult::Missing:
            CreateUserData();
            // Written at once, so the file exists from the first run on.
            SaveUserDataToDisk();
            break;
        case LoadResult::Damaged:
            CreateUserData();
            // The new profile is saved only after the damaged file has been moved; saving first
            // would overwrite it.
            if (MoveAsideDamagedFile(why)) {
                SaveUserDataToDisk();
            } else {
                // Nothing in this code clears the flag again, so changes stay in memory for the
                // rest of the run.
                saveBlocked_ = true;
            }
            break;
        case LoadResult::Unreadable:
            engine::Log::Warning("profile: cannot read the save file " + userDataPath_ + " (" + why +
                                 "); it is left as it is, and this run plays on a new profile that is not saved");
            CreateUserData();
            saveBlocked_ = true;
            break;
    }
    LOG::SetUserPropertyForRemoveAd(userInfo_.HasRemoveAds);
    // The start-up catch-up of every recharging item reaches the disk in one save.
    SaveBatch batch(*this);
    itemRechargeSystem_->Initialize(userInfo_.RechargeItemDataList);
}

// Sorts failures by what may be done with the file. Damaged means the contents are no good and the
// file may be moved aside; Unreadable means the contents could not be judged, so the file must
// stay. Any exception before the profile is taken over, other than one from parsing it, counts as
// Unreadable.
UserManager::LoadResult UserManager::TryLoadUserData(std::string& outWhy) {
    using Status = engine::SealedFile::ReadResult::Status;
    bool loaded = false;
    try {
        engine::SealedFile::ReadResult read = saveFileSettings_->Load(userDataPath_, MAX_SAVE_BYTES);
        switch (read.status) {
            case Status::Missing: return LoadResult::Missing;
            case Status::Unreadable: outWhy = read.error; return LoadResult::Unreadable;
            case Status::Damaged: outWhy = read.error; return LoadResult::Damaged;
            case Status::Ok: break;
        }
        try {
            // Read returns a complete record or throws, so userInfo_ is untouched when the
            // contents are bad.
            userInfo_ = UserInfoJson::Read(read.contents);
        } catch (const std::exception& e) {
            outWhy = std::string("it holds no profile: ") + e.what();
            return LoadResult::Damaged;
        }
        loaded = true;
        if constexpr (AppInfo::IsDev()) WriteDevCopy(DEV_LOAD_COPY, read.contents);
    } catch (const std::exception& e) {
        // Once the profile is in place, an exception can come only from the development copy, and
        // that must not turn a good load into a failure.
        if (loaded) return LoadResult::Loaded;
        outWhy = e.what();
        return LoadResult::Unreadable;
    }
    return LoadResult::Loaded;
}

// The result tells Initialize whether the path is free for a new save.
bool UserManager::MoveAsideDamagedFile(const std::string& inWhy) {
    const std::string bad = userDataPath_ + BAD_FILE_SUFFIX;
    std::string moveError;
    if (!engine::KeepAside(userDataPath_, BAD_FILE_SUFFIX, &moveError)) {  // replaces an older one
        engine::Log::Warning("profile: the save file " + userDataPath_ + " is damaged (" + inWhy +
                             ") and cannot be moved aside to " + bad + " (" + moveError +
                             "); it is left as it is, and this run plays on a new profile that is not saved");
        return false;
    }
    engine::Log::Warning("profile: the save file " + userDataPath_ + " is damaged (" + inWhy + "); moved aside to " +
                         bad + ", and a new profile takes its place");
    return true;
}

void UserManager::CreateUserData() {
    // Built in a local and moved in at the end, so an exception on the way leaves the current
    // profile as it was.
    game::UserInfo info;
    DataManager* data = DataManager::TryGetInstance();
    // Without a data manager the start stage comes from a default-constructed settings object.
    info.CurrentPlayStage = data ? data->Settings().StartStageNum : CustomRuntimeSettings{}.StartStageNum;
    info.ID = "1";
    info.NextAdInStages = 0;
    // The order of these lines is the order in the save file. Gold gets an entry although its
    // count is zero.
    info.Inventory[ItemName::GOLD] = 0;
    info.Inventory[ItemName::HEART] = 5;
    info.Inventory[ItemName::ITEM_TIMER] = 5;
    info.Inventory[ItemName::ITEM_FLIPPER] = 5;
    info.Inventory[ItemName::ITEM_DISHCOVER] = 5;
    if (const RechargeItemSheet* sheet = data ? data->RechargeItem() : nullptr) {
        // One time is read for all rows, so every item's first period starts at the same moment.
        UtcTime now = UtcClock::Now();
        for (const RechargeItemRow& row : *sheet) info.RechargeItemDataList.push_back({row.Id, now});
    }
    info.MissionID = RandomMissionId();
    userInfo_ = std::move(info);
}

// Can be called after any change. No exception leaves it: a failed write is logged and the profile
// in memory stays as it is, so the next call writes the complete current state.
void UserManager::SaveUserDataToDisk() {
    if (!saveFileSettings_ || userDataPath_.empty()) return;  // no profile before Initialize
    if (saveBlocked_) return;                                  // the unreadable file stays as it is
    // An open batch only records the request; EndSaveBatch carries it out.
    if (batchDepth_ > 0) {
        savePending_ = true;
        return;
    }
    try {
        std::string text = UserInfoJson::Write(userInfo_);
        std::string why;
        if (!saveFileSettings_->Write(userDataPath_, text, &why))
            engine::Log::Warning("profile: not saved to " + userDataPath_ + " (" + why +
                                 "); the next change tries again");
        if constexpr (AppInfo::IsDev()) WriteDevCopy(DEV_SAVE_COPY, text);
    } catch (const std::exception& e) {
        engine::Log::Warning("profile: not saved to " + userDataPath_ + " (" + e.what() +
                             "); the next change tries again");
    }
}

// Batches nest by counting. In PurchaseProduct with two items the depth goes 1, 2, 1, 2, 1, 0, and
// the single write happens at 0.
UserManager::SaveBatch::SaveBatch(UserManager& inUser) : user_(inUser) { ++user_.batchDepth_; }

UserManager::SaveBatch::~SaveBatch() {
    try {
        user_.EndSaveBatch();
    } catch (...) {
        // a destructor lets nothing out; the save logs its own failures
    }
}

void UserManager::EndSaveBatch() {
    // The depth goes down on each call, even when there is nothing to save. A batch in which no
    // save was requested writes nothing.
    if (--batchDepth_ > 0 || !savePending_) return;
    // Cleared before the save, so the finished request is not repeated by the next batch.
    savePending_ = false;
    SaveUserDataToDisk();
}

int UserManager::GetItemCount(int inItemID) const { return userInfo_.Inventory.Get(inItemID); }

void UserManager::AddItemCount(int inItemID, int inAddCount) {
    // The count and the recharge period it may start are saved together.
    SaveBatch batch(*this);
    int& count = userInfo_.Inventory[inItemID];
    count = AddWrapping(count, inAddCount);
    // Copied because count refers into the inventory's vector, and the calls below could add an
    // item and move its storage.
    const int newCount = count;
    // Runs after the count has changed, so the recharge system sees the new value.
    itemRechargeSystem_->UpdateRechargeTimer(inItemID);
    OnUpdate_UserInfo();
    LOG::SetUserPropertyForItem(inItemID, newCount);
    if (inItemID == ItemName::REMOVE_ADS) {
        // The amount plays no part: any call for this item sets the flag. It is set after
        // OnUpdate_UserInfo, so listeners to that event still see the old flag and learn of the
        // change from OnChanged_HasRemoveAds.
        userInfo_.HasRemoveAds = true;
        OnChanged_HasRemoveAds();
    }
    // The batch above is still open, so this marks the save as due; the write comes when the
    // outermost batch ends.
    SaveUserDataToDisk();
}

int UserManager::GetResourceName(EResource inResource) {
    switch (inResource) {
        case EResource::Heart: return ItemName::HEART;
        case EResource::Gold: return ItemName::GOLD;
    }
    // Reached for a number cast to EResource that matches no case; throwing keeps it from being
    // booked on some other item.
    throw std::invalid_argument("unexpected EResource value");
}
int UserManager::GetResourceCount(EResource inResource) const { return GetItemCount(GetResourceName(inResource)); }
void UserManager::AddResourceCount(EResource inResource, int inAddCount) {
    AddItemCount(GetResourceName(inResource), inAddCount);
}

int UserManager::GetHelperItemName(EHelperItem inHelperItem) {
    switch (inHelperItem) {
        case EHelperItem::Timer: return ItemName::ITEM_TIMER;
        case EHelperItem::Flipper: return ItemName::ITEM_FLIPPER;
        case EHelperItem::Dishcover: return ItemName::ITEM_DISHCOVER;
    }
    throw std::invalid_argument("unexpected EHelperItem value");
}
int UserManager::GetHelperItemCount(EHelperItem inHelperItem) const {
    return GetItemCount(GetHelperItemName(inHelperItem));
}
void UserManager::AddHelperItemCount(EHelperItem inHelperItem, int inAddCount) {
    AddItemCount(GetHelperItemName(inHelperItem), inAddCount);
}

void UserManager::SetNextAdInStages(int inNewNextAdInStage) {
    userInfo_.NextAdInStages = inNewNextAdInStage;
    SaveUserDataToDisk();
}

void UserManager::UpdateNextStageNum() {
    userInfo_.CurrentPlayStage = AddWrapping(userInfo_.CurrentPlayStage, 1);
    // The tries are counted per stage, so they restart with the next one, in the same save.
    userInfo_.TryPlayCount = 0;
    SaveUserDataToDisk();
}

void UserManager::UpdateTryPlayCount() {
    userInfo_.TryPlayCount = AddWrapping(userInfo_.TryPlayCount, 1);
    SaveUserDataToDisk();
}

void UserManager::AgreeTermsOfService() {
    userInfo_.IsAgreeTermsOfService = true;
    SaveUserDataToDisk();
}

void UserManager::PurchaseProduct(int inProductID) {
    DataManager* data = DataManager::TryGetInstance();
    const ProductSheet* products = data ? data->Product() : nullptr;
    const ProductSheet::Row* row = nullptr;
    // An unknown product id or a missing table grants nothing and raises no event.
    if (!products || !products->TryGetValue(inProductID, row)) return;
    // Every item of the product reaches the disk in one save; each grant raises its events.
    SaveBatch batch(*this);
    // The content gives both lists the same length (the table load checks it).
    for (std::size_t i = 0; i < row->ItemCounts.size() && i < row->ItemIds.size(); ++i)
        AddItemCount(row->ItemIds[i], row->ItemCounts[i]);
}

// The pointer refers into RechargeItemDataList and is good until that list grows or is replaced.
// Null means the item has no record.
const RechargeItemData* UserManager::GetRechargeItemInfo(int inItemID) const {
    for (const RechargeItemData& r : userInfo_.RechargeItemDataList)
        if (r.ItemID == inItemID) return &r;
    return nullptr;
}

void UserManager::SetRechargeItemInfo(int inItemID, UtcTime inLastRechargeTime) {
    SaveBatch batch(*this);
    // The loop does not stop at the first match, so repeated records of one id all get the new
    // time, and the batch makes that a single write. An id without a record changes and saves
    // nothing.
    for (RechargeItemData& r : userInfo_.RechargeItemDataList) {
        if (r.ItemID != inItemID) continue;
        r.LastRechargeTime = inLastRechargeTime;
        SaveUserDataToDisk();
    }
}

void UserManager::RandomUpdateMission() {
    // When no mission can be drawn the current one stays. The match count is not reset here.
    if (auto id = RandomMissionId()) userInfo_.MissionID = std::move(id);
    SaveUserDataToDisk();
}

void UserManager::AddMatchCount(int inMatchCount) {
    userInfo_.MatchCount = AddWrapping(userInfo_.MatchCount, inMatchCount);
    SaveUserDataToDisk();
}

ENGINE_COMPONENT(UserManager, "UserManager") {}

}  // namespace game
