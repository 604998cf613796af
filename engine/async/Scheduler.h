#pragma once
// Keeps the flows that wait on the frame loop and resumes them in their timing.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/async/Waits.h"

namespace engine {

class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    void Add(const detail::WaitRequest& request, std::coroutine_handle<> h,
             detail::PromiseBase* promise, detail::WaitResult* result);
    // Resumes the due waits of one timing. `pass` counts the passes of that timing (frames, or
    // physics steps) so that a wait never completes in the pass that started it.
    void Run(Timing timing);
    // Ends every pending wait as cancelled (engine shutdown), until none is left.
    void CancelAll();

    std::size_t PendingCount() const;
    std::size_t PendingCount(Timing timing) const;

private:
    struct Entry {
        detail::WaitRequest request;
        std::coroutine_handle<> handle;
        detail::PromiseBase* promise;
        detail::WaitResult* result;
        std::uint64_t startPass;
        double deadline;
        int framesLeft;
    };
    double Clock(const Entry& e) const;
    std::uint64_t Pass(Timing t) const;
    std::vector<Entry>& Queue(Timing t) { return queues_[static_cast<int>(t)]; }

    const Time& time_;
    std::vector<Entry> queues_[3];
    std::uint64_t endOfFramePass_ = 0;
};

}  // namespace engine
