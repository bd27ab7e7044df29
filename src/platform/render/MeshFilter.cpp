/*
 * Looks up meshes by name and turns an object's mesh into render items. A lookup tries the
 * built-in primitives, then a cache kept for the whole run, then the asset folders, and parts
 * named inside a mesh file come back through the same lookup. Loaded meshes are shared between
 * objects, so edits go through a private copy. The renderer reads the filter beside it on each
 * call and holds no mesh itself.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/InstallPaths.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshField.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <filesystem>
#include <map>
#include <set>

namespace tv {

TV_DEFINE_CLASS(MeshFilter) {
    c.Field("mesh", &MeshFilter::sharedMesh);
}

TV_DEFINE_CLASS(MeshRenderer) {}

Mesh* MeshFilter::mesh() {
    // Also true when sharedMesh was reassigned since the last call: the old copy is dropped and
    // the new mesh is copied.
    if (!own_ || own_ != sharedMesh) {
        own_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        // Copying a Mesh copies its pointer to the uploaded buffers too; without the reset the
        // copy and the shared original would use one GPU cache.
        own_->GpuCache().reset();
        own_->MarkModified();
        sharedMesh = own_;
    }
    return own_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    // Both pointers get the same mesh, so mesh() hands back this very object instead of copying
    // it.
    own_ = mesh;
    sharedMesh = std::move(mesh);
}

namespace {
std::shared_ptr<const Mesh> ResolvePart(const std::string& path) {
    return MeshFilter::LoadMesh(path);
}
}  // namespace

std::shared_ptr<const Mesh> MeshFilter::LoadMesh(const std::string& nameOrPath) {
    if (auto type = Primitives::FromName(nameOrPath)) return Primitives::Shared(*type);
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    for (const std::filesystem::path& root :
         {InstallPaths::GeneratedAssets(), InstallPaths::SourceAssets()}) {
        for (const char* extension : {".mesh.json", ""}) {
            const std::filesystem::path file =
                std::filesystem::path(root) / (nameOrPath + extension);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            try {
                std::shared_ptr<const Mesh> mesh =
                    MeshLoader::LoadFile(file.string(), &ResolvePart);
                cache[nameOrPath] = mesh;
                return mesh;
            } catch (const MeshFormatError& e) {
                Log::Error("{}", e.what());
                // The failure is cached as null, so a malformed file is parsed and logged once. A
                // name with no file is not cached and is searched for again on the next call.
                cache[nameOrPath] = nullptr;
                return nullptr;
            }
        }
    }
    static std::set<std::string> reported;
    if (reported.insert(nameOrPath).second) Log::Warning("mesh {} not found", nameOrPath);
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    const Bounds local = filter->sharedMesh->bounds;
    const Matrix4 m = transform()->localToWorldMatrix();
    Bounds world(MultiplyPoint(m, local.center), Vector3(0.0f));
    // The bits of i pick the corner's signs: i = 5 gives (1, -1, 1). All eight are needed because
    // a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        world.Encapsulate(MultiplyPoint(m, corner));
    }
    return world;
}

void MeshRenderer::Collect(const Camera& camera, std::vector<RenderItem>& out) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    const Matrix4 model = transform()->localToWorldMatrix();
    const float distance = glm::length(Vector3(model[3]) - camera.transform()->position());
    for (const Ref<Material>& material : materials) {
        if (!material) continue;
        RenderItem item;
        item.renderer = this;
        // A plain pointer: the filter must keep its mesh until the item has been drawn.
        item.mesh = filter->sharedMesh.get();
        item.material = material.get();
        item.model = model;
        item.distance = distance;
        item.receivesProjectors = receiveShadows;
        out.push_back(item);
    }
}

}  // namespace tv
