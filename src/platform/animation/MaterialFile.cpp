/*
 * Builds materials, physics materials and textures from files and registers their loaders with
 * Resources. The two JSON loaders read the whole file, let MaterialFile parse the text and name
 * the result after the last part of its resource path. Parse can load textures through Resources
 * itself, so loading one material may start further loads. Bad JSON content ends in a
 * MaterialFormatError, and the half-built object is freed by its unique_ptr. A constant in this
 * file calls Register during start-up.
 */
#include "platform/animation/MaterialFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"

namespace tv {

namespace {

using nlohmann::json;

// Returns the named section, or a shared empty object when it is absent, so callers can loop over
// it without a check. The result is a reference: the empty object is static for that reason, and
// otherwise doc must outlive the loop.
const json& Section(const json& doc, const char* key, const std::string& source) {
    static const json empty = json::object();
    if (!doc.contains(key)) return empty;
    if (!doc[key].is_object())
        throw MaterialFormatError(source + ": \"" + key + "\" must be an object of properties");
    return doc[key];
}

// Serves both colours and vectors. The fourth number starts at 1 and stays so when only three are
// given: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
Vector4 Four(const json& value, const std::string& where) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        throw MaterialFormatError(where + " must be [r, g, b] or [r, g, b, a]");
    Vector4 out(1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw MaterialFormatError(where + " must hold numbers");
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return out;
}

// Unlike the JSON loaders, this one reports bad content by returning null, not by throwing.
std::unique_ptr<Object> LoadTexture(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto texture = std::make_unique<Texture2D>(1, 1);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name. "Cat/CatSkin1" gives "CatSkin1".
    texture->SetName(path.substr(path.find_last_of('/') + 1));
    // A broken file is content gone wrong: null (Resources logs it), not a magenta surprise.
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

// Error messages carry the file's location, while the material is named from the resource path. A
// file that can't be opened gives empty text, which Parse rejects as not being a JSON object.
std::unique_ptr<Object> LoadMaterial(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::unique_ptr<Material> material = MaterialFile::Parse(text.str(), file.string());
    material->SetName(path.substr(path.find_last_of('/') + 1));
    return material;
}

// Works like LoadMaterial, with ParsePhysic checking the text.
std::unique_ptr<Object> LoadPhysicMaterial(const std::filesystem::path& file,
                                           const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::unique_ptr<PhysicMaterial> material = MaterialFile::ParsePhysic(text.str(), file.string());
    material->SetName(path.substr(path.find_last_of('/') + 1));
    return material;
}

// The position of the matching name is cast straight to the enum, so EnumNames must list the names
// in the order of the enum's values, counted from 0. Case matters: "average" is refused. A value
// that isn't a string falls through to the same error.
PhysicMaterialCombine CombineMode(const json& value, const std::string& where) {
    if (value.is_string()) {
        const auto& names = EnumNames<PhysicMaterialCombine>::names;
        for (size_t i = 0; i < names.size(); ++i) {
            if (value.get<std::string>() == names[i]) return static_cast<PhysicMaterialCombine>(i);
        }
    }
    throw MaterialFormatError(where + " must be Average, Minimum, Multiply or Maximum");
}

// Templates are loaded at start-up by whoever links this library.
[[maybe_unused]] const bool kMaterialLoaderRegistered = (MaterialFile::Register(), true);

}  // namespace

std::unique_ptr<Material> MaterialFile::Parse(const std::string& text,
                                              const std::string& sourceName) {
    // Exceptions are off here, so malformed text is reported as a MaterialFormatError with the
    // source name and not as the JSON library's own exception.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw MaterialFormatError(sourceName + ": not a JSON object");
    if (!doc.contains("shader") || !doc["shader"].is_string())
        throw MaterialFormatError(sourceName + ": \"shader\" must name a shader");
    // The shader has to be found first because the Material is constructed with it; the sections
    // below then set values on that material.
    Shader* shader = Shader::Find(doc["shader"].get<std::string>());
    if (!shader) throw MaterialFormatError(sourceName + ": no shader " + doc["shader"].dump());
    auto material = std::make_unique<Material>(shader);
    if (doc.contains("renderQueue")) {
        // Tests how the number is written: 3000 passes, 3000.0 is a float in JSON and is refused.
        if (!doc["renderQueue"].is_number_integer())
            throw MaterialFormatError(sourceName + ": \"renderQueue\" must be an integer");
        material->SetRenderQueue(doc["renderQueue"].get<int>());
    }
    for (const auto& [name, value] : Section(doc, "colors", sourceName).items()) {
        const Vector4 c = Four(value, sourceName + ": colour " + name);
        material->SetColor(name, Color(c.r, c.g, c.b, c.a));
    }
    for (const auto& [name, value] : Section(doc, "vectors", sourceName).items())
        material->SetVector(name, Four(value, sourceName + ": vector " + name));
    for (const auto& [name, value] : Section(doc, "floats", sourceName).items()) {
        if (!value.is_number())
            throw MaterialFormatError(sourceName + ": float " + name + " must be a number");
        material->SetFloat(name, value.get<float>());
    }
    for (const auto& [name, value] : Section(doc, "textures", sourceName).items()) {
        if (!value.is_string())
            throw MaterialFormatError(sourceName + ": texture " + name + " must be a path");
        // A texture that doesn't load fails the whole material, so a Material returned from here
        // has each texture its file names.
        Texture2D* texture = Resources::Load<Texture2D>(value.get<std::string>());
        if (!texture)
            throw MaterialFormatError(sourceName + ": texture " + name + " " + value.dump() +
                                      " does not load");
        material->SetTexture(name, texture);
    }
    if (doc.contains("keywords")) {
        if (!doc["keywords"].is_array())
            throw MaterialFormatError(sourceName + ": \"keywords\" must be a list");
        for (const json& k : doc["keywords"]) {
            if (!k.is_string()) throw MaterialFormatError(sourceName + ": keywords are strings");
            material->EnableKeyword(k.get<std::string>());
        }
    }
    return material;
}

// Stricter than Parse about keys: an unknown one throws, so a misspelt setting is not passed over
// in silence. Settings the file leaves out keep the defaults of PhysicMaterial, and an empty
// object gives a plain default material.
std::unique_ptr<PhysicMaterial> MaterialFile::ParsePhysic(const std::string& text,
                                                          const std::string& sourceName) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw MaterialFormatError(sourceName + ": not a JSON object");
    auto material = std::make_unique<PhysicMaterial>();
    for (const auto& [key, value] : doc.items()) {
        const std::string where = sourceName + ": \"" + key + "\"";
        // Points at the field for a numeric key and stays null for other keys, so the three
        // numbers share one check and one assignment.
        float* number = nullptr;
        if (key == "dynamicFriction") number = &material->dynamicFriction;
        if (key == "staticFriction") number = &material->staticFriction;
        if (key == "bounciness") number = &material->bounciness;
        if (number) {
            if (!value.is_number()) throw MaterialFormatError(where + " must be a number");
            const float v = value.get<float>();
            // Bounciness must lie in 0 to 1, friction only at 0 or above: 1.2 is refused as
            // bounciness and accepted as friction. The finite test below stops a friction such as
            // 1e39, which would pass as infinity.
            const bool inRange = key == "bounciness" ? v >= 0.0f && v <= 1.0f : v >= 0.0f;
            if (!inRange || !std::isfinite(v)) {
                throw MaterialFormatError(
                    where + (key == "bounciness" ? " must be 0 to 1" : " must not be negative"));
            }
            *number = v;
        } else if (key == "frictionCombine") {
            material->frictionCombine = CombineMode(value, where);
        } else if (key == "bounceCombine") {
            material->bounceCombine = CombineMode(value, where);
        } else {
            throw MaterialFormatError(where + " is not a physics material setting");
        }
    }
    return material;
}

// Runs from the start-up constant and may be called again by hand; the flag makes later calls do
// nothing. Being a local static with a constant value, it is ready even while other statics are
// still being initialised.
void MaterialFile::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<Material>({".mat.json"}, &LoadMaterial);
    Resources::RegisterLoader<PhysicMaterial>({".physicmaterial.json"}, &LoadPhysicMaterial);
    // Fields may ask for the base class (a list of textures) or the concrete one.
    Resources::RegisterLoader<Texture2D>({".png"}, &LoadTexture);
    Resources::RegisterLoader<Texture>({".png"}, &LoadTexture);
}

}  // namespace tv
