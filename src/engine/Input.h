#pragma once
// Input state of the current frame. A front end (the window, the scenario
// runner) feeds it before a frame; the engine clears the edges after it.
#include "engine/GuiEvent.h"
#include "engine/Math.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class Key { Escape, Home, Menu, Up, Down, Left, Right, W, A, S, D, Space, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    bool getKey(Key k) const { return held_[index(k)]; }
    bool getKeyDown(Key k) const { return down_[index(k)]; }
    bool getKeyUp(Key k) const { return up_[index(k)]; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Vec2 mousePosition() const { return mousePosition_; }
    // "Mouse X" and "Mouse Y": the mouse movement of this frame, in axis units.
    float axis(std::string_view name) const;
    const std::vector<GuiEvent>& guiEvents() const { return guiEvents_; }

    // Feeding, by a front end.
    void pressKey(Key k);
    void releaseKey(Key k);
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void setMouse(Vec2 position, Vec2 axes) {
        mousePosition_ = position;
        mouseAxes_ = axes;
    }
    void pushGuiEvent(GuiEvent event) { guiEvents_.push_back(event); }

    // After the frame: clears key edges, GUI events and mouse movement.
    void endFrame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<Touch> touches_;
    Vec2 mousePosition_{0.0f};
    Vec2 mouseAxes_{0.0f};
    std::vector<GuiEvent> guiEvents_;
};

} // namespace engine
