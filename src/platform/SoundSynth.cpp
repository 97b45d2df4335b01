/*
 * Builds short mono clips in memory from oscillators, filtered noise and decaying envelopes. A
 * clip name is matched to a kind, and synthesize passes that kind to one generator, which sizes
 * its buffer from a length in seconds and the sample rate, then adds its layers sample by sample.
 * All but the blip are then scaled to a set peak. The small oscillator, filter and envelope
 * objects keep running state and move on one sample per call, so they must be called once per
 * output sample, in order. Noise starts from a fixed seed in each generator, so an extra draw
 * changes every noise value after it.
 */
#include "platform/SoundSynth.h"

#include "platform/EngineHum.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace platform {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// xorshift32: the same numbers on every platform, unlike std's distributions.
class Noise {
public:
    // The seed must not be zero: shifts and xors would leave the state at zero, and next() would
    // return -1 for ever.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() { // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the top 24 bits, which a float holds exactly. The result runs from -1 to just
        // under 1; 8388608, half of 2^24, gives 0.
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float between(float lo, float hi) { return lo + (hi - lo) * 0.5f * (next() + 1.0f); }

private:
    std::uint32_t state_;
};

// RBJ band-pass, 0 dB at the centre.
class BandPass {
public:
    // The middle input coefficient of this filter is zero, so there is no b1_, and the rest are
    // divided by a0 once here. The centre must lie below half the sample rate: above it sin(w)
    // turns negative and the feedback grows instead of dying away.
    BandPass(float centreHz, float q, float rate) {
        const float w = kTau * centreHz / rate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older values move first; storing x in x1_ before this would lose the previous input.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// A sine by rotation: one complex multiply a sample instead of a sin().
// Kept in double, it stays on its circle over a whole clip.
class Sine {
public:
    Sine(float hz, float rate) {
        const double w = 2.0 * std::numbers::pi * static_cast<double>(hz) / static_cast<double>(rate);
        stepRe_ = std::cos(w);
        stepIm_ = std::sin(w);
    }
    float next() {
        const auto out = static_cast<float>(im_);
        // Held in a temporary because the next line still needs the old re_. The output was taken
        // before the turn, so the first sample is sin(0), exactly 0.
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        return out;
    }

private:
    double re_ = 1.0, im_ = 0.0, stepRe_, stepIm_;
};

// exp(-t / seconds), one multiply a sample.
class Decay {
public:
    // After seconds * rate calls the value has fallen to 1/e, about 0.37. The first call returns
    // 1.
    Decay(float seconds, float rate) : factor_(std::exp(-1.0f / (seconds * rate))) {}
    float next() {
        const float out = value_;
        value_ *= factor_;
        return out;
    }

private:
    float value_ = 1.0f;
    float factor_;
};

// Note 69 is 440 Hz and 12 notes double the frequency: 81 gives 880 Hz, 60 about 261.6 Hz.
float midiHz(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }
// Climbs from 0 towards 1, reaching about 0.63 at t = seconds; as a factor it lets a sound start
// from silence.
float rise(float t, float seconds) { return 1.0f - std::exp(-t / seconds); }
float decay(float t, float seconds) { return std::exp(-t / seconds); }
std::size_t samplesFor(float seconds, int rate) {
    // Rounds to the nearest sample: 0.0005 s at 44100 Hz is 22.05, so 22.
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
}

// Scales quiet clips up as well as loud ones down, so the layer levels inside a generator matter
// only relative to each other. A silent or empty clip is left alone, which avoids dividing by
// zero.
void normalise(std::vector<float>& samples, float peak) {
    float highest = 0.0f;
    for (const float s : samples) highest = std::max(highest, std::abs(s));
    if (highest <= 0.0f) return;
    for (float& s : samples) s *= peak / highest;
}

// One-shots start and end at rest, so they never click in or out.
void fadeEdges(std::vector<float>& samples, int rate, float inSeconds, float outSeconds) {
    // Limited to the clip's length so that neither ramp runs outside it. A fade of zero seconds
    // gives a count of 0, and its loop, with the division, never runs.
    const std::size_t in = std::min(samples.size(), samplesFor(inSeconds, rate));
    const std::size_t out = std::min(samples.size(), samplesFor(outSeconds, rate));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<float> click(int rate) {
    std::vector<float> out(samplesFor(0.035f, rate));
    Noise noise(17);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The noise dies in 1.5 ms against 4 ms for the two tones, so it colours only the strike.
        out[i] = (0.6f * std::sin(kTau * 1800.0f * t) + 0.4f * std::sin(kTau * 3100.0f * t)) * decay(t, 0.004f) +
                 0.3f * noise.next() * decay(t, 0.0015f);
    }
    normalise(out, 0.5f);
    fadeEdges(out, rate, 0.0005f, 0.004f);
    return out;
}

std::vector<float> crash(int rate) {
    const float r = static_cast<float>(rate);
    std::vector<float> out(samplesFor(1.2f, rate));
    Noise noise(23);
    float body = 0.0f;
    float thudPhase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / r;
        // The metal's noise dulls as it rings out: a low-pass closing from 6 kHz to 800 Hz.
        const float cutoff = 800.0f + 5200.0f * decay(t, 0.15f);
        // A one-pole low-pass whose coefficient follows the cutoff: at 48000 Hz it is about 0.54
        // for 6 kHz and 0.10 for 800 Hz, so body follows the noise ever more slowly.
        body += (1.0f - std::exp(-kTau * cutoff / r)) * (noise.next() - body);
        // The pitch drops from 125 Hz towards 45 Hz, so the phase is summed step by step;
        // multiplying t by the current frequency would give the wrong pitch while it changes.
        thudPhase += kTau * (45.0f + 80.0f * decay(t, 0.05f)) / r;
        out[i] =
            0.9f * body * rise(t, 0.002f) * decay(t, 0.22f) + std::sin(thudPhase) * rise(t, 0.003f) * decay(t, 0.18f);
    }
    // Debris: a few bright crackles after the hit.
    for (int k = 0; k < 14; ++k) {
        // These draws continue the sequence the loop above used once per sample, so another sample
        // rate puts the crackles at other times.
        const float at = noise.between(0.05f, 0.7f);
        BandPass ring(noise.between(2000.0f, 5000.0f), 3.0f, r);
        const std::size_t start = samplesFor(at, rate);
        // Later debris is quieter: a crackle at 0.4 s has level 0.6 / e, about 0.22.
        const float level = 0.6f * decay(at, 0.4f);
        for (std::size_t i = 0; i < samplesFor(0.015f, rate) && start + i < out.size(); ++i)
            out[start + i] += level * ring(noise.next()) * decay(static_cast<float>(i) / r, 0.004f);
    }
    normalise(out, 0.8f);
    fadeEdges(out, rate, 0.0f, 0.02f);
    return out;
}

std::vector<float> clapping(int rate) {
    const float r = static_cast<float>(rate);
    const float seconds = 3.0f;
    std::vector<float> out(samplesFor(seconds, rate));
    Noise noise(31);
    for (int clapper = 0; clapper < 14; ++clapper) {
        const float period = noise.between(0.22f, 0.32f);
        const float loudness = noise.between(0.6f, 1.0f);
        // The shortest step is 0.22 - 0.015 = 0.205 s, so the time always advances and the loop
        // ends. The jitter adds up from clap to clap, so the clappers drift apart.
        for (float at = noise.between(0.0f, 0.3f); at < seconds; at += period + noise.between(-0.015f, 0.015f)) {
            BandPass hands(noise.between(900.0f, 2200.0f), noise.between(1.2f, 2.0f), r);
            const std::size_t start = samplesFor(at, rate);
            // The second condition cuts off a clap that starts within 25 ms of the clip's end.
            for (std::size_t i = 0; i < samplesFor(0.025f, rate) && start + i < out.size(); ++i) {
                const float t = static_cast<float>(i) / r;
                out[start + i] += loudness * hands(noise.next()) * rise(t, 0.0005f) * decay(t, 0.006f);
            }
        }
    }
    // The crowd joins in quickly and tails off over the last second.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / r;
        // The closing ramp is 1 until 2 s, 0.5 at 2.5 s and almost 0 at the last sample, so this
        // clip needs no fadeEdges.
        out[i] *= rise(t, 0.08f) * std::clamp((seconds - t) / 1.0f, 0.0f, 1.0f);
    }
    normalise(out, 0.6f);
    return out;
}

