/*
 * Colours a set of materials from the light map under the object and puts their colours back at
 * the end. Initialize stores the layer mask, the materials and their starting "_MainColor"; before
 * it runs, the list is empty and Update changes nothing. Update casts a ray down and samples the
 * ground's "_LightTex" at the hit's second texture coordinate. OnDestroy writes the stored colours
 * back.
 */
#include "rendering/LightMapTinterScript.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace tabbyvale {
TV_DEFINE_CLASS(LightMapTinterScript) {}

void LightMapTinterScript::Initialize(int aLayerMask,
                                      const std::vector<tv::Material*>& aMaterials) {
    pLayerMask = aLayerMask;
    pMaterials.assign(aMaterials.begin(), aMaterials.end());
    pInitColorMaterials.clear();
    for (tv::Material* tMaterial : aMaterials) {
        if (!tMaterial) continue;
        // A material listed twice is recorded once, so it has one colour to restore. Null entries
        // are skipped here and again in Update.
        const bool tKnown =
            std::any_of(pInitColorMaterials.begin(), pInitColorMaterials.end(),
                        [&](const auto& anEntry) { return anEntry.first.get() == tMaterial; });
        if (!tKnown) pInitColorMaterials.emplace_back(tMaterial, tMaterial->GetColor("_MainColor"));
    }
}

void LightMapTinterScript::Update() {
    tv::RaycastHit tHit;
    if (!tv::Physics::Raycast(transform()->position(), tv::kVectorDown, tHit, RAY_LENGTH,
                              static_cast<uint32_t>(pLayerMask)))
        return;
    const tv::Renderer* tRenderer =
        tHit.collider ? tHit.collider->GetComponent<tv::Renderer>() : nullptr;
    const tv::Material* tGround = tRenderer ? tRenderer->sharedMaterial() : nullptr;
    const auto* tLightMap =
        tGround ? dynamic_cast<const tv::Texture2D*>(tGround->GetTexture("_LightTex")) : nullptr;
    // With no hit, no renderer or no readable light map, the materials keep the last tint they
    // were given. The cast also yields null for a texture that is not a Texture2D.
    if (!tLightMap) return;
    const tv::Color tTint = tLightMap->GetPixelBilinear(tHit.textureCoord2.x, tHit.textureCoord2.y);
    for (const tv::Ref<tv::Material>& tMaterial : pMaterials)
        if (tMaterial) tMaterial->SetColor("_MainColor", tTint);
}

void LightMapTinterScript::OnDestroy() {
    for (const auto& [tMaterial, tColor] : pInitColorMaterials)
        if (tMaterial) tMaterial->SetColor("_MainColor", tColor);
}
}  // namespace tabbyvale
