#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"

namespace tv {

class Material;
class Mesh;
class Texture;

// A texture (or its uvRect part) stretched over the element's rectangle on a canvas.
class RawImage : public Behaviour {
    TV_CLASS(RawImage, Behaviour)

public:
    RawImage();
    ~RawImage() override;

    Ref<Texture> texture;
    Color color = Color::white;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Null without a texture.
    Material* drawMaterial();
    Mesh& drawMesh();

private:
    std::unique_ptr<Material> material_;
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace tv
