#pragma once
// Where assets are looked up, first match wins: folders added with AddRoot (--assets), then the
// generated assets of the build, then the edited assets of the source tree.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tv {

class AssetPaths {
public:
    static std::vector<std::filesystem::path> Roots();
    // Searched before the built-in folders; the last one added first.
    static void AddRoot(const std::filesystem::path& folder);
    static void ResetRoots();
    // The first existing file with this relative path.
    static std::optional<std::filesystem::path> Find(std::string_view relativePath);
};

}  // namespace tv
