/*
 * Reads a JSON index into a map from sprite name to pixel rectangle and serves lookups from it.
 * LoadFile passes the file's text to LoadJson, which checks every sprite in local variables before
 * replacing the members.
 */
#include "platform/ui/UIAtlas.h"

#include "platform/core/InstallPaths.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tv {

bool UIAtlas::LoadJson(std::string_view json) {
    // With exceptions turned off here, a syntax error yields a discarded value; the try block
    // below deals with missing keys and wrong types.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    try {
        const int width = doc.at("width").get<int>();
        const int height = doc.at("height").get<int>();
        std::map<std::string, AtlasSprite, std::less<>> sprites;
        for (const auto& [name, entry] : doc.at("sprites").items()) {
            AtlasSprite sprite;
            sprite.name = name;
            sprite.x = entry.at("x").get<int>();
            sprite.y = entry.at("y").get<int>();
            sprite.width = entry.at("w").get<int>();
            sprite.height = entry.at("h").get<int>();
            // A missing border leaves all four at 0; one that is present must have exactly four
            // entries, or the whole index is rejected.
            if (entry.contains("border")) {
                const auto& border = entry.at("border");
                if (!border.is_array() || border.size() != 4) return false;
                sprite.borderLeft = border[0].get<int>();
                sprite.borderBottom = border[1].get<int>();
                sprite.borderRight = border[2].get<int>();
                sprite.borderTop = border[3].get<int>();
            }
            // The far edges may touch the image's edge: in an image 64 wide, x = 48 with width 16
            // fits and width 17 does not.
            const bool inside = sprite.x >= 0 && sprite.y >= 0 && sprite.width > 0 &&
                                sprite.height > 0 && sprite.x + sprite.width <= width &&
                                sprite.y + sprite.height <= height;
            if (!inside) return false;
            sprites.emplace(name, std::move(sprite));
        }
        // This read can still throw if "texture" is not a string, so it comes before the other
        // members are changed.
        texture_ = doc.value("texture", std::string("Atlas.png"));
        width_ = width;
        height_ = height;
        sprites_ = std::move(sprites);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

bool UIAtlas::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return LoadJson(text.str());
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer is good until the next successful load.
const AtlasSprite* UIAtlas::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> UIAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

std::filesystem::path UIAtlas::DefaultPath() {
    return InstallPaths::GeneratedAssets() / "UI" / "Atlas.json";
}

}  // namespace tv
