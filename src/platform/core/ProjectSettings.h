#pragma once
// The project settings file (assets/ProjectSettings.json): layer names by number and the tags.
// Read on first use from the source assets; Load() reads another file (tests, --assets).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class ProjectSettings {
public:
    static const ProjectSettings& Get();
    // Replaces the current settings; on a missing or malformed file logs and returns false,
    // keeping what was there.
    static bool Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();

    const std::array<std::string, 32>& layers() const { return layers_; }
    const std::vector<std::string>& tags() const { return tags_; }
    bool IsTag(std::string_view tag) const;
    int LayerNumber(std::string_view name) const;  // -1 when unknown

private:
    std::array<std::string, 32> layers_;
    std::vector<std::string> tags_;
};

}  // namespace tv
