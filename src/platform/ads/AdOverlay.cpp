/*
 * Forwards each frame's update and GUI pass to AdNetwork, keeping no state.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(AdOverlay) {}

void AdOverlay::Update() {
    AdNetwork::Update();
}

void AdOverlay::OnGUI() {
    AdNetwork::Draw();
}

}  // namespace tv
