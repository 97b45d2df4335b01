/*
 * Checks how SDL events turn into engine input. The fixture opens a real window and pushes
 * hand-made events that carry its id; frame() then closes the old frame and pumps, so a test
 * pushes first, calls frame() and reads the results. These come from the Input (keys, touches, GUI
 * events, axes) and from the pump's list of pointers. Pointer positions are drawable pixels with y
 * down, while Input positions have y up.
 */
#include "platform/EventPump.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::GuiEventType;
using engine::Key;
using engine::TouchPhase;
using platform::kMousePointer;

// A 640 x 360 window whose drawable is taken as twice that (a high-DPI
// screen): drawable 1280 x 720, so an engine y is 720 - the drawn y.
constexpr glm::vec2 kScale{2.0f, 2.0f};

// gtest builds a new fixture for each test, so no held key, button or finger carries over from one
// test to the next.
class EventPumpTest : public testing::Test {
protected:
    void SetUp() override {
        try {
            platform::WindowOptions options;
            options.size = {640, 360};
            options.vsync = false;
            window_.emplace(options);
        } catch (const platform::NoDisplay& e) {
            // A skip in SetUp also keeps the test body from running, so the bodies can count on a
            // window and a valid id_.
            GTEST_SKIP() << e.what();
        }
        // Pumping first moves pending system events into SDL's queue, where the flush can drop
        // them. In the other order they could turn up in a test's first frame.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
        id_ = SDL_GetWindowID(window_->handle());
    }

    // The engine's frame boundary, then the events that arrived meanwhile.
    platform::PumpResult frame() {
        // The old frame is closed before new events are applied, so getKeyDown, guiEvents and the
        // like describe just what was pushed since the last call.
        input.endFrame();
        return pump.pump(input, kScale);
    }

    // Only the scancode is filled in and the keycode stays zero, so the tests pass only if keys
    // are mapped by scancode. SDL_PushEvent copies the event, which is why a local variable will
    // do here and below.
    void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id_;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    // x and y are window units, which the pump multiplies by kScale. A which of 0 stands for an
    // ordinary mouse.
    void button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id_;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The relative movement is not worked out from x and y; the caller must pass values that agree
    // with the previous position.
    void motion(int x, int y, int dx, int dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id_;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y down, and not in
    // window units as for the mouse.
    void finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = id_;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id_;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    std::vector<GuiEventType> guiTypes() const {
        std::vector<GuiEventType> types;
        for (const auto& g : input.guiEvents()) types.push_back(g.type);
        return types;
    }

    // Optional because the constructor can throw, and only SetUp can turn that into a skip.
    // Members are destroyed in reverse order, so the pump goes before the window.
    std::optional<platform::Window> window_;
    Uint32 id_ = 0;
    engine::Input input;
    platform::EventPump pump;
};

TEST_F(EventPumpTest, KeysPressOnceIgnoreRepeatsAndRelease) {
    // Several scancodes share one engine key, for instance Escape and the Android back key. Each
    // round must therefore end with the key released, or the next round's press would not count as
    // new.
    const struct {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_AC_HOME, Key::Home},  {SDL_SCANCODE_MENU, Key::Menu},      {SDL_SCANCODE_APPLICATION, Key::Menu},
        {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_UP, Key::Up},          {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_SPACE, Key::Space}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        key(SDL_KEYDOWN, c.code);
        frame();
        EXPECT_TRUE(input.getKeyDown(c.key));
        EXPECT_TRUE(input.getKey(c.key));
        // A repeat leaves the key held but must not report a second press.
        key(SDL_KEYDOWN, c.code, true);
        frame();
        EXPECT_FALSE(input.getKeyDown(c.key));
        EXPECT_TRUE(input.getKey(c.key));
        key(SDL_KEYUP, c.code);
        frame();
        EXPECT_TRUE(input.getKeyUp(c.key));
        EXPECT_FALSE(input.getKey(c.key));
    }
    // A release whose press went to another window is no key-up.
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(input.getKeyUp(Key::Escape));
}

