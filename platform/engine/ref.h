#pragma once
// Weak handles to scene objects and components. A Ref reads empty once its
// target is destroyed, so no raw pointer has to outlive a frame.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/errors.h"

namespace engine {

std::string readableTypeName(const std::type_info& type);

// Base of everything a Ref can point at: it owns the liveness token.
class Tracked {
public:
    Tracked() : alive_(std::make_shared<bool>(true)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *alive_ = false; }

    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? target->aliveToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.ptr()) {}

    // The target, or nullptr when there is none or it was destroyed.
    T* ptr() const { return alive_ && *alive_ ? target_ : nullptr; }
    // The target; a missing one is a content error.
    T& get() const {
        T* target = ptr();
        if (!target) throw ContentError("missing reference to " + readableTypeName(typeid(T)));
        return *target;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    explicit operator bool() const { return ptr() != nullptr; }
    bool empty() const { return ptr() == nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr() == b.ptr(); }
    friend bool operator==(const Ref& a, const T* b) { return a.ptr() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