std::vector<float> startEngine(int rate) {
    const float r = static_cast<float>(rate);
    std::vector<float> out(samplesFor(1.5f, rate));
    EngineHum starter(rate);
    EngineHum engine(rate);
    constexpr float kCatch = 0.55f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / r;
        // Cranking: the starter's buzz pulsing with each compression.
        const float pulse = 0.5f + 0.5f * std::sin(kTau * 7.0f * t);
        const float crank = starter.next(150.0f) * (0.35f + 0.65f * pulse * pulse) * 0.5f;
        // Mirrors runLevel: over the 30 ms after kCatch one falls as the other rises and they sum
        // to 1, so at 0.565 s each is 0.5.
        const float crankLevel = std::clamp((kCatch + 0.03f - t) / 0.03f, 0.0f, 1.0f);
        // Caught: it settles to idle at once. No rev: nobody pressed GAS, and
        // the hum (at idle, 38 Hz) goes on from where this ends.
        const float since = t - kCatch;
        // Zero before the catch, a straight climb to 1 over 80 ms, then a decay; the value passed
        // to the engine goes from 38 up to 44 and back towards 38.
        const float rev = since < 0.08f ? std::max(0.0f, since) / 0.08f : decay(since - 0.08f, 0.2f);
        const float running = engine.next(38.0f + 6.0f * rev) * 0.5f;
        const float runLevel = std::clamp((t - kCatch) / 0.03f, 0.0f, 1.0f);
        out[i] = crank * crankLevel + running * runLevel;
    }
    normalise(out, 0.6f);
    fadeEdges(out, rate, 0.01f, 0.25f);
    return out;
}

