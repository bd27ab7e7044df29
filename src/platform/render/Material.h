#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace tv {

class Shader;
class Texture;

// A shader with named property values. Properties not set read as the shader's defaults:
// colours white, floats 0, textures white ("_Texture2": transparent, so nothing lies over).
class Material : public Object {
public:
    explicit Material(Shader* shader);
    // A copy with the same shader, properties, queue and keywords.
    explicit Material(const Material& source);

    Shader* shader() const { return shader_; }
    void SetShader(Shader* shader);
    int passCount() const;

    // -1 means the shader's own queue.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Goes up with every change of a property, keyword or the shader, so that what a renderer
    // derived from them can be kept until then.
    uint64_t version() const { return version_; }

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }

    void SetColor(const std::string& name, const Color& value) {
        colors_[name] = value;
        ++version_;
    }
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value) {
        vectors_[name] = value;
        ++version_;
    }
    Vector4 GetVector(const std::string& name) const;
    void SetFloat(const std::string& name, float value) {
        floats_[name] = value;
        ++version_;
    }
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetTexture(const std::string& name, Texture* value) {
        textures_[name] = value;
        ++version_;
    }
    Texture* GetTexture(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vector2& scale);
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector4 GetTextureST(const std::string& name) const;  // (scale.x, scale.y, offset.x, offset.y)

    // True when the property was ever set (or is a texture slot that holds one).
    bool HasProperty(const std::string& name) const;
    bool HasColor(const std::string& name) const { return colors_.contains(name); }
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }
    bool HasVector(const std::string& name) const { return vectors_.contains(name); }
    bool HasTexture(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) {
        keywords_.insert(keyword);
        ++version_;
    }
    void DisableKeyword(const std::string& keyword) {
        keywords_.erase(keyword);
        ++version_;
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.contains(keyword); }
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    void CopyPropertiesFromMaterial(const Material& other);

private:
    Shader* shader_;
    int renderQueue_ = -1;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, Vector4> textureST_;
    std::set<std::string> keywords_;
    uint64_t version_ = 1;
};

}  // namespace tv
