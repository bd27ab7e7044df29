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

// Draws rigid pieces that follow the bones of a skeleton, and optionally one skinned mesh
// bent by the same bones, all with this renderer's material, so one material swap re-skins
// the whole model and disabling the renderer hides all of it.
class BoneMeshRenderer : public Renderer {
    TV_CLASS(BoneMeshRenderer, Renderer)

public:
    Ref<Transform> root;  // bones are found below it; the parent object when not set
    std::vector<BoneMeshPart> parts;
    // The skinned mesh (a mesh resource with bone indices and weights), the bones its indices
    // name (paths below the root) and each bone's bind pose: the inverse of its rest transform
    // in the root's space, 16 numbers per bone, column by column.
    std::string skinMesh;
    std::vector<std::string> skinBones;
    std::vector<float> bindPoses;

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
    // The skinned mesh as the bones bend it now (in the root's space), or null without one;
    // the bones it found.
    const Mesh* skinnedMesh();
    size_t skinBonesFound();

private:
    void EnsureBuilt();
    Transform* RootTransform() const;

    void UpdateSkin() const;

    std::vector<Group> groups_;
    bool built_ = false;
    std::shared_ptr<const Mesh> skinSource_;
    std::vector<Ref<Transform>> skinTransforms_;
    mutable std::shared_ptr<Mesh> skinned_;
    mutable std::vector<Matrix4> lastMatrices_;
};

}  // namespace tv
