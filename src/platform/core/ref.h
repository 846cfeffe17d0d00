#pragma once
// A reference that cannot dangle: it reads as empty once the object or component it names is gone.
#include <memory>

namespace gw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : p_(other.weak()) {}

    // Null when never set or when the target was destroyed.
    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool alive() const { return !p_.expired(); }
    void reset() { p_.reset(); }
    std::shared_ptr<T> lock() const { return p_.lock(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    bool operator==(const Ref& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_) && get() == o.get(); }
    bool operator==(const T* raw) const { return get() == raw; }

private:
    std::weak_ptr<T> p_;
};

}  // namespace gw
