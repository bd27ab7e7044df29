#pragma once
// The cat's fur as one closed surface: an implicit blend of rounded pieces on the rig's bones
// in the rest pose, polygonised on a grid and skinned by distance, so body, legs, tail and head
// bend as one skin without seams at the joints.

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace catgen {

// Where a point of the fur lies; the skin painter's patterns and the texture islands follow it.
enum class FurRegion { Torso, Head, FrontLeft, FrontRight, RearLeft, RearRight, Tail, Count };

struct CatSurface {
    // Rest pose in the cat's facing frame (CatRoot: +z forward, +y up, +x right).
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;  // into the skin texture's fur islands
    std::vector<FurRegion> regions;
    std::vector<glm::vec4> boneIndices;  // into `bones`, up to four per vertex
    std::vector<glm::vec4> boneWeights;  // summing to 1
    std::vector<uint32_t> triangles;     // front faces outwards
    std::vector<std::string> bones;      // rig bone names
    // Each bone's rest transform in the template's root space (the parent of CatRoot).
    std::vector<glm::mat4> restPoses;
};

// Built once, on first use (a fraction of a second).
const CatSurface& CatFurSurface();

// The point, in the cat's facing frame, on the head where a portrait's (a, b) lies: a runs round
// the head (0 at the face), b from the chin (0) to the crown (1).
glm::vec3 HeadPoint(float a, float b);

// Texture islands of the fur regions (x, y, width, height in texture coordinates).
glm::vec4 IslandOf(FurRegion region);

}  // namespace catgen
