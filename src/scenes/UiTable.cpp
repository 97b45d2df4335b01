/*
 * Builds UI rects through chained setters and attaches them to scene objects found by name. A
 * table's entries hold finished Specs; apply() indexes every live object under the given roots,
 * then resolves each entry to exactly one of them. The setters overwrite plain fields, so where
 * two touch the same field the later call wins.
 */
#include "scenes/UiTable.h"

#include "engine/Runtime.h"

#include <iterator>
#include <map>
#include <stdexcept>

namespace scenes::ui {

// Anchor and pivot are the same point, so a zero offset sits flush: kBottomRight puts the rect's
// bottom-right corner on the parent's.
Spec Spec::at(Vec2 where, Vec2 offset, Vec2 size) {
    Spec spec;
    spec.rect_.anchor = where;
    spec.rect_.pivot = where;
    spec.rect_.offset = offset;
    spec.rect_.size = size;
    return spec;
}

Spec Spec::full(Vec2 margin) {
    Spec spec;
    spec.rect_.stretchX = spec.rect_.stretchY = true;
    spec.rect_.margin = margin;
    return spec;
}

Spec& Spec::stretchX(float margin) {
    rect_.stretchX = true;
    rect_.margin.x = margin;
    return *this;
}

// Also replaces the text colour, so a custom textColour() has to come after fill() in the chain.
Spec& Spec::fill(Vec4 colour) {
    rect_.fill = colour;
    rect_.textColour = palette::textOn(colour);
    return *this;
}

Spec& Spec::textColour(Vec4 colour) {
    rect_.textColour = colour;
    return *this;
}

Spec& Spec::label(std::string_view text) {
    rect_.label = text;
    return *this;
}

Spec& Spec::font(float size) {
    rect_.fontSize = size;
    return *this;
}

Spec& Spec::corner(float radius) {
    rect_.cornerRadius = radius;
    return *this;
}

Spec& Spec::modal() {
    rect_.modal = true;
    return *this;
}

Spec& Spec::labelAt(engine::UiRect::LabelPlace place) {
    rect_.labelPlace = place;
    return *this;
}

Spec backdrop(Vec4 colour) { return Spec::full().fill(colour).corner(0.0f).modal(); }

Spec cover(std::string_view text) {
    return Spec::full().fill(palette::kCover).corner(0.0f).modal().label(text).font(48.0f);
}

// The title's fill is transparent, so its text colour is chosen against the card instead. For a
// 600 x 400 card at offset 0, titleY gives 0 - 200 + 48 = -152, and the 56-tall plate spans -180
// to -124, 20 below the card's top edge; its width is 600 - 32 = 568.
Entry panel(std::string object, Vec2 size, Vec4 card, std::string_view title, Vec2 offset) {
    return {std::move(object),
            {backdrop(), Spec::centred(offset, size).fill(card).corner(24.0f),
             Spec::centred({offset.x, titleY(size, offset)}, {size.x - 32.0f, 56.0f})
                 .fill(palette::kCardTitle)
                 .textColour(palette::textOn(card))
                 .label(title)
                 .font(42.0f)}};
}

namespace {
void collect(engine::GameObject& object, std::multimap<std::string, engine::GameObject*, std::less<>>& byName) {
    // Skips the whole subtree, so an object on its way out can't count as a duplicate of its
    // replacement. Inactive objects are still collected, since panels may start hidden.
    if (object.destroying()) return;
    byName.emplace(object.name(), &object);
    for (engine::GameObject* child : object.children()) collect(*child, byName);
}
} // namespace

void apply(const std::vector<engine::GameObject*>& roots, const std::vector<Entry>& table) {
    std::multimap<std::string, engine::GameObject*, std::less<>> byName;
    for (engine::GameObject* root : roots) collect(*root, byName);
    // Entries are applied in order, so a throw leaves the rects of the earlier entries already
    // added.
    for (const Entry& entry : table) {
        const auto [first, last] = byName.equal_range(entry.object);
        if (first == last)
            throw std::logic_error("UI layout for \"" + entry.object + "\": the scene has no such object");
        if (std::next(first) != last)
            throw std::logic_error("UI layout for \"" + entry.object + "\": the scene has more than one such object");
        for (const Spec& spec : entry.rects) first->second->addComponent<engine::UiRect>(spec.rect());
    }
}

std::vector<engine::GameObject*> sceneRoots(const engine::Runtime& runtime) {
    std::vector<engine::GameObject*> roots;
    runtime.forEachRoot([&](engine::GameObject& root) {
        if (!root.persistent() && !root.destroying()) roots.push_back(&root);
    });
    return roots;
}

} // namespace scenes::ui