TEST_F(EventPumpTest, MouseDragIsAPointerGuiEventsAndAxes) {
    button(SDL_MOUSEBUTTONDOWN, 100, 50);
    frame();
    ASSERT_EQ(pump.pointers().size(), 1u);
    platform::Pointer p = pump.pointers()[0];
    EXPECT_EQ(p.id, kMousePointer);
    // (100, 50) in window units times 2 is (200, 100) in drawable pixels.
    EXPECT_EQ(p.position, glm::vec2(200, 100));
    EXPECT_EQ(p.pressPosition, glm::vec2(200, 100));
    EXPECT_TRUE(p.pressedThisFrame);
    EXPECT_FALSE(p.releasedThisFrame);
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseDown});
    // The same point with y up: 720 - 100 = 620.
    EXPECT_EQ(input.guiEvents()[0].position, glm::vec2(200, 620));
    EXPECT_EQ(input.mousePosition(), glm::vec2(200, 620));
    EXPECT_TRUE(input.touches().empty()); // a mouse is no finger here

    // Right and up: "Mouse Y" grows upwards, 0.1 per drawable pixel.
    motion(104, 45, 4, -5);
    // Two motions in one frame: the position comes from the last one, (110, 40) x 2 = (220, 80),
    // while the axes add up both.
    motion(110, 40, 6, -5);
    frame();
    p = pump.pointers().at(0);
    EXPECT_EQ(p.position, glm::vec2(220, 80));
    EXPECT_EQ(p.pressPosition, glm::vec2(200, 100));
    EXPECT_FALSE(p.pressedThisFrame);
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseDrag}); // one a frame
    EXPECT_EQ(input.guiEvents()[0].position, glm::vec2(220, 640));
    // 4 + 6 = 10 window units are 20 drawable pixels, and 20 x 0.1 = 2. The vertical sum of -10
    // gives +2 because up counts as positive.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 2.0f);

    frame(); // no movement, no drag
    EXPECT_TRUE(input.guiEvents().empty());
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);

    button(SDL_MOUSEBUTTONUP, 110, 40);
    frame();
    // A released pointer stays listed for the frame of its release, so that readers can see it,
    // and is gone in the next.
    ASSERT_EQ(pump.pointers().size(), 1u);
    EXPECT_TRUE(pump.pointers()[0].releasedThisFrame);
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseUp});
    frame();
    EXPECT_TRUE(pump.pointers().empty());
}

TEST_F(EventPumpTest, TouchEchoesOfTheMouseAreIgnored) {
    // SDL can make mouse events out of touches and touch events out of the mouse, and marks them
    // with these ids. Accepting them would count one press twice.
    button(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    motion(120, 60, 20, 10, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_TRUE(pump.pointers().empty());
    EXPECT_TRUE(input.touches().empty());
    EXPECT_TRUE(input.guiEvents().empty());
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(EventPumpTest, FingersHaveTheirOwnPointersAndTouchPhases) {
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    engine::Touch first = input.touches()[0];
    EXPECT_EQ(first.fingerId, 0);
    EXPECT_EQ(first.phase, TouchPhase::Began);
    // 0.25 x 1280 = 320 and 0.5 x 720 = 360. Halfway up the screen, y is the same in both
    // directions.
    EXPECT_EQ(first.position, glm::vec2(320, 360));
    EXPECT_EQ(first.deltaPosition, glm::vec2(0));
    // The pointer keeps SDL's finger id, whereas the touch gets a small number counted from 0.
    EXPECT_EQ(pump.pointers().at(0).id, 501);
    EXPECT_EQ(pump.pointers()[0].position, glm::vec2(320, 360));
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseDown}); // the first finger leads the GUI

    finger(SDL_FINGERDOWN, 502, 0.75f, 0.25f);
    finger(SDL_FINGERMOTION, 501, 0.3f, 0.4f);
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    first = input.touches()[0];
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_EQ(first.position, glm::vec2(384, 432));
    // 0.05 x 1280 = 64 across. The drawn y falls from 0.5 to 0.4, so the engine y rises from 360
    // to 432, which is 72.
    EXPECT_EQ(first.deltaPosition, glm::vec2(64, 72)); // up the screen is +y
    const engine::Touch second = input.touches()[1];
    EXPECT_EQ(second.fingerId, 1);
    EXPECT_EQ(second.phase, TouchPhase::Began);
    // The drawn y is 0.25 x 720 = 180, so the engine y is 720 - 180 = 540.
    EXPECT_EQ(second.position, glm::vec2(960, 540));
    EXPECT_EQ(pump.pointers()[1].position, glm::vec2(960, 180));
    // The second finger adds no MouseDown: the GUI follows one pointer at a time, here still
    // finger 501.
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseDrag});

    finger(SDL_FINGERUP, 501, 0.3f, 0.4f);
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(pump.pointers()[0].releasedThisFrame);
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseUp});

    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    // The remaining finger keeps number 1 although it is now first in the list, so fingerId must
    // not be used as an index.
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    ASSERT_EQ(pump.pointers().size(), 1u);
    EXPECT_EQ(pump.pointers()[0].id, 502);

    // The freed number goes to the next finger.
    finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f);
    frame();
    EXPECT_EQ(input.touches().at(1).fingerId, 0);
}

