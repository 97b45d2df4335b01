#pragma once
// Random play: scenario lines a player, a phone and the ad networks could
// produce, chosen from a seed and from what the game shows at that moment.
//
// Set-up: a fresh store or a progress a real run could have left (every key
// in its domain), the platform, first ad and consent settings, and a start
// at the loading scene (or, with a level chosen, straight at the menu or the
// level). Then, one line at a time: taps on the buttons on screen (their
// bound operation, through `call`; a locked button's now and then, as a tap
// that gets through), never through an ad or a loading cover; ad outcomes of
// every slot with their latencies; consent outcomes; the app going to the
// background and back; clock jumps; Back, Home and Menu; drags and touches;
// driving inputs and autopilot stretches while a vehicle can be driven;
// frames and waits.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace monkey {

class Watch;

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    // The lines up to and including `start`.
    std::vector<std::string> setup();
    // The next line, for the game as it stands.
    std::string next(engine::Runtime& runtime, const Watch& watch);

private:
    bool chance(double p);
    int between(int low, int high);
    double real(double low, double high);
    std::string seconds(double low, double high);

    std::string tap(engine::Runtime& runtime);
    std::string adSetting();
    std::string consentSetting();
    std::string driving(engine::Runtime& runtime);
    std::string deviceEvent();

    std::mt19937 random_;
    bool background_ = false;
};

} // namespace monkey
