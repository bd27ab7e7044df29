/*
 * Keeps a program-wide list of renderers, joined in the constructor and left in the destructor,
 * and manages each renderer's first material. SetSharedMaterial installs one that may be used
 * elsewhere, while material() swaps in a private copy.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace tv {

namespace {
std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

TV_DEFINE_CLASS(Renderer) {
    c.Field("materials", &Renderer::materials);
    c.Field("receiveShadows", &Renderer::receiveShadows);
}

Renderer::Renderer() {
    LiveRenderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(LiveRenderers(), this);
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3(0.0f));
}

const std::vector<Renderer*>& Renderer::All() {
    return LiveRenderers();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (materials.empty())
        materials.emplace_back(material);
    else
        materials.front() = material;
    ownsInstance_ = false;
}

Material* Renderer::material() {
    Material* shared = sharedMaterial();
    if (!shared || ownsInstance_) return shared;
    Material* copy = Object::Own<Material>(*shared);
    copy->SetName(shared->name() + " (Instance)");
    // The copy takes the first slot, so later calls return it until SetSharedMaterial clears
    // ownsInstance_.
    materials.front() = copy;
    ownsInstance_ = true;
    return copy;
}

}  // namespace tv
