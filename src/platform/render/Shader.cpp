/*
 * Holds the built-in shaders in a table filled on the first lookup and finds them by name or
 * alias. The table owns the shaders and byName points into it, so callers must not delete what
 * they get.
 */
#include "platform/render/Shader.h"

#include <map>

namespace tv {

Shader::Shader(ShaderSource source) : source_(std::move(source)) {
    SetName(source_.name);
}

Shader* Shader::Find(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Shader>> shaders;
    static std::map<std::string, Shader*> byName;
    if (shaders.empty()) {
        for (const ShaderSource& source : BuiltinShaderSources()) {
            auto shader = std::make_unique<Shader>(source);
            byName[source.name] = shader.get();
            for (const std::string& alias : source.aliases) byName[alias] = shader.get();
            shaders[source.name] = std::move(shader);
        }
    }
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    // "Shaders/BlackWhiteShader2" as a resource path names the shader "BlackWhiteShader2".
    const size_t slash = name.rfind('/');
    // The part after the last slash has no slash left, so the recursion ends after one step:
    // Shaders/A/B looks up B, while an unknown Other/B gives null.
    if (slash != std::string::npos && name.compare(0, 8, "Shaders/") == 0)
        return Find(name.substr(slash + 1));
    return nullptr;
}

std::vector<std::string> Shader::BuiltinNames() {
    std::vector<std::string> names;
    for (const ShaderSource& source : BuiltinShaderSources()) names.push_back(source.name);
    return names;
}

}  // namespace tv
