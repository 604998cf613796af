#pragma once
// A multicast event: handlers run in subscription order; a handler may unsubscribe itself or
// others during a dispatch; handlers added during a dispatch first run at the next one.
// A throwing handler ends the dispatch and the exception reaches the raiser.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using Subscription = std::uint64_t;  // 0 is never a live subscription

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) {
        auto id = ++nextId_;
        handlers_->push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // Removes a handler; unknown or already removed ids are ignored.
    void Unsubscribe(Subscription id) {
        if (id == 0) return;
        auto& list = *handlers_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                list.erase(it);
                return;
            }
        }
    }
    Subscription operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void operator-=(Subscription id) { Unsubscribe(id); }

    bool HasHandlers() const { return !handlers_->empty(); }
    std::size_t HandlerCount() const { return handlers_->size(); }
    void Clear() { handlers_->clear(); }

    void Invoke(Args... args) const {
        if (handlers_->empty()) return;
        // Dispatch over a snapshot; skip entries removed by an earlier handler of this dispatch.
        auto snapshot = *handlers_;
        auto list = handlers_;
        for (auto& entry : snapshot) {
            if (!Contains(*list, entry.id)) continue;
            (*entry.fn)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Subscription id;
        std::shared_ptr<Handler> fn;
    };
    static bool Contains(const std::vector<Entry>& list, Subscription id) {
        for (auto& e : list)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    Subscription nextId_ = 0;
};

}  // namespace engine
