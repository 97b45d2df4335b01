#pragma once
// An engine service that takes part in the frame (physics, the ad sandbox);
// data a session keeps without stepping is SessionData.
namespace engine {

class System {
public:
    virtual ~System() = default;
    // First thing of a frame, before queued callbacks run; `realTime` in seconds.
    virtual void beginFrame(double /*realTime*/) {}
    // One fixed step of game time.
    virtual void fixedStep(float /*dt*/) {}
    // After the frame's destruction pass.
    virtual void endFrame() {}
};

} // namespace engine
