// The loading scene shows one cover for its five seconds.
#include "scenes/ObjectNames.h"
#include "scenes/SceneUi.h"

namespace scenes {

std::vector<ui::Entry> loadingUi() { return {{names::LoadingScreen, {ui::cover("Loading...")}}}; }

void layOutLoading(engine::Runtime& runtime) { ui::apply(ui::sceneRoots(runtime), loadingUi()); }

} // namespace scenes
