/*
 * Synthesizes clips as float samples and measures them, so no sound device is needed. Names are
 * first checked to map to kinds; the kinds are then rendered and judged by length, peak, loudness
 * and the values at their ends. One-shot clips have to begin and end near silence, whereas music
 * is judged by the join between its last and first sample.
 */
#include "platform/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::SoundKind;

// Several spellings share a kind, but "bg" is not matched as a prefix: "bgm_other" falls through
// to Blip, as unknown names do.
TEST(SoundSynth, ClipNamesPickTheirSound) {
    const struct {
        const char* name;
        SoundKind kind;
    } cases[] = {
        {"click", SoundKind::Click},       {"clickSound", SoundKind::Click},
        {"Click", SoundKind::Click},       {"crash", SoundKind::Crash},
        {"clapping", SoundKind::Clapping}, {"startEngine", SoundKind::StartEngine},
        {"bg", SoundKind::Music},          {"rewardGrantedSound", SoundKind::Reward},
        {"coinSound", SoundKind::Reward},  {"CashIn", SoundKind::Reward},
        {"claimed", SoundKind::Reward},    {"giftBox", SoundKind::Reward},
        {"audioo", SoundKind::Blip},       {"", SoundKind::Blip},
        {"bgm_other", SoundKind::Blip},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::soundKindFor(c.name), c.kind) << c.name;
}

// The starter catches and runs at idle: after the catch it is no louder than
// the idle at its end (a rev up with nobody on GAS was half as loud again).
TEST(SoundSynth, TheStarterSettlesToIdleWithoutARev) {
    constexpr int kRate = 48000;
    const std::vector<float> clip = platform::synthesize(SoundKind::StartEngine, kRate);
    // Loudness of the clip between two times in seconds; both must lie within the clip and to must
    // come after from.
    const auto rms = [&](double from, double to) {
        double sum = 0.0;
        const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
        for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(clip[i]) * clip[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    const double idle = rms(1.1, 1.3); // before the clip's own fade to rest
    // Windows of 0.1 s that overlap, so a short rev cannot slip between two of them. The last
    // starts at about 0.98 and ends before the idle window does its measuring at 1.1.
    for (double at = 0.62; at < 1.0; at += 0.04) EXPECT_LE(rms(at, at + 0.1), idle * 1.2) << at;
}

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    bool finite = true;
};

Stats statsOf(const std::vector<float>& samples) {
    Stats s;
    double sum = 0.0;
    for (const float x : samples) {
        // Needed besides the peak: std::max keeps its first argument when the second is NaN, so a
        // NaN sample would leave the peak unchanged.
        s.finite = s.finite && std::isfinite(x);
        s.peak = std::max(s.peak, std::abs(x));
        sum += static_cast<double>(x) * x;
    }
    s.rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    return s;
}

TEST(SoundSynth, EveryClipIsAudibleBoundedAndTheSameEachTime) {
    const struct {
        SoundKind kind;
        float seconds;
    } kinds[] = {{SoundKind::Click, 0.035f},     {SoundKind::Crash, 1.2f},  {SoundKind::Clapping, 3.0f},
                 {SoundKind::StartEngine, 1.5f}, {SoundKind::Music, 10.0f}, {SoundKind::Reward, 0.9f},
                 {SoundKind::Blip, 0.12f}};
    for (const int rate : {48000, 44100}) {
        for (const auto& k : kinds) {
            const std::vector<float> clip = platform::synthesize(k.kind, rate);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(k.kind) << " at " << rate);
            EXPECT_NEAR(static_cast<double>(clip.size()) / rate, k.seconds, 0.01);
            const Stats s = statsOf(clip);
            EXPECT_TRUE(s.finite);
            EXPECT_LE(s.peak, 1.0f);
            EXPECT_GT(s.rms, 0.01);
            // Exact equality, so anything random in a clip has to repeat from call to call.
            EXPECT_EQ(clip, platform::synthesize(k.kind, rate));
            if (k.kind != SoundKind::Music) {
                // One-shots start and stop at rest: no click in or out.
                EXPECT_LT(std::abs(clip.front()), 0.01f);
                EXPECT_LT(std::abs(clip.back()), 0.01f);
            }
        }
    }
}

TEST(SoundSynth, MusicLoopsWithoutAClick) {
    const std::vector<float> bg = platform::synthesize(SoundKind::Music, 48000);
    float steepest = 0.0f;
    // The largest step between neighbouring samples is the yardstick for the step from the last
    // sample back to the first.
    for (std::size_t i = 1; i < bg.size(); ++i) steepest = std::max(steepest, std::abs(bg[i] - bg[i - 1]));
    const float seam = std::abs(bg.front() - bg.back());
    EXPECT_LT(seam, 0.02f);
    EXPECT_LE(seam, steepest); // the seam is no jump the music does not make anyway
}

} // namespace
