/*
 * Connects the game to the engine: it registers the loaders for animator controllers, sprites and
 * sounds, checks the content folder and puts up a failure screen when the start goes wrong. It
 * also serves scripted runs, with commands that touch parts or set up the profile, and describes
 * the running state as JSON. One process-wide slot keeps the first failure reason until
 * RegisterGame clears it, so RegisterGame has to come before other steps that report. Scripted
 * touches go through the engine's input queue, at points chosen with the ray test of
 * InGameInputController.
 */
#include "game/Game.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <unordered_map>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/script/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalStoreReviewService.h"
#include "engine/services/Services.h"
#include "game/InGame/InGameInputController.h"
#include "game/Manager/InGameManager.h"
#include "game/Constants.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/UI/OutGame/UILobbyWindow.h"
#include "game/UI/OutGame/UIResources.h"
#include "game/UI/OutGame/UIShopItem.h"

namespace game {

namespace {
constexpr const char* SOUNDS_ADDRESS = "sounds/sounds.json";

// Empty means that no failure has been reported. As a function-local static, the slot is
// constructed on first use.
std::optional<std::string>& StartUpFailureSlot() {
    static std::optional<std::string> failure;
    return failure;
}

// The screen that stands in for the title when the game cannot start: the reason, in plain
// words, over everything else (its own overlay canvas, drawn last; it needs no content).
nlohmann::json StartUpFailureScreen(const std::string& message) {
    // The pivot is fixed at the middle. Anchors 0,0 to 1,1 with a zero sizeDelta fill the parent;
    // the title's sizeDelta of -120 makes it 120 units narrower than its anchors span, 60 on each
    // side.
    auto rect = [](std::vector<float> anchorMin, std::vector<float> anchorMax, std::vector<float> sizeDelta,
                   std::vector<float> position) {
        return nlohmann::json{{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", {0.5, 0.5}},
                              {"anchoredPosition", position}, {"sizeDelta", sizeDelta}};
    };
    nlohmann::json text = {{"type", "Text"},      {"color", "#FFFFFFFF"}, {"raycastTarget", false},
                           {"richText", false}};
    // Both texts start as copies of the shared base, and update() adds their own keys to it.
    nlohmann::json title = text, detail = text;
    title.update({{"text", "The game could not start"}, {"fontSize", 64}, {"bold", true},
                  {"alignment", "MiddleCenter"}});
    detail.update({{"text", message}, {"fontSize", 40}, {"alignment", "UpperLeft"}});
    // Written in the form of a template document, so Template::FromJson can build it without a
    // file. The background is listed before the texts so that they are drawn over it, and it alone
    // is a raycast target.
    return {{"name", "StartUpFailure_Screen"},
            {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
            {"components",
             {{{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}, {"sortingOrder", 30000}},
              {{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"},
               {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0}}}},
            {"children",
             {{{"name", "Image_Background"},
               {"rect", rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
               {"components", {{{"type", "Image"}, {"color", "#3A2A20FF"}, {"raycastTarget", true}}}}},
              {{"name", "Text_Title"},
               {"rect", rect({0, 0.72f}, {1, 0.86f}, {-120, 0}, {0, 0})},
               {"components", {title}}},
              {{"name", "Text_Message"},
               {"rect", rect({0, 0.1f}, {1, 0.7f}, {-160, 0}, {0, 0})},
               {"components", {detail}}}}}};
}
}  // namespace

std::optional<std::string> StartUpFailure() { return StartUpFailureSlot(); }

void ReportStartUpFailure(const std::string& reason) {
    // The first report wins: a later one returns at once, so it neither replaces the reason nor
    // puts a second screen on top.
    if (StartUpFailureSlot()) return;
    // Trailing white space is cut, so "disk error\n" becomes "disk error" and a reason of blanks
    // alone ends as "unknown error". The cast to unsigned char is needed because isspace is
    // undefined for negative values, which bytes of non-ASCII text can have.
    std::string message = reason;
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    if (message.empty()) message = "unknown error";
    // Stored before the screen is built, so StartUpFailure() gives the reason even if showing it
    // fails.
    StartUpFailureSlot() = message;
    engine::Log::Error("the game could not start: " + message);
    try {
        engine::SceneManager& scenes = engine::Engine::Current().Scenes();
        // The screen needs a scene to stand in, and a failure this early can come before one is
        // active.
        if (!scenes.ActiveScene()) scenes.CreateUntitledScene();
        auto screen = engine::Template::FromJson(StartUpFailureScreen(message), "start-up failure screen");
        engine::Instantiate(*screen);
    } catch (const std::exception& e) {
        // Only logged: reporting it through ReportStartUpFailure would return at once, as the slot
        // is already filled.
        engine::Log::Error(std::string("the start-up failure screen could not be shown: ") + e.what());
    }
}

// Returns the reason the content cannot be used, or nothing when the checks pass. They go from the
// folder to the start scene, so the message names the outermost thing that is wrong.
std::optional<std::string> CheckContentFolder() {
    const std::filesystem::path content = engine::Engine::Current().GetPlatform().ContentPath();
    std::error_code ec;
    // The error_code overload reports a missing path through the status instead of throwing.
    auto status = std::filesystem::status(content, ec);
    if (!std::filesystem::exists(status)) return "no content folder at " + content.string();
    if (!std::filesystem::is_directory(status)) return "the content folder " + content.string() + " is not a folder";
    // The scene manager decides whether the scene exists; the path is put together only for the
    // message.
    if (!engine::Engine::Current().Scenes().Exists(StartSceneName()))
        return (content / "scenes" / (StartSceneName() + ".json")).string() +
               ": the start scene is missing from the content folder";
    return std::nullopt;
}

void RegisterGame() {
    // Cleared first so that a repeated registration does not inherit an old failure. The sounds
    // step below may fill the slot again, so clearing at the end would lose its report.
    StartUpFailureSlot().reset();
    // Content the engine's modules find by address.
    // Every animated part and popup names its controller: each document is read into a
    // controller once, and again only when the store hands out another document for it.
    engine::AnimatorController::SetLoader([](const std::string& address) {
        struct Read {
            // Weak, so this cache does not keep a document alive by itself.
            std::weak_ptr<const engine::JsonDocument> doc;
            std::shared_ptr<const engine::AnimatorController> controller;
        };
        static std::unordered_map<std::string, Read> read;
        auto doc = engine::AssetStore::Get().Load<engine::JsonDocument>(address);
        Read& r = read[address];
        // An expired document locks to null, which differs from the one just loaded, so the
        // controller is read anew. If FromJson throws, the entry stays as it was and the next
        // request tries again.
        if (!r.controller || r.doc.lock() != doc) r = {doc, engine::AnimatorController::FromJson(doc->root)};
        return r.controller;
    });
    engine::Image::SetSpriteResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const engine::Sprite> {
        auto loaded = engine::AssetStore::Get().Load<engine::SpriteAtlas>(atlas);
        // An atlas that comes back null gives a null sprite.
        return loaded ? loaded->GetSprite(name) : nullptr;
    });
    // The sound definitions are content like the tables: read by the asset store, and a
    // damaged document is a start that failed, with its file and JSON path.
    engine::AssetStore& store = engine::AssetStore::Get();
    // A missing document is no failure: the step is skipped and nothing is reported.
    if (store.Locate(SOUNDS_ADDRESS, {".json"})) {
        try {
            auto doc = store.Load<engine::JsonDocument>(SOUNDS_ADDRESS);
            engine::AudioManager::Get().LoadDefinitions(doc->root, doc->file);
        } catch (const std::exception& e) {
            // The exception stops here, so RegisterGame returns normally and its caller learns of
            // the failure through StartUpFailure().
            ReportStartUpFailure(e.what());
        }
    }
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
    // Another part may cover the centre, so after it the points 0.15 away along x and z and above
    // it are tried, in this order.
    for (glm::vec3 offset : {glm::vec3(0), glm::vec3(0.15f, 0, 0), glm::vec3(-0.15f, 0, 0), glm::vec3(0, 0, 0.15f),
                             glm::vec3(0, 0, -0.15f), glm::vec3(0, 0.15f, 0)}) {
        glm::vec3 p = cam->WorldToScreenPoint(centre + offset);
        // A depth of 0 or less is not in front of the camera. The upper bounds are exclusive: on a
        // screen 1080 wide, x must stay below 1080.
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) continue;
        Part* hit = nullptr;
        // A ray that meets another part does not end the search; the next offset is tried.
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
    // Without a manager the input is null too, and the test below reports either case, or a
    // missing spawner, as no stage being played.
    InGameInputController* input = manager ? manager->mInGameInputController.Get() : nullptr;
    if (!manager || !manager->PartSpawner() || !input)
        throw engine::ScriptError(line.number, line.command + ": no stage is being played");
    for (auto& ref : manager->PartSpawner()->ManagedParts) {
        Part* part = ref.Get();
        // A reference can be empty, hence the null test before the part is used.
        if (!part || part->PartId != line.args[0] || !part->IsWorld || !part->Owner().ActiveInHierarchy()) continue;
        // A part that cannot be hit does not fail the command: the search goes on to the next one
        // with the same id, and the error comes only when none is left.
        if (auto p = TouchPointOf(*part, *input)) return *p;
    }
    throw engine::ScriptError(line.number, line.command + " " + line.args[0] + ": no board part of that id can be touched");
}
}  // namespace

void AddScriptCommands(engine::InputScript& script) {
    // hold PART_ID: the finger goes down on such a part and stays (the part is held);
    // release: the finger comes up where it is.
    script.AddCommand("hold", [](const engine::InputScript::Line& line) {
        // Found before an event is queued, so a failed search leaves the pointer as it was.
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
        // from_chars stops at the first character that does not fit, so "12x" gives 12 without an
        // error and only the end test refuses it. Empty text and numbers beyond int set ec. "-3"
        // is accepted, while "+3" and leading blanks are not.
        auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
        if (ec != std::errc() || end != a.data() + a.size())
            throw engine::ScriptError(line.number, line.command + ": '" + a + "' is not a whole number");
        return v;
    };
    // The helper is captured by copy because the command runs after this function has returned and
    // its local is gone.
    script.AddCommand("grant", [whole](const engine::InputScript::Line& line) {
        if (line.args.size() != 2) throw engine::ScriptError(line.number, "grant: expected ITEM_ID COUNT");
        // Both arguments are parsed before AddItemCount is entered, so a bad count leaves the
        // inventory unchanged.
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
        // Move, press and release share one point, so the tap contains no drag.
        in.QueuePointerMove(p);
        in.QueuePointerDown(p);
        in.QueuePointerUp(p);
        return engine::InputScript::Wait{0.0, 2};
    });
}

// Gives the object's centre on the screen. The error text is written only on the two failing paths
// and left alone on success, so the returned value is what tells them apart.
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

namespace {
// How many board parts and how many bar parts moved (more than a hundredth of a unit) since the
// last dump; parts the last dump did not see count for nothing.
nlohmann::json MovedSinceLastDump(InGameManager& m) {
    // Kept between calls: each dump is compared with the one before. At the first dump the list is
    // empty, so both counts are 0.
    static std::vector<std::pair<engine::Ref<Part>, glm::vec3>> last;
    std::vector<std::pair<engine::Ref<Part>, glm::vec3>> now;
    int board = 0, bar = 0;
    if (game::PartSpawner* spawner = m.PartSpawner())
        for (auto& ref : spawner->ManagedParts) {
            Part* part = ref.Get();
            if (!part) continue;
            glm::vec3 pos = part->GetTransform().Position();
            auto seen = std::find_if(last.begin(), last.end(), [&](const auto& e) { return e.first.Get() == part; });
            if (seen != last.end() && glm::distance(seen->second, pos) > 0.01f) {
                // The bar is tested first, so a part in CollectionParts counts there even while
                // IsWorld is set. A moved part that is neither counts nowhere.
                bool inBar = std::any_of(m.CollectionParts.begin(), m.CollectionParts.end(),
                                         [&](const engine::Ref<Part>& s) { return s.Get() == part; });
                if (inBar) ++bar;
                else if (part->IsWorld) ++board;
            }
            // The position is stored whether or not the part counted as moved. A part that creeps
            // 0.006 per dump is therefore not counted, although it covers 0.012 over two.
            now.emplace_back(ref, pos);
        }
    // The list is replaced, not merged, so a part that left the spawner's list and comes back
    // later counts as unseen.
    last = std::move(now);
    return {{"board", board}, {"bar", bar}};
}
}  // namespace

// Sections appear only when their source exists: outside a stage there is no "game" key, and
// without a UserManager no "profile", "items" or "helpers". During a stage a call has a side
// effect, as it resets the positions that the next "moved" counts compare with.
nlohmann::json DescribeState() {
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine::Engine::Current().Scenes().ActiveSceneName();
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager* ui = UIManager::TryGetInstance())
        for (const auto& e : ui->Stack())
            screens.push_back({{"name", e.UIName}, {"state", UIManager::StateName(e.State)}});
    state["screens"] = screens;
    if (AdControlManager* ads = AdControlManager::TryGetInstance()) state["ad"] = ads->Describe();
    if (UserManager* user = UserManager::TryGetInstance())
        state["profile"] = {{"stage", user->UserInfo().CurrentPlayStage},
                            {"tries", user->UserInfo().TryPlayCount},
                            {"hearts", user->GetItemCount(ItemName::HEART)},
                            {"gold", user->GetItemCount(ItemName::GOLD)},
                            {"matches", user->UserInfo().MatchCount}};
    // The economy on screen: every item's count, the counters and shop tiles shown (by the
    // screen that holds them), the web pages opened and the store reviews started.
    if (UserManager* user = UserManager::TryGetInstance()) {
        nlohmann::json items = nlohmann::json::object();
        // JSON object keys are strings, so the numeric ids are written as text.
        for (const auto& [id, count] : user->UserInfo().Inventory.Entries()) items[std::to_string(id)] = count;
        state["items"] = items;
        state["helpers"] = {{"timer", user->GetItemCount(ItemName::ITEM_TIMER)},
                            {"flipper", user->GetItemCount(ItemName::ITEM_FLIPPER)},
                            {"dishcover", user->GetItemCount(ItemName::ITEM_DISHCOVER)}};
    }
    // Climbs from the component to the nearest object with a ManagedUIBase, starting with its own.
    // If there is none, the climb ends at the root and gives the root's name.
    auto screenOf = [](engine::Component& c) {
        engine::Transform* t = &c.GetTransform();
        while (t->Parent() && !t->Owner().GetComponent<ManagedUIBase>()) t = t->Parent();
        return t->Owner().Name();
    };
    nlohmann::json counters = nlohmann::json::array();
    // Either label may be absent, which is written as an empty text.
    for (UIResources* r : engine::Engine::Current().FindObjectsOfType<UIResources>())
        counters.push_back({{"at", screenOf(*r)}, {"name", r->Owner().Name()},
                            {"count", r->mText_Count ? r->mText_Count->GetText() : ""},
                            {"timer", r->mText_Timer ? r->mText_Timer->GetText() : ""}});
    state["counters"] = counters;
    nlohmann::json tiles = nlohmann::json::array();
    for (UIShopItem* t : engine::Engine::Current().FindObjectsOfType<UIShopItem>())
        tiles.push_back(screenOf(*t) + "/" + t->Owner().Name());
    state["tiles"] = tiles;
    // A mission display without an id is passed over; if several have one, the last found is kept.
    for (UIMission* mission : engine::Engine::Current().FindObjectsOfType<UIMission>())
        if (!mission->ShownMissionID().empty())
            state["mission"] = {{"id", mission->ShownMissionID()}, {"count", mission->ShownCount()},
                                {"require", mission->ShownRequire()}};
    state["urls"] = engine::Engine::Current().GetPlatform().OpenedUrls();
    // The count exists only on the local review service, so with another service the "reviews" key
    // is left out.
    if (auto* review = dynamic_cast<engine::LocalStoreReviewService*>(&engine::Services::Get().StoreReview()))
        state["reviews"] = review->LaunchCount();
    if (InGameManager* m = StageInPlay()) {
        nlohmann::json game = nlohmann::json::object();
        game["state"] = std::string(EGameStateName(m->GameState));
        game["stage"] = m->CurrentStageId;
        game["phase"] = m->CurrentStagePhase;
        game["maxPhase"] = m->MaxStagePhase;
        game["goal"] = {{"assembly", m->GoalInfo->AssemblyId}, {"count", m->GoalInfo->CurCount}, {"max", m->GoalInfo->MaxCount}};
        game["timer"] = m->Timer.RemainTime();
        nlohmann::json slots = nlohmann::json::array();
        // An empty slot is written as null, so positions in the array still match the slots, as in
        // ["a", null, "b"].
        for (auto& p : m->CollectionParts) slots.push_back(p ? nlohmann::json(p->PartId) : nlohmann::json());
        game["slots"] = slots;
        game["reserved"] = m->LockBarSet;
        game["moved"] = MovedSinceLastDump(*m);
        game["extraTimer"] = {{"inUse", m->IsUsingAdditionalTimer}, {"remain", m->AdditionalTimer.RemainTime()},
                              {"running", m->AdditionalTimer.IsPlaying()}};
        game["timerRunning"] = m->Timer.IsPlaying();
        state["game"] = game;
    }
    return state;
}

}  // namespace game
