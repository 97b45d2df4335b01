#pragma once
// The game's sounds, made rather than loaded: short mono clips of float
// samples, chosen by the clip's name. Deterministic: noise is seeded.
#include <string_view>
#include <vector>

namespace platform {

enum class SoundKind { Click, Crash, Clapping, StartEngine, Music, Reward, Blip };

// By name, case-insensitively: "click", "crash", "clap", "startEngine", "bg"
// or "music"; "reward", "coin", "cash", "claim", "gift" ring as a reward;
// anything else is a soft blip.
SoundKind soundKindFor(std::string_view clipName);

// Samples in [-1, 1] at `sampleRate`. Music loops seamlessly: its last
// sample runs on into its first.
std::vector<float> synthesize(SoundKind kind, int sampleRate);
inline std::vector<float> synthesize(std::string_view clipName, int sampleRate) {
    return synthesize(soundKindFor(clipName), sampleRate);
}

} // namespace platform
