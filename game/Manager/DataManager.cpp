#include "game/Manager/DataManager.h"

#include <iostream>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiRenderer.h"
#include "game/Constants.h"
#include "game/UI/UIBase.h"

namespace game {

void DataManager::OnCreate() {
    if (!OnCreateSingleton()) return;
    // The table library's errors go to the engine log, one line each.
    container_ = std::make_unique<SheetContainer>([](const std::string& line) { engine::Log::Error(line); });
    // Loads are strict: a value in error anywhere fails the load instead of playing on with
    // an empty value or without its row.
    engine::ReadOptions strict;
    strict.failOnAnyError = true;
    container_->SetReadOptions(strict);
    try {
        auto doc = engine::AssetStore::Get().Load<engine::JsonDocument>(SETTINGS_ADDRESS);
        settings_ = CustomRuntimeSettings::FromJson(doc->root, doc->file);
    } catch (const std::exception& e) {
        settingsError_ = e.what();
        engine::Log::Error(settingsError_);
    }
}

engine::Task<> DataManager::Load() {
    auto hasContainer = [this] { return container_ != nullptr; };
    co_await engine::WaitUntil(hasContainer);
    if (!settingsError_.empty()) throw std::runtime_error(settingsError_);

    // The start-up's loads read their files at once: each load is complete when it is awaited,
    // so the start-up goes on in the same frame, one load after another, instead of spending a
    // frame on every file.
    auto load = [](std::string address) -> engine::Task<std::string> {
        co_return *engine::AssetStore::Get().Load<std::string>(address);
    };
    engine::LoadResult result = co_await container_->BakeAsync(load, &SheetContainer::DocumentAddress);
    // A table that did not load whole fails the load here, instead of failing far away later.
    if (result.failed || !container_->MissingTables().empty())
        throw std::runtime_error("content tables did not load: " + result.Summary());
    if (Mission()->Count() < 1) throw std::runtime_error("json/Mission.json: the mission table is empty");

    for (const std::string& address : spriteAtlasList) {
        if (spriteAtlasDic_.count(address)) throw std::runtime_error("sprite atlas listed twice: " + address);
        spriteAtlasDic_[address] = engine::AssetStore::Get().Load<engine::SpriteAtlas>(address);
    }

    for (const UISheet::Row& row : *UI()) {
        auto prefab = co_await GetPrefab(row.AssetPath, true);
        uiTemplates_[row.Id] = prefab;
        UIDic[row.Id] = prefab->GetRootComponent<ManagedUIBase>();
    }

    CheckPlayContent();

    // Where the canvases are drawn, part and assembly icons are drawn from their templates,
    // once, at load (a small offscreen render on the window's GL, a placeholder elsewhere).
    if (auto* ui = engine::Engine::Current().FindModule<engine::UiRenderer>()) {
        engine::RenderBackend& backend = engine::Engine::Current().Module<engine::RenderModule>().Backend();
        for (const PartInfoSheet::Row& row : *PartInfo()) {
            auto prefab = co_await GetPrefab(row.PrefabPath, true);
            ui->Sprites().SetTemplateIcon(row.IconPath, backend, *prefab);
        }
    }
}

void DataManager::CheckPlayContent() const {
    engine::AssetStore& store = engine::AssetStore::Get();
    // All in this frame: the checks read files and build no scene object, and waiting a
    // frame for each of them would put dozens of frames between the title and the lobby.
    for (std::string_view scene : {SceneName::OutGame, SceneName::InGame})
        store.Load<engine::SceneDocument>("scenes/" + std::string(scene));
    // Parts and assemblies, with the animators their templates name.
    for (const PartInfoSheet::Row& row : *PartInfo()) store.Load<engine::Template>(row.PrefabPath);
    // The tutorial's fixed layout, when the stage table has the tutorial stage.
    const StageInfoSheet::Row* tutorial = nullptr;
    if (StageInfo()->TryGetStageInfo(std::to_string(TUTORIAL_STAGE_NUM), tutorial))
        store.Load<engine::Template>(StageAddress(TUTORIAL_STAGE_NUM));
}

std::string DataManager::StageAddress(int inStageNum) { return "Prefabs/Stage_" + std::to_string(inStageNum); }

engine::Task<std::shared_ptr<const engine::Template>> DataManager::GetPrefab(std::string inPath, bool inAtOnce) {
    try {
        if (inAtOnce) co_return engine::AssetStore::Get().Load<engine::Template>(inPath);
        co_return co_await engine::AssetStore::Get().LoadTemplateAsync(inPath);
    } catch (const std::exception& e) {
        std::cout << "template load failed: " << e.what() << std::endl;
        throw;
    }
}

std::shared_ptr<const engine::Template> DataManager::GetScreenTemplate(const std::string& uiName) const {
    auto it = UIDic.find(uiName);
    if (it == UIDic.end() || !it->second) return nullptr;
    return uiTemplates_.at(uiName);
}

engine::Task<> DataManager::LoadPrefabs(std::vector<std::string> inPartIDs) {
    partPrefabDic_.clear();
    for (const std::string& id : inPartIDs) {
        const PartInfoSheet::Row* row = nullptr;
        if (!PartInfo() || !PartInfo()->TryGetStageInfo(id, row)) continue;
        auto prefab = co_await GetPrefab(row->PrefabPath);
        partPrefabDic_.emplace(id, prefab);  // the first template of an id stays
    }
}

std::shared_ptr<const engine::Template> DataManager::GetPartPrefab(const std::string& inPartID) const {
    auto it = partPrefabDic_.find(inPartID);
    return it == partPrefabDic_.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::Sprite> DataManager::GetPartIcon(const std::string& inPartID) const {
    const PartInfoSheet::Row* row = nullptr;
    if (!PartInfo() || !PartInfo()->TryGetStageInfo(inPartID, row)) return nullptr;
    return GetSprite("Icon", row->IconPath);
}

std::shared_ptr<const engine::Sprite> DataManager::GetSprite(const std::string& inAtlas,
                                                             const std::string& inSprite) const {
    auto it = spriteAtlasDic_.find(inAtlas);
    if (it == spriteAtlasDic_.end()) {
        std::string message = "sprite atlas not loaded: " + inAtlas;
        std::cout << message << std::endl;
        throw std::runtime_error(message);
    }
    return it->second->GetSprite(inSprite);
}

engine::Task<std::shared_ptr<const engine::Template>> DataManager::LoadStage(int inStageNum) {
    co_return co_await GetPrefab(StageAddress(inStageNum));
}

ENGINE_COMPONENT(DataManager, "DataManager") {
    r.Field("spriteAtlasList", &DataManager::spriteAtlasList);
}

}  // namespace game
