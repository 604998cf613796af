#pragma once
// The screen stack: shows and hides every window and popup by screen name. A screen is made
// from its loaded template on the first request for its name, closed screens wait inactive in
// a pool by name, the drawing order follows the stack, the device back key goes to the top
// popup, and every scene load empties the stack.
#include <any>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/Data/SheetContainer.h"
#include "game/Enums.h"
#include "game/Manager/PersistentSingleton.h"
#include "game/UI/UIBase.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class UIManager : public PersistentSingleton<UIManager> {
public:
    static constexpr int DEFAULT_CAPACITY = 5;

    enum class PushReqCode { OK = 0, DuplicatedKey = 1, ExistUI = 2, NotExistUIName = 3 };
    enum class PopReqCode { OK = 0, NotExist = 1 };
    enum class EUIState { None = 0, PreEnter = 1, Enter = 2, PreExit = 3 };

    struct UIStackData {
        std::string UIName;
        EUIType UIType = EUIType::None;
        EUIState State = EUIState::None;
        engine::Ref<ManagedUIBase> UI;
    };
    struct WaitingUIData {
        std::string UIName;
        std::vector<std::any> Datas;
        bool PendingExit = false;
    };

    // Set in the scene.
    engine::Ref<engine::GameObject> RecycleNode;
    engine::Ref<engine::Canvas> MainCanvas;

    PushReqCode RequestPushUI(const std::string& uiName, std::vector<std::any> datas = {});
    PopReqCode RequestPopUI(const std::string& uiName);
    PopReqCode RequestPopUI(ManagedUIBase* ui);

    template <class T>
    T* GetUI(std::string_view uiName) const {
        for (auto& e : uiStacks_)
            if (e.UIName == uiName) return dynamic_cast<T*>(e.UI.Get());
        return nullptr;
    }
    bool HasUIEntered(std::string_view uiName) const;
    bool HasUIData(std::string_view uiName) const;
    void OnEventBackKey();
    void ClearAllUI();
    void SetState(UIStackData& entry, EUIState state);

    engine::Transform* CanvasMainNode() const;
    // The UI table's rows by screen name; empty while the table is not loaded.
    const std::map<std::string, const UIRow*>& UIDataDic() const;
    const std::vector<UIStackData>& Stack() const { return uiStacks_; }
    // How many pooled instances wait under a name.
    int PooledCount(const std::string& uiName) const;
    static const char* StateName(EUIState s);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Load(WaitingUIData request);
    engine::Task<> Push(UIStackData entry, std::vector<std::any> datas);
    engine::Task<> Pop(UIStackData* entry);
    void ToPool(const std::string& uiName, ManagedUIBase* ui);
    void ApplyDrawOrder(const ManagedUIBase* leaving);
    UIStackData* FindEntry(ManagedUIBase* ui);

    std::vector<UIStackData> uiStacks_;
    std::map<std::string, std::deque<engine::Ref<ManagedUIBase>>> uiPool_;
    engine::Subscription sceneLoaded_ = 0;
};

}  // namespace game
