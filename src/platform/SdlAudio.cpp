#include "platform/SdlAudio.h"

#include "platform/QuietAlsa.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>

namespace platform {

#if defined(__EMSCRIPTEN__)
namespace {
// The page runs the browser's audio only while the game wants sound
// (web/index.html): a muted game's silence costs nothing there.
EM_JS(void, tellPageAudioWanted, (int wanted), {
    if (Module["audioWanted"]) Module["audioWanted"](!!wanted);
});
} // namespace
#endif

SdlAudio::SdlAudio() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted_ = true;

    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may pick its own rate and channel count; the format stays
    // float (SDL converts if it must).
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) return;
    {
        // SDL's thread exists from here on; it calls back only once the
        // device is unpaused, but the lock keeps that an SDL detail.
        const std::lock_guard lock(mutex_);
        rate_ = have.freq;
        channels_ = have.channels;
    }
    device_ = device;
    auto makeClips = [this, rate = have.freq] {
        auto mixer = std::make_unique<Mixer>(rate);
        const std::lock_guard lock(mutex_);
        for (auto& op : waiting_) op(*mixer);
        waiting_.clear();
        if (humWaiting_) mixer->setEngineHum(humWaiting_->first, humWaiting_->second);
        mixer_ = std::move(mixer);
    };
#if defined(__EMSCRIPTEN__)
    // The web build has no threads: the clips are made here, before the first
    // sound is asked for, so nothing waits and the order of events is unchanged.
    makeClips();
#else
    // Making every clip takes tens of milliseconds: the game starts meanwhile,
    // in silence, and hears what it asked for once the clips are there.
    maker_ = std::thread(std::move(makeClips));
#endif
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudio::awaitClips() {
    if (maker_.joinable()) maker_.join();
}

SdlAudio::~SdlAudio() {
    awaitClips();
    // Closing waits for the callback to return; the mixer goes after.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::withMixer(std::function<void(Mixer&)> op) {
    if (mixer_)
        op(*mixer_);
    else if (device_ != 0)
        waiting_.push_back(std::move(op));
}

void SdlAudio::play(const engine::AudioClip& clip, bool loop, const void* source) {
    const std::lock_guard lock(mutex_);
    withMixer([name = clip.name, loop, source](Mixer& m) { m.play(name, loop, source); });
}

void SdlAudio::stop(const void* source) {
    const std::lock_guard lock(mutex_);
    withMixer([source](Mixer& m) { m.stop(source); });
}

void SdlAudio::setPaused(bool paused) {
#if defined(__EMSCRIPTEN__)
    tellPageAudioWanted(paused ? 0 : 1);
#endif
    const std::lock_guard lock(mutex_);
    withMixer([paused](Mixer& m) { m.setPaused(paused); });
}

void SdlAudio::setEngineHum(bool on, float load01) {
    const std::lock_guard lock(mutex_);
    // The hum is set every frame: only the latest setting need wait.
    if (!mixer_ && device_ != 0) {
        humWaiting_ = {on, load01};
        return;
    }
    if (mixer_) mixer_->setEngineHum(on, load01);
}

void SdlAudio::mix(std::span<float> frames) {
    const std::lock_guard lock(mutex_);
    if (mixer_)
        mixer_->render(frames, channels_);
    else
        std::fill(frames.begin(), frames.end(), 0.0f);
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL hands a byte buffer sized and aligned for the float format it opened.
    const std::span<float> frames(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    auto& audio = *static_cast<SdlAudio*>(self);
    audio.mix(frames);
    audio.framesMixed_.fetch_add(frames.size() / static_cast<std::size_t>(std::max(1, audio.channels_)),
                                 std::memory_order_relaxed);
}

} // namespace platform
