// The life cycle the four full-screen formats share: a load's outcome in the
// log, the six event handlers with their lines, and the reward a fallback
// chain left owed. What differs between the formats (the cover, the status
// indicator, the next request, who pays) is each format's Reactions.
#include "ads/AdsManager.h"

#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <string>

namespace ads {

bool AdsManager::loaded(const FullScreenTexts& texts, const adnet::FullScreenAd* ad,
                        const std::optional<adnet::AdError>& failure) const {
    if (failure) {
        logError(std::string(texts.loadFailed) + failure->toString());
        return false;
    }
    if (!ad) {
        logError(texts.loadEmpty);
        return false;
    }
    logInfo(std::string(texts.loaded) + ad->responseInfo().toString());
    return true;
}

// The texts are static records, so the handlers may keep a reference to them.
void AdsManager::attachEvents(adnet::FullScreenAd& ad, const FullScreenTexts& texts, Reactions then) {
    const auto react = [](void (*reaction)(AdsManager&), AdsManager& m) {
        if (reaction) reaction(m);
    };
    adnet::FullScreenEvents& events = ad.events;
    events.paid = bound([&texts, then, react](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format(fmt::runtime(texts.paid), v.micros, v.currency));
        react(then.paid, m);
    });
    events.impressionRecorded = bound([&texts](AdsManager& m) { m.logInfo(texts.impression); });
    events.clicked = bound([&texts](AdsManager& m) { m.logInfo(texts.clicked); });
    events.fullScreenContentOpened = bound([&texts, then, react](AdsManager& m) {
        m.logInfo(texts.opened);
        react(then.opened, m);
    });
    events.fullScreenContentClosed = bound([&texts, then, react](AdsManager& m) {
        m.logInfo(texts.closed);
        react(then.closed, m);
    });
    events.fullScreenContentFailed = bound([&texts, then, react](AdsManager& m, const adnet::AdError& e) {
        m.logError(std::string(texts.openFailed) + e.toString());
        react(then.failed, m);
    });
}

void AdsManager::notShown(const FullScreenTexts& texts) {
    cover(false);
    logError(texts.notReady);
}

bool AdsManager::payOwedReward() {
    core::RewardSink* dispatcher = core::rewardSink(runtime());
    if (!dispatcher || !dispatcher->rewardOwed()) return false;
    dispatcher->RewardGranted();
    dispatcher->setRewardOwed(false);
    return true;
}

} // namespace ads