// Four bars of C - Am - F - G at 96 beats a minute: pad, bass, arpeggio and a
// soft shaker. Notes that ring past the end are added at the start, so the
// loop's end runs on into its beginning. Ten seconds of many notes: the
// oscillators rotate and the envelopes multiply rather than call sin and exp.
std::vector<float> music(int rate) {
    const float r = static_cast<float>(rate);
    constexpr float kBeat = 60.0f / 96.0f;
    // A beat is 0.625 s and a bar 2.5 s, so the four bars last 10 s.
    constexpr float kBar = 4.0f * kBeat;
    constexpr std::array<std::array<int, 3>, 4> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    std::vector<float> out(samplesFor(4.0f * kBar, rate));
    const std::size_t n = out.size();
    // Each note closes over its last 20 ms, so cutting its tail makes no step.
    const std::size_t closing = samplesFor(0.02f, rate);
    // The voice is taken by value and called once per sample, so its oscillators and envelopes
    // start fresh with each note. The last pad starts at 7.5 s and lasts 3.3 s, so its final 0.8 s
    // lands on the loop's opening. The rate must be positive, or n is zero and the modulo has no
    // meaning.
    const auto note = [&](float at, float seconds, auto voice) {
        const std::size_t count = samplesFor(seconds, rate);
        std::size_t place = samplesFor(at, rate) % n;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t left = count - i;
            const float close = left < closing ? static_cast<float>(left) / static_cast<float>(closing) : 1.0f;
            out[place] += voice() * close;
            if (++place == n) place = 0;
        }
    };
    Noise noise(47);
    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const float barStart = static_cast<float>(bar) * kBar;
        for (const int pitch : kChords[bar]) {
            const float f = midiHz(pitch);
            // The second sine is 0.3% sharp, which makes a slow beat against the first, about 0.8
            // Hz at note 60. The extra 0.8 s leaves room for the release.
            note(barStart, kBar + 0.8f,
                 [a = Sine(f, r), b = Sine(f * 1.003f, r), octave = Sine(2.0f * f, r), release = Decay(0.15f, r),
                  i = std::size_t{0}, attack = samplesFor(0.25f, rate), hold = samplesFor(kBar, rate)]() mutable {
                     float level = std::min(static_cast<float>(i) / static_cast<float>(attack), 1.0f);
                     // The release is advanced only once the bar is over, so it starts from 1
                     // there and the level does not jump.
                     if (i++ >= hold) level *= release.next();
                     return 0.035f * level * (a.next() + b.next() + 0.2f * octave.next());
                 });
        }
        const float bass = midiHz(kChords[bar][0] - 12);
        // Two bass notes a bar, each 1.25 s or two beats long, so one ends where the next begins.
        for (const float beat : {0.0f, 2.0f}) {
            note(barStart + beat * kBeat, 1.25f,
                 [root = Sine(bass, r), octave = Sine(2.0f * bass, r), onset = Decay(0.005f, r),
                  ring = Decay(0.6f, r)]() mutable {
                     // One minus a fast decay starts at 0, so the note swells in over a few
                     // milliseconds without a click.
                     return 0.14f * (1.0f - onset.next()) * ring.next() * (root.next() + 0.25f * octave.next());
                 });
        }
        constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 2, 1, 0, 1}; // 3: the root an octave up
        for (std::size_t eighth = 0; eighth < kPattern.size(); ++eighth) {
            const int index = kPattern[eighth];
            // Index 3 lies outside the three-note chord and must not be used to look it up. For
            // the first chord the four pitches are 72, 76, 79 and 84.
            const float f =
                midiHz(12 + (index == 3 ? kChords[bar][0] + 12 : kChords[bar][static_cast<std::size_t>(index)]));
            const float at = barStart + static_cast<float>(eighth) * 0.5f * kBeat;
            note(at, 0.9f,
                 [tone = Sine(f, r), octave = Sine(2.0f * f, r), onset = Decay(0.004f, r), ring = Decay(0.28f, r),
                  shine = Decay(0.1f, r)]() mutable {
                     return 0.09f * (1.0f - onset.next()) * ring.next() *
                            (tone.next() + 0.3f * octave.next() * shine.next());
                 });
            if (eighth % 2 == 1) {
                // The noise is captured by reference so that each hit goes on through the
                // sequence; a copy would repeat values already drawn.
                note(at, 0.06f, [&noise, last = 0.0f, ring = Decay(0.02f, r)]() mutable {
                    const float white = noise.next();
                    const float bright = white - last; // a first difference: hiss, no rumble
                    last = white;
                    return 0.025f * bright * ring.next();
                });
            }
        }
    }
    // No edge fades here: they would leave a dip at the loop's seam.
    normalise(out, 0.35f);
    return out;
}

