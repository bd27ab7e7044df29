/*
 * Collects tinted primitives and turns them into mesh JSON or a bounding box. Add appends to one
 * list, which ToMeshJson and Bounds read without changing, so pieces may be added between calls.
 * The parts keep the order in which they were added.
 */
#include "cat/MeshPieces.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace catgen {

namespace {

// Rounds to five decimals in double, so that 0.1f is written as 0.1 and not 0.10000000149011612.
double R(float v) {
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}
nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({R(v.x), R(v.y), R(v.z)});
}

// Half extents of a primitive of unit scale (cylinders and capsules are 2 tall).
glm::vec3 HalfExtent(const std::string& primitive) {
    if (primitive == "cylinder" || primitive == "capsule") return {0.5f, 1.0f, 0.5f};
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace

glm::vec4 Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

MeshPieces& MeshPieces::Add(std::string primitive, glm::vec3 position, glm::vec3 scale,
                            glm::vec4 color, glm::vec3 euler) {
    // The braces follow MeshPiece's member order, euler before scale, which differs from the
    // parameter order.
    pieces_.push_back({std::move(primitive), position, euler, scale, color});
    return *this;
}

nlohmann::json MeshPieces::ToMeshJson() const {
    // Made an array explicitly, so that an empty model gives [] and not null.
    nlohmann::json parts = nlohmann::json::array();
    for (const MeshPiece& p : pieces_) {
        nlohmann::json part = {{"primitive", p.primitive},
                               {"position", Vec(p.position)},
                               {"scale", Vec(p.scale)},
                               {"color", nlohmann::json::array({R(p.color.r), R(p.color.g),
                                                                R(p.color.b), R(p.color.a)})}};
        if (p.euler != glm::vec3(0.0f)) part["rotation"] = Vec(p.euler);
        parts.push_back(std::move(part));
    }
    return {{"parts", parts}};
}

void MeshPieces::Bounds(glm::vec3& center, glm::vec3& size) const {
    // Inverted limits, so the first piece replaces both. With no pieces the centre is 0 and the
    // size -2e9 per axis.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshPiece& p : pieces_) {
        // A cylinder scaled {0.075, 0.009, 0.075} reaches 0.0375, 0.009 and 0.0375 from its
        // centre.
        glm::vec3 half = HalfExtent(p.primitive) * p.scale;
        // A turned piece may reach as far as its longest half extent in any direction.
        if (p.euler != glm::vec3(0.0f)) half = glm::vec3(std::max({half.x, half.y, half.z}));
        lo = glm::min(lo, p.position - half);
        hi = glm::max(hi, p.position + half);
    }
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

}  // namespace catgen
