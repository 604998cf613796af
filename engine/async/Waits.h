#pragma once
// The waits a flow can await. Each is resumed by the engine's frame loop in its timing:
// the frame update (default), the physics update, or the end of the frame.
#include <coroutine>
#include <functional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

enum class Timing { Update, PhysicsUpdate, EndOfFrame };
enum class DelayType { Scaled, Unscaled };

namespace detail {

struct WaitRequest {
    enum class Kind { Delay, Frames, Until, While };
    Kind kind = Kind::Frames;
    Timing timing = Timing::Update;
    DelayType delayType = DelayType::Scaled;
    double seconds = 0.0;
    int frames = 1;
    std::function<bool()> predicate;
    CancellationToken token;
};

// State the scheduler writes before resuming a waiting flow.
struct WaitResult {
    bool canceled = false;
    std::exception_ptr error;
};

void Enqueue(const WaitRequest& request, std::coroutine_handle<> h, PromiseBase* promise,
             WaitResult* result);
bool ShuttingDown();

struct WaitAwaiter {
    WaitRequest request;
    WaitResult result;
    bool await_ready() const noexcept {
        return request.token.IsCancellationRequested() || ShuttingDown();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        PromiseBase* promise = nullptr;
        if constexpr (std::is_base_of_v<PromiseBase, P>) promise = &h.promise();
        Enqueue(request, h, promise, &result);
    }
    void await_resume() {
        if (result.error) std::rethrow_exception(result.error);
        if (result.canceled || request.token.IsCancellationRequested()) throw OperationCanceled{};
    }
};

}  // namespace detail

// Waits `milliseconds` of game time (scaled) or real time (unscaled), measured in `timing`.
// The flow resumes in the first pass of its timing at or after the deadline, never in the pass
// that started the wait.
detail::WaitAwaiter Delay(int milliseconds, DelayType type = DelayType::Scaled,
                          Timing timing = Timing::Update, CancellationToken token = {});
detail::WaitAwaiter Delay(int milliseconds, bool ignoreTimeScale, Timing timing = Timing::Update,
                          CancellationToken token = {});
detail::WaitAwaiter DelaySeconds(float seconds, DelayType type = DelayType::Scaled,
                                 Timing timing = Timing::Update, CancellationToken token = {});
// Resumes in the next pass of `timing` (the next frame, or the next physics step).
detail::WaitAwaiter NextFrame(Timing timing = Timing::Update, CancellationToken token = {});
detail::WaitAwaiter Frames(int count, Timing timing = Timing::Update, CancellationToken token = {});
// Resumes at the end of the current frame (after deferred destroys).
detail::WaitAwaiter EndOfFrame(CancellationToken token = {});
// Resumes after the next physics step.
detail::WaitAwaiter PhysicsUpdate(CancellationToken token = {});
// The predicate is tested once per pass of `timing`, starting with the next one.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, Timing timing = Timing::Update,
                              CancellationToken token = {});
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate, Timing timing = Timing::Update,
                              CancellationToken token = {});

}  // namespace engine
