#pragma once
// Scenes and the scene manager. A scene is built by a named builder (code, or a scene document
// through the asset store). Loading is single mode: everything but the survive-load set goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;
class Engine;

class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }
    // The first root object with the name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool persistent_ = false;
    std::vector<GameObject*> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Gives the builder of a scene that was not registered by name (scene documents).
    using Resolver = std::function<Builder(const std::string& name)>;

    explicit SceneManager(Engine& engine);

    void Register(std::string name, Builder builder);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool Exists(const std::string& name) const;

    // Starts a single-mode load; the scene changes at the end of the next frame. The task ends
    // when the new scene's objects have run their creation and enable hooks, or fails when the
    // scene has no builder or its builder throws.
    Task<> LoadSceneAsync(std::string name);
    // Loads at once (hosts and tests bootstrapping the first scene).
    void LoadScene(const std::string& name);
    bool IsLoading() const { return !pending_.empty(); }

    Scene* ActiveScene() const { return active_; }
    std::string ActiveSceneName() const { return active_ ? active_->Name() : std::string(); }
    Scene& PersistentScene() const { return *persistent_; }
    std::vector<Scene*> LoadedScenes() const;

    // Raised after a loaded scene's creation and enable hooks, before its start hooks.
    Event<Scene&> SceneLoaded;

    // Frame loop use.
    void ProcessPendingLoads();
    Scene& CreateUntitledScene();

private:
    struct PendingLoad {
        std::string name;
        std::uint64_t requestFrame;
        std::shared_ptr<CompletionSource<>> done;
    };
    Builder FindBuilder(const std::string& name) const;
    void DoLoad(const std::string& name, const Builder& builder);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    Resolver resolver_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the survive-load set
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
