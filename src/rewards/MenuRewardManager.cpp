/*
 * Runs the menu's rewards: buttons leave requests in the RewardManager and ask for an ad, and
 * update grants once menuRewardCheck reports a payout. What is granted depends on the dispatcher's
 * state at that moment: the open counter panel comes first, then a pending flag, then plain cash.
 * Counters, the chosen flag and the unlocked flags live in the preference store, and the texts and
 * unlock buttons are refreshed from it after a change. Flag grants take a second step,
 * skinPurchased, which update handles after the payout.
 */
#include "rewards/MenuRewardManager.h"

#include "ads/AdsManager.h"
#include "core/Cash.h"
#include "core/Payouts.h"
#include "core/PrefKeys.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "rewards/RewardManager.h"

#include <fmt/format.h>
#include <array>
#include <limits>

namespace rewards {

namespace keys = core::keys;
using M = MenuRewardManager;

const engine::SessionInstance<MenuRewardManager> MenuRewardManager::instance;

namespace {

// Counter button n is row n - 1: its target, progress text, claim message and payout.
struct CounterRow {
    // Pointers to members keep the table constant and free of any one manager; this->*row.target
    // picks the field of the object at hand.
    std::int32_t M::*target;
    engine::Ref<engine::Text> M::*progress;
    std::string M::*message;
    std::int32_t cash;
};
// Order matters, since the row is found from the button number: button 3 uses row 2, with
// totalRewardBtn3 and kMenuCounters[2]. A new counter also needs its default in
// RewardManager::SetPrefStore.
constexpr std::array<CounterRow, 5> kCounters{{
    {&M::totalRewardBtn1, &M::rewardcountText1, &M::textRewarded1, core::payouts::kMenuCounters[0]},
    {&M::totalRewardBtn2, &M::rewardcountText2, &M::textRewarded2, core::payouts::kMenuCounters[1]},
    {&M::totalRewardBtn3, &M::rewardcountText3, &M::textRewarded3, core::payouts::kMenuCounters[2]},
    {&M::totalRewardBtn4, &M::rewardcountText4, &M::textRewarded4, core::payouts::kMenuCounters[3]},
    {&M::totalRewardBtn5, &M::rewardcountText5, &M::textRewarded5, core::payouts::kMenuCounters[4]},
}};

// Every ad this manager asks for goes through the four-format rewarded chain.
void requestRewardedAd(engine::Runtime& runtime) {
    if (ads::AdsManager* manager = ads::AdsManager::instance(runtime).get())
        manager->Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded();
}

} // namespace

void MenuRewardManager::describe(engine::TypeBuilder<MenuRewardManager>& type) {
    type.op("UpdateText", &M::UpdateText)
        .op("RewardBtn", &M::RewardBtn)
        .op("RewardedMatrials", &M::RewardedMatrials)
        .op("Purchasedmat", &M::Purchasedmat)
        .op("IsPurchased", &M::IsPurchased)
        .op("OpenRewardPannel", &M::OpenRewardPannel)
        .op("ClossRewardPannel", &M::ClossRewardPannel)
        .op("CloseClaimRewardedPannel", &M::CloseClaimRewardedPannel)
        .field("totalRewardBtn1", &M::totalRewardBtn1)
        .field("totalRewardBtn2", &M::totalRewardBtn2)
        .field("totalRewardBtn3", &M::totalRewardBtn3)
        .field("totalRewardBtn4", &M::totalRewardBtn4)
        .field("totalRewardBtn5", &M::totalRewardBtn5)
        .field("textRewarded1", &M::textRewarded1)
        .field("textRewarded2", &M::textRewarded2)
        .field("textRewarded3", &M::textRewarded3)
        .field("textRewarded4", &M::textRewarded4)
        .field("textRewarded5", &M::textRewarded5)
        .field("skinRewardedText", &M::skinRewardedText)
        .field("simpleRewardedText", &M::simpleRewardedText)
        .field("rewardedMat", &M::rewardedMat);
}

void MenuRewardManager::awake() { instance(runtime()) = this; }

void MenuRewardManager::start() {
    engine::setActive(rewardedPannel, false);
    engine::setActive(rewardClaimPannel, false);
    UpdateText();
    // The stored number goes through applyFlag's range check, so one that no longer fits the
    // arrays is logged and the display object keeps its material.
    applyFlag(runtime().store().readInt(keys::Flags));
    refreshFlagButtons();
}

// The payout block must come before the skinPurchased block, because a flag payout only raises
// skinPurchased and relies on the second block to grant it. If the counter panel takes the payout,
// isFlagbtn stays up and waits for a later one.
void MenuRewardManager::update() {
    RewardManager* dispatcher = RewardManager::instance(runtime()).get();
    if (!dispatcher) return;
    if (dispatcher->menuRewardCheck) {
        // The open counter panel takes every payout, whichever button asked.
        if (dispatcher->isRewardedFreePannel) {
            countReward(*dispatcher);
        } else if (dispatcher->isFlagbtn) {
            dispatcher->skinPurchased = true; // granted below, this same frame
            dispatcher->isFlagbtn = false;
        } else {
            core::addCash(runtime().store(), core::payouts::kMenuPlain);
            claim(simpleRewardedText);
            playGranted();
        }
        // Comes after countReward, so a counter that has just paid shows 0 and not its target.
        UpdateText();
        dispatcher->menuRewardCheck = false;
    }
    if (dispatcher->skinPurchased) {
        runtime().log().info("Purchased");
        IsPurchased();
        dispatcher->skinPurchased = false;
        claim(skinRewardedText);
    }
}

// One more ad toward the counter that asked last; at exactly its target it
// pays and starts again. A counter already past its target never pays.
void MenuRewardManager::countReward(RewardManager& dispatcher) {
    const std::int32_t n = dispatcher.rewardBtnCount;
    // The button number is stored unchecked, so it is tested here; 0, its value before any button
    // has asked, would otherwise index row -1. The caller still lowers the arrival flag, so such a
    // payout is used up.
    if (n < 1 || n > static_cast<std::int32_t>(kCounters.size())) return;
    const CounterRow& row = kCounters[static_cast<std::size_t>(n - 1)];
    engine::PrefStore& store = runtime().store();
    const std::string key = keys::rewardCount(n);
    // A count stored from outside may sit at the top of the range: it stays there.
    const std::int32_t old = store.readInt(key);
    // Adding one to the largest int32 would be signed overflow, which is undefined in C++.
    const std::int32_t count = old == std::numeric_limits<std::int32_t>::max() ? old : old + 1;
    store.writeInt(key, count);
    // With target 3 and 2 stored, the count becomes 3, pays, and goes back to 0; with 1 stored it
    // becomes 2 and only that is saved. A target left at its default 0 is passed by the first ad,
    // as the count goes from 0 to 1.
    if (count != this->*row.target) return;
    core::addCash(store, row.cash);
    store.writeInt(key, 0);
    claim(this->*row.message);
    playGranted();
}

// Shows stored count and target, such as "2 / 5". Rows count from 0 but store keys from 1, hence
// the + 1; a counter without a text object is skipped.
void MenuRewardManager::UpdateText() {
    const engine::PrefStore& store = runtime().store();
    for (std::size_t i = 0; i < kCounters.size(); ++i) {
        const CounterRow& row = kCounters[i];
        if (engine::Text* text = (this->*row.progress).get())
            text->text =
                fmt::format("{} / {}", store.readInt(keys::rewardCount(static_cast<int>(i) + 1)), this->*row.target);
    }
}

// The number matters only if the counter panel is still open when the payout is handled; otherwise
// update takes another branch.
void MenuRewardManager::RewardBtn(int rewardCounter) {
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get())
        dispatcher->rewardBtnCount = rewardCounter;
    requestRewardedAd(runtime());
    playClick();
}

