/*
 * Animates a texture by stepping its vertical offset through a cycle of frames at a fixed
 * interval.
 */
#include "interface/CrowdScrollScript.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CrowdScrollScript) {
    c.Field("scrollSpeed", &CrowdScrollScript::scrollSpeed);
    c.Field("tTime", &CrowdScrollScript::tTime);
    c.Field("tIndex", &CrowdScrollScript::tIndex);
}

void CrowdScrollScript::Update() {
    tTime += tv::Time::deltaTime();
    // scrollSpeed is the number of seconds per step, so a larger value scrolls more slowly.
    if (tTime > scrollSpeed) {
        tTime = 0.0f;
        ++tIndex;
        // The index wraps to 1, not 0.
        if (tIndex > FRAME_COUNT) tIndex = 1;
    }
    auto* renderer = GetComponent<tv::Renderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // Each step moves a quarter of the texture: index 1 gives 0.25 and index 2 gives 0.5.
    renderer->material()->SetTextureOffset("_MainTex",
                                           tv::Vector2(0.0f, static_cast<float>(tIndex) * 0.25f));
}
}  // namespace tabbyvale
