/*
 * Draws a figure as rigid pieces merged into one mesh per bone, with an optional skin mesh
 * deformed on the CPU. EnsureBuilt turns the parts and skin fields into groups_ and skinned_, and
 * UpdateSkin then reshapes skinned_ from the current bone transforms; Collect and skinnedMesh run
 * them in that order. Pieces are stored in their bone's space and need only its matrix, while the
 * skin is stored in the space of RootTransform. Fields changed after the build take effect through
 * Rebuild.
 */
#include "platform/animation/BoneMeshRenderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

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
    c.Field("skinMesh", &BoneMeshRenderer::skinMesh);
    c.Field("skinBones", &BoneMeshRenderer::skinBones);
    c.Field("bindPoses", &BoneMeshRenderer::bindPoses);
}

Transform* BoneMeshRenderer::RootTransform() const {
    // Bone paths are searched from this transform: the given root, else the parent, else the
    // object itself when it has no parent.
    if (root) return root.get();
    Transform* own = transform();
    return own->parent() ? own->parent() : own;
}

void BoneMeshRenderer::Rebuild() {
    built_ = false;
    groups_.clear();
    skinTransforms_.clear();
    skinned_.reset();
    EnsureBuilt();
}

const Mesh* BoneMeshRenderer::skinnedMesh() {
    EnsureBuilt();
    UpdateSkin();
    return skinned_.get();
}

size_t BoneMeshRenderer::skinBonesFound() {
    EnsureBuilt();
    size_t found = 0;
    for (const Ref<Transform>& t : skinTransforms_) found += t ? 1 : 0;
    return found;
}

void BoneMeshRenderer::UpdateSkin() const {
    if (!skinned_ || !skinSource_) return;
    Transform* base = RootTransform();
    // The skin is shaped in root space, and Collect draws it with the root's matrix, so the
    // figure's own movement through the world stays out of the bone matrices.
    const Matrix4 toRoot = glm::inverse(base->localToWorldMatrix());
    // A bone that was not found keeps the identity matrix.
    std::vector<Matrix4> matrices(skinTransforms_.size(), Matrix4(1.0f));
    for (size_t b = 0; b < skinTransforms_.size(); ++b) {
        if (!skinTransforms_[b]) continue;
        Matrix4 bind(1.0f);
        // Each bone has sixteen numbers, column by column: bone 2 reads 32 to 47 and so needs a
        // list of at least 48. Bones beyond the list bind with identity.
        if (bindPoses.size() >= (b + 1) * 16) bind = glm::make_mat4(&bindPoses[b * 16]);
        // Read from right to left: skin to bone space, bone to world, world to root.
        matrices[b] = toRoot * skinTransforms_[b]->localToWorldMatrix() * bind;
    }
    // Nothing moved: the last shape stands.
    if (matrices == lastMatrices_) return;
    lastMatrices_ = matrices;
    const Mesh& src = *skinSource_;
    Mesh& out = *skinned_;
    const size_t boneCount = matrices.size();
    // Each pass starts from the source shape; deforming the last result again would add up over
    // the frames.
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        const Vector4 index = src.boneIndices[i];
        const Vector4 weight = src.boneWeights[i];
        Matrix4 m(0.0f);
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const size_t b = static_cast<size_t>(index[k]);
            if (weight[k] <= 0.0f || index[k] < 0.0f || b >= boneCount) continue;
            m += matrices[b] * weight[k];
            total += weight[k];
        }
        // Skipped influences can leave the total below 1, so the matrix is scaled back: weights
        // 0.5 and 0.25 count as 2/3 and 1/3. A vertex with no usable influence stays where the
        // source has it.
        if (total <= 0.0f)
            m = Matrix4(1.0f);
        else
            m /= total;
        out.vertices[i] = Vector3(m * Vector4(src.vertices[i], 1.0f));
        const Vector3 n = glm::mat3(m) * src.normals[i];
        const float length = glm::length(n);
        // A normal of length 0 cannot be normalised, so the source normal stands in.
        out.normals[i] = length > 0.0f ? n / length : src.normals[i];
    }
    out.RecalculateBounds();
    out.MarkModified();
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
    // Set before the work, so that the early return for an unusable skin also counts as built and
    // is not repeated on each call.
    built_ = true;
    Transform* base = RootTransform();
    for (const BoneMeshPart& part : parts) {
        // Parts naming the same bone share one group, and with it one mesh and one draw per
        // material.
        auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const Group& g) { return g.bone == part.bone; });
        if (group == groups_.end()) {
            // An empty bone name means the root itself.
            Transform* bone = part.bone.empty() ? base : base->Find(part.bone);
            if (!bone) {
                Log::Warning("[BoneMeshRenderer] {}: no bone '{}'", gameObject()->path(),
                             part.bone);
                continue;
            }
            groups_.push_back({part.bone, bone, std::make_shared<Mesh>()});
            groups_.back().mesh->name = gameObject()->name() + ":" + part.bone;
            // push_back may have moved the groups, so the iterator is taken anew.
            group = groups_.end() - 1;
        }
        const std::shared_ptr<const Mesh> source = MeshFilter::LoadMesh(part.mesh);
        if (!source) continue;
        Mesh& merged = *group->mesh;
        // Noted before Append, so that only the new piece's coordinates are mapped below and
        // earlier pieces are not mapped twice.
        const size_t first = merged.vertices.size();
        merged.Append(*source, TRS(part.position, part.rotation, part.scale), part.color);
        // The piece's own texture coordinates land in its part of the skin.
        for (size_t i = first; i < merged.uv.size(); ++i) {
            Vector2& uv = merged.uv[i];
            // uvRect holds the offset in x and y and the size in z and w: (0.5, 0, 0.25, 0.5)
            // takes the coordinate (1, 1) to (0.75, 0.5).
            uv = Vector2(part.uvRect.x, part.uvRect.y) + uv * Vector2(part.uvRect.z, part.uvRect.w);
        }
    }
    for (Group& g : groups_) {
        g.mesh->RecalculateBounds();
        g.mesh->MarkModified();
    }
    skinTransforms_.clear();
    skinned_.reset();
    // With no matrices to compare against, the next UpdateSkin shapes the fresh copy even if no
    // bone has moved.
    lastMatrices_.clear();
    if (!skinMesh.empty()) {
        skinSource_ = MeshFilter::LoadMesh(skinMesh);
        // UpdateSkin reads the bone indices by vertex number, so there must be one entry for each
        // vertex.
        if (!skinSource_ || skinSource_->boneIndices.size() != skinSource_->vertices.size()) {
            Log::Warning("[BoneMeshRenderer] {}: no skinned mesh '{}'", gameObject()->path(),
                         skinMesh);
            skinSource_.reset();
            return;
        }
        for (const std::string& path : skinBones) {
            Transform* bone = base->Find(path);
            if (!bone)
                Log::Warning("[BoneMeshRenderer] {}: no bone '{}'", gameObject()->path(), path);
            // A null is stored as well, because the mesh's bone indices and bindPoses count by
            // position in skinBones.
            skinTransforms_.emplace_back(bone);
        }
        skinned_ = std::make_shared<Mesh>(*skinSource_);
        // The copy's vertices will differ from the source, so it starts without a GPU cache.
        skinned_->GpuCache().reset();
        skinned_->name = gameObject()->name() + ":skin";
        // The copy holds vertices that are already deformed; UpdateSkin takes indices and weights
        // from skinSource_.
        skinned_->boneIndices.clear();
        skinned_->boneWeights.clear();
    }
}

