/*
 * Tests the mixer by rendering blocks of samples, and the SDL audio layer on top of it. A Mixer
 * here needs no device, and its time moves only when render() is called, so positions and voice
 * counts can be checked exactly. The SdlAudio tests cover clips requested before they are ready,
 * changes made while the device thread runs, and a missing device. A voice belongs to the address
 * given to play(), and a null address starts a one-shot that no source owns.
 */
#include "platform/Mixer.h"
#include "platform/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int kRate = 48000;

// The result is interleaved, with one sample per channel in each frame. A mixer that added to the
// buffer, or left it alone when silent, would leave the 7s behind and fail the peak checks.
std::vector<float> render(platform::Mixer& mixer, std::size_t frames, int channels = 2) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 7.0f); // garbage to be overwritten
    mixer.render(out, channels);
    return out;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(Mixer, OneShotPlaysOnEveryChannelAndEnds) {
    platform::Mixer mixer(kRate);
    mixer.play("clickSound", false, nullptr);
    const std::vector<float> out = render(mixer, 4096);
    EXPECT_GT(peakOf(out), 0.1f);
    for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
    EXPECT_EQ(mixer.voiceCount(), 0u); // 35 ms of click is over
    EXPECT_EQ(peakOf(render(mixer, 512)), 0.0f);
}

TEST(Mixer, PauseIsSilenceThatKeepsThePlace) {
    // Only the address matters, as the identity of the source; the value is not used.
    const int source = 0;
    platform::Mixer paused(kRate);
    platform::Mixer straight(kRate);
    // Both mixers render the same 3000 frames, so the one that is not paused later serves as the
    // reference.
    for (platform::Mixer* m : {&paused, &straight}) {
        m->play("bg", true, &source);
        render(*m, 3000);
    }
    paused.setPaused(true);
    EXPECT_EQ(peakOf(render(paused, 5000)), 0.0f);
    EXPECT_EQ(paused.voiceCount(), 1u);
    paused.setPaused(false);
    const std::vector<float> resumed = render(paused, 2000);
    EXPECT_GT(peakOf(resumed), 0.0f);
    // Had the music run on during the pause, the resumed block would be 5000 frames ahead and
    // differ.
    EXPECT_EQ(resumed, render(straight, 2000));
}

TEST(Mixer, SourcesRestartTheirVoiceAndOneShotsOverlap) {
    // Equal values but two addresses, hence two separate sources.
    const int a = 0;
    const int b = 0;
    platform::Mixer mixer(kRate);
    mixer.play("bg", true, &a);
    // The second play on the same source replaces the first, so the count is one bg, one crash and
    // two rewards, which is 4.
    mixer.play("bg", true, &a);
    mixer.play("crash", false, &b);
    mixer.play("rewardGrantedSound", false, nullptr);
    mixer.play("rewardGrantedSound", false, nullptr);
    EXPECT_EQ(mixer.voiceCount(), 4u);
    mixer.stop(&a);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    mixer.stop(nullptr); // one-shots belong to no source
    EXPECT_EQ(mixer.voiceCount(), 3u);
    // A looping voice outlives its clip's length (10 s of music), a one-shot does not.
    mixer.play("bg", true, &a);
    // Eleven seconds in mono: the crash and both rewards run out, and only the looping bg is left.
    render(mixer, 11 * kRate, 1);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(Mixer, LoudMixesAreSoftClippedIntoRange) {
    platform::Mixer mixer(kRate);
    // Forty copies of one clip that start together add up in step, far beyond the range that the
    // output may use.
    for (int i = 0; i < 40; ++i) mixer.play("crash", false, nullptr);
    const std::vector<float> out = render(mixer, 8000);
    const float peak = peakOf(out);
    EXPECT_GT(peak, 0.8f);
    EXPECT_LE(peak, 1.0f);
}

TEST(Mixer, EngineHumFollowsTheLoadAndFadesWhenOff) {
    platform::Mixer mixer(kRate);
    EXPECT_EQ(peakOf(render(mixer, 1000)), 0.0f);
    mixer.setEngineHum(true, 0.0f);
    // The first half second is rendered and discarded, so that the level is measured after the hum
    // has settled.
    render(mixer, kRate / 2);
    const float idle = peakOf(render(mixer, kRate / 4));
    mixer.setEngineHum(true, 1.0f);
    render(mixer, kRate / 2);
    const float full = peakOf(render(mixer, kRate / 4));
    EXPECT_GT(idle, 0.02f);
    EXPECT_GT(full, idle);
    // The load stays at full, so the fade has to come from the off switch alone.
    mixer.setEngineHum(false, 1.0f);
    render(mixer, kRate);
    EXPECT_LT(peakOf(render(mixer, 1000)), 1e-3f);
}

TEST(SdlAudio, MixesUnderTheDummyDriver) {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.available()) << "SDL_AUDIODRIVER=dummy should open a device: " << SDL_GetError();
    EXPECT_GT(audio.sampleRate(), 0);
    const int source = 0;
    audio.play({"bg", 60.0f}, true, &source);
    audio.play({"click", 0.4f}, false, nullptr);
    audio.setEngineHum(true, 0.5f);
    std::vector<float> frames(2048 * static_cast<std::size_t>(audio.channels()));
    audio.awaitClips();
    audio.mix(frames);
    EXPECT_GT(peakOf(frames), 0.0f) << "what was asked before the clips were there plays";
    audio.setPaused(true);
    audio.mix(frames);
    EXPECT_EQ(peakOf(frames), 0.0f);
    audio.setPaused(false);
    audio.stop(&source);
    // Destroyed while SDL's thread keeps calling back.
}

TEST(SdlAudio, TheGameThreadAndTheDeviceShareTheMixer) {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.available());
    // Until the device has called back a few times, with no end of changes
    // meanwhile (ThreadSanitizer watches this one).
    const std::uint64_t start = audio.framesMixed();
    // A device that never calls back becomes a failure after 20 s and not an endless loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int sources[4] = {};
    // The count grows through the device's callbacks, not through this loop. The remainders by 2,
    // 3, 4, 5 and 7 make the calls meet in many different combinations.
    for (int i = 0; audio.framesMixed() < start + 4096; ++i) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the dummy device never called back";
        int& source = sources[i % 4];
        audio.play({i % 3 == 0 ? "crash" : "click", 0.4f}, i % 2 == 0, &source);
        audio.setEngineHum(i % 5 != 0, static_cast<float>(i % 10) / 10.0f);
        audio.setPaused(i % 7 == 0);
        if (i % 3 == 1) audio.stop(&source);
        std::this_thread::yield();
    }
}

TEST(SdlAudio, WithoutADeviceStaysSilent) {
    // Override priority beats the SDL_AUDIODRIVER environment variable. The inner block destroys
    // the audio object before the hint is reset, and the reset lets later tests open a device
    // again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        platform::SdlAudio audio;
        EXPECT_FALSE(audio.available());
        const int source = 0;
        audio.play({"bg", 60.0f}, true, &source);
        audio.setEngineHum(true, 1.0f);
        // Filled with ones because silence must be written even when no device was opened.
        std::vector<float> frames(512, 1.0f);
        audio.mix(frames);
        EXPECT_EQ(peakOf(frames), 0.0f);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

} // namespace
