#include "menu/ShareNetwork.h"

#include "core/PrefKeys.h"
#include "engine/Runtime.h"

namespace menu {

void ShareNetwork::describe(engine::TypeBuilder<ShareNetwork>& type) {
    type.op("shareText", &ShareNetwork::shareText).field("link", &ShareNetwork::link);
}

void ShareNetwork::shareText() {
    // A one-shot clip where this object stands; there is no source to play it on.
    if (runtime().store().readInt(core::keys::Sound) == 0) runtime().audio().played(Click.name, Click, false, nullptr);
    runtime().device().shareText(link);
}

} // namespace menu
