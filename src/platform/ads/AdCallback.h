#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tv {

template <class Signature>
class AdCallback;

// A multicast callback. Every subscription is delivered, so a handler subscribed twice runs
// twice. Subscriptions are keyed by their owner: Unsubscribe removes the owner's most recent
// one (as removing a handler from a multicast list does), UnsubscribeAll every one of them, which
// an owner must do before it goes away. Handlers may subscribe and unsubscribe while being
// delivered; a subscription removed during a delivery is not called any more.
template <class R, class... A>
class AdCallback<R(A...)> {
public:
    using Handler = std::function<R(A...)>;

    void Subscribe(const void* anOwner, Handler aHandler) {
        entries_.push_back(std::make_shared<Entry>(Entry{anOwner, std::move(aHandler), true}));
    }
    // Drops every earlier subscription first.
    void Set(const void* anOwner, Handler aHandler) {
        Clear();
        Subscribe(anOwner, std::move(aHandler));
    }
    bool Unsubscribe(const void* anOwner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->owner == anOwner) {
                (*it)->active = false;
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void UnsubscribeAll(const void* anOwner) {
        std::erase_if(entries_, [anOwner](const std::shared_ptr<Entry>& e) {
            if (e->owner != anOwner) return false;
            e->active = false;
            return true;
        });
    }
    void Clear() {
        for (const auto& e : entries_) e->active = false;
        entries_.clear();
    }

    size_t count() const { return entries_.size(); }
    size_t count(const void* anOwner) const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(),
                          [anOwner](const auto& e) { return e->owner == anOwner; }));
    }
    explicit operator bool() const { return !entries_.empty(); }

    // Calls every subscription in order. With a result type, the last answer is returned, or
    // nothing when there was no subscription.
    auto Invoke(A... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        if constexpr (std::is_void_v<R>) {
            for (const auto& e : snapshot) {
                if (e->active) e->handler(args...);
            }
        } else {
            std::optional<R> answer;
            for (const auto& e : snapshot) {
                if (e->active) answer = e->handler(args...);
            }
            return answer;
        }
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool active;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace tv
