#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace tv {

// A half-line. The direction is kept at unit length so that distances along it are world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& anOrigin, const glm::vec3& aDirection)
        : origin(anOrigin), direction(Normalized(aDirection)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalized(const glm::vec3& v) {
        const float length = glm::length(v);
        return length > 1e-20f ? v / length : glm::vec3(0.0f);
    }
};

}  // namespace tv
