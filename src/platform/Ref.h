#pragma once
// Weak handles to scene objects and components. A handle reads as empty
// once its object has been destroyed (at the end of the frame in which
// Destroy was called), so no raw pointer needs to be kept across frames.
// Reading one is a check that the object still lives plus the pointer
// kept beside it: objects are freed only between frames, on the one
// thread the game runs on, so a live check stays true while it is used.
#include <memory>

namespace gp {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)), raw_(p_.lock().get()) {}
    // `raw` is what `p` points at.
    Ref(std::weak_ptr<T> p, T* raw) : p_(std::move(p)), raw_(raw) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.weak().expired() ? nullptr : o.raw()) {}

    T* get() const { return p_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    void reset() {
        p_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return p_; }
    // The pointer kept, whether or not its object still lives.
    T* raw() const { return raw_; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return p_.expired(); }

private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

}  // namespace gp
