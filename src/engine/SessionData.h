#pragma once
// What a session keeps for its whole run and that takes no part in the frame:
// the choices carried across scenes, a package's settings, a hand-over slot.
// The runtime owns it; the frame's phases are for the systems (System.h).
namespace engine {

class SessionData {
public:
    virtual ~SessionData() = default;
};

} // namespace engine