TEST_F(EventPumpTest, ATapWithinOneFrameBeginsThenEnds) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(pump.pointers().size(), 1u);
    EXPECT_TRUE(pump.pointers()[0].pressedThisFrame);
    EXPECT_TRUE(pump.pointers()[0].releasedThisFrame);
    EXPECT_EQ(guiTypes(), (std::vector<GuiEventType>{GuiEventType::MouseDown, GuiEventType::MouseUp}));
    ASSERT_EQ(input.touches().size(), 1u);
    // A touch has one phase per frame, so the end of a quick tap is held back until the next
    // frame. The pointer has separate press and release flags and shows both at once, which is why
    // the touch outlives it by a frame.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    frame();
    EXPECT_TRUE(pump.pointers().empty());
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

    frame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(EventPumpTest, MouseActsAsTouchWhenAsked) {
    pump.setMouseActsAsTouch(true);
    button(SDL_MOUSEBUTTONDOWN, 100, 50);
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(200, 620));

    motion(110, 60, 10, 10);
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Moved);
    // The drawn y goes from 100 to 120, so the engine y drops from 620 to 600.
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(20, -20));
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -2.0f);

    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Stationary);

    button(SDL_MOUSEBUTTONUP, 110, 60);
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(EventPumpTest, FocusLossReleasesEverythingHeld) {
    key(SDL_KEYDOWN, SDL_SCANCODE_D);
    button(SDL_MOUSEBUTTONDOWN, 10, 10);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    frame();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const platform::PumpResult lost = frame();
    EXPECT_TRUE(lost.focusLost);
    EXPECT_FALSE(lost.quit);
    EXPECT_TRUE(input.getKeyUp(Key::D));
    EXPECT_FALSE(input.getKey(Key::D));
    ASSERT_EQ(pump.pointers().size(), 2u);
    EXPECT_TRUE(pump.pointers()[0].releasedThisFrame);
    EXPECT_TRUE(pump.pointers()[1].releasedThisFrame);
    // The mouse was pressed before the finger and leads the GUI, so there is one MouseUp for two
    // released pointers.
    EXPECT_EQ(guiTypes(), std::vector<GuiEventType>{GuiEventType::MouseUp});
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Ended);

    // Unrelated events in one frame must each set their own flag, without one hiding another.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const platform::PumpResult back = frame();
    EXPECT_TRUE(back.focusGained);
    EXPECT_TRUE(back.resized);
    EXPECT_TRUE(back.quit);
    // The forced releases end like ordinary ones: the pointers are gone a frame later, though no
    // button-up or finger-up event was ever pushed.
    EXPECT_TRUE(pump.pointers().empty());
}

} // namespace
