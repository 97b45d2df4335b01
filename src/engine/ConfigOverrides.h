#pragma once
// Scene configuration given from outside (a scenario's `config` lines):
// applied to every behaviour of the named class when it is created, after the
// scene has filled its fields and before its awake.
#include "engine/Value.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

class ConfigOverrides {
public:
    void set(const std::string& typeName, const std::string& field, Value value) {
        byType_[typeName].emplace_back(field, std::move(value));
    }
    void apply(Component& component) const;
    bool empty() const { return byType_.empty(); }

private:
    std::map<std::string, std::vector<std::pair<std::string, Value>>> byType_;
};

} // namespace engine
