#pragma once
// The start scene's camera rig (made when the world has none yet) and the camera registry that
// names its cameras, kept across scene loads as the start scene keeps them.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/GameManager.h"

namespace game_test {

inline engine::Camera* FindCamera(engine::Engine& e, const char* name) {
    for (auto* c : e.FindObjectsOfType<engine::Camera>(true))
        if (c->Owner().Name() == name) return c;
    return nullptr;
}

inline void RegisterCameraRig(engine::Engine& e) {
    if (!FindCamera(e, "Main Camera"))
        engine::DontDestroyOnLoad(
            engine::Instantiate(engine::AssetStore::Get().Load<engine::Template>("Prefabs/CameraRig")));
    engine::GameObject* obj = nullptr;
    game::CameraController* cc = nullptr;
    {
        engine::Engine::BuildScope build(e);
        obj = engine::GameObject::Create("CameraRig");
        cc = obj->AddComponent<game::CameraController>();
        cc->cameraInfos = {{game::ECamera::Main, FindCamera(e, "Main Camera")},
                           {game::ECamera::UI, FindCamera(e, "UI Camera")},
                           {game::ECamera::Tutorial, FindCamera(e, "Tutorial Camera")}};
    }
    e.RunCreationHooks(*obj);
    engine::DontDestroyOnLoad(obj);
    game::GameManager::Instance()->mCameraController = cc;
}

}  // namespace game_test
