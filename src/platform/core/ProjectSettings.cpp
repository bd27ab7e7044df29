/*
 * Keeps one process-wide settings object, which Get() fills on first use and a successful Load()
 * replaces whole. Both set the loaded flag, so an explicit Load() before the first Get() keeps the
 * default file from being read over it. The lookups are linear searches through the tags and the
 * 32 layer names.
 */
#include "platform/core/ProjectSettings.h"

#include "platform/core/InstallPaths.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace tv {

namespace {
ProjectSettings& Current() {
    static ProjectSettings settings = [] {
        ProjectSettings s;
        return s;
    }();
    return settings;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

std::filesystem::path ProjectSettings::DefaultFile() {
    return InstallPaths::SourceAssets() / "ProjectSettings.json";
}

const ProjectSettings& ProjectSettings::Get() {
    if (!Loaded()) {
        Loaded() = true;
        ProjectSettings& s = Current();
        // Fallbacks that stay in place if the default file cannot be read or parsed; a successful
        // Load() replaces them.
        s.layers_[0] = "Default";
        s.tags_ = {"Untagged"};
        Load(DefaultFile());
    }
    return Current();
}

bool ProjectSettings::Load(const std::filesystem::path& file) {
    Loaded() = true;
    std::ifstream in(file);
    if (!in) {
        Log::Error("Project settings: cannot read {}", file.string());
        return false;
    }
    // Filled apart from the current settings, so an error halfway through, such as a layer "32",
    // leaves those untouched.
    ProjectSettings next;
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        for (const auto& [key, value] : json.at("layers").items()) {
            const int layer = std::stoi(key);
            if (layer < 0 || layer > 31 || !value.is_string()) {
                throw std::runtime_error("layer \"" + key + "\" must be 0-31 with a name");
            }
            next.layers_[static_cast<size_t>(layer)] = value.get<std::string>();
        }
        for (const auto& tag : json.at("tags")) next.tags_.push_back(tag.get<std::string>());
    } catch (const std::exception& e) {
        Log::Error("Project settings {}: {}", file.string(), e.what());
        return false;
    }
    // Tag lists from a file may omit "Untagged"; it is then put first.
    if (std::find(next.tags_.begin(), next.tags_.end(), "Untagged") == next.tags_.end()) {
        next.tags_.insert(next.tags_.begin(), "Untagged");
    }
    Current() = std::move(next);
    return true;
}

bool ProjectSettings::IsTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int ProjectSettings::LayerNumber(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first unnamed
    // slot.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tv
