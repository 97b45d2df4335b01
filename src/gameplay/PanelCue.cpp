/*
 * Plays a panel's sound a single time, by polling each late frame while the panel is up until
 * nothing covers the screen.
 */
#include "gameplay/PanelCue.h"

#include "ads/AdsManager.h"
#include "engine/EnableWhenActive.h"
#include "engine/Runtime.h"

namespace gameplay {

void PanelCue::start() {
    if (engine::GameObject* shown = panel.get()) engine::EnableWhenActive::add(*shown, *this);
}

void PanelCue::lateUpdate() {
    const engine::GameObject* shown = panel.get();
    if (sounded_ || !shown || !shown->activeInHierarchy()) {
        enabled = false; // nothing to do until the panel shows, or ever again
        return;
    }
    // Returns still enabled, so the check repeats next frame until the cover is gone.
    if (const ads::AdsManager* manager = ads::AdsManager::instance(runtime()).get())
        if (manager->screenCovered()) return;
    sounded_ = true;
    if (engine::AudioSource* source = sound.get()) source->play();
}

} // namespace gameplay
