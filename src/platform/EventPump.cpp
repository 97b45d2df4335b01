/*
 * Drains SDL's queue once per frame and folds what it finds into held contacts, GUI events,
 * touches and a summary for the caller. Each pump runs in three stages: leftovers of the last
 * frame are cleared, every event is dispatched, then the collected state is handed to the engine's
 * input in one go. Mouse button and fingers share one path through press, move and release, which
 * change a common contact list; the first contact down while none leads also drives the GUI
 * events. Keys go straight to the input as their events arrive. Positions stay top-left until the
 * last stage, where they are flipped for the engine.
 */
#include "platform/EventPump.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

using engine::GuiEventType;
using engine::Key;

// The phone's keys arrive as their own scancodes; a desktop keyboard's
// nearest keys stand in for them.
std::optional<Key> keyFor(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_AC_HOME: return Key::Home;
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION: return Key::Menu;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_SPACE: return Key::Space;
    default: return std::nullopt;
    }
}

std::optional<Arrow> arrowFor(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_UP: return Arrow::Up;
    case SDL_SCANCODE_DOWN: return Arrow::Down;
    case SDL_SCANCODE_LEFT: return Arrow::Left;
    case SDL_SCANCODE_RIGHT: return Arrow::Right;
    default: return std::nullopt;
    }
}

// "Mouse X"/"Mouse Y" per pixel of movement, as the scenario runner feeds them.
constexpr float kMouseAxisPerPixel = 0.1f;

} // namespace

EventPump::EventPump(EventPumpOptions options) : options_(options) {
    // Touch screens already report fingers; a mouse posing as a finger is
    // this class's own choice (mouseActsAsTouch), not SDL's.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's Back key is the game's Escape, not the system's way out.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// The last stage runs even when no event came: a held finger is then still reported as Stationary,
// and the mouse axes fall back to zero.
PumpResult EventPump::pump(engine::Input& input, glm::vec2 pixelScale) {
    beginFrame();
    PumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ++result.events;
        handle(event, input, pixelScale, result);
    }
    finishFrame(input, pixelScale);
    return result;
}

void EventPump::beginFrame() {
    // A contact released last frame is dropped, unless its touch still has to
    // report Ended (it began in the same frame as it ended, and the engine's
    // touches show one phase a frame).
    std::erase_if(contacts_, [](const Contact& c) { return c.released && (!c.touch || c.endReported); });
    // What is left here with released set is a tap that began and ended within one frame. Marking
    // it gone keeps it out of the pointer list while its Ended touch goes out in this frame.
    for (Contact& c : contacts_) {
        if (c.released) c.gone = true;
        c.pressed = false;
    }
    gui_.clear();
    primaryMoved_ = false;
    mouseMotion_ = glm::vec2{0.0f};
}

void EventPump::handle(const SDL_Event& event, engine::Input& input, glm::vec2 pixelScale, PumpResult& result) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: result.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
        result.toBackground = true;
        releaseEverything(input);
        break;
    case SDL_APP_DIDENTERFOREGROUND: result.toForeground = true; break;
    case SDL_WINDOWEVENT:
        // Kept for finger events without a window id and for the height used in the final flip.
        windowId_ = event.window.windowID;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            result.focusLost = true;
            releaseEverything(input);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            result.toBackground = true;
            releaseEverything(input);
            break;
        case SDL_WINDOWEVENT_RESTORED: result.toForeground = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: result.focusGained = true; break;
#if defined(__EMSCRIPTEN__)
        // A page hidden (another tab, the phone's home screen) is the phone's
        // background; SDL reports the page's visibility changes as these.
        case SDL_WINDOWEVENT_HIDDEN:
            result.toBackground = true;
            releaseEverything(input);
            break;
        case SDL_WINDOWEVENT_SHOWN: result.toForeground = true; break;
