#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Material.h"

#include <vector>

namespace tv {

class Camera;
struct DrawContext;

// One draw the camera sorts: a mesh with one material pass.
struct RenderItem {
    class Renderer* renderer = nullptr;
    const class Mesh* mesh = nullptr;
    Material* material = nullptr;
    Matrix4 model{1.0f};
    float distance = 0.0f;  // from the camera, for sorting transparent items back to front
    bool receivesProjectors = true;
    // Filled by the camera: the world box around the mesh where the item draws it, and the
    // distance from the camera to the box's centre (opaque items go front to back by it).
    Bounds worldBounds;
    float depth = 0.0f;
};

// Anything a camera draws. Renderers list themselves while they exist.
class Renderer : public Behaviour {
    TV_CLASS(Renderer, Behaviour)
public:
    Renderer();
    ~Renderer() override;

    std::vector<Ref<Material>> materials;
    bool receiveShadows = true;  // projectors land on it

    Material* sharedMaterial() const {
        return materials.empty() ? nullptr : materials.front().get();
    }
    void SetSharedMaterial(Material* material);
    // The renderer's own copy of its first material, made on first call (as instance materials do).
    Material* material();

    // World-space bounds of what it draws.
    virtual Bounds bounds() const;
    // Appends what it draws for this camera.
    virtual void Collect(const Camera& camera, std::vector<RenderItem>& out) = 0;

    static const std::vector<Renderer*>& All();

private:
    bool ownsInstance_ = false;
};

}  // namespace tv
