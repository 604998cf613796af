#pragma once
// Cancellation sources and tokens. A token stays readable after its source is disposed.
#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return state_ && *state_; }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> s) : state_(std::move(s)) {}
    std::shared_ptr<bool> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<bool>(false)) {}
    void Cancel() { *state_ = true; }
    // Disposing keeps the state: tokens already handed out still read as cancelled or not.
    void Dispose() {}
    bool IsCancellationRequested() const { return *state_; }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<bool> state_;
};

}  // namespace engine
