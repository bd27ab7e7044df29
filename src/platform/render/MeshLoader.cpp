/*
 * Turns the JSON text of a mesh file into one Mesh, or throws an error that names the source and
 * the faulty entry. Raw arrays are read and checked against the vertex count first, then gaps in
 * them are filled, and only then are the parts placed, tinted and appended. Bounds come last
 * because they must cover the merged result. References to other meshes go through the caller's
 * resolver, so the parser itself does no file lookup for them.
 */
#include "platform/render/MeshLoader.h"

#include "platform/render/Primitives.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <sstream>

namespace tv {

namespace {

using nlohmann::json;

// Reads a flat number list as a vector of N-float values. A missing key gives an empty vector,
// which the caller takes as "not supplied"; a list whose length is no multiple of N throws, as 7
// numbers do for N = 3.
template <typename T, int N>
std::vector<T> ReadTuples(const json& doc, const char* key, const std::string& source) {
    std::vector<T> out;
    if (!doc.contains(key)) return out;
    const json& array = doc[key];
    if (!array.is_array() || array.size() % N != 0)
        throw MeshFormatError(source + ": \"" + key + "\" must be a flat list of numbers, " +
                              std::to_string(N) + " per vertex");
    for (size_t i = 0; i < array.size(); i += N) {
        T value{};
        // Writes the components through a float pointer, so T must be exactly N floats laid out in
        // a row.
        float* f = reinterpret_cast<float*>(&value);
        for (int k = 0; k < N; ++k) {
            if (!array[i + k].is_number())
                throw MeshFormatError(source + ": \"" + key + "\"[" + std::to_string(i + k) +
                                      "] is not a number");
            f[k] = array[i + k].get<float>();
        }
        out.push_back(value);
    }
    return out;
}

Vector3 ReadVector(const json& part, const char* key, const Vector3& fallback,
                   const std::string& where) {
    if (!part.contains(key)) return fallback;
    const json& v = part[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
        throw MeshFormatError(where + ": \"" + key + "\" must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

std::shared_ptr<Mesh> MeshLoader::Parse(const std::string& text, const std::string& sourceName,
                                        Resolver resolve) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw MeshFormatError(sourceName + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw MeshFormatError(sourceName + ": a mesh file holds one JSON object");
    auto mesh = std::make_shared<Mesh>();
    mesh->name = doc.value("name", std::string());
    mesh->vertices = ReadTuples<Vector3, 3>(doc, "vertices", sourceName);
    mesh->normals = ReadTuples<Vector3, 3>(doc, "normals", sourceName);
    mesh->uv = ReadTuples<Vector2, 2>(doc, "uv", sourceName);
    mesh->uv2 = ReadTuples<Vector2, 2>(doc, "uv2", sourceName);
    mesh->colors = ReadTuples<Color, 4>(doc, "colors", sourceName);
    mesh->boneIndices = ReadTuples<Vector4, 4>(doc, "boneIndices", sourceName);
    mesh->boneWeights = ReadTuples<Vector4, 4>(doc, "boneWeights", sourceName);
    const size_t n = mesh->vertices.size();
    // Zero entries means the attribute was left out and is allowed. Otherwise the count must match
    // exactly: 8 normals for 24 vertices throws. The check runs before the filling below, which
    // would hide what the file really held.
    auto checkCount = [&](size_t count, const char* key) {
        if (count != 0 && count != n)
            throw MeshFormatError(sourceName + ": \"" + key + "\" has " + std::to_string(count) +
                                  " entries for " + std::to_string(n) + " vertices");
    };
    checkCount(mesh->normals.size(), "normals");
    checkCount(mesh->uv.size(), "uv");
    checkCount(mesh->uv2.size(), "uv2");
    checkCount(mesh->colors.size(), "colors");
    checkCount(mesh->boneIndices.size(), "boneIndices");
    checkCount(mesh->boneWeights.size(), "boneWeights");
    if (mesh->boneIndices.size() != mesh->boneWeights.size())
        throw MeshFormatError(sourceName + ": \"boneIndices\" and \"boneWeights\" go together");
    if (doc.contains("triangles")) {
        const json& tris = doc["triangles"];
        if (!tris.is_array() || tris.size() % 3 != 0)
            throw MeshFormatError(sourceName +
                                  ": \"triangles\" must be a list of indices, 3 per triangle");
        for (size_t i = 0; i < tris.size(); ++i) {
            // The unsigned test turns away negative and fractional numbers. The comparison is made
            // in 64 bits before narrowing, since 4294967296 cut to 32 bits would become 0 and pass
            // as a valid index. With no vertices any index fails.
            if (!tris[i].is_number_unsigned() || tris[i].get<uint64_t>() >= n)
                throw MeshFormatError(sourceName + ": \"triangles\"[" + std::to_string(i) +
                                      "] is not a vertex index below " + std::to_string(n));
            mesh->triangles.push_back(tris[i].get<uint32_t>());
        }
    }
    // Must come before the parts are appended: an attribute left empty here would receive entries
    // from the parts alone and no longer line up with the vertices.
    if (n > 0) mesh->FillMissingAttributes();

    if (doc.contains("parts")) {
        if (!doc["parts"].is_array())
            throw MeshFormatError(sourceName + ": \"parts\" must be a list");
        size_t index = 0;
        for (const json& part : doc["parts"]) {
            const std::string where = sourceName + ": parts[" + std::to_string(index++) + "]";
            if (!part.is_object()) throw MeshFormatError(where + " must be an object");
            std::shared_ptr<const Mesh> piece;
            // "primitive" wins when a part has both keys. A value that is not a string becomes an
            // empty optional and ends in the same error as an unknown name.
            if (part.contains("primitive")) {
                const auto type = part["primitive"].is_string()
                                      ? Primitives::FromName(part["primitive"].get<std::string>())
                                      : std::nullopt;
                if (!type)
                    throw MeshFormatError(
                        where + ": unknown primitive " + part["primitive"].dump() +
                        " (cube, sphere, capsule, cylinder, cone, plane, quad, torus)");
                piece = Primitives::Shared(*type);
            } else if (part.contains("mesh") && part["mesh"].is_string()) {
                // A null resolver and a resolver that returns null both leave piece empty and are
                // reported as not found, so Append below always has a mesh to read.
                if (resolve) piece = resolve(part["mesh"].get<std::string>());
                if (!piece)
                    throw MeshFormatError(where + ": mesh " + part["mesh"].dump() + " not found");
            } else {
                throw MeshFormatError(where + ": needs \"primitive\" or \"mesh\"");
            }
            const Vector3 position = ReadVector(part, "position", Vector3(0.0f), where);
            const Vector3 euler = ReadVector(part, "rotation", Vector3(0.0f), where);
            const Vector3 scale = ReadVector(part, "scale", Vector3(1.0f), where);
            Color tint{1, 1, 1, 1};
            if (part.contains("color")) {
                // Wraps the colour in a small object so that ReadTuples can do the number checks.
                // An empty list gives no colour and eight numbers give two, so both fail the size
                // test.
                const auto c = ReadTuples<Color, 4>(json{{"color", part["color"]}}, "color", where);
                if (c.size() != 1)
                    throw MeshFormatError(where + ": \"color\" must be [r, g, b, a]");
                tint = c[0];
            }
            const Quaternion rotation = EulerToQuaternion(euler);
            // Applied right to left: scale, then rotation, then translation. With scale [2,1,1],
            // no rotation and position [0,1,0], the point (1,0,0) goes to (2,0,0) and then
            // (2,1,0). In another order the position would itself be scaled or turned.
            const Matrix4 matrix = glm::translate(Matrix4(1.0f), position) *
                                   glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
            mesh->Append(*piece, matrix, tint);
        }
    }
    // Tested only now because a file may have no raw vertices and get all of them from its parts.
    if (mesh->vertices.empty()) throw MeshFormatError(sourceName + ": the mesh has no vertices");
    mesh->RecalculateBounds();
    mesh->MarkModified();
    return mesh;
}

std::shared_ptr<Mesh> MeshLoader::LoadFile(const std::string& path, Resolver resolve) {
    // The whole file is read into memory before parsing, and its path becomes the source name in
    // error messages.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MeshFormatError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, resolve);
}

}  // namespace tv