#endif
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: result.resized = true; break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        // A held arrow steps on through a screen's buttons as it repeats.
        if (const auto arrow = arrowFor(event.key.keysym.scancode)) result.arrows.push_back(*arrow);
        // Repeats count only for the arrows above. Past this point a key held down is one press,
        // so holding Escape gives a single backPresses.
        if (event.key.repeat != 0) break;
        if (const auto key = keyFor(event.key.keysym.scancode)) input.pressKey(*key);
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: ++result.backPresses; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if ((event.key.keysym.mod & KMOD_ALT) != 0)
                ++result.fullscreenToggles;
            else
                ++result.mainPresses;
            break;
        case SDL_SCANCODE_F11: ++result.fullscreenToggles; break;
        default: break;
        }
        break;
    case SDL_KEYUP:
        // A release of a key pressed before the window had focus is no edge.
        if (const auto key = keyFor(event.key.keysym.scancode); key && input.getKey(*key)) input.releaseKey(*key);
        break;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break; // a finger's echo: the finger counts
        windowId_ = event.motion.windowID;
        mouse_ = glm::vec2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)} * pixelScale;
        // Summed, because several motion events can arrive in one frame, while the position simply
        // takes the latest.
        mouseMotion_ +=
            glm::vec2{static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)} * pixelScale;
        // Does nothing unless the left button is held, since hovering has no contact to move.
        move(kMousePointer, mouse_);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        windowId_ = event.button.windowID;
        mouse_ = glm::vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)} * pixelScale;
        // The option is read only at the press, so switching it while the button is held leaves
        // that contact as it began.
        if (event.type == SDL_MOUSEBUTTONDOWN)
            press(kMousePointer, mouse_, options_.mouseActsAsTouch);
        else
            release(kMousePointer, mouse_);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // the mouse's echo
        if (event.tfinger.windowID != 0) windowId_ = event.tfinger.windowID;
        // SDL gives finger positions as fractions of the window. In an 800x600 window at scale
        // 1.5, a finger at (0.5, 0.25) lands on (600, 225) of 1200x900.
        const glm::vec2 position = glm::vec2{event.tfinger.x, event.tfinger.y} * drawableSize(windowId_, pixelScale);
        const std::int64_t id = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN)
            press(id, position, true);
        else if (event.type == SDL_FINGERMOTION)
            move(id, position);
        else
            release(id, position);
        break;
    }
    default: break;
    }
}

void EventPump::press(std::int64_t id, glm::vec2 position, bool touch) {
    if (Contact* held = find(id); held && !held->released) return; // a press without its release: keep the first
    // An id pressed again before its Ended went out replaces the old contact.
    std::erase_if(contacts_, [id](const Contact& old) { return old.id == id; });
    Contact c;
    c.id = id;
    // Taken after the erase above, so a contact replaced under the same id no longer occupies its
    // number.
    c.fingerId = freeFingerId();
    c.touch = touch;
    c.position = c.pressPosition = c.reported = position;
    c.pressed = true;
    contacts_.push_back(c);
    // Only one contact leads the GUI. A second finger put down meanwhile never takes over, even
    // once the first lifts; the next new press does.
    if (!primary_) {
        primary_ = id;
        gui_.push_back({GuiEventType::MouseDown, position});
    }
}

void EventPump::move(std::int64_t id, glm::vec2 position) {
    Contact* c = find(id);
    // An unchanged position is not movement, so a press released on the spot yields MouseDown and
    // MouseUp with no drag between.
    if (!c || c->released || c->position == position) return;
    c->position = position;
    // Only flagged here: however many motions arrive in a frame, they become one MouseDrag at the
    // latest position.
    if (primary_ == id) primaryMoved_ = true;
}

void EventPump::release(std::int64_t id, glm::vec2 position) {
    Contact* c = find(id);
    if (!c || c->released) return;
    // The release may carry a new position. Moving there first puts a drag to that point ahead of
    // the MouseUp.
    move(id, position);
    c->released = true;
    if (primary_ == id) {
        if (primaryMoved_) gui_.push_back({GuiEventType::MouseDrag, c->position});
        gui_.push_back({GuiEventType::MouseUp, c->position});
        // Cleared so that a new leading contact pressed later in the same frame does not inherit
        // this one's drag.
        primaryMoved_ = false;
        primary_.reset();
    }
}

