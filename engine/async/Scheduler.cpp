/*
 * Parks flows that wait on the frame loop and resumes them when their wait is over. A suspending
 * wait comes through detail::Enqueue to Add, which stamps it with the current pass and a deadline
 * and queues it by timing. Run works through one queue and CancelAll through all three. Resumed
 * flows may add new waits while these loops run, so both work on a swapped-out queue.
 */
#include "engine/async/Scheduler.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool IsCancellation(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

namespace detail {

void PromiseBase::ReportDetachedError() const {
    // An error that an awaiter took is its business; only errors nobody saw go to the log.
    if (exception && !observed && !IsCancellation(exception))
        Log::Exception(exception, "unobserved flow error");
}

std::shared_ptr<LifeToken> OwnerToken(const Component& c) { return c.Life(); }

// Having no engine counts as shutting down, so WaitAwaiter::await_ready lets the flow go on
// instead of reaching the throw in Enqueue.
bool ShuttingDown() {
    Engine* e = Engine::TryCurrent();
    return !e || e->IsShuttingDown();
}

void Enqueue(const WaitRequest& request, std::coroutine_handle<> h, PromiseBase* promise,
             WaitResult* result) {
    Engine* e = Engine::TryCurrent();
    if (!e) throw std::logic_error("a flow waited without a running engine");
    e->GetScheduler().Add(request, h, promise, result);
}

}  // namespace detail

Scheduler::~Scheduler() { CancelAll(); }

double Scheduler::Clock(const Entry& e) const {
    if (e.request.delayType == DelayType::Unscaled) return time_.UnscaledTime();
    if (e.request.timing == Timing::PhysicsUpdate) return time_.FixedTime();
    return time_.GameTime();
}

std::uint64_t Scheduler::Pass(Timing t) const {
    switch (t) {
        case Timing::Update: return time_.FrameCount();
        case Timing::PhysicsUpdate: return time_.PhysicsStepCount();
        case Timing::EndOfFrame: return endOfFramePass_;
    }
    return 0;
}

void Scheduler::Add(const detail::WaitRequest& request, std::coroutine_handle<> h,
                    detail::PromiseBase* promise, detail::WaitResult* result) {
    Entry e{request, h, promise, result, Pass(request.timing), 0.0, request.frames};
    // Clock reads the request from the entry, so the deadline is filled in second: 250 ms started
    // at 10.0 gives 10.25.
    e.deadline = Clock(e) + request.seconds;
    Queue(request.timing).push_back(std::move(e));
}

void Scheduler::Run(Timing timing) {
    auto& queue = Queue(timing);
    if (queue.empty()) {
        if (timing == Timing::EndOfFrame) ++endOfFramePass_;
        return;
    }
    std::uint64_t pass = Pass(timing);
    std::vector<Entry> current;
    current.swap(queue);
    // Entries added while this pass runs land in `queue` and wait for the next pass.
    std::vector<Entry> keep;
    for (std::size_t i = 0; i < current.size(); ++i) {
        Entry& e = current[i];
        // Tested before the pass number, so cancellation ends even a wait that began in this pass,
        // and no predicate runs for a component that is gone.
        bool canceled = e.request.token.IsCancellationRequested() ||
                        (e.promise && e.promise->OwnerGone());
        bool due = canceled;
        // An update wait added in frame 7 before this call carries stamp 7 and is held over; in
        // frame 8 a one-frame wait counts down from 1 to 0 and is due.
        if (!due && e.startPass != pass) {
            try {
                switch (e.request.kind) {
                    case detail::WaitRequest::Kind::Delay:
                        // The tolerance absorbs rounding: ten steps of 0.1 add up to
                        // 0.9999999999999999, which would otherwise miss a deadline of 1.0 by a
                        // whole pass.
                        due = Clock(e) + 1e-9 >= e.deadline;
                        break;
                    case detail::WaitRequest::Kind::Frames:
                        due = --e.framesLeft <= 0;
                        break;
                    case detail::WaitRequest::Kind::Until:
                        due = e.request.predicate();
                        break;
                    case detail::WaitRequest::Kind::While:
                        due = !e.request.predicate();
                        break;
                }
            } catch (...) {
                e.result->error = std::current_exception();
                due = true;
            }
        } else if (!due && timing == Timing::EndOfFrame) {
            due = true;  // end-of-frame waits finish in the frame that started them
        }
        if (!due) {
            keep.push_back(std::move(e));
            continue;
        }
        e.result->canceled = canceled;
        // The result lives in the flow's coroutine frame, which resuming may destroy, so it is
        // written before this call and not touched after.
        e.handle.resume();
    }
    // Keep the registration order: survivors of this pass go before newer entries.
    keep.insert(keep.end(), std::make_move_iterator(queue.begin()),
                std::make_move_iterator(queue.end()));
    queue.swap(keep);
    if (timing == Timing::EndOfFrame) ++endOfFramePass_;
}

void Scheduler::CancelAll() {
    // A flow may catch the cancellation and wait again, which refills a queue; the rounds repeat
    // for that, but stop at 64 so shutdown cannot hang here.
    for (int guard = 0; guard < 64; ++guard) {
        bool any = false;
        for (auto& q : queues_) {
            std::vector<Entry> current;
            current.swap(q);
            for (auto& e : current) {
                any = true;
                e.result->canceled = true;
                e.handle.resume();
            }
        }
        if (!any) return;
    }
}

std::size_t Scheduler::PendingCount() const {
    return queues_[0].size() + queues_[1].size() + queues_[2].size();
}
std::size_t Scheduler::PendingCount(Timing t) const { return queues_[static_cast<int>(t)].size(); }

}  // namespace engine
