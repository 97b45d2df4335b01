/*
 * Sources keep their own playing flag and count, then report to the audio system, which writes the
 * trace and passes the call to the backend if there is one. The source's address identifies a
 * playback, so stop() must pass the same pointer that play() gave.
 */
#include "engine/Audio.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"

#include <fmt/format.h>

namespace engine {

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    trace_.emit(paused ? "audio pause on" : "audio pause off");
    if (backend_) backend_->setPaused(paused);
}

void AudioSystem::played(std::string_view name, const AudioClip& clip, bool loop, const void* source) {
    if (trace_.enabled()) trace_.emit(fmt::format("sound {}", name));
    if (backend_) backend_->play(clip, loop, source);
}

void AudioSystem::stopped(std::string_view name, const void* source) {
    // An empty name means stop without tracing; onDisable passes one.
    if (!name.empty() && trace_.enabled()) trace_.emit(fmt::format("sound stop {}", name));
    if (backend_) backend_->stop(source);
}

void AudioSource::play() {
    playing_ = true;
    ++timesPlayed_;
    runtime().audio().played(gameObject().name(), clip, loop, this);
}

void AudioSource::stop() {
    playing_ = false;
    runtime().audio().stopped(gameObject().name(), this);
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    ++timesPlayed_;
    // With no source pointer and no change to playing_, the clip is not tied to this source's own
    // playback.
    runtime().audio().played(oneShot.name, oneShot, false, nullptr);
}

void AudioSource::onAwake() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // A source on an object that goes inactive falls silent; that is not a
    // stop the game asked for, so it is not traced.
    if (playing_) {
        playing_ = false;
        runtime().audio().stopped({}, this);
    }
}

} // namespace engine