// Called when focus or the foreground is lost, as the real releases may never arrive here. If they
// do come later, they are ignored: the contact is already released and the key no longer down.
void EventPump::releaseEverything(engine::Input& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (input.getKey(static_cast<Key>(k))) input.releaseKey(static_cast<Key>(k));
    std::vector<std::int64_t> held;
    for (const Contact& c : contacts_)
        if (!c.released) held.push_back(c.id);
    // The lookup cannot fail, because release only marks a contact and leaves it in the list.
    for (const std::int64_t id : held) release(id, find(id)->position);
}

void EventPump::finishFrame(engine::Input& input, glm::vec2 pixelScale) {
    const float height = drawableSize(windowId_, pixelScale).y;
    const auto engineSpace = [height](glm::vec2 topLeft) { return glm::vec2{topLeft.x, height - topLeft.y}; };

    // Still set only if the leading contact is held; one released this frame has already queued
    // its own drag.
    if (primary_ && primaryMoved_)
        if (const Contact* c = find(*primary_)) gui_.push_back({GuiEventType::MouseDrag, c->position});
    for (const PendingGui& g : gui_) input.pushGuiEvent({g.type, engineSpace(g.position)});

    pointers_.clear();
    std::vector<engine::Touch> touches;
    for (Contact& c : contacts_) {
        if (!c.gone) pointers_.push_back({c.id, c.position, c.pressPosition, c.pressed, c.released});
        if (!c.touch) continue;
        engine::TouchPhase phase = engine::TouchPhase::Stationary;
        // Began wins over Ended when both fall in one frame. The contact then survives the next
        // beginFrame and reports Ended there.
        if (c.pressed) {
            phase = engine::TouchPhase::Began;
        } else if (c.released) {
            phase = engine::TouchPhase::Ended;
            // Lets the next beginFrame drop the contact.
            c.endReported = true;
        } else if (c.position != c.reported) {
            phase = engine::TouchPhase::Moved;
        }
        // Flipping both ends makes upward movement positive: with a height of 600, going from
        // (100, 200) to (110, 180) is (100, 400) to (110, 420), a delta of (10, 20). Movement
        // within the press frame shows in the position only.
        const glm::vec2 delta = c.pressed ? glm::vec2{0.0f} : engineSpace(c.position) - engineSpace(c.reported);
        touches.push_back({c.fingerId, engineSpace(c.position), delta, phase});
        c.reported = c.position;
    }
    input.setTouches(std::move(touches));
    // Moving 5 pixels right and 10 down gives axes of (0.5, -1.0).
    input.setMouse(engineSpace(mouse_), glm::vec2{mouseMotion_.x, -mouseMotion_.y} * kMouseAxisPerPixel);
}

// The pointer leads into the contact vector, so it holds only until a press adds or erases an
// entry.
EventPump::Contact* EventPump::find(std::int64_t id) {
    const auto it = std::find_if(contacts_.begin(), contacts_.end(), [id](const Contact& c) { return c.id == id; });
    return it == contacts_.end() ? nullptr : &*it;
}

// A number stays taken until its contact is erased: with 0 and 1 down, a finger landing in the
// frame where 0 lifts gets 2. A mouse that does not act as touch blocks no number.
int EventPump::freeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        const bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                      [candidate](const Contact& c) { return c.touch && c.fingerId == candidate; });
        if (!used) return candidate;
    }
}

// Falls back from the given window to the one under the mouse, then to the one with the keyboard,
// and remembers the one found in windowId_. With none at all the size is zero.
glm::vec2 EventPump::drawableSize(std::uint32_t windowId, glm::vec2 pixelScale) {
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return glm::vec2{0.0f};
    windowId_ = SDL_GetWindowID(window);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return glm::round(glm::vec2{static_cast<float>(w), static_cast<float>(h)} * pixelScale);
}

} // namespace platform
