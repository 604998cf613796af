#pragma once
// Hands service results to the game on the main thread: implementations post callbacks here,
// from any thread, and the frame loop delivers them once per frame (before the game's update
// hooks). Work posted while a delivery runs waits for the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    // Thread-safe.
    void Post(Work work);
    // Runs everything posted before this call, in posting order; a callback that throws is
    // logged and the rest still run. Main thread only.
    void Deliver();
    std::size_t PendingCount() const;
    // Drops what is pending (its captures are released, which may cancel waiting tasks).
    void Clear();
    // From now on posted work is dropped (engine shutdown).
    void Close();
    bool IsClosed() const;

private:
    mutable std::mutex mutex_;
    bool closed_ = false;
    std::vector<Work> pending_;
};

// Posts to the queue of the running engine's services (main-thread callers; an adapter that
// completes on a worker thread keeps a reference to Services::Queue() instead). Without a
// running engine the work is dropped.
void PostToMainThread(MainThreadQueue::Work work);

}  // namespace engine
