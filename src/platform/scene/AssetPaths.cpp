/*
 * Turns a relative asset path into an existing file by trying each root folder in order. Roots is
 * rebuilt for each search, so added folders count at once.
 */
#include "platform/scene/AssetPaths.h"

#include "platform/core/InstallPaths.h"

#include <system_error>

namespace tv {

namespace {
std::vector<std::filesystem::path>& Extra() {
    static std::vector<std::filesystem::path> extra;
    return extra;
}
}  // namespace

std::vector<std::filesystem::path> AssetPaths::Roots() {
    // Reversed, so the folder added last is searched first and can override earlier ones.
    std::vector<std::filesystem::path> roots(Extra().rbegin(), Extra().rend());
    roots.push_back(InstallPaths::GeneratedAssets());
    roots.push_back(InstallPaths::SourceAssets());
    return roots;
}

void AssetPaths::AddRoot(const std::filesystem::path& folder) {
    Extra().push_back(folder);
}

void AssetPaths::ResetRoots() {
    Extra().clear();
}

std::optional<std::filesystem::path> AssetPaths::Find(std::string_view relativePath) {
    if (relativePath.empty()) return std::nullopt;
    const std::filesystem::path relative(relativePath);
    // Asset paths stay inside the asset folders.
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        // Any ".." is refused, even in "a/../b", which would stay inside.
        if (part == "..") return std::nullopt;
    }
    for (const auto& root : Roots()) {
        // With an error code, an unreadable folder counts as no match instead of throwing.
        std::error_code error;
        const auto candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace tv
