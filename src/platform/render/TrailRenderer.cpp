/*
 * Records where an object has been and turns those points into a ribbon mesh that faces the
 * camera. LateUpdate drops expired points from the front of points_ and appends the current
 * position at the back, so the deque runs from oldest to newest. Collect rebuilds the single mesh_
 * for the camera it is given and queues a RenderItem that holds a raw pointer to it.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

namespace tv {

TV_DEFINE_CLASS(TrailRenderer) {
    c.Field("time", &TrailRenderer::time);
    c.Field("startWidth", &TrailRenderer::startWidth);
    c.Field("endWidth", &TrailRenderer::endWidth);
    c.Field("startColor", &TrailRenderer::startColor);
    c.Field("endColor", &TrailRenderer::endColor);
    c.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>()) {}

void TrailRenderer::LateUpdate() {
    // Points age in deque order, so the loop can stop at the first one that is still young enough.
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    const Vector3 p = transform()->position();
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance)
        points_.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), Vector3(0.0f));
    for (const Point& p : points_) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Collect(const Camera& camera, std::vector<RenderItem>& out) {
    if (points_.size() < 2) return;
    Material* material = sharedMaterial();
    if (!material) {
        // Built on first use and then shared by the trails that have no material.
        static const std::unique_ptr<Material> fallback =
            std::make_unique<Material>(Shader::Find("Tabbyvale/Particles"));
        material = fallback.get();
    }
    const float now = Time::time();
    const Vector3 eye = camera.transform()->position();
    Mesh& m = *mesh_;
    m = Mesh();
    for (size_t i = 0; i < points_.size(); ++i) {
        // The direction comes from the neighbours on both sides, and an end point stands in for
        // its missing one: with three points, i = 0 uses points 0 and 1, i = 1 uses 0 and 2.
        const Vector3 a = points_[i > 0 ? i - 1 : i].position;
        const Vector3 b = points_[i + 1 < points_.size() ? i + 1 : i].position;
        const Vector3 along = SafeNormalize(b - a);
        const Vector3 side = SafeNormalize(glm::cross(along, points_[i].position - eye));
        // Newest points carry the start width and colour.
        const float t = time > 0.0f ? std::clamp((now - points_[i].born) / time, 0.0f, 1.0f) : 1.0f;
        // Offset to each side: widths 0.2 and 0 at t = 0.5 give 0.05.
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color color = Color::LerpUnclamped(startColor, endColor, t);
        const float u = static_cast<float>(i) / static_cast<float>(points_.size() - 1);
        for (float s : {-1.0f, 1.0f}) {
            m.vertices.push_back(points_[i].position + side * half * s);
            m.uv.push_back({u, s < 0 ? 0.0f : 1.0f});
            m.colors.push_back(color);
        }
        if (i + 1 < points_.size()) {
            // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 5 and 2, 5, 4.
            const uint32_t k = static_cast<uint32_t>(2 * i);
            m.triangles.insert(m.triangles.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
    m.normals.assign(m.vertices.size(), Vector3(0, 1, 0));
    m.uv2 = m.uv;
    m.MarkModified();
    RenderItem item;
    item.renderer = this;
    item.mesh = mesh_.get();
    item.material = material;
    item.distance = glm::length(transform()->position() - eye);
    item.receivesProjectors = false;
    out.push_back(item);
}

}  // namespace tv
