#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace tv {

void AnimationSystem::OnAfterUpdate() {
    SampleAll(Time::deltaTime());
}

void AnimationSystem::SampleAll(float deltaTime) {
    // A copy: nothing here creates players, but a guarded call must not see the list move.
    const std::vector<Animation*> players = Animation::All();
    for (Animation* player : players) {
        if (!player->gameObject() || player->gameObject()->isTemplate()) continue;
        if (!player->isActiveAndEnabled()) continue;
        World::Guard(player, "Sample", [&] { player->Sample(deltaTime); });
    }
}

}  // namespace tv
