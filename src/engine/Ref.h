#pragma once
// Lifetimes and references that cannot dangle.
//
// Every scene object and component carries a life token. A Ref holds the
// target's address together with a share of its token; once the target is
// destroyed the token reads dead and the Ref reads empty, so delayed calls,
// ad callbacks, contact records and static `instance` fields never reach a
// destroyed object. The address is never followed while the token is dead.
#include <memory>
#include <type_traits>

namespace engine {

class Lifetime {
public:
    Lifetime() = default;
    // A copy is a new life: instantiated copies must not share the template's token.
    Lifetime(const Lifetime&) : token_(std::make_shared<bool>(true)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { *token_ = false; }

    bool alive() const { return *token_; }
    void end() { *token_ = false; }
    std::shared_ptr<const bool> token() const { return token_; }

private:
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool alive() const { return life_.alive(); }
    std::shared_ptr<const bool> lifeToken() const { return life_.token(); }

protected:
    void endLife() { life_.end(); }

private:
    Lifetime life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
    }

    // The target, or nullptr when the Ref is empty or the target is destroyed.
    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the Ref once pointed at something that is gone now.
    bool expired() const { return token_ && !*token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
};

} // namespace engine
