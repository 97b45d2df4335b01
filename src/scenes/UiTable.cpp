/*
 * Turns the scenes' layout tables into UiRect components on the objects a builder has made. Each
 * RectDef setter edits the one UiRect it holds and returns itself, so an entry is written as a
 * chain in which a later call overrides an earlier one. The panel functions assemble such chains
 * into an Entry, and apply() matches entries to objects by name.
 */
#include "scenes/UiTable.h"

#include "engine/Runtime.h"

#include <iterator>
#include <map>
#include <stdexcept>

namespace scenes::ui {

RectDef RectDef::at(Vec2 where, Vec2 offset, Vec2 size) {
    RectDef def;
    def.rect_.anchor = where;
    def.rect_.pivot = where;
    def.rect_.offset = offset;
    def.rect_.size = size;
    return def;
}

RectDef RectDef::full(Vec2 margin) {
    RectDef def;
    def.rect_.stretchX = def.rect_.stretchY = true;
    def.rect_.margin = margin;
    return def;
}

RectDef& RectDef::stretchX(float margin) {
    rect_.stretchX = true;
    rect_.margin.x = margin;
    return *this;
}

// Picks the text colour again each time, so a textColour() of one's own must come after fill() in
// the chain.
RectDef& RectDef::fill(Vec4 colour) {
    rect_.fill = colour;
    rect_.textColour = palette::textOn(colour);
    return *this;
}

RectDef& RectDef::textColour(Vec4 colour) {
    rect_.textColour = colour;
    return *this;
}

RectDef& RectDef::label(std::string_view text) {
    rect_.label = text;
    return *this;
}

RectDef& RectDef::font(float size) {
    rect_.fontSize = size;
    fontSet_ = true;
    return *this;
}

// Copies both sides as they stand now: a font() called on this rect afterwards no longer reaches
// the compact place.
RectDef& RectDef::compact(const RectDef& phone) {
    engine::UiRect::Placement place = phone.rect_.placement();
    if (!phone.fontSet_) place.fontSize = rect_.fontSize;
    rect_.compact = place;
    if (phone.rect_.label != rect_.label) rect_.compactLabel = phone.rect_.label;
    return *this;
}

RectDef& RectDef::corner(float radius) {
    rect_.cornerRadius = radius;
    return *this;
}

RectDef& RectDef::modal() {
    rect_.modal = true;
    return *this;
}

RectDef& RectDef::labelAt(engine::UiRect::LabelPlace place) {
    rect_.labelPlace = place;
    return *this;
}

RectDef backdrop(Vec4 colour) { return RectDef::full().fill(colour).corner(0.0f).modal(); }

RectDef cover(std::string_view text) {
    return RectDef::full().fill(palette::kCover).corner(0.0f).modal().label(text).font(48.0f);
}

Entry panel(std::string object, Vec2 size, Vec4 card, std::string_view title, Vec2 offset) {
    // The title's fill is black with alpha 0, and textOn() ignores alpha, so fill() alone would
    // give light text on any card; textColour() after it chooses by the card instead. For a card
    // 600 tall at offset 0 the title's centre is at -300 + 48 = -252.
    return {std::move(object),
            {backdrop(), RectDef::centred(offset, size).fill(card).corner(24.0f),
             RectDef::centred({offset.x, titleY(size, offset)}, {size.x - 32.0f, 56.0f})
                 .fill(palette::kCardTitle)
                 .textColour(palette::textOn(card))
                 .label(title)
                 .font(42.0f)}};
}

Entry panel(std::string object, Vec2 size, Vec4 card, std::string_view title, Vec2 offset, Vec2 phoneSize,
            Vec2 phoneOffset) {
    Entry e = panel(std::move(object), size, card, title, offset);
    // Indices follow the order the other panel() writes: 0 backdrop, 1 card, 2 title. The backdrop
    // fills its parent at any size and needs no compact place.
    e.rects[1].compact(RectDef::centred(phoneOffset, phoneSize));
    e.rects[2].compact(RectDef::centred({phoneOffset.x, titleY(phoneSize, phoneOffset)}, {phoneSize.x - 32.0f, 56.0f}));
    return e;
}

std::string twoLines(std::string_view title) {
    std::string out(title);
    if (const std::size_t space = out.find(' '); space != std::string::npos) out[space] = '\n';
    return out;
}

namespace {
// A multimap keeps objects that share a name, which apply() needs to tell a duplicate from a
// single match. An object being destroyed is skipped with its whole subtree.
void collect(engine::GameObject& object, std::multimap<std::string, engine::GameObject*, std::less<>>& byName) {
    if (object.destroying()) return;
    byName.emplace(object.name(), &object);
    for (engine::GameObject* child : object.children()) collect(*child, byName);
}
} // namespace

void apply(const std::vector<engine::GameObject*>& roots, const std::vector<Entry>& table) {
    std::multimap<std::string, engine::GameObject*, std::less<>> byName;
    for (engine::GameObject* root : roots) collect(*root, byName);
    for (const Entry& entry : table) {
        const auto [first, last] = byName.equal_range(entry.object);
        if (first == last)
            throw std::logic_error("UI layout for \"" + entry.object + "\": the scene has no such object");
        if (std::next(first) != last)
            throw std::logic_error("UI layout for \"" + entry.object + "\": the scene has more than one such object");
        // Added in table order, the object's own rect before its plates. Entries ahead of one that
        // throws have already been applied.
        for (const RectDef& def : entry.rects) first->second->addComponent<engine::UiRect>(def.rect());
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
