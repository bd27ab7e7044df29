/*
 * Makes a mesh usable as a collider. Each query first resolves the mesh, then takes its vertices
 * in world space from a cache, and works on those: bounds over all vertices, hulls and ray hits
 * over triangles. The convex flag affects the hulls alone; rays test the triangles either way.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Intersections.h"
#include "platform/physics/Physics.h"

namespace tv {

TV_DEFINE_CLASS(MeshCollider) {
    c.Field("mesh", &MeshCollider::mesh);
    c.Field("convex", &MeshCollider::convex);
}

namespace {

// A static inside a function is built on first use, so the hook can be set during start-up
// regardless of initialisation order.
MeshCollider::PathLookup& PathHook() {
    static MeshCollider::PathLookup hook;
    return hook;
}

MeshCollider::ObjectLookup& ObjectHook() {
    static MeshCollider::ObjectLookup hook;
    return hook;
}

}  // namespace

// The lookups are shared by all mesh colliders. An unset one is skipped when a mesh is resolved.
void MeshCollider::SetMeshLookups(PathLookup byPath, ObjectLookup fromObject) {
    PathHook() = std::move(byPath);
    ObjectHook() = std::move(fromObject);
}

// An assigned sharedMesh wins, then the path, then the mesh found from the object. A find is kept
// in sharedMesh, so later changes to the path have no effect while it is set; a failed lookup is
// tried again on the next call.
const Mesh* MeshCollider::ResolvedMesh() const {
    if (!sharedMesh) {
        auto& self = const_cast<MeshCollider&>(*this);
        if (!mesh.empty() && PathHook()) self.sharedMesh = PathHook()(mesh);
        if (!sharedMesh && gameObject() && ObjectHook())
            self.sharedMesh = ObjectHook()(*gameObject());
    }
    return sharedMesh.get();
}

const std::vector<Vector3>& MeshCollider::WorldVertices(const Mesh& source) const {
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    // The version catches a mesh edited in place, which its address would not show. The returned
    // reference is refilled by the next call that finds a change, so it should not be held across
    // calls.
    if (cachedMesh_ != &source || cachedVersion_ != source.Version() || cachedMatrix_ != toWorld) {
        worldVertices_.clear();
        worldVertices_.reserve(source.vertices.size());
        for (const Vector3& v : source.vertices)
            worldVertices_.push_back(Vector3(toWorld * Vector4(v, 1.0f)));
        cachedMesh_ = &source;
        cachedVersion_ = source.Version();
        cachedMatrix_ = toWorld;
    }
    return worldVertices_;
}

// Meshes come from files; an index past the vertices skips the triangle instead of reading
// outside the array.
bool MeshCollider::ValidTriangle(const Mesh& source, size_t first) const {
    const size_t count = source.vertices.size();
    return source.triangles[first] < count && source.triangles[first + 1] < count &&
           source.triangles[first + 2] < count;
}

void MeshCollider::GetHulls(std::vector<Hull>& out) const {
    const Mesh* source = ResolvedMesh();
    if (!source || source->vertices.empty()) return;
    const auto& world = WorldVertices(*source);
    if (convex) {
        // One hull around all vertices; the triangle list is not consulted.
        out.push_back({world, 0.0f});
        return;
    }
    // The bound drops an incomplete last triangle: 7 indices give triangles at 0 and 3. It also
    // keeps the three reads in ValidTriangle inside the index list.
    for (size_t i = 0; i + 2 < source->triangles.size(); i += 3) {
        if (!ValidTriangle(*source, i)) continue;
        out.push_back({{world[source->triangles[i]], world[source->triangles[i + 1]],
                        world[source->triangles[i + 2]]},
                       0.0f});
    }
}

Bounds MeshCollider::ComputeBounds() const {
    const Mesh* source = ResolvedMesh();
    // Without vertices the bounds shrink to a point at the object's position.
    if (!source || source->vertices.empty()) return Bounds(transform()->position(), Vector3(0.0f));
    const auto& world = WorldVertices(*source);
    Bounds bounds(world[0], Vector3(0.0f));
    for (const Vector3& v : world) bounds.Encapsulate(v);
    return bounds;
}

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Mesh* source = ResolvedMesh();
    if (!source || source->vertices.empty()) return false;
    const auto& world = WorldVertices(*source);
    // Starting at maxDistance makes the limit and the search for the nearest hit one comparison. A
    // first hit at exactly maxDistance still counts.
    float best = maxDistance;
    int bestTriangle = -1;
    geometry::TriangleHit bestHit;
    for (size_t i = 0; i + 2 < source->triangles.size(); i += 3) {
        if (!ValidTriangle(*source, i)) continue;
        const auto found = geometry::RayTriangle(
            ray.origin, ray.direction, world[source->triangles[i]], world[source->triangles[i + 1]],
            world[source->triangles[i + 2]], Physics::queriesHitBackfaces);
        // Ties (a shared edge) go to the first triangle.
        if (found && found->distance <= best && (bestTriangle < 0 || found->distance < best)) {
            best = found->distance;
            // The index counts skipped triangles too, so it matches the mesh's own list: i = 6 is
            // triangle 2.
            bestTriangle = static_cast<int>(i / 3);
            bestHit = *found;
        }
    }
    if (bestTriangle < 0) return false;

    const size_t first = static_cast<size_t>(bestTriangle) * 3;
    const uint32_t i0 = source->triangles[first], i1 = source->triangles[first + 1],
                   i2 = source->triangles[first + 2];
    // The first corner gets what the other two leave: u = 0.25 and v = 0.25 give it 0.5.
    const Vector3 weights(1.0f - bestHit.u - bestHit.v, bestHit.u, bestHit.v);
    const auto interpolate = [&](const std::vector<Vector2>& uv) {
        // Coordinates that do not match the vertex count cannot be indexed by vertex, so they
        // yield zero.
        if (uv.size() != source->vertices.size()) return Vector2(0.0f);
        return uv[i0] * weights.x + uv[i1] * weights.y + uv[i2] * weights.z;
    };
    // Taken from the world corners, the normal already includes rotation and scale. On a back face
    // it is flipped to point against the ray.
    Vector3 normal = SafeNormalize(glm::cross(world[i1] - world[i0], world[i2] - world[i0]));
    if (!bestHit.frontFace) normal = -normal;

    hit.distance = bestHit.distance;
    hit.point = ray.GetPoint(bestHit.distance);
    hit.normal = normal;
    hit.barycentricCoordinate = weights;
    hit.triangleIndex = bestTriangle;
    hit.textureCoord = interpolate(source->uv);
    // A mesh without a full second set reports the first set's coordinates here.
    hit.textureCoord2 =
        source->uv2.size() == source->vertices.size() ? interpolate(source->uv2) : hit.textureCoord;
    return true;
}

}  // namespace tv
