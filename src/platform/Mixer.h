#pragma once
// Voices over the synthesised clips, the engine hum and the global pause,
// mixed into interleaved float frames. Not thread-safe: SdlAudio guards it.
#include "platform/EngineHum.h"
#include "platform/SoundSynth.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Mixer {
public:
    // Synthesises every kind of clip once, at `sampleRate`.
    explicit Mixer(int sampleRate);

    int sampleRate() const { return rate_; }

    // A source playing again restarts its voice; without a source (a one-shot)
    // each play is a voice of its own, so one-shots overlap.
    void play(std::string_view clipName, bool loop, const void* source);
    void stop(const void* source);
    // Silence that keeps every voice's place.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // The driving engine's note; its pitch and loudness glide towards the load.
    void setEngineHum(bool on, float load01);

    // Overwrites `frames` (interleaved, `channels` per frame) with the mix.
    void render(std::span<float> frames, int channels);

    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        const std::vector<float>* clip;
        std::size_t position = 0;
        bool loop = false;
        const void* source = nullptr;
    };
    static constexpr std::size_t kMaxVoices = 32;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(SoundKind::Blip) + 1;

    float humSample();

    int rate_;
    std::array<std::vector<float>, kKinds> clips_;
    std::vector<Voice> voices_;
    bool paused_ = false;
    EngineHum hum_;
    float humTargetFrequency_ = 38.0f;
    float humTargetLevel_ = 0.0f;
    float humFrequency_ = 38.0f;
    float humLevel_ = 0.0f;
    float frequencyGlide_; // per-sample smoothing factors
    float levelGlide_;
};

} // namespace platform
