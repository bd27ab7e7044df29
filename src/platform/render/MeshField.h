#pragma once
// A mesh named in a scene file's field: a primitive name ("Cube", "Sphere", ...) or an authored
// mesh's resource path ("Meshes/Sofa"), shared by every object that names it.

#include <memory>

#include "platform/core/Reflection.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tv {

template <>
struct FieldTraits<std::shared_ptr<const Mesh>> {
    static void Read(std::shared_ptr<const Mesh>& out, const nlohmann::json& v, FieldContext&) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) detail::ThrowFieldError(v, "a primitive name or a mesh path");
        out = MeshFilter::LoadMesh(v.get<std::string>());
    }
    static void Copy(std::shared_ptr<const Mesh>& out, const std::shared_ptr<const Mesh>& in,
                     const CopyContext&) {
        out = in;
    }
};

}  // namespace tv
