#pragma once
// The session's values that outlive scenes, by name ("Class.NAME"), so tools
// can set and read them (a script's `static` lines). Each runtime has its own,
// bound to variables its owner keeps alive as long as the runtime.
#include "engine/TypeInfo.h"
#include "engine/Value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SessionValues {
public:
    struct Entry {
        std::function<Value()> get;
        std::function<bool(const Value&)> set;
        std::function<void()> reset; // back to the value it had when bound
    };

    template <class T>
    void bind(std::string name, T& variable) {
        const T initial = variable;
        entries_[std::move(name)] = Entry{[&variable] { return detail::read(variable); },
                                          [&variable](const Value& v) { return detail::assign(variable, v); },
                                          [&variable, initial] { variable = initial; }};
    }
    const Entry* find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void resetAll() const {
        for (const auto& [name, entry] : entries_) entry.reset();
    }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace engine
