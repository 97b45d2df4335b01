#pragma once
// How the sandbox networks answer: per slot, how loads end and how shows end,
// each after a latency in real seconds; the secondary network's initialisation;
// the consent service. Every setting stays until changed. The scenario runner
// writes it (from any thread); the sandboxes read it on the main thread at the
// moment of each request, so a change applies to requests made after it.
#include "adnet/AdSlot.h"

#include <array>
#include <mutex>
#include <optional>
#include <string_view>

namespace adnet {

// fill: an ad; error: an error; empty: neither.
enum class LoadOutcome { Fill, Error, Empty };
// complete: watched to the end (paying formats pay); skip: closed by the viewer
// before the end (no reward); fail: failed to open.
enum class ShowOutcome { Complete, Skip, Fail };

// The scenario's words: "fill", "error", "empty"; "complete", "skip", "fail".
std::optional<LoadOutcome> parseLoadOutcome(std::string_view text);
std::optional<ShowOutcome> parseShowOutcome(std::string_view text);

struct LoadSetting {
    LoadOutcome outcome = LoadOutcome::Fill;
    double latency = 0.2;
};

struct ShowSetting {
    ShowOutcome outcome = ShowOutcome::Complete;
    double latency = 1.0;
};

// Defaults: an update succeeds and finds consent not required with a form
// available; the form loads, and the user dismisses it without error. So a
// plain run loads the form once and never puts it on screen by itself.
struct ConsentSetting {
    bool updateOk = true;
    bool required = false;
    bool formAvailable = true;
    bool formLoadOk = true;
    bool dismissOk = true;
};

class SandboxScript {
public:
    // Without a latency the slot keeps the one it has. Negative latencies count as 0.
    void setLoad(AdSlot slot, LoadOutcome outcome, std::optional<double> latency = std::nullopt);
    void setShow(AdSlot slot, ShowOutcome outcome, std::optional<double> latency = std::nullopt);
    void setSecondaryInit(bool completes);
    void setConsentUpdate(bool ok);
    void setConsentRequired(bool required);
    void setConsentFormAvailable(bool available);
    void setConsentFormLoad(bool ok);
    void setConsentDismiss(bool ok);

    LoadSetting load(AdSlot slot) const;
    ShowSetting show(AdSlot slot) const;
    bool secondaryInitCompletes() const;
    ConsentSetting consent() const;

private:
    mutable std::mutex mutex_;
    std::array<LoadSetting, kAdSlotCount> loads_{};
    std::array<ShowSetting, kAdSlotCount> shows_{};
    bool secondaryInit_ = true;
    ConsentSetting consent_;
};

} // namespace adnet
