#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/render/Renderer.h"

#include <deque>

namespace tv {

// A ribbon behind a moving object: points older than `time` seconds fade away; the ribbon
// turns to face the camera.
class TrailRenderer : public Renderer {
    TV_CLASS(TrailRenderer, Renderer)
public:
    TrailRenderer();

    float time = 1.0f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;

    void LateUpdate() override;
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Collect(const Camera& camera, std::vector<RenderItem>& out) override;
    Bounds bounds() const override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::deque<Point> points_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace tv
