#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class Material;
}

namespace tabbyvale {
// Tints materials every frame with the baked light-map colour of the ground below the object,
// so a character picks up the shading of the spot it stands on.
class LightMapTinterScript : public tv::Behaviour {
    TV_CLASS(LightMapTinterScript, tv::Behaviour)

public:
    static constexpr float RAY_LENGTH = 5.0f;

    void Initialize(int aLayerMask, const std::vector<tv::Material*>& aMaterials);

    void Update() override;
    void OnDestroy() override;

private:
    std::vector<tv::Ref<tv::Material>> pMaterials;
    int pLayerMask = 0;
    // Each material's "_MainColor" at Initialize, in the order first met.
    std::vector<std::pair<tv::Ref<tv::Material>, tv::Color>> pInitColorMaterials;
};
}  // namespace tabbyvale
