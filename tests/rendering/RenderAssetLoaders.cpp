/*
 * Turns PNG files into textures and JSON descriptions into materials for the resource system.
 * Registration hands over both loaders once, and the system then calls them by type and file
 * ending. A material fetches its textures through the same system, so loading one can run the
 * texture loader in turn.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "RenderingFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace {

std::unique_ptr<tv::Object> LoadTexture(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_unique<tv::Texture2D>(1, 1);
    // An unreadable file gives no bytes and ends here as well, in whatever LoadImage makes of
    // empty input.
    if (!texture->LoadImage(bytes)) return nullptr;
    texture->SetName(path);
    texture->wrapMode = tv::TextureWrapMode::Clamp;
    return texture;
}

std::unique_ptr<tv::Object> LoadMaterial(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file);
    // Malformed or empty text throws here, unlike the texture loader's null result.
    const nlohmann::json spec = nlohmann::json::parse(in);
    auto material = std::make_unique<tv::Material>(tv::Shader::Find(spec.at("shader").get<std::string>()));
    material->SetName(path);
    if (const auto colors = spec.find("colors"); colors != spec.end())
        for (auto it = colors->begin(); it != colors->end(); ++it) {
            const nlohmann::json& c = *it;
            // Alpha may be left out: [1, 0.5, 0] becomes opaque.
            material->SetColor(it.key(), tv::Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                                                   c.size() > 3 ? c.at(3).get<float>() : 1.0f));
        }
    if (const auto floats = spec.find("floats"); floats != spec.end())
        for (auto it = floats->begin(); it != floats->end(); ++it) material->SetFloat(it.key(), it->get<float>());
    if (const auto textures = spec.find("textures"); textures != spec.end())
        for (auto it = textures->begin(); it != textures->end(); ++it)
            material->SetTexture(it.key(), tv::Resources::Load<tv::Texture2D>(it->get<std::string>()));
    return material;
}

}  // namespace

void RegisterRenderAssetLoaders() {
    // Further calls do nothing, so each fixture may call this.
    static bool registered = false;
    if (registered) return;
    registered = true;
    tv::Resources::RegisterLoader<tv::Texture2D>({".png"}, &LoadTexture);
    tv::Resources::RegisterLoader<tv::Material>({".mat.json"}, &LoadMaterial);
}
