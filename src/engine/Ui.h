#pragma once
// User-interface widgets: a button that calls operations of behaviours by
// name when pressed, and a text.
#include "engine/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

class Button : public ComponentOf<Button> {
public:
    struct Binding {
        Ref<Behaviour> target;
        std::string operation;
        std::optional<int> argument;
    };

    bool interactable = true;
    std::vector<Binding> onClick;

    // Binds an operation of `target`; an unknown name throws here.
    void bind(Behaviour& target, std::string operation, std::optional<int> argument = std::nullopt);
    // As a tap would: nothing unless the button is interactable and active.
    // Returns whether the handlers ran.
    bool press();
};

class Text : public ComponentOf<Text> {
public:
    std::string text;
};

} // namespace engine
