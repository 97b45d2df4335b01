/*
 * Creates a scene object under an optional parent, sets its active state, then attaches one
 * component and returns a reference to it, so a builder can go on configuring it in place. The
 * audio, button and text helpers all go through object(), which settles the active state before
 * any component is added.
 */
#pragma once
// Small helpers that keep the scene builders readable top to bottom.
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

#include <optional>
#include <string>

namespace scenes {

inline engine::GameObject& object(engine::Runtime& rt, std::string name, engine::GameObject* parent = nullptr,
                                  bool active = true) {
    engine::GameObject& o = rt.createObject(std::move(name), parent);
    o.setActive(active);
    return o;
}

inline engine::AudioSource& audioSource(engine::Runtime& rt, std::string name, engine::GameObject* parent,
                                        float seconds = 0.4f) {
    // The name is copied here, not moved, because it is used again below as the clip's name.
    engine::GameObject& o = object(rt, name, parent);
    auto& source = o.addComponent<engine::AudioSource>();
    source.clip = {std::move(name), seconds};
    return source;
}

// A button bound to one of `target`'s operations, named by member pointer.
template <class T, class Fn>
engine::Button& button(engine::Runtime& rt, std::string name, engine::GameObject* parent, T& target, Fn T::*operation,
                       std::optional<int> argument = std::nullopt, bool active = true) {
    engine::GameObject& o = object(rt, std::move(name), parent, active);
    auto& b = o.addComponent<engine::Button>();
    // The binding stores the operation by the name T gives for the member pointer, so T must
    // supply operationName().
    b.bind(target, T::operationName(operation), argument);
    return b;
}

inline engine::Text& text(engine::Runtime& rt, std::string name, engine::GameObject* parent, std::string content = {}) {
    engine::GameObject& o = object(rt, std::move(name), parent);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(content);
    return t;
}

} // namespace scenes
