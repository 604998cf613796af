#pragma once
// Helpers for services whose results are tasks: the result is handed over through the
// main-thread queue, so an awaiting flow resumes in the frame loop, never inside the call.
// A result that is never delivered (the queue dropped at shutdown) ends the task as cancelled.
#include <memory>

#include "engine/async/CompletionSource.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

// A pending result a service completes later (from its Update, or from a test).
template <class T = void>
class PendingResult {
public:
    PendingResult() : source_(std::make_shared<CompletionSource<T>>()) {}
    Task<T> GetTask() const { return source_->GetTask(); }
    bool IsDone() const { return source_->IsDone(); }
    // Completes on the next frame's delivery.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void Deliver(U value) const {
        auto src = source_;
        PostToMainThread([src, value = std::move(value)]() mutable { src->SetResult(std::move(value)); });
    }
    void Deliver() const
        requires(std::is_void_v<T>)
    {
        auto src = source_;
        PostToMainThread([src] { src->SetResult(); });
    }

private:
    std::shared_ptr<CompletionSource<T>> source_;
};

// A task that finishes with `value` on the next frame.
template <class T>
Task<T> ResultNextFrame(T value) {
    PendingResult<T> pending;
    auto task = pending.GetTask();
    pending.Deliver(std::move(value));
    return task;
}
inline Task<> DoneNextFrame() {
    PendingResult<> pending;
    auto task = pending.GetTask();
    pending.Deliver();
    return task;
}

}  // namespace engine
