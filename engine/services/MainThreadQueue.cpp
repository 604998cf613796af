/*
 * Collects callbacks under a mutex and runs them in batches; the lock guards the list and the
 * closed flag and is not held while a callback runs.
 */
#include "engine/services/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (closed_) return;
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Deliver() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties pending_, so a callback can post without deadlocking and without
        // growing the batch being walked.
        batch.swap(pending_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            Log::Exception("service callback");
        }
    }
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadQueue::Clear() {
    std::vector<Work> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    // `dropped` dies outside the lock: a callback's captures may post again as they go.
}

void MainThreadQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        // Set before Clear, so that work posted by a dying capture is refused.
        closed_ = true;
    }
    Clear();
}

bool MainThreadQueue::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace engine
