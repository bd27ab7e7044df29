#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

#include <vector>

namespace tv {

// Throws its material's texture ("_ShadowTex", else "_MainTex") along its +z onto the surfaces
// inside its box (orthographic) or frustum, multiplied onto them (blob shadows).
class Projector : public Behaviour {
    TV_CLASS(Projector, Behaviour)
public:
    Projector();
    ~Projector() override;

    Ref<Material> material;
    bool orthographic = true;
    float orthographicSize = 1.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    uint32_t ignoreLayers = 0;

    // World to the projector's clip space.
    Matrix4 ViewProjection() const;

    static const std::vector<Projector*>& All();
};

}  // namespace tv
