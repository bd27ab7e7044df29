/*
 * Keeps a list of the existing projectors and works out the matrix that takes world points into a
 * projector's clip space. The constructor and destructor maintain the list, which holds plain
 * pointers and owns nothing.
 */
#include "platform/render/Projector.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tv {

namespace {
std::vector<Projector*>& LiveProjectors() {
    static std::vector<Projector*> all;
    return all;
}
}  // namespace

TV_DEFINE_CLASS(Projector) {
    c.Field("material", &Projector::material);
    c.Field("orthographic", &Projector::orthographic);
    c.Field("orthographicSize", &Projector::orthographicSize);
    c.Field("fieldOfView", &Projector::fieldOfView);
    c.Field("aspectRatio", &Projector::aspectRatio);
    c.Field("nearClipPlane", &Projector::nearClipPlane);
    c.Field("farClipPlane", &Projector::farClipPlane);
    c.Field("ignoreLayers", &Projector::ignoreLayers);
}

Projector::Projector() {
    LiveProjectors().push_back(this);
}
Projector::~Projector() {
    std::erase(LiveProjectors(), this);
}

// Returns the live list itself, so creating or destroying a projector while iterating over it
// invalidates the iteration.
const std::vector<Projector*>& Projector::All() {
    return LiveProjectors();
}

Matrix4 Projector::ViewProjection() const {
    const Matrix4 pose = TRS(transform()->position(), transform()->rotation(), Vector3(1.0f));
    // The unit scale in pose keeps the object's own scale out of the result. GL looks along -z, so
    // z is mirrored: a point 5 ahead lands at -5.
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    // Keeps the depth range from collapsing: near 0.1 with far 0.05 gives f = 0.101.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    const Matrix4 projection =
        orthographic ? glm::ortho(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                                  -orthographicSize, orthographicSize, n, f)
                     : glm::perspective(glm::radians(fieldOfView), aspectRatio, n, f);
    return projection * view;
}

}  // namespace tv
