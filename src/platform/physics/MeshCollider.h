#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ClassMacros.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace tv {

class GameObject;

// The triangles of a mesh. Rays report the triangle and its interpolated texture coordinates.
// Without `convex`, overlaps are tested triangle by triangle (a volume wholly inside a closed
// mesh does not touch it); with it, against the hull of all vertices.
//
// The mesh is `sharedMesh`; when that is empty, the resource at `mesh` (a scene-file field), or
// else the mesh the object draws with, is looked up through the hooks the renderer installs.
class MeshCollider : public Collider {
    TV_CLASS(MeshCollider, Collider)

public:
    std::shared_ptr<const Mesh> sharedMesh;
    std::string mesh;
    bool convex = false;

    using PathLookup = std::function<std::shared_ptr<const Mesh>(const std::string& path)>;
    using ObjectLookup = std::function<std::shared_ptr<const Mesh>(const GameObject& object)>;
    static void SetMeshLookups(PathLookup byPath, ObjectLookup fromObject);

    // The mesh in use, after the lookups; null when there is none.
    const Mesh* ResolvedMesh() const;

    void GetHulls(std::vector<Hull>& out) const override;
    Bounds ComputeBounds() const override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    // The mesh's vertices in world space, kept until the mesh or the transform changes.
    const std::vector<Vector3>& WorldVertices(const Mesh& mesh) const;
    bool ValidTriangle(const Mesh& mesh, size_t first) const;

    mutable std::vector<Vector3> worldVertices_;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable uint64_t cachedVersion_ = 0;
    mutable Matrix4 cachedMatrix_{0.0f};
};

}  // namespace tv
