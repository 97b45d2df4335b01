#pragma once
// The primary network's full-screen formats. An ad object exists only once its
// load has succeeded; it is shown at most once (then canShowAd() is false) and
// its owner replaces it with a new load.
#include "adnet/AdTypes.h"

#include <functional>

namespace adnet {

// The six events of a full-screen ad, attached by the owner; an empty one is
// skipped. Every event runs on the main thread, and none after destroy() or
// after the owner has let go of the ad.
struct FullScreenEvents {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
    std::function<void(const AdError&)> fullScreenContentFailed;
};

using RewardHandler = std::function<void(const Reward&)>;

class FullScreenAd {
public:
    FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    // True until the ad is shown or destroyed.
    virtual bool canShowAd() const = 0;
    // Ends the ad: no event afterwards, a later show is ignored.
    virtual void destroy() = 0;
    virtual const ResponseInfo& responseInfo() const = 0;

    FullScreenEvents events;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

// The paying formats: `onReward` runs once the player has earned the reward.
class RewardedAd : public FullScreenAd {
public:
    virtual void show(RewardHandler onReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    virtual void show(RewardHandler onReward) = 0;
};

} // namespace adnet
