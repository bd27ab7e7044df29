#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

#include <array>
#include <cmath>

namespace tv {

// The six planes of a clip volume (GL convention, -w <= x, y, z <= w), pointing inwards.
// Boxes are tested conservatively: one that straddles a corner may pass though it is outside.
struct Frustum {
    std::array<Vector4, 6> planes{};

    static Frustum FromClip(const Matrix4& clip) {
        Frustum f;
        const Vector4 row0(clip[0][0], clip[1][0], clip[2][0], clip[3][0]);
        const Vector4 row1(clip[0][1], clip[1][1], clip[2][1], clip[3][1]);
        const Vector4 row2(clip[0][2], clip[1][2], clip[2][2], clip[3][2]);
        const Vector4 row3(clip[0][3], clip[1][3], clip[2][3], clip[3][3]);
        f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        return f;
    }

    bool Intersects(const Bounds& box) const {
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            const float reach = std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y +
                                std::abs(n.z) * box.extents.z;
            if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
        }
        return true;
    }
};

// The world box around a local box carried by `model` (its centre moved, its half sizes through
// the absolute rotation and scale).
inline Bounds TransformBounds(const Bounds& local, const Matrix4& model) {
    Bounds out;
    out.center = Vector3(model * Vector4(local.center, 1.0f));
    for (int axis = 0; axis < 3; ++axis)
        out.extents[axis] = std::abs(model[0][axis]) * local.extents.x +
                            std::abs(model[1][axis]) * local.extents.y +
                            std::abs(model[2][axis]) * local.extents.z;
    return out;
}

}  // namespace tv
