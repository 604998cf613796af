#pragma once
// A task finished from outside: a service callback, a scene load, a button. The awaiting flow
// resumes inside SetResult / SetException. A source dropped before it finished ends its waiters
// as cancelled, so no flow waits forever on a dead source.
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

template <class T = void>
class CompletionSource {
    struct Waiter;
    struct State {
        bool done = false;
        bool canceled = false;
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    CompletionSource() : state_(std::make_shared<State>()) {}
    CompletionSource(CompletionSource&&) noexcept = default;
    CompletionSource& operator=(CompletionSource&& o) noexcept {
        if (this != &o) {
            Abandon();
            state_ = std::move(o.state_);
        }
        return *this;
    }
    ~CompletionSource() { Abandon(); }

    bool IsDone() const { return state_->done; }

    template <class U = T>
    bool SetResult(U&& v)
        requires(!std::is_void_v<T>)
    {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        return Finish();
    }
    bool SetResult()
        requires(std::is_void_v<T>)
    {
        if (state_->done) return false;
        state_->value.emplace(true);
        return Finish();
    }
    bool SetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        return Finish();
    }
    bool SetCanceled() {
        if (state_->done) return false;
        state_->canceled = true;
        return Finish();
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        decltype(auto) await_resume() {
            if (state->error) std::rethrow_exception(state->error);
            if (state->canceled) throw OperationCanceled{};
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

    // A task that finishes with this source.
    Task<T> GetTask() const { return Wait(state_); }

private:
    // A free coroutine holding the state by value: the source itself may go first.
    static Task<T> Wait(std::shared_ptr<State> state) {
        Awaiter awaiter{std::move(state)};
        if constexpr (std::is_void_v<T>) {
            co_await awaiter;
        } else {
            co_return co_await awaiter;
        }
    }
    bool Finish() {
        auto s = state_;
        s->done = true;
        auto waiters = std::move(s->waiters);
        s->waiters.clear();
        for (auto h : waiters) h.resume();
        return true;
    }
    void Abandon() {
        if (state_ && !state_->done) SetCanceled();
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
