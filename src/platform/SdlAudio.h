#pragma once
// The engine's audio backend on SDL's default output device. Without a
// device the game runs on in silence: nothing is printed here (not even
// ALSA's own complaints), and available() says so.
#include "engine/Audio.h"
#include "platform/Mixer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace platform {

class SdlAudio final : public engine::AudioBackend {
public:
    // Starts SDL's audio (SDL counts references) and opens the default
    // device: float samples, stereo, 48000 Hz, or what the device makes of it.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return device_ != 0; }
    // Waits until the clips are made (they are made off the main thread).
    void awaitClips();
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    void play(const engine::AudioClip& clip, bool loop, const void* source) override;
    void stop(const void* source) override;
    void setPaused(bool paused) override;
    void setEngineHum(bool on, float load01);

    // The device callback's work: overwrites `frames` (interleaved,
    // channels() per frame) with the mix; silence without a device.
    void mix(std::span<float> frames);
    // Frames the device has asked for so far: shows the device is running.
    std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0; // SDL_AudioDeviceID; 0: none
    bool audioStarted_ = false;
    int rate_ = 48000;
    int channels_ = 2;
    // Runs `op` on the mixer now, or once it is made; the caller holds the lock.
    void withMixer(std::function<void(Mixer&)> op);

    std::mutex mutex_; // the mixer is shared with SDL's audio thread
    std::unique_ptr<Mixer> mixer_;
    // Until the clips are made (off the main thread: it takes a while), what
    // the game asked of the mixer waits here, in order.
    std::vector<std::function<void(Mixer&)>> waiting_;
    std::optional<std::pair<bool, float>> humWaiting_;
    std::thread maker_;
    std::atomic<std::uint64_t> framesMixed_{0};
};

} // namespace platform
