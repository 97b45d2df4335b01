/*
 * Both calls go through owner_, so they need an attached component.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

} // namespace engine
