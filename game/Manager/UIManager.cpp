/*
 * Keeps a stack of screens and walks each one through its states. RequestPushUI checks the name,
 * Load takes a pooled instance or makes one from the template, and Push runs the hooks, adds the
 * entry as PreEnter and turns it to Enter after the animation. RequestPopUI goes the other way
 * through Pop, which marks the entry PreExit, plays the exit animation, parks the screen in
 * uiPool_ and erases the entry. Push and Pop are coroutines and the stack can change while they
 * wait, so they hold a Ref to the screen and look its entry up again instead of keeping a pointer
 * into uiStacks_.
 */
#include "game/Manager/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/Constants.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"

namespace game {

const char* UIManager::StateName(EUIState s) {
    switch (s) {
        case EUIState::None: return "None";
        case EUIState::PreEnter: return "PreEnter";
        case EUIState::Enter: return "Enter";
        case EUIState::PreExit: return "PreExit";
    }
    return "?";
}

void UIManager::OnCreate() {
    if (!OnCreateSingleton()) return;
    // Room for five entries up front. A sixth makes the vector reallocate, so a UIStackData
    // pointer must not be kept across a push.
    uiStacks_.reserve(DEFAULT_CAPACITY);
    if (MainCanvas) engine::DontDestroyOnLoad(&MainCanvas->Owner());
    if (RecycleNode) engine::DontDestroyOnLoad(RecycleNode.Get());
    // Every scene starts with an empty stack; its entry point pushes its own window.
    sceneLoaded_ = engine::Engine::Current().Scenes().SceneLoaded.Subscribe(
        [self = engine::Ref<UIManager>(this)](engine::Scene&) {
            // The handler holds a Ref, not a bare this, and tests it because the manager may be
            // gone when a scene loads.
            if (self) self->ClearAllUI();
        });
}

void UIManager::OnDestroy() {
    // TryCurrent, since the engine itself may already be gone when this component is torn down.
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->Scenes().SceneLoaded.Unsubscribe(sceneLoaded_);
}

void UIManager::OnStart() {
    // A main canvas drawn through a camera draws through the registry's UI camera, the camera
    // the seated parts on the bar's plates are seen by.
    if (MainCanvas && MainCanvas->renderMode == engine::RenderMode::ScreenSpaceCamera && !MainCanvas->WorldCamera())
        if (GameManager* gm = GameManager::TryGetInstance())
            if (CameraController* cc = gm->CameraController()) {
                auto it = cc->CameraDic().find(ECamera::UI);
                if (it != cc->CameraDic().end()) MainCanvas->SetWorldCamera(it->second.Get());
            }
    // The title window stands in the start scene as the canvas's first child: it is the first
    // entry, already entered, without a push.
    engine::Transform* node = CanvasMainNode();
    if (!node || node->ChildCount() == 0) return;
    auto* title = node->GetChild(0)->Owner().GetComponent<ManagedUIBase>();
    if (!title) return;
    // Entered directly: Initialize, OnPreEnter and the enter animation are not run for this entry.
    // When it is popped it goes to the pool under the same name as a pushed title.
    uiStacks_.push_back({std::string(UIName::TITLE), EUIType::Window, EUIState::Enter, engine::Ref<ManagedUIBase>(title)});
}

void UIManager::OnUpdate() {
    if (engine::Input::Get().BackKeyPressed()) OnEventBackKey();
}

engine::Transform* UIManager::CanvasMainNode() const {
    return MainCanvas ? &MainCanvas->GetTransform() : nullptr;
}

const std::map<std::string, const UIRow*>& UIManager::UIDataDic() const {
    // An empty map that outlives the call, so the method can return a reference even while there
    // is no data manager or no table.
    static const std::map<std::string, const UIRow*> kNone;
    DataManager* data = DataManager::Instance();
    return data && data->UI() ? data->UI()->UIDic : kNone;
}

bool UIManager::HasUIData(std::string_view uiName) const {
    if (uiName.empty()) return false;
    return UIDataDic().count(std::string(uiName)) > 0;
}

// An entry of this name in PreEnter or Enter refuses the request, but one in PreExit does not: a
// screen can be requested again while its earlier instance is still leaving, and the two then
// stand on the stack together.
UIManager::PushReqCode UIManager::RequestPushUI(const std::string& uiName, std::vector<std::any> datas) {
    if (!HasUIData(uiName)) return PushReqCode::NotExistUIName;
    for (auto& e : uiStacks_)
        if (e.UIName == uiName && (e.State == EUIState::PreEnter || e.State == EUIState::Enter))
            return PushReqCode::ExistUI;
    // A screen without a loaded template cannot be shown: say so instead of reporting OK.
    auto pool = uiPool_.find(uiName);
    bool pooled = pool != uiPool_.end() && !pool->second.empty();
    // DataManager::Instance() needs no null test here, because HasUIData finds a name only when
    // the manager and its table exist.
    if (!pooled && !DataManager::Instance()->GetScreenTemplate(uiName)) return PushReqCode::NotExistUIName;
    Load(WaitingUIData{uiName, std::move(datas), false});
    return PushReqCode::OK;
}

void UIManager::Load(WaitingUIData request) {
    engine::Transform* canvas = CanvasMainNode();
    if (!canvas) return;
    ManagedUIBase* instance = nullptr;
    auto pool = uiPool_.find(request.UIName);
    // Pooled references may outlive their objects. Dead ones are dropped until a live one turns
    // up: with [dead, live] the first pass pops the dead one, the second takes the live one, and
    // the pool is left empty. If none is live, the template is used.
    while (pool != uiPool_.end() && !pool->second.empty() && !instance) {
        instance = pool->second.front().Get();
        pool->second.pop_front();
    }
    if (instance) {
        instance->GetTransform().SetParent(canvas, false);
    } else {
        auto prefab = DataManager::Instance()->GetScreenTemplate(request.UIName);
        if (!prefab) return;
        engine::GameObject* copy = engine::Instantiate(prefab, canvas);
        instance = copy ? copy->GetComponent<ManagedUIBase>() : nullptr;
        if (!instance) {
            // A template without a ManagedUIBase cannot be driven by the stack, so its copy is
            // destroyed instead of being left on the canvas.
            if (copy) engine::Destroy(copy);
            return;
        }
    }
    auto found = UIDataDic().find(request.UIName);
    if (found == UIDataDic().end() || !found->second) return;
    const UIRow* row = found->second;
    if (request.UIName != row->Id) return;
    UIStackData entry{row->Id, row->Type, EUIState::None, engine::Ref<ManagedUIBase>(instance)};
    Push(std::move(entry), std::move(request.Datas)).Forget();
}

engine::Task<> UIManager::Push(UIStackData entry, std::vector<std::any> datas) {
    ManagedUIBase* ui = entry.UI.Get();
    if (!ui) co_return;
    try {
        ui->Owner().SetActive(true);
        // Initialize gets the request's data before OnPreEnter runs, and both run before the entry
        // is on the stack, so GetUI does not find this instance from inside them.
        ui->Initialize(datas);
        ui->Owner().SetName(entry.UIName);
        ui->OnPreEnter();
    } catch (...) {
        // A screen whose hooks fail is parked again, so no orphan stays on the canvas.
        engine::Log::Exception("push of " + entry.UIName);
        ToPool(entry.UIName, ui);
        co_return;
    }
    entry.State = EUIState::PreEnter;
    std::string name = entry.UIName;
    engine::Ref<ManagedUIBase> ref = entry.UI;
    // The entry joins the stack after the hooks have succeeded, so the failure path above has no
    // entry to remove. The Ref was copied first because the move empties the entry.
    uiStacks_.push_back(std::move(entry));
    ApplyDrawOrder(nullptr);
    co_await ui->PlayEnterAnimation();
    // During the animation the vector may have reallocated or lost this entry, so it is searched
    // for again by instance, and nothing is done when it is gone.
    if (UIStackData* e = FindEntry(ref.Get())) SetState(*e, EUIState::Enter);
}

UIManager::UIStackData* UIManager::FindEntry(ManagedUIBase* ui) {
    for (auto& e : uiStacks_)
        if (e.UI.Get() == ui) return &e;
    return nullptr;
}

UIManager::PopReqCode UIManager::RequestPopUI(const std::string& uiName) {
    // Searched from the top, so of several entries with one name the newest that is not already
    // leaving is closed.
    for (auto it = uiStacks_.rbegin(); it != uiStacks_.rend(); ++it) {
        if (it->UIName == uiName && it->State != EUIState::PreExit) {
            Pop(&*it).Forget();
            return PopReqCode::OK;
        }
    }
    return PopReqCode::NotExist;
}

UIManager::PopReqCode UIManager::RequestPopUI(ManagedUIBase* ui) {
    // Null is refused before the search, because FindEntry(nullptr) would match an entry whose
    // screen has been destroyed.
    UIStackData* e = ui ? FindEntry(ui) : nullptr;
    if (!e || e->State == EUIState::PreExit) return PopReqCode::NotExist;
    Pop(e).Forget();
    return PopReqCode::OK;
}

// The entry pointer is used just for the two copies at the start; hooks and the animation can move
// or erase the element behind it.
engine::Task<> UIManager::Pop(UIStackData* entryIn) {
    if (!entryIn) co_return;
    engine::Ref<ManagedUIBase> ref = entryIn->UI;
    std::string name = entryIn->UIName;
    ManagedUIBase* ui = ref.Get();
    ApplyDrawOrder(ui);
    if (ui) {
        try {
            ui->OnPreExit();
        } catch (...) {
            // The screen still leaves: it goes back to the pool, not left on the canvas.
            engine::Log::Exception("pop of " + name);
        }
    }
    if (UIStackData* e = FindEntry(ui)) SetState(*e, EUIState::PreExit);
    if (ui) co_await ui->PlayExitAnimation();
    // The screen may have been destroyed during the animation, so the Ref is read again before the
    // object is touched.
    ui = ref.Get();
    if (ui) ToPool(name, ui);
    // If the screen is gone, ui is null here and the search matches a leaving entry with a dead
    // reference, so that entry is removed too. Finding none is normal after ClearAllUI has emptied
    // the stack.
    auto it = std::find_if(uiStacks_.begin(), uiStacks_.end(),
                           [&](const UIStackData& e) { return e.UI.Get() == ui && e.State == EUIState::PreExit; });
    if (it != uiStacks_.end()) uiStacks_.erase(it);
}

void UIManager::ToPool(const std::string& uiName, ManagedUIBase* ui) {
    ui->Owner().SetActive(false);
    if (RecycleNode) ui->GetTransform().SetParent(&RecycleNode->GetTransform(), false);
    // Added at the back while Load takes from the front, so the instance that has waited longest
    // is reused first.
    uiPool_[uiName].push_back(engine::Ref<ManagedUIBase>(ui));
}

void UIManager::ApplyDrawOrder(const ManagedUIBase* leaving) {
    // Top entry first to the front, down to the bottom entry: the stack's screens end up
    // first in stack order, the leaving screen (if any) after them, drawn above them.
    for (auto it = uiStacks_.rbegin(); it != uiStacks_.rend(); ++it) {
        ManagedUIBase* ui = it->UI.Get();
        if (!ui || ui == leaving) continue;
        // For a stack A, B, C from the bottom, moving C, then B, then A to the front gives A, B,
        // C. With B leaving it is skipped, which gives A, C, B.
        ui->GetTransform().SetAsFirstSibling();
    }
}

bool UIManager::HasUIEntered(std::string_view uiName) const {
    // The lowest entry of that name decides, and a screen still coming in or going out counts as
    // not entered.
    for (auto& e : uiStacks_)
        if (e.UIName == uiName) return e.State == EUIState::Enter;
    return false;
}

void UIManager::OnEventBackKey() {
    // A full-screen advertisement over the game keeps the key from the screens below it.
    if (AdControlManager* ads = AdControlManager::TryGetInstance(); ads && ads->IsFullScreenViewUp()) return;
    // While any screen is in transition the key press is dropped, not kept for later.
    for (auto& e : uiStacks_)
        if (e.State == EUIState::PreEnter || e.State == EUIState::PreExit) return;
    // A window on top ignores the key. For a popup the screen's own OnBackButton decides what
    // happens; nothing is popped here.
    if (uiStacks_.empty() || uiStacks_.back().UIType != EUIType::Popup) return;
    if (ManagedUIBase* ui = uiStacks_.back().UI.Get()) ui->OnBackButton();
}

void UIManager::ClearAllUI() {
    // Bottom entry first; each pop runs to its end inside the call.
    std::vector<engine::Ref<ManagedUIBase>> shown;
    // The references are copied first because Pop erases from uiStacks_, which would break a loop
    // over the stack itself.
    for (auto& e : uiStacks_) shown.push_back(e.UI);
    for (auto& ref : shown) {
        UIStackData* e = FindEntry(ref.Get());
        if (e && e->State != EUIState::PreExit) Pop(e).Forget();
    }
    // Also drops entries that were already PreExit and were skipped above. Their pops still park
    // the screen when they resume and then find no entry to erase.
    uiStacks_.clear();
}

void UIManager::SetState(UIStackData& entry, EUIState state) {
    if (entry.State != state) entry.State = state;
}

int UIManager::PooledCount(const std::string& uiName) const {
    // Uses find so that asking about an unknown name adds no empty queue. The size includes
    // references whose objects have since been destroyed.
    auto it = uiPool_.find(uiName);
    return it == uiPool_.end() ? 0 : static_cast<int>(it->second.size());
}

ENGINE_COMPONENT(UIManager, "UIManager") {
    engine::RefField(r, "RecycleNode", &UIManager::RecycleNode);
    engine::RefField(r, "MainCanvas", &UIManager::MainCanvas);
}

}  // namespace game