// The flag is named before the ad is asked for, so a bad index costs no ad.
void MenuRewardManager::RewardedMatrials(int mat) {
    if (!flagExists(mat)) {
        playClick();
        return;
    }
    // Kept until the payout, when IsPurchased reads it; choosing another flag before then replaces
    // it.
    rewardedMat = mat;
    requestRewardedAd(runtime());
    // This may follow the ad request because a payout only raises menuRewardCheck; update reads
    // both flags later.
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get()) dispatcher->isFlagbtn = true;
    playClick();
}

// Chooses an unlocked flag without an ad. The raised isFlagbtn stays until
// the next menu payout, which then unlocks flag rewardedMat.
void MenuRewardManager::Purchasedmat(int mat) {
    if (!flagExists(mat)) {
        playClick();
        return;
    }
    runtime().store().writeInt(keys::Flags, mat);
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get()) dispatcher->isFlagbtn = true;
    // Reading the value back shows the flag that start will take from the store next time.
    applyFlag(runtime().store().readInt(keys::Flags));
    playClick();
}

// Makes flag rewardedMat both the chosen one and an unlocked one. The store is written before
// refreshFlagButtons, which reads it to decide which unlock buttons to hide.
void MenuRewardManager::IsPurchased() {
    if (!flagExists(rewardedMat)) return;
    applyFlag(rewardedMat);
    runtime().store().writeInt(keys::Flags, rewardedMat);
    runtime().store().writeInt(keys::flagsBtn(rewardedMat), 1);
    refreshFlagButtons();
    playGranted();
}

