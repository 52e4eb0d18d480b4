#pragma once
// Weak handles to scene objects and components. A handle reads as empty
// once its object has been destroyed (at the end of the frame in which
// Destroy was called), so no raw pointer needs to be kept across frames.
#include <memory>

namespace gp {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const { return p_.expired() ? nullptr : p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    void reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return p_.expired(); }

private:
    std::weak_ptr<T> p_;
};

}  // namespace gp