Bounds BoneMeshRenderer::bounds() const {
    bool any = false;
    // The result when there is nothing to enclose. The first corner replaces it, so the object's
    // own position does not widen the box.
    Bounds world(transform()->position(), Vector3(0.0f));
    UpdateSkin();
    struct Box {
        Matrix4 m;
        const Bounds* local;
    };
    std::vector<Box> boxes;
    for (const Group& g : groups_)
        if (g.transform) boxes.push_back({g.transform->localToWorldMatrix(), &g.mesh->bounds});
    if (skinned_) boxes.push_back({RootTransform()->localToWorldMatrix(), &skinned_->bounds});
    for (const Box& box : boxes) {
        const Matrix4& m = box.m;
        const Bounds& local = *box.local;
        // The three bits of i choose the sides: 5 is binary 101, giving +x, -y, +z. All eight
        // corners are needed because a rotated box has other extremes.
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
    if (skinned_) {
        UpdateSkin();
        const Matrix4 model = RootTransform()->localToWorldMatrix();
        for (const Ref<Material>& material : materials) {
            if (!material) continue;
            RenderItem item;
            item.renderer = this;
            // A plain pointer to a mesh held by this renderer, so the item must be used before the
            // next rebuild.
            item.mesh = skinned_.get();
            item.material = material.get();
            item.model = model;
            // Measured to the centre of the skin's bounds, while the pieces below use their bone's
            // origin, the translation column of the matrix.
            item.distance =
                glm::length(Vector3(model * Vector4(skinned_->bounds.center, 1.0f)) - eye);
            item.receivesProjectors = receiveShadows;
            out.push_back(item);
        }
    }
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