std::vector<float> reward(int rate) {
    const float r = static_cast<float>(rate);
    std::vector<float> out(samplesFor(0.9f, rate));
    constexpr std::array<int, 4> kArpeggio{72, 76, 79, 84};
    for (std::size_t k = 0; k < kArpeggio.size(); ++k) {
        const float f = midiHz(kArpeggio[k]);
        Sine tone(f, r), second(2.0f * f, r), third(3.0f * f, r);
        // The upper partials fade sooner than the tone, so each note starts bright and mellows.
        // The last note rings about twice as long.
        Decay onset(0.002f, r), ring(k + 1 == kArpeggio.size() ? 0.35f : 0.18f, r), shine2(0.08f, r), shine3(0.05f, r);
        // Notes enter 70 ms apart and all run to the clip's end, where the last is still audible;
        // the closing fade takes it to zero.
        for (std::size_t i = samplesFor(0.07f * static_cast<float>(k), rate); i < out.size(); ++i)
            out[i] += (1.0f - onset.next()) * ring.next() *
                      (tone.next() + 0.4f * second.next() * shine2.next() + 0.2f * third.next() * shine3.next());
    }
    normalise(out, 0.5f);
    fadeEdges(out, rate, 0.0f, 0.02f);
    return out;
}

std::vector<float> blip(int rate) {
    const float seconds = 0.12f;
    std::vector<float> out(samplesFor(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Half a sine, squared below: 0 at the start, 1 at 0.06 s and near 0 at the end, so the
        // blip needs neither fades nor scaling.
        const float window = std::sin(std::numbers::pi_v<float> * t / seconds);
        out[i] = 0.3f * window * window * std::sin(kTau * 700.0f * t);
    }
    return out;
}

} // namespace

SoundKind soundKindFor(std::string_view clipName) {
    std::string name(clipName);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
    // The first match wins, so a name holding both "click" and "reward" is a click.
    if (has("click")) return SoundKind::Click;
    if (has("crash")) return SoundKind::Crash;
    if (has("clap")) return SoundKind::Clapping;
    if (has("startengine")) return SoundKind::StartEngine;
    // "bg" must be the whole name: "bgPanel" matches nothing here and ends as a blip.
    if (name == "bg" || has("music")) return SoundKind::Music;
    for (const std::string_view word : {"reward", "coin", "cash", "claim", "gift"})
        if (has(word)) return SoundKind::Reward;
    return SoundKind::Blip;
}

std::vector<float> synthesize(SoundKind kind, int sampleRate) {
    switch (kind) {
    case SoundKind::Click: return click(sampleRate);
    case SoundKind::Crash: return crash(sampleRate);
    case SoundKind::Clapping: return clapping(sampleRate);
    case SoundKind::StartEngine: return startEngine(sampleRate);
    case SoundKind::Music: return music(sampleRate);
    case SoundKind::Reward: return reward(sampleRate);
    // Leaves the switch for the shared return, which also serves a value outside the enum's names.
    case SoundKind::Blip: break;
    }
    return blip(sampleRate);
}

} // namespace platform
