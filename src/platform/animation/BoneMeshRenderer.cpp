#include "platform/animation/BoneMeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tv {

void BoneMeshPart::Fields(StructFields<BoneMeshPart>& f) {
    f.Field("bone", &BoneMeshPart::bone);
    f.Field("mesh", &BoneMeshPart::mesh);
    f.Field("position", &BoneMeshPart::position);
    f.Field("rotation", &BoneMeshPart::rotation);
    f.Field("scale", &BoneMeshPart::scale);
    f.Field("color", &BoneMeshPart::color);
    f.Field("uvRect", &BoneMeshPart::uvRect);
}

TV_DEFINE_CLASS(BoneMeshRenderer) {
    c.Field("root", &BoneMeshRenderer::root);
    c.Field("parts", &BoneMeshRenderer::parts);
}

Transform* BoneMeshRenderer::RootTransform() const {
    if (root) return root.get();
    Transform* own = transform();
    return own->parent() ? own->parent() : own;
}

void BoneMeshRenderer::Rebuild() {
    built_ = false;
    groups_.clear();
    EnsureBuilt();
}

const std::vector<BoneMeshRenderer::Group>& BoneMeshRenderer::groups() {
    EnsureBuilt();
    return groups_;
}

void BoneMeshRenderer::EnsureBuilt() {
    // Bones that went away (or were not there yet) are looked for again.
    if (built_) {
        bool lost = false;
        for (const Group& g : groups_) lost = lost || !g.transform;
        if (!lost) return;
        groups_.clear();
    }
    built_ = true;
    Transform* base = RootTransform();
    for (const BoneMeshPart& part : parts) {
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const Group& g) { return g.bone == part.bone; });
        if (group == groups_.end()) {
            Transform* bone = part.bone.empty() ? base : base->Find(part.bone);
            if (!bone) {
                Log::Warning("[BoneMeshRenderer] {}: no bone '{}'", gameObject()->path(),
                             part.bone);
                continue;
            }
            groups_.push_back({part.bone, bone, std::make_shared<Mesh>()});
            groups_.back().mesh->name = gameObject()->name() + ":" + part.bone;
            group = groups_.end() - 1;
        }
        const std::shared_ptr<const Mesh> source = MeshFilter::LoadMesh(part.mesh);
        if (!source) continue;
        Mesh& merged = *group->mesh;
        const size_t first = merged.vertices.size();
        merged.Append(*source, TRS(part.position, part.rotation, part.scale), part.color);
        // The piece's own texture coordinates land in its part of the skin.
        for (size_t i = first; i < merged.uv.size(); ++i) {
            Vector2& uv = merged.uv[i];
            uv = Vector2(part.uvRect.x, part.uvRect.y) + uv * Vector2(part.uvRect.z, part.uvRect.w);
        }
    }
    for (Group& g : groups_) {
        g.mesh->RecalculateBounds();
        g.mesh->MarkModified();
    }
}

Bounds BoneMeshRenderer::bounds() const {
    bool any = false;
    Bounds world(transform()->position(), Vector3(0.0f));
    for (const Group& g : groups_) {
        if (!g.transform) continue;
        const Matrix4 m = g.transform->localToWorldMatrix();
        const Bounds& local = g.mesh->bounds;
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                local.center +
                local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const Vector3 p = MultiplyPoint(m, corner);
            if (!any)
                world = Bounds(p, Vector3(0.0f));
            else
                world.Encapsulate(p);
            any = true;
        }
    }
    return world;
}

void BoneMeshRenderer::Collect(const Camera& camera, std::vector<RenderItem>& out) {
    EnsureBuilt();
    const Vector3 eye = camera.transform()->position();
    for (const Group& g : groups_) {
        if (!g.transform) continue;
        const Matrix4 model = g.transform->localToWorldMatrix();
        for (const Ref<Material>& material : materials) {
            if (!material) continue;
            RenderItem item;
            item.renderer = this;
            item.mesh = g.mesh.get();
            item.material = material.get();
            item.model = model;
            item.distance = glm::length(Vector3(model[3]) - eye);
            item.receivesProjectors = receiveShadows;
            out.push_back(item);
        }
    }
}

}  // namespace tv
