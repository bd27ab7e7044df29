#pragma once
// Ambient occlusion baked into the rooms' vertex colours: furniture darkens the floor round its
// feet and the walls behind it, and the corners of a room read as corners, without any cost
// while the game runs. The meshes are merged by the game's own mesh loader first, so the baked
// vertices are exactly the ones it would have built.

#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace roomgen {

// One mesh as it stands in the room: its own vertices and where it is placed.
struct PlacedMesh {
    std::shared_ptr<tv::Mesh> mesh;
    glm::mat4 toWorld{1.0f};
};

struct OcclusionSettings {
    // How far away geometry still shades a vertex, in metres.
    float reach = 0.45f;
    // How dark a vertex that sees nothing but nearby geometry becomes (0 none, 1 black).
    float strength = 0.6f;
    int rays = 32;
};

// Rebuilds every flat four-cornered face (two triangles sharing their long edge) as a grid of
// cells no larger than `cell`, so that shading baked per vertex can vary across it. Other
// triangles stay as they are, and so do faces turned more than 60 degrees from `toward`
// when it is given (the hidden undersides of a floor).
void SplitFaces(tv::Mesh& mesh, float cell, glm::vec3 toward = glm::vec3(0.0f));

// Darkens every receiver's vertex colours by the share of the hemisphere above the vertex that
// the occluders (the receivers among them) hide within the reach, nearer hits counting more.
void BakeOcclusion(const std::vector<PlacedMesh>& receivers,
                   const std::vector<PlacedMesh>& occluders,
                   const OcclusionSettings& settings = {});

// The mesh file in the loader's plain-array form.
nlohmann::json ArraysJson(const std::string& name, const tv::Mesh& mesh);

}  // namespace roomgen
