#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class Material;
}

namespace tabbyvale {
// Scrolls the main texture of its renderer's shared material; puts the offset back when it
// goes, since every object with that material sees it.
class TextureScrollScript : public tv::Behaviour {
    TV_CLASS(TextureScrollScript, tv::Behaviour)

public:
    tv::Vector2 ScrollVector{0.0f, -1.0f};  // texture units per second
    tv::Vector2 pAccumulatedScrollVector{0.0f, 0.0f};
    tv::Ref<tv::Material> pMaterial;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
}  // namespace tabbyvale
