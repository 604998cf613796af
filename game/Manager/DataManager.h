#pragma once
// The owner of the game's content: the nine tables, the sprite atlases, the screen templates,
// the current stage's part templates and the settings. Everything comes through the asset
// store by address; nothing is released during the run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "game/Data/CustomRuntimeSettings.h"
#include "game/Data/SheetContainer.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class ManagedUIBase;

class DataManager : public PersistentSingleton<DataManager> {
public:
    static constexpr const char* SETTINGS_ADDRESS = "settings/CustomRuntimeSettings";

    // Screen name to the screen component of its loaded template (none when the template has
    // no screen component).
    std::map<std::string, const ManagedUIBase*> UIDic;
    // Addresses of the sprite atlases to load at start-up, in order (scene data).
    std::vector<std::string> spriteAtlasList{"Icon", "UI"};

    // The stage that plays as the tutorial, on its fixed layout (LoadStage).
    static constexpr int TUTORIAL_STAGE_NUM = 1;

    // Tables, atlases, then every screen template, one after another, each read as soon as it
    // is asked for (the whole load takes a frame, not a frame per file); then the content of
    // play is checked (CheckPlayContent). Fails on the first document, atlas or template that
    // cannot be loaded, and on a table that did not load whole (any value in error: a value of
    // the wrong kind, an unreadable id, a document that is no array, paired lists of unequal
    // length, a missing list, an empty mission table), with the document and JSON path.
    engine::Task<> Load();

    StageInfoSheet* StageInfo() const { return container_ ? container_->StageInfo() : nullptr; }
    AssemblyGoalInfoSheet* AssemblyGoalInfo() const { return container_ ? container_->AssemblyGoalInfo() : nullptr; }
    UISheet* UI() const { return container_ ? container_->UI() : nullptr; }
    LocalizationSheet* Localization() const { return container_ ? container_->Localization() : nullptr; }
    ItemSheet* Item() const { return container_ ? container_->Item() : nullptr; }
    ProductSheet* Product() const { return container_ ? container_->Product() : nullptr; }
    RechargeItemSheet* RechargeItem() const { return container_ ? container_->RechargeItem() : nullptr; }
    MissionSheet* Mission() const { return container_ ? container_->Mission() : nullptr; }
    PartInfoSheet* PartInfo() const { return container_ ? container_->PartInfo() : nullptr; }
    const CustomRuntimeSettings& Settings() const { return settings_; }
    // Replaces the settings (tests tune the game with it).
    void SetSettings(const CustomRuntimeSettings& s) { settings_ = s; }

    // Replaces the part templates with those of the given ids (ids without a part row are
    // skipped; the first template of a repeated id stays).
    engine::Task<> LoadPrefabs(std::vector<std::string> inPartIDs);
    std::shared_ptr<const engine::Template> GetPartPrefab(const std::string& inPartID) const;
    std::shared_ptr<const engine::Sprite> GetPartIcon(const std::string& inPartID) const;
    // The sprite of a loaded atlas (none when the atlas lacks it); throws std::runtime_error
    // when no atlas of that address was loaded.
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& inAtlas, const std::string& inSprite) const;
    // The fixed layout "Prefabs/Stage_<n>", loaded at every call.
    engine::Task<std::shared_ptr<const engine::Template>> LoadStage(int inStageNum);

    // The template a screen is made from, or none.
    std::shared_ptr<const engine::Template> GetScreenTemplate(const std::string& uiName) const;

protected:
    void OnCreate() override;

private:
    // `inAtOnce`: read now, so the await continues in the same frame (the start-up's loads);
    // otherwise the load takes a frame, as every load during play does.
    engine::Task<std::shared_ptr<const engine::Template>> GetPrefab(std::string inPath, bool inAtOnce = false);
    // Reads and validates, without building anything in a scene, every document play will
    // need: the out-game and in-game scenes, the template of every part and assembly row (and
    // the animators they name) and the tutorial's layout. The asset store keeps them, so a
    // stage loads them at no cost; a broken one fails the start, before the lobby.
    void CheckPlayContent() const;
    static std::string StageAddress(int inStageNum);

    std::unique_ptr<SheetContainer> container_;
    CustomRuntimeSettings settings_;
    std::string settingsError_;
    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> spriteAtlasDic_;
    std::map<std::string, std::shared_ptr<const engine::Template>> partPrefabDic_;
    std::map<std::string, std::shared_ptr<const engine::Template>> uiTemplates_;
};

}  // namespace game
