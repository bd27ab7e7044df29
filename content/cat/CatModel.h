#pragma once
// What the cat is made of besides its fur surface: small rigid pieces on the rig's bones (eyes,
// lids, nose, whiskers, ears), and the skin texture layout they sample (shared with the skin
// and t-shirt painters).

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace catgen {

struct ModelPart {
    std::string bone;  // rig bone name
    std::string mesh;  // primitive name
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees, Z then X then Y
    glm::vec3 scale{1.0f};
    glm::vec4 uvRect{0, 0, 1, 1};
};

// Skin texture layout, in texture coordinates (v up from the bottom row).
namespace skin {
inline constexpr int kSize = 512;
// The fur's islands fill the upper half and the lower left quarter (CatSurface's IslandOf).
// Solid swatches in the lower right quarter, 4 x 4 cells.
enum Swatch { kIris, kPupil, kNose, kInnerEar, kMuzzle, kLid, kMouth, kWhite, kFur, kSwatchCount };
glm::vec4 SwatchRect(Swatch s);  // a point rect: every texture coordinate maps to its centre
// Pixel rectangle (x, y from the top-left, w, h) of a swatch cell in the image.
glm::ivec4 SwatchPixels(Swatch s);
}  // namespace skin

const std::vector<ModelPart>& CatModelParts();

}  // namespace catgen
