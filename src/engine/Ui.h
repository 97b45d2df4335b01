#pragma once
// User-interface widgets: a button that calls operations of behaviours when
// pressed, and a text.
#include "engine/Component.h"
#include "engine/TypeInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

class Button : public ComponentOf<Button> {
public:
    struct Binding {
        Ref<Behaviour> target;
        std::string operation;               // its described name, for reading and copying
        const Operation* resolved = nullptr; // looked up once, when bound
        std::optional<int> argument;
    };

    bool interactable = true;
    std::vector<Binding> onClick;

    // Binds an operation of `target` by its described name; an unknown name,
    // or one that does not take the argument given, throws here.
    void bind(Behaviour& target, std::string operation, std::optional<int> argument = std::nullopt);
    // The same by member pointer, so that a misspelt operation fails to compile.
    template <class T>
    void bind(T& target, void (T::*fn)()) {
        bind(target, T::operationName(fn));
    }
    template <class T>
    void bind(T& target, void (T::*fn)(int), int argument) {
        bind(target, T::operationName(fn), argument);
    }
    // As a tap would: nothing unless the button is interactable and active.
    // Returns whether the handlers ran.
    bool press();
};

class Text : public ComponentOf<Text> {
public:
    std::string text;
};

} // namespace engine
