#pragma once
// SDL's subsystems for the lifetime of this object. Each requested subsystem
// is started on its own, so a machine without sound or without a sensor still
// gets its window; SDL counts references, so the window, the audio and the
// sensor objects may also start what they need themselves.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class SdlSubsystems {
public:
    // What the window front end uses: video, events, audio and sensors.
    SdlSubsystems();
    // flags: SDL_INIT_* bits (video, events, audio, sensor, ...).
    explicit SdlSubsystems(std::uint32_t flags);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

    // Whether every subsystem in `flags` started.
    bool has(std::uint32_t flags) const { return (started_ & flags) == flags; }
    // SDL's message for the first requested subsystem that did not start.
    const std::string& failure() const { return failure_; }

    // Why no window with an OpenGL context can be made here, or nothing when
    // one can. Checked by making a small hidden window and its context, since
    // a video driver may start and still offer no OpenGL (the dummy driver).
    static std::optional<std::string> videoUnavailableReason();

private:
    std::uint32_t started_ = 0;
    std::string failure_;
};

inline std::optional<std::string> videoUnavailableReason() { return SdlSubsystems::videoUnavailableReason(); }

} // namespace platform
