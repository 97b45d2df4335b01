/*
 * Turns paid-out ads into the gameplay scene's rewards. A button stores a reward number in the
 * RewardManager and starts an ad chain; the payout later raises gamePlayRewardCheck there, and
 * update, polling that flag, calls RewardGranted to switch on the stored number. Request and grant
 * share nothing but these two dispatcher fields, so a newer request replaces the number of one
 * still pending. The gift trigger only opens the offer panel, through the manager's session
 * instance.
 */
#include "rewards/GamePlayRewardManager.h"

#include "ads/AdsManager.h"
#include "core/Cash.h"
#include "core/Payouts.h"
#include "core/Tags.h"
#include "engine/Runtime.h"
#include "rewards/RewardManager.h"

#include <random>

namespace rewards {

const engine::SessionInstance<GamePlayRewardManager> GamePlayRewardManager::instance;

void GamePlayRewardManager::describe(engine::TypeBuilder<GamePlayRewardManager>& type) {
    type.op("RewardBtn", &GamePlayRewardManager::RewardBtn)
        .op("RewardForCoinsAndTimeBtn", &GamePlayRewardManager::RewardForCoinsAndTimeBtn)
        .op("RewardForSkipLevelBtn", &GamePlayRewardManager::RewardForSkipLevelBtn)
        .op("GiftBtn", &GamePlayRewardManager::GiftBtn)
        .op("ClosePannel", &GamePlayRewardManager::ClosePannel)
        .field("doubleRewardedCash", &GamePlayRewardManager::doubleRewardedCash)
        .field("extraTimeRewarded", &GamePlayRewardManager::extraTimeRewarded)
        .field("rewardedDoubleRewardText", &GamePlayRewardManager::rewardedDoubleRewardText)
        .field("rewardedPlayerSkinText", &GamePlayRewardManager::rewardedPlayerSkinText)
        .field("rewardedCoinsText", &GamePlayRewardManager::rewardedCoinsText)
        .field("rewardedExtraTimeText", &GamePlayRewardManager::rewardedExtraTimeText);
}

void GamePlayRewardManager::awake() { instance(runtime()) = *this; }

void GamePlayRewardManager::start() {
    engine::setActive(rewardPannel, false);
    engine::setActive(clamRewardPannel, false);
    engine::setActive(doubleRewardBtn, false);
    engine::setActive(rewardClaimDoublePannel, false);
}

void GamePlayRewardManager::update() {
    // This caches the address of the slot, not the dispatcher in it. The get() below therefore
    // sees a dispatcher that has been replaced or has gone, while the slot is looked up just once.
    if (!dispatcher_) dispatcher_ = &RewardManager::instance(runtime());
    if (RewardManager* dispatcher = dispatcher_->get(); dispatcher && dispatcher->gamePlayRewardCheck) RewardGranted();
}

namespace {
// Chain is a pointer to an AdsManager member function, so the three buttons below differ only in
// the chain they pass. The number decides the reward, whichever button sent it. It is stored
// before the chain starts, so that a payout finds the new request and not the previous one.
template <class Chain>
void requestReward(engine::Runtime& runtime, int rewardCounter, Chain chain) {
    if (RewardManager* dispatcher = RewardManager::instance(runtime).get())
        dispatcher->rewardBtnCountGamePlay = rewardCounter;
    if (ads::AdsManager* manager = ads::AdsManager::instance(runtime).get()) (manager->*chain)();
}
} // namespace

void GamePlayRewardManager::RewardBtn(int rewardCounter) {
    requestReward(runtime(), rewardCounter,
                  &ads::AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded);
    playClick();
}

void GamePlayRewardManager::RewardForCoinsAndTimeBtn(int rewardCounter) {
    requestReward(runtime(), rewardCounter,
                  &ads::AdsManager::Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded);
    playClick();
}

void GamePlayRewardManager::RewardForSkipLevelBtn(int rewardCounter) {
    requestReward(runtime(), rewardCounter,
                  &ads::AdsManager::Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial);
    playClick();
}

// Opens the offer without asking for an ad; that takes one of the reward buttons.
void GamePlayRewardManager::GiftBtn() {
    engine::setActive(rewardPannel, true);
    playClick();
}

void GamePlayRewardManager::ClosePannel() {
    engine::setActive(clamRewardPannel, false);
    engine::setActive(rewardPannel, false);
    engine::setActive(rewardClaimDoublePannel, false);
    playClick();
}

// Runs from update while the arrival flag is up. Cases that break reach the common end, which
// lowers the flag and plays the sound; an early return skips both.
void GamePlayRewardManager::RewardGranted() {
    RewardManager* dispatcher = RewardManager::instance(runtime()).get();
    if (!dispatcher) return;
    engine::PrefStore& store = runtime().store();
    switch (dispatcher->rewardBtnCountGamePlay) {
    // The distribution includes its upper bound, hence size() - 1: three skins give 0 to 2. On an
    // empty list that subtraction would wrap round to a huge number, so emptiness is tested first.
    case 1: {
        if (!playerSkinMatrial.empty())
            applySkin(std::uniform_int_distribution<std::size_t>(0, playerSkinMatrial.size() - 1)(runtime().random()));
        break;
    }
    // Adds no cash; it shows the button that case 5 hides again.
    case 2: engine::setActive(doubleRewardBtn, true); break;
    // The offer panel gives way to the claim panel. Case 4 swaps the same panels with its own
    // text, but adds no cash.
    case 3:
        core::addCash(store, core::payouts::kGamePlayCoins);
        engine::setActive(rewardPannel, false);
        engine::setActive(clamRewardPannel, true);
        if (engine::Text* text = rewardClamText.get()) text->text = rewardedCoinsText;
        break;
    case 4:
        engine::setActive(rewardPannel, false);
        engine::setActive(clamRewardPannel, true);
        if (engine::Text* text = rewardClamText.get()) text->text = rewardedExtraTimeText;
        break;
    case 5:
        // The amount is a field registered in describe, unlike the fixed payout of case 3.
        core::addCash(store, doubleRewardedCash);
        engine::setActive(doubleRewardBtn, false);
        if (engine::Text* text = rewardClamDoubleText.get()) text->text = rewardedDoubleRewardText;
        engine::setActive(rewardClaimDoublePannel, true);
        break;
    default: return; // no such reward: the flag stays up until one of the five is granted
    }
    // Without this the next update would grant the same reward again. The reward number is left as
    // it was.
    dispatcher->gamePlayRewardCheck = false;
    playGranted();
}

// The skin goes on the driven vehicle: every renderer of the placed copy.
void GamePlayRewardManager::applySkin(std::size_t index) {
    // The index is not checked here, so the caller must pass one inside playerSkinMatrial. With no
    // tagged player in the scene nothing changes.
    engine::GameObject* player = runtime().findWithTag(core::tags::kPlayer);
    if (!player) return;
    // An explicit stack walks the player and its descendants at any depth, so renderers on nested
    // parts are reached too.
    std::vector<engine::GameObject*> pending{player};
    while (!pending.empty()) {
        engine::GameObject* o = pending.back();
        pending.pop_back();
        for (const auto& c : o->components())
            if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c.get()))
                renderer->material = playerSkinMatrial[index];
        pending.insert(pending.end(), o->children().begin(), o->children().end());
    }
}

// The clip and its source belong to the dispatcher; if it or the source is absent, the click is
// silent.
void GamePlayRewardManager::playClick() {
    if (RewardManager* d = RewardManager::instance(runtime()).get())
        if (engine::AudioSource* source = d->audioSource.get()) source->playOneShot(d->clickSound);
}

void GamePlayRewardManager::playGranted() {
    if (RewardManager* d = RewardManager::instance(runtime()).get())
        if (engine::AudioSource* source = d->audioSource.get()) source->playOneShot(d->rewardGrantedSound);
}

// Colliders without the player tag leave the gift in place. For the player it is destroyed even if
// no manager was there to open the offer.
void giftscript::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag(core::tags::kPlayer)) return;
    if (GamePlayRewardManager* manager = GamePlayRewardManager::instance(runtime()).get()) manager->GiftBtn();
    runtime().destroy(gameObject());
}

} // namespace rewards
