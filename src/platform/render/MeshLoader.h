#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace tv {

class MeshFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Authored meshes are JSON (".mesh.json"). Either raw arrays:
//   {"vertices": [x,y,z, ...], "triangles": [i, ...], "normals": [...], "uv": [u,v, ...],
//    "uv2": [...], "colors": [r,g,b,a, ...]}
// or "parts": a list of primitives or other mesh files placed and tinted, merged into one mesh:
//   {"parts": [{"primitive": "cube", "position": [0,0.5,0], "rotation": [0,45,0],
//               "scale": [1,1,1], "color": [0.8,0.5,0.2,1]}, {"mesh": "Meshes/Leg", ...}]}
// Both may appear; missing normals are computed, missing UVs and colours get defaults.
class MeshLoader {
public:
    // Throws MeshFormatError naming `sourceName` and what is wrong. `resolve` loads a part's
    // "mesh" reference (may be empty: such parts are then an error).
    using Resolver = std::shared_ptr<const Mesh> (*)(const std::string& path);
    static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& sourceName,
                                       Resolver resolve = nullptr);
    static std::shared_ptr<Mesh> LoadFile(const std::string& path, Resolver resolve = nullptr);
};

}  // namespace tv
