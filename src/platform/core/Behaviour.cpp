/*
 * Stores the enabled switch and notifies the World only when it changes; without a game object,
 * only the flag is set.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace tv {

TV_DEFINE_CLASS(Behaviour) {}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject()) return;
    if (enabled) {
        World::Get().EnableComponent(this);
    } else {
        World::Get().DisableComponent(this);
    }
}

}  // namespace tv
