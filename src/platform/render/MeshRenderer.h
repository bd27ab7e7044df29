#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/render/Renderer.h"

namespace tv {

// Draws its object's MeshFilter mesh once per material.
class MeshRenderer : public Renderer {
    TV_CLASS(MeshRenderer, Renderer)
public:
    Bounds bounds() const override;
    void Collect(const Camera& camera, std::vector<RenderItem>& out) override;
};

}  // namespace tv
