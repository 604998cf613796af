/*
 * Creates UI objects through the engine's own GameObject calls and drives them through its input
 * queue. MakeBox builds on MakeRect, and the builders return raw pointers that the caller does not
 * delete. UiTest holds the TestWorld that Tap steps; call SetScreen before placing rects, so that
 * layout and tap positions share one pixel size.
 */
#pragma once
// Small builders for UI tests: a screen of a given size, canvases, rects and taps.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, glm::vec2 anchorMin,
                                       glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetLayout({anchorMin, anchorMax, pivot, pos, size});
    rt->Refresh();
    return rt;
}

// A centred fixed-size rect.
inline engine::RectTransform* MakeBox(const char* name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size) {
    // Anchors and pivot sit at the middle, so pos is the offset between the two centres.
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

inline engine::Canvas* MakeCanvas(const char* name, int sortingOrder = 0, engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

inline void Tap(engine::testing::TestWorld& world, glm::vec2 p) {
    engine::Input::Get().QueuePointerDown(p);
    engine::Input::Get().QueuePointerUp(p);
    world.RunFrames(2);
}

class UiTest : public ::testing::Test {
protected:
    void SetScreen(int w, int h) {
        world.GetEngine().GetPlatform().SetScreenSize(w, h);
        // Resets the safe area to the full screen, so a test that wants insets sets them after
        // SetScreen.
        world.GetEngine().GetPlatform().SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
    }
    engine::testing::TestWorld world;
};

}  // namespace uitest
