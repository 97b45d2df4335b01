/*
 * Keeps the scripted answers in per-slot arrays beside the initialisation and consent settings,
 * and turns scenario words into outcomes. One mutex guards all the settings: a setter changes its
 * part under the lock, and a getter returns a copy made under it. A reader therefore never sees
 * half a change, and the copy it holds stays as it was when the script changes later.
 */
#include "adnet/SandboxScript.h"

#include <algorithm>

namespace adnet {

// The match is exact and case-sensitive: "Fill" gives nullopt, just as an unknown word does.
std::optional<LoadOutcome> parseLoadOutcome(std::string_view text) {
    if (text == "fill") return LoadOutcome::Fill;
    if (text == "error") return LoadOutcome::Error;
    if (text == "empty") return LoadOutcome::Empty;
    return std::nullopt;
}

std::optional<ShowOutcome> parseShowOutcome(std::string_view text) {
    if (text == "complete") return ShowOutcome::Complete;
    if (text == "skip") return ShowOutcome::Skip;
    if (text == "fail") return ShowOutcome::Fail;
    return std::nullopt;
}

namespace {
// The enum's value is the array position and operator[] does not check it, so it must be below
// kAdSlotCount.
std::size_t index(AdSlot slot) { return static_cast<std::size_t>(slot); }
} // namespace

void SandboxScript::setLoad(AdSlot slot, LoadOutcome outcome, std::optional<double> latency) {
    std::lock_guard lock(mutex_);
    auto& setting = loads_[index(slot)];
    setting.outcome = outcome;
    // After a fill with 0.5, an error set without a latency still takes 0.5 s; a latency of -1 is
    // stored as 0.
    if (latency) setting.latency = std::max(*latency, 0.0);
}

void SandboxScript::setShow(AdSlot slot, ShowOutcome outcome, std::optional<double> latency) {
    std::lock_guard lock(mutex_);
    auto& setting = shows_[index(slot)];
    setting.outcome = outcome;
    if (latency) setting.latency = std::max(*latency, 0.0);
}

void SandboxScript::setSecondaryInit(bool completes) {
    std::lock_guard lock(mutex_);
    secondaryInit_ = completes;
}

void SandboxScript::setConsentUpdate(bool ok) {
    std::lock_guard lock(mutex_);
    consent_.updateOk = ok;
}

void SandboxScript::setConsentRequired(bool required) {
    std::lock_guard lock(mutex_);
    consent_.required = required;
}

void SandboxScript::setConsentFormAvailable(bool available) {
    std::lock_guard lock(mutex_);
    consent_.formAvailable = available;
}

void SandboxScript::setConsentFormLoad(bool ok) {
    std::lock_guard lock(mutex_);
    consent_.formLoadOk = ok;
}

void SandboxScript::setConsentDismiss(bool ok) {
    std::lock_guard lock(mutex_);
    consent_.dismissOk = ok;
}

LoadSetting SandboxScript::load(AdSlot slot) const {
    std::lock_guard lock(mutex_);
    return loads_[index(slot)];
}

ShowSetting SandboxScript::show(AdSlot slot) const {
    std::lock_guard lock(mutex_);
    return shows_[index(slot)];
}

bool SandboxScript::secondaryInitCompletes() const {
    std::lock_guard lock(mutex_);
    return secondaryInit_;
}

ConsentSetting SandboxScript::consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

} // namespace adnet
