#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace tv {

class Mesh;
class Transform;
template <class S>
class StructFields;

// One piece of a boned model: a mesh placed on a bone.
struct BoneMeshPart {
    std::string bone;             // path below the renderer's root ("CatRoot/CatPelvis")
    std::string mesh = "Sphere";  // a primitive name or a mesh resource path
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    Color color = Color::white;  // vertex tint, multiplied with the material
    Vector4 uvRect{0, 0, 1, 1};  // (x, y, width, height) of the texture its UVs map into

    static void Fields(StructFields<BoneMeshPart>& f);
};

// Draws rigid pieces that follow the bones of a skeleton, all with this renderer's material,
// so one material swap re-skins the whole model and disabling the renderer hides all of it.
class BoneMeshRenderer : public Renderer {
    TV_CLASS(BoneMeshRenderer, Renderer)

public:
    Ref<Transform> root;  // bones are found below it; the parent object when not set
    std::vector<BoneMeshPart> parts;

    Bounds bounds() const override;
    void Collect(const Camera& camera, std::vector<RenderItem>& out) override;

    // Rebuilds the pieces from `parts` (after editing them in code).
    void Rebuild();
    // The merged piece of each bone, for tests and tools.
    struct Group {
        std::string bone;
        Ref<Transform> transform;
        std::shared_ptr<Mesh> mesh;
    };
    const std::vector<Group>& groups();

private:
    void EnsureBuilt();
    Transform* RootTransform() const;

    std::vector<Group> groups_;
    bool built_ = false;
};

}  // namespace tv
