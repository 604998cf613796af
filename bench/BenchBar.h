/*
 * Builds a fixed scene that keeps tweens and animators busy, for benchmarks to step and time.
 * Build creates everything under one "Bar" object: 40 parts with a tween each, then 20 plates
 * whose animators share the controller parsed from kController. The clips find their targets by
 * child name and their event function by its registered name, so the JSON, the object names in
 * Build and the BenchReceiver registration must agree.
 */
#pragma once
// A busy bar screen for benchmarks: 40 running tweens (paths, moves, rotations, scales, fades)
// and 20 two-layer animators with tracks and events.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

namespace benchbar {
using namespace engine;

// Gives the fade tweens a colour to write to without any drawing: the value is just stored.
class BenchTint : public Component, public ColorTarget {
public:
    Color c;
    Color GetColor() const override { return c; }
    void SetColor(const Color& v) override { c = v; }
};

// Counts the animation events that reach it.
class BenchReceiver : public Component {
public:
    int calls = 0;
    void Fx() { ++calls; }
};
// The string is the name the clip events carry in "function"; renaming one without the other
// breaks the match.
ENGINE_COMPONENT(BenchReceiver, "BenchReceiver") { r.Method("Fx", &BenchReceiver::Fx); }

// Two looping layers of different lengths, 1 and 0.8, each with one event per pass. Both touch
// "Icon", but different properties of it: scale in the first, alpha and position in the second.
// "Icon/Fx" is a child of the icon.
const char* kController = R"({
  "clips": {
    "Idle": { "length": 1, "tracks": [
        { "path": "Icon", "property": "localScale", "keys": [[0,[1,1,1]],[0.5,[1.1,1.1,1.1]],[1,[1,1,1]]] } ],
      "events": [ { "time": 0.5, "function": "Fx" } ] },
    "Combination": { "length": 0.8, "tracks": [
        { "path": "Icon", "property": "alpha", "curve": [[0,0],[0.8,1]] },
        { "path": "Icon", "property": "localPosition", "y": [[0,0],[0.4,30],[0.8,0]] },
        { "path": "Icon/Fx", "property": "active", "curve": [[0,0],[0.4,1]] } ],
      "events": [ { "time": 0.4, "function": "Fx" } ] } },
  "layers": [
    { "states": [ { "name": "Idle", "clip": "Idle", "loop": true } ] },
    { "defaultState": "Combination",
      "states": [ { "name": "Combination", "clip": "Combination", "loop": true } ] } ] })";

// Plain pointers to what Build created, in creation order; destroying a Scene destroys none of the
// objects.
struct Scene {
    std::vector<GameObject*> movers;
    std::vector<Animator*> animators;
};

Scene Build() {
    Scene s;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(kController));
    GameObject* parent = GameObject::Create("Bar");
    for (int i = 0; i < 40; ++i) {
        GameObject* o = GameObject::Create("Part", &parent->GetTransform());
        // Every part gets a tint, though only the fade case uses it, so all 40 carry the same
        // components.
        auto* tint = o->AddComponent<BenchTint>();
        s.movers.push_back(o);
        Transform& t = o->GetTransform();
        float f = static_cast<float>(i);
        // Deals the five tween kinds out in turn, eight parts each. Part 10 takes the path case
        // with f = 10 and points (10,100,0), (60,100,0) and (70,0,0).
        switch (i % 5) {
            case 0:
                TweenPath(t, {{f, 100, 0}, {f + 50, 100, 0}, {f + 60, 0, 0}}, 0.5f, PathType::CatmullRom,
                          PathSpace::Local, 100)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1: TweenMove(t, {f, 5, 3}, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
            case 2: TweenLocalRotate(t, glm::vec3(30, 350, 10), 0.6f).SetLoops(-1, LoopType::Yoyo); break;
            case 3: TweenScale(t, 0.75f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
            case 4: TweenFade(*tint, 0.0f, 0.3f).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* plate = GameObject::Create("Plate", &parent->GetTransform());
        // "Icon" under the plate and "Fx" under the icon are the paths the tracks use, seen from
        // the plate that holds the animator. The children and the receiver are in place before the
        // controller is set.
        GameObject* icon = GameObject::Create("Icon", &plate->GetTransform());
        GameObject::Create("Fx", &icon->GetTransform());
        icon->AddComponent<BenchTint>();
        plate->AddComponent<BenchReceiver>();
        auto* a = plate->AddComponent<Animator>();
        a->SetController(controller);
        s.animators.push_back(a);
    }
    return s;
}


}  // namespace benchbar
