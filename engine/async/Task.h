#pragma once
// Asynchronous flows on C++20 coroutines.
//
// - A flow starts at once and runs synchronously up to its first incomplete wait.
// - `co_await task` on a finished task continues at once with its result or exception.
// - An exception ends the flow and reaches whoever awaits it; `Forget()` (or dropping the Task)
//   sends it to the engine log instead. Cancellation is never logged.
// - A coroutine that is a member of a component (or whose first parameter is a component) is
//   bound to that component: once the component is destroyed, its waits end as cancelled and
//   its code never runs again.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;

struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "operation canceled"; }
};

bool IsCancellation(const std::exception_ptr& e);

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    std::shared_ptr<LifeToken> owner;  // the component the flow is bound to, if any
    bool detached = false;             // no Task object owns this frame any more
    bool done = false;
    bool observed = false;             // an awaiter took the result (or the error)

    bool OwnerGone() const { return owner && !owner->alive; }
    void ReportDetachedError() const;
};

std::shared_ptr<LifeToken> OwnerToken(const Component& c);

template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto& p = h.promise();
        p.done = true;
        if (p.continuation) return p.continuation;
        if (p.detached) {
            p.ReportDetachedError();
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class Derived>
struct PromiseCommon : PromiseBase {
    PromiseCommon() = default;
    // The coroutine's parameters (its object first, for a member). When the first is a
    // component, the flow is bound to it. The test sits in the body, not in a constraint, so
    // that a lambda's closure type need not be complete yet.
    template <class S, class... A>
    explicit PromiseCommon(S& self, A&...) {
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<S>>)
            owner = OwnerToken(static_cast<const Component&>(self));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter<Derived> final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task;

namespace detail {
template <class T>
struct TaskPromise : PromiseCommon<TaskPromise<T>> {
    TaskPromise() = default;
    template <class S, class... A>
    explicit TaskPromise(S& self, A&... args) : PromiseCommon<TaskPromise<T>>(self, args...) {}
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : PromiseCommon<TaskPromise<void>> {
    TaskPromise() = default;
    template <class S, class... A>
    explicit TaskPromise(S& self, A&... args) : PromiseCommon<TaskPromise<void>>(self, args...) {}
    Task<void> get_return_object();
    void return_void() {}
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool IsDone() const { return !h_ || h_.promise().done; }
    bool IsFaulted() const { return h_ && h_.promise().done && h_.promise().exception; }
    bool IsCanceled() const { return IsFaulted() && IsCancellation(h_.promise().exception); }
    std::exception_ptr Exception() const { return h_ ? h_.promise().exception : nullptr; }

    // Lets the flow run on by itself; an error that ends it goes to the engine log.
    void Forget() { Release(); }

    // The result of a finished task (rethrows its error).
    decltype(auto) Result() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return *p.value;
    }

    struct Awaiter {
        Handle h;
        detail::PromiseBase* awaiting = nullptr;
        bool await_ready() const noexcept { return !h || h.promise().done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            if constexpr (std::is_base_of_v<detail::PromiseBase, P>) awaiting = &parent.promise();
            h.promise().continuation = parent;
        }
        decltype(auto) await_resume() {
            if (awaiting && awaiting->OwnerGone()) throw OperationCanceled{};
            return ResultOf(h);
        }
        static decltype(auto) ResultOf(Handle h) {
            if (!h) {
                if constexpr (std::is_void_v<T>) return;
                else throw OperationCanceled{};
            } else {
                auto& p = h.promise();
                p.observed = true;
                if (p.exception) std::rethrow_exception(p.exception);
                if constexpr (!std::is_void_v<T>) return std::move(*p.value);
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{h_}; }

    // A task that has already finished with `value`.
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        co_return value;
    }

private:
    void Release() {
        if (!h_) return;
        auto& p = h_.promise();
        if (p.done) {
            p.ReportDetachedError();
            h_.destroy();
        } else {
            p.detached = true;
        }
        h_ = {};
    }
    Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// A finished task.
inline Task<> CompletedTask() { co_return; }

}  // namespace engine
