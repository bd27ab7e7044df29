/*
 * Keeps its own running offset and writes it to the shared material each frame, so two scrollers
 * on one material would overwrite each other.
 */
#include "interface/TextureScrollScript.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tabbyvale {
TV_DEFINE_CLASS(TextureScrollScript) {
    c.Field("ScrollVector", &TextureScrollScript::ScrollVector);
    c.Field("pAccumulatedScrollVector", &TextureScrollScript::pAccumulatedScrollVector);
}

namespace {
// Wraps by one unit at most: 1.25 becomes 0.25 and -0.25 becomes 0.75, but 2.5 only 1.5. That
// suffices while a frame scrolls less than one unit.
float WrapOnce(float value) {
    if (value > 1.0f) return value - 1.0f;
    if (value < 0.0f) return value + 1.0f;
    return value;
}
}  // namespace

void TextureScrollScript::Awake() {
    if (auto* renderer = GetComponent<tv::Renderer>()) pMaterial = renderer->sharedMaterial();
}

void TextureScrollScript::Update() {
    pAccumulatedScrollVector += ScrollVector * tv::Time::deltaTime();
    pAccumulatedScrollVector.x = WrapOnce(pAccumulatedScrollVector.x);
    pAccumulatedScrollVector.y = WrapOnce(pAccumulatedScrollVector.y);
    if (tv::Material* material = pMaterial.get())
        material->SetTextureOffset("_MainTex", pAccumulatedScrollVector);
}

void TextureScrollScript::OnDestroy() {
    // The material outlives this component, so the offset is set to zero here.
    if (tv::Material* material = pMaterial.get())
        material->SetTextureOffset("_MainTex", tv::Vector2(0.0f));
}
}  // namespace tabbyvale
