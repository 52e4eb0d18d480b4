#pragma once
// A multicast event: listeners are called in the order they were added.
// Adding or removing listeners while the event is being raised is safe; a
// listener removed during the call is not called afterwards.
#include <functional>
#include <map>

namespace gp {

template <class... Args>
class Event final {
public:
    using Listener = std::function<void(Args...)>;
    int Add(Listener l) {
        int id = next_++;
        listeners_[id] = std::move(l);
        return id;
    }
    void Remove(int id) { listeners_.erase(id); }
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }
    void Invoke(Args... args) {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (listeners_.count(id)) fn(args...);
    }

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

}  // namespace gp
