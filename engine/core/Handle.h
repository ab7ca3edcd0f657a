#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Tween;

// Base of everything a handle can point at. The life token dies the moment the
// engine destroys the object, and every handle watching it then reads null.
class Trackable {
public:
    Trackable() : lifeToken(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<char> LifeToken() const { return lifeToken; }
    bool IsAlive() const { return lifeToken != nullptr; }

    // How many tweens name this object as their target (including killed ones
    // not yet dropped), so that killing or asking about the tweens of an object
    // looks at its own tweens only.
    int TweenTargetCount() const { return static_cast<int>(targetingTweens.size()); }

protected:
    friend class Engine;
    friend class Tween;
    // Called by the engine just before deletion, so that handles read null even
    // while derived destructors run.
    void ExpireHandles() { lifeToken.reset(); }

private:
    std::shared_ptr<char> lifeToken;
    friend class TweenManager;
    mutable std::vector<Tween*> targetingTweens;  // in the order they were aimed at it
};

// A non-owning reference that reads as null once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr(target) {
        if (target) life = static_cast<const Trackable*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // The target, or nullptr when there is none or it was destroyed.
    T* Get() const { return (ptr && !life.expired()) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        ptr = nullptr;
        life.reset();
    }

    // Handles compare by target; a destroyed target compares equal to null.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> life;
};

}  // namespace engine
