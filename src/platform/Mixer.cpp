/*
 * Sound requests become voices, which are read positions in clips made up front, and render sums
 * them with the hum sample by sample. The hum has targets that setEngineHum moves and humSample
 * glides towards, so changes make no sudden step. The sum is softly limited and copied to every
 * channel.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Firing frequency and loudness of the hum from idle (load 0) to full load.
constexpr float kIdleHz = 38.0f;
constexpr float kFullHz = 128.0f;
constexpr float kIdleLevel = 0.10f;
constexpr float kFullLevel = 0.22f;

// Linear up to a knee, then bending smoothly towards 1: quiet mixes are
// untouched, loud ones never wrap.
float softClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    // The bend meets the line at the knee and stays within 1: an input of 1.0 comes out near 0.95.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, x);
}

// The share of the remaining gap closed per sample; after `seconds` about 63% of a change is done,
// whatever the rate.
float glideFactor(float seconds, int rate) { return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate))); }

} // namespace

Mixer::Mixer(int sampleRate)
    : rate_(sampleRate),
      hum_(sampleRate),
      frequencyGlide_(glideFactor(0.12f, sampleRate)),
      levelGlide_(glideFactor(0.08f, sampleRate)) {
    for (std::size_t k = 0; k < kKinds; ++k) clips_[k] = synthesize(static_cast<SoundKind>(k), sampleRate);
    voices_.reserve(kMaxVoices);
}

void Mixer::play(std::string_view clipName, bool loop, const void* source) {
    if (source) stop(source);
    // New voices go to the back, so the front is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin()); // the oldest makes room
    voices_.push_back({&clips_[static_cast<std::size_t>(soundKindFor(clipName))], 0, loop, source});
}

void Mixer::stop(const void* source) {
    if (!source) return;
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void Mixer::setEngineHum(bool on, float load01) {
    const float load = std::clamp(load01, 0.0f, 1.0f);
    humTargetFrequency_ = kIdleHz + (kFullHz - kIdleHz) * load;
    // Half load gives 83 Hz at level 0.16. Switching off only lowers the target, so the hum fades
    // out.
    humTargetLevel_ = on ? kIdleLevel + (kFullLevel - kIdleLevel) * load : 0.0f;
}

float Mixer::humSample() {
    humFrequency_ += frequencyGlide_ * (humTargetFrequency_ - humFrequency_);
    humLevel_ += levelGlide_ * (humTargetLevel_ - humLevel_);
    if (humLevel_ < 1e-5f && humTargetLevel_ == 0.0f) return 0.0f;
    return humLevel_ * hum_.next(humFrequency_);
}

void Mixer::render(std::span<float> frames, int channels) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    // Returning before anything advances is what keeps each voice's place and the hum's glide
    // during a pause.
    if (paused_ || channels <= 0) return;
    const std::size_t width = static_cast<std::size_t>(channels);
    for (std::size_t frame = 0; frame + width <= frames.size(); frame += width) {
        float sum = humSample();
        for (Voice& v : voices_) {
            if (v.position >= v.clip->size()) continue;
            sum += (*v.clip)[v.position++];
            if (v.loop && v.position == v.clip->size()) v.position = 0;
        }
        const float out = softClip(sum);
        for (std::size_t c = 0; c < width; ++c) frames[frame + c] = out;
    }
    // Looping voices were wrapped to 0 above, so only finished one-shots and voices on empty clips
    // go here.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->size(); });
}

} // namespace platform
