#pragma once
// The base of every part flight: a small object that starts one animated flight of one part,
// knows whether it waits, runs or is complete, and can be stopped half-way.
namespace game {

enum class EActionState { Wait = 0, Running = 1, Complete = 2 };

class BAction {
public:
    virtual ~BAction() = default;

    EActionState ActionState = EActionState::Wait;

    virtual void Reset() { ActionState = EActionState::Wait; }
    virtual bool CanPlay() { return ActionState == EActionState::Wait; }
    virtual void Complete() { ActionState = EActionState::Complete; }
    virtual void InternalPlay() = 0;
    virtual void InternalStop() = 0;

    void Play() {
        if (!CanPlay()) return;
        ActionState = EActionState::Running;
        InternalPlay();
    }
    void Stop() {
        if (ActionState != EActionState::Running) return;
        ActionState = EActionState::Wait;
        InternalStop();
    }
};

}  // namespace game
