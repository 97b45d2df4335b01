#pragma once
// Short notes to the player that the window itself has to say (an address
// handed to the browser, text on the clipboard, an ad closed before its
// reward): one line near the top of the screen for a few seconds, newest
// first. They hold no game state and press nothing.
#include "render/Font.h"
#include "render/Painter2D.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace view {

class Notes {
public:
    static constexpr float kSeconds = 3.5f;

    void post(std::string text);
    // Real seconds: a note is read while the game stands still too.
    void advance(float dt);
    // The note on screen now, if any.
    const std::optional<std::string>& current() const { return text_; }
    void draw(render::Painter2D& painter, const render::Font& font, glm::vec2 screen, float scale) const;

private:
    std::optional<std::string> text_;
    float left_ = 0.0f;
};

} // namespace view
