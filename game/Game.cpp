#include "game/Game.h"

#include <charconv>
#include <filesystem>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/script/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/InGame/InGameInputController.h"
#include "game/Manager/InGameManager.h"
#include "game/Constants.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"

namespace game {

void RegisterGame() {
    // Content the engine's modules find by address.
    engine::AnimatorController::SetLoader([](const std::string& address) {
        auto doc = engine::AssetStore::Get().Load<engine::JsonDocument>(address);
        return engine::AnimatorController::FromJson(doc->root);
    });
    engine::Image::SetSpriteResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const engine::Sprite> {
        auto loaded = engine::AssetStore::Get().Load<engine::SpriteAtlas>(atlas);
        return loaded ? loaded->GetSprite(name) : nullptr;
    });
    auto sounds = engine::Engine::Current().GetPlatform().ContentPath() / "sounds" / "sounds.json";
    if (std::filesystem::exists(sounds)) engine::AudioManager::Get().LoadDefinitionsFile(sounds);
}

std::string StartSceneName() { return "Title"; }

namespace {
InGameManager* StageInPlay() {
    // Looked up without Instance(): asking outside a stage must not make a manager.
    return engine::FindFirstObjectOfType<InGameManager>();
}

// A screen point at which the board ray hits this part first, if there is one.
std::optional<glm::vec2> TouchPointOf(Part& part, InGameInputController& input) {
    engine::Camera* cam = input.Camera();
    if (!cam) return std::nullopt;
    glm::vec3 centre = part.GetTransform().Position();
    glm::vec2 screen = cam->ScreenSize();
    for (glm::vec3 offset : {glm::vec3(0), glm::vec3(0.15f, 0, 0), glm::vec3(-0.15f, 0, 0), glm::vec3(0, 0, 0.15f),
                             glm::vec3(0, 0, -0.15f), glm::vec3(0, 0.15f, 0)}) {
        glm::vec3 p = cam->WorldToScreenPoint(centre + offset);
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) continue;
        Part* hit = nullptr;
        if (input.TryGetPartObject(p, hit) && hit == &part) return glm::vec2(p);
    }
    return std::nullopt;
}
}  // namespace

namespace {
// The first touchable board part of that id and where to touch it.
glm::vec2 FindTouchPoint(const engine::InputScript::Line& line) {
    if (line.args.size() != 1) throw engine::ScriptError(line.number, line.command + ": expected a part id");
    InGameManager* manager = StageInPlay();
    InGameInputController* input = manager ? manager->mInGameInputController.Get() : nullptr;
    if (!manager || !manager->PartSpawner() || !input)
        throw engine::ScriptError(line.number, line.command + ": no stage is being played");
    for (auto& ref : manager->PartSpawner()->ManagedParts) {
        Part* part = ref.Get();
        if (!part || part->PartId != line.args[0] || !part->IsWorld || !part->Owner().ActiveInHierarchy()) continue;
        if (auto p = TouchPointOf(*part, *input)) return *p;
    }
    throw engine::ScriptError(line.number, line.command + " " + line.args[0] + ": no board part of that id can be touched");
}
}  // namespace