void MenuRewardManager::OpenRewardPannel() {
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get()) dispatcher->isRewardedFreePannel = true;
    engine::setActive(rewardedPannel, true);
    playClick();
}

void MenuRewardManager::ClossRewardPannel() {
    // From here on a payout no longer counts toward a counter, even if a counter button asked for
    // it; it becomes a pending flag or plain cash.
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get()) dispatcher->isRewardedFreePannel = false;
    engine::setActive(rewardedPannel, false);
    playClick();
}

void MenuRewardManager::CloseClaimRewardedPannel() {
    engine::setActive(rewardClaimPannel, false);
    playClick();
}

void MenuRewardManager::applyFlag(int index) {
    if (!flagExists(index)) return;
    engine::GameObject* skin = playerSkin.get();
    // A missing display object or renderer is passed over silently; only a bad index is logged.
    if (auto* renderer = skin ? skin->getComponent<engine::SkinnedMeshRenderer>() : nullptr)
        renderer->material = flags[static_cast<std::size_t>(index)];
}

void MenuRewardManager::refreshFlagButtons() {
    const engine::PrefStore& store = runtime().store();
    // Exactly 1 means unlocked and hides the button. SetPrefStore gives flag 0 that value by
    // default, so its button starts hidden.
    for (std::size_t i = 0; i < rewardedFalgBtns.size(); ++i)
        engine::setActive(rewardedFalgBtns[i], store.readInt(keys::flagsBtn(static_cast<int>(i))) != 1);
}

// Flag numbers come from the store and from the scene's buttons; neither is
// trusted to stay inside the arrays.
bool MenuRewardManager::flagExists(int index) const {
    // The index must fit both arrays, as a flag needs a material and a button: with four materials
    // and three buttons, flag 3 is refused. The sign is tested before the casts to an unsigned
    // type.
    if (index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
        static_cast<std::size_t>(index) < rewardedFalgBtns.size())
        return true;
    runtime().log().error(fmt::format("Flag {} does not exist; ignored", index));
    return false;
}

// Counter, flag and plain rewards share this one panel, so a later message replaces the one still
// showing.
void MenuRewardManager::claim(const std::string& message) {
    engine::setActive(rewardClaimPannel, true);
    if (engine::Text* text = rewardClamText.get()) text->text = message;
}

void MenuRewardManager::playClick() const {
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get())
        if (engine::AudioSource* source = dispatcher->audioSource.get()) source->playOneShot(dispatcher->clickSound);
}

void MenuRewardManager::playGranted() const {
    if (RewardManager* dispatcher = RewardManager::instance(runtime()).get())
        if (engine::AudioSource* source = dispatcher->audioSource.get())
            source->playOneShot(dispatcher->rewardGrantedSound);
}

} // namespace rewards
