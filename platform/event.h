#pragma once
// Callback lists. Adding or removing listeners while the list is being raised is safe:
// a raise calls the listeners present when it began, minus any removed meanwhile.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spider {

using ListenerId = uint64_t;

template <typename... Args>
class EventT {
public:
    ListenerId AddListener(std::function<void(Args...)> fn) {
        auto id = ++nextId_;
        entries_->push_back(Entry{id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        auto& v = *entries_;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->id == id) {
                *it->fn = nullptr;  // a raise in progress skips it
                v.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& e : *entries_) *e.fn = nullptr;
        entries_->clear();
    }
    size_t Count() const { return entries_->size(); }
    bool Empty() const { return entries_->empty(); }

    void Invoke(Args... args) const {
        auto snapshot = *entries_;
        for (auto& e : snapshot)
            if (*e.fn) (*e.fn)(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    ListenerId nextId_ = 0;
};

using Event = EventT<>;

}  // namespace spider