void AddScriptCommands(engine::InputScript& script) {
    // hold PART_ID: the finger goes down on such a part and stays (the part is held);
    // release: the finger comes up where it is.
    script.AddCommand("hold", [](const engine::InputScript::Line& line) {
        glm::vec2 p = FindTouchPoint(line);
        engine::Input::Get().QueuePointerMove(p);
        engine::Input::Get().QueuePointerDown(p);
        return engine::InputScript::Wait{0.0, 2};
    });
    script.AddCommand("release", [](const engine::InputScript::Line& line) {
        if (!line.args.empty()) throw engine::ScriptError(line.number, "release: expected no argument");
        engine::Input::Get().QueuePointerUp(engine::Input::Get().PointerPosition());
        return engine::InputScript::Wait{0.0, 2};
    });
    // Setting up a player for a scripted run (not input): grant ITEM_ID COUNT adds to the
    // profile as a purchase would; pick_stage N names the stage to play next, as the lobby's
    // hidden stage pick does.
    auto whole = [](const engine::InputScript::Line& line, std::size_t i) {
        int v = 0;
        const std::string& a = line.args[i];
        auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
        if (ec != std::errc() || end != a.data() + a.size())
            throw engine::ScriptError(line.number, line.command + ": '" + a + "' is not a whole number");
        return v;
    };
    script.AddCommand("grant", [whole](const engine::InputScript::Line& line) {
        if (line.args.size() != 2) throw engine::ScriptError(line.number, "grant: expected ITEM_ID COUNT");
        UserManager::Instance()->AddItemCount(whole(line, 0), whole(line, 1));
        return engine::InputScript::Wait{0.0, 1};
    });
    script.AddCommand("pick_stage", [whole](const engine::InputScript::Line& line) {
        if (line.args.size() != 1) throw engine::ScriptError(line.number, "pick_stage: expected a stage number");
        UserManager::Instance()->UserInfo().CurrentPlayStage = whole(line, 0);
        return engine::InputScript::Wait{0.0, 1};
    });
    // collect PART_ID: taps, through the real pointer and ray path, a resting board part of
    // that id that the ray at its screen point hits.
    script.AddCommand("collect", [](const engine::InputScript::Line& line) {
        glm::vec2 p = FindTouchPoint(line);
        engine::Input& in = engine::Input::Get();
        in.QueuePointerMove(p);
        in.QueuePointerDown(p);
        in.QueuePointerUp(p);
        return engine::InputScript::Wait{0.0, 2};
    });
}

std::optional<glm::vec2> LocateUiObject(const std::string& path, std::string& error) {
    engine::GameObject* o = engine::RectTransformUtility::FindUiObject(path);
    if (!o) {
        error = "no visible object at that path";
        return std::nullopt;
    }
    glm::vec2 centre;
    if (!engine::RectTransformUtility::TryGetScreenCenter(*o, centre)) {
        error = "the object has no rectangle on a canvas";
        return std::nullopt;
    }
    return centre;
}

nlohmann::json DescribeState() {
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine::Engine::Current().Scenes().ActiveSceneName();
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager* ui = UIManager::TryGetInstance())
        for (const auto& e : ui->Stack())
            screens.push_back({{"name", e.UIName}, {"state", UIManager::StateName(e.State)}});
    state["screens"] = screens;
    if (UserManager* user = UserManager::TryGetInstance())
        state["profile"] = {{"stage", user->UserInfo().CurrentPlayStage},
                            {"tries", user->UserInfo().TryPlayCount},
                            {"hearts", user->GetItemCount(ItemName::HEART)},
                            {"gold", user->GetItemCount(ItemName::GOLD)},
                            {"matches", user->UserInfo().MatchCount}};
    if (UserManager* user = UserManager::TryGetInstance())
        state["items"] = {{"timer", user->GetItemCount(ItemName::ITEM_TIMER)},
                          {"flipper", user->GetItemCount(ItemName::ITEM_FLIPPER)},
                          {"dishcover", user->GetItemCount(ItemName::ITEM_DISHCOVER)}};
    if (InGameManager* m = StageInPlay()) {
        nlohmann::json game = nlohmann::json::object();
        game["state"] = std::string(EGameStateName(m->GameState));
        game["stage"] = m->CurrentStageId;
        game["phase"] = m->CurrentStagePhase;
        game["maxPhase"] = m->MaxStagePhase;
        game["goal"] = {{"assembly", m->GoalInfo->AssemblyId}, {"count", m->GoalInfo->CurCount}, {"max", m->GoalInfo->MaxCount}};
        game["timer"] = m->Timer.RemainTime();
        nlohmann::json slots = nlohmann::json::array();
        for (auto& p : m->CollectionParts) slots.push_back(p ? nlohmann::json(p->PartId) : nlohmann::json());
        game["slots"] = slots;
        game["reserved"] = m->LockBarSet;
        game["extraTimer"] = {{"inUse", m->IsUsingAdditionalTimer}, {"remain", m->AdditionalTimer.RemainTime()},
                              {"running", m->AdditionalTimer.IsPlaying()}};
        game["timerRunning"] = m->Timer.IsPlaying();
        state["game"] = game;
    }
    return state;
}

}  // namespace game
