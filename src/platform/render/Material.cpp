/*
 * Stores property values by name in a separate map for each type, beside a shader pointer. The
 * setters here write their map and raise the version, while the getters look a name up and return
 * a default without inserting it.
 */
#include "platform/render/Material.h"

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace tv {

// A null shader falls back to the lit one; if that lookup also gives null, the name becomes
// "Material".
Material::Material(Shader* shader) : shader_(shader ? shader : Shader::Find("Tabbyvale/Lit")) {
    SetName(shader_ ? shader_->name() : "Material");
}

Material::Material(const Material& source) : Object(), shader_(source.shader_) {
    SetName(source.name());
    CopyPropertiesFromMaterial(source);
}

void Material::SetShader(Shader* shader) {
    if (shader) shader_ = shader;
    // The version rises even for a null shader, which leaves the current one in place.
    ++version_;
}

int Material::passCount() const {
    return shader_ ? shader_->passCount() : 0;
}

int Material::renderQueue() const {
    // Zero counts as an explicit queue; only negative values defer to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

Color Material::GetColor(const std::string& name) const {
    // A colour stored under the name wins over a vector with the same name.
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    if (auto it = vectors_.find(name); it != vectors_.end())
        return {it->second.x, it->second.y, it->second.z, it->second.w};
    return Color::white;
}

Vector4 Material::GetVector(const std::string& name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    if (auto it = colors_.find(name); it != colors_.end()) return it->second.ToVector();
    return Vector4(0.0f);
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

Texture* Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.get() : nullptr;
}

void Material::SetTextureScale(const std::string& name, const Vector2& scale) {
    // Starts from the stored value so that the offset survives: scale (2, 2) over (1, 1, 0.5, 0)
    // gives (2, 2, 0.5, 0).
    Vector4 st = GetTextureST(name);
    textureST_[name] = {scale.x, scale.y, st.z, st.w};
    ++version_;
}

void Material::SetTextureOffset(const std::string& name, const Vector2& offset) {
    Vector4 st = GetTextureST(name);
    textureST_[name] = {st.x, st.y, offset.x, offset.y};
    ++version_;
}

Vector4 Material::GetTextureST(const std::string& name) const {
    auto it = textureST_.find(name);
    return it != textureST_.end() ? it->second : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

bool Material::HasTexture(const std::string& name) const {
    // Tests for the slot, not its content, so a texture set to null still counts.
    return textures_.contains(name);
}

bool Material::HasProperty(const std::string& name) const {
    return colors_.contains(name) || vectors_.contains(name) || floats_.contains(name) ||
           textures_.contains(name);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // The maps are replaced whole, so properties the other material lacks disappear here; the
    // shader stays as it was.
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    textureST_ = other.textureST_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
    ++version_;
}

}  // namespace tv
