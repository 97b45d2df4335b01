#pragma once
// What the engine knows of a behaviour class by name: its operations (for
// delayed calls, button bindings and the scenario runner's `call`) and its
// fields (for scene configuration and expectations). Each class describes
// itself once, typed, through TypeBuilder. Game code names its own operations
// by member pointer (OperationNames maps them back to the described name), so
// a misspelt operation fails to compile; scripts name them by text, checked
// where the script is read.
#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

struct Operation {
    std::function<void(Component&)> call;             // no argument
    std::function<void(Component&, int)> callWithInt; // one integer argument
};

struct Field {
    std::function<Value(const Component&)> get;
    // Returns false when the value's kind does not fit the field.
    std::function<bool(Component&, const Value&)> set;
    // Whether a value of this kind fits, without an instance (for checking scripts).
    std::function<bool(const Value&)> accepts;
};

struct TypeInfo {
    std::string name;
    std::map<std::string, Operation, std::less<>> operations;
    std::map<std::string, Field, std::less<>> fields;

    const Operation* operation(std::string_view op) const {
        auto it = operations.find(op);
        return it == operations.end() ? nullptr : &it->second;
    }
    const Field* field(std::string_view f) const {
        auto it = fields.find(f);
        return it == fields.end() ? nullptr : &it->second;
    }
};

namespace detail {
template <class M>
bool assign(M& member, const Value& value) {
    if constexpr (std::is_same_v<M, bool>) {
        if (auto* b = std::get_if<bool>(&value)) return member = *b, true;
    } else if constexpr (std::is_integral_v<M>) {
        if (auto* i = std::get_if<std::int64_t>(&value)) return member = static_cast<M>(*i), true;
    } else if constexpr (std::is_floating_point_v<M>) {
        if (auto* d = std::get_if<double>(&value)) return member = static_cast<M>(*d), true;
        if (auto* i = std::get_if<std::int64_t>(&value)) return member = static_cast<M>(*i), true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (auto* s = std::get_if<std::string>(&value)) return member = *s, true;
    }
    return false;
}
template <class M>
Value read(const M& member) {
    if constexpr (std::is_same_v<M, bool>)
        return member;
    else if constexpr (std::is_integral_v<M>)
        return static_cast<std::int64_t>(member);
    else if constexpr (std::is_floating_point_v<M>)
        return static_cast<double>(member);
    else
        return std::string(member);
}
} // namespace detail

// The described name of each operation of T, by member pointer.
template <class T>
class OperationNames {
public:
    void add(void (T::*fn)(), const std::string& name) { plain_.emplace_back(fn, name); }
    void add(void (T::*fn)(int), const std::string& name) { withInt_.emplace_back(fn, name); }
    // nullptr when `fn` was not described.
    const std::string* find(void (T::*fn)()) const { return lookUp(plain_, fn); }
    const std::string* find(void (T::*fn)(int)) const { return lookUp(withInt_, fn); }

private:
    template <class Fn>
    static const std::string* lookUp(const std::vector<std::pair<Fn, std::string>>& table, Fn fn) {
        for (const auto& [member, name] : table)
            if (member == fn) return &name;
        return nullptr;
    }
    std::vector<std::pair<void (T::*)(), std::string>> plain_;
    std::vector<std::pair<void (T::*)(int), std::string>> withInt_;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, OperationNames<T>& names) : info_(info), names_(names) {}

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        names_.add(fn, name);
        info_.operations[std::move(name)].call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        names_.add(fn, name);
        info_.operations[std::move(name)].callWithInt = [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); };
        return *this;
    }
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields[std::move(name)] =
            Field{[member](const Component& c) { return detail::read(static_cast<const T&>(c).*member); },
                  [member](Component& c, const Value& v) { return detail::assign(static_cast<T&>(c).*member, v); },
                  [](const Value& v) {
                      M probe{};
                      return detail::assign(probe, v);
                  }};
        return *this;
    }

private:
    TypeInfo& info_;
    OperationNames<T>& names_;
};

// Every described class by name, filled by the game at start-up.
class TypeRegistry {
public:
    template <class T>
    void add() {
        types_[std::string(T::kTypeName)] = &T::typeInfo();
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

} // namespace engine
