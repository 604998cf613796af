/*
 * Owns the loaded scenes and replaces the active one. LoadScene loads at once, while
 * LoadSceneAsync queues a request that ProcessPendingLoads picks up in a later frame, at most one
 * per call. Both end in DoLoad, which clears the old scenes, builds the new one, runs the creation
 * hooks and then raises SceneLoaded.
 */
#include "engine/core/Scene.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* r : roots_)
        if (!r->IsDestroying() && r->Name() == name) return r;
    return nullptr;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "DontDestroyOnLoad";
    persistent->persistent_ = true;
    persistent->handle_ = -1;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
}

Scene& SceneManager::CreateUntitledScene() {
    auto s = std::make_unique<Scene>();
    s->handle_ = nextHandle_++;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder in place.
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

SceneManager::Builder SceneManager::FindBuilder(const std::string& name) const {
    // Registered builders win; the resolver is asked only for names not found here.
    for (auto& [n, b] : builders_)
        if (n == name) return b;
    if (resolver_) return resolver_(name);
    return {};
}

bool SceneManager::Exists(const std::string& name) const {
    return static_cast<bool>(FindBuilder(name));
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Task<> SceneManager::LoadSceneAsync(std::string name) {
    // The queue entry and this coroutine share the source, so either may let go of it first.
    auto done = std::make_shared<CompletionSource<>>();
    pending_.push_back({std::move(name), engine_.GetTime().FrameCount(), done});
    co_await *done;
}

void SceneManager::LoadScene(const std::string& name) {
    Builder b = FindBuilder(name);
    // Checked before DoLoad, so an unknown name throws with the current scene untouched.
    if (!b) throw std::runtime_error("no scene named '" + name + "'");
    DoLoad(name, b);
}

void SceneManager::DoLoad(const std::string& name, const Builder& builder) {
    // Single mode: every object outside the survive-load set goes, with its hooks, now.
    for (auto& s : scenes_) {
        if (s->persistent_) continue;
        // A copy, so changes to the scene's root list during destruction cannot upset the loop.
        auto roots = s->roots_;
        for (GameObject* r : roots)
            if (r->IsAlive()) engine_.DestroyImmediate(r);
    }
    std::erase_if(scenes_, [](auto& s) { return !s->persistent_; });
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->handle_ = nextHandle_++;
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    {
        // The scope closes before the hooks below run, so they see the complete scene and no
        // longer count as building.
        Engine::BuildScope build(engine_);
        builder(*active_);
    }
    // Copied again because hooks may add or remove roots; roots added by a hook are not visited by
    // this loop.
    auto roots = active_->roots_;
    for (GameObject* r : roots)
        if (r->IsAlive() && !r->IsDestroying()) engine_.RunCreationHooks(*r);
    SceneLoaded.Invoke(*active_);
}

void SceneManager::ProcessPendingLoads() {
    if (pending_.empty()) return;
    auto frame = engine_.GetTime().FrameCount();
    // A request made in frame 10 is skipped in frame 10 and taken in frame 11. Requests are queued
    // in frame order, so checking the oldest is enough.
    if (pending_.front().requestFrame >= frame) return;  // a load takes at least one frame
    // Taken off the queue before loading, so hooks can queue further loads and a failed load is
    // not retried.
    PendingLoad load = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Builder b = FindBuilder(load.name);
    if (!b) {
        load.done->SetException(std::make_exception_ptr(
            std::runtime_error("no scene named '" + load.name + "'")));
        return;
    }
    try {
        DoLoad(load.name, b);
    } catch (...) {
        // A throwing builder is reported through the task only; by then the old scenes are gone
        // and the new one is active.
        load.done->SetException(std::current_exception());
        return;
    }
    load.done->SetResult();
}

}  // namespace engine
