#pragma once
// Small models made of tinted primitives, written as mesh files (".mesh.json" with "parts")
// that the engine merges into one mesh; used for the clothes and the treat.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace catgen {

struct MeshPiece {
    std::string primitive;  // "sphere", "cylinder", "cone", "torus", "cube", "capsule"
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees, Z then X then Y
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};  // 0-1
};

// 0-255 colour to the 0-1 one pieces use.
glm::vec4 Rgb(int r, int g, int b);

class MeshPieces {
public:
    MeshPieces& Add(std::string primitive, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                    glm::vec3 euler = glm::vec3(0.0f));
    const std::vector<MeshPiece>& pieces() const { return pieces_; }

    nlohmann::json ToMeshJson() const;
    // Centre and size of a box around every piece (rotations are taken as the worst case).
    void Bounds(glm::vec3& center, glm::vec3& size) const;

private:
    std::vector<MeshPiece> pieces_;
};

}  // namespace catgen
