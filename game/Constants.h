#pragma once
// The constant tables the whole game shares: scene, screen, sound, item, placement and
// preference names, the save-file name and the web pages.
#include <string_view>

namespace game {

struct SceneName {
    static constexpr std::string_view Title = "Title";
    static constexpr std::string_view OutGame = "OutGame";
    static constexpr std::string_view InGame = "InGame";
};

// Screen names: the row ids of the UI table and the names used with the screen stack.
struct UIName {
    static constexpr std::string_view TITLE = "UI_Title_Window";
    static constexpr std::string_view LOBBY = "UI_Lobby_Window";
    static constexpr std::string_view INGAME = "UI_InGame_Window";
    static constexpr std::string_view STAGE_CLEAR = "UI_Clear_Popup";
    static constexpr std::string_view STAGE_FAIL = "UI_Fail_Popup";
    static constexpr std::string_view STAGE_CONTINUE = "UI_Continue_Popup";
    static constexpr std::string_view STAGE_PAUSE = "UI_Pause_Popup";
    static constexpr std::string_view STAGE_GIVE_UP = "UI_GiveUP_Popup";
    static constexpr std::string_view TEMERS_OF_SERVICE = "UI_TermsOfService_Popup";
    static constexpr std::string_view SHOP = "UI_Shop_Popup";
    static constexpr std::string_view HEART_SHOP = "UI_HeartShop_Popup";
    static constexpr std::string_view SETTING = "UI_Setting_Popup";
};

// Music clips and sound groups of the audio manager.
struct SoundName {
    static constexpr std::string_view LOBBY_BGM = "Lobby";
    static constexpr std::string_view IN_GAME_BGM = "InGame";
    static constexpr std::string_view STAGE_START = "StageStart";
    static constexpr std::string_view STAGE_CLEAR = "StageClear";
    static constexpr std::string_view STAGE_FAIL = "StageFail";
    static constexpr std::string_view CHANGE_PHASE = "ChangePhase";
    static constexpr std::string_view CREATION_PART = "CreationPart";
    static constexpr std::string_view SELECTION_PART = "SelectionPart";
    static constexpr std::string_view COMBINATION_PART = "CombinationPart";
    static constexpr std::string_view OPEN_TRASH = "OpenTrash";
    static constexpr std::string_view COLLECTING_TRASH = "CollectingTrash";
};

// Item ids: the keys of the profile's inventory and of the item table.
struct ItemName {
    static constexpr int HEART = 1;
    static constexpr int GOLD = 2;
    static constexpr int ITEM_FLIPPER = 1001;
    static constexpr int ITEM_TIMER = 1002;
    static constexpr int ITEM_DISHCOVER = 1003;
    static constexpr int REMOVE_ADS = 3001;
};

// Advertisement placements.
struct ADName {
    static constexpr std::string_view STAGE_BANNER = "Stage_Banner";
    static constexpr std::string_view STAGE_MOVE = "Stage_Move";
    static constexpr std::string_view REWARD_ADD_HERAT = "Reward_AddHeart";
};

// Stored-preference keys.
struct PlayerPrefsKey {
    static constexpr std::string_view IS_HAPTIC_ENABLED = "IsHapticEnabled";
    static constexpr std::string_view IS_BGM_ENABLED = "IsBGMEnabled";
    static constexpr std::string_view IS_SFX_ENABLED = "IsSFXEnabled";
    static constexpr std::string_view IS_HINT_ENABLED = "IsHintEnabled";
    static constexpr std::string_view LANGUAGE = "Language";
};

struct GameConstant {
    // Appended to the persistent data folder to name the save file.
    static constexpr std::string_view UserDataPath = "/UserData.usav";
    static constexpr int DefaultStageCatergory = 1;
};

// The pages opened in the system browser (settings popup, link texts).
struct URL {
    static constexpr std::string_view PRIVACY_POLICY = "https://pileplate.example.com/privacy";
    static constexpr std::string_view TERM_OF_SERVICE = "https://pileplate.example.com/terms";
};

// Profile key names kept from the first save layout; nothing reads them.
struct User {
    static constexpr std::string_view STAGE_KEY = "CurStageNum";
    static constexpr std::string_view RESOURCE_HEART = "RevertCount";
    static constexpr std::string_view RESOURCE_GOLD = "RevertCount";
    static constexpr std::string_view IS_REMOVE_AD = "IsRemoveAd";
    static constexpr std::string_view IS_WRITE_REVIEW = "IsWriteReview";
    static constexpr std::string_view IS_POLICY_AGREE = "IsPolicyAgree";
};

}  // namespace game
