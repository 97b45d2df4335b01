#pragma once
// Audio sources and the global pause. Sources report to the audio system,
// which traces and hands playback to a backend when one is attached (the
// window front end); headless runs only keep the state.
#include "engine/Component.h"

#include <functional>
#include <string>

namespace engine {

class Trace;

struct AudioClip {
    std::string name; // the clip field's name, e.g. "clickSound"
    float seconds = 0.5f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioClip& clip, bool loop, const void* source) = 0;
    virtual void stop(const void* source) = 0;
    virtual void setPaused(bool paused) = 0;
};

class AudioSystem {
public:
    explicit AudioSystem(const Trace& trace) : trace_(trace) {}

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    void setBackend(AudioBackend* backend) { backend_ = backend; }

    void played(std::string_view name, const AudioClip& clip, bool loop, const void* source);
    void stopped(std::string_view name, const void* source);

private:
    const Trace& trace_;
    AudioBackend* backend_ = nullptr; // not owned; outlives the runtime's audio
    bool paused_ = false;
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    // A clip of its own, over whatever the source plays; traced by the clip's name.
    void playOneShot(const AudioClip& oneShot);
    bool isPlaying() const { return playing_; }
    int timesPlayed() const { return timesPlayed_; }

    void onAwake() override;
    void onDisable() override;

private:
    bool playing_ = false;
    int timesPlayed_ = 0;
};

} // namespace engine
