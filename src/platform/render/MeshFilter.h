#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace tv {

// Holds the mesh its object's MeshRenderer draws. In scene files "mesh" is a primitive name
// ("Cube", "Sphere", ...) or an authored mesh's resource path ("Meshes/Sofa").
class MeshFilter : public Component {
    TV_CLASS(MeshFilter, Component)
public:
    std::shared_ptr<const Mesh> sharedMesh;

    // The object's own editable copy, made on first call.
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

    // A primitive by name or a mesh file under the asset folders; null (logged once) when missing.
    static std::shared_ptr<const Mesh> LoadMesh(const std::string& nameOrPath);

private:
    std::shared_ptr<Mesh> own_;
};

}  // namespace tv
