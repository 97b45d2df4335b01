#include "gameplay/PanelCue.h"

#include "ads/AdsManager.h"
#include "engine/Runtime.h"

namespace gameplay {

void PanelCue::lateUpdate() {
    const engine::GameObject* shown = panel.get();
    if (sounded_ || !shown || !shown->activeInHierarchy()) return;
    if (const ads::AdsManager* manager = ads::AdsManager::instance(runtime()).get())
        if (manager->screenCovered()) return;
    sounded_ = true;
    if (engine::AudioSource* source = sound.get()) source->play();
}

} // namespace gameplay
